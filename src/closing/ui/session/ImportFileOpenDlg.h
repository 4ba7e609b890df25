// Chooses an export file of another program from the company's exchange folder, such as that of the fixed-asset register.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class CPList;

class CBaseFileOpenDlg : public CBaseDialog {
public:
    explicit CBaseFileOpenDlg(QWidget* parent = nullptr);

    /// In: where to look. After IdOk: the full path of the chosen file.
    QString folder;
    QString companyName;
    QString preselectedName;

    void EndWithOK() override;

protected:
    /// The mask of the files that are listed, and the filter of the file dialog behind "Bläddra".
    virtual QString GetFileExtension() const = 0;
    virtual QString GetFileFilter() const = 0;

    void Build() override;
    void OnInitDialog() override;

private:
    void Fill();
    void Browse();

    CPList* list = nullptr;
};

/// The export file of the fixed-asset register.
class COpenImportAnlDlg : public CBaseFileOpenDlg {
public:
    using CBaseFileOpenDlg::CBaseFileOpenDlg;

protected:
    QString GetFileExtension() const override { return QStringLiteral("*.ZRA"); }
    QString GetFileFilter() const override { return QStringLiteral("Alla filer (*.*)|*.*|ZRA-filer (*.ZRA)|*.ZRA"); }
};
