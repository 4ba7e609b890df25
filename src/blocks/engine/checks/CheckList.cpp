#include "blocks/engine/checks/CheckList.h"

#include "Util/PUtil/values/StrUtil.h"

QString CheckCounts::Text() const
{
    return QString(warnings == 1 ? "%1 fel och %2 varning" : "%1 fel och %2 varningar").arg(errors).arg(warnings);
}

namespace {

template <class Finding>
std::vector<Finding*> Flattened(std::span<Finding> elements)
{
    std::vector<Finding*> findings;
    for (Finding& element : elements) {
        findings.push_back(&element);
        for (Finding& chained : element.chain)
            findings.push_back(&chained);
    }
    return findings;
}

bool CanKeepDoneMark(const CCheck& finding)
{
    return finding.groupKey != noGroup && finding.severity != Severity::Error;
}

// A missing account's finding named only its appendix before it named the field as well; a mark made then holds for the field's finding.
bool IsMarkedDetail(const CCheck& finding, const QString& marked)
{
    if (CompareTextNoCase(finding.detailText, marked) == 0)
        return true;
    if (finding.checkId != missingAccountCheckId || finding.detailText.size() <= marked.size())
        return false;
    const QChar after = finding.detailText[marked.size()];
    return (after == u',' || after == u':') && CompareTextNoCase(finding.detailText.left(marked.size()), marked) == 0;
}

// A form can find the same twice, as one missing account for each of its account cells; each of those marked done kept a mark of its
// own, so a mark takes the first of them that no earlier mark has taken.
void MarkFirstMatch(CCheck& group, const CKlarCheckDekl& mark)
{
    for (CCheck* finding : Flattened(std::span(&group, 1))) {
        if (!finding->done && CanKeepDoneMark(*finding) && finding->checkId == mark.checkId && IsMarkedDetail(*finding, mark.detailText)) {
            finding->done = true;
            finding->doneDate = mark.doneDate;
            finding->doneBy = mark.doneBy;
            return;
        }
    }
}

} // namespace

void CCheckList::AddCheck(CCheck finding)
{
    const auto first = finding.groupKey == noGroup ? elements.end() : std::ranges::find(elements, finding.groupKey, &CCheck::groupKey);
    if (first == elements.end()) {
        elements.push_back(std::move(finding));
        return;
    }
    const std::vector<CCheck> brought = std::exchange(finding.chain, {});
    first->chain.push_back(std::move(finding));
    first->chain.insert(first->chain.end(), brought.begin(), brought.end());
}

std::vector<CCheck*> CCheckList::AllFindings()
{
    return Flattened<CCheck>(elements);
}

std::vector<const CCheck*> CCheckList::AllFindings() const
{
    return Flattened<const CCheck>(elements);
}

CheckCounts CCheckList::CountErrorsAndWarnings() const
{
    CheckCounts counts;
    for (const CCheck* finding : AllFindings())
        if (!finding->done && !finding->IsHeader())
            ++(finding->severity == Severity::Error ? counts.errors : counts.warnings);
    return counts;
}

bool CCheckList::HasOnlyHeaders() const
{
    return std::ranges::all_of(elements, &CCheck::IsHeader);
}

DoneMarks CCheckList::CollectDoneMarks() const
{
    DoneMarks marks;
    for (const CCheck* finding : AllFindings())
        if (finding->done && CanKeepDoneMark(*finding))
            marks.push_back({finding->checkId, finding->doneDate, finding->doneBy, finding->detailText});
    return marks;
}

void CCheckList::ApplyDoneMarks(const DoneMarks& marks)
{
    for (const CKlarCheckDekl& mark : marks)
        for (CCheck& group : elements)
            MarkFirstMatch(group, mark);
}
