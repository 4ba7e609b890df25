#include "exchange/links/AccountingPrograms.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/Settings.h"
#include "closing/model/Books.h"
#include "exchange/links/CompanyChoice.h"
#include "exchange/links/VallkorTorvAPI.h"

#include <QFile>

namespace {

constexpr QStringView cannotStart = u"Kelvo Vallkor kan inte starta programmet eller öppna det aktuella företaget.\nKontrollera att rätt "
                                    u"räkenskapsår är skapade för företaget\noch att sökvägarna till program och datafiler är korrekta.";
constexpr int ledgerlessVariant = 5;
constexpr qint64 largestVersionResource = 64 * 1024 * 1024;

QString BureauProductName(const Books& books)
{
    return books.startData.ProductName();
}

} // namespace

QString GetTorvikProgramPath()
{
    for (const QStringView name : {u"kelvotvk.exe", u"qelttvk.exe"})
        if (QString path = GetRegisteredProgramPath(name); !path.isEmpty())
            return path;
    return {};
}

bool IsTorvikInstalled()
{
    const QString path = GetTorvikProgramPath();
    return !path.isEmpty() && FileExists(ResolvePath(path));
}

QString GetDefaultTorvCompanyFolder()
{
    QString folder = ReadRegistryString(RegistryRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\QeltTvk.exe",
                                        u"DefaultCompanyPath")
                         .left(260);
    RemoveTrailingBackslash(folder);
    if (GetPathStatus(folder) != PathStatus::Folder)
        folder.clear();
    if (folder.isEmpty())
        folder = AppendPathWithSlash(GetSpecialFolderPath(SpecialFolder::CommonAppData), u"QELTData");
    RemoveTrailingBackslash(folder);
    return folder;
}

bool ChooseTorvikCompany(const QString& startFolder, const QString& orgNumber, QString& companyPath, QString& companyFolder)
{
    const std::optional<QString> chosen =
        ChooseAccountingCompany({.source = CompanyListSource::Torvik, .startFolder = startFolder, .orgNumber = orgNumber});
    if (!chosen)
        return false;
    companyPath = *chosen;
    companyFolder = GetFolderOfPath(*chosen);
    RemoveTrailingBackslash(companyFolder);
    return true;
}

bool StartAccountingProgram(const Books& books, const QString& orgNumber, QString& program, QString& company)
{
    program.clear();
    company.clear();
    const bool standalone = books.startData.IsStandalone();
    QString programPath, companyPath;
    if (standalone) {
        programPath = GetTorvikProgramPath();
        QString startFolder = ReadSettingString(u"TorvPath2").left(260);
        if (startFolder.isEmpty())
            startFolder = GetDefaultTorvCompanyFolder();
        QString holder;
        if (!ChooseTorvikCompany(startFolder, orgNumber, companyPath, holder))
            return false;
        if (!IsSamePath(holder, startFolder))
            WriteSettingString(u"TorvPath2", holder);
    } else {
        programPath = books.startData.BokforingExe.GetText();
        companyPath = books.startData.BokforingDir.GetText();
    }
    const bool programExists = !programPath.isEmpty() && FileExists(ResolvePath(programPath));
    RemoveTrailingBackslash(companyPath);
    if (programExists && !companyPath.isEmpty() &&
        (GetPathStatus(companyPath) == PathStatus::Folder || GetPathStatus(companyPath) == PathStatus::File)) {
        program = programPath;
        company = companyPath;
        return true;
    }
    if (standalone && programPath.isEmpty())
        PMessageBoxWarning(cannotStart);
    else if (standalone)
        PMessageBoxWarning(Format(u"%s\n Program(%s), Företag(%s)", cannotStart, programPath, companyPath));
    else if (companyPath.isEmpty())
        PMessageBoxWarning(Format(u"Kelvo Vallkor kan inte starta programmet eller öppna det aktuella företaget.\nKontrollera i %s att "
                                  u"kunden har uppdraget Redovisning och att %s har rätt behörighet till uppdraget.",
                                  BureauProductName(books), books.startData.AnvandarNamn.GetText()));
    else
        PMessageBoxWarning(Format(u"Kelvo Vallkor kan inte starta programmet. Kontrollera att programmet finns installerat och att "
                                  u"sökvägen till programmet är rätt i %s under Arkiv - Byråunderhåll - Programinställningar.",
                                  BureauProductName(books)));
    return false;
}

QString ReadFileVersion(const QString& path)
{
    // The version resource keeps its strings in UTF-16: the key, its padding to a four-byte boundary, and the value.
    QFile file(ResolvePath(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestVersionResource)
        return {};
    const QByteArray bytes = file.readAll();
    const QByteArray key = QByteArray("F\0i\0l\0e\0V\0e\0r\0s\0i\0o\0n\0\0\0", 24);
    const qsizetype at = bytes.indexOf(key);
    if (at < 0)
        return {};
    qsizetype start = at + key.size();
    while (start + 1 < bytes.size() && bytes[start] == 0 && bytes[start + 1] == 0)
        start += 2;
    QString version;
    for (qsizetype index = start; index + 1 < bytes.size(); index += 2) {
        const char16_t unit = char16_t(uchar(bytes[index]) | (uchar(bytes[index + 1]) << 8));
        if (unit == 0)
            break;
        version.append(QChar(unit));
    }
    return version;
}

bool CheckTorvikLedgerSupport(const Books& books)
{
    QString program;
    if (books.startData.IsStandalone())
        program = GetTorvikProgramPath();
    else
        program = books.startData.BokforingExe.GetText();
    const QString version = ReadFileVersion(program);
    CVallkorTorvAPI kit(books, {}, false);
    if (kit.GetTdkVariant() == ledgerlessVariant) {
        PMessageBoxWarning(u"Funktionen import av kund- och levreskontra från Kelvo Torvik stöds inte av Kelvo Torvik Bas.");
        return false;
    }
    const QStringList fields = version.split(u'.');
    const int major = fields.value(0).trimmed().toInt(), minor = fields.value(1).trimmed().toInt();
    if (major < 4 || (major == 4 && minor < 4)) {
        PMessageBoxWarning(u"Funktionen kund- och levreskontra från Kelvo Torvik kräver version 4.4 eller senare av Kelvo Torvik.");
        return false;
    }
    return true;
}
