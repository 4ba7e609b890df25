#pragma once

// The result of a closing check: the ungrouped findings and the first of each group, in the order they came.

#include "blocks/engine/checks/Check.h"
#include "closing/model/DoneMarks.h"

// Of the findings that are not done.
struct CheckCounts {
    int errors = 0;
    int warnings = 0;

    int Total() const { return errors + warnings; }
    /// "2 fel och 1 varning", "0 fel och 3 varningar".
    QString Text() const;
};

// The finding of an appendix's account field whose account the chart lacks.
constexpr int missingAccountCheckId = 23;

class CCheckList {
public:
    // A finding whose group is already there joins the chain of that group's first finding.
    void AddCheck(CCheck finding);
    void RemoveAll() { elements.clear(); }

    const std::vector<CCheck>& GetElements() const { return elements; }
    // Each element followed by its chain. The pointers hold until a finding is added.
    std::vector<CCheck*> AllFindings();
    std::vector<const CCheck*> AllFindings() const;
    CheckCounts CountErrorsAndWarnings() const;
    bool HasOnlyHeaders() const;

    // Only grouped warnings are remembered as done.
    DoneMarks CollectDoneMarks() const;
    // A mark finds at most one finding in each group.
    void ApplyDoneMarks(const DoneMarks& marks);

private:
    std::vector<CCheck> elements;
};
