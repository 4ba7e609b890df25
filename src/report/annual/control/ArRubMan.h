#pragma once

// The model of the dialog that creates a rubric or changes its name, place and properties. The user edits a working copy.

#include "report/annual/model/ReportRub.h"

class CReportCtrl;
class CReportDoc;

// The highest number among the ids "E1", "E2" ... of the user's own rubrics; 0 without any.
int GetMaxId(const CReportDoc* doc);

class CArRubMan {
public:
    // For a new rubric.
    explicit CArRubMan(CReportCtrl& report);

    void Reset();
    // For a rubric of the report.
    void LoadFrom(const CReportRub& rubric);
    bool IsNewRubric() const { return edited == nullptr; }

    CReportRub& GetEditRubric() { return *editRubric; }
    const QString& GetName() const { return editRubric->name; }
    RubricParent* GetParentAtStart() const { return parentAtStart; }

    bool CanBeParent(const RubricParent& parent) const;
    // Below the chosen parent.
    bool IsNameFree(const QString& name) const;
    // Stores the working copy, with the level of the chosen place and an id if it has none. The caller inserts or moves the rubric.
    void ApplyTo(CReportRub& target);

    RubricParent* chosenParent = nullptr; // the document itself for the top level
    bool changed = false;

private:
    void ApplyDocId(CReportRub& target);

    CReportCtrl& ctrl;
    std::unique_ptr<CReportRub> editRubric;
    const CReportRub* edited = nullptr;
    RubricParent* parentAtStart = nullptr;
};
