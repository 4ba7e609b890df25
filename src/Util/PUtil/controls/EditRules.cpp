#include "Util/PUtil/controls/EditRules.h"

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

enum class Syntax { None, Text, Integer, Number, Hours, Date, Time, OrgNo };

Syntax SyntaxOf(TypeId type)
{
    if (type == PlainNumberType || (type >= TypeId::Num1 && type <= TypeId::Num6))
        return Syntax::Number;
    if (type == TypeId::OrgNo || type == PersonalNumberType)
        return Syntax::OrgNo;
    if (type == HoursType)
        return Syntax::Hours;
    switch (type) {
    case TypeId::Text: return Syntax::Text;
    case TypeId::Int:
    case TypeId::Long:
    case TypeId::Num0: return Syntax::Integer;
    case TypeId::Date: return Syntax::Date;
    case TypeId::Time: return Syntax::Time;
    default: return Syntax::None;
    }
}

// Whole kronor hold no decimals, but an amount typed with öre is read and rounded where it is taken: refusing its comma would
// run the öre on into the kronor. Every other whole number takes its comma only to be refused with the rest of the text.
bool TakesDecimalsToRound(TypeId type)
{
    return type == TypeId::Num0;
}

bool IsGrouped(TypeId type)
{
    return type >= TypeId::Num0 && type <= TypeId::Num6;
}

bool IsDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

QString WithoutGrouping(QString text)
{
    return text.remove(QChar(GetThousandsSeparator()));
}

QString AllowedSigns(EditOptions options)
{
    return QString(options.testFlag(EditOption::PlusAllowed) ? "+" : "") + (options.testFlag(EditOption::NoMinus) ? "" : "-");
}

// A point typed in an amount, as in "58.800", groups its thousands, and one that cannot, as in "100.25", is refused where the amount
// is read: dropping it would run the decimals on into the kronor.
constexpr QChar typedGroupingPoint = u'.';

// A count holds no decimals and no grouping, so its point, and its decimal comma, are taken only to be refused with the rest of the
// text: dropped, they would make "1.5" a 15 and "12,5" a 125.
QString GroupingOf(TypeId type)
{
    return IsGrouped(type) || SyntaxOf(type) == Syntax::Integer ? QString(typedGroupingPoint) : QString();
}

// The characters beside digits that a field takes.
QString AllowedPunctuation(const EditFlags& flags, QStringView text)
{
    switch (SyntaxOf(flags.type)) {
    case Syntax::Integer:
        if (!text.contains(QChar(GetDecimalSeparator())))
            return AllowedSigns(flags.options) + QChar(GetDecimalSeparator()) + GroupingOf(flags.type);
        return AllowedSigns(flags.options) + GroupingOf(flags.type);
    case Syntax::Number: return AllowedSigns(flags.options) + QChar(GetDecimalSeparator()) + GroupingOf(flags.type);
    case Syntax::Hours: return AllowedSigns(flags.options) + QChar(GetDecimalSeparator()) + u':';
    case Syntax::Date: return "-/";
    case Syntax::Time: return "-/.:,";
    case Syntax::OrgNo: return text.contains(u'-') || text.contains(u'+') ? QString() : QStringLiteral("-+");
    default: return {};
    }
}

bool IsValidNumber(const EditFlags& flags, QString text)
{
    for (const QChar sign : AllowedSigns(flags.options))
        if (text.startsWith(sign))
            text.remove(0, 1);
    if (IsGrouped(flags.type) && text.contains(typedGroupingPoint)) {
        if (CNum6::FromText(text).IsInvalid())
            return false;
        text.remove(typedGroupingPoint);
    }
    const qsizetype separator = text.indexOf(QChar(GetDecimalSeparator()));
    if (separator >= 0 && (SyntaxOf(flags.type) != Syntax::Integer || TakesDecimalsToRound(flags.type)))
        text.remove(separator, 1);
    return std::ranges::all_of(text, IsDigit);
}

// Wider than an int, as amounts are.
qint64 LeadingInteger(QStringView text)
{
    static const QRegularExpression leading("^ *([+-]?)0*([0-9]{1,18})");
    const QRegularExpressionMatch match = leading.match(WithoutGrouping(text.toString()));
    return (match.captured(1) + match.captured(2)).toLongLong();
}

} // namespace

bool IsNumericEditType(TypeId type)
{
    const Syntax syntax = SyntaxOf(type);
    return syntax == Syntax::Integer || syntax == Syntax::Number || syntax == Syntax::Hours;
}

bool IsEditCharAllowed(const EditFlags& flags, QChar character, QStringView text)
{
    const Syntax syntax = SyntaxOf(flags.type);
    if (syntax == Syntax::None)
        return false;
    return syntax == Syntax::Text || IsDigit(character) || AllowedPunctuation(flags, text).contains(character);
}

bool IsEditTextValid(const EditFlags& flags, const QString& text)
{
    static const QRegularExpression tenDigits("^[0-9]{6}[-+]?[0-9]{4}(?![0-9])");
    if (IsNumericEditType(flags.type))
        return IsValidNumber(flags, EditFormOf(flags.type, text));
    return SyntaxOf(flags.type) != Syntax::OrgNo || tenDigits.match(text).hasMatch();
}

QString EditFormOf(TypeId type, QString text)
{
    return IsGrouped(type) ? WithoutGrouping(std::move(text)) : text;
}

QString NormalizedDateText(const QString& text)
{
    const CPDate date(text);
    return date.HasDate() ? date.ToStringFullYear() : text;
}

std::optional<QString> SteppedEditText(const EditFlags& flags, const QString& text, int step)
{
    static const QRegularExpression integer("^-?[0-9]+$");
    if (step == 0)
        return std::nullopt;
    if (flags.type == TypeId::Date) {
        const CPDate date(text);
        return (date.HasDate() ? date + step : CPDate()).ToStringFullYear();
    }
    if (!IsNumericEditType(flags.type) && !(flags.type == TypeId::Text && integer.match(text).hasMatch()))
        return std::nullopt;
    const qint64 value = LeadingInteger(text) + step;
    if (value < 0 && flags.options.testFlag(EditOption::NoMinus))
        return std::nullopt;
    return QString::number(value);
}

QString SingleLineText(TypeId type, QString text)
{
    const QString filler = IsGrouped(type) ? "" : " ";
    return text.replace(u'\r', filler).replace(u'\n', filler);
}

std::optional<QString> PastedNumber(const QString& text)
{
    static const QRegularExpression around("^[ \\t\\r\\n]+|[ \\t\\r\\n]+$");
    static const QRegularExpression between("[\\t\\r\\n]");
    // A closing stores no U+2212, the minus sign of typeset reports and of some spreadsheets' negative amounts; refused, the pasted
    // amount would be lost with a beep.
    constexpr QChar typesetMinus = u'\u2212';
    QString value = text;
    value.remove(around);
    if (value.contains(between))
        return std::nullopt;
    return value.replace(typesetMinus, u'-');
}

bool NeedsOrgNoHyphen(TypeId type, QStringView text)
{
    constexpr int digitsBeforeHyphen = 6;
    constexpr int firstCentury = 18;
    constexpr int lastCentury = 20;
    constexpr int organisationPrefix = 16;
    if (SyntaxOf(type) != Syntax::OrgNo || text.size() != digitsBeforeHyphen || text.contains(u'-') || text.contains(u'+'))
        return false;
    // A personal number that begins with its century has eight digits before the hyphen, and so has an organisation number written
    // with twelve digits, 16 in front.
    const int century = text.first(2).toInt();
    return century != organisationPrefix && (century < firstCentury || century > lastCentury);
}

bool ReplacesOrgNoSeparator(TypeId type, QStringView before, QChar typed)
{
    const auto isSeparator = [](QChar character) { return character == u'-' || character == u'+'; };
    return SyntaxOf(type) == Syntax::OrgNo && isSeparator(typed) && !before.isEmpty() && isSeparator(before.back());
}

int ParseGroupedInt(QStringView text)
{
    return static_cast<int>(std::clamp<qint64>(LeadingInteger(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
