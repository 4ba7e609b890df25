/*
 * Checks, stores and prints organisation numbers and personal numbers. SetText() passes the text
 * to CheckedDigits(), which tells the two kinds apart and gives a personal number its century, and
 * Store() then keeps digits and state together and calls OnChanged(). The later questions about
 * age, sex and birth date build on the twelve stored digits. CPOrgNoEx tries the same checks first
 * and keeps a short enough text as written when they fail.
 */
#include "Util/PUtil/values/POrgNo.h"

#include "Util/PUtil/values/PMod10String.h"

#include <optional>

namespace {

constexpr int shortLength = 10;
constexpr int longLength = 12;
constexpr int serialLength = 4;
// Where a person's number has the month, an organisation's has 20 or more.
constexpr int firstOrganisationGroup = 20;
constexpr int coordinationDayOffset = 60;
constexpr int firstCentury = 18;
constexpr int lastCentury = 20;
constexpr int plusSignAge = 100;

int NumberAt(QStringView digits, int position, int length = 2)
{
    return digits.mid(position, length).toInt();
}

// The century of a ten-digit personal number. A plus sign means an age of 100 or more.
int GuessCentury(QStringView digits, QChar sign)
{
    const CPDate today;
    const int century = today.GetYear() / 100;
    const int year = century * 100 + NumberAt(digits, 0);
    const int month = NumberAt(digits, 2);
    if (year == today.GetYear() && month != 0 && std::pair(month, NumberAt(digits, 4)) > std::pair(today.GetMonth(), today.GetDay()))
        return century - 1;
    // With a current year of 2024, "85" reads as 2085, which lies ahead, so the century is 19; a
    // plus sign makes it 18.
    return century - (year > today.GetYear()) - (sign == u'+');
}

bool HasPossibleBirthDate(QStringView digits)
{
    const int century = NumberAt(digits, 0);
    const CPDate born = BirthDateFromDigits(digits);
    // Month and day are tested together for zero, because BirthDateFromDigits() turns month 0 into
    // 1 January and would let "19850000" pass.
    return century >= firstCentury && century <= lastCentury && NumberAt(digits, 4, 4) != 0 && born.HasDate() && !(born > CPDate());
}

// The digits to store, if the text passes every check.
std::optional<QString> CheckedDigits(QStringView text)
{
    if (text.size() < shortLength || text.size() > longLength + 1)
        return {};
    QString digits = text.toString();
    QChar sign = u'-';
    // An odd length means a sign before the last four digits: in "850312-1231", 11 characters
    // long, it is at position 6.
    if (text.size() % 2 == 1) {
        const qsizetype signPosition = text.size() - serialLength - 1;
        sign = text[signPosition];
        digits.remove(signPosition, 1);
    }
    // The check digit covers the last ten digits, so a century in front is left out of the sum.
    if ((sign != u'-' && sign != u'+') || !CPMod10String::IsDigitsOnly(digits) || !CheckMod10(digits.right(shortLength), shortLength))
        return {};
    if (digits.size() == shortLength) {
        if (NumberAt(digits, 2) >= firstOrganisationGroup)
            return digits;
        digits.prepend(QString::number(GuessCentury(digits, sign)));
    }
    return HasPossibleBirthDate(digits) ? std::optional(digits) : std::nullopt;
}

} // namespace

CPOrgNo::CPOrgNo(QStringView text)
{
    CPOrgNo::SetText(text);
}

TypeId CPOrgNo::GetTypeId() const
{
    return TypeId::OrgNo;
}

QString CPOrgNo::Format(const FormatSpec& spec) const
{
    // An empty number is valid and prints as an empty text, not as "###".
    return spec.text == u"%O" && IsValid() ? ToText() : FormatRefusal();
}

bool CPOrgNo::Store(State newState, const QString& newDigits)
{
    digits = newDigits;
    state = newState;
    OnChanged();
    return newState != State::Invalid;
}

bool CPOrgNo::SetText(QStringView text, EmptyOrgNo empty)
{
    if (text.isEmpty() && empty == EmptyOrgNo::Allowed)
        return Store(State::Empty);
    // Checked before anything is stored, as the text may be a view of the digits that Store()
    // replaces. An accepted text calls OnChanged() twice, first in the invalid state.
    const std::optional<QString> checked = CheckedDigits(text);
    Store(State::Invalid);
    return checked && Store(State::Valid, *checked);
}

QString CPOrgNo::ToText(OrgNoStyle style) const
{
    if (!IsValid())
        return QStringLiteral("#");
    if (state != State::Valid)
        return digits;
    const bool prefixed = IsTenDigits() && (style == OrgNoStyle::Long || style == OrgNoStyle::TwelveDigits);
    QString text = prefixed ? QStringLiteral("16") + digits : digits;
    if (style == OrgNoStyle::Digits || style == OrgNoStyle::TwelveDigits)
        return text;
    const int age = GetAgeToday();
    // Ten digits and a sign can tell ages from 0 to 199 apart. Outside that range all twelve
    // digits stay; an organisation has age -1 and is not cut.
    if (style == OrgNoStyle::Short && age >= 0 && age < 2 * plusSignAge)
        text = text.right(shortLength);
    return text.insert(text.size() - serialLength, QChar(age >= plusSignAge ? u'+' : u'-'));
}

bool CPOrgNo::IsValid() const
{
    return state == State::Valid || state == State::Empty;
}

bool CPOrgNo::IsTenDigits() const
{
    return HasValue() && digits.size() == shortLength;
}

bool CPOrgNo::IsTwelveDigits() const
{
    // Asks for the Valid state, so that twelve characters kept as written in CPOrgNoEx are never
    // read as a birth date.
    return state == State::Valid && digits.size() == longLength;
}

bool CPOrgNo::IsCoordinationNumber() const
{
    return IsTwelveDigits() && NumberAt(digits, 6) >= coordinationDayOffset && NumberAt(digits, 6) <= coordinationDayOffset + 31;
}

bool CPOrgNo::StartsWithOne() const
{
    return IsTenDigits() && digits.startsWith(u'1');
}

bool CPOrgNo::IsMale() const
{
    // The last digit but one is odd for a man: the 3 in 198503121231.
    return IsTwelveDigits() && NumberAt(digits, longLength - 2, 1) % 2 == 1;
}

CPDate CPOrgNo::GetBirthDate() const
{
    return IsTwelveDigits() ? BirthDateFromDigits(digits) : CPDate::Unset();
}

int CPOrgNo::GetAgeAt(const CPDate& date) const
{
    if (!IsTwelveDigits())
        return -1;
    const CPDate born = GetBirthDate();
    // Born 12 March 1985, the age on 11 March 2024 is 39 - 1 = 38. A date before the birth gives a
    // negative age.
    const bool beforeBirthday = std::pair(date.GetMonth(), date.GetDay()) < std::pair(born.GetMonth(), born.GetDay());
    return date.GetYear() - born.GetYear() - beforeBirthday;
}

int CPOrgNo::GetAgeToday() const
{
    return GetAgeAt(CPDate());
}

bool CPOrgNo::operator==(const CPOrgNo& other) const
{
    // Two empty numbers are equal, since both are valid and have no digits.
    return IsValid() && other.IsValid() && digits == other.digits;
}

CPOrgNoEx::CPOrgNoEx(QStringView text)
{
    CPOrgNoEx::SetText(text);
}

bool CPOrgNoEx::IsValid() const
{
    return state != State::Invalid;
}

bool CPOrgNoEx::SetText(QStringView text, EmptyOrgNo empty)
{
    // On failure the base has already stored the invalid state, so an empty text that is refused
    // needs nothing more.
    if (CPOrgNo::SetText(text, empty))
        return true;
    if (text.isEmpty())
        return false;
    // As long as the longest form that the checks take, twelve digits and a hyphen: a personal identity number with its century that
    // fails them is kept as typed too, as the user was told.
    return text.size() <= longLength + 1 ? Store(State::AsWritten, text.toString()) : Store(State::Invalid);
}

QString CPOrgNoEx::ToText(OrgNoStyle style) const
{
    // The style has no effect on a text kept as written, and an invalid number gives an empty text
    // here instead of "#".
    return state == State::Valid ? CPOrgNo::ToText(style) : digits;
}

CPDate BirthDateFromDigits(QStringView digits)
{
    CPDate date = CPDate::Unset();
    if (digits.size() < 8)
        return date;
    const int year = NumberAt(digits, 0, 4);
    const int month = NumberAt(digits, 4);
    const int day = NumberAt(digits, 6);
    if (month == 0)
        date.SetDate(year, 1, 1, DateRange::Wide);
    else
        date.SetDate(year, month, day > coordinationDayOffset ? day - coordinationDayOffset : day, DateRange::Wide);
    return date;
}
