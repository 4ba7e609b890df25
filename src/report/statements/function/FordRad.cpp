/*
 * Splits account balances over four functions by the percentages of a key. AddAccount gets the
 * parts from Spread, which computes each function's part, compares their sum with what the
 * percentages together should give, and puts the remainder on one function. Amounts build up from
 * account to account until ResetAmounts clears them, while the percentages are read from the key
 * each time.
 */
#include "report/statements/function/FordRad.h"

#include <numeric>

namespace {

constexpr int wholePercent = 100;
constexpr int largestRemainder = 1;

// Each function has a column for its amount, followed by one for its percentage.
size_t FunctionOf(KeyColumn column)
{
    // SellingPercent is 5 and Goods is 2, so (5 - 2) / 2 gives 1, the index of selling. Columns
    // before Goods would wrap around, so callers check the column first.
    return (size_t(column) - size_t(KeyColumn::Goods)) / 2;
}

bool IsFunctionColumn(KeyColumn column)
{
    return KeyColumn::Goods <= column && column <= KeyColumn::OtherPercent;
}

bool IsShare(const CNum2& percent)
{
    return percent > 0;
}

} // namespace

bool IsPercentColumn(KeyColumn column)
{
    // Percentages have odd numbers, but so does Total, which the range check keeps out.
    return IsFunctionColumn(column) && int(column) % 2 == 1;
}

CNum2 SumOf(const FunctionShares& shares)
{
    return std::accumulate(shares.begin(), shares.end(), CNum2());
}

CNum2 PercentOfAmount(const CNum2& amount, const CNum2& percent)
{
    if (amount.IsEmpty() || percent == 0)
        return CNum2::Empty();
    const CNum2 product = amount * percent;
    // 200 at 12.5 per cent is 2500 / 100 = 25. An invalid product is passed on undivided, so the
    // caller still sees the failure.
    return product.IsInvalid() ? product : CNum2Quotient(product, wholePercent);
}

QString CFordRad::GetCellText(KeyColumn column) const
{
    if (column == KeyColumn::Heading)
        return QString("%1 (%2)").arg(heading, GetInterval());
    if (column == KeyColumn::Total)
        return FormatAmountText(total);
    if (!IsFunctionColumn(column))
        return {};
    return IsPercentColumn(column) ? FormatPercentText(GetPercentages()[FunctionOf(column)])
                                   : FormatAmountText(amounts[FunctionOf(column)]);
}

bool CFordRad::SetCellText(KeyColumn column, const QString& text)
{
    // A percentage that ParsePercentText rejects is stored as empty, and the call still returns
    // true.
    if (column == KeyColumn::Heading)
        heading = text;
    else if (IsPercentColumn(column))
        *std::array{&goods, &selling, &administration, &other}[FunctionOf(column)] = ParsePercentText(text);
    else
        return false;
    return true;
}

void CFordRad::ResetAmounts()
{
    total.SetEmpty();
    amounts = FunctionShares();
    assignedAccounts.clear();
}

void CFordRad::AddAccount(const CKonto& account, const CNum2& amount)
{
    const FunctionShares parts = Spread(amount);
    total += amount;
    for (size_t function = 0; function < parts.size(); ++function)
        amounts[function] += parts[function];
    // Only the address is kept, so the account must stay in place until the next ResetAmounts.
    assignedAccounts.append(&account);
}

bool CFordRad::HasShares() const
{
    return std::ranges::any_of(GetPercentages(), IsShare);
}

bool CFordRad::HasBadPercentSum() const
{
    const CNum2 sum = SumOf(GetPercentages());
    // A sum of 0 is accepted, as for a key that has no percentages yet.
    return sum != 0 && sum != wholePercent;
}

FunctionShares CFordRad::Spread(const CNum2& amount) const
{
    FunctionShares parts;
    if (amount == 0)
        return parts;
    std::ranges::transform(GetPercentages(), parts.begin(), [&](const CNum2& percent) { return PercentOfAmount(amount, percent); });
    // With 10.01 at 30, 30 and 40 per cent, the parts are 3.00, 3.00 and 4.00. The missing 0.01
    // goes to the first, which becomes 3.01.
    AssignRemainder(ComputeRemainder(amount, parts), parts);
    return parts;
}

CNum2 CFordRad::ComputeRemainder(const CNum2& amount, const FunctionShares& parts) const
{
    const CNum2 percent = SumOf(GetPercentages());
    // Outside this range there is no meaningful whole to compare the parts with.
    if (!(percent > 0 && percent <= wholePercent))
        return 0;
    // Measured against the key's own sum: at 60 per cent in all, the other 40 per cent is not a
    // remainder.
    const CNum2 remainder = PercentOfAmount(amount, percent) - SumOf(parts);
    // Rounding four parts loses far less than 1, so a larger difference is not handed out as
    // rounding.
    return remainder <= largestRemainder ? remainder : CNum2();
}

void CFordRad::AssignRemainder(const CNum2& remainder, FunctionShares& parts) const
{
    const FunctionShares percentages = GetPercentages();
    // A function without a share must not receive the remainder. If none has one, the parts stay
    // as they are.
    if (const auto first = std::ranges::find_if(percentages, IsShare); first != percentages.end())
        parts[first - percentages.begin()] += remainder;
}
