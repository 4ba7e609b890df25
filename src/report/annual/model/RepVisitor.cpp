#include "report/annual/model/RepVisitor.h"

#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"

namespace {

class CallbackVisitor : public CRepVisitorAllData {
public:
    explicit CallbackVisitor(const ReportWalk& callbacks) : walk(callbacks) {}

    void VisitRub(CReportRub& rubric) override
    {
        if (walk.rubric && !walk.rubric(rubric))
            return;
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
