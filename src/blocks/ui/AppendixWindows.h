// Opens the windows of appendices in the main window, and registers the appendix views with the program.
#pragma once

#include "blocks/engine/BlockContext.h"

class FrameServices;

class CAppendixWindows : public IBlockWindows {
public:
    explicit CAppendixWindows(FrameServices& frame);
    ~CAppendixWindows() override;

    IBlockDocument* OpenDocument(CBlkData& block, Visibility visibility) override;
    void RelayoutActiveBlockView() override;
    bool AsksForAllDifferences() const override;

private:
    FrameServices& frame;
};

void RegisterAppendixViews(FrameServices& frame);
