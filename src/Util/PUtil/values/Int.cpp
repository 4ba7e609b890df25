/*
 * Keeps an integer together with an empty, valid or invalid state, and turns it to and from text.
 * The setters of CInt store first and call OnChanged afterwards, so a derived value reacts to the
 * new content.
 */
#include "Util/PUtil/values/Int.h"

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/Printf.h"

void IntegerValue::SetValue(int newValue)
{
    value = newValue;
    state = ValueState::Valid;
}

void IntegerValue::SetState(ValueState newState)
{
    state = newState;
    if (state != ValueState::Valid)
        value = 0;
}

QString IntegerValue::ToText() const
{
    if (IsEmpty())
        return {};
    return IsValid() ? QString::number(value) : QStringLiteral("#");
}

bool IntegerValue::SetFromText(QStringView text)
{
    if (text.isEmpty()) {
        SetEmpty();
        return true;
    }
    const CNum0 number = CNum0::FromText(text, noSeparator, noSeparator);
    // A number that changes on its way through int does not fit: 3000000000 equals no int, so the
    // value becomes invalid and the answer is false.
    const bool fits = number == CNum0(number.ToInt());
    if (fits)
        SetValue(number.ToInt());
    else
        SetInvalid();
    return fits;
}

void CInt::SetValue(int newValue)
{
    IntegerValue::SetValue(newValue);
    OnChanged();
}

void CInt::SetState(ValueState newState)
{
    IntegerValue::SetState(newState);
    OnChanged();
}

QString CInt::Format(const FormatSpec& spec) const
{
    // Tested before validity, so this form gives digits in every state, never "#" or an empty
    // text.
    if (spec.sizePrefix == FormatSpec::machinePrefix && spec.conversion == 'd')
        return QString::number(GetValue());
    if (spec.sizePrefix != FormatSpec::noPrefix || !IsIntegerConversion(spec.conversion))
        return FormatRefusal();
    return IsValid() ? PrintInteger(spec, GetValue()) : ToText();
}

QString CLong::Format(const FormatSpec& spec) const
{
    // Unlike CInt, which falls back on ToText, a value that is not valid is refused here.
    if (!IsValid() || spec.sizePrefix == 'h' || spec.sizePrefix == FormatSpec::machinePrefix)
        return FormatRefusal();
    return PrintInteger(spec, GetValue());
}
