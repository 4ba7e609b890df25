/*
 * Drives a whole SIE transfer with Kelvo Torvik by DDE commands, and fetches a pair of SIE files
 * by that route or through the development kit. TransferSieThroughDde checks the names, sees to it
 * that the program runs and cleans up afterwards, while RunTransfer holds the conversation in
 * between. FetchSieFilesFromTorvik chooses the route once and uses it for both files, so the two
 * come from the same source. On failure it removes what was created and leaves the caller's file
 * names untouched.
 */
#include "exchange/links/TorvikDde.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "closing/store/lifecycle/BalanceImport.h"
#include "exchange/links/AccountingPrograms.h"
#include "exchange/links/Dde.h"
#include "exchange/links/VallkorTorvAPI.h"

#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

// The wait for the program's window is startPauses times startPauseMs, 50 × 100 ms or 5 seconds,
// while each command sent may take up to 120 seconds.
constexpr int executeTimeoutMs = 120000, startPauses = 50, startPauseMs = 100, endWaitMs = 5000;
constexpr QStringView olderTitle = u"Qelt Torvik", title = u"Kelvo Torvik";
constexpr QStringView companyFailure = u"Gick inte att öppna företaget. Detta kan bero på att någon användare är inne i bokföringen";

bool IsRunning()
{
    return FindWindowByTitle(olderTitle.toString(), false) || FindWindowByTitle(title.toString(), false);
}

void CommunicationFailure(unsigned error)
{
    PMessageBoxWarning(Format(u"Fel vid DDE-kommunikation. Felkod: %d", int(error)));
}

// The steps once the program runs: the company, the year and the SIE command. The result of the SIE command is the transfer's.
int RunTransfer(bool exportMode, const QString& sieFile, const QString& companyFolder, const QString& yearText, int sieType)
{
    CPDDE company;
    if (!company.OpenConnection(QStringLiteral("System"))) {
        CommunicationFailure(company.GetLastError());
        return 0;
    }
    QString folder = companyFolder;
    RemoveTrailingBackslash(folder);
    QString before;
    // Asked before another company is opened, since afterwards the answer would be the new one. If
    // the request fails or gives an empty path, nothing is reopened at the end.
    const bool knewBefore = company.Request(QStringLiteral("[SökvägFöretag]"), before);
    // The steps sit in a lambda so that each early return still passes the code below it, which
    // reopens the previous company and closes the conversation.
    const int result = [&] {
        if (!company.Execute(Format(u"[ÖppnaFöretag('%s')]", folder), executeTimeoutMs)) {
            PMessageBoxWarning(companyFailure);
            return 0;
        }
        QString opened;
        // An acknowledged open command is not taken as proof: the program must also name an open
        // company. An empty path counts as failure, with the same message.
        if (!company.Request(QStringLiteral("[SökvägFöretag]"), opened) || opened.isEmpty()) {
            PMessageBoxWarning(companyFailure);
            return 0;
        }
        if (!company.Execute(Format(u"[VäljÅr('%s')]", yearText), executeTimeoutMs)) {
            PMessageBoxWarning(
                Format(u"Fel vid DDE-kommunikation. Torvik kunde inte välja in året (Felkod: %d). ", int(company.GetLastError())));
            return 0;
        }
        // The SIE command goes over a second conversation, with the topic "Bokf", while the
        // "System" one stays open because it is needed again to reopen the previous company.
        CPDDE sie;
        // Only the export names a type: type 4 to a.se gives [SieExport('a.se';4)], whereas an
        // import gives [SieImport('a.se')] and ignores sieType.
        const QString command = exportMode ? Format(u"[SieExport('%s';%d)]", sieFile, sieType) : Format(u"[SieImport('%s')]", sieFile);
        const bool acknowledged = sie.OpenConnection(QStringLiteral("Bokf")) && sie.Execute(command, executeTimeoutMs);
        if (!acknowledged)
            CommunicationFailure(sie.GetLastError());
        sie.Close();
        return acknowledged ? 1 : 0;
    }();
    // The outcome of this command is not looked at, so a failure to reopen the company does not
    // turn an acknowledged transfer into a failed one.
    if (knewBefore && !before.isEmpty())
        company.Execute(Format(u"[ÖppnaFöretag('%s')]", before), executeTimeoutMs);
    company.Close();
    return result;
}

} // namespace

int TransferSieThroughDde(bool exportMode, const QString& programPath, const QString& sieFile, const QString& companyFolder,
                          const QString& yearText, int sieType, const QString& /*orgNumber*/)
{
    // Creates the file, or empties an old one, so that the content of an earlier export cannot be
    // mistaken for the result of this one.
    if (exportMode) {
        QFile file(ResolvePath(sieFile));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.close();
    }
    // The names go between apostrophes in the commands; one of their own would end the text early and change the command.
    if (companyFolder.contains(u'\'')) {
        PMessageBoxWarning(companyFailure);
        return 0;
    }
    if (sieFile.contains(u'\'')) {
        CommunicationFailure(dde::notProcessed);
        return 0;
    }
    // Stays in the NotRunning state when the program was already up, which is how the end of the
    // function tells whose program it is. It must live that long, as a QProcess kills its process
    // when destroyed.
    QProcess started;
    if (!IsRunning()) {
        started.setWorkingDirectory(ResolvePath(companyFolder));
        started.start(ResolvePath(programPath), {QStringLiteral("/F")});
        if (programPath.isEmpty() || !started.waitForStarted()) {
            PMessageBoxWarning(Format(u"Sökvägen %s till '%s' är felaktig", programPath, title));
            return 0;
        }
        const WaitCursor waitCursor;
        bool appeared = IsRunning();
        // A started process has no window at once, so the title is polled until it appears or the
        // pauses are used up. Only then is the conversation attempted.
        for (int pause = 0; pause < startPauses && !appeared; ++pause) {
            QThread::msleep(startPauseMs);
            appeared = IsRunning();
        }
        if (!appeared) {
            started.terminate();
            started.waitForFinished(endWaitMs);
            PMessageBoxWarning(u"Kelvo Torvik gick inte att öppna.");
            return 0;
        }
    }
    const int result = RunTransfer(exportMode, sieFile, companyFolder, yearText, sieType);
    // Only the program that this transfer started is ended; windows that the user opened stay.
    if (started.state() != QProcess::NotRunning) {
        // Asks the program to close first and kills it only if it is still there after 5 seconds.
        started.terminate();
        if (!started.waitForFinished(endWaitMs))
            started.kill();
    }
    return result;
}

int ImportSieIntoTorvik(const QString& programPath, const QString& sieFile, const QString& companyFolder, const QString& yearText,
                        const QString& orgNumber)
{
    return TransferSieThroughDde(false, programPath, sieFile, companyFolder, yearText, 4, orgNumber);
}

bool FetchSieFilesFromTorvik(const Books& books, const QString& programPath, const QString& companyFolder, QString& file2, QString& file4,
                             const QString& yearText, const QString& orgNumber)
{
    QString program = programPath, company = companyFolder;
    const bool bureau = !books.startData.IsStandalone();
    if (bureau && !StartAccountingProgram(books, orgNumber, program, company))
        return false;
    CVallkorTorvAPI kit(books, company, false);
    QString name;
    int first = 0, second = 0;
    // The kit is used only if it is available and can also name the company in the folder;
    // otherwise both files are fetched over DDE.
    const bool throughKit = kit.IsTdkAvailable() && kit.GetCompanyNameEx(company, 1, name, first, second);
    const WaitCursor waitCursor;
    // Hides the difference between the routes: the kit takes a date made from the year text and
    // answers with a bool, the conversation takes the text as it is and answers with a number.
    const auto fetch = [&](const QString& path, int type) {
        return throughKit ? kit.FetchSieFile(path, CPDate(yearText), type)
                          : TransferSieThroughDde(true, program, path, company, yearText, type, orgNumber) != 0;
    };
    const QString path2 = NewSieFileName(books);
    QString path4;
    bool fetched = fetch(path2, 2);
    if (fetched) {
        // The first file is there now, so the next free name is another.
        if (!QFile::exists(ResolvePath(path2)))
            QFile(ResolvePath(path2)).open(QIODevice::WriteOnly);
        path4 = NewSieFileName(books);
        fetched = fetch(path4, 4);
    }
    // The output names are set only when both files were fetched, so a caller never gets one
    // without the other.
    if (fetched) {
        file2 = path2;
        file4 = path4;
        return true;
    }
    // The second name is still empty if the first fetch failed, and then there is no second file
    // to delete. The folder goes last, once the files in it are deleted.
    if (!path4.isEmpty())
        DeleteFileChecked(path4);
    DeleteFileChecked(path2);
    RemoveEmptyFolderTree(GetFolderOfPath(path2));
    if (bureau)
        WarningBox(Format(u"Kan inte hämta SIE-fil från Kelvo Torvik.\n\nGå till %s och starta därifrån Kelvo Torvik för den här kunden. "
                          u"Kontrollera där att alla uppgifter finns och försök sedan att hämta SIE-filen igen.",
                          books.startData.Produktnamn.GetText()));
    return false;
}
