#include "blocks/forms/balance/Pledges.h"

namespace {

constexpr int rows = 36;
enum : CellId { Names = 1000, SubAppendices = 1100, FirstAmounts = 1200, FirstSum = 2200 };
constexpr int amountColumns = 4;
constexpr int columnStep = 100;

} // namespace

// The names and descriptions stay for the next year; the references and amounts are written anew.
PledgeList::PledgeList(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Text(Names, CBlkString::maxLength).Rows(rows), cell::Text(SubAppendices, 20).Rows(rows).ClearedAtNewYear()});
    for (int column = 0; column < amountColumns; ++column)
        DeclareCells({cell::Amount(FirstAmounts + column * columnStep).Rows(rows).ClearedAtNewYear(),
                      cell::Amount(FirstSum + column * columnStep).ClearedAtNewYear()});
}

// Every change sums all four columns.
void PledgeList::Recalculate(CellId /*changed*/)
{
    for (int column = 0; column < amountColumns; ++column)
        Num(FirstSum + column * columnStep) = SumRows(FirstAmounts + column * columnStep, rows);
}
