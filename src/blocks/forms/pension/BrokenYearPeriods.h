#pragma once

// What the payroll-tax appendices of a broken fiscal year share: the period texts, the year length by which the yield on the pension
// provision is scaled, and the rows of the risk premiums for sickness pension that are deducted from the ITP premiums.

#include "blocks/engine/cells/CellIds.h"

#include <QString>

#include <array>

class CBlkData2;
class CPDate;

// "2024-05-01 - 2025-04-30"; the first date alone when the second has none.
QString JoinPeriodText(const CPDate& first, const CPDate& second);

// 366 when the period holds a 29 February: the start in January or February of a leap year, or the end on or after 29 February of a
// later leap year; else 365.
int PensionYearLength(const CPDate& start, const CPDate& end);

// The days of the period, or up to the date of a dissolution that lies within it, over the year length. Both days count.
double PensionYearShare(const CPDate& start, const CPDate& end, const CPDate& dissolution);

// The four rows under "Avdrag för riskpremier sjukpension:" of one calendar year. Rows 3 and 4 are used only in 2013, when the rates
// changed in June; their marks and cells form an element group of their own.
struct RiskPremiumRows {
    std::array<CellId, 4> texts, rates;
    int marksOfRowsOneTwo; // 0 where the rows are always there
    int groupOfRowsThreeFour;
};

// The texts and three-decimal rates of the rows for the year, or nothing when the period has no part in a second calendar year.
void FillRiskPremiumRows(CBlkData2& block, bool clear, int year, const RiskPremiumRows& rows);
