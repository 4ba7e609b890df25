/*
 * Builds text from a format and typed arguments in two passes over the same walk: the first
 * formats the arguments and adds up the length, the second copies the pieces into a string
 * reserved to that size. Walk does the splitting for both, so they meet the same pieces in the
 * same order.
 */
#include "Util/PUtil/values/Format.h"

#include "Util/Platform/DiagnosticLog.h"

#include <cstdarg>

namespace {

constexpr std::u16string_view conversionLetters = u"CcdiouXxEefgGSsNDTO%";
constexpr qsizetype maxSpecLength = 28;
constexpr int errorAtSourceFormat = 613;

/// From the '%' that begins the text to the first conversion letter, or to the end.
QStringView LeadingSpec(QStringView text)
{
    const size_t letter = std::u16string_view(text.utf16(), text.size()).find_first_of(conversionLetters, 1);
    return letter == std::u16string_view::npos ? text : text.first(qsizetype(letter) + 1);
}

/// Hands the format's literal runs, and each argument with its conversion, to the two callbacks in order.
void Walk(QStringView format, std::span<CPFContainer> arguments, auto onLiteral, auto onArgument)
{
    auto argument = arguments.begin();
    for (qsizetype percent = format.indexOf(u'%'); percent >= 0; percent = format.indexOf(u'%')) {
        onLiteral(format.first(percent));
        format = format.sliced(percent);
        if (format.startsWith(u"%%")) {
            onLiteral(format.first(1));
            format = format.sliced(2);
        } else if (format.size() == 1 || argument == arguments.end()) {
            // Only the '%' goes, and the rest is read as literal text: "50% klar" without
            // arguments gives "50 klar".
            format = format.sliced(1);
        } else {
            const QStringView spec = LeadingSpec(format);
            // An overlong spec reaches the argument as an empty one, yet its full length is
            // skipped in the format.
            onArgument(*argument++, spec.size() <= maxSpecLength ? spec : QStringView());
            format = format.sliced(spec.size());
        }
    }
    onLiteral(format);
}

} // namespace

QString FormatArgs(QStringView format, std::span<CPFContainer> arguments)
{
    qsizetype length = 0;
    // Must run before the second pass, which hands over no spec and relies on the text prepared
    // here.
    Walk(
        format, arguments, [&](QStringView literal) { length += literal.size(); },
        [&](CPFContainer& argument, QStringView spec) { length += argument.GetFormattedLength(spec); });

    QString result;
    result.reserve(length);
    Walk(
        format, arguments, [&](QStringView literal) { result += literal; },
        [&](const CPFContainer& argument, QStringView) { result += argument.GetText(); });
    return result;
}

QString FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    QString text = QString::vasprintf(format, arguments);
    va_end(arguments);
    return text;
}

void LogErrorAtSource(const char* sourceFile, int line, QStringView message, const char* function)
{
    const QString position = function ? Format(u"%d, %s", line, function) : Format(u"%d", line);
    WriteDiagnosticLog(FormatRes(errorAtSourceFormat, sourceFile, position, message));
}
