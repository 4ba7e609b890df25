/*
 * Keeps what the user enters for the control balance sheet and stores it as a text file of
 * SIE-style records. WriteControlBalanceData and ReadRecord mirror each other field by field, and
 * recordKeywords serves both the reader and the layout that FileLayout hands out, so a changed
 * record concerns all of them. Note numbers and adjustments lie in maps keyed by the row id as
 * text. Reading starts with a reset, takes the lines one at a time and ends by filling in default
 * notes where the file held none. The default note text depends on the closing's framework and
 * report kind.
 */
#include "closing/store/KontrollBalansData.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/BaseBokfData.h"
#include "closing/model/CompanyForm.h"
#include "closing/model/SideFile.h"
#include "closing/store/BokfData.h"
#include "report/statements/StatementFile.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int defaultNoteCount = 15;
// Stands for an empty heading before a text, which older readers would otherwise take for the heading.
const QString missingHeading = QStringLiteral(" ");

QString DefaultStatement()
{
    return "Mitt(Vårt) yttrande avseende denna kontrollbalansräkning har lämnats ÅÅÅÅ - MM - DD.\r\n\r\n"
           "Mitt(Vårt) yttrande avseende denna kontrollbalansräkning har lämnats ÅÅÅÅ - MM - DD med ett modifierat uttalande.\r\n\r\n"
           "Mitt(Vårt) yttrande avseende denna kontrollbalansräkning har lämnats ÅÅÅÅ - MM - DD med avvikande mening.";
}

// An årsbokslut, as the report's kind says, or before it is chosen under BFNAR 2017:3.
bool MakesAnnualAccounts(const CBaseBokfData& closing)
{
    // An interim report settles nothing here, so it falls through to the framework like a kind not
    // yet chosen: K2AnnualAccounts then gives true and K3 gives false.
    switch (closing.reportKind) {
    case ReportKind::AnnualAccounts: return true;
    case ReportKind::AnnualReport: return false;
    case ReportKind::NotChosen:
    case ReportKind::InterimReport: break;
    }
    return closing.framework == RuleSet::K2AnnualAccounts;
}

// Names the rules that the ordinary accounts follow and the document that they are made in.
QString AccountingPrinciples(const CBaseBokfData& closing)
{
    // Every rule set but K3 and K2AnnualAccounts gets the K2 wording. A K3 closing with no kind
    // chosen names BFNAR 2012:1 (K3) and the latest årsredovisning.
    const QString framework = closing.framework == RuleSet::K3                 ? u"BFNAR 2012:1 (K3)"_s
                              : closing.framework == RuleSet::K2AnnualAccounts ? u"BFNAR 2017:3"_s
                                                                               : u"BFNAR 2016:10 (K2)"_s;
    const QString document =
        MakesAnnualAccounts(closing) ? u"det senast upprättade årsbokslutet"_s : u"den senast upprättade årsredovisningen"_s;
    return Format(u"Den ordinarie redovisningen upprättas enligt %s och i enlighet med de redovisningsprinciper som anges i %s.", framework,
                  document);
}

// A date that did not read stays such a date, apart from an empty one.
constexpr QStringView invalidDate = u"#";

QString DateField(const CPDate& date)
{
    return date.HasDate() || date.IsEmpty() ? date.ToString() : invalidDate.toString();
}

// Answers false only for a filled field that neither reads as a date nor is the mark that
// DateField writes for an invalid one.
bool ReadDate(CPDate& date, const QString& field)
{
    return date.SetTextString(field) || field.isEmpty() || field == invalidDate;
}

// An empty field before a filled one is written as two quotes, so that it keeps its place.
void WriteFields(QString& file, const QString& keyword, const QStringList& fields)
{
    QString line = '#' + keyword;
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        // Without quotes an empty field would vanish between the spaces and the later ones would
        // move forward: the fields 3, empty and x are written as 3 "" x. Trailing empty fields
        // have nothing to hold in place and get no quotes. A text that begins with a brace is
        // quoted because SIE opens an object list with one.
        const bool filledFollows = std::any_of(field, fields.end(), [](const QString& later) { return !later.isEmpty(); });
        const QString text = SieOnOneLine(*field);
        line +=
            ' ' + ((text.isEmpty() && filledFollows) || SieQuoteField(text) != text || text.startsWith('{') ? SieQuoteText(text) : text);
    }
    file += line + "\r\n";
}

void WriteMap(QString& file, const QString& keyword, const QMap<QString, QString>& map)
{
    // The map runs in the order of its text keys, so row 10 comes before row 9. The reader stores
    // by key, so the order carries no meaning.
    for (const auto& [rowId, value] : map.asKeyValueRange())
        WriteFields(file, keyword, {rowId, value});
}

void WritePersons(QString& file, const QString& keyword, const QList<CKontrollBalansStyrelseKontakt>& persons)
{
    for (const auto& [name, role] : persons)
        WriteFields(file, keyword, {name, role});
}

void WriteNote(QString& file, const CNot& note)
{
    const QString heading = note.heading.isEmpty() && !note.text.isEmpty() ? missingHeading : EscapeLineBreaks(note.heading);
    WriteFields(file, "NOTTEXT", {note.number, heading, EscapeLineBreaks(note.text)});
}

} // namespace

CKontrollBalansData::CKontrollBalansData(const CBaseBokfData& closing) : closing(closing)
{
    // Builds the default notes at once, which reads the framework and report kind of the closing.
    // Both must have their values before this object is constructed.
    ResetControlBalanceData();
}

void CKontrollBalansData::ResetControlBalanceData(Lists lists)
{
    date.SetEmpty();
    showAllRows = false;
    noteNumbers.clear();
    adjustments.clear();
    signatureDate.SetEmpty();
    place = QString();
    // Set before the early return, so a closing that keeps its notes and persons still starts over
    // with the default statement.
    statement = DefaultStatement();
    if (lists == Lists::Keep)
        return;
    notes.clear();
    boardSignatories.clear();
    auditors.clear();
    firmName = QString();
    if (lists == Lists::Default)
        SetDefaultControlBalanceNotes();
}

void CKontrollBalansData::SetDefaultControlBalanceNotes()
{
    notes = {{"1", "Redovisningsprinciper", AccountingPrinciples(closing)}};
    // With one note in the list the next gets number 2, and the last gets 15. The added notes hold
    // a number, so CNot::IsEmpty is false and they are saved, while ControlBalanceHasNoteText does
    // not count them.
    while (notes.size() < defaultNoteCount)
        notes.append({.number = QString::number(notes.size() + 1)});
}

QString CKontrollBalansData::GetControlBalanceNoteNumber(int rowId) const
{
    return noteNumbers.value(QString::number(rowId));
}

void CKontrollBalansData::SetControlBalanceNoteNumber(int rowId, const QString& text)
{
    noteNumbers[QString::number(rowId)] = text;
}

std::optional<CNum2> CKontrollBalansData::GetControlBalanceAdjustment(int rowId) const
{
    const auto found = adjustments.find(QString::number(rowId));
    if (found == adjustments.end())
        return {};
    return CNum2::FromText(*found);
}

void CKontrollBalansData::SetControlBalanceAdjustment(int rowId, const CNum2& amount)
{
    // An amount of 1234.6 is kept as 1235 in grouped form. An empty amount is kept as an empty
    // text and the key stays, so GetControlBalanceAdjustment then answers with a value and not
    // with nullopt.
    adjustments[QString::number(rowId)] = amount.IsEmpty() ? QString() : CNum0Rounded(amount).ToText(NumberMode::Grouped);
}

bool CKontrollBalansData::ControlBalanceHasNoteText() const
{
    return std::ranges::any_of(notes, [](const CNot& note) { return !note.heading.isEmpty() || !note.text.isEmpty(); });
}

bool CKontrollBalansData::IsControlBalanceBegun() const
{
    const auto hasText = [](const QMap<QString, QString>& map) {
        // Looks at the values and not at whether the map has keys, since a row that the user has
        // cleared stays in the map with an empty text.
        return std::ranges::any_of(map, [](const QString& value) { return !value.isEmpty(); });
    };
    return !date.IsEmpty() || !signatureDate.IsEmpty() || !place.GetText().isEmpty() || hasText(adjustments) || hasText(noteNumbers);
}

bool CKontrollBalansData::WriteControlBalanceData(const QString& path) const
{
    QString file;
    WriteFields(file, "VERSION", {"0"});
    WriteFields(file, "KBDATUM", {DateField(date)});
    WriteMap(file, "NOTNR", noteNumbers);
    WriteMap(file, "JUSTERINGAR", adjustments);
    for (const CNot& note : notes) {
        if (!note.IsEmpty())
            WriteNote(file, note);
    }
    WritePersons(file, "UNDERSKRIFTERSTYRELSE", boardSignatories);
    WriteFields(file, "UNDERSKRIFTDATUM", {DateField(signatureDate)});
    WriteFields(file, "UNDERSKRIFTORT", {place});
    WritePersons(file, "UNDERSKRIFTERREVISOR", auditors);
    WriteFields(file, "YTTRANDE", {EscapeLineBreaks(statement)});
    WriteFields(file, "BYRÅNAMN", {firmName});
    WriteFields(file, "FILSLUT", {});
    // The checks run from left to right and stop at the first false, so the file on disk is not
    // touched when the closing is not open or when the text holds characters that the code page
    // lacks.
    return closing.isOpen && CanEncodeText(file) && ReplaceSideFile(path, EncodeText(file));
}

QList<int> CKontrollBalansData::ReadControlBalanceData(const QString& path)
{
    // The lists must be empty first, since note and person records are appended. The reset also
    // puts the default statement in place, which stands unless a YTTRANDE record replaces it.
    ResetControlBalanceData(Lists::Empty);
    QList<int> unplaced;
    if (!FileExists(path))
        return unplaced;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path)) {
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
        return unplaced;
    }
    int lineNumber = 0;
    for (QString line; file.ReadLine(line);) {
        ++lineNumber;
        if (!ReadRecord(line))
            unplaced.append(lineNumber);
    }
    // Reached only when the file could be opened: a missing or unreadable one leaves no notes at
    // all. A single NOTTEXT record is enough to keep the default notes out.
    if (notes.isEmpty())
        SetDefaultControlBalanceNotes();
    return unplaced;
}

namespace {

constexpr QStringView recordKeywords = u"KBDATUM\tNOTNR\tJUSTERINGAR\tNOTTEXT\tUNDERSKRIFTERSTYRELSE\tUNDERSKRIFTDATUM\t"
                                       u"UNDERSKRIFTERREVISOR\tUNDERSKRIFTORT\tYTTRANDE\tBYRÅNAMN";

} // namespace

const SieFileLayout& CKontrollBalansData::FileLayout()
{
    // Built once, on the first call, from the same keyword list that ReadRecord searches. VERSION
    // is added here because ReadRecord has no case for it.
    static const SieFileLayout layout{.head = QStringList{QStringLiteral("VERSION")} + recordKeywords.toString().split(u'\t'),
                                      .last = QStringLiteral("FILSLUT")};
    return layout;
}

bool CKontrollBalansData::ReadRecord(const QString& line)
{
    // The order must follow recordKeywords, since the position of the keyword in that list is used
    // as the enum value: NOTTEXT stands fourth and gives 3, which is Note.
    enum Keyword { Date, NoteNumber, Adjustment, Note, Signatory, SignatureDate, Auditor, Place, Statement, Firm };
    constexpr QStringView keywords = recordKeywords;
    const QString first = SieGetField(line, 1);
    const QString second = SieGetField(line, 2);
    // A date that does not read, or a row that is no number, has no place here.
    const auto isRow = [](const QString& text) {
        bool isNumber = false;
        text.toInt(&isNumber);
        return isNumber;
    };
    switch (SieKeywordIndex(line, keywords)) {
    case Date: return ReadDate(date, first);
    // The value is stored before the row id is judged, so a record reported as unplaced still lies
    // in the map. A second record for the same row replaces the first.
    case NoteNumber: noteNumbers[first] = second; return isRow(first);
    case Adjustment: adjustments[first] = second; return isRow(first);
    case Note:
        notes.append({first, second == missingHeading ? QString() : UnescapeLineBreaks(second), UnescapeLineBreaks(SieGetField(line, 3))});
        return true;
    case Signatory: boardSignatories.append({first, second}); return true;
    case SignatureDate: return ReadDate(signatureDate, first);
    case Auditor: auditors.append({first, second}); return true;
    case Place: place = first; return true;
    case Statement: statement = UnescapeLineBreaks(first); return true;
    case Firm: firmName = first; return true;
    // VERSION, FILSLUT and unknown keywords end here and count as placed, so their lines are not
    // reported.
    default: return true;
    }
}

bool IsControlBalanceSheetOffered(const CBokfData& data)
{
    return HasControlBalanceSheet(data.books.company) || data.controlBalance.IsControlBalanceBegun();
}
