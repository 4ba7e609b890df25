#include "closing/ui/download/Download.h"

#include "Util/Platform/Http.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "app/base/FrameServices.h"
#include "closing/model/ConstantHandler.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"

#include <QUrl>

namespace {

constexpr int timeoutMs = 60000;

const QString noAddress = QStringLiteral("Ingen adress att hämta från är angiven i inställningarna (%1).");

bool IsLoopback(const QUrl& url)
{
    return IsLoopbackHost(url.host());
}

} // namespace

QString DownloadAddress(const QString& fileName)
{
    QString folder = ReadSettingString(downloadAddressKey).trimmed();
    if (folder.isEmpty())
        return {};
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return (folder + fileName).toLower();
}

bool IsAllowedDownloadAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    return url.scheme() == u"https" || (url.scheme() == u"http" && IsLoopback(url));
}

namespace {

// Why nothing can be fetched from the address, before anything is asked of a server; empty where it can be tried.
QString AddressProblem(const QString& address)
{
    if (address.isEmpty())
        return noAddress.arg(downloadAddressKey);
    if (!IsAllowedDownloadAddress(address))
        return QString("Adressen %1 kan inte användas: filer hämtas bara över https.").arg(address);
    return {};
}

} // namespace

DownloadResult DownloadFile(const QString& address, const QString& destination, const DownloadCheck& check)
{
    if (const QString problem = AddressProblem(address); !problem.isEmpty())
        return {false, problem};
    const HttpResult reply = SendHttp(
        {.url = QUrl(address), .transferTimeout = std::chrono::milliseconds(timeoutMs), .followSafeRedirects = true}, {.userInput = false});
    if (reply.error != HttpResult::noError)
        return {false, reply.errorText};
    const int status = reply.status.value_or(0);
    if (status != 200)
        return {false, QString("Servern svarade %1.").arg(status)};
    const QByteArray& bytes = reply.body;
    if (reply.contentLength && *reply.contentLength != bytes.size())
        return {false, QStringLiteral("Filen kom inte fram hel.")};
    if (bytes.isEmpty() || (check && !check(bytes)))
        return {false, QStringLiteral("Den hämtade filen är inte en fil som programmet kan läsa.")};
    SafeFile file(destination);
    file.Write(bytes);
    if (!file.Commit())
        return {false, file.ErrorText()};
    return {true, {}};
}

bool IsRateFile(const QByteArray& bytes)
{
    // The file is in Windows-1252, whose letters of the keywords Latin-1 reads alike.
    for (const QByteArray& line : bytes.split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        if (text.startsWith(u'#') && CConstantHandler::FindConstantNumber(text.mid(1).section(u' ', 0, 0)))
            return true;
    }
    return false;
}

bool IsTemplateFile(const QByteArray& bytes)
{
    const QByteArray start = bytes.left(512).trimmed().toLower();
    return !bytes.contains('\0') && !start.startsWith("<!doctype html") && !start.startsWith("<html");
}

bool DownloadTemplateFile(const QString& fileName, const QString& destination)
{
    const DownloadResult result = DownloadFile(DownloadAddress(fileName), destination, IsTemplateFile);
    if (!result.ok)
        PMessageBoxWarning(QString("Kan ej hämta mallen från internet.\n\n%1").arg(result.error));
    return result.ok;
}

bool DownloadRatesFile(const QString& destination)
{
    const DownloadResult result = DownloadFile(DownloadAddress(rateFileName.toString()), destination, IsRateFile);
    if (!result.ok)
        PMessageBoxWarning(QString("Kan ej hämta procentsatser från internet.\n\n%1").arg(result.error));
    return result.ok;
}

const QList<TemplateDownload>& TemplateDownloads()
{
    static const QList<TemplateDownload> files{
        {u"br.mal", u"Importen av balansräkningsmallen misslyckades"},
        {u"rr.mal", u"Importen av resultaträkningsmallen misslyckades"},
        {u"br_rr_ori.mal", u"Importen av balans-/resultaträkningsmallen misslyckades"},
        {u"brk2.mal", u"Importen av balansräkningsmallen för K2-vallkor misslyckades"},
        {u"brk2digital.mal", u"Importen av balansräkningsmallen för digital inlämning för K2-vallkor misslyckades"},
        {u"brk3digital.mal", u"Importen av balansräkningsmallen för digital inlämning för K3-vallkor misslyckades"},
        {u"rrk2hb.mal", u"Importen av resultaträkningsmallen för K2-vallkor handelsbolag misslyckades"},
        {u"brk2hb.mal", u"Importen av balansräkningsmallen för K2-vallkor handelsbolag misslyckades"},
        {u"rrk2.mal", u"Importen av resultaträkningsmallen för K2-vallkor misslyckades"},
        {u"rrk2digital.mal", u"Importen av resultaträkningsmallen för digital inlämning för K2-vallkor misslyckades"},
        {u"rrk3digital.mal", u"Importen av resultaträkningsmallen för digital inlämning för K3-vallkor misslyckades"},
        {u"k2br_rr_ori.mal", u"Importen av balans-/resultaträkningsmallen för K2-vallkor misslyckades"},
        {u"k2br_rr_oridigital.mal", u"Importen av balans-/resultaträkningsmallen för digital inlämning  för K2-vallkor misslyckades"},
        {u"k3br_rr_oridigital.mal", u"Importen av balans-/resultaträkningsmallen för digital inlämning  för K3-vallkor misslyckades"},
        {u"k2hbbr_rr_ori.mal", u"Importen av balans-/resultaträkningsmallen för K2-vallkor handelsbolag misslyckades"},
        {u"ardokk.mal", u"Importen av årsredovisningsmallen misslyckades"},
        {u"ardokk2.mal", u"Importen av årsredovisningsmallen för K2 misslyckades"},
        {u"ardokk2digital.mal", u"Importen av årsredovisningsmallen för K2 digital misslyckades"},
        {u"ardokk3digital.mal", u"Importen av årsredovisningsmallen för K3 digital misslyckades"},
        {u"ardokk2from2016.mal", u"Importen av årsredovisningsmallen för K2(2016) misslyckades"},
        {u"ardokk3.mal", u"Importen av årsredovisningsmallen för K3 misslyckades"},
        {u"rrk2arsvallkor.mal", u"Importen av resultaträkningsmallen årsbokslut för K2-vallkor misslyckades"},
        {u"brk2arsvallkor.mal", u"Importen av balansräkningsmallen årsbokslut för K2-vallkor misslyckades"},
        {u"k2br_rr_oriarsvallkor.mal", u"Importen av balans-/resultaträkningsmallen årsbokslut för K2-vallkor misslyckades"},
        {u"ardoctexts.mal", u"Importen av översättningsfil misslyckades"},
        {u"k3malltexts.mal", u"Importen av mallfil för k3  misslyckades"},
    };
    return files;
}

void DownloadTemplates(FrameServices& frame)
{
    // The templates are replaced with no closing open. Where the settings give no address to fetch them from, none can be, and the
    // user's closing stays open as it is.
    const TemplateDownload& first = TemplateDownloads().front();
    if (const QString problem = AddressProblem(DownloadAddress(first.file.toString())); !problem.isEmpty()) {
        PMessageBoxWarning(QString("Kan ej hämta mallen från internet.\n\n%1").arg(problem));
        PMessageBoxWarning(first.failure);
        return;
    }
    if (!frame.CloseClosingWindows() || !frame.SaveOpenClosing())
        return;
    CBokfData& data = frame.Data();
    data.books.closing.ResetData();
    frame.RefreshNavigationTree();
    frame.UpdateFrameTitle();
    QStringList destinations;
    for (const TemplateDownload& download : TemplateDownloads()) {
        const QString path = GetRatesFilePath(download.file.toString(), RatesFileUse::Write);
        if (path.isEmpty())
            return;
        destinations.append(path);
    }
    WaitCursor wait;
    for (qsizetype index = 0; index < destinations.size(); ++index) {
        const TemplateDownload& download = TemplateDownloads().at(index);
        if (!DownloadTemplateFile(download.file.toString(), destinations[index])) {
            PMessageBoxWarning(download.failure);
            return;
        }
        if (download.file == u"ardoctexts.mal") {
            data.books.rates.Load();
            data.blocks.UpdateAllHeaders();
        }
    }
    PMessageBoxInfo(u"Importen av mallarna är klar");
}

void DownloadRates(FrameServices& frame)
{
    const QString destination = GetRatesFilePath(rateFileName.toString(), RatesFileUse::Write);
    if (destination.isEmpty())
        return;
    WaitCursor wait;
    if (!DownloadRatesFile(destination)) {
        PMessageBoxWarning(u"Importen misslyckades.");
        return;
    }
    frame.Data().books.rates.Load();
    frame.Data().blocks.UpdateAllHeaders();
    PMessageBoxInfo(u"Importen av procentsatser är klar");
}

void RegisterDownloads(FrameServices& frame)
{
    frame.commands.Add(Cmd::DownloadTemplates, [&frame] { DownloadTemplates(frame); });
    frame.commands.Add(Cmd::DownloadRates, [&frame] { DownloadRates(frame); });
}
