// The "Färdigställ och signering" group: its view, and its front page, with links to the closing check, the signing, the digital
// submission and the locking and export, and a count of what the closing check finds.
#pragma once

#include "app/base/views/DialogView.h"
#include "closing/ui/program/StartPageBase.h"

class FrameServices;

class CAvslutaStartSidaDlg : public CStartPageBase {
public:
    enum Control {
        Title = 1411,
        GroupPicture = 2738,
        ClosingCheck = 1842,
        CheckButton = 2740,
        CheckSummary = 1139,
        Signing = 1844,
        Submission = 1843,
        LockAndExport = 8096,
    };

    QList<FrontPageLink> GetLinks() const override;
    // Counts the closing check's findings anew.
    void RefreshData() override;
    bool OnCommand(int id) override;

protected:
    void Build() override;
};

class CAvslutaDialogView : public CDialogView {
public:
    CAvslutaDialogView();
    QString GetDocumentTitle() const override { return QStringLiteral("Färdigställ och signering"); }

protected:
    void OnActiveViewChanged(bool active) override;
};

void RegisterFinishPages(FrameServices& frame);
