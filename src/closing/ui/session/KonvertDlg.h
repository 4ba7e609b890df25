// The report of a conversion: what the user should look at in a closing that an older program year saved. It can be printed.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class CBaseBokfData;
class CPList;

class CKonvertDlg : public CBaseDialog {
public:
    static constexpr int templateId = 186;

    CKonvertDlg(const QStringList& report, const CBaseBokfData& closing, QWidget* parent = nullptr);

    // Before the report has been printed, asks whether to close all the same.
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void PreviewAndPrint();

    const QStringList& report;
    const CBaseBokfData& closing;
    CPList* list = nullptr;
    bool printed = false;
};

// For OlderFormats::showReport.
void ShowConversionReport(const QStringList& report);
