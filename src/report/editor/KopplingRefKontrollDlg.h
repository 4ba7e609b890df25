// "Kontroll av kopplingsreferenser": the notes of the group link-reference export that have a referenced row, each with all its
// rows, their references and this year's and last year's amounts, printed so that the user can check the links before relying on
// them. The reference dialog fills it with the export of the table that the user is editing and shows the preview.
#pragma once

#include "Util/PUtil/print/PrintData.h"
#include "app/base/dialogs/BaseDialog.h"

class CBaseBokfData;

class CKopplingRefKontrollDlg : public CBaseDialog, public CPrintData {
public:
    enum Control { RowList = 9714 };

    explicit CKopplingRefKontrollDlg(const CBaseBokfData& closing, QWidget* parent = nullptr);

    /// A file of the export to read; empty: XmlText.
    QString XmlFileName;
    /// "<Export>", the export and "</Export>".
    QString XmlText;

    /// Lays the check out and shows it in the print preview.
    void ShowPreview();

    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    const CBaseBokfData& closing;
};

/// An amount of the export as the check prints it: grouped and whole, "#" for one that is no number.
QString PrintedLinkAmount(const QString& exported);
