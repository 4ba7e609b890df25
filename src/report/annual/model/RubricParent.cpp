// The list of rubrics below a document or a rubric.

#include "report/annual/model/ReportRub.h"

namespace {

// Appends each rubric before descending into it, which gives the order of the document.
void CollectRubrics(const RubricParent& parent, std::vector<CReportRub*>& all)
{
    for (CReportRub& rubric : parent.Rubrics()) {
        all.push_back(&rubric);
        CollectRubrics(rubric, all);
    }
}

} // namespace

RubricParent::RubricParent(ReportContext& shared, const QString& itemName) : CReportItem(itemName), context(&shared) {}

// The copy shares the context but starts with an empty list and without tracking.
RubricParent::RubricParent(const RubricParent& other) : CReportItem(other), context(other.context) {}

// Defined here, where CReportRub is complete; the header only declares it before this class, and
// the owned list must be able to delete its rubrics.
RubricParent::~RubricParent() = default;

void RubricParent::MarkAsData()
{
    SetDataElement();
    for (CReportRub& rubric : Rubrics())
        rubric.MarkAsData();
}

void RubricParent::TrackIn(ReportContext& tracking)
{
    CReportItem::TrackIn(tracking);
    for (CReportRub& rubric : Rubrics())
        rubric.TrackIn(tracking);
}

int RubricParent::IndexOfRubric(const CReportRub& rubric) const
{
    // Compares addresses, so another rubric with the same name or id is not mistaken for this one.
    return rubrics.IndexWhere([&rubric](const CReportRub& candidate) { return &candidate == &rubric; });
}

int RubricParent::IndexOfRubricByName(QStringView wanted) const
{
    return rubrics.IndexWhere([wanted](const CReportRub& rubric) { return rubric.IsNamed(wanted); });
}

int RubricParent::FindRubricByDocIdSet(const QSet<QString>& docIds) const
{
    return rubrics.IndexWhere([&docIds](const CReportRub& rubric) { return docIds.contains(rubric.docId); });
}

std::vector<CReportRub*> RubricParent::GetAllRubrics() const
{
    std::vector<CReportRub*> all;
    CollectRubrics(*this, all);
    return all;
}

CReportRub* RubricParent::FindRubricByDocId(QStringView wanted) const
{
    // Many rubrics may lack an id, so an empty search matches nothing. Otherwise the first in
    // document order wins.
    for (CReportRub* rubric : GetAllRubrics())
        if (!wanted.isEmpty() && SameId(rubric->docId, wanted))
            return rubric;
    return nullptr;
}

RubricParent* RubricParent::FindParentOf(const CReportRub& rubric)
{
    if (IndexOfRubric(rubric) >= 0)
        return this;
    for (CReportRub& child : Rubrics())
        if (RubricParent* parent = child.FindParentOf(rubric))
            return parent;
    return nullptr;
}

CReportRub& RubricParent::InsertRubric(int index, std::unique_ptr<CReportRub> rubric)
{
    // The whole subtree must change context before EnableTracking below, which tracks in the
    // context stored in the rubric.
    rubric->context = context;
    for (CReportRub* below : rubric->GetAllRubrics())
        below->context = context;
    if (IsDataElement())
        rubric->MarkAsData();
    // A rubric that was already tracking must be redirected, or its changes would go on being
    // reported to its former context.
    if (IsTracking() || rubric->IsTracking())
        rubric->EnableTracking();
    SetModified();
    return rubrics.Insert(index, std::move(rubric));
}

CReportRub& RubricParent::AddRubric(std::unique_ptr<CReportRub> rubric)
{
    return InsertRubric(GetRubricCount(), std::move(rubric));
}

std::unique_ptr<CReportRub> RubricParent::DetachRubricAt(int index)
{
    // An invalid index removes nothing and so leaves no mark.
    if (IsValidRubricIndex(index))
        SetModified();
    return rubrics.Detach(index);
}

bool RubricParent::DeleteRubricAt(int index)
{
    return DetachRubricAt(index) != nullptr;
}

bool RubricParent::MoveRubricDown(QStringView rubricName, QStringView target)
{
    return MoveRubric(rubricName, target, 1);
}

bool RubricParent::MoveRubricUp(QStringView rubricName, QStringView target)
{
    return MoveRubric(rubricName, target, -1);
}

bool RubricParent::MoveRubric(QStringView rubricName, QStringView target, int step)
{
    const int from = IndexOfRubricByName(rubricName);
    if (from < 0)
        return false;
    int to = from + step;
    if (!target.isEmpty()) {
        to = IndexOfRubricByName(target);
        if (to < 0)
            return false;
        // Stops short of a distant target. In A B C D E, moving B down to E lowers 4 to 3 and
        // gives A C D B E; moving E up to B raises 1 to 2 and gives A B E C D. A neighbour is
        // passed instead.
        if ((to - from) * step > 1)
            to -= step;
    }
    // Detach runs before Insert, so the place counts in the shortened list; one past its end means
    // the end. At the edge of the list nothing moves, yet the answer is true.
    if (IsValidRubricIndex(from + step))
        rubrics.Insert(to, rubrics.Detach(from));
    SetModified();
    return true;
}
