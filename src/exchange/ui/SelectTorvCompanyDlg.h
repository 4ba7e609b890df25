#pragma once

// The company of the accounting program that belongs to the closing: Kelvo Torvik's company folders under a data folder, which the user
// may browse to, or Kelvo Pallas's clients. The entry with the closing's organisation number is selected at first.

#include "Util/PUtil/controls/PDialog2.h"
#include "exchange/links/CompanyChoice.h"

class Books;
class CSelectTorvCompanyTorvAPI;
class QTreeWidget;

class CSelectTorvCompanyDlg : public CPDialog2 {
public:
    static constexpr int templateId = 318;

    CSelectTorvCompanyDlg(const Books& books, const CompanyChoiceRequest& request, QWidget* parent = nullptr);
    ~CSelectTorvCompanyDlg() override;

    void EndWithOK() override;
    // The companies under the folder, as far as their data can be read.
    void ScanCompanyFolders(const QString& folder, CompanyList& companies);
    bool ReadCompanyInfo(const QString& companyPath, CCompanyInfoTorv& entry);

    QString result; // the chosen company's path, or a Pallas client code

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlChanged(int /*id*/) override {}

private:
    void FillCompanyList();
    void OnBrowse();
    void OnCompanySelChange();

    const Books& books;
    CompanyChoiceRequest request;
    QString currentFolder;
    CompanyList companies;
    std::unique_ptr<CSelectTorvCompanyTorvAPI> kit;
    QTreeWidget* list = nullptr;
};

// Lets the links choose companies through this dialog while it lives.
class CompanyChooserDialog final : public ICompanyChooser {
public:
    explicit CompanyChooserDialog(const Books& books);
    ~CompanyChooserDialog() override;
    std::optional<QString> ChooseCompany(const CompanyChoiceRequest& request) override;

private:
    const Books& books;
};

// Fills the list as the dialog would, without showing it.
void LoadCompanies(const Books& books, CompanyListSource source, const QString& folder, CompanyList& companies);
