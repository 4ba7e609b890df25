// The program's start page: a welcome, what the open closing is (company, fiscal year, status and the closing check), a note of the
// user's own, and links to the sections of the work.
#pragma once

#include "app/base/FrameHooks.h"
#include "app/base/dialogs/BaseDialog2.h"

class FrameServices;

/// The argument of the request Cmd::ClosingCheck, whose server runs the closing check unseen and counts what it finds. It answers false
/// while no closing is open, and the start page leaves the line empty. The finish page asks for the same count.
using ClosingCheckCounts = ClosingCheckCount;

class CStartSidaDlg : public CBaseDialog2 {
public:
    enum Link {
        StartSection = 8023,
        ClosingSection = 1651,
        ReportSection = 1784,
        FinishSection = 8026,
        ControlBalance = 1005,
        Printouts = 1004,
        Status = 1137,
        Check = 1842
    };
    // ControlBalanceText: the description beside the control balance sheet's link, shown and hidden with it.
    enum Field { CompanyText = 1143, YearText = 1673, StatusText = 1138, CheckText = 1139, Note = 8097, ControlBalanceText = 1006 };

    explicit CStartSidaDlg(QWidget* parent = nullptr);

    void RefreshStartPage();
    void OnStartPageLink(int id);
    void RefreshData() override { RefreshStartPage(); }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlChanged(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnPageActivated() override;

private:
    void ShowStatusOfClosing();
};

/// The start page in the page table.
void RegisterStartPages(FrameServices& frame);
