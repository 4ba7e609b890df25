/*
 * Pins down the decimal number classes, which hold a signed 64-bit count of millionths and a state
 * of valid, empty or invalid. Values come in through construction, text or a double, pass through
 * arithmetic and go out as text; Exact shows what is stored, with "empty" and # for the other two
 * states. The number of decimals in a class steers its text, products and quotients, while sums
 * keep what they are given. A result outside the range becomes invalid instead of wrapping.
 * OnChanged reports stores, and the last two tests cover the integer classes in the same way.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"

#include <cmath>
#include <type_traits>

namespace {

// 9223372036854.775807, the top of the 64-bit range in millionths. The smallest number below ends
// in 808, so one step out of either must overflow.
const CNum2 largest = CNum2::FromMillionths(std::numeric_limits<qint64>::max());
const CNum2 smallest = CNum2::FromMillionths(std::numeric_limits<qint64>::min());
const CNum2 invalid = CNum2::Invalid();
const CNum2E empty;

// Counts the calls to OnChanged. The using line is needed because the struct's own assignment
// operators would otherwise hide those of CNum2.
struct WatchedAmount : CNum2 {
    using CNum2::operator=;
    void OnChanged() override { ++changes; }
    int changes = 0;
};

template <class A, class B>
concept Multipliable = requires(A a, B b) { a* b; };
// Two and four decimals make six, so such a product is exact in millionths. The order matters:
// CNum4 times CNum2 does not compile.
static_assert(Multipliable<CNum2E, CNum4> && !Multipliable<CNum4, CNum2>);
static_assert(std::same_as<decltype(CNum4() + CNum2E()), CNum4>);
static_assert(!std::is_constructible_v<CNum2, double> && !std::is_constructible_v<CNum2E, double>);

} // namespace

TEST(Num, KnowsItsKindAndStartingState)
{
    // The ids are compared as plain numbers, so renumbering the enum fails here.
    EXPECT_EQ(int(CNum().GetTypeId()), 14);
    EXPECT_EQ(int(CNum1().GetTypeId()), 9);
    EXPECT_EQ(int(empty.GetTypeId()), 10);
    EXPECT_EQ(Exact(CNum2()), "0");
    EXPECT_EQ(Exact(empty), "empty");
    EXPECT_EQ(Exact(CNum2E(7)), "7");
}

TEST(Num, AddsWithoutRoundingAndCarriesTheInvalidState)
{
    EXPECT_EQ(Exact(empty + 5_kr), "5");
    // Neither construction nor the sum rounds: CNum0 has no decimals of its own, yet 12.34 - 20
    // gives -7.66.
    EXPECT_EQ(Exact(CNum0(12.34_kr) - CNum0(20)), "-7.66");
    // Invalid operands and overflow end alike, in the invalid state with a count of 0. Negating
    // the smallest number fails because the 64-bit range reaches one step further below zero than
    // above it.
    for (const CNum2& result : {invalid + 5_kr, 5_kr - invalid, largest + 0.01_kr, smallest - 0.01_kr, -smallest, -invalid}) {
        EXPECT_TRUE(result.IsInvalid());
        EXPECT_EQ(result.Millionths(), 0);
    }
    // Plain minus turns empty into 0. The named function on the next line keeps empty as it is.
    EXPECT_EQ(Exact(-empty), "0");
    EXPECT_EQ(Exact(CNum2NegatedKeepEmpty(empty)), "empty");
}

TEST(Num, MultiplyCutsItsOperandsWhereProductRoundsTheResult)
{
    EXPECT_EQ(Exact(12.34_kr * 0.25_kr), "3.085");
    // The left side is cut to two decimals and the right to four: 1.23 * 1.0001 = 1.230123.
    // Rounding them first would give 1.24 * 1.0002.
    EXPECT_EQ(Exact(CNum2(1.239_num) * 1.00019_num), "1.230123");
    EXPECT_EQ(Exact(largest * 2_kr), "#");
    EXPECT_EQ(Exact(invalid * 2_kr), "#");
    // The exact product is -3.085, and the half is rounded away from zero. Truncating its positive
    // counterpart gives 3.08.
    EXPECT_EQ(Exact(CNum2Product(12.34_kr, -0.25_kr)), "-3.09");
    EXPECT_EQ(Exact(CNum2Product(12.34_kr, 0.25_kr, Rounding::Truncate)), "3.08");
    // The exact product is 205999999999.99794. Counted in millionths the factors multiply to about
    // 2 * 10^23, far beyond 64 bits, so the step before the rounding needs more room than the
    // result.
    EXPECT_EQ(Exact(CNum2Product(999'999'999'999.99_kr, 0.206_num)), "206000000000");
    EXPECT_EQ(Exact(CNum2Product(largest, 1.5_kr)), "#");
    // An invalid factor gives 0 here, whereas the * operator above gives an invalid result.
    EXPECT_EQ(Exact(CNum2Product(invalid, 2)), "0");
    EXPECT_EQ(Exact(CNum4FromPercent(12.345_num)), "0.1235");
}

TEST(Num, DividesToMillionthsAndThenToItsDecimals)
{
    EXPECT_EQ(Exact(CNum2Quotient(2, -3)), "-0.67");
    EXPECT_EQ(Exact(CNum2Quotient(2, 3, Rounding::Truncate)), "0.66");
    // Two roundings follow each other: 0.0049996 becomes 0.005000 in millionths, and that becomes
    // 0.01. Rounding once would give 0.
    EXPECT_EQ(Exact(CNum2Quotient(0.049996_num, 10)), "0.01");
    // 1.5 millionths become 2, but the 0.5 millionths on the next line become 0.
    EXPECT_EQ(Exact(CNum6Quotient(0.000003_num, 2)), "0.000002");
    EXPECT_EQ(Exact(CNum6Quotient(0.000001_num, 2)), "0");
    EXPECT_EQ(Exact(CNum6Quotient(largest - 1_kr, largest)), "1");
    // An invalid dividend gives 0. An empty divisor counts as zero, and that division is invalid.
    EXPECT_EQ(Exact(CNum2Quotient(invalid, 2)), "0");
    EXPECT_EQ(Exact(CNum2Quotient(1, empty)), "#");
    EXPECT_EQ(Exact(CNum2Quotient(largest, 0.5_kr)), "#");
}

TEST(Num, RoundsHalfAwayFromZeroAndTruncatesTowardIt)
{
    // Negative decimals round to tens, hundreds or thousands and stop there: -7 acts as -3, so
    // 1500 becomes 2000. Nine decimals change nothing, as six are stored. Rounding the largest
    // number would need 9223372036855, which does not fit, while cutting it to 9223372036854 does.
    const struct {
        CNum6 value;
        int decimals;
        const char *rounded, *truncated;
    } cases[] = {{1.005_num, 2, "1.01", "1"},        {-1.005_num, 2, "-1.01", "-1"}, {-2.7_num, 0, "-3", "-2"},
                 {1250, -2, "1300", "1200"},         {1500, -7, "2000", "1000"},     {0.123456_num, 9, "0.123456", "0.123456"},
                 {largest, 0, "#", "9223372036854"}, {empty, 0, "empty", "empty"},   {invalid, 0, "#", "#"}};
    for (const auto& [value, decimals, rounded, truncated] : cases) {
        // Round and Truncate change the object they are called on, so each gets a copy of its own.
        EXPECT_EQ(Exact(CNum6(value).Round(decimals)), rounded);
        EXPECT_EQ(Exact(CNum6(value).Truncate(decimals)), truncated);
    }
    EXPECT_EQ(Exact(CNum0RoundedToTens(-15)), "-20");
    EXPECT_EQ(Exact(CNum0TruncatedToThousands(1999)), "1000");
}

TEST(Num, TakesADoubleThroughMillionths)
{
    // Neither construction nor assignment takes a double silently: each rounding is asked for by name.
    static_assert(!std::is_constructible_v<CNum2, double> && !std::is_assignable_v<CNum2&, double>);
    static_assert(!std::is_assignable_v<CNum&, double> && !std::is_assignable_v<CNum0E&, float>);
    EXPECT_EQ(Exact(CNum2().AssignDouble(-0.125)), "-0.13");
    // The double is first rounded to millionths, which gives 0.005000, and only then to two
    // decimals.
    EXPECT_EQ(Exact(CNum2E().AssignDouble(0.0049999996)), "0.01");
    // CNum0 keeps the decimals of a double, just as it keeps those of a number it is built from.
    EXPECT_EQ(Exact(CNum0().AssignDouble(0.125)), "0.125");
    // In millionths 2.4999996 is 2.500000 and so rounds up to 3. In the same way 1.9999996 is
    // already 2 when it is truncated.
    EXPECT_EQ(Exact(CNum2().SetRoundedToWhole(2.4999996)), "3");
    EXPECT_EQ(Exact(CNum2().SetTruncatedToWhole(1.9999996)), "2");
    EXPECT_EQ(Exact(CNum2().SetTruncatedToWhole(-2.9)), "-2");
    // The first two lie outside the range of about 9.22 * 10^12 on either side of zero, and the
    // third is not a number.
    for (const double x : {1e300, -9.3e12, std::nan("")})
        EXPECT_EQ(Exact(CNum2().AssignDouble(x)), "#");
}

TEST(Num, NoComparisonHoldsForAnInvalidNumber)
{
    // Even != is false for an invalid number, so !(a == b) and a != b are not the same test here.
    EXPECT_FALSE(invalid == 0 || invalid != 0 || 1_kr != invalid || invalid < 1 || invalid <= 0 || invalid > -1 || invalid >= 0);
    EXPECT_TRUE(empty == 0 && 1_kr != 2 && 1_kr < 1.01_kr && 1_kr <= 1 && 0 > -1_kr && 1_kr >= 1);
    // Compare still has to return an order and gives -1, so its result alone does not reveal an
    // invalid number.
    EXPECT_EQ(invalid.Compare(1), -1);
}

TEST(Num, GivesItsWholeUnits)
{
    // The value is too large for an int and stops at the int maximum instead of wrapping.
    EXPECT_EQ((3'000'000'000.5_kr).ToInt(), 2'147'483'647);
    EXPECT_EQ((-7.9_kr).ToInt(), -7);
    EXPECT_EQ((0.5_kr).CountIntegerDigits(), 0);
    EXPECT_EQ((-123.45_kr).CountIntegerDigits(), 3);
    // -1 keeps an invalid number apart from 0.5, which has 0 digits before the decimal sign.
    EXPECT_EQ(invalid.CountIntegerDigits(), -1);
}

TEST(Num, StoresNotifyOnceAndCalculationsOnlyOnFailure)
{
    using Operation = void (*)(WatchedAmount&);
    // Each of these must call OnChanged exactly once, even where it both rounds and stores. The
    // last two are calculations that notify because they fail: a division by zero and the negation
    // of an invalid number.
    const Operation notifying[] = {[](auto& n) { n = 1_kr; },
                                   [](auto& n) { n = CNum4(1); },
                                   [](auto& n) { n = 1; },
                                   [](auto& n) { n.AssignDouble(1.5); },
                                   [](auto& n) { n += 1; },
                                   [](auto& n) { n -= 1; },
                                   [](auto& n) { n *= 2; },
                                   [](auto& n) { n.AddRaw(1); },
                                   [](auto& n) { n.SetEmpty(); },
                                   [](auto& n) { n.SetInvalid(); },
                                   [](auto& n) { n.Parse(u"x"); },
                                   [](auto& n) { n.SetTruncatedToWhole(1.5); },
                                   [](auto& n) { TruncateToHundreds(n); },
                                   [](auto& n) { CNum::DivideRounded(1, 0, n); },
                                   [](auto& n) { CNum::Negate(invalid, n); }};
    // Add and MultiplyRounded stay silent even for an invalid operand or an overflow, unlike
    // DivideRounded and Negate above. Code that calculates into a number with these must not count
    // on OnChanged.
    const Operation silent[] = {[](auto& n) { n.CopyNoNotify(1); },
                                [](auto& n) { n.SetState(ValueState::Valid); },
                                [](auto& n) { n.Round(0); },
                                [](auto& n) { n.Add(invalid, n); },
                                [](auto& n) { n.Multiply(2, n); },
                                [](auto& n) { CNum::MultiplyRounded(largest, 2, n); },
                                [](auto& n) { CNum::DivideRounded(1, 3, n); },
                                [](auto& n) { CNum::Negate(1, n); }};
    // Each operation gets a fresh number, so the counts do not add up from one to the next.
    const auto changesBy = [](Operation operation) {
        WatchedAmount amount;
        operation(amount);
        return amount.changes;
    };
    EXPECT_THAT(notifying, testing::Each(testing::ResultOf(changesBy, 1)));
    EXPECT_THAT(silent, testing::Each(testing::ResultOf(changesBy, 0)));
}

TEST(NumText, ParsesWhatAUserTypes)
{
    // A point groups digits and needs three after it: 58.800 is 58800, while 1.5 and 100.25 are
    // refused instead of being read as decimals. One text may not mix grouping signs. Surplus
    // decimals are rounded, so 1.234,567 gives 1234.57. A minus sign alone is 0, but a comma alone
    // is refused. 18446744073709551617 is 2^64 + 1 and would come out as 1 if the digits were
    // summed without a limit.
    const struct {
        QStringView text;
        const char* value;
    } cases[] = {{u"1 234,56", "1234.56"},
                 {u"1\u00A0234 567", "1234567"},
                 {u"1.234,567", "1234.57"},
                 {u"12,3449", "12.34"},
                 {u"-0,005", "-0.01"},
                 {u"58.800", "58800"},
                 {u"1.234.567,50", "1234567.5"},
                 {u" 5", "5"},
                 {u"-", "0"},
                 {u",5", "0.5"},
                 {u"5,", "5"},
                 {u"999999999999,99", "999999999999.99"},
                 {u"", "empty"},
                 {u"1000000000000", "#"},
                 {u"18446744073709551617", "#"},
                 {u"1.234 567", "#"},
                 {u"100.25", "#"},
                 {u"31.42", "#"},
                 {u"1.5", "#"},
                 {u"1.2345", "#"},
                 {u"1234.567", "#"},
                 {u"1.234.56", "#"},
                 {u".5", "#"},
                 {u",", "#"},
                 {u"-,", "#"},
                 {u"abc", "#"},
                 {u"+5", "#"},
                 {u"5-", "#"},
                 {u"1,23 ", "#"},
                 {u"1,2,3", "#"}};
    for (const auto& [text, value] : cases) {
        // Starts at 77, so that a refused text that left the old number in place would be noticed.
        CNum2 number = 77;
        EXPECT_EQ(number.Parse(text), std::string(value) != "#") << text;
        EXPECT_EQ(Exact(number), value) << text;
    }
}

TEST(NumText, ParsesWithGivenSeparators)
{
    // With the point as decimal sign the comma is read as grouping, and its place is not checked,
    // so 100,50 is 10050.
    EXPECT_EQ(Exact(CNum2::FromText(u"100,50", u'.')), "10050");
    EXPECT_EQ(Exact(CNum0::FromText(u"-2.5", u'.')), "-3");
    EXPECT_EQ(Exact(CNum2::FromText(u"1_000", u'.', u'_')), "1000");
    // Without a grouping sign the leading space is refused, though the same text passes with the
    // default separators.
    EXPECT_EQ(Exact(CNum2::FromText(u" 5", u'.', noSeparator)), "#");
}

TEST(NumText, ShowsEachMode)
{
    using enum NumberMode;
    // Text cuts surplus decimals instead of rounding them: 3.085 shows as 3,08. The minus sign
    // stays even when the digits shown are all zero. A mode outside the enum, such as 7, works
    // like Plain. Digits leaves out the decimal sign, so 0.05 is 005.
    const struct {
        CNum2 value;
        NumberMode mode;
        QStringView text;
    } cases[] = {{1234.5_kr, Plain, u"1234,50"},
                 {1234.5_kr, Grouped, u"1\u00A0234,50"},
                 {1234.5_kr, Trimmed, u"1234,5"},
                 {1000, GroupedTrimmed, u"1\u00A0000"},
                 {1234, GroupedMinTwo, u"1\u00A0234,00"},
                 {1234.5_kr, NumberMode(7), u"1234,50"},
                 {0.05_kr, Digits, u"005"},
                 {-123, Grouped, u"-123,00"},
                 {3.085_num, Default, u"3,08"},
                 {-0.001_num, Plain, u"-0,00"},
                 {-0.001_num, Trimmed, u"-0"},
                 {invalid, Plain, u"#"},
                 {empty, Grouped, u""}};
    for (const auto& [value, mode, text] : cases)
        EXPECT_EQ(value.ToText(mode), text);
    EXPECT_EQ(CNum0(100).ToText(GroupedMinTwo), u"100,00");
    EXPECT_EQ(CNum0(1000).ToText(Trimmed, u'.', u'.'), u"1.000");
    // Two is the least number of decimals in this mode, not the most, so all four are shown.
    EXPECT_EQ((1.2345_num).ToText(GroupedMinTwo), u"1,2345");
    EXPECT_EQ(CNum6(smallest).ToDigits(u'.', u','), u"-9,223,372,036,854.775808");
}

// A file's text of a number is the plain text with a point, without an allocation of its own.
TEST(NumText, WritesTheTextOfAFile)
{
    const CNum2 amount = 1234.5_kr;
    const CNum0 whole(1000);
    const CNum2 belowZero = -0.001_num;
    const CNum6 six(smallest);
    // The numbers are held as references to the base class, so the object's own class decides the
    // decimals: two for amount, none for whole and six for six. The largest number is cut to .77,
    // not rounded to .78.
    const struct {
        const CNum& value;
        std::string_view text;
    } cases[] = {{amount, "1234.50"},           {whole, "1000"}, {belowZero, "-0.00"}, {six, "-9223372036854.775808"},
                 {largest, "9223372036854.77"}, {invalid, "#"},  {empty, ""}};
    for (const auto& [value, text] : cases) {
        // The text is written into this array, so the array has to live as long as the text is in
        // use.
        std::array<char, CNum::fileTextRoom> room;
        EXPECT_EQ(value.ToFileText(room), text);
        EXPECT_EQ(QString::fromLatin1(text), value.ToText(NumberMode::Plain, u'.'));
    }
}

TEST(Int, ReadsPlainDigitsThatFit)
{
    // Grouping, decimals and a plus sign are refused, and so is 2147483648, one more than an int
    // holds. Leading zeros are dropped, and a minus sign alone gives 0.
    const struct {
        QStringView text, shown;
    } cases[] = {{u"2147483647", u"2147483647"},
                 {u"-2147483648", u"-2147483648"},
                 {u"0042", u"42"},
                 {u"-", u"0"},
                 {u"", u""},
                 {u"2147483648", u"#"},
                 {u"1 000", u"#"},
                 {u"12,5", u"#"},
                 {u"+5", u"#"}};
    for (const auto& [text, shown] : cases) {
        // Starts at 7, so that a value left over after a refused text would be noticed.
        CInt integer(7);
        EXPECT_EQ(integer.SetFromText(text), shown != u"#") << text;
        EXPECT_EQ(integer.ToText(), shown);
    }
}

TEST(Int, SettersNotifyButCopyingDoesNot)
{
    struct Watched : CIntE {
        void OnChanged() override { ++changes; }
        int changes = 0;
    } integer;
    EXPECT_FALSE(integer.HasValue());
    // The state alone makes the number count as having a value. Unlike in CNum2, SetState notifies
    // here.
    integer.SetState(ValueState::Valid);
    EXPECT_TRUE(integer.HasValue());
    integer.SetValue(3);
    integer.SetFromText(u"x");
    // The refused text has wiped the earlier 3 instead of leaving it in place.
    EXPECT_EQ(integer.GetValue(), 0);
    // Named in full because the assignment operators of the derived classes hide this one. It
    // copies the 9 without a call to OnChanged.
    integer.CInt::operator=(CInt(9));
    EXPECT_EQ(integer.GetValue(), 9);
    // SetState, SetValue and the refused SetFromText make three.
    EXPECT_EQ(integer.changes, 3);
}
