#pragma once

// In a digital report, "#Balanseras i ny räkning#" stands for last year's result and what the meeting did with it. That total is
// taken from the last column of the table of changes in equity, before the table's cells are computed.

#include <QString>

class CRepTabell;
class FormulaContext;

inline constexpr QStringView changesInEquityDocId = u"ForandringEgetKapitalAbstract";

// In whole kronor; "#" when an amount cannot be read.
QString ComputeChangesInEquityTotal(FormulaContext& formulas, const CRepTabell& table);
// Around the visit of any table. The first does nothing unless the context stands at the changes in equity of a digital report.
void PrepareChangesInEquityTotal(FormulaContext& formulas, const CRepTabell& table);
void ClearChangesInEquityTotal(FormulaContext& formulas);
