/*
 * Computes and checks Luhn check digits, and keeps a text together with the outcome of its check.
 */
#include "Util/PUtil/values/PMod10String.h"

namespace {

constexpr int maxDigits = 32767;

int LuhnRemainder(QStringView digits)
{
    int remainder = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Weights count from the right, so the last digit has weight 1. A product of 14 adds 1 +
        // 4.
        const int weight = (digits.size() - i) % 2 == 0 ? 2 : 1;
        const int product = digits[i].digitValue() * weight;
        remainder = (remainder + product / 10 + product % 10) % 10;
    }
    return remainder;
}

} // namespace

bool CheckMod10(QStringView text, int minimumDigits)
{
    const QString digits = KeepDigits(text);
    return digits.size() >= minimumDigits && digits.size() <= maxDigits && LuhnRemainder(digits) == 0;
}

QChar Mod10CheckDigit(QStringView text)
{
    // The added zero holds the check digit's place. "1" becomes "10" with remainder 2, giving 8;
    // remainder 0 gives 0, not 10.
    return QChar(u'0' + (10 - LuhnRemainder(KeepDigits(text).append(u'0'))) % 10);
}

QString KeepDigits(QStringView text)
{
    return text.toString().removeIf([](QChar c) { return c < u'0' || c > u'9'; });
}

bool CPMod10String::SetText(QStringView newText)
{
    text = newText.toString();
    accepted = IsValid();
    return accepted;
}

bool CPMod10String::IsValid() const
{
    // Asking for as many digits as characters refuses any text with a non-digit.
    return CheckMod10(text, int(text.size()));
}

bool CPMod10String::IsDigitsOnly(QStringView text)
{
    return KeepDigits(text) == text;
}
