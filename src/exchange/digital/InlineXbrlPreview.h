#pragma once

// The preview of an annual report as the submission service returns it: an inline-XBRL page in Base64, written to a file of its own
// in the closing's folder "Temp" and opened in the desktop's browser. The files stay, so that the user can look at them again.

#include <QString>

// Nothing happens for an empty document; any failure tells the user "Gick inte att förhandsgranska filen.".
void PreviewInlineXbrl(const QString& closingFolder, const QString& base64Document);
// The path of the file written, or empty when it could not be.
QString WriteTempXhtml(const QString& closingFolder, const QByteArray& content);
// The first "tmp<n>.<extension>" of the folder, from 1 up, that does not exist.
QString MakeTempFileName(const QString& folder, QStringView extension);
