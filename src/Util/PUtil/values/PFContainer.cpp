/*
 * Turns one argument of Format into text. GetFormattedLength() checks the spec, lets Printer
 * handle the kind of value held, and stores the text in place of the value. GetText() then reads
 * that text, so the length has to be asked for first.
 */
#include "Util/PUtil/values/PFContainer.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Printf.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/XmlEscape.h"

namespace {

// The default argument is evaluated where the call stands, so the log shows the caller's line.
void LogMismatch(QStringView message, int line = __builtin_LINE())
{
    LogErrorAtSource("PFContainer.cpp", line, message, "CPFContainer::GetFormattedLength");
}

/// Whether any kind of value could serve it.
bool IsUsable(QStringView spec)
{
    if (spec.size() < 2)
        return false;
    if (spec.endsWith(u'%')) {
        LogMismatch(u"Felaktig formatangivelse.");
        return false;
    }
    if (spec.chopped(1).endsWith(u"I64")) {
        LogMismatch(u"Typprefixet I64 stöds ej.");
        return false;
    }
    return !spec.contains(u'q');
}

} // namespace

/// Makes the text of each kind of value.
struct CPFContainer::Printer {
    FormatSpec spec;

    QString operator()(int number) const { return Integer(number, 32); }
    QString operator()(qint64 number) const { return Integer(number, 64); }
    QString operator()(double number) const { return PrintDouble(spec, number); }
    QString operator()(const CPFormatBaseClass* typed) const { return typed->Format(spec); }

    QString operator()(short number) const
    {
        // A short without the 'h' is logged for integer conversions but still printed, as 32 bits.
        const bool shortPrefix = spec.sizePrefix == 'h';
        if (!shortPrefix && IsIntegerConversion(spec.conversion))
            LogMismatch(u"Typprefixet 'h' saknas vid datatypen short.");
        return PrintInteger(spec, number, shortPrefix ? 16 : 32);
    }

    QString operator()(const Character& held) const
    {
        if (IsTextConversion())
            return FormatRefusal();
        // A null character gives an empty text, not a text with a zero in it.
        if (spec.conversion == 'c' || spec.conversion == 'C')
            return Text(held.character.isNull() ? QString() : QString(held.character));
        LogMismatch(u"Tecken kommer att skrivas ut som tal! För att slippa varning gör en explicit cast till int.");
        // 'A' with %d is logged and printed as 65.
        return (*this)(held.code);
    }

    QString operator()(const QString& text) const
    {
        if (!IsTextConversion())
            return FormatRefusal();
        // Trimming is for texts alone; a blank held as a character keeps its blank under the
        // machine prefix.
        return Text(IsMachineForm() ? Trimmed(text) : text);
    }

private:
    bool IsTextConversion() const { return spec.conversion == 's' || spec.conversion == 'S'; }
    bool IsMachineForm() const { return spec.sizePrefix == FormatSpec::machinePrefix; }

    QString Integer(qint64 number, int bits) const
    {
        // Has to come before the next check, which refuses the machine prefix for integer
        // conversions.
        if (IsMachineForm() && spec.conversion == 'd')
            return QString::number(number);
        if (IsIntegerConversion(spec.conversion) && (IsMachineForm() || spec.sizePrefix == 'h')) {
            LogMismatch(u"Felktigt typprefix vid datatyperna int/long.");
            return FormatRefusal();
        }
        return PrintInteger(spec, number, bits);
    }

    /// Texts and characters take no flags, width or precision.
    QString Text(const QString& text) const
    {
        // Three characters are just '%', the prefix and the letter, as in "%ms"; anything more is
        // refused.
        if (IsMachineForm())
            return spec.text.size() == 3 ? EscapeXmlText(text) : FormatRefusal();
        return spec.sizePrefix != FormatSpec::noPrefix || spec.text.size() == 2 ? text : FormatRefusal();
    }
};

int CPFContainer::GetFormattedLength(QStringView spec)
{
    // The old value is gone after this. A number formatted once is a text from then on, and a
    // second call with "%d" gives "###".
    value = IsUsable(spec) ? std::visit(Printer{spec}, value) : FormatRefusal();
    return int(std::get<QString>(value).size());
}

QString CPFContainer::GetText() const
{
    const QString* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}
