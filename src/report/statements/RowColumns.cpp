#include "report/statements/RowColumns.h"

#include "report/statements/Statements.h"

namespace {

QString AmountText(const StatementRow& row, const CNum2& amount)
{
    const bool onOtherSide = row.balanceCondition != BalanceSide::Any && amount < 0;
    const bool shown = row.IsAccountRow() || row.IsSumRow() || !amount.IsZero();
    return shown && !onOtherSide ? amount.ToText(NumberMode::Grouped) : QString();
}

} // namespace

RowColumns GetRowColumns(const Statements& statements, const StatementRow& row)
{
    RowColumns columns;
    columns.text = statements.InCompanyWords(row.text);
    for (const Year year : bothYears)
        columns.amount[year] = AmountText(row, row.amount[year]);
    if (row.balanceCondition != BalanceSide::Any)
        columns.condition = row.balanceCondition == BalanceSide::Debit ? "Debet" : "Kredit";
    columns.bold = !row.IsAccountRow() && row.level >= 0 && row.level <= (row.IsSumRow() ? 2 : 1);
    return columns;
}
