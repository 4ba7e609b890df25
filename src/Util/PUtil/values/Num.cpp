/*
 * Does the integer arithmetic behind the fixed-decimal numbers. Doubles, rounded products and
 * quotients first become a count of millionths, which SetRawRounded reduces to the wanted decimals
 * and stores together with the state. The helpers work on magnitudes and put the sign back last,
 * so rounding is symmetric around zero. A failure travels through them as overflowMark until
 * SetRawRounded turns it into the invalid state; Multiply instead detects overflow itself.
 */
#include "Util/PUtil/values/Num.h"

#include "Util/PUtil/values/PowersOfTen.h"

#include <limits>

namespace {

// Holds the product of two counts, or a count times ten million, without overflow, so the range
// needs testing only at the end, in WithSign.
__extension__ using Wide = __int128;

/// The most negative count cannot be negated, and so serves as the mark of an overflow.
constexpr qint64 overflowMark = std::numeric_limits<qint64>::min();
constexpr qint64 largest = std::numeric_limits<qint64>::max();
constexpr int coarsestDecimals = -3;

Wide Magnitude(qint64 value)
{
    // Widened before the negation, because the most negative count has no positive counterpart in
    // 64 bits.
    return value < 0 ? -Wide(value) : Wide(value);
}

qint64 WithSign(Wide magnitude, bool negative)
{
    if (magnitude > largest)
        return overflowMark;
    return qint64(negative ? -magnitude : magnitude);
}

qint64 ToMillionths(double x)
{
    const double scaled = x * CNum::millionthsPerUnit + (x < 0 ? -0.5 : 0.5);
    // Both bounds are powers of two and thus exact as doubles; the largest count is not, and would
    // round up to a value that the cast cannot hold.
    const bool inRange = scaled > double(overflowMark) && scaled < -double(overflowMark); // false for a NaN too
    return inRange ? qint64(scaled) : overflowMark;
}

qint64 Reduce(qint64 millionths, Rounding rounding, int decimals)
{
    if (millionths == overflowMark || decimals >= CNum::maxDecimals)
        return millionths;
    // For two decimals the step is 10,000 millionths: 1.235 is 1,235,000, plus half a step
    // 1,240,000, which gives 1.24, while truncating gives 1.23. Decimals below -3 count as -3.
    const quint64 step = powersOfTen[CNum::maxDecimals - std::max(decimals, coarsestDecimals)];
    const quint64 magnitude = quint64(Magnitude(millionths)) + (rounding == Rounding::Truncate ? 0 : step / 2);
    return WithSign(magnitude - magnitude % step, millionths < 0);
}

bool SignsDiffer(const CNum& a, const CNum& b)
{
    return (a.Millionths() < 0) != (b.Millionths() < 0);
}

qint64 QuotientInMillionths(const CNum& dividend, const CNum& divisor, Rounding rounding)
{
    const Wide a = Magnitude(dividend.Millionths());
    const Wide b = Magnitude(divisor.Millionths());
    if (b == 0)
        return overflowMark;
    // A quotient below one millionth is 0, even where its seventh decimal would round up.
    if (a == 0 || b / a > CNum::millionthsPerUnit)
        return 0;
    // One digit more than needed, for the rounding: 2 / 3 gives 6,666,666, and adding 5 and
    // dividing by 10 gives 666,667 millionths.
    const Wide tenMillionths = a * CNum::millionthsPerUnit * 10 / b;
    return WithSign((tenMillionths + (rounding == Rounding::Truncate ? 0 : 5)) / 10, SignsDiffer(dividend, divisor));
}

bool Comparable(const CNum& a, const CNum& b)
{
    return !a.IsInvalid() && !b.IsInvalid();
}

} // namespace

CNum& CNum::AssignDouble(double x)
{
    AssignDoubleRounded(Rounding::HalfAwayFromZero, maxDecimals, x);
    OnChanged();
    return *this;
}

CNum& CNum::operator*=(const CNum& other)
{
    Multiply(other, *this);
    OnChanged();
    return *this;
}

CNum& CNum::SetRoundedToWhole(double x)
{
    return *this = CNum0FromDouble(x);
}

CNum& CNum::SetTruncatedToWhole(double x)
{
    // Rounding to millionths comes first, so a double just below a whole number is not cut to the
    // one beneath: 2.9999999 gives 3.
    return AssignTruncatedToWhole(CNum6FromDouble(x));
}

CNum& CNum::AssignTruncatedToWhole(const CNum& source)
{
    return *this = CNum0Truncated(source);
}

void CNum::SetState(ValueState newState)
{
    if (newState == ValueState::Valid)
        return;
    SetStateNoNotify(newState);
    OnChanged();
}

void CNum::AddRaw(int millionths)
{
    // An empty number becomes valid by the addition. An invalid one is skipped before the
    // operator, so it does not notify either.
    if (!IsInvalid())
        *this += CNum6::FromMillionths(millionths);
}

void CNum::SetStateNoNotify(ValueState newState)
{
    // Store has zeroed the value of an empty or invalid number, so making such a number valid
    // gives 0.
    Store(value, newState);
}

bool CNum::SetRawRounded(qint64 millionths, Rounding rounding, int decimals)
{
    const qint64 reduced = Reduce(millionths, rounding, decimals);
    Store(reduced, reduced == overflowMark ? ValueState::Invalid : ValueState::Valid);
    return !IsInvalid();
}

void CNum::AssignDoubleRounded(Rounding rounding, int decimals, double x)
{
    SetRawRounded(ToMillionths(x), rounding, decimals);
}

CNum& CNum::AssignRounded(const CNum& source, Rounding rounding, int decimals)
{
    // Only a valid number goes through the rounding, which would turn an empty or invalid one into
    // a valid 0.
    if (source.state == ValueState::Valid)
        SetRawRounded(source.value, rounding, decimals);
    else
        CopyNoNotify(source);
    return *this;
}

CNum& CNum::Round(int decimals)
{
    return AssignRounded(*this, Rounding::HalfAwayFromZero, decimals);
}

CNum& CNum::Truncate(int decimals)
{
    return AssignRounded(*this, Rounding::Truncate, decimals);
}

void CNum::Multiply(const CNum& right, CNum& result) const
{
    // The two scales together make millionths. With two decimals, 1.50 * 0.206 becomes 150 * 2060
    // = 309,000, which is 0.309.
    const int decimals = GetDecimals();
    qint64 product = 0;
    const bool overflow =
        __builtin_mul_overflow(value / powersOfTen[maxDecimals - decimals], right.value / powersOfTen[decimals], &product);
    result.Store(product, overflow || IsInvalid() || right.IsInvalid() ? ValueState::Invalid : ValueState::Valid);
}

void CNum::MultiplyRounded(const CNum& a, const CNum& b, CNum& result, Rounding rounding)
{
    // The division drops what is below a millionth. That cannot change a rounding to five or fewer
    // decimals, where half a step is a whole number of millionths.
    const Wide product = Magnitude(a.value) * Magnitude(b.value) / millionthsPerUnit;
    result.SetRawRounded(WithSign(product, SignsDiffer(a, b)), rounding, result.GetDecimals());
}

void CNum::Divide(const CNum& dividend, const CNum& divisor, CNum& result, Rounding rounding)
{
    // The quotient is computed before anything is stored, so the result may be one of the
    // operands. A zero divisor arrives here as overflowMark and makes the result invalid.
    if (!result.SetRawRounded(QuotientInMillionths(dividend, divisor, rounding), rounding, result.GetDecimals()))
        result.OnChanged();
}

void CNum::DivideRounded(const CNum& dividend, const CNum& divisor, CNum& result)
{
    Divide(dividend, divisor, result, Rounding::HalfAwayFromZero);
}

void CNum::Negate(const CNum& source, CNum& result)
{
    if (source.IsInvalid() || source.value == overflowMark)
        result.SetInvalid();
    else
        result.Store(-source.value);
}

void CNum::NegateKeepEmpty(const CNum& source, CNum& result)
{
    if (source.IsEmpty())
        result.CopyNoNotify(source);
    else
        Negate(source, result);
}

int CNum::ToInt() const
{
    // Clamped after the division, so 3,000,000,000 units give 2,147,483,647 and -2.9 gives -2.
    return ClampToInt32(value / millionthsPerUnit);
}

int CNum::CountIntegerDigits() const
{
    if (IsInvalid())
        return -1;
    int digits = 0;
    // Division goes toward zero, so the loop also ends for negative numbers: -12.3 runs through
    // -12 and -1 and counts 2.
    for (qint64 whole = value / millionthsPerUnit; whole != 0; whole /= 10)
        ++digits;
    return digits;
}

bool operator==(const CNum& a, const CNum& b)
{
    return Comparable(a, b) && a.Millionths() == b.Millionths();
}

bool operator!=(const CNum& a, const CNum& b)
{
    // Not the negation of ==, which would make an invalid number differ from everything.
    return Comparable(a, b) && a.Millionths() != b.Millionths();
}

bool operator<(const CNum& a, const CNum& b)
{
    return Comparable(a, b) && a.Millionths() < b.Millionths();
}

bool operator<=(const CNum& a, const CNum& b)
{
    return Comparable(a, b) && a.Millionths() <= b.Millionths();
}

bool operator>(const CNum& a, const CNum& b)
{
    return Comparable(a, b) && a.Millionths() > b.Millionths();
}

bool operator>=(const CNum& a, const CNum& b)
{
    return Comparable(a, b) && a.Millionths() >= b.Millionths();
}

void TruncateToHundreds(CNum& number)
{
    // Cuts toward zero, so -1250 becomes -1200. The assignment is what notifies.
    number = CNum0TruncatedToHundreds(number);
}

int ClampInt(int value, int low, int high)
{
    // Unlike std::clamp this is defined when low exceeds high: a value below low gives low, any
    // other gives at most high.
    return value < low ? low : std::min(value, high);
}

int ClampToInt32(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
