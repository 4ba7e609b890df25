// Fetches the program's template files and its rate file from the download server whose address the settings hold ("HamtaAdress",
// the folder that the files lie in). A file is fetched whole into memory, checked, and only then written over the live file through the
// safe replace, so that a failed, cut or meaningless download leaves the live file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class FrameServices;

inline constexpr QStringView downloadAddressKey = u"HamtaAdress";

// Whether the bytes may replace the live file of that name.
using DownloadCheck = std::function<bool(const QByteArray& bytes)>;

struct DownloadResult {
    bool ok = false;
    QString error{}; // why not, in Swedish
};

// The address of the file on the server: the folder of the setting followed by the name, in lower case. Empty without a setting.
QString DownloadAddress(const QString& fileName);
// Only HTTPS with a verified certificate, or plain HTTP to this machine itself (for tests).
bool IsAllowedDownloadAddress(const QString& address);
// Fetches the address, checks the bytes and writes them over the destination.
DownloadResult DownloadFile(const QString& address, const QString& destination, const DownloadCheck& check);

// True when the bytes read as a rate file with at least one known constant.
bool IsRateFile(const QByteArray& bytes);
// True for a text file that is not a web page.
bool IsTemplateFile(const QByteArray& bytes);

// With messages, as the commands show them.
bool DownloadTemplateFile(const QString& fileName, const QString& destination);
bool DownloadRatesFile(const QString& destination);

// The 26 template files in the order in which they are fetched, and the warning for each.
struct TemplateDownload {
    QStringView file;
    QStringView failure;
};
const QList<TemplateDownload>& TemplateDownloads();

void DownloadTemplates(FrameServices& frame);
void DownloadRates(FrameServices& frame);
void RegisterDownloads(FrameServices& frame);
