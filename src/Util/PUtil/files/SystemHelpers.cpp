/*
 * Answers from fixed values what help, locale and column widths need, and calls the platform only
 * to show a help topic.
 */
#include "Util/PUtil/files/SystemHelpers.h"

#include "Util/PUtil/values/Int.h"
#include "Util/Platform/Prompt.h"

bool ShowHelpTopic(QStringView topic)
{
    constexpr int firstTopicContext = 0x20000;
    CInt number;
    int context = 0;
    // Topic "12" becomes context 0x2000C. A number too large for the sum to fit an int is refused
    // like a text that is no number.
    if (!number.SetFromText(topic) || __builtin_add_overflow(firstTopicContext, number.GetValue(), &context))
        return false;
    ShowHelpContext(context);
    return true;
}

QString GetLocaleText(LocaleText which)
{
    switch (which) {
    case LocaleText::DecimalSeparator: return QStringLiteral(",");
    case LocaleText::ThousandsSeparator: return QChar(QChar::Nbsp);
    case LocaleText::DateSeparator: return QStringLiteral("-");
    case LocaleText::TimeSeparator: return QStringLiteral(":");
    }
    return {};
}

int GetDefaultTextWidth(TypeId type)
{
    using enum TypeId;
    // Both ends of a range count, so Num0 to Num6 share one width; this rests on the order of
    // TypeId.
    constexpr struct {
        TypeId first;
        TypeId last;
        int width;
    } widths[] = {{Int, Int, 14}, {Long, Long, 14}, {Date, Date, 10}, {Time, Time, 8}, {Num0, Num6, 23}, {OrgNo, OrgNo, 13}};
    for (const auto& [first, last, width] : widths) {
        if (type >= first && type <= last)
            return width;
    }
    return -1;
}
