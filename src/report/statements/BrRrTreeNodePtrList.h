#pragma once

// A balance sheet or an income statement as an outline of rows, with the amounts of its last calculation. Statements holds the two
// trees of the closing; an editor or a check may make more. StatementPrinter prints a tree and StatementFile.h stores it.

#include "Util/PUtil/files/TypedNodeList.h"
#include "report/statements/BrRrMallNodeInfo.h"
#include "report/statements/ReportUnit.h"

#include <QHash>

#include <optional>

class Books;
class Statements;

enum class StatementKind { IncomeStatement = 0, BalanceSheet = 1 };

enum class AmountMode {
    Plain,       // kronor and öre, as the balances add up
    ReportUnit,  // whole report units, rounded for each heading, with the differences on the rounding rows
    Abbreviated, // the same, for the abbreviated income statement
};

enum class YearsShown { Both, CurrentOnly };

// One side of the balance sheet before its rounding difference is placed.
struct SideTotals {
    YearAmounts inReportUnits;
    YearAmounts exact;
    YearAmounts difference;
};

struct BalanceRoundingTotals {
    SideTotals assets;
    SideTotals equityAndLiabilities;
};

class CBrRrTreeNodePtrList : public TypedNodeList<CBrRrMallNodeInfo> {
public:
    CBrRrTreeNodePtrList(const Statements& statements, StatementKind kind);

    const Statements& GetStatements() const { return statements; }
    const Books& GetBooks() const;
    StatementKind GetKind() const { return kind; }
    bool IsBalanceSheet() const { return kind == StatementKind::BalanceSheet; }
    void CopyFrom(const CBrRrTreeNodePtrList& other);
    // Free in both statements of the closing too. Account rows have ids of their own, far above.
    int GetNextFreeId() const override;

    int version = 0; // of the template that the rows came from
    // The lines (from 1) of the file that the rows were last read from whose records could not be placed: a number that does not
    // read, or an id that an earlier row has.
    QList<int> unplacedLines;

    // Lookups. Each gives the first match before the end row, or null; case does not count.
    bool HasRowId(int id) const { return FindRowById(id) != nullptr; }
    StatementRow* FindRowById(int id) const;
    // Line breaks in the row's text are left out.
    StatementRow* FindRowByText(QStringView text) const;
    // By the text as it is stored.
    StatementRow* FindRowByName(QStringView text) const;
    StatementRow* FindRowByNoteReference(QStringView reference) const;
    StatementRow* FindRowByElementName(QStringView name) const;
    StatementRow* FindHeadingForAccount(int baseAccount) const;
    QString GetNoteReferenceById(int id) const;
    // Unlike GetParent, null for a top heading.
    StatementRow* FindParentRow(const StatementRow& row) const;
    bool HasSubheading(const StatementRow& row) const;

    // The sides of the balance sheet.
    StatementRow* FindAssetHeading() const;
    StatementRow* FindAssetTotalRow() const;
    StatementRow* FindEquityAndLiabilitiesTotalRow() const;
    bool IsUnderAssetHeading(const StatementRow& row) const;
    // The row or one above it has the asset-side mark.
    bool IsMarkedInPath(const StatementRow& row) const;
    // Credit balances count as positive everywhere but among the assets.
    bool ShouldNegateRow(const StatementRow& row) const;

    // Rounding rows. Moves the marks of rows that are no assets to the other side.
    void AssignBalanceRoundingRows();
    void CopyThisYearRoundingFlags();
    void ClearRoundingFlag(Year year) { ClearRoundingFlagOfSide(year, &RoundingMarks::assets); }
    void ClearRoundingFlagOfSide(Year year, bool RoundingMarks::*side);

    // Replaces the account rows by one for each account, and side of it, whose base account a heading takes.
    void RebuildAccountLines();

    // Amounts. Fills in every row, which then holds until the next calculation. False for an empty tree.
    bool CalculateAmounts(AmountMode mode = AmountMode::Plain, UnitChoice unit = UnitChoice::Report);
    // Calculates in report units first.
    BalanceRoundingTotals GetBalanceRoundingTotals(UnitChoice unit = UnitChoice::Report);
    // How the amounts were last calculated.
    struct Calculation {
        AmountMode mode = AmountMode::Plain;
        UnitChoice unit = UnitChoice::Report;
        bool operator==(const Calculation&) const = default;
    };
    Calculation GetLastCalculation() const { return lastCalculation; }
    // What a year's only rounding row takes, calculated in report units; none for an empty tree. Of the balance sheet: what the side
    // with the row lacks to equal the other, 0 unless the statement has exactly two sides. Of the income statement: what the rounded
    // headings before the year's result lack to give their rounded sum, 0 without a row for that result.
    std::optional<YearAmounts> ComputeBalanceSingleRoundingDifference();
    std::optional<YearAmounts> ComputeIncomeRoundingDifference();
    // The same of the last calculation, which was in report units, without calculating anew.
    const BalanceRoundingTotals& GetLastRoundingTotals() const { return roundingTotals; }
    const YearAmounts& GetLastSingleDifference() const { return singleDifference; }
    // The ids of the rows that took a difference in the last calculation: the chosen rows, or without any those that the rounding chose.
    const PerYear<QList<int>>& GetRowsWithDifference() const { return rowsWithDifference; }
    // The ids of the posts that show, in the last calculation, what a post on the other side would have shown as negative.
    const PerYear<QList<int>>& GetRowsFromOtherSide() const { return rowsFromOtherSide; }
    // The ids of the posts, and of the account rows (an overdrawn bank account), whose amount the other side shows instead, each with
    // the id of the post that shows it.
    const PerYear<QHash<int, int>>& GetRowsMovedAway() const { return rowsMovedAway; }
    // The id of the post whose amount holds the account row's in that year: its own, or the post on the other side that shows it.
    int GetPostCountingAccount(const StatementRow& account, Year year) const;
    // The stored amounts of the account rows right below the row that pass their condition; empty without any.
    YearAmounts SumChildren(const StatementRow& row) const;
    // Whether an amount as booked, or the balance of an account, passes the row's balance condition.
    bool GetRoundedAmount(const StatementRow& row, const CNum2& amount) const;
    bool GetIntervalAmount(const StatementRow& row, int account, Year year) const;
    bool GetAmountForText(const StatementRow& row, Year year) const { return GetIntervalAmount(row, row.GetAccountNumber(), year); }
    // Whether a heading shows an amount of its own in the last calculation: what its accounts add up to, a rounding difference that it
    // takes, what a post on the other side moves to it, or the year's result before it is booked.
    bool HasOwnAmount(const StatementRow& row, YearsShown years = YearsShown::Both) const;
    // The first row from this one on that has something to show. A sum row has not when its heading was the last thing shown.
    StatementRow* NextPrintableRow(StatementRow* row, const StatementRow* lastShown, YearsShown years = YearsShown::Both) const;
    // A side of the balance sheet, its heading or its total, which prints also when the side is empty (with 0), so that the sheet
    // always shows both sides and that they agree.
    bool IsSideOfBalanceSheet(const StatementRow& row) const;
    // Adds up this year's amounts of the headings anew, after some were changed by hand. The extra row counts as equity.
    void RecalculateHeadingTotals(const StatementRow* extraRow = nullptr);

private:
    friend class StatementCalculation;

    StatementRow* FindRow(const std::function<bool(const StatementRow&)>& matches) const;
    bool HasSomethingToShow(const StatementRow& heading, YearsShown years) const;
    CNum2 RecalculateTotal(StatementRow& heading, const StatementRow* extraRow);

    const Statements& statements;
    StatementKind kind;
    // From the last calculation.
    Calculation lastCalculation;
    ReportUnit calculatedUnit;
    BalanceRoundingTotals roundingTotals;
    YearAmounts singleDifference;
    PerYear<QList<int>> rowsWithDifference; // ids
    PerYear<QList<int>> rowsFromOtherSide;  // ids
    PerYear<QHash<int, int>> rowsMovedAway; // ids of the posts and account rows whose amount the other side shows, to its post's id
};

using StatementTree = CBrRrTreeNodePtrList;

// The account, or its base account, lies in 8990-8999.
bool IsYearResultAccount(const CKontoHanterare& chart, int number);
bool IsYearResultRow(const CKontoHanterare& chart, const StatementRow& row);
// A balance account with a base account in the income statement, or the other way round.
bool IsMisLinkedAccount(const CKonto& account);
