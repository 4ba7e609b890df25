// Fixed-decimal numbers: an exact count of millionths with a state (valid, invalid, empty).
//
// The decimals of a class decide how it parses, shows and multiplies. Copying, assigning, adding and subtracting never round, and
// texts cut. Overflow gives the invalid state. Stores end with OnChanged ("notify"); computing into a result does not.
#pragma once

#include "Util/PUtil/values/NumFwd.h"
#include "Util/PUtil/values/PFormatBaseClass.h"
#include "Util/PUtil/values/PTypeInfo.h"

#include <algorithm>
#include <array>
#include <string_view>

enum class Rounding { HalfAwayFromZero, Truncate };

/// How CNum::ToText shows 1234.5 in a CNum2.
enum class NumberMode {
    Plain = 0,          ///< 1234,50; grouped only when a thousands character is given
    Grouped = 1,        ///< 1 234,50
    Trimmed = 2,        ///< 1234,5; grouped only when a thousands character is given
    GroupedTrimmed = 3, ///< 1 234,5
    Default = 4,        ///< as Plain
    GroupedMinTwo = 5,  ///< 1 234,50: trimmed, but to no fewer than two decimals
    Digits = 9,         ///< 123450
};

/// As a separator argument: the program's own decimal or thousands separator.
inline constexpr char16_t usualSeparator = 1;
inline constexpr char16_t noBreakSpace = 0xA0;

/// Numbers are Swedish whatever the machine's locale.
constexpr char16_t GetDecimalSeparator()
{
    return u',';
}
constexpr char16_t GetThousandsSeparator()
{
    return noBreakSpace;
}

class CNum : public CPTypeInfo, public CPFormatBaseClass {
public:
    static constexpr int maxDecimals = 6;
    static constexpr qint64 millionthsPerUnit = 1'000'000;

    CNum() = default;
    CNum(int wholeUnits) : value(wholeUnits * millionthsPerUnit) {}
    /// Would silently lose the decimals; see CNum2FromDouble and the literals _kr and _num.
    CNum(double) = delete;
    CNum(const CNum&) = default;

    TypeId GetTypeId() const override { return TypeId(int(TypeId::Num0) + GetDecimals()); }
    virtual int GetDecimals() const { return maxDecimals; }
    /// The change hook, with which bound values redisplay and cells recalculate.
    virtual void OnChanged() {}

    ValueState GetState() const { return state; }
    bool IsEmpty() const { return state == ValueState::Empty; }
    bool IsInvalid() const { return state == ValueState::Invalid; }
    /// Also true for an empty and an invalid number, which hold 0.
    bool IsZero() const { return value == 0; }
    qint64 Millionths() const { return value; }

    // Stores that notify.
    CNum& operator=(const CNum& other)
    {
        CopyNoNotify(other);
        OnChanged();
        return *this;
    }
    CNum& operator=(int wholeUnits) { return *this = CNum(wholeUnits); }
    /// A double is taken by name only (AssignDouble, CNum2FromDouble), never by a plain assignment that hides its rounding.
    CNum& operator=(double) = delete;
    /// Rounds half away from zero to six decimals, and notifies.
    CNum& AssignDouble(double x);
    CNum& operator+=(const CNum& other)
    {
        Add(other, *this);
        OnChanged();
        return *this;
    }
    CNum& operator-=(const CNum& other)
    {
        Subtract(other, *this);
        OnChanged();
        return *this;
    }
    CNum& operator*=(const CNum& other);
    CNum& SetRoundedToWhole(double x);
    CNum& SetFromDoubleAndNotify(double x) { return SetRoundedToWhole(x); }
    CNum& SetTruncatedToWhole(double x);
    CNum& AssignTruncatedToWhole(const CNum& source);
    void SetInvalid() { SetState(ValueState::Invalid); }
    void SetEmpty() { SetState(ValueState::Empty); }
    /// Valid does nothing at all.
    void SetState(ValueState newState);
    /// An invalid number stays as it is.
    void AddRaw(int millionths);

    // Stores that do not notify.
    void CopyNoNotify(const CNum& other)
    {
        value = other.value;
        state = other.state;
    }
    void SetInvalidNoNotify() { SetStateNoNotify(ValueState::Invalid); }
    /// Valid keeps the value.
    void SetStateNoNotify(ValueState newState);
    /// The most negative count stands for an overflow: it gives invalid and false.
    bool SetRawRounded(qint64 millionths, Rounding rounding, int decimals);
    void AssignDoubleRounded(Rounding rounding, int decimals, double x);
    CNum& AssignRounded(const CNum& source, Rounding rounding, int decimals);
    /// Half away from zero. Decimals -1, -2 and -3 give tens, hundreds and thousands.
    CNum& Round(int decimals);
    CNum& Truncate(int decimals);

    // Arithmetic into a result, which may be an operand. An empty operand counts as 0 and an invalid one gives invalid.
    void Add(const CNum& right, CNum& result) const
    {
        qint64 sum = 0;
        const bool overflow = __builtin_add_overflow(value, right.value, &sum);
        result.Store(sum, overflow || IsInvalid() || right.IsInvalid() ? ValueState::Invalid : ValueState::Valid);
    }
    void Subtract(const CNum& right, CNum& result) const
    {
        qint64 difference = 0;
        const bool overflow = __builtin_sub_overflow(value, right.value, &difference);
        result.Store(difference, overflow || IsInvalid() || right.IsInvalid() ? ValueState::Invalid : ValueState::Valid);
    }
    /// Cuts this number to its d decimals and the right one to 6 - d; the product is not rounded.
    void Multiply(const CNum& right, CNum& result) const;
    /// The exact product, rounded to the decimals of the result. An invalid operand counts as 0.
    static void MultiplyRounded(const CNum& a, const CNum& b, CNum& result, Rounding rounding = Rounding::HalfAwayFromZero);
    /// Rounds to millionths and then to the decimals of the result. An invalid operand counts as 0. A failure notifies the result.
    static void Divide(const CNum& dividend, const CNum& divisor, CNum& result, Rounding rounding);
    static void DivideRounded(const CNum& dividend, const CNum& divisor, CNum& result);
    /// Empty gives a valid 0. A failure notifies the result.
    static void Negate(const CNum& source, CNum& result);
    static void NegateKeepEmpty(const CNum& source, CNum& result);

    /// -1, 0 or 1 by the values alone. Sort with this: the operators are no order.
    int Compare(const CNum& other) const { return (value > other.value) - (value < other.value); }
    /// Whole units, toward zero and clamped.
    int ToInt() const;
    double ToDouble() const { return double(value) / millionthsPerUnit; }
    /// 0 below one unit, -1 when invalid.
    int CountIntegerDigits() const;

    /// The digits, whatever the state. Without a decimal character the decimals follow the whole units directly.
    QString ToDigits(char16_t decimalChar, char16_t thousandsChar) const;
    /// "#" when invalid, no text when empty.
    QString ToText(NumberMode mode = NumberMode::Plain, char16_t decimalChar = usualSeparator, char16_t thousandsChar = noSeparator) const;
    /// ToText(NumberMode::Plain, u'.') in ASCII, written into the room without allocation: the text of a number in a file, which
    /// may hold millions.
    static constexpr int fileTextRoom = 32;
    std::string_view ToFileText(std::array<char, fileTextRoom>& room) const;
    /// The same text of a valid number with these millionths and decimals, written at `out`, which has room for fileTextRoom
    /// characters; the count written. For a writer that holds numbers packed, without a number made of each.
    static int WriteFileText(qint64 millionths, int decimals, char* out);
    /// "%N" plain and "%E" grouped; h trims, "%2hE" keeps two decimals, "%mN" is the form for files.
    QString Format(const FormatSpec& spec) const override;
    /// Rounds to the class's decimals and notifies. No text gives empty; false means invalid. Files use Parse(text, u'.').
    bool Parse(QStringView text, char16_t decimalChar = usualSeparator, char16_t thousandsChar = usualSeparator);

protected:
    void Store(qint64 millionths, ValueState newState = ValueState::Valid)
    {
        value = newState == ValueState::Valid ? millionths : 0;
        state = newState;
    }

private:
    qint64 value = 0;
    ValueState state = ValueState::Valid;
};

/// CNum0 to CNum6. A subclass needs `using CNum2::operator=;`.
template <int Decimals>
class FixedNum : public CNum {
public:
    FixedNum() = default;
    FixedNum(int wholeUnits) : CNum(wholeUnits) {}
    FixedNum(double) = delete;
    /// Keeps all six decimals of the source.
    FixedNum(const CNum& other) : CNum(other) {}

    static FixedNum FromMillionths(qint64 millionths)
    {
        FixedNum result;
        result.Store(millionths);
        return result;
    }
    static FixedNum Empty() { return InState(ValueState::Empty); }
    static FixedNum Invalid() { return InState(ValueState::Invalid); }
    /// The number that Parse reads; invalid when it fails.
    static FixedNum FromText(QStringView text, char16_t decimalChar = usualSeparator, char16_t thousandsChar = usualSeparator)
    {
        FixedNum result;
        result.Parse(text, decimalChar, thousandsChar);
        return result;
    }

    using CNum::operator=;
    FixedNum& operator=(double) = delete;
    /// Only an amount is rounded to its decimals here; the other kinds keep six.
    FixedNum& AssignDouble(double x)
    {
        AssignDoubleRounded(Rounding::HalfAwayFromZero, Decimals == 2 ? Decimals : maxDecimals, x);
        OnChanged();
        return *this;
    }

    int GetDecimals() const override { return Decimals; }

private:
    static FixedNum InState(ValueState newState)
    {
        FixedNum result;
        result.Store(0, newState);
        return result;
    }
};

/// CNum0E to CNum6E: numbers that start empty, for fields that are blank until something is entered.
template <int Decimals>
class FixedNumE : public FixedNum<Decimals> {
public:
    FixedNumE() { this->Store(0, ValueState::Empty); }
    FixedNumE(const CNum& other) : FixedNum<Decimals>(other) {}
    using FixedNum<Decimals>::FixedNum;
    using FixedNum<Decimals>::operator=;
};

// Every comparison with an invalid number is false, also !=. An empty number equals 0.
bool operator==(const CNum& a, const CNum& b);
bool operator!=(const CNum& a, const CNum& b);
bool operator<(const CNum& a, const CNum& b);
bool operator<=(const CNum& a, const CNum& b);
bool operator>(const CNum& a, const CNum& b);
bool operator>=(const CNum& a, const CNum& b);

template <int X>
FixedNum<X> operator-(const FixedNum<X>& source)
{
    FixedNum<X> result;
    CNum::Negate(source, result);
    return result;
}

template <int X, int Y>
FixedNum<std::max(X, Y)> operator+(const FixedNum<X>& left, const FixedNum<Y>& right)
{
    FixedNum<std::max(X, Y)> result;
    left.Add(right, result);
    return result;
}

template <int X, int Y>
FixedNum<std::max(X, Y)> operator-(const FixedNum<X>& left, const FixedNum<Y>& right)
{
    FixedNum<std::max(X, Y)> result;
    left.Subtract(right, result);
    return result;
}

/// The operand with fewer decimals stands to the left, or the other would lose digits. For a rounded product see CNum2Product.
template <int X, int Y>
    requires(X <= Y)
FixedNum<Y> operator*(const FixedNum<X>& left, const FixedNum<Y>& right)
{
    FixedNum<Y> result;
    left.Multiply(right, result);
    return result;
}

template <int X>
FixedNum<X> Abs(const FixedNum<X>& number)
{
    return number.Millionths() < 0 ? -number : number;
}

/// Exact constants that never pass through floating point: 1234.50_kr is a CNum2 and 0.206_num a CNum6.
CNum2 operator""_kr(const char* digits);
CNum6 operator""_num(const char* digits);

/// In place, and notifies.
void TruncateToHundreds(CNum& number);

int ClampInt(int value, int low, int high);
int ClampToInt32(qint64 value);

/// The calculations that give a new number with the decimals of its name, such as CNum2Quotient(a, b) and CNum0Rounded(a).
namespace NumMath {

template <int Decimals>
struct NegatedKeepEmpty {
    FixedNum<Decimals> operator()(const CNum& source) const
    {
        FixedNum<Decimals> result;
        CNum::NegateKeepEmpty(source, result);
        return result;
    }
};

template <int Decimals, auto operation>
struct Binary {
    FixedNum<Decimals> operator()(const CNum& a, const CNum& b, Rounding rounding = Rounding::HalfAwayFromZero) const
    {
        FixedNum<Decimals> result;
        operation(a, b, result, rounding);
        return result;
    }
};
template <int Decimals>
using Quotient = Binary<Decimals, &CNum::Divide>;
template <int Decimals>
using Product = Binary<Decimals, &CNum::MultiplyRounded>;

template <int Decimals>
struct FromPercent {
    FixedNum<Decimals> operator()(const CNum& percent) const { return Product<Decimals>()(percent, 0.01_kr); }
};

template <int Decimals, Rounding rounding>
struct Reduced {
    FixedNum<std::max(Decimals, 0)> operator()(const CNum& source) const { return CNum().AssignRounded(source, rounding, Decimals); }
};
template <int Decimals>
using Rounded = Reduced<Decimals, Rounding::HalfAwayFromZero>;
template <int Decimals>
using Truncated = Reduced<Decimals, Rounding::Truncate>;

template <int Decimals>
struct FromDouble {
    FixedNum<Decimals> operator()(double x) const
    {
        FixedNum<Decimals> result;
        result.AssignDoubleRounded(Rounding::HalfAwayFromZero, Decimals, x);
        return result;
    }
};

} // namespace NumMath

inline constexpr NumMath::NegatedKeepEmpty<0> CNum0NegatedKeepEmpty;
inline constexpr NumMath::NegatedKeepEmpty<1> CNum1NegatedKeepEmpty;
inline constexpr NumMath::NegatedKeepEmpty<2> CNum2NegatedKeepEmpty;
inline constexpr NumMath::NegatedKeepEmpty<3> CNum3NegatedKeepEmpty;
inline constexpr NumMath::NegatedKeepEmpty<4> CNum4NegatedKeepEmpty;
inline constexpr NumMath::NegatedKeepEmpty<5> CNum5NegatedKeepEmpty;
inline constexpr NumMath::NegatedKeepEmpty<6> CNum6NegatedKeepEmpty;

inline constexpr NumMath::Quotient<0> CNum0Quotient;
inline constexpr NumMath::Quotient<1> CNum1Quotient;
inline constexpr NumMath::Quotient<2> CNum2Quotient;
inline constexpr NumMath::Quotient<3> CNum3Quotient;
inline constexpr NumMath::Quotient<4> CNum4Quotient;
inline constexpr NumMath::Quotient<5> CNum5Quotient;
inline constexpr NumMath::Quotient<6> CNum6Quotient;

inline constexpr NumMath::Product<0> CNum0Product;
inline constexpr NumMath::Product<1> CNum1Product;
inline constexpr NumMath::Product<2> CNum2Product;
inline constexpr NumMath::Product<3> CNum3Product;
inline constexpr NumMath::Product<4> CNum4Product;
inline constexpr NumMath::Product<5> CNum5Product;
inline constexpr NumMath::Product<6> CNum6Product;

inline constexpr NumMath::FromPercent<2> CNum2FromPercent;
inline constexpr NumMath::FromPercent<3> CNum3FromPercent;
inline constexpr NumMath::FromPercent<4> CNum4FromPercent;
inline constexpr NumMath::FromPercent<5> CNum5FromPercent;
inline constexpr NumMath::FromPercent<6> CNum6FromPercent;

inline constexpr NumMath::Truncated<0> CNum0Truncated;
inline constexpr NumMath::Truncated<1> CNum1Truncated;
inline constexpr NumMath::Truncated<2> CNum2Truncated;
inline constexpr NumMath::Truncated<3> CNum3Truncated;
inline constexpr NumMath::Truncated<4> CNum4Truncated;
inline constexpr NumMath::Truncated<5> CNum5Truncated;

inline constexpr NumMath::Rounded<0> CNum0Rounded;
inline constexpr NumMath::Rounded<1> CNum1Rounded;
inline constexpr NumMath::Rounded<2> CNum2Rounded;
inline constexpr NumMath::Rounded<3> CNum3Rounded;
inline constexpr NumMath::Rounded<4> CNum4Rounded;
inline constexpr NumMath::Rounded<5> CNum5Rounded;

inline constexpr NumMath::FromDouble<0> CNum0FromDouble;
inline constexpr NumMath::FromDouble<1> CNum1FromDouble;
inline constexpr NumMath::FromDouble<2> CNum2FromDouble;
inline constexpr NumMath::FromDouble<3> CNum3FromDouble;
inline constexpr NumMath::FromDouble<4> CNum4FromDouble;
inline constexpr NumMath::FromDouble<5> CNum5FromDouble;
inline constexpr NumMath::FromDouble<6> CNum6FromDouble;

inline constexpr NumMath::Rounded<-1> CNum0RoundedToTens;
inline constexpr NumMath::Rounded<-2> CNum0RoundedToHundreds;
inline constexpr NumMath::Rounded<-3> CNum0RoundedToThousands;
inline constexpr NumMath::Truncated<-1> CNum0TruncatedToTens;
inline constexpr NumMath::Truncated<-2> CNum0TruncatedToHundreds;
inline constexpr NumMath::Truncated<-3> CNum0TruncatedToThousands;
