#include "Doublets.h"

#include "Util/PUtil/values/Format.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "common/DigitalIds.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"

namespace {

QString ListTemplateDoublets(bool k3, QStringView fileName)
{
    CVisitorDoubletsElementNamesK2 visitor(k3);
    Books books;
    books.closing.framework = k3 ? RuleSet::K3 : RuleSet::K2;
    CReportCtrl report(books);
    if (!report.LoadTemplate(GetDigitalTemplatePath(fileName)) || !report.GetTemplateDoc())
        return {};
    visitor.VisitDoc(*report.GetTemplateDoc());
    return visitor.GetResult();
}

} // namespace

bool CVisitorDoubletsElementNamesK2::IsNeverReported(QStringView name) const
{
    if (k3Check && IsOneOfNoCase(name, {u"StyrelsensYttrandeVinstutdelning", u"DispositionerVinstForlustKommentar"}))
        return true;
    return IsOneOfNoCase(name, {u"Aktiekapital", u"ForandringEgetKapitalTotalt", u"AretsResultatEgetKapital", u"BalanseratResultat",
                                u"Overkursfond", u"ReservFond", u"Uppskrivningsfond", u"EjRegistreratAktiekapital"});
}

void CVisitorDoubletsElementNamesK2::CheckName(const QString& name)
{
    if (name.isEmpty() || IsNeverReported(name))
        return;
    if (seen.contains(name))
        result = Format(u"%s\t%s", result, name);
    else
        seen.insert(name, name);
}

bool CVisitorDoubletsElementNamesK2::TestAndAdd(const QString& name)
{
    if (name.isEmpty() || IsNeverReported(name))
        return false;
    if (seen.contains(name))
        return true;
    seen.insert(name, name);
    return false;
}

void CVisitorDoubletsElementNamesK2::VisitTable(CRepTabell& table)
{
    for (const CRepTabellRad& row : table.Rows())
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const CRepTabellCell* cell = row.GetCell(column);
            QString year = table.GetColumnYear(column);
            if (year.isEmpty())
                year = QStringLiteral("Aktuellt");
            if (cell && !cell->elementName.isEmpty() && !EqualsNoCase(year, u"Föregående"))
                CheckName(cell->elementName);
        }
}

void CVisitorDoubletsElementNamesK2::VisitText(CRepText& text)
{
    CheckName(text.elementName);
}

QString ListK2DigitalTemplateDoublets()
{
    return ListTemplateDoublets(false, u"ardokk2digital.mal");
}

QString ListK3DigitalTemplateDoublets()
{
    return ListTemplateDoublets(true, u"ardokk3digital.mal");
}

CVisitorFindAllDoublets::CVisitorFindAllDoublets(const CBokfData& data) : data(data), closing(data.books.closing) {}

QString CVisitorFindAllDoublets::CountPair(const QString& elementName, int yearOffset)
{
    if (closing.framework == RuleSet::K3 && EndsWithNoCase(elementName, u"_Ingaende"))
        ++yearOffset;
    QString name = elementName;
    name.remove(QStringLiteral("_Ingaende"), Qt::CaseInsensitive);
    name.remove(QStringLiteral("_Utgaende"), Qt::CaseInsensitive);
    const QString key = Format(u"%s:%d", name, yearOffset);
    if (firstPass) {
        if (seenPairs.contains(key))
            duplicatePairs.insert(key, QString::number(nextNumber++));
        else
            seenPairs.insert(key, key);
        return {};
    }
    const auto found = duplicatePairs.constFind(key);
    if (found == duplicatePairs.cend())
        return {};
    switch (yearOffset) {
    case 1: return u'-' + *found;
    case 2: return QStringLiteral("20") + *found;
    case 3: return QStringLiteral("30") + *found;
    default: return *found;
    }
}

void CVisitorFindAllDoublets::WalkStatementTree(bool balanceSheet)
{
    const StatementTree& tree = data.statements.GetTree(balanceSheet ? StatementKind::BalanceSheet : StatementKind::IncomeStatement);
    for (const StatementRow& row : tree.Nodes()) {
        if (row.kind != NodeKind::Folder && row.kind != NodeKind::Sum) // the rows with intervals, and the sums
            continue;
        const QString current = CountPair(row.elementName, 0);
        const QString previous = CountPair(row.elementName, 1);
        QString text = row.text;
        text.remove(QStringLiteral("\r\n"));
        WriteListLine(balanceSheet, row.elementName, text, current, previous, row.noteReference);
    }
}

void CVisitorFindAllDoublets::WriteListLine(bool balanceSheet, const QString& elementName, const QString& rowText, const QString& currentId,
                                            const QString& previousId, const QString& noteLinks)
{
    if (currentId.isEmpty() && previousId.isEmpty())
        return;
    if (listText.isEmpty())
        listText = QStringLiteral("BR\tNamn\tElementnamn\tId innevarande år\t id föregående år\tElementnamn\tNotkopplingar");
    listText = Format(u"%s\r\n%s\t%s\t%s\t%s\t%s\tNot%s\t%s", listText, balanceSheet ? u"TRUE" : u"FALSE", rowText, elementName, currentId,
                      previousId, elementName, noteLinks);
}

void CVisitorFindAllDoublets::VisitRub(CReportRub& rubric)
{
    tuple = IsTupleElementName(rubric.docId, closing);
    if (IsStatementDocId(rubric.docId))
        WalkStatementTree(EqualsNoCase(rubric.docId, u"BalansrakningAbstract"));
    CRepVisitorAllData::VisitRub(rubric);
}

void CVisitorFindAllDoublets::VisitTable(CRepTabell& table)
{
    const int rows = tuple ? qMin(1, table.GetRowCount()) : table.GetRowCount();
    for (int row = 0; row < rows; ++row) {
        const CRepTabellRad& line = *table.GetRow(row);
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            QString name = line.elementName;
            bool fromColumn = false;
            if (name.isEmpty() && line.GetCell(column))
                name = line.GetCell(column)->elementName;
            if (name.isEmpty() && tuple) {
                name = table.GetColumn(column)->tupleElementName;
                fromColumn = true;
            }
            if ((column == 0 && !fromColumn) || name.isEmpty())
                continue;
            table.SetCellText(column, row, CountPair(name, GetCellYearOffset(table, row, column, closing)), closing);
        }
    }
}

void CVisitorFindAllDoublets::VisitText(CRepText& text)
{
    if (!text.elementName.isEmpty())
        text.SetBilingualText(CountPair(text.elementName, 0));
}

QString FindAllDoublets(CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc)
        return {};
    data.statements.CalculateAmounts();
    CVisitorFindAllDoublets visitor(data);
    visitor.VisitDoc(*doc);
    visitor.firstPass = false;
    visitor.VisitDoc(*doc);
    return visitor.GetListText();
}
