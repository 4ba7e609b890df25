/*
 * Puts the web services' questions to the user in modal dialogs and turns each answer into a plain
 * value: a login or nothing, a line index or -1, true or false. ProgramWebDialogs makes a dialog
 * as a local object, gives it the user where one is shown, runs it, and reads the controls after
 * DoModal has returned. OK in the login and company dialogs stays disabled until there is
 * something to answer with. Confirming a company and refusing the agreement each take a second
 * question. StartWebServices registers the dialogs, and AccountOfUser builds the submission
 * account from the open books.
 */
#include "closing/ui/web/WebServiceDialogs.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/files/AppSupport.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "app/base/help/HelpSystem.h"
#include "closing/model/Books.h"
#include "exchange/web/DigitalSubmitter.h"
#include "exchange/web/SvcLinkHelper.h"

namespace {

constexpr QStringView noCompanyChosen = u"<Företag ej valt>";

QString CompanyQuestion()
{
    return QString("Är du riktigt säker på att du har valt rätt företag för Min sida på %1?\nDet går inte att ändra detta val senare.")
        .arg(SvcLinkHelper::portalHost);
}

} // namespace

CKelvoQeltLoginDlg::CKelvoQeltLoginDlg() : WebBaseUrl(SvcLinkHelper::GetWebBaseUrl()) {}

void CKelvoQeltLoginDlg::Build()
{
    using namespace ui;
    SetTemplate(1410, QString("Inloggning till %1").arg(SvcLinkHelper::portalHost));
    SetLayout(Column{Paragraph(u"Inloggningsuppgifter till Min sida och Kelvos internettjänster.").Id(Introduction),
                     Form{{u"E-postadress:", Label(u"").Id(UserText)},
                          {u"L&ösenord:", Edit(PasswordEdit).MaxLength(passwordLength).Width(30).Into(password)}},
                     Area(KeepArea, {}, Check(Keep, u"&Spara lösenordet").Into(keep)),
                     Row{TextButton(ForgotPassword, u"{PB:Glömt lösenord?}",
                                    [this] { OpenWebSitePage(WebBaseUrl + QStringLiteral("User/RecoverPassword")); }),
                         Spring()},
                     Buttons{Spring(), Default(IdEndWithOk, u"&OK", [this] { EndWithOK(); }), Cancel()}});
}

void CKelvoQeltLoginDlg::OnInitDialog()
{
    password->setEchoMode(QLineEdit::Password);
    SetItemText(UserText, user);
    // The application decides both; this program does not offer the choice and ticks the box.
    const CAppSupport* application = AppSupport();
    if (auto* area = GetItem<CPArea>(KeepArea))
        area->SetExpanded(application && application->ShowLoginOptionArea());
    // Without an application object the area is collapsed and the box ticked, so GetKeep then
    // returns true unless the user changes it.
    keep->setChecked(!application || application->GetSavePasswordDefault());
    EnableItem(IdEndWithOk, false);
    password->setFocus();
}

void CKelvoQeltLoginDlg::OnCtrlChanged(int id)
{
    // The qualified call takes the text from QLineEdit itself, whatever CPEdit declares under that
    // name, so this test and GetPassword see the same string. Only emptiness counts: a password of
    // blanks enables OK.
    if (id == PasswordEdit)
        EnableItem(IdEndWithOk, !password->QLineEdit::text().isEmpty());
    CPDialog2::OnCtrlChanged(id);
}

QString CKelvoQeltLoginDlg::GetPassword() const
{
    return password->QLineEdit::text();
}
bool CKelvoQeltLoginDlg::GetKeep() const
{
    return keep->isChecked();
}

SvcLinkSelectCompanyDlg::SvcLinkSelectCompanyDlg(QStringList lines) : lines(std::move(lines)) {}

void SvcLinkSelectCompanyDlg::Build()
{
    using namespace ui;
    SetTemplate(1411, u"Välj företag för Min sida");
    SetLayout(
        Column{Paragraph(u"").Id(Heading).MinSize(40), DropDown(Companies).Into(companies).Width(40), Buttons{Spring(), Ok(), Cancel()}});
}

void SvcLinkSelectCompanyDlg::OnInitDialog()
{
    SetItemText(Heading, QString("Välj vilket företag som %1 ska knytas till för uppgifterna på Min sida:").arg(user));
    companies->ResetContent();
    companies->setPlaceholderText(noCompanyChosen.toString());
    // Each line is split at its first tab, so "Alfa", tab, "123" is shown as "123 - Alfa". The
    // index goes along as item data, which lets GetChosen answer with a position in the caller's
    // list and not with one in the drop-down.
    for (int index = 0; index < lines.size(); ++index) {
        const QString name = lines[index].section(u'\t', 0, 0);
        const QString orgNo = lines[index].section(u'\t', 1);
        companies->AddItemWithData(orgNo + QStringLiteral(" - ") + name, QString::number(index));
    }
    // Nothing is preselected: at index -1 the placeholder shows and OK stays off, so a company
    // that cannot be changed later is not taken by a mere Enter.
    companies->setCurrentIndex(-1);
    EnableItem(IdEndWithOk, false);
}

void SvcLinkSelectCompanyDlg::OnCtrlChanged(int id)
{
    if (id == Companies)
        EnableItem(IdEndWithOk, companies->currentIndex() >= 0);
    CPDialog2::OnCtrlChanged(id);
}

void SvcLinkSelectCompanyDlg::EndWithOK()
{
    // Answer 1 is the first button, Ja. After any other answer the dialog stays open with the
    // selection as it was.
    if (PMessageBox(CompanyQuestion(), u"&Ja;&Nej", BoxIcon::Question, 2, 2) == 1)
        CPDialog2::EndWithOK();
}

int SvcLinkSelectCompanyDlg::GetChosen() const
{
    // The pointer is null until Build has run, so a call before that also answers -1.
    if (!companies || companies->currentIndex() < 0)
        return -1;
    // toInt gives 0 for text that is no number, which would pass for the first company; read tells
    // the two apart.
    bool read = false;
    const int index = companies->GetSelectedData().toInt(&read);
    return read ? index : -1;
}

CDigitalAgreementTextDlg::CDigitalAgreementTextDlg(QString text) : text(std::move(text)) {}

void CDigitalAgreementTextDlg::Build()
{
    using namespace ui;
    SetTemplate(89, u"Avtalstext Bolagsverket");
    // Avbryt is the default button, not Godkänn. Godkänn ends the dialog with Accept, the code
    // that ShowAgreementText compares with, while Avbryt first goes through the question in
    // OnCancel.
    SetLayout(ui::Column{Stretch(MultiLineEdit(Text, 16).ReadOnly().MinSize(70, 16)),
                         Buttons{Button(PrintButton, u"&Skriv ut ...", [this] { OnPrint(); }), Spring(),
                                 Button(Accept, u"&Godkänn", [this] { EndDialog(Accept); }),
                                 Default(IdCancel, u"Avbryt", [this] { OnCancel(); })}});
    SetItemText(Text, text);
}

void CDigitalAgreementTextDlg::OnCancel()
{
    // Answer 1, Ja, gives up the filing here, so only then does the dialog end. Nej returns to the
    // agreement text.
    if (PMessageBox(u"För att lämna in filen till Bolagsverket måste avtalet godkännas.\r\n\r\nVill du avbryta inlämnande av "
                    u"årsredovisning?",
                    u"Ja;Nej", BoxIcon::Question, 1, 1) == 1)
        EndDialog(IdCancel);
}

void CDigitalAgreementTextDlg::OnPrint()
{
    // The dialog is itself the source of the printout: the job takes its header from
    // PrintPageHeader and its body from Print. It must therefore exist for as long as the job
    // draws on it, which is why the preview is modal.
    auto job = std::make_unique<CPrintDocument>();
    job->outputMode = OutputMode::Preview;
    job->mode = PlayMode::Preview;
    job->printDialog = PrintDialog::Hidden;
    job->AddHeaderProvider(*this, 0);
    job->AddPrintData(*this, 0);
    if (job->Print())
        PrintHost().ShowPreview(std::move(job), PreviewKind::Modal);
}

void CDigitalAgreementTextDlg::PrintPageHeader(int, int)
{
    const ReportFont& font = GetReportFont();
    // The heading is a fifth larger than the body text: 10 points give 10 * 120 / 100 = 12.
    SetFont(GetReportFontName(), font.points * 120 / 100, FontStyle::Bold);
    PrintTextCentered(0, 100, QString("Avtalstext Bolagsverket %1").arg(Clock::Today().toString(u"yyyy-MM-dd")), NewLine::Yes);
    LineFeed(100);
    SetFont(GetReportFontName(), font.points, FontStyle::Bold);
    PrintHorizontalLine(0, 100, NewLine::Yes);
}

bool CDigitalAgreementTextDlg::Print(int)
{
    SetFont(GetReportFontName(), GetReportFont().points);
    // QString::replace changes the string it is called on, so it works on a copy and the member
    // keeps its line ends.
    PrintWrappedText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), 0, 100);
    return true;
}

bool ShowAgreementText(const QString& text)
{
    CDigitalAgreementTextDlg dialog(text);
    // Any other result than Accept counts as a refusal.
    return dialog.DoModal() == CDigitalAgreementTextDlg::Accept;
}

std::optional<WebDialogs::Login> ProgramWebDialogs::AskPassword(const QString& user)
{
    CKelvoQeltLoginDlg dialog;
    dialog.SetUser(user);
    if (dialog.DoModal() != IdOk)
        return std::nullopt;
    return Login{dialog.GetPassword(), dialog.GetKeep()};
}

int ProgramWebDialogs::ChooseCompany(const QStringList& lines, const QString& user)
{
    SvcLinkSelectCompanyDlg dialog(lines);
    dialog.SetUser(user);
    // A cancelled dialog gives -1 even if a company was selected in it.
    return dialog.DoModal() == IdOk ? dialog.GetChosen() : -1;
}

bool ProgramWebDialogs::AcceptAgreement(const QString& text)
{
    return ShowAgreementText(text);
}

void StartWebServices()
{
    // Static, since the pointer handed to InstallWebDialogs must stay valid after this function
    // has returned.
    static ProgramWebDialogs dialogs;
    InstallWebDialogs(&dialogs);
    SvcLinkHelper::SetUpWebServices();
}

SubmissionAccount AccountOfUser()
{
    // The lambdas refer to the settings of the open books and go to them at each call, so the
    // account must not be used once those books are gone. The last value is the stand-alone flag
    // turned round: true for books that are not stand-alone.
    UserSettings& user = Frame().GetBooks().settings;
    return {user.GetInfolineEmail(), [&user] { return user.GetMyPageCompanyGuid(); },
            [&user](const QString& id) { user.SetMyPageCompanyGuid(id); }, !Frame().GetBooks().startData.IsStandalone()};
}
