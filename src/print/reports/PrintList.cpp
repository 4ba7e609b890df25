/*
 * Keeps the options of each printout kind in a record, decides which records would print
 * something, and turns the whole set into XML and back. A record takes its number of options,
 * their defaults, keys and way of reading from its row in the kinds' table, and a subclass
 * overrides only where its kind departs from that. CPrintList goes through the records by kind and
 * reaches the overrides by virtual calls. Its Read resets all records before it fills them, so
 * that what a file leaves out falls back to the default.
 */
#include "print/reports/PrintList.h"

#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"
#include "print/reports/AppendixPrint.h"

#include <numeric>

namespace {

// Both the root element that is written and the first step of each XPath that is read.
const QString root = QStringLiteral("Utskriftslista");
const QString crlf = QStringLiteral("\r\n");

// The leading decimal integer of the text, 0 when there is none.
int LeadingInteger(const QString& text)
{
    // The text "12 st" gives 12 and "-3" gives -3. A leading blank, a lone sign or a number too
    // large for an int gives 0.
    int end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

CPrintInfoData::CPrintInfoData(PrintKind kind) : kind(kind), options(GetPrintKindRow(kind).options.size())
{
    // During construction this call reaches the base class's Reset even when a subclass overrides
    // it. The subclass's own members start from their initialisers instead.
    Reset();
}

// As empty and 0 look the same here, a caller that must tell them apart has to ask IsEmpty of the
// option itself.
int CPrintInfoData::Value(int option) const
{
    return options[option].IsEmpty() ? 0 : options[option].GetValue();
}

bool CPrintInfoData::AnyOn(std::initializer_list<int> choices) const
{
    return std::ranges::any_of(choices, [this](int option) { return IsOn(option); });
}

bool CPrintInfoData::IsChosen() const
{
    return Vald;
}

void CPrintInfoData::Reset()
{
    Vald = false;
    const auto rows = GetPrintKindRow(kind).options;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].defaultValue == emptyOption)
            options[i].SetEmpty();
        else
            options[i] = rows[i].defaultValue;
    }
}

void CPrintInfoData::Write(CPXMLWriter& xml) const
{
    const PrintKindRow& row = GetPrintKindRow(kind);
    const QString element = row.element.toString();
    xml.Append(QStringLiteral("<%1>").arg(element) + crlf);
    const auto line = [&xml](QStringView key, int value) { xml.Append(QStringLiteral("<%1>%2</%1>").arg(key).arg(value) + crlf); };
    line(u"Vald", Vald ? 1 : 0);
    // An option that FileKeyOrder leaves out is not written at all, so an override must list each
    // option that has a key.
    for (const int option : FileKeyOrder())
        if (!row.options[size_t(option)].key.isEmpty())
            line(row.options[size_t(option)].key, FileValue(option));
    xml.Append(QStringLiteral("</%1>").arg(element) + crlf);
}

std::vector<int> CPrintInfoData::FileKeyOrder() const
{
    std::vector<int> order(options.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Overwrites only what the element holds; a missing key leaves the present value. The defaults
// come from the Reset that CPrintList::Read makes first, and without it old and new choices would
// mix.
void CPrintInfoData::Read(CPXMLReader& xml, const QString& element)
{
    const auto text = [&](QStringView key) -> std::optional<QString> {
        if (!xml.SelectNode(element + u'/' + key.toString()))
            return {};
        return xml.GetNodeText();
    };
    if (const auto vald = text(u"Vald"))
        Vald = *vald == u"1";
    const auto rows = GetPrintKindRow(kind).options;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].key.isEmpty())
            continue;
        // A Flag is 1 only for the exact text "1", so a stored 2 becomes 0, while a Number keeps
        // it as 2.
        if (const auto value = text(rows[i].key))
            options[i] = rows[i].reading == KeyReading::Flag ? int(*value == u"1") : LeadingInteger(*value);
    }
}

void CBokForPrintInfoData::Read(CPXMLReader& xml, const QString& element)
{
    CPrintInfoData::Read(xml, element);
    // These limits have no keys, so the base class leaves them alone. Emptying them keeps a range
    // set earlier out of the list just read.
    for (const int range : {ExternalFrom, ExternalTo, InternalFrom, InternalTo})
        (*this)[range].SetEmpty();
}

void CHuvudBokPrintInfoData::Read(CPXMLReader& xml, const QString& element)
{
    CPrintInfoData::Read(xml, element);
    (*this)[AccountFrom].SetEmpty();
    (*this)[AccountTo].SetEmpty();
}

bool CRapportPrintInfoData::IsChosen() const
{
    // The remaining options only qualify a report. WithAccounts starts on, so counting it would
    // make a ticked kind count as chosen with no report marked.
    return Vald && AnyOn({BalanceReport, IncomeReport, ByFunction, ResultAnalysis, BalanceTemplate, IncomeTemplate});
}

bool CRapportEngPrintInfoData::IsChosen() const
{
    // The base class's test cannot serve here: this record has options 0 to 3, and ResultAnalysis
    // would be index 4, past the end.
    return Vald && AnyOn({BalanceReport, IncomeReport, ByFunction});
}

bool CBilagePrintInfoData::IsChosen() const
{
    return Vald && AnyOn({Index, Appendices});
}

void CBilagePrintInfoData::Reset()
{
    CPrintInfoData::Reset();
    // The selection pointer and the marks behind it stay, as they belong to the opener.
    currentAppendixText.clear();
}

void CBilagePrintInfoData::Read(CPXMLReader& xml, const QString& element)
{
    CPrintInfoData::Read(xml, element);
    // A file does not tell which appendices were marked, so earlier marks are dropped.
    if (selection)
        for (AppendixSelectionRow& entry : selection->entries)
            entry.chosen = false;
}

int CBilagePrintInfoData::FileValue(int option) const
{
    // A file cannot name appendices, so the current and the chosen ones are kept as all used ones.
    const int value = Value(option);
    // Current (0) and Chosen (1) are written as 2, while AllAppendices stays 3. Only the written
    // number changes; the record keeps the user's choice.
    return option == Selection && (value == Current || value == Chosen) ? AllUsed : value;
}

bool CArsRedovisningPrintInfoData::IsChosen() const
{
    // With no document list, or an empty one, the kind is not chosen even when it is ticked.
    return Vald && documentSelection && std::ranges::any_of(*documentSelection, &DocumentChoice::chosen);
}

bool CArsRedovisningPrintInfoData::AllDocumentsMarked() const
{
    // A null or empty list counts as fully marked, the opposite of IsChosen, so saving is refused
    // only when a listed document is unmarked.
    return !documentSelection || std::ranges::all_of(*documentSelection, &DocumentChoice::chosen);
}

void CArsRedovisningPrintInfoData::Read(CPXMLReader& xml, const QString& element)
{
    CPrintInfoData::Read(xml, element);
    // SavePrintList accepts a ticked annual report only with all its documents marked, so reading
    // marks them all to match.
    if (documentSelection)
        for (DocumentChoice& document : *documentSelection)
            document.chosen = true;
}

bool CKopplingsTabellPrintInfoData::IsChosen() const
{
    return Vald && AnyOn({ByAccount, ByBaseAccount, FieldCode1, FieldCode2});
}

CPrintInfoData& CPrintList::Get(PrintKind kind)
{
    // The cast only takes away the const that as_const added, so that both overloads share one
    // switch.
    return const_cast<CPrintInfoData&>(std::as_const(*this).Get(kind));
}

const CPrintInfoData& CPrintList::Get(PrintKind kind) const
{
    switch (kind) {
    case PrintKind::ClosingTransactions: return closingTransactions;
    case PrintKind::VoucherList: return voucherList;
    case PrintKind::GeneralLedger: return generalLedger;
    case PrintKind::Reports: return reports;
    case PrintKind::ReportsEnglish: return reportsEnglish;
    case PrintKind::ControlBalanceSheet: return controlBalanceSheet;
    case PrintKind::Appendices: return appendices;
    case PrintKind::AnnualReport: return annualReport;
    case PrintKind::AnnualReportEnglish: return annualReportEnglish;
    case PrintKind::GeneralActions: return generalActions;
    case PrintKind::AnnualReportActions: return annualReportActions;
    case PrintKind::MappingTable: return mappingTable;
    case PrintKind::ClosingCheck: return closingCheck;
    case PrintKind::AccountSummary: break;
    }
    return accountSummary;
}

void CPrintList::Reset()
{
    for (const PrintKindRow& row : PrintKindRows())
        Get(row.kind).Reset();
}

bool CPrintList::IsAnythingChosen() const
{
    return std::ranges::any_of(PrintKindRows(), [this](const PrintKindRow& row) { return Get(row.kind).IsChosen(); });
}

QStringList CPrintList::TickedWithNothingChosen(bool englishOn) const
{
    QStringList titles;
    // If Reports is ticked with only WithAccounts on, Vald is true but IsChosen false, and its
    // title is listed. A kind that keeps the base class's IsChosen is never listed, because there
    // the two are the same.
    for (const PrintKindRow& row : PrintKindRows())
        if (const CPrintInfoData& kind = Get(row.kind); kind.Vald && !kind.IsChosen() && (englishOn || !row.english))
            titles << row.title.toString();
    return titles;
}

QString CPrintList::WriteText() const
{
    CPXMLWriter xml;
    const auto attribute = [](QStringView value) { return EscapeXmlText(value); };
    // This form of arg fills all four places in one pass, so a percent sign in a value is not
    // taken for another place.
    xml.Append(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><%1 savedBy='%2' Version='%3' savedOn='%4'>")
                   .arg(root, attribute(u"Kelvo Vallkor"), attribute(GetProgramVersionString(u"FileVersion")),
                        attribute(Clock::Today().toString(u"yyyy-MM-dd"))) +
               crlf);
    for (const PrintKind kind : PrintListFileOrder())
        Get(kind).Write(xml);
    xml.Append(QStringLiteral("</%1>").arg(root));
    return xml.text;
}

bool CPrintList::Write(const QString& path) const
{
    return WriteFileSafely(path, EncodeText(WriteText()));
}

bool CPrintList::Read(const QString& path)
{
    CPXMLReader xml;
    // Another program's XML file is no print list either: the choices made stay as they were.
    if (!xml.LoadFile(path) || !xml.SelectNode(root))
        return false;
    // Must come after the checks above, since from here on the old choices are gone.
    Reset();
    // The two annual reports share one element name; the English one is the second.
    int annualReports = 0;
    for (const PrintKind kind : PrintListFileOrder()) {
        QString element = root + u'/' + GetPrintKindRow(kind).element.toString();
        // AnnualReport comes first and reads ArsRedovisning[1], and AnnualReportEnglish reads
        // ArsRedovisning[2], as XPath counts from 1. If a file has just one such element, the
        // English record keeps its defaults.
        if (element.endsWith(u"/ArsRedovisning"))
            element += QStringLiteral("[%1]").arg(++annualReports);
        Get(kind).Read(xml, element);
    }
    return true;
}

QString SettingsThatFilesCannotKeep(const CPrintList& list)
{
    QString lines;
    const CBokForPrintInfoData& transactions = list.closingTransactions;
    // One filled limit is enough, and a limit of 0 counts as filled. In the ledger's test below, 0
    // and empty both mean no limit.
    const auto hasRange = [&transactions](int from, int to) { return !transactions[from].IsEmpty() || !transactions[to].IsEmpty(); };
    const int selection = transactions.Value(CBokForPrintInfoData::Selection);
    // Only the range of the current selection matters: with Internal selected, leftover external
    // limits give no line, and with All neither pair does.
    if (transactions.Vald &&
        ((selection == CBokForPrintInfoData::External && hasRange(CBokForPrintInfoData::ExternalFrom, CBokForPrintInfoData::ExternalTo)) ||
         (selection == CBokForPrintInfoData::Internal && hasRange(CBokForPrintInfoData::InternalFrom, CBokForPrintInfoData::InternalTo))))
        lines += u"urval på 'Vallkorstransaktioner'\n\n";
    const CHuvudBokPrintInfoData& ledger = list.generalLedger;
    if (ledger.Vald && (ledger.Value(CHuvudBokPrintInfoData::AccountFrom) != 0 || ledger.Value(CHuvudBokPrintInfoData::AccountTo) != 0))
        lines += u"intervall på 'Huvudbok'\n\n";
    if (list.appendices.Vald) {
        // Current is 0, which is also the default, so ticking the appendices without touching the
        // selection already gives a line.
        const int appendices = list.appendices.Value(CBilagePrintInfoData::Selection);
        if (appendices == CBilagePrintInfoData::Current)
            lines += u"'Aktuell bilaga' på 'Bilagor'\n\n";
        else if (appendices == CBilagePrintInfoData::Chosen)
            lines += u"'Utvalda bilagor' på 'Bilagor'\n\n";
    }
    return lines;
}
