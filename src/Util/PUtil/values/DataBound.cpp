/*
 * Implements assignment, text input and error texts for the data-bound values. A new integer or
 * string is stored in the underlying type first and then shown through OnChanged or Redisplay,
 * while the TakeText and TakeInt overrides store what they are given without calling Redisplay
 * themselves.
 */
#include "Util/PUtil/values/DDate.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/DOrgNo.h"
#include "Util/PUtil/values/DString.h"
#include "Util/Platform/CodePage.h"

CDInt& CDInt::operator=(const CInt& other)
{
    CInt::operator=(other);
    OnChanged();
    return *this;
}

CDInt& CDInt::operator=(int newValue)
{
    SetValue(newValue);
    return *this;
}

void CDInt::SetValue(int newValue)
{
    CInt::SetValue(newValue);
    Redisplay();
}

QString CDInt::GetInvalidValueText() const
{
    return QStringLiteral("Felaktigt angivet heltal.");
}

void CDInt::TakeText(QStringView text)
{
    // Parsed aside, since SetValue would rewrite the control.
    CInt parsed;
    parsed.SetFromText(text);
    *this = parsed;
}

QString InvalidNumberText()
{
    return QStringLiteral("Felaktigt tal. Använd '%1' som decimalavskiljare och eventuellt '%2' som tusenseparator.")
        .arg(QChar(GetDecimalSeparator()), QChar(GetThousandsSeparator()));
}

CDDate& CDDate::operator=(const CDDate& other)
{
    CopyDateValue(other);
    return *this;
}

QString CDDate::GetInvalidValueText() const
{
    return QStringLiteral("Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.");
}

void CDDate::TakeText(QStringView text)
{
    // Empty input stands for the default date, which is passed on as text so that both cases are
    // parsed alike.
    SetTextString(text.isEmpty() ? defaultDate.ToStringFullYear() : text.toString());
}

CDString& CDString::operator=(const QString& text)
{
    QString::operator=(text);
    Redisplay();
    return *this;
}

CDString& CDString::operator+=(const QString& text)
{
    append(text);
    Redisplay();
    return *this;
}

int CDString::GetInt() const
{
    // The signed byte makes characters above 127 negative: 'å' is byte 229 and gives -27, which
    // TakeInt turns back into 'å'. A character outside the code page counts as '?'.
    return isEmpty() ? noInt : static_cast<signed char>(EncodeChar(front()).value_or('?'));
}

void CDString::TakeInt(int character)
{
    const char byte = char(character);
    // Byte 0 means no character, so it gives an empty text and not one holding a NUL.
    QString::operator=(byte == 0 ? QString() : QString(DecodeChar(byte)));
}

void AppendWithComma(CDString& target, QStringView text)
{
    if (!text.isEmpty())
        target += target.isEmpty() ? text.toString() : ", " + text.toString();
}

CDOrgNo& CDOrgNo::Assign(const CPOrgNo& other)
{
    CPOrgNo::operator=(other);
    return *this;
}

QString CDOrgNo::GetInvalidValueText() const
{
    return QStringLiteral("Felaktigt organisations- eller personnummer.");
}
