/*
 * Compare lays the template out as a tree of rows, and ApplyToData walks that tree beside the
 * report, finding rubrics by name. A missing rubric is added only if its row's selected flag has
 * been set between the two calls. The rows refer to the template's rubrics without owning them, so
 * the template must outlive them.
 */
#include "report/annual/control/RepDiffDoc.h"

#include "report/annual/model/ReportDoc.h"

namespace {

using DiffRows = OwnedList<CRepDiffRub>;

constexpr int deepestChapterLevel = 2;

void BuildRows(const RubricParent& source, const RubricParent* data, CRepDiffRub* parent, DiffRows& rows)
{
    for (const CReportRub& rubric : source.Rubrics()) {
        // A rubric that the report lacks passes null down, so all its sub-rubrics count as missing
        // too.
        const CReportRub* match = data ? data->FindRubricByName(rubric.name) : nullptr;
        CRepDiffRub& row = rows.Append(std::make_unique<CRepDiffRub>(rubric, parent, match != nullptr));
        BuildRows(rubric, match, &row, row.children);
    }
}

bool IsInScope(const CRepDiffRub& row, AddScope scope)
{
    if (scope == AddScope::All || !row.parent)
        return true;
    // The climb stops short of the top row, whose level is not asked: a level 3 rubric below a
    // level 2 sub-rubric is in scope, one directly below the top row is not.
    for (const CRepDiffRub* subRubric = &row; subRubric->parent; subRubric = subRubric->parent)
        if (subRubric->templateRubric.level <= deepestChapterLevel)
            return true;
    return false;
}

// A rubric is added after the nearest earlier one of the template that the report has.
void ApplyRows(const DiffRows& rows, RubricParent& data, AddScope scope, CReportRub*& lastAdded)
{
    // With A, B, C in the template and A, C in the report, A moves the position to 1, B goes in
    // there, and C is then found at 2.
    int position = 0;
    for (const CRepDiffRub& row : rows.All()) {
        const CReportRub& source = row.templateRubric;
        CReportRub* rubric = data.FindRubricByName(source.name);
        if (rubric) {
            CRepDiffDoc::MergeAlternatives(source, *rubric);
            if (rubric->helpText.isEmpty())
                rubric->helpText = source.helpText;
        } else if (row.selected && !row.exists && IsInScope(row, scope)) {
            rubric = &data.InsertRubric(position, std::make_unique<CReportRub>(source, SubRubrics::Without));
            if (row.parent)
                lastAdded = rubric;
        } else {
            // A missing rubric that is not added leaves out its whole branch, even selected rows,
            // as they would have no parent to go into.
            continue;
        }
        position = data.IndexOfRubric(*rubric) + 1;
        ApplyRows(row.children, *rubric, scope, lastAdded);
    }
}

} // namespace

bool CRepDiffRub::HasK2Alternative() const
{
    return templateRubric.HasK2Alternative() || std::ranges::any_of(children.All(), &CRepDiffRub::HasK2Alternative);
}

bool CRepDiffRub::HasK3Alternative() const
{
    return templateRubric.HasK3Alternative() || std::ranges::any_of(children.All(), &CRepDiffRub::HasK3Alternative);
}

bool CRepDiffRub::IsXbrlOnly() const
{
    // Without the count a rubric with no sub-rubrics would pass, since all_of is true for an empty
    // range.
    return templateRubric.IsXbrlOnly() || (children.Count() > 0 && std::ranges::all_of(children.All(), &CRepDiffRub::IsXbrlOnly));
}

bool CRepDiffRub::IsRuleOnly() const
{
    return templateRubric.IsRuleSetOnly() || (children.Count() > 0 && std::ranges::all_of(children.All(), &CRepDiffRub::IsRuleOnly));
}

void CRepDiffDoc::Compare(const CReportDoc* templateDocument, const CReportDoc* dataDocument)
{
    rows.Clear();
    if (templateDocument)
        BuildRows(*templateDocument, dataDocument, nullptr, rows);
}

CReportRub* CRepDiffDoc::ApplyToData(CReportDoc& dataDocument, AddScope scope) const
{
    CReportRub* lastAdded = nullptr;
    ApplyRows(rows, dataDocument, scope, lastAdded);
    return lastAdded;
}

void CRepDiffDoc::MergeAlternatives(const CReportRub& source, CReportRub& target)
{
    for (const CReportAlt& alt : source.Alternatives())
        if (!target.FindAlternative(alt.name))
            target.AddAlternative(std::make_unique<CReportAlt>(alt));

    const CReportAlt* current = target.PeekCurrentAlt();
    const CReportAlt* offered = current ? source.FindAlternative(current->name) : nullptr;
    if (offered && !offered->Equals(*current)) {
        target.DropInactiveAlt();
        target.MarkCurrentAltModified();
    }
}
