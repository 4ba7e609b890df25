// The typed printf, through which messages, file lines and display texts are built: Format(u"Konto %d: %E", number, amount).
//
// A spec that does not fit its argument prints "###". Texts take a bare "%s", without width or precision.
#pragma once

#include "Util/PUtil/values/PFContainer.h"
#include "Util/PUtil/values/StringTable.h"

#include <array>
#include <span>

/// Extra arguments are ignored; a spec without an argument only loses its '%'.
QString FormatArgs(QStringView format, std::span<CPFContainer> arguments);

template <class... Arguments>
QString Format(QStringView format, const Arguments&... arguments)
{
    std::array<CPFContainer, sizeof...(Arguments)> containers{CPFContainer(arguments)...};
    return FormatArgs(format, containers);
}

/// Format with a text of the string table.
template <class... Arguments>
QString FormatRes(int stringId, const Arguments&... arguments)
{
    return Format(LoadResString(stringId), arguments...);
}

/// Format with each argument next to its own piece of the format: FormatPieces(u"%s", name, u"\t%E", amount, u" kr").
template <class Argument, class... Rest>
QString FormatPieces(QStringView piece, const Argument& argument, const Rest&... rest)
{
    if constexpr (sizeof...(Rest) == 0)
        return Format(piece, argument);
    else if constexpr (sizeof...(Rest) == 1)
        return Format(piece, argument) + Format(rest...);
    else
        return Format(piece, argument) + FormatPieces(rest...);
}

/// The standard printf in the C locale. The format and "%s" arguments are UTF-8.
QString FormatText(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

/// Writes an error with its place in the source to the diagnostic log.
void LogErrorAtSource(const char* sourceFile, int line, QStringView message, const char* function = nullptr);
