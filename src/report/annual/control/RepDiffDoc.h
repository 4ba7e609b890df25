#pragma once

// Matches a report with its template, rubric by rubric, and brings over what the template has and the report lacks.

#include "report/annual/model/ReportElement.h"

class CReportDoc;
class CReportRub;
class RubricParent;

// A rubric of the template.
struct CRepDiffRub {
    const CReportRub& templateRubric;
    CRepDiffRub* parent = nullptr;
    bool exists = false;   // the report has a rubric of that name in that place
    bool selected = false; // to be added
    OwnedList<CRepDiffRub> children{};

    // The rubric or one below it has such an alternative.
    bool HasK2Alternative() const;
    bool HasK3Alternative() const;
    // The rubric's own alternatives are all of that kind, or all its sub-rubrics are so.
    bool IsXbrlOnly() const;
    bool IsRuleOnly() const;
};

// Which of the selected sub-rubrics are added.
enum class AddScope {
    All,
    // For the editor's command that adds parts of the template: levels from 3 on only below a sub-rubric of level 1 or 2.
    TemplateParts
};

class CRepDiffDoc {
public:
    // Builds the rows anew, with none selected. Either document may be null. The rows point into the template.
    void Compare(const CReportDoc* templateDocument, const CReportDoc* dataDocument);
    auto Rows() const { return rows.All(); }

    // Adds the selected rubrics that are missing, and completes those that exist. Answers the last sub-rubric added, or null.
    CReportRub* ApplyToData(CReportDoc& dataDocument, AddScope scope = AddScope::All) const;

    // The target gets the alternatives that it lacks, and its current one counts as edited when it differs from the source's.
    static void MergeAlternatives(const CReportRub& source, CReportRub& target);

private:
    OwnedList<CRepDiffRub> rows;
};
