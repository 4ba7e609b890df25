#pragma once

// Computes the values of a table's cells: formulas, sums and rounding differences. CRepTabell::Recalculate is the usual way in.

#include "Util/PUtil/values/Num.h"
#include "report/annual/model/RepTabell.h"
#include "report/statements/ReportUnit.h"

#include <array>
#include <vector>

class FormulaContext;

class TableComputation {
public:
    TableComputation(CRepTabell& computed, FormulaContext& context) : table(computed), formulas(context) {}

    // From the top and from the left, so that a sum reads values that are already computed.
    void Recalculate();
    QString FormatCellValue(const QString& text, int column, int row, AmountScale scale) const;

private:
    struct Sum {
        CNum6E exact; // in the report unit
        CNum6E shown;
    };

    void ComputeCells();
    // The formulas of a cell of the column, whose cell references read this table.
    FormulaContext& FormulasOf(int column);
    QString GetWorkingText(int column, int row);
    QString ComputeCell(int column, int row, int blockStart);
    int FindPartSumStart(int column, int row, int blockStart) const;
    void AddCell(Sum& sum, int column, int row);
    // Also moves the rounding difference into a cell above, so that the column adds up.
    CNum6 ComputeColumnSum(int column, int firstRow, int sumRow);
    std::optional<CNum6> GetStatementTotal(int column, int sumRow) const;
    std::optional<CNum6> GetSameStatementTotal(int column, int sumRow, const CNum6& exact);
    // Adds the amount to the cell's value, and to the totals of its row.
    void AddToCell(int column, int row, int sumRow, const CNum6& amount);
    void GiveDifference(int column, int firstRow, int sumRow, int targetRow, const CNum6& difference);
    bool GiveDifferenceAbovePartSums(int column, int firstRow, int sumRow, const CNum6& difference);
    QString CloseCommentedSum(int column, int firstRow, int sumRow, const QString& computed);
    std::optional<CNum6> GetAsPrinted(int column, int row) const;
    std::optional<CNum6> GetOverviewFigureAsPrinted(int column, int row);
    std::optional<CNum6> GetOperatingResultAsPrinted(int column, int row);
    std::optional<int> OpeningOfMovements(int column, int row) const;
    std::optional<CNum6> GetClosingOfMovements(int column, int row) const;
    bool RepeatsBalanceSheet(int column, int row) const;
    // A number of employees from the company details, or a sum of such numbers above it.
    bool ShowsEmployees(int column, int row) const;
    int FindMovementForRounding(int column, int firstRow, int sumRow);
    std::vector<int> SummedRowsUpwards(int column, int firstRow, int sumRow) const;
    bool RepeatsAStatement(int row) const;
    static bool IsRoundingGap(const CNum6& gap);
    // Whether a sum's difference from its rows as shown can come from rounding them.
    static bool IsRoundingOfRows(const CNum6& difference, std::size_t rows);
    CNum6 ComputeRowSum(int row, int sumColumn);
    // The row whose cell of the column takes the difference; -1 for none.
    int FindRoundingTarget(int column, int firstRow, int sumRow, const CNum6& difference);
    int ChooseRoundingTarget(int column, const std::vector<int>& rows, const CNum6& difference);
    std::optional<CNum6> GetFlowBetweenBalances(int column, int sumRow, const CNum6& exact);
    void MoveRoundingIntoFlows(int column, int firstRow, int sumRow, const CNum6& difference);
    CNum6 LostInRounding(int column, int row);
    bool IsTransferRow(int row) const;
    bool IsStatedElsewhere(int row) const;
    bool IsRoundingTargetRow(int row) const;
    std::optional<CNum6> ProposedAbove(int column, int row) const;
    bool IsDividendRow(int row) const;
    QString ColumnName(int column, Language language) const;
    std::optional<CNum6> GetPrintedTransfer(int column, int row, const CNum6& computed) const;

    CRepTabell& table;
    FormulaContext& formulas;
};

// "#SUM#" or "#DELSUM#".
bool IsColumnSumMarker(QStringView text);
// "#RADSUM#".
bool IsRowSumMarker(QStringView text);
// The kinds that are shown as numbers or amounts.
bool IsNumberKind(std::optional<CellKind> kind);
// A cell of the numbers employed ("#Antal anst#", "#Antal kvinnor#", "#Antal män#" and last year's), which the law asks of an annual
// report also when they are none: it is printed, and as 0, not as the report's sign for a zero balance.
bool ShowsEmployeeCount(QStringView cellText);
// With the decimals of the kind. A text that is no number gives "0".
QString FormatNumberText(const QString& text, std::optional<CellKind> kind, char16_t decimalMark = usualSeparator);
// What the editor calls the kind.
QString GetCellKindCaption(CellKind kind);
