// The dialogs of the web services: the login to the maker's portal, the choice of the portal's company, and the submission service's
// filing agreement. ProgramWebDialogs hands them to the web-service calls, which know them only as WebDialogs.
#pragma once

#include "Util/PUtil/print/PrintData.h"
#include "app/base/dialogs/BaseDialog.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "exchange/web/WebDialogs.h"

class CPCheckButton;
class CPCombo;
class CPEdit;

/// Asks for the password of the web-service user whose address is known.
class CKelvoQeltLoginDlg : public CPDialog2 {
public:
    enum Control { Introduction = 1497, UserText = 1498, PasswordEdit = 1499, ForgotPassword = 1500, KeepArea = 1501, Keep = 1502 };
    static constexpr int passwordLength = 50;

    CKelvoQeltLoginDlg();
    void SetUser(const QString& address) { user = address; }
    QString GetPassword() const;
    bool GetKeep() const;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlChanged(int id) override;

private:
    QString user;
    QString WebBaseUrl;
    CPEdit* password = nullptr;
    CPCheckButton* keep = nullptr;
};

/// Lets the user pick the portal's company for "Min sida" and the digital submission, among the user's several.
class SvcLinkSelectCompanyDlg : public CPDialog2 {
public:
    enum Control { Heading = 1450, Companies = 1488 };

    /// One line a company: its name, a tab and its organisation number.
    explicit SvcLinkSelectCompanyDlg(QStringList lines);
    void SetUser(const QString& address) { user = address; }
    /// The index of the chosen line, or -1.
    int GetChosen() const;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlChanged(int id) override;
    void EndWithOK() override;

private:
    QString user;
    QStringList lines;
    CPCombo* companies = nullptr;
};

/// The submission service's agreement, which the user must accept before the filing goes on. The text can be read and printed, not
/// changed.
class CDigitalAgreementTextDlg : public CBaseDialog, public CPrintData {
public:
    enum Control { Text = 8176, PrintButton = 1004, Accept = 1 };

    explicit CDigitalAgreementTextDlg(QString text);
    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;

protected:
    void Build() override;
    void OnCancel() override;

private:
    void OnPrint();
    QString text;
};

/// True when the user accepted the agreement.
bool ShowAgreementText(const QString& text);

/// The dialogs above, for the web-service calls.
class ProgramWebDialogs : public WebDialogs {
public:
    std::optional<Login> AskPassword(const QString& user) override;
    int ChooseCompany(const QStringList& lines, const QString& user) override;
    bool AcceptAgreement(const QString& text) override;
};

/// Sets the web services up and gives them the dialogs. Once, at start-up; the library's log switch is the caller's to write
/// (SvcLinkHelper::WriteLibraryLogSwitch).
void StartWebServices();

struct SubmissionAccount;

/// The web-service user of the program and the portal's company of the open closing's books.
SubmissionAccount AccountOfUser();
