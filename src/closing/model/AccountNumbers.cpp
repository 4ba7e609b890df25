/*
 * Turns texts into account numbers and intervals, and sorts numbers by the ranges they fall in.
 * Most range tests first shorten a number to four digits, so that a longer account follows the
 * four-digit one it belongs to. Field codes are handled as plain numbers, apart from a small table
 * of codes that changed with the tax period.
 */
#include "closing/model/AccountNumbers.h"

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/Tokens.h"

#include <algorithm>

namespace {

constexpr int highestThreeDigitAccount = 999;
constexpr int lowestFieldCodePair = 100000;
constexpr int fieldCodeModulus = 10000;
constexpr int firstPeriodWithMovedCodes = 20174;

struct MovedFieldCode {
    CompanyType companyType;
    int account;
    int before;
    int after;
};

constexpr MovedFieldCode movedFieldCodes[] = {
    {CompanyType::Partnership, 1685, 7264, 7234},    {CompanyType::LimitedCompany, 2371, 7353, 7354},
    {CompanyType::LimitedCompany, 2473, 7367, 7369}, {CompanyType::LimitedCompany, 2873, 7367, 7369},
    {CompanyType::LimitedCompany, 8123, 7415, 7423}, {CompanyType::LimitedCompany, 8133, 7415, 7423}};

} // namespace

int LeadingNumber(QStringView text)
{
    // As strtoll reads it: blanks as the C library counts them, a sign, and digits, the number held at the ends of the range.
    const auto isBlank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype at = 0;
    while (at < text.size() && isBlank(text[at].unicode()))
        ++at;
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    // Holding the value here at each digit keeps a long row of digits from overflowing:
    // 99999999999 stops at 4294967296 and is then clamped to 2147483647.
    constexpr qint64 beyondInt32 = qint64(1) << 32;
    qint64 value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min(value * 10 + (text[at].unicode() - u'0'), beyondInt32);
    return ClampToInt32(negative ? -value : value);
}

// Drops digits from the right until four remain. A number with fewer digits, or a negative one,
// comes back unchanged.
int FourDigitAccountNumber(int number)
{
    while (number > highestFourDigitAccount)
        number /= 10;
    return number;
}

bool FourDigitInRange(int low, int number, int high)
{
    return AccountInterval{low, high}.Contains(FourDigitAccountNumber(number));
}

bool IsSelfBasedAccount(int number)
{
    // The first test takes the number as it stands, the second its first four digits: 950 and
    // 90001 both pass, 1910 does not.
    return AccountInterval{0, highestThreeDigitAccount}.Contains(number) || FourDigitInRange(9000, number, 9999);
}

void AccountIntervals::Add(AccountInterval interval)
{
    // An interval from -5 to 20 is kept as 0 to 20. One from 10000 to 10005 is cut to 10000 to
    // 9999, which is empty and left out.
    const AccountInterval kept{std::max(interval.low, 0), std::min(interval.high, highestFourDigitAccount)};
    if (kept.low <= kept.high)
        intervals.append(kept);
}

// The number is not shortened here: 19101 is not found in an interval that holds only 1910.
bool AccountIntervals::Contains(int number) const
{
    return number != 0 && std::ranges::any_of(intervals, [number](AccountInterval interval) { return interval.Contains(number); });
}

// Intervals that overlap give the shared numbers more than once.
QList<int> AccountIntervals::Numbers() const
{
    QList<int> numbers;
    for (const auto [low, high] : intervals) {
        for (int number = low; number <= high; ++number)
            numbers.append(number);
    }
    return numbers;
}

std::optional<AccountInterval> ParseAccountInterval(const QString& item)
{
    const QString lowText = GetTokenByChar(item, 0, u'-');
    if (lowText.isEmpty())
        return std::nullopt;
    const int low = LeadingNumber(lowText);
    const int high = LeadingNumber(GetTokenByChar(item, 1, u'-'));
    // Without a second number, as in "1910" or "1920-", the item means one account. "1922-1920"
    // gives nothing, and neither does "1920-1920".
    if (high == 0)
        return AccountInterval{low, low};
    return high > low ? std::optional(AccountInterval{low, high}) : std::nullopt;
}

AccountIntervals ParseAccountIntervals(const QString& text)
{
    AccountIntervals intervals;
    // Both ways of writing an interval become one before the split, so "3000..3001" is read as
    // "3000-3001". In "1910,,1930" the empty item stops the reading and 1930 is not included.
    for (const QString& item : QString(text).replace("..", "-").split(u',')) {
        if (item.isEmpty())
            break;
        if (const auto interval = ParseAccountInterval(item))
            intervals.Add(*interval);
    }
    return intervals;
}

std::optional<FieldCodePair> SplitFieldCodePair(int code)
{
    if (!IsFieldCodePair(code))
        return std::nullopt;
    // The first four digits are the debit code and the last four the credit code: 72017301 gives
    // 7201 and 7301.
    return FieldCodePair{.debit = FourDigitAccountNumber(code), .credit = code % fieldCodeModulus};
}

bool IsFieldCodePair(int code)
{
    return code >= lowestFieldCodePair;
}

// A code moves only when company type, account and old code all match. For a limited company,
// account 2371 with code 7353 gives 7354 from period 20174 on and stays 7353 before it. The
// account is compared in full, so 23711 keeps its code.
int AdjustOldFieldCode1(int account, int code, CompanyType companyType, int taxPeriodCode)
{
    if (taxPeriodCode < firstPeriodWithMovedCodes)
        return code;
    for (const MovedFieldCode& moved : movedFieldCodes) {
        if (moved.companyType == companyType && moved.account == account && moved.before == code)
            return moved.after;
    }
    return code;
}
