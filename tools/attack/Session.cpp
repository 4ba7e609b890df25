// The stand-in user, the process's surroundings, and the operations as the program's commands run them.

#include "Attack.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/forms/all/AllForms.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "exchange/backup/Backup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

// Answers message boxes and file choosers without a person, and carries out import, save, backup,
// restore and opening on a data folder that can be read into memory and put back. A process
// prepares its environment, starts the application and installs the user before it runs an
// operation. Each operation first points the given CBokfData at the place's data folder, then does
// its work and reports success as a bool or an Opening. One AttackUser is shared by the whole
// process: the archive path set for one operation stays chosen until it is replaced, and the box
// texts pile up until they are cleared.
class AttackUser : public Prompter, public FileChooser {
public:
    bool echo = false;
    QString archive;
    QStringList texts;

    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        texts.append(request.text);
        if (echo)
            std::fprintf(stderr, "ruta: %s\n", qPrintable(QString(request.text).replace(u'\n', u' ')));
        // The order of the words decides, not that of the buttons: Ja is looked for on every
        // button before OK is tried. The ampersand that marks an access key is removed before
        // comparing. Answers count from 1, so captions "&Nej", "&Ja" give 2. A box with none of
        // the three words gets its own default button.
        for (const QStringView wanted : {u"Ja", u"OK", u"Fortsätt"}) {
            for (int button = 0; button < request.captions.size(); ++button)
                if (QString(request.captions[button]).remove(u'&') == wanted)
                    return {.button = button + 1, .checked = request.checked};
        }
        return {.button = request.defaultButton, .checked = request.checked};
    }

    // With no archive set, the answer is an empty list.
    QStringList Choose(const FileRequest& /*request*/) override { return archive.isEmpty() ? QStringList() : QStringList{archive}; }
};

namespace {

AttackUser& TheUser()
{
    // Lives until the process ends, since the prompter and the file chooser are installed as plain
    // pointers to it.
    static AttackUser user;
    return user;
}

} // namespace

AttackUser& InstallAttackUser(bool echo)
{
    AttackUser& user = TheUser();
    user.echo = echo;
    InstallPrompter(&user);
    InstallFileChooser(&user);
    return user;
}

void SetArchiveChoice(const QString& path)
{
    TheUser().archive = path;
}

QStringList BoxTexts()
{
    return TheUser().texts;
}

void ClearBoxTexts()
{
    TheUser().texts.clear();
}

FolderFiles FilesBelow(const QString& folder)
{
    FolderFiles files;
    const QDir root(folder);
    // Hidden is needed: some leftovers have names that begin with a dot, and would otherwise not
    // be seen.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened stays in the map with a marker as its content, so that a
        // comparison shows it as different rather than missing.
        files[root.relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(kan inte läsas)");
    }
    return files;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

void PutBack(const QString& folder, const FolderFiles& files)
{
    // Emptied first, so that files made since the state was taken do not survive. Folders come
    // back only as parents of files; an empty one is not recorded in the map.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files)
        WriteWholeFile(QDir(folder).filePath(name), bytes);
}

bool IsLeftover(const QString& relativePath)
{
    const QString name = relativePath.section(u'/', -1);
    // Two of the marks are looked for in the whole path, because a folder can carry them and
    // everything below it then counts: "559999-0016/~tmp #1/a.dat" is a leftover. The other names
    // are compared with the last part of the path only.
    return relativePath.contains(u"~PBTMP~") || (name.startsWith(u".vallkor-") && name.endsWith(u".tmp")) || name == u"~BlkData.tmp" ||
           name == replaceListName || relativePath.contains(u"~tmp #") || name.compare(u"VkLock.dat", Qt::CaseInsensitive) == 0;
}

// The root ends with a slash, so paths are made by plain concatenation. As data is built from
// root, root must be declared before it in the class.
AttackPlace::AttackPlace(const QString& rootFolder) : root(QDir(rootFolder).absolutePath() + u'/'), data(root + QStringLiteral("data/")) {}

QString ExampleSieFile()
{
    return QStringLiteral(VALLKOR_SOURCE_DIR "/examples/Bjorkangen2025.se");
}

void PrepareAttackProcess(const QString& root)
{
    const QString home = QDir(root).absoluteFilePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home));
    // These would take precedence over HOME and lead settings and caches out of the attack's
    // folder.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    // Qt reads this when the application object is created, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void StartAttackApplication()
{
    // Every run writes the same bytes, so that a file is known as the one before or the one after an operation.
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    RegisterBlockKinds();
}

namespace {

void UseDataFolder(CBokfData& data, const AttackPlace& place)
{
    SetDataFilesFolder(place.data);
    CKHAppData start;
    start.Signatur = QStringLiteral("AT");
    start.DataFolder = place.data;
    data.books.UseStartData(start);
}

BasicData CalendarYear2025(const QString& name)
{
    BasicData basics{.name = name};
    // Index 0 is 2025 and index 3 is 2022, each a calendar year with the middle date unset.
    for (int back = 0; back < 4; ++back)
        basics.years[size_t(back)] = {CPDate(2025 - back, 1, 1), CPDate::Unset(), CPDate(2025 - back, 12, 31)};
    return basics;
}

BackupPlace PlaceOf(const AttackPlace& place)
{
    return {.dataFolder = place.data};
}

} // namespace

bool ImportNewClosing(CBokfData& data, const AttackPlace& place, const QString& name)
{
    UseDataFolder(data, place);
    std::optional<NewClosingCompany> company;
    // The first closing in a place creates the company; later ones join it through its company
    // file.
    if (QFile::exists(place.Company() + companyFileName.toString()))
        company =
            NewClosingCompany{.folder = place.Company(), .orgNumber = QStringLiteral("559999-0016"), .type = CompanyType::LimitedCompany};
    else
        company =
            CreateCompany(place.data, QStringLiteral("559999-0016"), {QStringLiteral("Björkängens Cykel AB"), CompanyType::LimitedCompany});
    if (!company)
        return false;
    NewClosing run(data, *company);
    const BasicData basics = CalendarYear2025(name);
    if (!run.Begin())
        return false;
    run.StoreBasicDataPeriods(basics);
    // Each step runs only if the one before it succeeded, and the result is true only when the
    // closing is also saved.
    const bool made = run.ImportChart({ExampleSieFile(), ExampleSieFile()}, SieOrigin::ChosenFile) && run.Finish(basics) && run.IsSaved();
    data.ResetData();
    return made;
}

bool SaveAChange(CBokfData& data, const AttackPlace& place, const QString& text)
{
    UseDataFolder(data, place);
    if (!data.Open(place.Closing(QStringLiteral("2025")), {.companyFolder = place.Company()}).IsOpened())
        return false;
    // A change in the data file and in side files, each by the text, so that every file shows which save wrote it.
    data.books.accounts.SetSpecificationText(text, 1930);
    // The amounts follow the length of the text: 21 characters give -2100 here and 21000 below.
    // Texts of equal length differ only in the specification.
    data.controlBalance.SetControlBalanceAdjustment(41, CNum2(-100 * int(text.size())));
    if (CKonto* account = data.books.accounts.FindAccount(1930))
        account->FGIBSALDO = CNum2(1000 * int(text.size()));
    // The balance above is assigned straight to its field, so the closing is marked as changed
    // here, before the save.
    data.books.closing.SetModified();
    const bool saved = data.SaveChanges();
    data.ResetData();
    return saved;
}

bool BackUpAll(CBokfData& data, const AttackPlace& place, const QString& archive)
{
    UseDataFolder(data, place);
    SetArchiveChoice(archive);
    CBackup backup(BackupMode::Write, PlaceOf(place), &data);
    return backup.Run(false);
}

bool RestoreAll(CBokfData& data, const AttackPlace& place, const QString& archive)
{
    UseDataFolder(data, place);
    SetArchiveChoice(archive);
    CBackup restore(BackupMode::Restore, PlaceOf(place), &data);
    return restore.Run(true);
}

Opening OpenClosing(CBokfData& data, const AttackPlace& place, const QString& name, QString* detail)
{
    UseDataFolder(data, place);
    const QString folder = place.Closing(name);
    // Returns before detail is touched, so the caller's string keeps its earlier value for an
    // absent closing.
    if (!QDir(folder).exists())
        return Opening::Absent;
    const ReadResult result = data.Open(folder, {.interactive = false, .companyFolder = place.Company()});
    // Stays Refused unless the closing opens; damaged side files then decide between Whole and
    // DamagedNamed.
    Opening opening = Opening::Refused;
    if (result.IsOpened())
        opening = data.damagedSideFiles.isEmpty() ? Opening::Whole : Opening::DamagedNamed;
    if (detail)
        *detail = data.damagedSideFiles.join(u", ");
    data.ResetData();
    return opening;
}
