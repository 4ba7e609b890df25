// Counts how often each group link reference of the report is used, for this year's and for last year's amounts, so that the reference
// dialog can warn before a reference is used twice. The table being edited may be counted with the dialog's choice of level.
#pragma once

#include "report/annual/compute/AmountFormula.h"
#include "report/annual/model/RepVisitor.h"

#include <QHash>

class CRepTabell;

class CRepVisitorKopplingRef : public CRepVisitorAllData {
public:
    using Counts = QHash<QString, int>;

    /// Empties both maps. `editedTable` is counted on row level when `editedRowLevel`, whatever its document says.
    CRepVisitorKopplingRef(CReportCtrl& report, Statements& statements, Counts& currentYear, Counts& previousYear,
                           const CRepTabell* editedTable = nullptr, bool editedRowLevel = true);

    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;

private:
    FormulaContext formulas;
    Counts& currentYear;
    Counts& previousYear;
    const CRepTabell* editedTable;
    bool editedRowLevel;
    bool rowLevel = true;
};

/// Counts over the report's data document; nothing without one.
void CountLinkReferences(CReportCtrl& report, Statements& statements, CRepVisitorKopplingRef::Counts& currentYear,
                         CRepVisitorKopplingRef::Counts& previousYear, const CRepTabell* editedTable = nullptr, bool editedRowLevel = true);
