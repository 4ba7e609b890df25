/*
 * Builds two tab-separated text lists by walking report templates with visitors. One gathers the
 * document ids of the template held by the closing data, then keeps the balance sheet and income
 * statement rows whose derived note id is among them. The other loads a K2 template of its own and
 * turns matching rows of note tables into translation lines; the rubric visit leaves the heading
 * and note flag that the table visit reads.
 */
#include "NoteLists.h"

#include "closing/store/BokfData.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportRub.h"

namespace {

QString& PreviousFirstCell()
{
    static QString text;
    return text;
}

} // namespace

void CVisitorCollectElememtName::VisitRub(CReportRub& rubric)
{
    if (rubric.docId.isEmpty())
        return;
    names.insert(rubric.docId, rubric.docId);
    CRepVisitorAllData::VisitRub(rubric);
}

CElementNameSet::CElementNameSet(const CBokfData& data) : data(data)
{
    Collect();
}

void CElementNameSet::Collect()
{
    if (CReportDoc* doc = data.GetReport().GetTemplateDoc()) {
        CVisitorCollectElememtName visitor(names);
        visitor.VisitDoc(*doc);
    }
}

void CElementNameSet::AddNoteLine(const QString& elementName, const QString& reference)
{
    if (reference.isEmpty())
        return;
    QString noteId = elementName;
    // "VarulagerAbstract" becomes "NotVarulager". The removal ignores case, but the lookup in
    // names is case-sensitive.
    noteId.remove(QStringLiteral("Abstract"), Qt::CaseInsensitive);
    noteId.prepend(QStringLiteral("Not"));
    if (names.contains(noteId))
        text += QStringLiteral("\r\n") + noteId + u'\t' + reference;
}

QString CElementNameSet::BuildNoteList(bool balanceSheet)
{
    text.clear();
    const StatementTree& tree = data.statements.GetTree(balanceSheet ? StatementKind::BalanceSheet : StatementKind::IncomeStatement);
    for (const StatementRow& row : tree.Nodes())
        if (row.kind == NodeKind::Folder) // a row with intervals
            AddNoteLine(row.elementName, row.noteReference);
    // Each line is added with its line break in front, so a non-empty list starts with one.
    return text;
}

QString GetStatementNoteList(const CBokfData& data)
{
    CElementNameSet names(data);
    const QString balance = names.BuildNoteList(true);
    const QString income = names.BuildNoteList(false);
    return balance + QStringLiteral("\r\n") + income;
}

void CDigitalBrRrTransleFileK2::VisitRub(CReportRub& rubric)
{
    heading = rubric.heading.swedish;
    noteDefinition = rubric.isNote;
    CRepVisitorAllData::VisitRub(rubric);
}

void CDigitalBrRrTransleFileK2::VisitTable(CRepTabell& table)
{
    if (!noteDefinition || table.GetColumnCount() != 3)
        return;
    QString& previous = PreviousFirstCell();
    for (int index = 0; index < table.GetRowCount(); ++index) {
        const CRepTabellRad& row = *table.GetRow(index);
        if (row.GetCellCount() == 0 || !row.GetCell(0))
            continue;
        const QString first = row.GetCellText(0);
        const QString second = row.GetCellCount() > 1 ? row.GetCellText(1) : QString();
        // At index 0 the remembered text can only come from an earlier table, so the first row
        // never yields a line.
        if (!second.isEmpty() && ContainsIgnoringCase(first, u"Vid årets början") && index > 0 && !EqualsNoCase(second, u"¤SUM#") &&
            StartsWithNoCase(previous, u"Ackumulerade")) {
            // Skips the twelve letters of "Ackumulerade" and the blank after it: "Ackumulerade
            // avskrivningar:" gives "avskrivningar" once the colon is gone.
            QString kind = previous.mid(13);
            kind.remove(u':');
            AppendTemplateLine(output, heading + QStringLiteral("\tIngående ") + kind + u'\t' + second);
        }
        // Rows skipped above leave the remembered text as it was, so an empty row may stand
        // between the two.
        previous = first;
    }
}

QString BuildK2BrRrTranslationText()
{
    Books books;
    CReportCtrl report(books);
    if (!report.LoadTemplate(GetDigitalTemplatePath(u"ardokk2from2016.mal")) || !report.GetTemplateDoc())
        return {};
    CDigitalBrRrTransleFileK2 visitor;
    visitor.VisitDoc(*report.GetTemplateDoc());
    return visitor.GetOutput();
}

void ResetBrRrTranslationState()
{
    PreviousFirstCell().clear();
}
