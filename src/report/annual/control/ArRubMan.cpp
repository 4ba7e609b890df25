/*
 * Keeps a detached working rubric for editing and copies it into a report rubric on request. Reset
 * starts from a blank one, while LoadFrom takes over an existing rubric and remembers it and its
 * parent. CanBeParent and IsNameFree judge a place and a name against that state. ApplyTo takes
 * the level from chosenParent, so the parent must be set before it is called.
 */
#include "report/annual/control/ArRubMan.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/language/RepTokenReader.h"

namespace {

constexpr QChar ownIdLetter = u'E';

// A parent that is no rubric, such as the document itself, counts as level 0, and so does null.
// Its children therefore get level 1.
int LevelOf(const RubricParent* parent)
{
    const auto* rubric = dynamic_cast<const CReportRub*>(parent);
    return rubric ? rubric->level : 0;
}

// The rubric counts itself: one without children gives 1, one with children and grandchildren
// gives 3.
int CountLevels(const CReportRub& rubric)
{
    int below = 0;
    for (const CReportRub& subRubric : rubric.Rubrics())
        below = std::max(below, CountLevels(subRubric));
    return below + 1;
}

void CopyProperties(const CReportRub& source, CReportRub& target)
{
    target.name = source.name;
    target.heading = source.heading;
    target.pageBreak = source.pageBreak;
    target.isNote = source.isNote;
    target.noteDef.SetRowIds(source.noteDef.GetRowIds());
}

void CopyPageSettings(const CReportRub& source, CReportRub& target)
{
    target.showPageHeader = source.showPageHeader.value_or(false);
    target.showPageNumber = source.showPageNumber.value_or(false);
    target.startPageNumbering = source.startPageNumbering.value_or(false);
}

} // namespace

int GetMaxId(const CReportDoc* doc)
{
    int highest = 0;
    if (doc)
        for (const CReportRub* rubric : doc->GetAllRubrics())
            if (rubric->docId.startsWith(ownIdLetter))
                highest = std::max(highest, ReadLeadingNumber(rubric->docId.mid(1)));
    return highest;
}

CArRubMan::CArRubMan(CReportCtrl& report) : ctrl(report)
{
    Reset();
}

void CArRubMan::Reset()
{
    editRubric = std::make_unique<CReportRub>(ctrl.GetContext(), QStringLiteral("Ny Rubrik"));
    edited = nullptr;
    chosenParent = parentAtStart = nullptr;
    changed = false;
}

void CArRubMan::LoadFrom(const CReportRub& rubric)
{
    edited = &rubric;
    chosenParent = parentAtStart = ctrl.GetDataDoc() ? ctrl.GetDataDoc()->FindParentOf(rubric) : nullptr;
    CopyProperties(rubric, *editRubric);
    CopyPageSettings(rubric, *editRubric);
    editRubric->docId = rubric.docId;
}

// A moved rubric takes its whole subtree along. It can't go below itself or a descendant, which
// would make a cycle, and its lowest level must still fit: with one level of children it counts 2,
// so under a parent of level 3 the children land on level 5.
bool CArRubMan::CanBeParent(const RubricParent& parent) const
{
    constexpr int deepestParentLevel = 4;
    if (IsNewRubric())
        return true;
    const bool withinEdited = &parent == edited || std::ranges::count(edited->GetAllRubrics(), &parent) > 0;
    return !withinEdited && LevelOf(&parent) <= deepestParentLevel &&
           LevelOf(&parent) + CountLevels(*edited) <= RubricAttributes::deepestLevel;
}

// The edited rubric is left out of the comparison, so it can keep its own name. Without a chosen
// parent no name is free.
bool CArRubMan::IsNameFree(const QString& name) const
{
    const QString wanted = Trimmed(name);
    return !wanted.isEmpty() && chosenParent && std::ranges::none_of(chosenParent->Rubrics(), [&](const CReportRub& sibling) {
        return &sibling != edited && SameId(sibling.name, wanted);
    });
}

void CArRubMan::ApplyTo(CReportRub& target)
{
    CopyProperties(*editRubric, target);
    ApplyDocId(target);
    target.SetLevel(LevelOf(chosenParent) + 1);
    if (target.level == 1)
        CopyPageSettings(*editRubric, target);
}

void CArRubMan::ApplyDocId(CReportRub& target)
{
    QString& id = editRubric->docId;
    // The submission knows a document by its id.
    const bool fixed = ctrl.GetBooks().closing.digitalSubmission && !target.docId.isEmpty() && !id.isEmpty();
    if (!fixed && !SameId(target.docId, id))
        target.docId = id;
    // The new id goes into the working copy too, so a second ApplyTo reuses it. With "E7" as the
    // highest, it becomes "E8"; the sum is made in 64 bits, since the highest number may be the
    // largest int.
    if (target.docId.isEmpty())
        target.docId = id = ownIdLetter + QString::number(qint64(GetMaxId(ctrl.GetDataDoc())) + 1);
}
