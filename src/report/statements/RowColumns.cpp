#include "report/statements/RowColumns.h"

#include "report/statements/Statements.h"

namespace {

// An account split by the side of its balance shows a balance on the row of that side alone, as the statements count it, whichever
// sign the statement gives it there.
QString AmountText(const StatementTree& tree, const StatementRow& row, Year year)
{
    const CNum2& amount = row.amount[year];
    const bool onOtherSide = row.balanceCondition != BalanceSide::Any && !amount.IsZero() && !tree.GetAmountForText(row, year);
    const bool shown = row.IsAccountRow() || row.IsSumRow() || !amount.IsZero();
    return shown && !onOtherSide ? amount.ToText(NumberMode::Grouped) : QString();
}

} // namespace

RowColumns GetRowColumns(const StatementTree& tree, const StatementRow& row)
{
    RowColumns columns;
    columns.text = tree.GetStatements().InCompanyWords(row.text);
    for (const Year year : bothYears)
        columns.amount[year] = AmountText(tree, row, year);
    if (row.balanceCondition != BalanceSide::Any)
        columns.condition = row.balanceCondition == BalanceSide::Debit ? "Debet" : "Kredit";
    columns.bold = !row.IsAccountRow() && row.level >= 0 && row.level <= (row.IsSumRow() ? 2 : 1);
    return columns;
}
