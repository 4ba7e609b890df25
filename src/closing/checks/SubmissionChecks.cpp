#include "closing/checks/SubmissionChecks.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/POrgNo.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/BokfData.h"
#include "exchange/digital/VisitorGetData.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/RepVisitor.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView signatureDateField = u"UndertecknandeArsredovisningDatum";
constexpr QStringView placeField = u"UndertecknandeArsredovisningOrt";
constexpr QStringView deviationField = u"RevisorspateckningRevisionsberattelseAvstyrktResultatrakningenBalansrakningen";
// The e-mail address under "Inloggning till Min sida" of the program settings.
constexpr int emailField = 1634;

// The table of the signatures section that holds its keys, and the keys of the board's place and date there.
constexpr QStringView signingTableId = u"S4308";
constexpr std::pair<QStringView, QStringView> signingKeys[] = {{u"UndertecknandeAvArsredovisningOrt", placeField},
                                                               {u"UndertecknandeAvArsredovisningDatum", signatureDateField}};

// The fields of "Grunduppgifter årsredovisning" that "Gå till" puts the cursor in: "Styrelse och kontakter", where the signers and
// auditors are chosen, the seat, the date of the meeting and "Bolaget har revisor".
constexpr int boardControl = 8073;
constexpr int seatControl = 2863;
constexpr int meetingControl = 8171;
constexpr int auditorControl = 8186;
// And those of "Grunduppgifter": the company's name and number, and the first day of the fiscal year.
constexpr int companyNameControl = 2654;
constexpr int orgNumberControl = 1264;
constexpr int yearStartControl = 1959;
constexpr int notSigningCheck = 122;
constexpr int notSigningAdvice = 61184;

bool IsDigital(const CBokfData& data)
{
    return data.books.closing.digitalSubmission;
}

QString SigningSection(const CBokfData& data)
{
    return GetSigningSectionDocId(data.books.closing);
}

bool HasSection(const CBokfData& data, const SubmissionData& submission)
{
    return submission.HasDocument(SigningSection(data));
}

QString SignatureDateText(const SubmissionData& submission)
{
    return submission.signatureFields.value(signatureDateField.toString());
}

// A text that is no date gives a date that is neither set nor empty.
CPDate DateFromText(const QString& text)
{
    CPDate date = CPDate::Unset();
    date.ParseDateText(text);
    return date;
}

CPDate SignatureDate(const SubmissionData& submission)
{
    return DateFromText(SignatureDateText(submission).left(10));
}

// The line that the template leaves to write the date on, blanks and a text that reads as no date give no date of signing: the check of
// the place and the date names it, and the checks of the dates around it have nothing to compare.
bool HasSignatureDate(const SubmissionData& submission)
{
    return SignatureDate(submission).HasDate();
}

// What the certificate of adoption says of the meeting: empty when it has no date, also when what was typed is none.
QString MeetingText(const CBokfData& data)
{
    const CDDate& meeting = data.books.closing.agmDate;
    return meeting.HasDate() ? meeting.ToString() : QString();
}

const CPDate& ClosingDate(const CBokfData& data)
{
    return data.books.closing.ThisYear().end;
}

// An årsbokslut is signed and dated as an annual report is, and its findings name it for what it is; the digital submission's findings
// keep their own words, as only an annual report is submitted.
bool IsAnnualAccounts(const CBokfData& data)
{
    return data.books.closing.reportKind == ReportKind::AnnualAccounts;
}

bool HasAuditor(const CBokfData& data)
{
    return data.books.closing.hasAuditor.GetValue() == 1;
}

void AddDigitalAR(CCheckList& findings, const CBokfData& data, int checkId, QStringView text, const QString& detail, int advice, int group,
                  Severity severity = Severity::Error)
{
    findings.AddCheck(CDigitalARCheck(severity, checkId, {text.toString(), detail, advice}, group, SigningSection(data)));
}

// A finding on the meeting names it as the company's page and report do: an economic association's "föreningsstämma".
QString Worded(const CBokfData& data, QStringView text)
{
    return InReportWords(data.books.company, text.toString());
}

void AddBasicData(CCheckList& findings, int checkId, QStringView text, const QString& detail, int advice, int group,
                  Severity severity = Severity::Error, int control = 0, int row = -1)
{
    CCheck finding = CDigitalGrunduppgifterCheck(checkId, {text.toString(), detail, advice}, group, control, row);
    finding.severity = severity;
    findings.AddCheck(std::move(finding));
}

// A person entered with neither a role nor a task cannot sign, and whether the law asks it turns on the role that is missing.
bool HasNothingChosen(const CStyrelseKontakt& contact)
{
    constexpr BoardTask tasks[] = {BoardTask::ManagingDirector, BoardTask::Signatory,        BoardTask::DeputyManagingDirector,
                                   BoardTask::FinancialManager, BoardTask::PrincipalAuditor, BoardTask::CertificateSigner,
                                   BoardTask::Examiner};
    return contact.role == BoardRole::None && std::ranges::none_of(tasks, [&](BoardTask task) { return contact.HasFlag(task); });
}

// "Gå till" selects that person's row of the board.
void AddContactsWithoutRole(CCheckList& findings, const CBokfData& data)
{
    const CStyrelseKontaktArray& board = data.books.company.Board;
    for (int row = 0; row < board.GetCount(); ++row) {
        const CStyrelseKontakt& contact = *board.GetAt(row);
        if (HasNothingChosen(contact))
            AddBasicData(findings, notSigningCheck,
                         u"\tGrunduppgifter årsredovisning - Styrelseledamot undertecknar inte årsredovisningen."_s,
                         u"%1 har ingen roll vald och står därför inte under Underskrifter."_s.arg(contact.GetFullName()), notSigningAdvice,
                         43, Severity::Warning, boardControl, row);
    }
}

void AddMissingSigners(CCheckList& findings, const CBokfData& data, Severity severity)
{
    const auto signs = [](const CStyrelseKontakt& contact) {
        return contact.signsAnnualReport.GetValue() == 1 &&
               !contact.HasRole({BoardRole::AuthorisedAuditor, BoardRole::ApprovedAuditor, BoardRole::DeputyAuditor});
    };
    AddContactsWithoutRole(findings, data);
    if (std::ranges::none_of(data.books.company.Board.All(), signs)) {
        if (IsAnnualAccounts(data))
            AddBasicData(findings, 62, u"\tGrunduppgifter årsredovisning - Undertecknare av årsbokslutet saknas.",
                         u"Information om underskrift av årsbokslutet saknas."_s, 61183, 43, severity, boardControl);
        else
            AddBasicData(findings, 62, u"\tGrunduppgifter årsredovisning - Undertecknare av årsredovisningen saknas.",
                         u"Information om underskrift av årsredovisningen saknas."_s, 61183, 43, severity, boardControl);
        return;
    }
    // The law asks the signature of every board member and of the managing director; one without it is left out of "Underskrifter".
    // "Gå till" selects that member's row of the board.
    const CStyrelseKontaktArray& board = data.books.company.Board;
    for (int row = 0; row < board.GetCount(); ++row) {
        const CStyrelseKontakt& contact = *board.GetAt(row);
        if (contact.MustSignAnnualReport() && contact.signsAnnualReport.GetValue() != 1)
            AddBasicData(findings, notSigningCheck,
                         u"\tGrunduppgifter årsredovisning - Styrelseledamot undertecknar inte årsredovisningen."_s,
                         u"%1 (%2) har inte 'Undertecknar årsredovisningen' och står inte under Underskrifter."_s.arg(
                             contact.GetFullName(), contact.GetRoleText(CStyrelseKontakt::RoleText::WithTasks, Language::Swedish)),
                         notSigningAdvice, 43, Severity::Warning, boardControl, row);
    }
}

// The place and the date are typed in the table of the signatures that holds them: its own document on paper and in K2, the section
// itself in digital K3.
QString PlaceAndDateDocument(const CBokfData& data)
{
    const CReportDoc* doc = data.GetReport().GetDataDoc();
    return doc && doc->FindRubricByDocId(signingTableId) ? signingTableId.toString() : SigningSection(data);
}

// Both must be given: the line that the template leaves to write the date on by hand is no date. A report on paper may give the date in
// words; the digital filing sends only a date that reads as one.
void AddMissingPlaceAndDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission, Severity severity)
{
    const bool dated = IsDigital(data) ? HasSignatureDate(submission) : !IsSigningDateBlank(SignatureDateText(submission));
    if (!HasSection(data, submission) || submission.signatureFields.value(placeField.toString()).isEmpty() || !dated)
        findings.AddCheck(
            CDigitalARCheck(severity, 63,
                            {IsAnnualAccounts(data) ? u"\tÅrsbokslut - Ort/datum saknas."_s : u"\tÅrsredovisning - Ort/datum saknas."_s,
                             u"Dokumentet 'Underskrifter' saknar information om ort och/eller datum."_s, 61553},
                            38, PlaceAndDateDocument(data)));
}

void AddMissingSeat(CCheckList& findings, const CBokfData& data, Severity severity)
{
    if (data.books.company.StyrelseOrt.isEmpty())
        AddBasicData(findings, 64, u"\tGrunduppgifter årsredovisning - Säte saknas. ", u"Säte är inte angivet."_s, 61570, 40, severity,
                     seatControl);
}

// A new closing holds no meeting date until the page of the annual report's basic data is opened, and its file keeps that state: such
// a date was never given, and is missing, as an empty one is. A text that is no date is one given wrong.
bool IsMeetingDateGiven(const CPDate& meeting)
{
    return !meeting.IsEmpty() && meeting.GetEditText() != CPDate::Unset().GetEditText();
}

// The board's row of the certificate's signer, which "Gå till" selects; -1 without one.
int CertificateSignerRow(const CStyrelseKontaktArray& board)
{
    for (int row = 0; row < board.GetCount(); ++row)
        if (board.GetAt(row)->HasFlag(BoardTask::CertificateSigner))
            return row;
    return -1;
}

} // namespace

void CheckCompanyName(CCheckList& findings, const CBokfData& data)
{
    if (IsDigital(data) && data.books.closing.GetCompanyName().isEmpty())
        findings.AddCheck(CGrundUppgifterCheck(
            75, {u"\tGrunduppgifter - Företagsnamn måste vara angivet."_s, u"Företagsnamn måste vara angivet."_s, 59784}, 54, noReference,
            companyNameControl));
}

void CheckSignatureBeforeMeeting(CCheckList& findings, const CBokfData& data, const SubmissionData& submission)
{
    if (!IsDigital(data) || !HasSection(data, submission) || MeetingText(data).isEmpty() || !HasSignatureDate(submission))
        return;
    if (SignatureDate(submission) > DateFromText(MeetingText(data)))
        AddDigitalAR(findings, data, 70,
                     Worded(data, u"\tGrunduppgifter årsredovisning - Datum för styrelsens underskrifter måste vara före årsstämman."),
                     Worded(data, u"Datum för styrelsens underskrifter måste vara före årsstämman."), 59782, 53);
}

void CheckSignatureAfterClosingDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission)
{
    const CPDate& end = ClosingDate(data);
    if (!IsDigital(data) || !HasSection(data, submission) || !HasSignatureDate(submission) || !end.HasValue())
        return;
    if (SignatureDate(submission) <= end)
        AddDigitalAR(findings, data, 70,
                     u"\tÅrsredovisning Underskrifter - Datum för styrelsens underskrifter måste vara efter vallkorsdatum.",
                     u"Datum för styrelsens underskrifter måste vara efter vallkorsdatum."_s, 59783, 53);
}

void CheckMeetingNotBeforeAuditReport(CCheckList& findings, const CBokfData& data, const SubmissionData& submission)
{
    const CPDate& meeting = data.books.closing.agmDate;
    const CPDate& audit = data.books.closing.auditReportDate;
    if (!IsDigital(data) || !HasAuditor(data) || meeting.IsEmpty() || audit.IsEmpty() || !HasSection(data, submission))
        return;
    if (!(audit <= meeting))
        AddBasicData(
            findings, 70,
            Worded(
                data,
                u"\tGrunduppgifter årsredovisning - Datum för årsstämma/bolagsstämma får inte vara före revisionsberättelsens datering."),
            Worded(data, Format(u"Datum för årsstämma/bolagsstämma (%s) får inte vara före revisionsberättelsens datering (%s).",
                                meeting.ToString(DateStyle::FullYear, u'-'), audit.ToString(DateStyle::FullYear, u'-'))),
            59786, 53, Severity::Error, meetingControl);
}

void CheckAuditReportAfterClosingDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission)
{
    const CPDate& audit = data.books.closing.auditReportDate;
    const CPDate& end = ClosingDate(data);
    if (!IsDigital(data) || !HasAuditor(data) || audit.IsEmpty() || !HasSection(data, submission) || !end.HasValue())
        return;
    if (!(audit >= end))
        AddDigitalAR(findings, data, 63, u"\tÅrsredovisning - datum för revisionsberättelse felaktigt.",
                     u"Datum för revisionsberättelse måste vara efter vallkorsdatum."_s, 61805, 57);
}

bool IsFiscalYearLongerThan18Months(const CPDate& start, const CPDate& end)
{
    if (!start.HasDate() || !end.HasDate())
        return false;
    CPDate last = start.AddMonths(DateDirection::Forward, 18);
    last.SubtractDays(1);
    return end > last;
}

// Every closing, paper or digital: a fiscal year is at most 18 months (bokföringslagen 3 kap.).
void CheckFiscalYearLength(CCheckList& findings, const CBokfData& data)
{
    for (const FiscalYear& year : data.books.closing.years)
        if (IsFiscalYearLongerThan18Months(year.start, year.end)) {
            findings.AddCheck(CGrundUppgifterCheck(77,
                                                   {u"\tGrunduppgifter årsredovisning - Max längd för räkenskapsår är 18 månader."_s,
                                                    u"Max längd för räkenskapsår är 18 månader."_s, 59785},
                                                   55, noReference, yearStartControl));
            return;
        }
}

bool FiscalYearDatesNeedReview(std::span<const CPDateEx, 8> dates)
{
    if (dates[0].IsEmpty() || dates[1].IsEmpty())
        return true;
    for (int year = 1; year < 4; ++year)
        if (dates[2 * year].IsEmpty() != dates[2 * year + 1].IsEmpty())
            return true;
    bool emptySeen = false;
    for (const CPDate& date : dates) {
        if (date.HasDate() && emptySeen)
            return true;
        emptySeen = emptySeen || date.IsEmpty();
    }
    // A year that was never filled in has no date to join; one that holds no day cannot be compared.
    for (int newer = 0; newer < 3; ++newer) {
        const CPDate& start = dates[2 * newer];
        const CPDate& olderEnd = dates[2 * newer + 3];
        if (start.HasDate() && olderEnd.HasDate() && olderEnd.GetDayCount() + 1 != start.GetDayCount())
            return true;
    }
    for (int year = 0; year < 4; ++year)
        if (dates[2 * year].HasDate() && dates[2 * year + 1].HasDate() && dates[2 * year] > dates[2 * year + 1])
            return true;
    return false;
}

void CheckFiscalYearDates(CCheckList& findings, const CBokfData& data)
{
    if (!IsDigital(data))
        return;
    const auto& years = data.books.closing.years;
    // Copies of plain dates would lose the empty ones.
    const std::array<CPDateEx, 8> dates{years[0].start, years[0].end, years[1].start, years[1].end,
                                        years[2].start, years[2].end, years[3].start, years[3].end};
    if (FiscalYearDatesNeedReview(dates))
        findings.AddCheck(CGrundUppgifterCheck(
            78, {u"\tGrunduppgifter - Se över datum för räkenskapsåren."_s, u"Se över datum för räkenskapsåren."_s, 59781}, 52, noReference,
            yearStartControl));
}

void CheckMeetingAfterFiscalYearEnd(CCheckList& findings, const CBokfData& data)
{
    const CPDate& meeting = data.books.closing.agmDate;
    const CPDate& closingDate = ClosingDate(data);
    if (!IsDigital(data) || !IsMeetingDateGiven(meeting) || closingDate.IsEmpty())
        return;
    if (!meeting.HasDate() || !closingDate.HasDate() || meeting <= closingDate)
        AddBasicData(findings, 70,
                     Worded(data, u"\tGrunduppgifter årsredovisning - Datum för årsstämman måste ligger efter räkenskapsåret slut."),
                     Worded(data, u"Datum för årsstämman felaktig."), 61575, 47, Severity::Error, meetingControl);
}

void CheckMeetingDateMissing(CCheckList& findings, const CBokfData& data)
{
    if (IsDigital(data) && MeetingText(data).isEmpty())
        AddBasicData(findings, 70, Worded(data, u"\tGrunduppgifter årsredovisning - Datum för årsstämma saknas."),
                     Worded(data, u"Datum för årsstämman saknas."), 61575, 47, Severity::Error, meetingControl);
}

void CheckCertificateMeetingDate(CCheckList& findings, const CBokfData& data)
{
    const CReportDoc* doc = data.GetReport().GetDataDoc();
    if (IsDigital(data) || !data.books.closing.digitalClosing || !doc ||
        !doc->FindRubricByDocId(GetAdoptionCertificateDocId(data.books.closing)) || data.books.closing.agmDate.HasDate())
        return;
    AddBasicData(findings, 70, Worded(data, u"\tGrunduppgifter årsredovisning - Datum för årsstämma saknas."),
                 Worded(data, u"Fastställelseintyget dateras med årsstämman, vars datum saknas."), 61575, 47, Severity::Warning,
                 meetingControl);
}

void CheckSubmissionAfterMeeting(CCheckList& findings, const CBokfData& data)
{
    if (!IsDigital(data) || MeetingText(data).isEmpty())
        return;
    if (!(DateFromText(MeetingText(data)) <= CPDate()))
        AddBasicData(findings, 70,
                     Worded(data, u"\tGrunduppgifter årsredovisning - Inlämningsdatum måste vara senare än årsstämmans datum."),
                     Worded(data, u"Inlämningsdatum måste vara senare än årsstämmans datum."), 61575, 47, Severity::Error, meetingControl);
}

void CheckCertificateSigner(CCheckList& findings, const CBokfData& data)
{
    if (!IsDigital(data))
        return;
    const CStyrelseKontakt* signer = data.books.company.Board.FindCertificateSigner();
    if (!signer)
        AddBasicData(findings, 61, u"\tGrunduppgifter årsredovisning - Undertecknare av fastställelseintyg saknas.",
                     u"Information om underskrift av fastställelseintyg saknas."_s, 61181, 42, Severity::Error, boardControl);
    else if (signer->email.isEmpty() || signer->personalNumber.IsEmpty())
        AddBasicData(
            findings, 71,
            u"\tGrunduppgifter årsredovisning - E-postadress och/eller personnummer för undertecknare av fastställelseintyg saknas.",
            u"Information om E-postadress och/eller personnummer för underskrift av fastställelseintyg saknas."_s, 61801, 48,
            Severity::Error, boardControl, CertificateSignerRow(data.books.company.Board));
}

void CheckAnnualReportSigners(CCheckList& findings, const CBokfData& data)
{
    if (IsDigital(data))
        AddMissingSigners(findings, data, Severity::Error);
}

void CheckAuditorSetting(CCheckList& findings, const CBokfData& data)
{
    if (!IsDigital(data))
        return;
    const bool auditors = !data.books.company.Board.GetAuditorLines(data.books.closing).isEmpty();
    if (HasAuditor(data) && !auditors)
        AddBasicData(
            findings, 79,
            u"\tGrunduppgifter årsredovisning - 'Bolaget har revisor' är markerat men det finns inga upplagda revisorer som ska skriva under.",
            u"'Bolaget har revisor' är markerat men det finns inga upplagda revisorer som ska skriva under."_s, 61179, 56, Severity::Error,
            boardControl);
    else if (!HasAuditor(data) && auditors)
        AddBasicData(
            findings, 79, u"\tGrunduppgifter årsredovisning -  Det finns upplagda revisorer men 'Bolaget har revisor' är inte markerat",
            u" Det finns upplagda revisorer men 'Bolaget har revisor' är inte markerat."_s, 61178, 56, Severity::Error, auditorControl);
}

void CheckDeviationText(CCheckList& findings, const CBokfData& data, const SubmissionData& submission)
{
    if (!IsDigital(data) || !HasSection(data, submission))
        return;
    const auto field = submission.signatureFields.constFind(deviationField.toString());
    if (field != submission.signatureFields.cend() && field->isEmpty())
        AddDigitalAR(findings, data, 80, u"\tÅrsredovisning - Text för avvikelse saknas på dokumentet 'Underskrifter'.",
                     u"Dokumentet 'Underskrifter' saknar information om avvikelse."_s, 61804, 58);
}

void CheckPlaceAndDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission)
{
    if (IsDigital(data))
        AddMissingPlaceAndDate(findings, data, submission, Severity::Error);
}

void CheckAuditReportDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission)
{
    if (!IsDigital(data) || !HasAuditor(data))
        return;
    const CPDate& audit = data.books.closing.auditReportDate;
    if (audit.IsEmpty())
        AddDigitalAR(findings, data, 63, u"\tÅrsredovisning - datum för revisionsberättelse saknas.",
                     u"Dokumentet 'Underskrifter' saknar information om datum för revisionsberättelsen."_s, 61802, 57);
    else if (HasSection(data, submission) && HasSignatureDate(submission) && !(audit >= SignatureDate(submission)))
        AddDigitalAR(findings, data, 63, u"\tÅrsredovisning - datum för revisionsberättelse felaktigt.",
                     u"Datum för revisionsberättelse måste vara samma datum som underskrift av årsredovisning eller senare."_s, 61803, 57);
}

void CheckSeat(CCheckList& findings, const CBokfData& data)
{
    if (IsDigital(data))
        AddMissingSeat(findings, data, Severity::Error);
}

void CheckPaperReportSignatures(CCheckList& findings, const CBokfData& data, const SubmissionData& report)
{
    // Without its signatures the report prints empty lines where the names belong. A report on paper may still be signed and dated
    // by hand, so these only warn.
    if (IsDigital(data) || !HasSection(data, report))
        return;
    AddMissingSigners(findings, data, Severity::Warning);
    AddMissingPlaceAndDate(findings, data, report, Severity::Warning);
    // Sole traders and partnerships have no board and so no seat of one.
    const CompanyType type = data.books.company.KundTyp;
    if (type != CompanyType::SoleTrader && type != CompanyType::Partnership)
        AddMissingSeat(findings, data, Severity::Warning);
}

void CheckMyPageEmail(CCheckList& findings, const CBokfData& data)
{
    if (IsDigital(data) && data.books.settings.GetInfolineEmail().isEmpty())
        findings.AddCheck(CDigitalProgramInst(
            {u"\tPrograminställningar - E-post saknas."_s, u"E-post saknas under Inloggning till Min sida."_s, 61571}, 41, emailField));
}

bool ValidateIdentityNumber(const QString& text, bool personalNumber)
{
    CPOrgNo number;
    return number.SetText(text, EmptyOrgNo::Allowed) && number.HasValue() &&
           (personalNumber ? IsFullPersonalNumber(number) : number.IsTenDigits());
}

void CheckOrgAndPersonalNumbers(CCheckList& findings, const CBokfData& data)
{
    if (!IsDigital(data))
        return;
    if (!ValidateIdentityNumber(data.books.closing.GetOrgNumber(), false))
        findings.AddCheck(CGrundUppgifterCheck(
            69, {u"\tGrunduppgifter - Företaget måste ha korrekt organisationsnummer."_s, u"Ange korrekt organisationsnummer."_s, 61574},
            46, noReference, orgNumberControl));
    const CStyrelseKontakt* signer = data.books.company.Board.FindCertificateSigner();
    if (!ValidateIdentityNumber(signer ? signer->personalNumber.ToText(OrgNoStyle::Digits) : QString(), true))
        AddBasicData(
            findings, 68, u"\tGrunduppgifter årsredovisning - Undertecknare av fastställelseintyget måste ha korrekt personnummer.",
            u"Ange korrekt personnummer."_s, 61573, 45, Severity::Error, boardControl, CertificateSignerRow(data.books.company.Board));
}

void AddSubmissionValueFinding(Severity severity, CCheckList& findings, const CBokfData&, const QString& entry)
{
    const QStringList fields = entry.split(u'\t');
    const QString message = fields.value(2);
    if (message.isEmpty())
        return;
    if (message.contains(u"'Redovisat värde'", Qt::CaseInsensitive))
        findings.AddCheck(CNotCheck(
            severity, 4, {u"\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not."_s, fields.value(1), 61162}, 9,
            {}, fields.value(0)));
    else
        findings.AddCheck(
            CDigitalARCheck(severity, 66, {u"\tÅrsredovisning - Kontrollera värdena"_s, message, 61572}, 39, fields.value(0)));
}

void AddSubmissionValueFindings(CCheckList& findings, const CBokfData& data, const SubmissionData& submission)
{
    if (!IsDigital(data))
        return;
    for (const QString& entry : submission.valueWarnings)
        AddSubmissionValueFinding(Severity::Warning, findings, data, entry);
    for (const QString& entry : submission.valueErrors)
        AddSubmissionValueFinding(Severity::Error, findings, data, entry);
}

namespace {

void AddPerEntry(CCheckList& findings, const QStringList& entries, int checkId, QStringView text, int advice, int group)
{
    for (const QString& entry : entries) {
        const QStringList fields = entry.split(u'\t');
        if (!fields.value(1).isEmpty())
            findings.AddCheck(
                CDigitalARCheck(Severity::Error, checkId, {text.toString(), fields.value(1), advice}, group, fields.value(0)));
    }
}

} // namespace

void CheckSubmissionValueCodes(CCheckList& findings, const CBokfData&, const SubmissionData& submission)
{
    AddPerEntry(findings, submission.wrongCodes, 72, u"\tÅrsredovisning - Kontrollera värdena", 61576, 49);
}

void CheckSubmissionFirstColumnValues(CCheckList& findings, const CBokfData&, const SubmissionData& submission)
{
    AddPerEntry(findings, submission.rowsWithoutFirstValue, 73, u"\tÅrsredovisning - Ange värde i första kolumnen", 60239, 50);
}

void CheckSubmissionDocumentIds(CCheckList& findings, const CBokfData&, const SubmissionData& submission)
{
    AddPerEntry(findings, submission.wrongDocumentIds, 81, u"\tÅrsredovisning - Felaktigt dokument", 60240, 59);
}

bool SubmissionData::HasDocument(const QString& id) const
{
    return std::ranges::any_of(documents, [&](const QString& document) { return document.compare(id, Qt::CaseInsensitive) == 0; });
}

SubmissionData ReportSubmissionCollector::Collect(CBokfData& data)
{
    SubmissionData collected;
    CReportCtrl& report = data.GetReport();
    CReportDoc* doc = report.GetDataDoc();
    if (!doc)
        return collected;
    if (IsDigital(data)) {
        CVisitorGetData reader(data, true, false, nullptr, false);
        reader.VisitDoc(*doc);
        for (const QString& document : reader.GetDocuments())
            collected.documents.insert(document);
        collected.valueWarnings = reader.GetWarnings();
        collected.valueErrors = reader.GetErrors();
        collected.wrongCodes = reader.GetCodeErrors();
        collected.rowsWithoutFirstValue = reader.GetFirstColumnErrors();
        collected.wrongDocumentIds = reader.GetDocumentIdErrors();

        const QString section = SigningSection(data);
        for (const QStringView field : {signatureDateField, placeField})
            if (QString value; reader.GetDocumentValue(section, field.toString(), value))
                collected.signatureFields.insert(field.toString(), value);
        // For the auditor's dissent the reader tells only whether it was given empty.
        if (QString ignored; reader.GetDocumentValue(section, deviationField.toString(), ignored))
            collected.signatureFields.insert(deviationField.toString(), QString());
    } else {
        // A report on paper is only asked whether it has its signatures, which needs none of its values computed.
        WalkReport(*doc, {.rubric = [&](CReportRub& rubric) {
            collected.documents.insert(rubric.docId);
            return true;
        }});
    }

    // A report on paper keeps the place and the date as rows of key and value in a table of its own. Its values may be fields, such
    // as the board's place "#Ort#", which the report prints expanded.
    FormulaContext formulas(report, data.statements);
    WalkReport(*doc, {.table = [&](CReportRub& rubric, CRepTabell& table) {
        if (!SameId(rubric.docId, signingTableId))
            return;
        for (const CRepTabellRad& row : table.Rows())
            for (const auto& [key, field] : signingKeys)
                if (SameId(row.GetKey(), key))
                    collected.signatureFields.insert(field.toString(), formulas.ExpandFields(row.GetCellText(1)).trimmed());
    }});
    return collected;
}
