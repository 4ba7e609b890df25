#include "closing/model/TransRad.h"

namespace {

const RowDetails& NoDetails()
{
    static const RowDetails none;
    return none;
}

} // namespace

bool IsSameDate(const CPDate& first, const CPDate& second)
{
    return first.HasDate() ? first == second : !second.HasDate();
}

bool RowDetails::operator==(const RowDetails& other) const
{
    const auto texts = [](const RowDetails& of) {
        return std::tie(of.costCentre, of.project, of.employee, of.subAccount, of.objectList, of.text, of.signature);
    };
    return texts(*this) == texts(other) && IsSameDate(date, other.date) && quantity == other.quantity;
}

CNum2 CTransRad::PackedAmount::Get() const
{
    if (millionths == empty)
        return CNum2::Empty();
    return millionths == invalid ? CNum2::Invalid() : CNum2::FromMillionths(millionths);
}

void CTransRad::PackedAmount::Set(const CNum& amount)
{
    millionths = amount.IsEmpty() ? empty : amount.IsInvalid() ? invalid : amount.Millionths();
}

void CTransRad::SetAmount(const CNum2& amount)
{
    debit = credit = {};
    if (amount.Millionths() < 0)
        credit.Set(-amount);
    else
        debit.Set(amount);
}

const RowDetails& CTransRad::GetDetails() const
{
    return details ? *details : NoDetails();
}

void CTransRad::SetDetails(const RowDetails& newDetails)
{
    const bool none = newDetails.quantity.IsEmpty() && newDetails == NoDetails();
    details = none ? nullptr : std::make_shared<const RowDetails>(newDetails);
}

bool CTransRad::Equals(const CTransRad& other) const
{
    return voucherNumber == other.voucherNumber && rowNumber == other.rowNumber && account == other.account && kind == other.kind &&
           GetDebit() == other.GetDebit() && GetCredit() == other.GetCredit() && GetBalanceAfter() == other.GetBalanceAfter() &&
           GetDetails() == other.GetDetails();
}
