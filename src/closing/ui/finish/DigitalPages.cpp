#include "closing/ui/finish/DigitalPages.h"

#include "Util/PUtil/controls/InfoTextSupport.h"
#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/store/BokfData.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/finish/SignParts.h"
#include "closing/ui/web/WebServiceDialogs.h"
#include "exchange/digital/InlineXbrlPreview.h"
#include "exchange/digital/SubmissionJson.h"
#include "exchange/web/DigitalSubmitter.h"
#include "report/annual/compute/FaststellseData.h"
#include "report/annual/control/ReportCtrl.h"

#include <QFileInfo>

namespace {

constexpr QStringView noStatus = u"Status kunde inte hämtas";
constexpr int refreshPageCommand = 33132;
constexpr int goToResult = 7905;

} // namespace

CDigitalSignDlg::CDigitalSignDlg() = default;

void CDigitalSignDlg::Build()
{
    using namespace ui;
    SetTemplate(157, u"Signera årsredovisning digitalt");
    SetLayout(Column{
        Heading(u"Signera årsredovisning digitalt"),
        // The link ends the second line, as the sentence reads.
        Paragraph(u"När årsredovisning är klar kan du signera den digitalt genom Kelvo Sign."),
        Row{Label(u"Här kan du läsa mer om tjänsten"),
            TextButton(AboutService, u"{PB:Kelvo Sign}", [this] { OnLinkClicked(AboutService); }), Spring()},
        Paragraph(u"{b:Observera att den här funktionen endast är till för att skriva under årsredovisningen. För att skicka in "
                  u"årsredovisningen digitalt till Bolagsverket går du till nästa sida Digital inlämning av årsredovisningen. }"),
        Group(u"Vallkorskontroll",
              Row{Stretch(Paragraph(u"").Id(CheckSummary)), Button(ShowCheck, u"&Visa...", [this] { OnShowCheck(); })}),
        Group(u"Granska årsredovisningen",
              Column{Paragraph(u"Här kan du granska årsredovisningen innan du går vidare med signeringen."),
                     Row{Button(Preview, u"&Granska årsredovisning ...", [this] { OnPreviewReport(); }), Spring()}}),
        Group(u"Signera årsredovisningen",
              Column{Paragraph(u"När du klickar på knappen nedan så skapas en PDF-fil av årsredovisningen."),
                     Paragraph(u"När filen sparas, öppnas Utforskaren och samtidigt öppnas ett webbfönster för inloggning i tjänsten "
                               u"Kelvo Sign."),
                     Paragraph(u"Har du inte använt tjänsten tidigare börjar du med att registrera dig."),
                     Row{Button(Sign, u"&Skapa PDF och signera digitalt ...", [this] { OnCreatePdfAndSign(); }), Spring()},
                     Paragraph(u"Nästa steg är att ladda upp årsredovisningen och därefter lägga upp de personer som ska signera "
                               u"digitalt.")}),
        Row{Label(u"Starta enbart tjänsten"), TextButton(StartService, u"{PB:Kelvo Sign}", [this] { OnLinkClicked(StartService); }),
            Spring(), Help(u"H&jälp")},
        Spring()});
}

void CDigitalSignDlg::OnInitDialog()
{
    ShowCheckSummary();
}

void CDigitalSignDlg::OnLinkClicked(int id)
{
    if (id == AboutService)
        OpenSignServicePage(GetSignServiceUrl());
    else if (id == StartService)
        OpenSignServiceLogin();
}

bool CDigitalSignDlg::OnCommand(int id)
{
    if (id == refreshPageCommand) {
        ShowCheckSummary();
        return true;
    }
    return CVallkorBaseDialog::OnCommand(id);
}

void CDigitalSignDlg::ShowCheckSummary()
{
    CheckCounts counts;
    {
        const WaitCursor wait;
        counts = CountClosingCheckResults(closingData);
    }
    SetItemText(CheckSummary, FormatSigningCheckSummary(counts.errors, counts.warnings));
}

void CDigitalSignDlg::OnPreviewReport()
{
    auto visitor = std::make_unique<CKelvoSignRepVisitorPrint>(closingData);
    if (!visitor->IsConfirmed())
        return;
    auto job = std::make_unique<CPrintDocument>();
    job->outputMode = OutputMode::Preview;
    job->mode = PlayMode::Preview;
    job->printDialog = PrintDialog::Hidden;
    job->AddHeaderProvider(*visitor);
    job->AddOwnedPrintData(std::move(visitor));
    if (job->Print())
        PrintHost().ShowPreview(std::move(job), PreviewKind::Modal);
}

void CDigitalSignDlg::OnCreatePdfAndSign()
{
    CKelvoSignRepVisitorPrint visitor(closingData);
    if (!visitor.IsConfirmed())
        return;
    const QString folder = Frame().GetBooks().settings.GetDocumentsFolder();
    const QString path = ChooseFileToSave(u"Spara årsredovisningen för signering", u"PDF-filer (*.pdf)",
                                          AppendPath(folder, MakeSignPdfName(u"Årsredovisning", closingData)), u"pdf");
    if (path.isEmpty())
        return;
    CPrintHandler job(PlayMode::Print);
    job.printDialog = PrintDialog::Hidden;
    job.AddHeaderProvider(visitor);
    job.AddPrintData(visitor);
    if (job.PrintToPdf(path) <= 0) {
        WarningBox(u"PDF-filen kunde inte skapas.");
        return;
    }
    ShellOpenDocument(QFileInfo(path).absolutePath(), OpenFailure::Silent, OpenTime::Deferred);
    OpenSignServiceLogin();
}

void CDigitalSignDlg::OnShowCheck()
{
    if (RunClosingCheckBeforeOutput(CheckScope::All) == goToResult)
        CloseWithResult(2);
}

QString FormatWarningCount(int warnings)
{
    return warnings == 1 ? QStringLiteral("1 varning") : QString("%1 varningar").arg(warnings);
}

QString FormatSubmissionCheckSummary(int errors, int warnings)
{
    if (errors == 0 && warnings == 0)
        return {};
    if (errors == 0)
        return QString("Vallkorskontrollen innehåller %1.").arg(FormatWarningCount(warnings));
    if (warnings == 0)
        return QString("Vallkorskontrollen innehåller %1 fel som stoppar inlämningen.").arg(errors);
    return QString("Vallkorskontrollen innehåller %1 och %2 fel som stoppar inlämningen.").arg(FormatWarningCount(warnings)).arg(errors);
}

CDigitalInlDlg::CDigitalInlDlg() = default;

void CDigitalInlDlg::Build()
{
    using namespace ui;
    SetTemplate(170, u"Digital inlämning av årsredovisning");
    ClosingSettings& closing = closingData.books.closing;
    SetLayout(Column{
        Heading(u"Digital inlämning av årsredovisning"),
        Paragraph(u"När årsredovisningen är klar kan du lämna in den digitalt till Bolagsverket.\nNär du klickar på Lämna in skapas "
                  u"filen och skickas till det egna utrymmet hos Bolagsverket."),
        Paragraph(u"Samtidigt skickas en e-post till undertecknaren av fastställelseintyget. För att årsredovisningen ska bli inlämnad "
                  u"behöver fastställelseintyget signeras med mobilt Bankid på Egna utrymmet."),
        Paragraph(u"Om revisorspåteckning har angetts ska även revisionsberättelsen lämnas in digitalt. Det görs från det program där "
                  u"revisionsberättelsen upprättats."),
        Group(u"Inlämnare", Row{Form{{u"Inlämnarens &personnummer:", Edit(SubmitterNumber, closing.submitterIdNumber).Width(14)}},
                                Stretch(Paragraph(u"Ange personnumret på den person som lämnar in årsredovisningen."))}),
        Group(u"Underskrift av Fastställelseintyg (från Grunduppgifter årsredovisning)",
              Form{{u"Förnamn:", Label(u"").Id(SignerFirstName)},
                   {u"Efternamn:", Label(u"").Id(SignerLastName)},
                   {u"Personnummer:", Label(u"").Id(SignerNumber)},
                   {u"E-postadress:", Label(u"").Id(SignerEmail)}}),
        Area(CheckArea, {}, Row{Stretch(Paragraph(u"").Id(CheckSummary)), Button(ShowCheck, u"&Visa...", [this] { OnShowCheck(); })}),
        Row{Button(Preview, u"&Granska digital fil ...", [this] { OnPreview(); }), Button(Submit, u"&Lämna in", [this] { OnSubmit(); }),
            Spring()},
        Area(StatusArea, {},
             Column{Form{{u"Fil skickades:", Label(u"").Id(SentAt)},
                         {u"Inlämnad av:", Label(u"").Id(FiledBy)},
                         {u"Status för filen:", Paragraph(u"").Id(Status)}},
                    Row{Button(RefreshStatus, u"Uppdatera status", [this] { OnRefreshStatus(); }), Spring()}}),
        Area(NotDigitalArea, {}, Info(NotDigitalArea + 1, u"DigitalInlSidaEjDigi")), Row{Spring(), Help(u"H&jälp")}, Spring()});
}

bool CDigitalInlDlg::IsDigital() const
{
    return closingData.books.closing.digitalSubmission;
}

void CDigitalInlDlg::OnInitDialog()
{
    ApplyEnabling();
    ShowNotDigitalText(false);
    ShowAdoptionSigner();
    ShowSubmissionStatus(GetSubmissionStatusText(true));
    ShowCheckSummary();
}

bool CDigitalInlDlg::OnCommand(int id)
{
    if (id == refreshPageCommand) {
        RefreshPage();
        return true;
    }
    return CVallkorBaseDialog::OnCommand(id);
}

void CDigitalInlDlg::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    ShowAdoptionSigner();
}

void CDigitalInlDlg::RefreshPage()
{
    ApplyEnabling();
    ShowNotDigitalText(true);
    ShowCheckSummary();
    ShowAdoptionSigner();
}

void CDigitalInlDlg::ApplyEnabling()
{
    const bool digital = IsDigital();
    for (const int id : {SubmitterNumber, Preview, Submit})
        EnableItem(id, digital);
    if (auto* area = GetItem<CPArea>(NotDigitalArea))
        area->SetExpanded(!digital);
}

// Only an aktiebolag or an ekonomisk förening can choose digital filing under Grunduppgifter årsredovisning; another form is told
// how its report is filed instead. The dialog lays its texts out after its initialisation, and again here when the key changes later.
void CDigitalInlDlg::ShowNotDigitalText(bool layOut)
{
    QWidget* info = GetDlgItem(NotDigitalArea + 1);
    const QStringView key =
        closingData.books.company.KundTyp == CompanyType::LimitedCompany ? u"DigitalInlSidaEjDigi" : u"DigitalInlSidaEjDigiForm";
    if (!info || InfoKeyOf(*info) == key)
        return;
    SetInfoKey(*info, key);
    if (layOut)
        LayoutInfoTexts(*this);
}

void CDigitalInlDlg::ShowCheckSummary()
{
    CheckCounts counts;
    {
        const WaitCursor wait;
        counts = CountClosingCheckResults(closingData, {}, CheckScope::DigitalSubmissionOnly);
    }
    const QString summary = FormatSubmissionCheckSummary(counts.errors, counts.warnings);
    SetItemText(CheckSummary, summary);
    if (auto* area = GetItem<CPArea>(CheckArea))
        area->SetExpanded(!summary.isEmpty());
}

void CDigitalInlDlg::ShowAdoptionSigner()
{
    const CFaststellseHandlerHelper helper(closingData.GetReport());
    const CFaststellseData certificate(closingData.books, helper);
    const struct {
        int id;
        QStringView field;
    } fields[] = {{SignerFirstName, u"UnderskriftFaststallelseintygForetradareTilltalsnamn"},
                  {SignerLastName, u"UnderskriftFaststallelseintygForetradareEfternamn"},
                  {SignerNumber, u"XXXPersNrXXX"},
                  {SignerEmail, u"XXXEpostXXX"}};
    for (const auto& [id, field] : fields)
        SetItemText(id, certificate.GetFieldText(field, Language::Swedish));
}

void CDigitalInlDlg::ShowSubmissionStatus(const QString& status)
{
    const ClosingSettings& closing = closingData.books.closing;
    const bool filed = !closing.submissionResult1.isEmpty();
    if (auto* area = GetItem<CPArea>(StatusArea))
        area->SetExpanded(IsDigital() && filed);
    if (!filed)
        return;
    SetItemText(SentAt, closing.submissionResult2);
    SetItemText(FiledBy, closing.submissionResult3);
    if (!status.isEmpty())
        SetItemText(Status, status);
}

QString CDigitalInlDlg::GetSubmissionStatusText(bool silent)
{
    const QString id = closingData.books.closing.submissionResult1;
    if (id.isEmpty())
        return noStatus.toString();
    const WaitCursor wait;
    const QString status = QuerySubmissionStatus(silent, id, AccountOfUser());
    return status.isEmpty() ? noStatus.toString() : status;
}

bool CDigitalInlDlg::CheckBeforeSubmission(Purpose purpose)
{
    const bool preview = purpose == Purpose::Preview;
    const auto refuse = [](QStringView text) {
        Beep();
        InfoBox(text);
        return false;
    };
    if (!IsDigital())
        return refuse(u"Endast för vallkor som ska lämnas in digitalt");
    CheckCounts counts;
    {
        const WaitCursor wait;
        counts = CountClosingCheckResults(closingData, {}, CheckScope::DigitalSubmissionOnly);
    }
    if (counts.errors > 0)
        return refuse(preview ? u"Det finns fel i vallkorskontrollen som måste rättas innan du kan förhandsgranska filen."
                              : u"Det finns fel i vallkorskontrollen som måste rättas innan du kan lämna in.");
    if (counts.warnings > 0 && PMessageBoxQuestion(preview ? u"Det finns varningar i vallkorskontrollen. Vill du ändå förhandsgranska?"
                                                           : u"Det finns varningar i vallkorskontrollen. Vill du ändå lämna in?",
                                                   u"&Ja;&Nej") != 1)
        return false;
    if (!closingData.GetReport().GetDataDoc())
        return refuse(preview ? u"Finns ingen årsredovisning att förhandsgranska." : u"Finns ingen årsredovisning att lämna in.");
    CPOrgNo number;
    const bool readable = number.SetText(closingData.books.closing.submitterIdNumber.GetText(), EmptyOrgNo::Allowed);
    if (number.IsEmpty()) {
        PMessageBoxWarning(u"Inlämnarens personnummer måste anges.");
        return false;
    }
    if (!readable || !number.IsValid()) {
        PMessageBoxWarning(u"Inlämnarens personnummer är inte giltigt.");
        return false;
    }
    if (!number.IsTwelveDigits()) {
        PMessageBoxWarning(u"Inlämnarens personnummer ska vara ett personnummer.");
        return false;
    }
    return true;
}

void CDigitalInlDlg::OnPreview()
{
    if (!CheckBeforeSubmission(Purpose::Preview)) {
        Beep();
        InfoBox(u"Det finns fel som stoppar förhandsgranskningen.");
        return;
    }
    CBokfData& data = closingData;
    CDigitalSubmitter submitter(closingData.books.closing.submitterIdNumber.GetText(), AccountOfUser(),
                                [&data](const QString& number, QString& message) { return BuildSubmissionJson(data, number, message); });
    PreviewInlineXbrl(closingData.books.closing.closingFolder, submitter.Preview());
}

void CDigitalInlDlg::OnSubmit()
{
    if (!CheckBeforeSubmission(Purpose::Filing))
        return;
    CBaseBokfData& closing = closingData.books.closing;
    const QString signature = Frame().GetBooks().settings.GetSignature();
    const QString company = closingData.books.closing.GetMaskedOrgNumber();
    CBokfData& data = closingData;
    CDigitalSubmitter submitter(closing.submitterIdNumber.GetText(), AccountOfUser(),
                                [&data](const QString& number, QString& message) { return BuildSubmissionJson(data, number, message); });
    const QString id = submitter.Submit();
    if (id.isEmpty()) {
        WriteDiagnosticLog(QString("Submit failed. Company:%1, Signatur:%2").arg(company, closing.submissionResult3));
        Beep();
        InfoBox(u"Inlämningen till Bolagsverket misslyckades.");
        return;
    }
    closing.submissionResult1 = id;
    closing.submissionResult2 = Clock::Now().toString(u"yyyy-MM-dd HH:mm");
    closing.submissionResult3 = signature;
    closing.SetModified();
    const QString status = GetSubmissionStatusText(false);
    InfoBox(QString("Filen har skapats och skickats för hantering.\r\n\r\nStatus:\r\n%1").arg(status));
    ShowSubmissionStatus(status);
    WriteDiagnosticLog(QString("Submit OK. Company:%1, Id:%2, Signatur:%3").arg(company, id, signature));
}

void CDigitalInlDlg::OnRefreshStatus()
{
    const ClosingSettings& closing = closingData.books.closing;
    const QString status = GetSubmissionStatusText(false);
    WriteDiagnosticLog(
        QString("Update submit status. Company:%1, Id:%2, Status:%3, Signatur:%4")
            .arg(closingData.books.closing.GetMaskedOrgNumber(), closing.submissionResult1, status, closing.submissionResult3));
    ShowSubmissionStatus(status);
}

void CDigitalInlDlg::OnShowCheck()
{
    if (RunClosingCheckBeforeOutput(CheckScope::DigitalSubmissionOnly) == goToResult)
        CloseWithResult(2);
}
