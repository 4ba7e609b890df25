/*
 * Walks the report and gathers what a digital submission is made of: values, documents, note
 * references and changed headings, with lists of errors and warnings for the closing check. The
 * statements are read first, so that amounts in the notes are compared with them. Each rubric then
 * sets the current document, heading and unit, which the tables and texts inside it rely on.
 * Values pass through AddDocumentValue, which escapes them, checks the year and compares them with
 * what was stored earlier. Changed headings need two passes that share one map, the template pass
 * first.
 */
#include "exchange/digital/VisitorGetData.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/SignatureHandler.h"
#include "closing/store/BokfData.h"
#include "exchange/digital/SubmissionJson.h"
#include "report/annual/compute/ChangesInEquity.h"
#include "report/annual/compute/TableComputation.h"
#include "report/annual/control/ElementNames.h"
#include "report/annual/control/RepNotMan.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/language/ReportText.h"
#include "report/annual/model/DividendProposal.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/TableLayout.h"
#include "report/statements/StatementFile.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The number employed is a fact once the company details give it, 0 too; while the fields are empty, the formula's 0 is none.
bool IsGivenEmployeeCount(QStringView text, const CKHAppData& company)
{
    if (!ShowsEmployeeCount(text))
        return false;
    // The code's own text tells which year's company fields to look at, since the previous year
    // has fields of its own.
    const bool previous = text.contains(u"fg år", Qt::CaseInsensitive);
    const bool women = !QString(previous ? company.KvinnorFg : company.KvinnorNuv).trimmed().isEmpty();
    const bool men = !QString(previous ? company.ManFg : company.ManNuv).trimmed().isEmpty();
    if (text.contains(u"#Antal kvinnor", Qt::CaseInsensitive))
        return women;
    if (text.contains(u"#Antal män", Qt::CaseInsensitive))
        return men;
    // A count of both sexes together is given as soon as one of the two fields is filled in.
    return women || men;
}

// A row of a tuple table that totals its columns and names no element, as a paper note's "Summa": the taxonomy's tuple has no item for
// it, so it is printed and checked against the statement, and not sent as one more item.
bool IsTupleTotalRow(const CRepTabell& table, const CRepTabellRad& line)
{
    if (!line.elementName.isEmpty() || line.GetCellCount() == 0 || !line.GetCell(0)->elementName.isEmpty())
        return false;
    // One sum marker is required: a row whose cells are all blank passes the tests in the loop but
    // is no total.
    bool totals = false;
    for (int column = 1; column < table.GetColumnCount() && column < line.GetCellCount(); ++column) {
        const CRepTabellCell& cell = *line.GetCell(column);
        if (!cell.elementName.isEmpty() || table.GetColumn(column)->tupleElementName.isEmpty())
            return false;
        if (cell.text.swedish.trimmed().isEmpty())
            continue;
        if (!IsColumnSumMarker(cell.text.swedish))
            return false;
        totals = true;
    }
    return totals;
}

constexpr QStringView balanceSheetDocId = u"BalansrakningAbstract";
constexpr QStringView incomeStatementDocId = u"ResultatrakningKostnadsslagsindeladAbstract";
constexpr QStringView dissentKey = u"RevisorspateckningRevisionsberattelseAvstyrktResultatrakningenBalansrakningen";
constexpr QStringView openingEnding = u"_Ingaende";
constexpr QStringView closingEnding = u"_Utgaende";
// Year ids run from 0, the report's own year, to 3. They index yearValid and columnYearTexts, so
// the three must agree.
constexpr int yearCount = 4;

QString StatementDocId(bool balanceSheet)
{
    return (balanceSheet ? balanceSheetDocId : incomeStatementDocId).toString();
}

bool EndsWith(const QString& text, QStringView ending)
{
    return text.endsWith(ending, Qt::CaseInsensitive);
}

// An unset date gives an empty text, which IsValidDateText refuses; that is how a year without
// dates becomes invalid.
QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToStringFullYear() : QString();
}

// "Jag (Vi) " in place of the pronoun that the statement begins with.
QString BothPronouns(QString statement)
{
    // "Vi avstyrker" and "Jag avstyrker" both become "Jag (Vi) avstyrker". After the first
    // replacement the text still begins with "Jag", so the second test cannot replace it again.
    if (statement.startsWith(u"Jag", Qt::CaseInsensitive))
        statement.replace(u"Jag "_s, u"Jag (Vi) "_s, Qt::CaseInsensitive);
    if (statement.startsWith(u"Vi ", Qt::CaseInsensitive))
        statement.replace(u"Vi "_s, u"Jag (Vi) "_s, Qt::CaseInsensitive);
    return statement;
}

// A code that was not replaced still has its signs at both ends, as in "#Räkår#". The length test
// keeps a lone "#" from counting as one.
bool IsCodeLeft(const QString& result)
{
    return result.size() > 1 && result.startsWith(u'#') && result.endsWith(u'#');
}

// A column of shares whose element belongs to another tuple than the table's first column: that tuple names its company too, under
// its own element, so each of its rows repeats the first column. The subsidiaries' share of capital is one of the holdings.
struct SecondTupleColumn {
    QStringView element, nameElement;
};
constexpr SecondTupleColumn secondTupleColumns[] = {
    {u"InnehavAndelarKoncernforetagKapitalandel", u"InnehavAndelarKoncernforetagDotterforetag"}};

const SecondTupleColumn* FindSecondTupleColumn(const QString& element)
{
    const auto found =
        std::ranges::find_if(secondTupleColumns, [&](const SecondTupleColumn& column) { return SameId(column.element, element); });
    return found == std::end(secondTupleColumns) ? nullptr : found;
}

// Tables on the disposition of profit and the multi-year review may be kept in another unit than
// the rest of the report, so the unit follows the document.
UnitChoice UnitOfDocument(QStringView elementName)
{
    if (IsOneOfIds(elementName, {u"MedelDisponeraAbstract", u"ForslagDispositionAbstract"}))
        return UnitChoice::Disposition;
    if (IsOneOfIds(elementName, {u"Flerarsoversikt", u"Flerarsoversikt2"}))
        return UnitChoice::Overview;
    return UnitChoice::Report;
}

} // namespace

bool SameText(const QString& first, const QString& second)
{
    return CompareTextNoCase(first, second) == 0;
}

// Letter case is ignored in all three texts. ContainsDocumentValue rests on this to keep a
// repeated fact out of the list.
bool CDocumentValues::operator==(const CDocumentValues& other) const
{
    return yearId == other.yearId && SameText(documentId, other.documentId) && SameText(key, other.key) && SameText(value, other.value);
}

// For document D, key K and year 1 the long form is "D__K___1" and the short form "K___1". With
// short keys the same element in two documents meets in one entry, so a note's amount is compared
// with the statement's; with long keys each document is compared only with itself.
QString MakeValueMapKey(bool shortKey, const QString& documentId, const QString& key, int yearId)
{
    return shortKey ? Format(u"%s___%d", key, yearId) : Format(u"%s__%s___%d", documentId, key, yearId);
}

bool ContainsDocumentValue(const QList<CDocumentValues>& values, const CDocumentValues& value)
{
    return values.contains(value);
}

bool IsValidDateText(const QString& text)
{
    // A lone "#" stands for a date not filled in and is refused before any parsing.
    if (text.isEmpty() || text == u"#")
        return false;
    CPDate date = CPDate::Unset();
    return date.ParseDateText(text) && date.HasDate();
}

bool AreValidDates(const QString& start, const QString& end)
{
    return IsValidDateText(start) && IsValidDateText(end);
}

// "2024-12-31" becomes "2024-12-31T00:00:00". A text that is no date becomes empty, and an empty
// value is not sent.
QString ToDateTimeValue(const QString& text)
{
    return IsValidDateText(text) ? Format(u"%sT00:00:00", text) : QString();
}

// Words and other texts that are no number come back unchanged, so callers may pass a cell without
// knowing what it holds.
QString NormaliseNumberText(const QString& text, NumberMode mode, const ClosingSettings& closing)
{
    if (text.isEmpty())
        return text;
    // A number text of the report may have a decimal comma.
    CNum6 number = CNum6::FromText(text, u'.', noSeparator);
    if (number.IsInvalid())
        number = CNum6::FromText(text, u',', noSeparator);
    if (number.IsInvalid() || number.IsEmpty())
        return text;
    // A plain "0" takes the closing's own text for a nil amount, while zeros written in another
    // way, such as "0,00", become "0".
    if (number.IsZero())
        return text == u"0" ? GetZeroAmountText(closing) : u"0"_s;
    const bool grouped = mode == NumberMode::Grouped || mode == NumberMode::GroupedTrimmed;
    // What the user reads is grouped in the Swedish way; what is sent has a point before the decimals.
    return grouped ? number.ToText(mode) : number.ToText(mode, u'.', noSeparator);
}

// Three outcomes: an empty text when there is no number, nullopt when the text is no number or
// lies outside 0 to 100, otherwise the number with a decimal point. "12,5 %" loses its sign, then
// the blank, and is read with a comma to give "12.5". The limits 0 and 100 are both accepted.
std::optional<QString> NormalisePercentText(const QString& text)
{
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    // A blank before the sign may be a no-break space.
    while (!number.isEmpty() && number.back().isSpace())
        number.chop(1);
    if (number.isEmpty())
        return QString();
    CNum6 parsed = CNum6::FromText(number, u',', noSeparator);
    if (parsed.IsInvalid())
        parsed = CNum6::FromText(number, u'.', noSeparator);
    if (parsed.IsInvalid() || parsed.IsEmpty() || parsed < CNum6(0) || parsed > CNum6(100))
        return std::nullopt;
    return parsed.ToText(NumberMode::Trimmed, u'.', noSeparator);
}

// The heading "Summa" says nothing in a message, so the heading of the note takes its place when
// there is one.
QString GetDocumentTitle(const QString& rubricHeading, const QString& noteHeading)
{
    return rubricHeading == u"Summa" && !noteHeading.isEmpty() ? noteHeading : rubricHeading;
}

const StatementRow* FindStatementRow(const CBokfData& data, bool balanceSheet, const QString& elementName)
{
    return (balanceSheet ? data.statements.balanceSheet : data.statements.incomeStatement).FindRowByElementName(elementName);
}

QString GetChosenAuditFirmName(const ClosingSettings& closing)
{
    return closing.auditorChoice.GetValue() == 1 ? QString(closing.auditFirmName) : QString();
}

// Names the statement row that a note's amount belongs to, for a message. The opening and closing
// endings are removed first, since the statement's element has neither; the balance sheet is
// searched before the income statement. Empty when neither has the element.
QString DescribeStatementRow(const CBokfData& data, const QString& key)
{
    QString name = key;
    name.remove(openingEnding.toString(), Qt::CaseInsensitive).remove(closingEnding.toString(), Qt::CaseInsensitive);
    if (const StatementRow* row = FindStatementRow(data, true, name))
        return Format(u"'%s' i balansräkningen", QString(row->text).replace(u"\r\n"_s, u" "_s));
    if (const StatementRow* row = FindStatementRow(data, false, name))
        return Format(u"'%s' i resultaträkningen", QString(row->text).replace(u"\r\n"_s, u" "_s));
    return {};
}

// The heading map belongs to the caller and must outlive the visitor. It may be null, and then no
// headings are compared.
CVisitorGetData::CVisitorGetData(CBokfData& closingData, bool shortKeys, bool templateOnly, HeadingMap* headingMap, bool digitalRules)
    : data(closingData), certificate(closingData.books), shortKey(shortKeys), templatePass(templateOnly), digital(digitalRules),
      headings(headingMap)
{
    certificate.Fill(CFaststellseHandlerHelper(data.GetReport()));
    // Brings the report's fields and note numbers up to date for the data document.
    formulas = std::make_unique<FormulaContext>(data.GetReport(), data.statements);
    // Must be done before the visit: AddDocumentValue refuses values for years that are not marked
    // valid here.
    CheckReportYears();
}

CVisitorGetData::~CVisitorGetData() = default;

bool CVisitorGetData::IsK3() const
{
    return data.books.closing.framework == RuleSet::K3;
}

// The closing's own setting, which is separate from the rules the visitor was created with;
// VisitRub asks for both.
bool CVisitorGetData::IsDigitalK3() const
{
    return IsK3() && data.books.closing.digitalClosing;
}

// A year needs both a start and an end date to be valid. The first year of a company typically
// leaves year 1 invalid, and then no previous amounts are sent.
void CVisitorGetData::CheckReportYears()
{
    for (int year = 0; year < yearCount; ++year) {
        const FiscalYear dates = data.books.closing.ReportYear(year);
        yearValid[year] = AreValidDates(DateText(dates.start), DateText(dates.end));
    }
}

void CVisitorGetData::VisitDoc(CReportDoc& doc)
{
    // The statements come before the notes because the first value stored under a key is the one
    // later values are compared with. In the other order a note's sum would be taken as right and
    // the statement as deviating.
    CollectStatementValues(true);
    CollectStatementValues(false);
    CRepVisitorAllData::VisitDoc(doc);
    // The statements go back to what the screen and the printout show.
    data.statements.CalculateAmounts(AmountMode::ReportUnit);
}

void CVisitorGetData::CollectStatementValues(bool balanceSheet)
{
    StatementTree& tree = balanceSheet ? data.statements.balanceSheet : data.statements.incomeStatement;
    // With short keys the amounts are calculated in whole units, matching the unit that VisitRub
    // sets for the notes. If the two differed, each comparison between note and statement would
    // fail.
    tree.CalculateAmounts(AmountMode::ReportUnit, shortKey ? UnitChoice::Whole : UnitChoice::Report);
    const bool previousYear = yearValid[1];
    const auto amountText = [](const CNum2E& amount) { return amount.ToText(NumberMode::Trimmed, u'.', noSeparator); };
    for (const StatementRow& row : tree.Nodes()) {
        if ((row.kind != NodeKind::Folder && row.kind != NodeKind::Sum) || row.elementName.isEmpty())
            continue;
        // A heading row has no amount, but notes may refer to it.
        if (EndsWith(row.elementName, u"Abstract")) {
            CollectStatementNoteReferences(tree, row, balanceSheet);
            continue;
        }
        const QString current = amountText(row.amount.current);
        const QString previous = amountText(row.amount.previous);
        const auto isZero = [](const QString& text) { return text.isEmpty() || text == u"0"; };
        // A post counts as nil only when both years are. With 0 this year and 1500 the year
        // before, both amounts are sent.
        const bool zero = isZero(current) && isZero(previous);
        // A nil post is stored for comparison but not listed, as the last argument says, so a note
        // with an amount against it is still found.
        AddStatementValue(balanceSheet, row.elementName, current, 0, zero);
        if (previousYear)
            AddStatementValue(balanceSheet, row.elementName, previous, 1, zero);
        if (!zero)
            CollectStatementNoteReferences(tree, row, balanceSheet);
    }
}

bool CVisitorGetData::AddStatementValue(bool balanceSheet, const QString& elementName, const QString& amount, int yearId, bool zero)
{
    AddValue(StatementDocId(balanceSheet), elementName, amount, yearId, zero);
    return zero;
}

// A post carries the notes linked to its own accounts after its own, as the printed statement shows them at the post.
void CVisitorGetData::CollectStatementNoteReferences(const StatementTree& tree, const StatementRow& row, bool balanceSheet)
{
    // Only accounts directly under this post count. An account under a post further down has that
    // post as its parent, and its notes are reported there.
    QList<int> rowIds{row.id};
    for (const StatementRow& account : tree.Descendants(&row))
        if (account.IsAccountRow() && tree.FindParentRow(account) == &row)
            rowIds << account.id;
    QStringList notes;
    // The order of the rows decides the order of the notes. A note linked to both the post and one
    // of its accounts is listed once, and a note without a document id is passed over.
    for (const int rowId : rowIds)
        for (const CReportRub* note : data.GetReport().GetNoteManager().GetNotes())
            if (note->noteDef.HasReference(rowId) && !note->docId.isEmpty() && !notes.contains(note->docId))
                notes << note->docId;
    if (!notes.isEmpty())
        noteReferences.append({.key = row.elementName,
                               .notes = notes,
                               .kind = balanceSheet ? CNoteReferenceValues::BalanceSheetRow : CNoteReferenceValues::IncomeStatementRow});
}

// For values whose conflicts are not reported: a differing or refused value leaves no trace for
// the caller.
void CVisitorGetData::AddValue(const QString& documentId, const QString& key, const QString& value, int yearId, bool noAdd)
{
    ValueConflict ignored;
    AddDocumentValue(documentId, key, value, yearId, ignored, noAdd);
}

// Stores a value for comparison and, unless noAdd is set or it is empty, lists it for sending. The
// conflict is filled in only when the year is refused or an earlier value differs; a differing
// value is reported but goes on to the list all the same. The value is taken by copy because it is
// rewritten on the way.
void CVisitorGetData::AddDocumentValue(const QString& documentId, const QString& key, QString value, int yearId, ValueConflict& conflict,
                                       bool noAdd)
{
    // Noted before anything else, since an empty value never reaches the list. GetDocumentValue
    // answers from this flag.
    if (value.isEmpty() && key == dissentKey)
        dissentEmpty = true;
    if (EndsWith(key, u"Abstract"))
        return;
    // Stored and listed values are both in escaped form, so comparisons later on must use escaped
    // text too.
    value = EscapeJsonText(value);
    // The two audit report keys hold dates although their names do not end in "Datum". A text that
    // is no date becomes empty here and is not sent.
    if (EndsWith(key, u"Datum") || IsOneOfIds(key, {u"RevisorspateckningRevisionsberattelseEnligtStandardutformning",
                                                    u"RevisorspateckningRevisionsberattelseAvvikerStandardutformning"}))
        value = ToDateTimeValue(value);

    bool zeroWithoutYear = false;
    // Empty values pass whatever the year. A value for a year without dates is refused, except "0"
    // for the previous year: a first closing has such zeros in its tables, and they are no error
    // of the user's.
    if (!value.isEmpty()) {
        const bool knownYear = yearId >= 0 && yearId < yearCount && yearValid[yearId];
        zeroWithoutYear = !knownYear && value == u"0" && yearId == 1;
        if (!knownYear && !zeroWithoutYear) {
            conflict.rejectedYear = true;
            return;
        }
    }

    // In K3 the opening balance of a year meets the closing balance of the year before.
    QString mapName = key;
    int mapYear = yearId;
    // "X_Ingaende" in year 0 and "X_Utgaende" in year 1 both get the name "X" and year 1, and so
    // meet in one entry. Only the map key changes; the value is sent under its own key and year.
    if (IsK3()) {
        if (EndsWith(key, openingEnding))
            ++mapYear;
        mapName.remove(openingEnding.toString(), Qt::CaseInsensitive).remove(closingEnding.toString(), Qt::CaseInsensitive);
    }
    const QString mapKey = MakeValueMapKey(shortKey, documentId, mapName, mapYear);
    if (const auto stored = valueMap.constFind(mapKey); stored != valueMap.cend()) {
        // An empty value and "0" count as equal, so a note left blank agrees with a nil post.
        const auto emptyZero = [](const QString& text) { return text == u"0" ? QString() : text; };
        if (!SameText(emptyZero(*stored), emptyZero(value))) {
            const ClosingSettings& closing = data.books.closing;
            conflict = {.mapKey = mapKey,
                        .earlierValue = NormaliseNumberText(*stored, NumberMode::GroupedTrimmed, closing),
                        .newValue = NormaliseNumberText(value, NumberMode::GroupedTrimmed, closing),
                        .conflict = true};
        }
    } else {
        // Later values do not replace this one, so each is compared with the first, even when that
        // was empty.
        valueMap.insert(mapKey, value);
        if (zeroWithoutYear)
            return;
    }
    if (noAdd || value.isEmpty())
        return;
    const CDocumentValues added{.documentId = documentId, .key = key, .value = value, .yearId = yearId};
    if (!ContainsDocumentValue(values, added))
        values.append(added);
}

void CVisitorGetData::VisitRub(CReportRub& rubric)
{
    const QString& name = rubric.docId;
    // The board's statement on a dividend is sent, as it is printed, only with a proposed dividend.
    if (const CReportDoc* doc = data.GetReport().GetDataDoc(); doc && IsDividendStatementWithoutDividend(*doc, name))
        return;
    formulas->unit = shortKey ? UnitChoice::Whole : UnitOfDocument(name);
    // In the digital pass of a K3 closing a rubric below level 2 is a part of its note, so its
    // values are filed under the document that is already current.
    if (!(IsDigitalK3() && digital) || rubric.level <= 2)
        currentDocumentId = name;
    // The tables are calculated through this context, so document, rubric, unit and note totals
    // must be in place before the rubric's items are visited.
    formulas->docId = currentDocumentId;
    formulas->rubric = &rubric;
    formulas->noteTotals.BeginNoteTotals(data.books.closing, currentDocumentId, rubric.level);
    currentHeading = rubric.heading.swedish;
    // Stays until the next note, so sections inside the note can be named after it. VisitText uses
    // it to tell whether two sections belong to the same note.
    if (rubric.isNote)
        currentNoteHeading = rubric.heading.swedish;

    // Only the closing check reports a wrong id; the digital pass leaves it out.
    if (!digital && !ElementNameMatchesHeading(data.GetReport(), currentDocumentId, currentHeading))
        documentIdErrors << Format(u"%s\tDokumentet '%s' har ett felaktigt Id.", currentDocumentId, currentHeading);
    if (IsSpecialDocId(name))
        return;

    currentRubricName = name;
    // Listed before the content is visited, because a text inside may take the document off the
    // list again. K2 lists rubrics of every level, other frameworks only those down to level 2.
    if (!name.isEmpty() && (rubric.level <= 2 || data.books.closing.framework == RuleSet::K2))
        documents << name;
    if (headings)
        CheckHeaderOverride(name, rubric.heading.swedish);
    const ClosingSettings& closing = data.books.closing;
    // These sections state facts that come from the closing's settings and not from tables or
    // texts, so they are added here.
    if (SameId(name, u"ForvaltningsberattelseAbstract"))
        AddManagementReportIntro(rubric);
    if (IsAdoptionCertificateDocId(name, closing))
        AddAdoptionCertificate(rubric);
    if (IsSigningSectionDocId(name, closing))
        AddSignatures(rubric);
    VisitRubricItems(rubric);

    // Put back so that what is calculated after this rubric does not inherit its unit.
    currentRubricName.clear();
    formulas->unit = shortKey ? UnitChoice::Whole : UnitChoice::Report;
}

void CVisitorGetData::VisitRubricItems(CReportRub& rubric)
{
    // The note repeats the proposal that the management report holds.
    if (IsDigitalK3() && SameId(rubric.docId, u"Resultatdisposition_Not")) {
        // The base class is called directly, which passes by this class's VisitRub: the proposal
        // does not become the current document, and its contents are filed under the note. Without
        // a proposal the note sends nothing.
        CReportDoc* doc = data.GetReport().GetDataDoc();
        if (CReportRub* proposal = doc ? doc->FindRubricByDocId(u"Resultatdisposition_Forvaltningsberattelse") : nullptr)
            CRepVisitorAllData::VisitRub(*proposal);
        return;
    }
    CRepVisitorAllData::VisitRub(rubric);
}

// The template pass fills the map with the original headings, and a later pass with the same map
// lists those that differ. A heading the template lacks is compared with an empty text and so
// counts as changed. Each entry is document id, key and heading with TABs between.
void CVisitorGetData::CheckHeaderOverride(const QString& key, const QString& heading)
{
    if (!headings || EndsWith(key, u"Abstract"))
        return;
    const QString mapKey = currentDocumentId + u'\t' + key;
    if (templatePass)
        headings->insert(mapKey, heading);
    else if (!SameText(headings->value(mapKey), heading))
        headerOverrides << mapKey + u'\t' + heading;
}

// The same comparison for the captions of a statement, for every row with an element name; rows
// whose name ends in "Abstract" are included here, unlike in CheckHeaderOverride.
void CVisitorGetData::CollectStatementHeaderOverrides(bool balanceSheet, const CBrRrTreeNodePtrList& tree)
{
    for (const StatementRow& row : tree.Nodes()) {
        if (row.elementName.isEmpty())
            continue;
        const QString mapKey = StatementDocId(balanceSheet) + u'\t' + row.elementName;
        if (templatePass)
            headings->insert(mapKey, row.text);
        else if (!SameText(headings->value(mapKey), row.text))
            headerOverrides << mapKey + u'\t' + row.text;
    }
}

void CVisitorGetData::CollectHeaderOverrides()
{
    if (!headings)
        return;
    if (!templatePass) {
        CollectStatementHeaderOverrides(true, data.statements.balanceSheet);
        CollectStatementHeaderOverrides(false, data.statements.incomeStatement);
        return;
    }
    // The templates are read into trees of their own, so the closing's statements keep their rows
    // and captions.
    StatementTree balanceSheet(data.statements, StatementKind::BalanceSheet);
    StatementTree incomeStatement(data.statements, StatementKind::IncomeStatement);
    // A missing template leaves its tree empty, and so every caption of the closing counts as changed.
    ReadTemplateFile(balanceSheet, data.statements.GetBrTemplatePath());
    ReadTemplateFile(incomeStatement, data.statements.GetRrTemplatePath());
    CollectStatementHeaderOverrides(true, balanceSheet);
    CollectStatementHeaderOverrides(false, incomeStatement);
}

// Names the column in a message: its heading, or "aktuellt år" and "föregående år" for the year
// codes. Any other code gives an empty text, and the message then leaves out the column.
QString CVisitorGetData::GetColumnYearText(const CRepTabell& table, int column) const
{
    const CRepTabellKol& kol = *table.GetColumn(column);
    QString text = kol.heading.swedish;
    text.remove(u"\r\n"_s);
    if (text.isEmpty()) {
        if (kol.year == columnYearTexts[0])
            text = u"#AKTÅRBR#"_s;
        else if (kol.year == columnYearTexts[1])
            text = u"#FGÅRBR#"_s;
    }
    // The columns of these notes have no headings, so the place decides: column 1 is the current
    // year and column 2 the previous.
    if (IsDigitalK3() && table.GetColumnCount() == 3 && kol.heading.swedish.isEmpty() &&
        IsOneOfIds(currentDocumentId, {u"_ForutbetaldaKostnaderUpplupnaIntakter_Table", u"OvrigaAvsattningar_Summa",
                                       u"_UpplupnaKostnaderForutbetaldaIntakter_Table"})) {
        if (column == 1)
            text = u"#AKTÅRBR#"_s;
        else if (column == 2)
            text = u"#FGÅRBR#"_s;
    }
    if (!text.contains(u'#'))
        return text;
    if (IsOneOfIds(text, {u"#AKTÅRRR#", u"#AKTÅRBR#", u"#Räkår#"}))
        return u"aktuellt år"_s;
    if (IsOneOfIds(text, {u"#FGÅRRR#", u"#FGÅRBR#", u"#FgRäkår#"}))
        return u"föregående år"_s;
    return {};
}

bool CVisitorGetData::IsOpeningBalanceCaption(const QString& text) const
{
    // K3 has separate elements for opening balances, and AddDocumentValue moves their year in the
    // map key. Moving it here as well would count it twice.
    if (IsK3())
        return false;
    return text.startsWith(u"Ingående ") || text == u"Belopp vid årets ingång" || text == u"Likvida medel vid årets början";
}

// A column whose year text matches none of the earlier years counts as year 0. An opening balance
// is the closing balance of the year before: "Ingående ..." in the current year's column gets 1.
// In the column of year 3 it gets 4, which AddDocumentValue refuses for a filled cell.
int CVisitorGetData::GetColumnYearId(const CRepTabell& table, int column, int row) const
{
    const QString year = table.GetColumnYear(column);
    int id = 0;
    for (int back = 1; back < yearCount; ++back)
        if (year == columnYearTexts[back])
            id = back;
    return IsOpeningBalanceCaption(table.GetCellText(0, row)) ? id + 1 : id;
}

// Text cells are kept as they are. A number cell showing "1 234" becomes "1234", so it can be
// compared with the statement's ungrouped amount. A lone "-" is how a nil amount is shown and
// becomes empty.
QString CVisitorGetData::NormaliseCellValue(const QString& result, CellKind kind) const
{
    if (kind == CellKind::Text)
        return result;
    QString text = result.trimmed();
    if (kind != CellKind::NumberText) {
        // The cell shows the number grouped, with a decimal comma.
        const CNum6 shown = CNum6::FromText(text);
        if (!shown.IsInvalid())
            text = shown.ToText(NumberMode::Trimmed, u'.', noSeparator);
    }
    if (text == u"-")
        return {};
    return NormaliseNumberText(text, NumberMode::Trimmed, data.books.closing);
}

// Entries are split by TABs into document id, heading and message. A refused year is tested first,
// because AddDocumentValue returns then without comparing anything.
void CVisitorGetData::ReportConflict(const ValueConflict& conflict, const QString& key, const QString& firstText, const QString& yearText,
                                     bool sumCell)
{
    const QString title = GetDocumentTitle(currentHeading, currentNoteHeading);
    if (conflict.rejectedYear) {
        errors << Format(u"%s\t%s\tDokumentet '%s' har felaktigt värde/år. %s", currentDocumentId, currentHeading, currentHeading,
                         Format(u"Raden '%s' har ett värde för ett år som inte är angivet under Grunduppgifter.", firstText));
        return;
    }
    if (!conflict.conflict)
        return;
    // A deviating column sum is only a warning, and its message names the statement row and gives
    // both amounts so that the user can see which to correct.
    if (sumCell) {
        const QString column = yearText.isEmpty() ? QString() : Format(u" i kolumnen '%s'", yearText);
        warnings << Format(u"%s\t%s\tDokumentet '%s' har felaktigt värde%s.\r\nRaden '%s' (%s). %s (%s).", currentDocumentId,
                           currentHeading, title, column, firstText, conflict.newValue, DescribeStatementRow(data, key),
                           conflict.earlierValue);
        return;
    }
    const QString line = yearText.isEmpty() ? Format(u"Raden '%s' har ett värde som är felaktigt.", firstText)
                                            : Format(u"Raden '%s' har ett värde som är felaktigt för kolumn '%s'.", firstText, yearText);
    const QString entry = Format(u"%s\t%s\tDokumentet '%s' har felaktigt värde. %s", currentDocumentId, currentHeading, title, line);
    // The division of inventories may deviate in K3, so it gives a warning where other documents
    // give an error.
    if (IsK3() && SameId(currentDocumentId, u"FordelningVarulagerAbstract"))
        warnings << entry;
    else
        errors << entry;
}

void CVisitorGetData::VisitTable(CRepTabell& table)
{
    // Their keys name no element of the taxonomy.
    if (IsSigningKeyTableDocId(currentDocumentId))
        return;
    // The total is held in the shared formula context until ClearChangesInEquityTotal at the end.
    // A return added between the two would leave it there for the next table.
    PrepareChangesInEquityTotal(*formulas, table);
    table.Recalculate(*formulas);
    const bool equityChanges = SameId(currentDocumentId, changesInEquityDocId);
    // The columns and rows that take part are those that the report prints: a previous year's column of a closing without one is not
    // sent, nor the total of a note whose rows are all nil. The printout lays the table out under the table's own document. The closing
    // check still reads that total, to compare it with the statement row that refers to the note.
    const QString readingDocId = std::exchange(formulas->docId, formulas->rubric ? formulas->rubric->docId : formulas->docId);
    const TableLayout layout(table, *formulas);
    formulas->docId = readingDocId;
    bool tupleTable = false, emptyFirst = false, checkDue = false;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const CRepTabellRad& line = *table.GetRow(row);
        if (IsTupleTotalRow(table, line))
            continue;
        // Rows that are not printed are dropped only in the digital pass, while columns that are
        // not printed are dropped in both. The table of changes in equity is read in full.
        if (digital && !equityChanges && std::ranges::find(layout.rows, row) == layout.rows.end())
            continue;
        for (int column = 0; column < table.GetColumnCount() && column < line.GetCellCount(); ++column) {
            if (!equityChanges && !layout.FindColumn(column))
                continue;
            const CRepTabellCell& cell = *line.GetCell(column);
            const CRepTabellKol& kol = *table.GetColumn(column);
            // The column names notes and holds no value of its own; a reference is taken only when
            // the cell has both a text and a result.
            if (kol.kind == CellKind::NoteRef) {
                if (digital && !cell.text.swedish.isEmpty() && !cell.value.isEmpty())
                    noteReferences.append({.key = line.elementName, .notes = {cell.text.swedish}, .kind = CNoteReferenceValues::TableCell});
                continue;
            }
            const QString yearText = GetColumnYearText(table, column);
            const QString& text = cell.text.swedish;
            QString result = cell.value.trimmed();
            // A code that finds nothing gives 0, which would be sent as a stated fact, so it is
            // cleared. Zeros that do mean something are kept: column sums, the first row of the
            // changes in equity, a given number of employees and a 0 that the user typed.
            if (!IsColumnSumMarker(text) && result == u"0" && text.startsWith(u'#') && !(equityChanges && row == 0) &&
                !IsGivenEmployeeCount(text, data.books.company))
                result.clear();

            // The row's element goes before the cell's. With neither, a tuple column gives its
            // element and the row number, such as "Element:3", and the number ties together the
            // items of one row.
            QString key = line.elementName.isEmpty() ? cell.elementName : line.elementName;
            if (key.isEmpty() && !kol.tupleElementName.isEmpty()) {
                key = Format(u"%s:%d", kol.tupleElementName, row);
                tupleTable = true;
            }
            if (key.isEmpty())
                continue;
            // A cell without a key is not sent, so only a sent one can carry a code that the report did not know.
            if (IsCodeLeft(result)) {
                codeErrors << Format(u"%s\tDokumentet '%s' har felaktigt värde. %s", currentDocumentId, currentHeading,
                                     Format(u"Koden '%s' är felaktig.", result));
                continue;
            }
            const CellKind kind = table.GetCellKind(column, row).value_or(CellKind::Text);
            QString value = kol.kind == CellKind::Date ? ToDateTimeValue(result) : NormaliseCellValue(result, kind);
            // The first cell names the row in messages: its calculated value, or its source text
            // when that is empty.
            const QString firstText = table.GetCellValue(0, row).isEmpty() ? table.GetCellText(0, row) : table.GetCellValue(0, row);
            if (kol.xbrlPercent) {
                // Percentages are read from the cell's own result, not from the value above. A
                // refused one is reported and not sent, while an empty one goes on as empty.
                const std::optional<QString> percent = NormalisePercentText(result);
                if (!percent) {
                    errors << Format(u"%s\t%s\tDokumentet '%s' har felaktigt värde. %s", currentDocumentId, currentHeading,
                                     GetDocumentTitle(currentHeading, currentNoteHeading),
                                     Format(u"Raden '%s' har ett värde som är felaktigt för kolumn '%s': ange en andel i procent, 0-100.",
                                            firstText, kol.heading.swedish));
                    continue;
                }
                value = *percent;
            }
            // With an element on the row, the first cell is the row's heading. It is compared with
            // the template and never sent as a value.
            if (column == 0 && key == line.elementName) {
                CheckHeaderOverride(key, result);
                continue;
            }
            if (tupleTable) {
                // In a tuple table the first column names the item, so a filled cell that follows
                // an empty first cell is an error. Blank rows at the end are allowed, since
                // nothing filled comes after them. A K3 row beginning with "Summa" starts afresh,
                // because its amounts need no name.
                if (IsK3() && result.startsWith(u"Summa"))
                    emptyFirst = false;
                if (column == 0 && result.isEmpty())
                    emptyFirst = true;
                else if (!result.isEmpty() && emptyFirst)
                    checkDue = true;
            }
            ValueConflict conflict;
            AddDocumentValue(currentDocumentId, key, value, GetColumnYearId(table, column, row), conflict);
            // The second tuple needs the company's name under its own element, with the same row
            // number as the share. It is added only when there is a share, and a conflict about
            // the name is not reported.
            if (const SecondTupleColumn* second = FindSecondTupleColumn(kol.tupleElementName); second && !value.isEmpty()) {
                ValueConflict named;
                AddDocumentValue(currentDocumentId, Format(u"%s:%d", second->nameElement, row), firstText.trimmed(),
                                 GetColumnYearId(table, column, row), named);
            }
            ReportConflict(conflict, key, firstText, yearText, IsColumnSumMarker(text) && SameId(TrimmedView(text), sumMarker));
        }
    }
    // Reported once for each table, however many rows lack a name.
    if (checkDue)
        firstColumnErrors << Format(u"%s\tDokumentet '%s' har rad som saknar värde i första kolumnen. ", currentDocumentId, currentHeading);
    ClearChangesInEquityTotal(*formulas);
}

void CVisitorGetData::VisitText(CRepText& text)
{
    // These elements mark a section that is not to be sent. VisitRub has already listed its
    // document, so it is removed by the rubric name kept there.
    if (IsOneOfIds(text.elementName, {u"_RapportOmArsredovisningenMedAnalys_INTERNAL", u"_RapportFranAuktoriseradFARkonsult_INTERNAL"})) {
        RemoveDocument(currentRubricName);
        return;
    }
    if (text.elementName.isEmpty())
        return;
    // The register gets the words that the printout shows, not the codes of their effects.
    const QString expanded = ReportTextToPlainText(formulas->ExpandBodyText(text.text.swedish));
    if (expanded.isEmpty())
        return;
    // A text element is one fact of the report: the register refuses one sent twice with different texts. The sections of one note
    // that share the element, such as the useful lives of the kinds of tangible asset, send their texts joined in their order;
    // another note that sends it again is named, and its text is not sent.
    const auto sent = textFacts.constFind(text.elementName.toLower());
    // The map is keyed on the lower-case element name and remembers the heading of the note that
    // sent it first.
    if (sent == textFacts.cend()) {
        textFacts.insert(text.elementName.toLower(), currentNoteHeading);
        AddValue(currentDocumentId, text.elementName, expanded, 0);
        return;
    }
    const auto fact = std::ranges::find_if(
        values, [&](const CDocumentValues& value) { return value.yearId == 0 && SameText(value.key, text.elementName); });
    // The first text may be missing from the list, for instance when year 0 has no valid dates;
    // then there is nothing to join it to.
    if (fact == values.end())
        return;
    // The listed text is already escaped, so this one must be too before it is joined or compared.
    const QString escaped = EscapeJsonText(expanded);
    if (*sent == currentNoteHeading) {
        fact->value += u' ' + escaped;
        return;
    }
    // The same text from another note is accepted without a message, as the fact is then already
    // sent.
    if (!SameText(fact->value, escaped))
        errors << Format(u"%s\t%s\tDokumentet '%s' skickar elementet %s, som redan har en annan text i not '%s'. Ett element får "
                         u"bara ha en text i årsredovisningen.",
                         currentDocumentId, currentHeading, GetDocumentTitle(currentHeading, currentNoteHeading), text.elementName, *sent);
}

void CVisitorGetData::AddManagementReportIntro(CReportRub& rubric)
{
    const CReportAlt* alt = rubric.GetCurrentAlt();
    if (!alt)
        return;
    // A liquidator goes before the chosen alternative, whatever its name says. An alternative with
    // any other name gives the sentence with both the board and the managing director.
    const QString sentence = HasLiquidator(data.books) ? u"Likvidatorn avger följande årsredovisning"_s
                             : SameText(alt->name, u"Förvaltningsberättelse - Styrelsen"_s) ? u"Styrelsen avger följande årsredovisning"_s
                             : SameText(alt->name, u"Förvaltningsberättelse - Likvidatorn"_s)
                                 ? u"Likvidatorn avger följande årsredovisning"_s
                                 : u"Styrelsen och verkställande direktören avger följande årsredovisning"_s;
    if (IsK3())
        AddValue(u"_ForvaltningsberattelseInledning"_s, u"FinansiellRapport"_s, sentence, 0);
    else
        AddValue(u"ForvaltningsberattelseAbstract"_s, u"LopandeBokforingenAvslutasMening"_s, sentence, 0);
}

void CVisitorGetData::AddAdoptionCertificate(CReportRub& rubric)
{
    const QString docId = GetAdoptionCertificateDocId(data.books.closing);
    const auto field = [&](QStringView key) { return certificate.GetFieldText(key, Language::Swedish); };
    const auto add = [&](QStringView key, const QString& value) { AddValue(docId, key.toString(), value, 0); };
    const CertificateChoices choices = GetCertificateChoices(rubric, certificate);
    add(u"FaststallelseResultatBalansrakning", field(u"FaststallelseResultatBalansrakning"));
    // This key does not end in "Datum", so AddDocumentValue would leave the date as it is; it is
    // converted here.
    add(u"Arsstamma", ToDateTimeValue(field(u"Arsstamma")));
    // With a liquidator nothing is sent about the proposed disposition. Otherwise it is either
    // approved or not approved, and the text of the meeting's own decision goes only with the
    // latter, when there is one.
    if (!choices.liquidator) {
        if (choices.approved) {
            add(u"ArsstammaResultatDispositionGodkannaStyrelsensForslag", field(u"ArsstammaResultatDispositionGodkannaStyrelsensForslag"));
        } else {
            add(u"ArsstammaResultatDispositionInteGodkannaStyrelsensForslag",
                field(u"ArsstammaResultatDispositionInteGodkannaStyrelsensForslag"));
            if (!choices.decision.isEmpty())
                add(u"ArsstammaResultatDispositionBeslutstext", ReportTextToPlainText(choices.decision));
        }
    }
    for (const QStringView key :
         {u"IntygandeOriginalInnehall", u"UnderskriftFaststallelseintygElektroniskt",
          u"UnderskriftFaststallelseintygForetradareTilltalsnamn", u"UnderskriftFaststallelseintygForetradareEfternamn",
          u"UnderskriftFaststallelseintygForetradareForetradarroll", u"UnderskriftFastallelseintygDatum"})
        add(key, field(key));
}

void CVisitorGetData::AddSignatures(CReportRub& rubric)
{
    const ClosingSettings& closing = data.books.closing;
    const QString docId = GetSigningSectionDocId(closing);
    const auto add = [&](const QString& key, const QString& value) { AddValue(docId, key, value, 0); };
    const CSignatureHandler signers(data.books.company.Board, closing);
    for (int index = 0; index < signers.GetCount(); ++index) {
        // The number after the colon ties together the first name, surname and role of one signer:
        // ":0" for the first, ":1" for the next.
        add(Format(u"UnderskriftArsredovisningForetradareTilltalsnamn:%d", index), signers.GetFirstName(index));
        add(Format(u"UnderskriftArsredovisningForetradareEfternamn:%d", index), signers.GetSurname(index));
        add(Format(u"UnderskriftArsredovisningForetradareForetradarroll:%d", index), signers.GetTitle(index, Language::Swedish));
    }
    if (const QString firm = GetChosenAuditFirmName(closing); !firm.isEmpty())
        add(u"ValtRevisionsbolagsnamn"_s, firm);
    // Without an auditor the signatures end here and none of the audit keys is added.
    if (closing.hasAuditor.GetValue() != 1)
        return;

    const CRevisorHandler auditors(data.books.company.Board, closing);
    const QString reportLine = auditors.GetReportSubmittedText(Language::Swedish);
    const QString auditDate = DateText(closing.auditReportDate);
    const CReportAlt* alt = rubric.GetCurrentAlt();
    // The chosen alternative decides whether the audit report deviates from the standard wording;
    // the two cases use different keys for the same line and date.
    if (alt && SameText(alt->name, u"Underskrifter, årsredovisning vid avvikelse revisorspåteckning"_s)) {
        const QString& dissent = closing.auditNoteDeviationText;
        add(u"_RevisorspateckningRevisionsberattelseAvvikerStandardutformningText"_s, reportLine);
        add(u"RevisorspateckningRevisionsberattelseAvvikerStandardutformning"_s, auditDate);
        add(u"_RevisorspateckningRevisionsberattelseAvstyrktResultatrakningenBalansrakningen"_s, dissent);
        // The key with the underscore holds the text as written, this one has both pronouns. An
        // empty text here is what sets dissentEmpty.
        add(dissentKey.toString(), BothPronouns(dissent));
    } else {
        add(u"_RevisorspateckningRevisionsberattelseEnligtStandardutformningText"_s, reportLine);
        add(u"RevisorspateckningRevisionsberattelseEnligtStandardutformning"_s, auditDate);
    }
    for (int index = 0; index < auditors.GetCount(); ++index) {
        add(Format(u"UnderskriftRevisorspateckningRevisorTilltalsnamn:%d", index), auditors.GetFirstName(index));
        add(Format(u"UnderskriftRevisorspateckningRevisorEfternamn:%d", index), auditors.GetSurname(index));
        add(Format(u"UnderskriftRevisorspateckningRevisorTitel:%d", index), auditors.GetTitle(index, Language::Swedish));
        add(Format(u"UnderskriftRevisorspateckningRevisorHuvudansvarig:%d", index), auditors.IsPrincipal(index) ? u"true"_s : u"false"_s);
    }
}

bool CVisitorGetData::HasDocument(const QString& elementName) const
{
    return std::ranges::any_of(documents, [&](const QString& document) { return SameText(document, elementName); });
}

// Compares without regard to case and gives the first match whatever its year, in escaped form.
bool CVisitorGetData::GetDocumentValue(const QString& documentId, const QString& key, QString& value) const
{
    value.clear();
    // For this key the answer has another meaning: true says that the text was asked for and is
    // empty, and the value stays empty.
    if (key == dissentKey)
        return dissentEmpty;
    for (const CDocumentValues& stored : values)
        if (SameText(stored.key, key) && SameText(stored.documentId, documentId)) {
            value = stored.value;
            return true;
        }
    return false;
}

// Removes the first match from the list of documents; values already gathered under it stay. A
// name not found changes nothing.
void CVisitorGetData::RemoveDocument(const QString& elementName)
{
    const auto found = std::ranges::find_if(documents, [&](const QString& document) { return SameText(document, elementName); });
    if (found != documents.end())
        documents.erase(found);
}
