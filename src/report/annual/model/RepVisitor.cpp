/*
 * Walks the rubrics of a report depth first and hands each table and text to a virtual method.
 * VisitRub, VisitAlt and the item loop call one another through the visitor, so an override takes
 * part at its level and goes deeper by calling the base method. On top of this stand a visitor
 * that forwards to callbacks and one that filters out plain strings.
 */
#include "report/annual/model/RepVisitor.h"

#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"

#include <algorithm>

namespace {

class CallbackVisitor : public CRepVisitorAllData {
public:
    explicit CallbackVisitor(const ReportWalk& callbacks) : walk(callbacks) {}

    void VisitRub(CReportRub& rubric) override
    {
        if (walk.rubric && !walk.rubric(rubric))
            return;
        // Set before going down, so the item callbacks get the rubric that holds them. It needs no
        // restoring after sub-rubrics, because a rubric's own items are visited before those.
        current = &rubric;
        CRepVisitorAllData::VisitRub(rubric);
    }
    void VisitTable(CRepTabell& table) override
    {
        if (walk.table)
            walk.table(*current, table);
    }
    void VisitText(CRepText& text) override
    {
        if (walk.text)
            walk.text(*current, text);
    }

private:
    // Only a reference is kept, so the callbacks must outlive the visitor; WalkReport uses it
    // within a single expression.
    const ReportWalk& walk;
    CReportRub* current = nullptr;
};

// By index, since a visit may append.
void VisitRubrics(const RubricParent& parent, CRepVisitorBase& visitor)
{
    for (int index = 0; index < parent.GetRubricCount(); ++index)
        visitor.VisitRub(*parent.GetRubricAt(index));
}

} // namespace

void CRepVisitorAllData::VisitCtrl(CReportCtrl& ctrl)
{
    if (CReportDoc* doc = ctrl.GetDataDoc())
        VisitDoc(*doc);
}

void CRepVisitorAllData::VisitDoc(CReportDoc& doc)
{
    VisitRubrics(doc, *this);
}

void CRepVisitorAllData::VisitRub(CReportRub& rubric)
{
    // Without an alternative there are no items to visit, but the sub-rubrics still are.
    if (CReportAlt* alt = rubric.GetCurrentAlt())
        VisitAlt(*alt);
    VisitRubrics(rubric, *this);
}

void CRepVisitorAllData::VisitAlt(CReportAlt& alt)
{
    for (int index = 0; index < alt.GetItemCount(); ++index) {
        if (CRepTabell* table = alt.GetTable(index))
            VisitTable(*table);
        if (CRepText* text = alt.GetText(index))
            VisitText(*text);
    }
}

void WalkReport(CReportDoc& doc, const ReportWalk& walk)
{
    CallbackVisitor(walk).VisitDoc(doc);
}

// Only the first character counts: "#SUM#" is held back, while "Note #1" is handed on.
void CVirtualRepVisitorAllData::Hand(const QString& text)
{
    if (!text.isEmpty() && !text.startsWith(u'#'))
        VisitString(text);
}

void CVirtualRepVisitorAllData::VisitRub(CReportRub& rubric)
{
    Hand(rubric.name);
    Hand(rubric.heading.swedish);
    CRepVisitorAllData::VisitRub(rubric);
}

void CVirtualRepVisitorAllData::VisitAlt(CReportAlt& alt)
{
    Hand(alt.name);
    CRepVisitorAllData::VisitAlt(alt);
}

// The smaller count is the limit. A row with fewer cells than columns would give a null cell, and
// cells beyond the last column are passed over. Column headings are not handed on.
void CVirtualRepVisitorAllData::VisitTable(CRepTabell& table)
{
    for (const CRepTabellRad& row : table.Rows())
        for (int column = 0; column < std::min(table.GetColumnCount(), row.GetCellCount()); ++column)
            Hand(row.GetCell(column)->text.swedish);
}

void CVirtualRepVisitorAllData::VisitText(CRepText& text)
{
    Hand(text.text.swedish);
}
