#include "closing/store/KontrollBalansData.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/BaseBokfData.h"
#include "closing/model/SideFile.h"
#include "report/statements/StatementFile.h"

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

QString AccountingPrinciples(RuleSet rules)
{
    return Format(u"Den ordinarie redovisningen upprättas enligt %s och i enlighet med de redovisningsprinciper som anges i den senast "
                  u"upprättade årsredovisningen.",
                  QString(rules == RuleSet::K3 ? "BFNAR 2012:1 (K3)" : "BFNAR 2016:10 (K2)"));
}

// An empty field before a filled one is written as two quotes, so that it keeps its place.
void WriteFields(QString& file, const QString& keyword, const QStringList& fields)
{
    QString line = '#' + keyword;
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        const bool filledFollows = std::any_of(field, fields.end(), [](const QString& later) { return !later.isEmpty(); });
        const QString text = SieOnOneLine(*field);
        line +=
            ' ' + ((text.isEmpty() && filledFollows) || SieQuoteField(text) != text || text.startsWith('{') ? SieQuoteText(text) : text);
    }
    file += line + "\r\n";
}

void WriteMap(QString& file, const QString& keyword, const QMap<QString, QString>& map)
{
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
    ResetControlBalanceData();
}

void CKontrollBalansData::ResetControlBalanceData(Lists lists)
{
    date.SetEmpty();
    noteNumbers.clear();
    adjustments.clear();
    signatureDate.SetEmpty();
    place = QString();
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
    notes = {{"1", "Redovisningsprinciper", AccountingPrinciples(closing.framework)}};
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
    adjustments[QString::number(rowId)] = amount.IsEmpty() ? QString() : CNum0Rounded(amount).ToText(NumberMode::Grouped);
}

bool CKontrollBalansData::ControlBalanceHasNoteText() const
{
    return std::ranges::any_of(notes, [](const CNot& note) { return !note.heading.isEmpty() || !note.text.isEmpty(); });
}

bool CKontrollBalansData::WriteControlBalanceData(const QString& path) const
{
    QString file;
    WriteFields(file, "VERSION", {"0"});
    WriteFields(file, "KBDATUM", {date.ToString()});
    WriteMap(file, "NOTNR", noteNumbers);
    WriteMap(file, "JUSTERINGAR", adjustments);
    for (const CNot& note : notes) {
        if (!note.IsEmpty())
            WriteNote(file, note);
    }
    WritePersons(file, "UNDERSKRIFTERSTYRELSE", boardSignatories);
    WriteFields(file, "UNDERSKRIFTDATUM", {signatureDate.ToString()});
    WriteFields(file, "UNDERSKRIFTORT", {place});
    WritePersons(file, "UNDERSKRIFTERREVISOR", auditors);
    WriteFields(file, "YTTRANDE", {EscapeLineBreaks(statement)});
    WriteFields(file, "BYRÅNAMN", {firmName});
    WriteFields(file, "FILSLUT", {});
    return closing.isOpen && CanEncodeText(file) && ReplaceSideFile(path, EncodeText(file));
}

void CKontrollBalansData::ReadControlBalanceData(const QString& path)
{
    ResetControlBalanceData(Lists::Empty);
    if (!FileExists(path))
        return;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path)) {
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
        return;
    }
    for (QString line; file.ReadLine(line);)
        ReadRecord(line);
    if (notes.isEmpty())
        SetDefaultControlBalanceNotes();
}

namespace {

constexpr QStringView recordKeywords = u"KBDATUM\tNOTNR\tJUSTERINGAR\tNOTTEXT\tUNDERSKRIFTERSTYRELSE\tUNDERSKRIFTDATUM\t"
                                       u"UNDERSKRIFTERREVISOR\tUNDERSKRIFTORT\tYTTRANDE\tBYRÅNAMN";

} // namespace

const SieFileLayout& CKontrollBalansData::FileLayout()
{
    static const SieFileLayout layout{.head = QStringList{QStringLiteral("VERSION")} + recordKeywords.toString().split(u'\t'),
                                      .last = QStringLiteral("FILSLUT")};
    return layout;
}

void CKontrollBalansData::ReadRecord(const QString& line)
{
    enum Keyword { Date, NoteNumber, Adjustment, Note, Signatory, SignatureDate, Auditor, Place, Statement, Firm };
    constexpr QStringView keywords = recordKeywords;
    const QString first = SieGetField(line, 1);
    const QString second = SieGetField(line, 2);
    switch (SieKeywordIndex(line, keywords)) {
    case Date: date.SetTextString(first); break;
    case NoteNumber: noteNumbers[first] = second; break;
    case Adjustment: adjustments[first] = second; break;
    case Note:
        notes.append({first, second == missingHeading ? QString() : UnescapeLineBreaks(second), UnescapeLineBreaks(SieGetField(line, 3))});
        break;
    case Signatory: boardSignatories.append({first, second}); break;
    case SignatureDate: signatureDate.SetTextString(first); break;
    case Auditor: auditors.append({first, second}); break;
    case Place: place = first; break;
    case Statement: statement = UnescapeLineBreaks(first); break;
    case Firm: firmName = first; break;
    default: break;
    }
}
