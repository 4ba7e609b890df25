#pragma once

// One calculation of a statement tree; callers use CBrRrTreeNodePtrList::CalculateAmounts.
//
// In report units each heading is rounded by itself, and a sum row adds rounded runs of account rows, so that every printed sum is
// the sum of the printed rows. What the rounding loses or gains is put on the rows that are marked for it.

#include "report/statements/BrRrTreeNodePtrList.h"

#include <functional>
#include <optional>
#include <vector>

class StatementCalculation {
public:
    StatementCalculation(StatementTree& tree, AmountMode mode, UnitChoice unit);

    void Run();

private:
    using ExactAmounts = PerYear<CNum6>;

    // What is known of a row, by its position in the tree.
    struct Entry {
        StatementRow* row = nullptr;
        Entry* parent = nullptr;
        bool amongAssets = false; // the asset heading and all below it
        bool hasContent = false;  // account rows or a rounding difference, at any depth
        bool hasAmount = false;
        bool yearResult = false;      // an account row of 8990-8999
        bool holdsYearResult = false; // the heading of the year's result
        bool merged = false;          // into the gross result, or below a row that is
        bool carriedOver = false;     // this year's opening equity, which prints as last year's column closed (CarryOverOpeningEquity)
        bool openingEquity = false;   // the owners' equity as the year opened, in either column (CarryOverOpeningEquity)
        ExactAmounts exact{};         // what an account row adds to sums, or the sum of a heading's own account rows
        YearAmounts shown{};          // of an account row
        ExactAmounts rounding{};      // the difference that a heading takes
        ExactAmounts moved{};         // what a post on the other side shows here (MoveToOtherSide)
        // What a heading shows of a year's result beyond its own accounts: the result that the books have not yet moved to equity, or
        // last year's, split out of the heading whose accounts hold it (negative there).
        ExactAmounts unbooked{};
        ExactAmounts unbookedResult{}; // of the above, the year's result that the books have not yet booked to equity
    };

    // A year's differences: one for each side, or a single one for a statement with only one rounding row.
    struct Differences {
        CNum2 single;
        CNum2 assets;
        CNum2 equityAndLiabilities;
    };

    void ReadOutline();
    void ReadAccount(Entry& entry) const;
    void MoveToOtherSide();
    void AddUnbookedResult();
    void SplitOutLastYearsResult(Entry& yearResult);
    void MoveOutLastYearsEarlierResult(Entry& yearResult);
    void MoveOutEarlierResult(Entry& yearResult);
    void MoveOutOwnersChanges(const Entry& yearResult);
    Entry* FindEquityHeading(QStringView text);
    std::optional<CNum6> OpeningOfAccountsUnder(const Entry& heading, Year year) const;
    Entry* FindHeadingOfBaseAccount(int base);
    Entry* FindHeadingTaking(int base);
    CNum6 Rounded(const CNum6& amount) const;

    void FillRows();
    void FillHeading(const Entry& heading) const;
    void FillSumRow(const Entry& sum) const;
    bool ClosesItsHeading(const Entry& sum) const;
    CNum6 SumRange(const Entry& sum, Year year) const;
    CNum6 ExactSum(const Entry& sum, Year year) const;

    void CarryOverOpeningEquity();
    Differences ComputeBalanceRoundingDifferences(Year year);
    CNum2 ComputeImbalance(Year year) const;
    Entry* FindYearResultHeading();
    void SumUpYearResult();
    CNum2 ComputeIncomeDifference(Year year);
    void PlaceDifferences(Year year, const Differences& differences);
    void PlaceDifferencesByRounding(Year year, const Differences& differences);
    void SpreadDifference(Year year, const CNum2& difference, const std::function<bool(const Entry&)>& onSide);
    Entry* FindLargestRounding(Year year, const CNum2& difference, const std::function<bool(const Entry&)>& onSide,
                               const std::vector<const Entry*>& taken);
    void Give(Entry& entry, Year year, const CNum2& difference);

    StatementTree& tree;
    AmountMode mode;
    ReportUnit unit;
    std::vector<Entry> entries;
};
