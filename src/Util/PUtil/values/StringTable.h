// The shipped texts: those that files and tables refer to by number (resources/strings), and whole documents by file name.
#pragma once

#include <QString>

/// Empty for an unknown number.
QString LoadResString(int stringId);
/// The text as the format of the standard printf.
QString LoadResStringFormatted(int stringId, ...);

/// A shipped UTF-8 file, named relative to the shipped data, without a closing "##END OF FILE##". Empty when missing. Cached.
const QString& GetTextResource(const QString& name);
/// A shipped HTML file; "about:blank" when missing.
QString LoadHtmlResource(const QString& name);
/// The position of "##END OF FILE##" in any letter case, or -1.
int FindEndOfFileMarker(QStringView text);
