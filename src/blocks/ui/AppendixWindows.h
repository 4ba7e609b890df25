// Opens the windows of appendices in the main window, and registers the appendix views with the program.
#pragma once

#include "blocks/engine/BlockContext.h"

class FrameServices;

class CAppendixWindows : public IBlockWindows {
public:
    explicit CAppendixWindows(FrameServices& frame);
    ~CAppendixWindows() override;

    IBlockDocument* OpenDocument(CBlkData& block, Visibility visibility) override;
    /// By the chart of accounts' dialog, which the frame serves as Cmd::ChooseAccount.
    QString ChooseAccount(const QString& preset) override;
    /// By the account analysis, which the frame serves as Cmd::TrackAccount.
    void FollowAccount(int account) override;
    void RefreshAppendixList() override;
    void RelayoutActiveBlockView() override;
    bool AsksForAllDifferences() const override;

private:
    FrameServices& frame;
};

void RegisterAppendixViews(FrameServices& frame);
