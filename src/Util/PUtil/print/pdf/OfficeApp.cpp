#include "Util/PUtil/print/pdf/OfficeApp.h"

#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace {

constexpr std::chrono::minutes timeLimit{2};

// LibreOffice takes any bytes that it cannot place as plain text and prints them, where the office programs that wrote the
// documents refuse them. A document is a package (docx, xlsx), a compound file (doc, xls) or text (RTF, HTML, XML, plain text
// with or without a byte-order mark); bytes that are none of these are refused before they can fill a printout.
bool LooksLikeADocument(const QString& path)
{
    constexpr qint64 looked = 4096;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(looked);
    for (const QByteArrayView mark : {QByteArrayView("PK\x03\x04"), QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"),
                                      QByteArrayView("\xFF\xFE"), QByteArrayView("\xFE\xFF")})
        if (head.startsWith(mark))
            return true;
    return !head.isEmpty() && std::ranges::none_of(head, [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return code < 0x20 && code != '\t' && code != '\n' && code != '\r' && code != '\f' && code != 0x1A;
    });
}

} // namespace

COfficeApp::COfficeApp(QString logName) : logName(std::move(logName)) {}

COfficeApp::~COfficeApp() = default;

bool COfficeApp::Start()
{
    if (workFolder && workFolder->isValid())
        return true;
    program = GetRegisteredProgramPath(u"soffice");
    if (program.isEmpty())
        return false;
    workFolder = std::make_unique<QTemporaryDir>(GetTempFolder() + "office-XXXXXX");
    return workFolder->isValid();
}

bool COfficeApp::ConvertToPdf(const QString& source, const QString& target)
{
    if (!Start())
        return false;
    if (GetPathStatus(source) != PathStatus::File || !LooksLikeADocument(source))
        return Fail("Can't open the file " + source);

    const QString output = workFolder->filePath("output");
    DeleteFolderWithContents(output);
    // The resolved path is absolute, so it cannot be taken for an option.
    const QStringList arguments{"-env:UserInstallation=" +
                                    QUrl::fromLocalFile(workFolder->filePath("profile")).toString(QUrl::FullyEncoded),
                                "--headless",
                                "--norestore",
                                "--convert-to",
                                "pdf",
                                "--outdir",
                                output,
                                ResolvePath(source)};
    if (!RunAndWait(program, arguments, timeLimit, workFolder->path(), PumpAbortDlgMessages).Succeeded())
        return Fail(QString("Exception occured. From: %1; to: %2").arg(source, target));

    // LibreOffice also ends well when it could not read the document.
    const std::optional<QByteArray> pdf = ReadWholeFile(ListFiles(output, u"*.pdf").value(0));
    if (!pdf || pdf->isEmpty())
        return Fail("Can't open the file " + source);
    return WriteFileSafely(target, *pdf) || Fail("Can't save pdf-file " + target);
}

bool COfficeApp::Fail(const QString& message) const
{
    WriteDiagnosticLog(logName + "::ConvertToPdf: " + message);
    return false;
}
