/*
 * Opening runs in a fixed order: the data is reset, a file in an older format is backed up, the
 * closing is read, and an interactive success can leave a new safety copy. When reading fails, the
 * user may accept that copy, and OpenClosing then calls itself once more with recovery turned off.
 * PrepareRestoredClosing works on the data file itself to change its start mode, and goes through
 * CBokfData just for formats without that field. AutoSave treats the books and the annual report
 * separately, each under its own lock.
 */
#include "closing/store/lifecycle/OpenClosing.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/SafetyCopy.h"
#include "report/annual/control/ReportCtrl.h"

#include <QScopedValueRollback>
#include <QtEndian>

namespace {

// From 51 on, the number after the format version is the start mode and can be replaced in place.
// A file of version 50 is read and saved as a whole instead.
constexpr int firstVersionWithMode = 51;
constexpr QStringView backupBeforeConversionName = u"SavedBeforeConvert";

QString DataFilePath(const QString& closingFolder)
{
    return AppendPath(AppendPath(closingFolder, u"bin"), closingDataFileName);
}

// 0 when the file cannot be read.
int ReadVersionOf(const QString& closingFolder)
{
    CPReadFile file;
    return file.Open(DataFilePath(closingFolder)) ? CBokfData::ReadFormatVersion(file) : 0;
}

// A closing that is converted cannot be opened by the program that saved it, so it is backed up first. False when that failed: the
// closing is then not converted, and stays as it was.
bool BackUpBeforeConversion(CBokfData& data, const QString& closingFolder, const OpenOptions& options)
{
    if (ReadSettingInt(u"DoBackupBeforeConvert", 1) != 1 || !options.read.interactive)
        return true;
    const bool standalone = data.books.company.IsStandalone();
    const QString key = standalone ? options.backupKey : data.books.startData.KundNr.GetText();
    if (standalone && key.isEmpty())
        return true;
    // A version of 0 means that the file could not be read: there is no conversion to guard, and
    // the opening itself reports the failure. The current version or a newer one is not converted
    // either.
    const int version = ReadVersionOf(closingFolder);
    if (version <= 0 || version >= currentFormatVersion)
        return true;
    if (data.backup && data.backup->BackUp(closingFolder, key, backupBeforeConversionName.toString()))
        return true;
    WriteDiagnosticLog(u"OpenClosing: the backup before the conversion failed.");
    PMessageBoxWarning(u"Det gick inte att ta en säkerhetskopia av vallkoret innan det konverteras till den nya versionen.\n\n"
                       u"Vallkoret har inte öppnats och är oförändrat. Kontrollera att det finns plats för säkerhetskopian och försök "
                       u"igen.");
    return false;
}

} // namespace

ReadResult OpenClosing(CBokfData& data, const QString& closingFolder, const OpenOptions& options)
{
    // A copy, because the caller may pass a reference to text that data holds, which ResetData
    // could change.
    const QString folder = closingFolder;
    data.ResetData();
    if (!BackUpBeforeConversion(data, folder, options))
        return {ReadStatus::Stopped};

    const ReadResult result = data.Open(folder, options.read);
    if (result.IsOpened()) {
        // The copy of a closing whose side files are damaged, or whose report file was just set aside as damaged, would take the
        // place of a sound one: the copy is then still the way back to the report.
        if (options.read.interactive && !data.IsKeepingDamagedFiles() && !data.GetReport().HasSetDamagedFileAside() &&
            !data.books.closing.IsReadOnly())
            SaveLastOpenedCopy(folder);
        return result;
    }
    // OfferCrashRecovery must stay last in this condition: it asks the user and moves folders, so
    // the tests that rule out a recovery come first. A stopped opening gets no offer.
    if (result.status != ReadStatus::Failed || !options.read.interactive || !options.allowRecovery || !OfferCrashRecovery(folder))
        return result;

    OpenOptions again = options;
    // Ends the recursion after one retry, as a copy that fails too would otherwise be offered
    // again.
    again.allowRecovery = false;
    again.read.closingNameText.clear();
    const ReadResult reopened = OpenClosing(data, folder, again);
    // Must follow each accepted recovery, whatever the outcome, since the damaged files wait in a
    // temporary folder until then. A reopening that was stopped also counts as failed and brings
    // them back.
    FinishCrashRecovery(folder, reopened.IsOpened() ? Recovery::Reopened : Recovery::Failed);
    if (!reopened.IsOpened())
        PMessageBoxWarning(u"Det gick inte att använda det säkerhetskopierade vallkoret.");
    return reopened;
}

bool PrepareRestoredClosing(CBokfData& data, const QString& closingFolder, StartMode mode)
{
    const QString path = DataFilePath(closingFolder);
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) {
        PMessageBoxWarning(Format(u"Kan inte öppna '%s'.", path));
        return false;
    }
    CPReadFile file;
    if (!file.Open(path)) {
        PMessageBoxWarning(Format(u"Kan inte öppna '%s'.", path));
        return false;
    }
    const QString magic = file.ReadString16();
    const int version = file.ReadInt32();
    const qint64 modePosition = file.GetPosition();
    const int savedMode = file.ReadInt32();
    // One test after the three reads covers a file that is cut off in any of them.
    const bool whole = !file.HasReadPastEnd();
    file.Close();
    if (magic != closingFileMagic || version < oldestFormatVersion || !whole) {
        PMessageBoxWarning(u"Felaktig datafil.");
        return false;
    }

    if (version < firstVersionWithMode) {
        const ReadResult result = data.Open(closingFolder, {.interactive = false, .allowOtherMode = true});
        bool saved = false;
        if (result.IsOpened()) {
            data.books.closing.SetModified();
            saved = data.SaveChanges();
        }
        data.ResetData();
        return saved;
    }

    const int wanted = mode == StartMode::Standalone ? 1 : 0;
    if (savedMode == wanted)
        return true;
    QByteArray changed = *bytes;
    // Four bytes replace four, so everything after them keeps its position: a wanted mode of 1 is
    // written as 01 00 00 00.
    const qint32 value = qToLittleEndian(qint32(wanted));
    changed.replace(modePosition, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
    QString error;
    if (!WriteFileSafely(path, changed, &error)) {
        PMessageBoxWarning(Format(u"Kan inte spara '%s'.\n\n%s", path, error));
        return false;
    }
    return true;
}

void AutoSave(CBokfData& data)
{
    // Shared by all calls, so a tick that arrives during a save returns at once. The guard below
    // clears it on every way out.
    static bool running = false;
    CBaseBokfData& closing = data.books.closing;
    if (running || !closing.isOpen || closing.IsReadOnly())
        return;
    const QScopedValueRollback guard(running, true);
    if (!closing.IsLocked(LockScope::Closing) && data.IsModified() && data.Save())
        closing.SetModified(false);
    if (!closing.IsLocked(LockScope::AnnualReport))
        data.GetReport().SaveIfModified();
}
