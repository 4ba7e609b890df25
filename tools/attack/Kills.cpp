// Each operation run as a process of its own and killed with SIGKILL at a random moment of its run. Afterwards every file of the data
// folder is as before the operation or as after it, the closing opens whole or names what is damaged, the operation run again
// succeeds and leaves what it leaves when it is not killed, and what the killed run left behind is gone after the next backup.

#include "Attack.h"

#include "Util/Platform/SafeFile.h"
#include "closing/store/BokfData.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

const QStringList operations = {u"save"_qs, u"backup"_qs, u"restore"_qs, u"import"_qs};
constexpr auto readyLine = "klar att börja";
constexpr auto renamesLine = "namnbyten i vallkoret:";

struct Run {
    bool started = false;
    bool finished = false; // by itself, before the kill
    int exitCode = -1;
    qint64 milliseconds = 0;
    QString output;
    int renames = 0; // of closing 2025, by a run that ended by itself
};

// Runs the operation in a child process; kills it so many microseconds after it is ready, or lets it end when none is given. With
// `atRename`, the child kills itself as it is about to make its rename of that number (from 1) instead.
Run RunChild(const QString& self, const QString& root, const QString& operation, std::optional<qint64> killAfter = {}, int atRename = 0)
{
    Run run;
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments{QStringLiteral("op"), operation, root};
    if (atRename > 0)
        arguments.append(QString::number(atRename));
    child.start(self, arguments);
    if (!child.waitForStarted(20000))
        return run;
    while (!child.canReadLine() && child.state() == QProcess::Running)
        child.waitForReadyRead(100);
    run.started = QString::fromUtf8(child.readLine()).trimmed() == QString::fromUtf8(readyLine);
    QElapsedTimer clock;
    clock.start();
    if (killAfter) {
        std::this_thread::sleep_for(std::chrono::microseconds(*killAfter));
        run.finished = child.state() != QProcess::Running;
        if (!run.finished)
            ::kill(pid_t(child.processId()), SIGKILL);
    }
    child.waitForFinished(600000);
    run.milliseconds = clock.elapsed();
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    // One that made fewer renames ended by itself.
    if (atRename > 0)
        run.finished = child.exitStatus() == QProcess::NormalExit;
    run.output = QString::fromUtf8(child.readAllStandardError()).trimmed().replace(u"\n"_qs, u" | "_qs);
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith(renamesLine))
            run.renames = line.mid(qsizetype(std::strlen(renamesLine))).trimmed().toInt();
    return run;
}

FolderFiles WithoutLeftovers(FolderFiles files)
{
    std::erase_if(files, [](const auto& file) { return IsLeftover(file.first); });
    return files;
}

QStringList LeftoversIn(const QString& folder)
{
    QStringList found;
    for (const auto& [name, bytes] : FilesBelow(folder))
        if (IsLeftover(name) && !name.endsWith(u"VkLock.dat"))
            found.append(name);
    for (QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        if (const QString path = it.next(); IsLeftover(QDir(folder).relativeFilePath(path)) && QDir(path).isEmpty())
            found.append(QDir(folder).relativeFilePath(path) + u'/');
    return found;
}

// Each file is whole as in one of the two states, and none of the first is missing. The first difference, or nothing.
QString FileByFile(const FolderFiles& now, const FolderFiles& before, const FolderFiles& after)
{
    for (const auto& [name, bytes] : now) {
        if (IsLeftover(name))
            continue;
        const auto inBefore = before.find(name);
        const auto inAfter = after.find(name);
        if (!(inBefore != before.end() && inBefore->second == bytes) && !(inAfter != after.end() && inAfter->second == bytes))
            return QStringLiteral("'%1' (%2 byte) är varken som före eller som efter").arg(name).arg(bytes.size());
    }
    for (const auto& [name, bytes] : before)
        if (!now.contains(name) && after.contains(name))
            return QStringLiteral("'%1' saknas").arg(name);
    return {};
}

// The closing's own files are all of one generation: as before the operation, or as after it, every one of them, whether a save, a
// backup or a restore wrote them. A closing with some of each is one that no save wrote. The first file of the other generation, or
// nothing.
QString OneGeneration(const FolderFiles& now, const FolderFiles& before, const FolderFiles& after, const QString& closing)
{
    const auto isSame = [](const FolderFiles& files, const QString& name, const QByteArray& bytes) {
        const auto file = files.find(name);
        return file != files.end() && file->second == bytes;
    };
    QString notBefore, notAfter;
    for (const auto& [name, bytes] : now) {
        if (!name.startsWith(closing) || IsLeftover(name))
            continue;
        if (notBefore.isEmpty() && !isSame(before, name, bytes))
            notBefore = name;
        if (notAfter.isEmpty() && !isSame(after, name, bytes))
            notAfter = name;
    }
    if (notBefore.isEmpty() || notAfter.isEmpty())
        return {};
    return QStringLiteral("'%1' är som efter och '%2' som före").arg(notBefore, notAfter);
}

// Changes every tenth of the closing's own files outside its data folder after the backup, so that a restore puts back files all through
// the order in which it renames them, and a closing left with some of each generation shows, wherever a kill lands among its renames.
void ChangeSomeFilesSinceTheBackup(const QString& closingFolder)
{
    int index = 0;
    for (const auto& [name, bytes] : FilesBelow(closingFolder))
        if (!name.startsWith(u"bin/", Qt::CaseInsensitive) && !IsLeftover(name) && index++ % 10 == 0)
            WriteWholeFile(closingFolder + name, bytes + "Ändrad efter säkerhetskopian");
}

QString Difference(const FolderFiles& now, const FolderFiles& expected)
{
    for (const auto& [name, bytes] : expected) {
        const auto file = now.find(name);
        if (file == now.end())
            return QStringLiteral("'%1' saknas").arg(name);
        if (file->second != bytes)
            return QStringLiteral("'%1' har %2 byte, väntat %3").arg(name).arg(file->second.size()).arg(bytes.size());
    }
    for (const auto& [name, bytes] : now)
        if (!expected.contains(name))
            return QStringLiteral("'%1' finns utöver").arg(name);
    return {};
}

} // namespace

int RunOperation(const QString& root, const QString& operation, const QString& argument)
{
    PrepareAttackProcess(root);
    StartAttackApplication();
    InstallAttackUser(true);
    CBokfData data;
    const AttackPlace place(root);
    std::printf("%s\n", readyLine);
    std::fflush(stdout);
    // Killed among the renames of closing 2025, where a save or a restore puts its files in place; an unkilled run tells how many
    // it made, so that the kills are spread over all of them.
    const int atRename = argument.toInt();
    const QString closingFolder = place.Closing(QStringLiteral("2025"));
    int renames = 0;
    SetFileFaultHook([atRename, closingFolder, &renames](FileStep step, const QString& target) {
        if (step == FileStep::Rename && target.startsWith(closingFolder) && ++renames == atRename)
            ::raise(SIGKILL);
        return false;
    });
    bool done = false;
    if (operation == u"save")
        done = SaveAChange(data, place, QStringLiteral("Sparad under attacken"));
    else if (operation == u"backup")
        done = BackUpAll(data, place, place.root + QStringLiteral("backups/Arkiv.PBU"));
    else if (operation == u"restore")
        done = RestoreAll(data, place, place.root + QStringLiteral("restore-source/Arkiv.PBU"));
    else if (operation == u"import")
        done = ImportNewClosing(data, place, QStringLiteral("Import"));
    else if (operation == u"import-last")
        done = ImportNewClosing(data, place, QStringLiteral("Sista"));
    SetFileFaultHook({});
    std::printf("%s %d\n", renamesLine, renames);
    std::fflush(stdout);
    return done ? 0 : 1;
}

int RunArchive(const QString& rootFolder)
{
    QDir(rootFolder).removeRecursively();
    PrepareAttackProcess(rootFolder);
    StartAttackApplication();
    InstallAttackUser(false);
    CBokfData data;
    const AttackPlace place(rootFolder);
    const bool made =
        ImportNewClosing(data, place, QStringLiteral("2025")) && BackUpAll(data, place, place.root + QStringLiteral("Arkiv.PBU"));
    if (!made)
        std::printf("FEL: %s\n", qPrintable(BoxTexts().join(u" | ")));
    return made ? 0 : 1;
}

int RunKills(const QString& rootFolder, int count, quint32 seed, int files, const QString& self)
{
    QDir(rootFolder).removeRecursively();
    PrepareAttackProcess(rootFolder);
    StartAttackApplication();
    InstallAttackUser(false);
    CBokfData data;
    const AttackPlace place(rootFolder);
    int faults = 0;
    const auto fault = [&](int kill, const QString& operation, const QString& text) {
        ++faults;
        std::printf("FEL vid avbrott %d (%s): %s\n", kill, qPrintable(operation), qPrintable(text));
        std::fflush(stdout);
    };

    // The closing as a backup holds it, then changed: a restore has something to put back.
    QDir().mkpath(place.root + QStringLiteral("restore-source"));
    QDir().mkpath(place.root + QStringLiteral("backups"));
    if (!ImportNewClosing(data, place, QStringLiteral("2025")) ||
        (files > 0 && WriteEdgeFiles(place.Closing(QStringLiteral("2025")), files, seed) < 0) ||
        !BackUpAll(data, place, place.root + QStringLiteral("restore-source/Arkiv.PBU")) ||
        !SaveAChange(data, place, QStringLiteral("Ändrad efter säkerhetskopian"))) {
        fault(0, u"förberedelse"_qs, BoxTexts().join(u" | "));
        return 1;
    }
    ChangeSomeFilesSinceTheBackup(place.Closing(QStringLiteral("2025")));
    const FolderFiles before = FilesBelow(place.data);
    PutBack(place.root + QStringLiteral("tillstånd/före"), before);

    std::map<QString, FolderFiles> after, twice;
    std::map<QString, qint64> duration;
    std::map<QString, int> renamesOf;
    for (const QString& operation : operations) {
        PutBack(place.data, before);
        const Run run = RunChild(self, place.root, operation);
        if (run.exitCode != 0) {
            fault(0, operation, QStringLiteral("misslyckas utan avbrott: ") + run.output);
            return 1;
        }
        after[operation] = WithoutLeftovers(FilesBelow(place.data));
        PutBack(place.root + QStringLiteral("tillstånd/") + operation, after[operation]);
        // Run again on what it left: a killed run can leave that, and the next run starts from it.
        if (const Run second = RunChild(self, place.root, operation); second.exitCode != 0 && operation != u"import") {
            fault(0, operation, QStringLiteral("misslyckas en andra gång utan avbrott: ") + second.output);
            return 1;
        }
        twice[operation] = WithoutLeftovers(FilesBelow(place.data));
        duration[operation] = run.milliseconds;
        renamesOf[operation] = run.renames;
        std::printf("%s: %lld ms utan avbrott, %d namnbyten i vallkoret\n", qPrintable(operation), run.milliseconds, run.renames);
    }

    QRandomGenerator random(seed);
    std::map<QString, int> kills, finishedFirst, damagedNamed, oneGeneration, interrupted, refusedReadOnly, killedAtRename;
    for (int kill = 1; kill <= count; ++kill) {
        const QString operation = operations[random.bounded(int(operations.size()))];
        PutBack(place.data, before);
        const qint64 delay = qint64(random.bounded(quint32(duration[operation] * 1200 + 1)));
        // One kill of three of those that write closing 2025 lands among its renames, where a timed kill seldom does: at any of
        // those that its unkilled run made, after those of its opening too (a save makes a few, a restore one a file).
        const int atRename = random.bounded(3) == 0 && operation != u"import" && renamesOf[operation] > 0
                                 ? 1 + int(random.bounded(quint32(renamesOf[operation])))
                                 : 0;
        const Run killed = RunChild(self, place.root, operation, atRename > 0 ? std::optional<qint64>() : delay, atRename);
        if (atRename > 0)
            ++killedAtRename[operation];
        ++kills[operation];
        if (killed.finished)
            ++finishedFirst[operation];

        const FolderFiles now = FilesBelow(place.data);
        if (const QString wrong = FileByFile(now, before, after[operation]); !wrong.isEmpty())
            fault(kill, operation, QStringLiteral("efter %1 µs: %2").arg(delay).arg(wrong));
        QString detail;
        // Opened first where its folder cannot be written: a save or a restore cut short among its renames, whose list is left, is
        // not shown as the mix of two saves that its files are (nor exported as a success, which a closing that opens whole would
        // be), and nothing is changed.
        const QString closingFolder = place.Closing(QStringLiteral("2025"));
        // Interrupted is a closing with its list left and its files of two generations; one whose renames were all made before the
        // kill is whole, and is opened as such.
        const bool hasList = HasReplaceList(closingFolder) || HasReplaceList(closingFolder + QStringLiteral("bin"));
        const bool listed = hasList && !OneGeneration(now, before, after[operation], QStringLiteral("559999-0016/2025/")).isEmpty();
        SetFileFaultHook([closingFolder](FileStep step, const QString& target) {
            return (step == FileStep::Open || step == FileStep::Rename) && target.startsWith(closingFolder);
        });
        const Opening readOnly = OpenClosing(data, place, QStringLiteral("2025"), &detail);
        SetFileFaultHook({});
        if (listed) {
            ++interrupted[operation];
            if (readOnly == Opening::Whole)
                fault(kill, operation, QStringLiteral("efter %1 µs öppnas det avbrutna vallkoret 2025 skrivskyddat som helt").arg(delay));
            else if (readOnly == Opening::Refused)
                ++refusedReadOnly[operation];
        } else if (!hasList && readOnly == Opening::Refused) {
            fault(kill, operation, QStringLiteral("efter %1 µs öppnas vallkoret 2025 inte där mappen inte kan skrivas").arg(delay));
        }
        // (The stand-in for the disk fails opens and renames, not the removal of a finished list.)
        if (WithoutLeftovers(FilesBelow(place.data)) != WithoutLeftovers(now))
            fault(kill, operation, QStringLiteral("efter %1 µs ändrar en öppning där mappen inte kan skrivas vallkorets filer").arg(delay));
        switch (OpenClosing(data, place, QStringLiteral("2025"), &detail)) {
        case Opening::Whole: break;
        case Opening::DamagedNamed: ++damagedNamed[operation]; break;
        default: fault(kill, operation, QStringLiteral("efter %1 µs öppnas vallkoret 2025 inte").arg(delay)); break;
        }
        // Once opened, which finishes what a save or a restore cut short had begun to put in place.
        const FolderFiles opened = FilesBelow(place.data);
        if (const QString mixed = OneGeneration(opened, before, after[operation], QStringLiteral("559999-0016/2025/")); !mixed.isEmpty())
            fault(kill, operation, QStringLiteral("efter %1 µs är vallkoret 2025 av två sparanden: %2").arg(delay).arg(mixed));
        else
            ++oneGeneration[operation];
        const Opening imported = OpenClosing(data, place, QStringLiteral("Import"), &detail);
        if (imported != Opening::Whole && imported != Opening::Absent)
            fault(kill, operation, QStringLiteral("efter %1 µs öppnas vallkoret Import inte helt %2").arg(delay).arg(detail));

        // Another of the operations that write the closing works on what the kill left; then, from there again, the operation.
        const QString other = operations[random.bounded(3)];
        if (const Run next = RunChild(self, place.root, other); next.exitCode != 0)
            fault(kill, operation, QStringLiteral("efter %1 µs misslyckas sedan %2: %3").arg(delay).arg(other, next.output));
        PutBack(place.data, now);

        // Run again, it leaves what it leaves unkilled.
        if (operation != u"import" || imported != Opening::Whole) {
            const Run again = RunChild(self, place.root, operation);
            if (again.exitCode != 0)
                fault(kill, operation, QStringLiteral("efter %1 µs misslyckas nästa körning: %2").arg(delay).arg(again.output));
        }
        const FolderFiles rerun = WithoutLeftovers(FilesBelow(place.data));
        if (const QString wrong = Difference(rerun, after[operation]); !wrong.isEmpty() && !Difference(rerun, twice[operation]).isEmpty()) {
            fault(kill, operation, QStringLiteral("efter %1 µs och en ny körning: %2").arg(delay).arg(wrong));
            // Both sides of each file that differs, to be compared.
            for (const auto& [name, bytes] : after[operation])
                if (const auto file = rerun.find(name); file != rerun.end() && file->second != bytes) {
                    const QString shown = place.root + QStringLiteral("skillnader/%1/").arg(kill) + QString(name).replace(u'/', u'_');
                    WriteWholeFile(shown + QStringLiteral(".efter-ny-körning"), file->second);
                    WriteWholeFile(shown + QStringLiteral(".väntat"), bytes);
                    WriteWholeFile(shown + QStringLiteral(".efter-avbrott"), now.contains(name) ? now.at(name) : QByteArray());
                }
        }
        // The next backup removes what the killed run left.
        if (!LeftoversIn(place.data).isEmpty() && operation != u"backup")
            RunChild(self, place.root, QStringLiteral("backup"));
        // A new closing's temporary folder goes at the next new closing, once nothing has written it for a minute (at the end).
        QStringList left = LeftoversIn(place.data);
        left.removeIf([](const QString& name) { return name.contains(u"~tmp #"); });
        if (!left.isEmpty())
            fault(kill, operation, QStringLiteral("efter %1 µs och en säkerhetskopia ligger kvar: %2").arg(delay).arg(left.join(u", ")));
    }

    QStringList newClosingFolders;
    for (const QString& folder : QDir(place.Company()).entryList({QStringLiteral("~tmp #*")}, QDir::Dirs | QDir::Hidden)) {
        newClosingFolders.append(folder);
        QFile entry(place.Company() + folder);
        if (entry.open(QIODevice::ReadOnly))
            entry.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime);
    }
    if (const Run last = RunChild(self, place.root, QStringLiteral("import-last")); last.exitCode != 0)
        fault(count + 1, u"import"_qs, last.output);
    if (const QStringList left = QDir(place.Company()).entryList({QStringLiteral("~tmp #*")}, QDir::Dirs | QDir::Hidden); !left.isEmpty())
        fault(count + 1, u"import"_qs, QStringLiteral("tillfälliga mappar ligger kvar: ") + left.join(u", "));

    // The volumes of killed backups go once nothing has written them for longer than any backup takes.
    QStringList volumes = LeftoversIn(place.root + QStringLiteral("backups"));
    qint64 volumeBytes = 0;
    for (const QString& name : volumes) {
        QFile file(place.root + QStringLiteral("backups/") + name);
        volumeBytes += file.size();
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime().addSecs(-13 * 3600), QFileDevice::FileModificationTime);
    }
    const Run last = RunChild(self, place.root, QStringLiteral("backup"));
    if (last.exitCode != 0)
        fault(count + 1, u"backup"_qs, last.output);
    if (const QStringList left = LeftoversIn(place.root + QStringLiteral("backups")); !left.isEmpty())
        fault(count + 1, u"backup"_qs, QStringLiteral("gamla tillfälliga volymer ligger kvar: ") + left.join(u", "));

    for (const QString& operation : operations)
        std::printf("%s: %d avbrott (%d vid ett namnbyte), %d hann bli klara, %d med skadade filer namngivna, %d med vallkorets filer av "
                    "ett sparande, %d bland namnbytena (%d vägrade där mappen inte kan skrivas)\n",
                    qPrintable(operation), kills[operation], killedAtRename[operation], finishedFirst[operation], damagedNamed[operation],
                    oneGeneration[operation], interrupted[operation], refusedReadOnly[operation]);
    std::printf("%d tillfälliga volymer (%lld byte) efter avbrutna säkerhetskopior, borttagna när de var 13 timmar gamla\n",
                int(volumes.size()), volumeBytes);
    std::printf("%d tillfälliga mappar efter avbrutna nya vallkor, borttagna av nästa nya vallkor\n", int(newClosingFolders.size()));
    std::printf("%s: %d fel\n", faults == 0 ? "klart" : "FEL", faults);
    return faults == 0 ? 0 : 1;
}
