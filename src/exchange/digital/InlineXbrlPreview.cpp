/*
 * Decodes a Base64 document, writes it to a new numbered file and opens that file on the desktop.
 * Failures come back as an empty path or false and end in one and the same message to the user,
 * while the diagnostic log tells a decoding failure from a writing one.
 */
#include "exchange/digital/InlineXbrlPreview.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"

#include <QFile>

namespace {

void ReportPreviewFailure()
{
    Beep();
    InfoBox(u"Gick inte att förhandsgranska filen.");
}

} // namespace

QString MakeTempFileName(const QString& folder, QStringView extension)
{
    // A gap is used again: with tmp1 and tmp3 present, the answer is tmp2. The folder must end
    // with its separator, since the name is put straight after it.
    for (int number = 1;; ++number)
        if (const QString path = Format(u"%stmp%d.%s", folder, number, extension); !FileExists(path))
            return path;
}

QString WriteTempXhtml(const QString& closingFolder, const QByteArray& content)
{
    const QString folder = AppendPathWithSlash(closingFolder, u"Temp");
    if (!IsExistingFolder(folder))
        CreateFolderPath(folder);
    const QString path = MakeTempFileName(folder, u"xhtml");
    QFile file(path);
    // A file that appeared meanwhile is not written over.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(content) != content.size() || !file.flush()) {
        WriteDiagnosticLog(Format(u"Failed create tmp file: %s", path));
        file.close();
        if (file.exists() && file.size() != content.size())
            file.remove();
        return {};
    }
    return path;
}

void PreviewInlineXbrl(const QString& closingFolder, const QString& base64Document)
{
    if (base64Document.isEmpty())
        return;
    const QByteArray encoded = base64Document.toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // The length is tested as well, so that text without its padding is refused: "QUI=" passes and
    // gives two bytes, "QUI" does not.
    if (encoded.size() % 4 != 0 || !decoded) {
        WriteDiagnosticLog(u"OpenIXBRL Failed");
        return ReportPreviewFailure();
    }
    // The decoded bytes go to the file unchanged, with no conversion of their character encoding.
    const QString path = WriteTempXhtml(closingFolder, *decoded);
    if (path.isEmpty()) {
        WriteDiagnosticLog(u"OpenIXBRL Failed empty filename");
        return ReportPreviewFailure();
    }
    // The service's page is opened as the browser would open any downloaded page.
    if (!ShellOpenDocument(path, OpenFailure::Silent))
        ReportPreviewFailure();
}
