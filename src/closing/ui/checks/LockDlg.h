#pragma once

// The page "Lås & Exportera": where the user declares the closing finished. It locks the closing and its annual report (asking first
// when the closing check finds something), shows who locked and who exported last, and starts the exports of the finished closing.
// Exports that the program does not have yet are disabled.

#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/checks/ClosingLock.h"

class CPCheckButton;

class CLockDlg : public CVallkorBaseDialog {
public:
    enum Control {
        LockClosingBox = 9573,
        LockReportBox = 9574,
        ClosingLockText = 9575,
        ReportLockText = 9576,
        TaxGroupAnalysisText = 9577,
        OrderToSieText = 9578,
        OrderToProgramText = 9579,
        AuditBasisText = 9580,
        SendText = 9581,
        OrderToSie = 8084,
        OrderToProgram = 8085,
        TaxGroupAnalysis = 2738,
        AuditBasis = 1909,
        Send = 8086,
        StatusArea = 8088,
        StatusLink = 8089,
    };
    static constexpr int pageTemplate = 193;

    explicit CLockDlg(QWidget* parent = nullptr);

    virtual void Refresh() { RefreshTexts(); }
    void RefreshData() override { Refresh(); }
    void OnCtrlCommitted(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    SaveResult SaveChanges() override;
    void EndWithOK() override { CloseWithResult(IdOk); }

    // The buttons: each runs the main frame's command, once the click has returned, and opens the page again. The exports to other
    // programs and the sending work as far as the program serves their commands; else their buttons are disabled.
    void OnOrderToSie();
    void OnOrderToAccountingProgram();
    void OnExportTaxGroupAnalysis();
    void OnExportAuditBasis();
    void OnSend();
    // The closing's monitoring activity in the bureau product.
    void OnStatusLink();

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void RefreshTexts();
    void ShowLocks();
    void RunExport(int command);
    void RunExport(std::function<void()> exportWork);

    std::unique_ptr<ClosingLock> lock;
    CPCheckButton* closingBox = nullptr;
    CPCheckButton* reportBox = nullptr;
};
