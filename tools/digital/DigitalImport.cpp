#include "DigitalImport.h"

#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool IsAlwaysTakenTitle(QStringView title)
{
    return IsOneOfNoCase(title, {u"Försättsblad årsredovisning", u"Balansräkning", u"Resultaträkning", u"Innehållsförteckning"});
}

constexpr QStringView abbreviatedIncomeStatement = u"Nettoomsättning i resultaträkning i förkortad form";

// The signatures and the certificate of adoption are sent from the board and the closing's own data, not from cells of their
// documents: a file that holds these facts had the document.
bool HoldsDataOfDocument(const CXBRLImport& facts, QStringView docId)
{
    static constexpr struct {
        QStringView docId;
        QStringView elements[2];
    } documents[] = {
        {u"S1880", {u"UnderskriftArsredovisningForetradareTilltalsnamn", u"UnderskriftArsredovisningForetradareEfternamn"}},
        {u"S1890", {u"FaststallelseResultatBalansrakning", u"IntygandeOriginalInnehall"}},
        // The same documents of a K3 report.
        {u"UndertecknandeForetradareRevisionspateckningAbstract",
         {u"UnderskriftArsredovisningForetradareTilltalsnamn", u"UnderskriftArsredovisningForetradareEfternamn"}},
        {u"Faststallelseintyg", {u"FaststallelseResultatBalansrakning", u"IntygandeOriginalInnehall"}},
    };
    for (const auto& document : documents)
        if (EqualsNoCase(docId, document.docId))
            return std::ranges::any_of(document.elements, [&](QStringView element) { return facts.HasValue(element); });
    return false;
}

// A row, a cell or a tuple column of the table names an element of the file. A statement's line, as the operating result that a K3
// cash flow starts from or the tax that its tax note states, tells nothing of a table that names elements of its own: the file has
// that fact from the statement.
bool NamesAFact(const CXBRLImport& facts, const CRepTabell& table, const QSet<QString>& statementRows = {})
{
    QStringList names;
    for (const CRepTabellRad& row : table.Rows()) {
        names << row.elementName;
        for (const CRepTabellCell& cell : row.Cells())
            names << cell.elementName;
    }
    for (const CRepTabellKol& column : table.Columns())
        names << column.tupleElementName;
    names.removeAll(QString());
    const auto isOwn = [&statementRows](const QString& name) { return !statementRows.contains(name.toLower()); };
    const bool hasOwnNames = std::ranges::any_of(names, isOwn);
    return std::ranges::any_of(names, [&](const QString& name) { return (!hasOwnNames || isOwn(name)) && facts.HasValue(name); });
}

// The elements of the closing's statement rows, in lower case.
QSet<QString> StatementElements(const CBokfData& data)
{
    QSet<QString> names;
    for (const StatementTree* tree : {&data.statements.balanceSheet, &data.statements.incomeStatement})
        for (const StatementRow& row : tree->Nodes())
            if (!row.elementName.isEmpty())
                names.insert(row.elementName.toLower());
    return names;
}

// Of the sections that share a text element, such as the useful lives of each kind of tangible asset, the one that takes the text: the
// first that the closing's balances call for, as machinery rather than buildings for a company without buildings. The submission
// joins their texts, so the file holds one. Without such a section the first that the closing is offered takes it.
class CVisitorSharedTexts : public CRepVisitorAllData {
public:
    explicit CVisitorSharedTexts(const QSet<QString>& proposed) : proposed(proposed) {}

    void VisitRub(CReportRub& rubric) override
    {
        const QString outer = std::exchange(docId, rubric.docId);
        CRepVisitorAllData::VisitRub(rubric);
        docId = outer;
    }
    void VisitText(CRepText& text) override
    {
        if (!text.elementName.isEmpty() && !docId.isEmpty())
            sections[text.elementName.toLower()].append(docId);
    }

    // Element, in lower case, and the document id of the section that takes its text.
    QHash<QString, QString> TakingSections() const
    {
        QHash<QString, QString> taking;
        for (auto section = sections.cbegin(); section != sections.cend(); ++section)
            if (section->size() > 1)
                for (const QString& id : *section)
                    if (proposed.contains(id)) {
                        taking.insert(section.key(), id);
                        break;
                    }
        return taking;
    }

private:
    const QSet<QString>& proposed;
    QString docId;
    QHash<QString, QStringList> sections;
};

// The ids of the documents that the closing's rules, company and balances call for.
QSet<QString> ProposedDocuments(CReportCtrl& report)
{
    QSet<QString> ids;
    const CArSTree documents(report, CArSTree::Ticks::Proposed);
    for (const CArSItem& item : documents.GetRows())
        if (item.checked && !item.GetDocId().isEmpty())
            ids.insert(item.GetDocId());
    return ids;
}

// Whether the file holds a fact of a document that the template takes by its facts, not one of those that every report has, as a
// front page's company name and number, which other kinds of filing share.
class CVisitorFindReportFacts : public CRepVisitorAllData {
public:
    explicit CVisitorFindReportFacts(const CXBRLImport& facts) : facts(facts) {}

    void VisitRub(CReportRub& rubric) override
    {
        const QString title = rubric.GetTitle(CReportRub::Title::Plain);
        if (found || ContainsIgnoringCase(title, abbreviatedIncomeStatement) || IsAlwaysTakenTitle(title))
            return;
        found = HoldsDataOfDocument(facts, rubric.docId);
        CRepVisitorAllData::VisitRub(rubric);
    }
    void VisitTable(CRepTabell& table) override { found = found || NamesAFact(facts, table); }
    void VisitText(CRepText& text) override { found = found || facts.HasValue(text.elementName); }

    bool found = false;

private:
    const CXBRLImport& facts;
};

// A row whose values are last year's closing ones, as the submission sends them. An element of an opening balance of its own, as a
// K3 report has, is sent in the row's own years.
bool IsOpeningBalanceRow(const QString& firstText, QStringView elementName)
{
    if (elementName.endsWith(u"_Ingaende", Qt::CaseInsensitive))
        return false;
    return StartsWithNoCase(firstText, u"Ingående") || EqualsNoCase(firstText, u"Belopp vid årets ingång") ||
           EqualsNoCase(firstText, u"Likvida medel vid årets början");
}

// How many years before the current one a column's year designation is ("Aktuellt", "Föregående", "FFöregående", ...); -1 for none.
int YearsBack(const QString& year)
{
    for (int index = 0; index < int(std::size(columnYearTexts)); ++index)
        if (EqualsNoCase(year, columnYearTexts[index]))
            return index;
    return -1;
}

// The digits of an organisation number, and the last ten of a personal number written with its century.
QString NumberDigits(QStringView number)
{
    QString digits;
    for (const QChar character : number)
        if (character.isDigit())
            digits += character;
    return digits.right(10);
}

// The first fact whose text holds a character that a closing cannot store, as one that a damaged byte has become, and that character.
std::optional<std::pair<QString, QChar>> FirstUnstorableCharacter(const CXBRLImport& facts)
{
    const auto check = [](const QString& name, const QString& value) -> std::optional<std::pair<QString, QChar>> {
        const auto foreign = std::ranges::find_if_not(value, [](QChar character) { return EncodeChar(character).has_value(); });
        return foreign == value.end() ? std::nullopt : std::optional(std::pair(name, *foreign));
    };
    for (const CXBRLNonNumeric& fact : facts.NonNumerics())
        if (auto found = check(fact.name, fact.value))
            return found;
    for (const CXBRLNumeric& fact : facts.Numerics())
        if (auto found = check(fact.name, fact.value))
            return found;
    return std::nullopt;
}

// A marker that the report computes, which no value replaces.
bool IsSumMarker(const QString& text)
{
    return IsOneOfNoCase(text, {sumMarker, partSumMarker, rowSumMarker});
}

// A fact is one value of its element whatever table names it, and a nil one leaves a cell that computes its amount as it is: the
// report shows no row for a nil amount computed, as the proposal's share premium fund, where a typed 0 would print one.
bool TakesValue(const CRepTabellCell& cell, const QString& value)
{
    const QString& text = cell.text.In(Language::Swedish);
    return !IsSumMarker(text) && !(value == u"0" && text.startsWith(u'#'));
}

} // namespace

QString ChooseDigitalImportFile()
{
    return ChooseFileToOpen(u"Öppna", digitalImportFilter);
}

QString ImportDigitalAnnualReport(CBokfData& data, const QString& path)
{
    CBaseBokfData& closing = data.books.closing;
    if (!closing.digitalSubmission) {
        PMessageBox(u"Kräver att digital inläming är vald.");
        return {};
    }
    if (path.isEmpty())
        return QStringLiteral("Import avbröts");

    // Everything that can fail is read before the report is touched.
    CXBRLImport facts;
    if (!facts.ReadFile(path))
        return {};
    if (facts.IsCut() && !facts.IsEmpty()) {
        PMessageBoxWarning(Format(u"Filen '%s' tar slut innan dokumentet gör och är inte hel. Årsredovisningen är oförändrad.", path));
        return {};
    }
    const QString fileNumber = facts.GetValue(u"Organisationsnummer", PeriodKind::Any).trimmed();
    const QString ownNumber = data.books.company.OrgNr.GetText();
    if (!fileNumber.isEmpty() && !NumberDigits(ownNumber).isEmpty() && NumberDigits(fileNumber) != NumberDigits(ownNumber)) {
        PMessageBoxWarning(Format(u"Filen '%s' är årsredovisningen för organisationsnummer %s och inte för vallkorets %s. "
                                  u"Årsredovisningen är oförändrad.",
                                  path, fileNumber, ownNumber));
        return {};
    }
    // Last year's report, or next year's, would put its figures in this year's columns.
    const CDDate& closingEnd = closing.ThisYear().end;
    const QString ownYearEnd = closingEnd.IsEmpty()
                                   ? QString()
                                   : QString::asprintf("%04d-%02d-%02d", closingEnd.GetYear(), closingEnd.GetMonth(), closingEnd.GetDay());
    if (const QString fileYearEnd = facts.GetYearEnd(); !fileYearEnd.isEmpty() && !ownYearEnd.isEmpty() && fileYearEnd != ownYearEnd) {
        PMessageBoxWarning(
            Format(u"Filen '%s' är årsredovisningen för räkenskapsåret som slutar %s och inte för vallkorets, som slutar %s. "
                   u"Årsredovisningen är oförändrad.",
                   path, fileYearEnd, ownYearEnd));
        return {};
    }
    if (const auto unstorable = FirstUnstorableCharacter(facts)) {
        const auto& [element, character] = *unstorable;
        PMessageBoxWarning(
            character == QChar::ReplacementCharacter
                ? Format(u"Filen '%s' är skadad: texten för %s har ett tecken som inte går att läsa. Årsredovisningen är oförändrad.", path,
                         element)
                : Format(u"Filen '%s' har i texten för %s tecknet \"%s\", som inte kan sparas i ett vallkor. "
                         u"Årsredovisningen är oförändrad.",
                         path, element, QString(character)));
        return {};
    }
    CReportCtrl digitalTemplate(data.books);
    const QString templateName = closing.framework == RuleSet::K3 ? u"ardokk3digital.mal"_s : u"ardokk2digital.mal"_s;
    if (!digitalTemplate.LoadTemplate(GetDigitalTemplatePath(templateName)) || !digitalTemplate.GetTemplateDoc())
        return {};
    CVisitorFindReportFacts check(facts);
    check.VisitDoc(*digitalTemplate.GetTemplateDoc());
    if (!check.found) {
        PMessageBoxWarning(
            Format(u"Filen '%s' innehåller inga uppgifter från en digital årsredovisning. Årsredovisningen är oförändrad.", path));
        return {};
    }

    CReportCtrl& report = data.GetReport();
    report.DeleteData();
    closing.electronicK2Filing = false;
    closing.k2ReportAlternatives = false;
    closing.SetModified();
    if (!report.LoadTemplateWithNewData())
        return {};

    const QSet<QString> proposed = ProposedDocuments(report);
    CVisitorSharedTexts shared(proposed);
    shared.VisitDoc(*digitalTemplate.GetTemplateDoc());
    const QHash<QString, QString> takingSections = shared.TakingSections();

    CArSTree documents(report, CArSTree::Ticks::Existing);
    // A K3 report's cash flow and tax note name lines of the income statement, which every file has.
    CVisitorFindUsedDocs marking(facts, documents, takingSections,
                                 closing.framework == RuleSet::K3 ? StatementElements(data) : QSet<QString>());
    marking.VisitDoc(*digitalTemplate.GetTemplateDoc());
    if (marking.GetMarkCount() > 0 && !documents.CreateMarkedDocuments())
        return {};

    CVisitorInsertValues values(facts, takingSections);
    values.VisitDoc(*report.GetDataDoc());
    report.GetDataDoc()->SetModified();
    if (!data.SaveChanges())
        return {};
    return Format(u"Antal skapade dokument i årsredovisningen: %d", marking.GetMarkCount());
}

void CVisitorFindUsedDocs::VisitRub(CReportRub& rubric)
{
    const QString title = rubric.GetTitle(CReportRub::Title::Plain);
    if (ContainsIgnoringCase(title, abbreviatedIncomeStatement))
        return;
    const QString outer = docId;
    docId = rubric.docId;
    if (IsAlwaysTakenTitle(title)) {
        Mark();
    } else {
        if (HoldsDataOfDocument(facts, docId))
            Mark();
        CRepVisitorAllData::VisitRub(rubric);
    }
    docId = outer;
}

void CVisitorFindUsedDocs::VisitTable(CRepTabell& table)
{
    if (NamesAFact(facts, table, statementRows))
        Mark();
}

// The sections that share a text element, such as the useful lives of each kind of tangible asset, are sent as one text: the first
// section that the closing is offered takes it.
void CVisitorFindUsedDocs::VisitText(CRepText& text)
{
    const QString element = text.elementName.toLower();
    if (const auto taking = takingSections.constFind(element); taking != takingSections.cend() && *taking != docId)
        return;
    if (facts.HasValue(text.elementName) && !takenTexts.contains(element) && Mark())
        takenTexts.insert(element);
}

bool CVisitorFindUsedDocs::Mark()
{
    // A rubric is found by its id, as the closing's list numbers its rubrics otherwise than this template; one without an id is
    // no document of its own.
    if (!documents.MarkChosen(documents.FindRowByDocId(docId)))
        return false;
    ++marks;
    return true;
}

void CVisitorInsertValues::VisitTable(CRepTabell& table)
{
    InsertTupleMembers(table);
    for (int index = 0; index < table.GetRowCount(); ++index) {
        CRepTabellRad& row = *table.GetRow(index);
        if (row.elementName.isEmpty()) {
            InsertCellValues(table, row);
            continue;
        }
        if (!facts.HasValue(row.elementName))
            continue;
        // An opening balance is last year's closing one, and takes no older year.
        const bool opening = IsOpeningBalanceRow(row.GetCellText(0), row.elementName);
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const int yearsBack = YearsBack(table.GetColumnYear(column));
            QString value;
            if (yearsBack == 0)
                value = facts.GetValue(row.elementName, opening ? PeriodKind::Previous : PeriodKind::Current);
            else if (yearsBack == 1 && !opening)
                value = facts.GetValue(row.elementName, PeriodKind::Previous);
            else if (yearsBack > 1 && !opening)
                value = facts.GetValueOfYear(row.elementName, yearsBack);
            CRepTabellCell* cell = row.GetCell(column);
            if (value.isEmpty() || !cell)
                continue;
            if (TakesValue(*cell, value))
                cell->text.In(Language::Swedish) = value;
        }
    }
}

// A row without an element of its own names one in each cell that the submission sends, such as the columns of the changes in
// equity and the place and date of the signatures. A column without a year is the current year's, and so the cells of an opening
// row hold last year's closing values.
void CVisitorInsertValues::InsertCellValues(const CRepTabell& table, CRepTabellRad& row)
{
    for (int column = 0; column < row.GetCellCount(); ++column) {
        CRepTabellCell& cell = *row.GetCell(column);
        if (cell.elementName.isEmpty() || IsSumMarker(cell.text.In(Language::Swedish)))
            continue;
        const bool opening = IsOpeningBalanceRow(row.GetCellText(0), cell.elementName);
        const bool lastYear = EqualsNoCase(table.GetColumnYear(column), u"Föregående");
        if (lastYear && opening)
            continue; // the year before last, which no lookup gives
        const QString value = facts.GetValue(cell.elementName, lastYear || opening ? PeriodKind::Previous : PeriodKind::Current);
        if (!value.isEmpty() && TakesValue(cell, value))
            cell.text.In(Language::Swedish) = value;
    }
}

// A tuple's members are its columns: each of its instances in the file fills one row, in the order of the file, and an amount
// column takes the facts of its year. The instances' rows end where the rows that the report sums begin.
void CVisitorInsertValues::InsertTupleMembers(CRepTabell& table)
{
    const auto isTotal = [](const CRepTabellRad& row) {
        return std::ranges::any_of(row.Cells(), [](const CRepTabellCell& cell) { return IsSumMarker(cell.text.In(Language::Swedish)); });
    };
    int instanceRows = 0;
    while (instanceRows < table.GetRowCount() && !isTotal(*table.GetRow(instanceRows)))
        ++instanceRows;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const QString& name = table.GetColumn(column)->tupleElementName;
        if (name.isEmpty())
            continue;
        const QString year = table.GetColumnYear(column);
        const PeriodKind period = EqualsNoCase(year, u"Aktuellt")     ? PeriodKind::Current
                                  : EqualsNoCase(year, u"Föregående") ? PeriodKind::Previous
                                                                      : PeriodKind::Any;
        const QStringList values = facts.GetAllValues(name, period);
        for (int index = 0; index < values.size(); ++index) {
            if (index >= instanceRows)
                table.InsertRow(instanceRows++);
            CRepTabellRad& row = *table.GetRow(index);
            row.EnsureCells(table.GetColumnCount());
            row.GetCell(column)->text.swedish = values[index];
        }
    }
}

void CVisitorInsertValues::VisitRub(CReportRub& rubric)
{
    const QString outer = std::exchange(docId, rubric.docId);
    CRepVisitorAllData::VisitRub(rubric);
    docId = outer;
}

// One text fact fills one body text: the first that names its element, or the section that takes a shared one.
void CVisitorInsertValues::VisitText(CRepText& text)
{
    if (const auto taking = takingSections.constFind(text.elementName.toLower()); taking != takingSections.cend() && *taking != docId)
        return;
    if (!facts.HasValue(text.elementName) || filledTexts.contains(text.elementName.toLower()))
        return;
    // A body text is report text, where an at sign starts a code of the print engine: the fact's own at signs stay at signs.
    text.SetSwedishText(EscapeMarkup(facts.GetValue(text.elementName, PeriodKind::Current)));
    filledTexts.insert(text.elementName.toLower());
}
