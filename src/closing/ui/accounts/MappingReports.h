// "Skriv ut" of the mapping table: the dialog that chooses among its printouts (by account, by base account, and the accounts under
// each field code 1 or 2), which are those of the print centre.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class CPrintHandler;

struct MappingReportChoice {
    bool byAccount = false;
    bool fieldCode1 = false;
    bool fieldCode2 = false;
    bool byBaseAccount = false;

    bool Any() const { return byAccount || fieldCode1 || fieldCode2 || byBaseAccount; }
};

/// Adds the chosen reports to the job, or without one prints or previews them in one of its own. 0 when nothing was chosen.
int PrintMappingReports(CPrintHandler* job, bool addOnly, bool preview, const MappingReportChoice& choice);

class CKopplingPrintDlg : public CBaseDialog {
public:
    enum Control { ByAccount = 2612, ByBaseAccount = 2613, FieldCode1 = 2746, FieldCode2 = 2745, Print = 1000, Preview = 9840 };

    explicit CKopplingPrintDlg(QWidget* parent = nullptr);

    MappingReportChoice GetChoice() const;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;
    void OnPreview();

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void Run(bool preview);
};
