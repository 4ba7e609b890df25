#pragma once

// The checks of the statements and the closing as a whole: the balance sheet balances, the result is booked, the closing transactions
// balance, and no base account lies in two rows' intervals. They add findings and change nothing.

#include "Util/PUtil/values/Num.h"
#include "blocks/engine/checks/CheckList.h"

#include <vector>

class CBokfData;
class CBrRrTreeNodePtrList;

bool CheckStatementBalanceAndRounding(CCheckList& findings, const CBokfData& data, bool balanceSheet, bool incomeStatement);
// Also whether last year's column shows last year's result (CheckLastYearsResult) and its opening equity
// (CheckLastYearsOpeningEquity).
void CheckYearResultBooked(CCheckList& findings, const CBokfData& data);
void CheckLastYearsResult(CCheckList& findings, const CBokfData& data);
// Also whether last year's opening equity of an owner's or a partnership's balance sheet is known (a file with #IB -1).
void CheckLastYearsOpeningEquity(CCheckList& findings, const CBokfData& data);
void CheckEquityAgainstShareCapital(CCheckList& findings, const CBokfData& data);
void CheckAbbreviatedIncomeStatement(CCheckList& findings, const CBokfData& data);
bool CheckTransactionsBalance(CCheckList& findings, const CBokfData& data);
// The vouchers of the bookkeeping, as imported: each that does not balance, and each series and number that comes more than once.
void CheckImportedVouchers(CCheckList& findings, const CBokfData& data);
// Only when the annual report holds the income statement by function: something of the personnel costs and the depreciation has no
// function.
void CheckFunctionDividedDistribution(CCheckList& findings, CBokfData& data);
// Opening tax allocation reserves want an appendix of the standard income on them.
bool CheckReserveStandardIncomeAppendix(CCheckList& findings, CBokfData& data);
// As the standard-income appendix takes them: from a temporary one when the program has the form, else the previous year's closing
// balances of the reserve accounts (base accounts 2110-2149), as a positive amount.
CNum GetOpeningTaxAllocationReserves(CBokfData& data);

// One account interval of a statement row.
struct RowInterval {
    int rowId = 0;
    int firstAccount = 0;
    int lastAccount = 0;
    QString rowText{}; // empty: looked up by the id
};

// Ordered by first account; equal ones keep the order in which they came.
class RowIntervalCollector {
public:
    void Add(RowInterval interval);
    const std::vector<RowInterval>& GetIntervals() const { return intervals; }

private:
    std::vector<RowInterval> intervals;
};

constexpr int noEditedRow = -1;

void CheckTemplateBaseAccountOverlaps(CCheckList& findings, const CBokfData& data, bool balanceSheet, bool incomeStatement);
// The edited row's own intervals are given as its text; its stored ones are left out.
void CheckBaseAccountOverlaps(CCheckList& findings, const CBokfData& data, int editedRow, const QString& editedText, bool balanceSheet,
                              bool incomeStatement);
void CollectRowIntervals(RowIntervalCollector& collector, const CBrRrTreeNodePtrList& tree, int leftOut = noEditedRow);
// Four characters are an account, ten or more an interval; anything else, or an empty item, ends the text.
void ParseRowIntervals(RowIntervalCollector& collector, const QString& text, int rowId, const QString& rowText);
// Each interval is held against the one before it that reaches furthest.
void FindIntervalOverlaps(const RowIntervalCollector& collector, CCheckList& findings, const CBokfData& data, int editedRow);
QString GetTemplateRowText(const RowInterval& interval, const CBokfData& data);
