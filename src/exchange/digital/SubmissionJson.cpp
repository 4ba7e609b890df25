/*
 * Builds the JSON text of a digital submission by hand, as indented lines separated by CR LF.
 * BuildSubmissionJson walks the report's template and then its data with two visitors that share
 * one heading map, and FormatSubmissionJson turns what the data visitor collected into sections.
 * Each section is a text that neither begins nor ends with a line break, so that sections can be
 * joined freely. Commas are not handled in one place: some sections end with their own, others get
 * it from the caller.
 */
#include "exchange/digital/SubmissionJson.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Version.h"
#include "closing/model/StyrelseKontakt.h"
#include "closing/store/BokfData.h"
#include "exchange/digital/VisitorGetData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/ReportUnit.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

constexpr int deepestIndent = 4;

// Adds the quotation marks and nothing else; text that may hold special characters has to be
// escaped first.
QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Neither name nor value is escaped here. Free text must go through EscapeJsonText before the
// call, while dates and plain digits can be passed as they are.
QString Member(const QString& name, const QString& value)
{
    return Format(u"\"%s\": \"%s\"", name, value);
}

// The lines of a section that stands at the level of the top object's members.
QString Lines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += (text.isEmpty() ? QString() : u"\r\n"_s) + line;
    return text;
}

// A member of the top object whose value is an array of the objects, each its own lines.
QString ArrayMember(QStringView name, const QStringList& objects)
{
    QString text;
    AppendJsonLine(text, 1, Format(u"\"%s\": [", name));
    // Skipped for an empty list, where the extra break would leave a blank line between the
    // brackets. The objects bring their own indentation, so they are joined as they are.
    if (!objects.isEmpty())
        text += u"\r\n"_s + objects.join(u",\r\n"_s);
    // No comma follows the bracket: the caller adds one unless the section is the last.
    AppendJsonLine(text, 1, u"]"_s);
    return text;
}

// A missing date becomes an empty text, which FormatReconciliationPeriods then puts to the test of
// AreValidDates.
QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToStringFullYear() : QString();
}

bool IsK3(const ClosingSettings& closing)
{
    return closing.framework == RuleSet::K3;
}

// Report leaves the switch for the common return, so a value without a case of its own would also
// get the report's unit.
UnitChoice UnitOf(AmountSection section)
{
    switch (section) {
    case AmountSection::MultiYearReview: return UnitChoice::Overview;
    case AmountSection::AppropriationOfProfit: return UnitChoice::Disposition;
    case AmountSection::Report: break;
    }
    return UnitChoice::Report;
}

// The tuples whose heading has no key of its own.
bool KeepsTupleName(const QString& key)
{
    // The key is compared without quotation marks. For these keys FormatHeaderOverrides leaves out
    // the ending "_Header" that other tuple keys get.
    return IsOneOfIds(key, {u"PerioderingsfonderSpecifikationTuple", u"ErsattningsfonderTuple", u"AndraObeskattadeReserverTuple",
                            u"SpecifikationForslagUtdelningAktieslagTuple", u"StalldaSakerheterEgnaSkulderAvsattningarTuple",
                            u"OvrigaStalldaSakerheterEgnaSkulderAvsattningarTuple",
                            u"StalldaSakerheterFormanKoncernIntresseGemensamtStyrdaForetagTuple", u"StalldaSakerheterFormanAndraTuple"});
}

} // namespace

QString JsonIndent(int level)
{
    // Level 3 gives six spaces. A level outside 1 to 4 gives no indentation at all; it is not cut
    // to the nearest allowed one.
    return level >= 1 && level <= deepestIndent ? QString(2 * level, u' ') : QString();
}

void AppendJsonLine(QString& buffer, int level, const QString& line)
{
    // The break goes before a line and not after it, so the buffer never ends in one and the first
    // line starts without one. Code that joins a finished section to a buffer with += has to add
    // the break itself.
    if (!buffer.isEmpty())
        buffer += u"\r\n"_s;
    buffer += JsonIndent(level) + line;
}

QString EscapeJsonText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Each character of the input is looked at once and the result is built apart from it, so the
    // backslashes added here are not escaped a second time.
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        switch (c.unicode()) {
        case u'\\': escaped += u"\\\\"_s; break;
        // JSON allows a slash to be escaped but does not demand it; a reader gets the same text
        // either way.
        case u'/': escaped += u"\\/"_s; break;
        case u'"': escaped += u"\\\""_s; break;
        case u'\t': escaped += u"\\t"_s; break;
        case u'\r':
            // CR LF is one line break.
            if (at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
            // A CR on its own ends here too, so "a", CR, LF, "b" and "a", CR, "b" both give one \n
            // between the letters.
            escaped += u"\\n"_s;
            break;
        case u'\n': escaped += u"\\n"_s; break;
        default:
            if (c.unicode() < 0x20)
                escaped += Format(u"\\u%04X", int(c.unicode()));
            else
                escaped += c;
        }
    }
    return escaped;
}

bool NormaliseIdentityNumber(QString& number, IdentityKind kind)
{
    CPOrgNo parsed;
    const bool personal = kind == IdentityKind::Personal;
    // Empty text is let through by SetText and then stopped by HasValue, so it counts as not
    // accepted. A personal number must also be a full one, and an organisation number must have
    // ten digits.
    const bool accepted = parsed.SetText(number.trimmed(), EmptyOrgNo::Allowed) && parsed.HasValue() &&
                          (personal ? IsFullPersonalNumber(parsed) : parsed.IsTenDigits());
    // The argument is rewritten in either case. A refused personal number becomes "#" and a
    // refused organisation number becomes empty, so the original text is gone after the call; pass
    // a copy if it is still needed.
    if (!accepted)
        number = personal ? u"#"_s : QString();
    else
        number = parsed.ToText(OrgNoStyle::Digits);
    return accepted;
}

QString GetCreatedUtcText()
{
    return Clock::Now().toUTC().toString(u"yyyy-MM-ddTHH:mm:ss"_s);
}

int GetAmountFormatCode(const ClosingSettings& closing, AmountSection section)
{
    const ReportUnit unit(closing, UnitOf(section));
    if (unit.IsAmountUnitThousands())
        return 3;
    // Under K2 a unit of millions is not given a code of its own and falls through to 0.
    if (unit.IsAmountUnitMillions() && closing.framework != RuleSet::K2)
        return 6;
    return 0;
}

QString GetAmountFormatType(const ClosingSettings& closing)
{
    // Only code 3 gives TUSENTAL; 0 and 6 both give NORMALFORM.
    return GetAmountFormatCode(closing, AmountSection::Report) == 3 ? u"TUSENTAL"_s : u"NORMALFORM"_s;
}

QString GetPrintCurrencyType(const ClosingSettings& closing, AmountSection section)
{
    // The unit is asked for in Swedish whatever language the report itself is in.
    return ReportUnit(closing, UnitOf(section)).GetAmountUnitText(Language::Swedish);
}

QString FormatReconciliationPeriod(int yearId, const QString& start, const QString& end)
{
    // The object ends without a comma, because the caller joins the periods with one between them.
    QString text;
    AppendJsonLine(text, 3, u"{"_s);
    AppendJsonLine(text, 4, Format(u"\"YearId\": %d,", yearId));
    AppendJsonLine(text, 4, Member(u"StartDate"_s, start) + u',');
    AppendJsonLine(text, 4, Member(u"EndDate"_s, end));
    AppendJsonLine(text, 3, u"}"_s);
    return text;
}

QString FormatReconciliationPeriods(const ClosingSettings& closing)
{
    QStringList periods;
    // The index in the closing is also the YearId. A year with invalid dates is left out without
    // renumbering the rest: if year 1 is skipped, the ids 0 and 2 go out.
    for (int year = 0; year < int(closing.years.size()); ++year) {
        const FiscalYear dates = closing.ReportYear(year);
        const QString start = DateText(dates.start), end = DateText(dates.end);
        if (AreValidDates(start, end))
            periods << FormatReconciliationPeriod(year, start, end);
    }
    QString text;
    AppendJsonLine(text, 2, u"\"ReconciliationPeriods\": ["_s);
    text += u"\r\n"_s + periods.join(u",\r\n"_s);
    // With no periods, the two characters of the CR LF just added are taken away again, since the
    // next line brings its own break.
    if (periods.isEmpty())
        text.chop(2);
    // This is the last member of the metadata, so no comma follows.
    AppendJsonLine(text, 2, u"]"_s);
    return text;
}

QString FormatMetadata(const CVisitorGetData& visitor, const QString& templateVersion, const QString& identityNumber)
{
    const auto& closing = visitor.GetData().books.closing;
    const CFaststellseData& certificate = visitor.GetCertificate();
    // These are copies to be normalised; the closing and the certificate keep their numbers as
    // entered.
    QString submitter = identityNumber, approver = certificate.GetFieldText(u"XXXPersNrXXX", Language::Swedish);
    QString orgNumber = closing.GetOrgNumber();
    // The answers are not used: a number that is refused does not stop the submission, but goes
    // out as the replacement text that the call leaves in the variable.
    NormaliseIdentityNumber(submitter, IdentityKind::Personal);
    NormaliseIdentityNumber(approver, IdentityKind::Personal);
    NormaliseIdentityNumber(orgNumber, IdentityKind::Organisation);
    // CR LF is replaced before a single LF. In the other order the CR would stay behind in the
    // name; as it is, "A", CR, LF, "B" becomes "A B".
    const QString companyName = QString(closing.GetCompanyName()).replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ');

    QString text;
    AppendJsonLine(text, 1, u"\"Metadata\": {"_s);
    // The loop below writes these values as they stand, so one that needs escaping must be escaped
    // in this table, as the company name is. The program version is cut at its first space.
    const std::pair<QString, QString> members[] = {{u"DiarDataVersion"_s, u"0.2"_s},
                                                   {u"DiarTemplateVersion"_s, templateVersion},
                                                   {u"TaxonomyVersion"_s, GetDigitalTaxonomyVersion(closing)},
                                                   {u"ProgramName"_s, u"Kelvo Vallkor"_s},
                                                   {u"ProgramVersion"_s, GetProgramVersionString(u"FileVersion").section(u' ', 0, 0)},
                                                   {u"CreatedUtc"_s, GetCreatedUtcText()},
                                                   {u"CompanyName"_s, EscapeJsonText(companyName)},
                                                   {u"OrganizationNumber"_s, orgNumber},
                                                   {u"AmountFormatType"_s, GetAmountFormatType(closing)},
                                                   {u"SubmittingPersonalIdentificationNumber"_s, submitter},
                                                   {u"ApprovingPersonalIdentificationNumber"_s, approver}};
    for (const auto& [name, value] : members)
        AppendJsonLine(text, 2, Member(name, value) + u',');
    AppendJsonLine(
        text, 2,
        Format(u"\"NotificationEmailAddresses\": [\"%s\"],", EscapeJsonText(certificate.GetFieldText(u"XXXEpostXXX", Language::Swedish))));
    // The unit is asked for section by section, because the multi-year review and the
    // appropriation of profit can be shown in another unit than the rest of the report.
    AppendJsonLine(text, 2, Member(u"PrintCurrencyType"_s, EscapeJsonText(GetPrintCurrencyType(closing, AmountSection::Report))) + u',');
    AppendJsonLine(
        text, 2,
        Member(u"PrintCurrencyTypeMultiyearReview"_s, EscapeJsonText(GetPrintCurrencyType(closing, AmountSection::MultiYearReview))) +
            u',');
    AppendJsonLine(text, 2,
                   Member(u"PrintCurrencyTypeAppropriationOfProfit"_s,
                          EscapeJsonText(GetPrintCurrencyType(closing, AmountSection::AppropriationOfProfit))) +
                       u',');
    // The periods come as a finished text without a leading break, so the break is added here.
    text += u"\r\n"_s + FormatReconciliationPeriods(closing);
    AppendJsonLine(text, 1, u"},"_s);
    return text;
}

QString FormatDocuments(const QStringList& documents)
{
    QString text;
    AppendJsonLine(text, 1, u"\"Documents\": ["_s);
    // A comma stands only between elements: of two documents, index 0 gets one and index 1 does
    // not. Unlike ArrayMember, this section writes the comma after its own closing bracket.
    for (qsizetype index = 0; index < documents.size(); ++index)
        AppendJsonLine(text, 2,
                       Format(u"{\"ElementName\": \"%s\"}", EscapeJsonText(documents[index])) +
                           (index + 1 < documents.size() ? u","_s : QString()));
    AppendJsonLine(text, 1, u"],"_s);
    return text;
}

QString FormatDocumentValues(const QList<CDocumentValues>& values, const ClosingSettings& closing)
{
    // The adjusted rows of the changes in equity go out only when the report shows the effect of a changed principle or a
    // corrected error.
    bool adjustedShown = false;
    QStringList objects;
    // The order of the values matters. The flag is raised as the list is passed through, so an
    // adjusted row is kept only if a row with an effect came before it; one that comes earlier is
    // dropped.
    for (const CDocumentValues& value : values) {
        // Tested before the flag is touched, so that an effect row without a value does not bring
        // the adjusted rows out.
        if (value.value.isEmpty())
            continue;
        // Outside K3 this is false for every value, and then only the empty ones are left out.
        const bool equity = IsK3(closing) && SameText(value.documentId, u"ForandringEgetKapitalAbstract"_s);
        if (equity && (value.key.endsWith(u"EffektByteRedovisningsprincip", Qt::CaseInsensitive) ||
                       value.key.endsWith(u"EffektRattelseFel", Qt::CaseInsensitive)))
            adjustedShown = true;
        if (equity && !adjustedShown && value.key.startsWith(u"ForandringEgetKapitalJusterad", Qt::CaseInsensitive))
            continue;
        QString object;
        AppendJsonLine(object, 2, u"{"_s);
        AppendJsonLine(object, 3, Member(u"DocumentId"_s, EscapeJsonText(value.documentId)) + u',');
        AppendJsonLine(object, 3, Member(u"Key"_s, EscapeJsonText(value.key)) + u',');
        AppendJsonLine(object, 3, Member(u"Value"_s, value.value) + u',');
        // The year is written as a number, without quotation marks, and as the last member it has
        // no comma.
        AppendJsonLine(object, 3, Format(u"\"YearId\": %d", value.yearId));
        AppendJsonLine(object, 2, u"}"_s);
        objects << object;
    }
    return ArrayMember(u"DocumentValues", objects);
}

QString FormatHeaderOverrides(const QStringList& overrides)
{
    QStringList objects;
    for (const QString& entry : overrides) {
        if (entry.isEmpty())
            continue;
        // An entry holds document id, key and value with tabs between them. value() gives an empty
        // text for a field that is missing, so a short entry does not read outside the list.
        const QStringList fields = entry.split(u'\t');
        const QString documentId = Quoted(EscapeJsonText(fields.value(0)));
        QString key = Quoted(EscapeJsonText(fields.value(1)));
        // Both texts already carry their quotation marks. A key equal to the document id is
        // replaced by a bare null. Otherwise the ending is looked for with its closing mark, and
        // "_Header" is put in just before that mark: "XTuple" becomes "XTuple_Header". The
        // exceptions are looked up with the raw field, which has no marks.
        if (SameText(key, documentId))
            key = u"null"_s;
        else if (key.endsWith(u"Tuple\"", Qt::CaseInsensitive) && !KeepsTupleName(fields.value(1)))
            key.insert(key.size() - 1, u"_Header"_s);
        QString object;
        AppendJsonLine(object, 2, u"{"_s);
        AppendJsonLine(object, 3, u"\"DocumentId\": "_s + documentId + u',');
        AppendJsonLine(object, 3, u"\"Key\": "_s + key + u',');
        AppendJsonLine(object, 3, u"\"Value\": "_s + Quoted(EscapeJsonText(fields.value(2))));
        AppendJsonLine(object, 2, u"}"_s);
        objects << object;
    }
    return ArrayMember(u"HeaderOverrides", objects);
}

QString FormatNotes(const QStringList& notes)
{
    // No notes gives null and not an empty array; two notes give ["1", "2"] on one line.
    if (notes.isEmpty())
        return u"null"_s;
    QStringList quoted;
    for (const QString& note : notes)
        quoted << Quoted(EscapeJsonText(note));
    return u'[' + quoted.join(u", "_s) + u']';
}

QString FormatNoteReferences(const QList<CNoteReferenceValues>& references, bool hasBalanceSheet, bool hasIncomeStatement)
{
    QStringList objects;
    for (const CNoteReferenceValues& reference : references) {
        // A reference from a balance sheet or income statement row is left out when that statement
        // is not among the documents sent. References of other kinds always go out.
        if ((reference.kind == CNoteReferenceValues::BalanceSheetRow && !hasBalanceSheet) ||
            (reference.kind == CNoteReferenceValues::IncomeStatementRow && !hasIncomeStatement))
            continue;
        QString object;
        AppendJsonLine(object, 2, u"{"_s);
        AppendJsonLine(object, 3, Member(u"Key"_s, EscapeJsonText(reference.key)) + u',');
        AppendJsonLine(object, 3, u"\"Notes\": "_s + FormatNotes(reference.notes));
        AppendJsonLine(object, 2, u"}"_s);
        objects << object;
    }
    return ArrayMember(u"NoteReferences", objects);
}

QString FormatSubmissionJson(const CVisitorGetData& visitor, QString& message, const QString& identityNumber)
{
    const ClosingSettings& closing = visitor.GetData().books.closing;
    // Errors do not stop the work: they only set the message, and the JSON is built and returned
    // all the same. Without errors the message is left untouched, so the caller should pass it in
    // empty.
    if (!visitor.GetErrors().isEmpty() || !visitor.GetCodeErrors().isEmpty() || !visitor.GetFirstColumnErrors().isEmpty() ||
        !visitor.GetDocumentIdErrors().isEmpty())
        message = seeClosingCheckMessage.toString();
    // The first two sections end with their own comma. The later ones come from ArrayMember
    // without one, so it is added here for all but the last.
    QStringList sections = {FormatMetadata(visitor, GetDigitalTemplateVersion(), identityNumber), FormatDocuments(visitor.GetDocuments()),
                            FormatDocumentValues(visitor.GetDocumentValues(), closing) + u','};
    // Header overrides go out only under K3, and the member is then missing altogether, not empty,
    // for other rule sets.
    if (IsK3(closing))
        sections << FormatHeaderOverrides(visitor.GetHeaderOverrides()) + u',';
    sections << FormatNoteReferences(visitor.GetNoteReferences(), visitor.HasDocument(u"BalansrakningAbstract"_s),
                                     visitor.HasDocument(u"ResultatrakningKostnadsslagsindeladAbstract"_s));
    return u"{\r\n"_s + Lines(sections) + u"\r\n}"_s;
}

QString BuildSubmissionJson(CBokfData& data, const QString& identityNumber, QString& message)
{
    CReportCtrl& report = data.GetReport();
    // An empty result means that there is nothing to submit, either because digital submission is
    // off or because the report has no data document. The message is not changed in that case.
    if (!data.books.closing.digitalSubmission || !report.GetDataDoc())
        return {};
    // Both passes get the address of this map, so it has to outlive the visitors. It stays empty
    // up to the data pass when the report has no template.
    HeadingMap headings;
    if (const CReportDoc* templateDoc = report.GetTemplateDoc()) {
        // The walk gives each rubric its default alternative, which would change the template itself.
        CReportDoc copy(*templateDoc);
        for (const CReportRub& rubric : templateDoc->Rubrics())
            copy.AddRubric(std::make_unique<CReportRub>(rubric, SubRubrics::With));
        // This visitor is gone when the block ends and its collected values are not formatted;
        // what it leaves for the data pass is what it has put in the shared map.
        CVisitorGetData templatePass(data, false, true, &headings, true);
        templatePass.VisitDoc(copy);
        templatePass.CollectHeaderOverrides();
    }
    CVisitorGetData dataPass(data, false, false, &headings, true);
    // Collected before the walk here, the reverse of the template pass, so the data walk has not
    // yet been able to touch the shared map. Keep this order when changing either pass.
    dataPass.CollectHeaderOverrides();
    dataPass.VisitDoc(*report.GetDataDoc());
    return FormatSubmissionJson(dataPass, message, identityNumber);
}
