// What every fuzz target does around its reader: the surroundings of a test, once, and a fresh scripted user for each input.

#include "support/Fuzz.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "support/ScriptedUser.h"
#include "support/TestRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>

namespace {

QTemporaryDir& Folder()
{
    // Made at the first call and shared by all later ones; Qt removes the folder with its files
    // when the process exits normally.
    static QTemporaryDir folder;
    return folder;
}

// The seeds join the first corpus folder that the command line names.
void WriteSeeds(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // Arguments that begin with '-' are libFuzzer's options, and a plain file is a single
        // input to run again, so a run without a corpus folder writes no seeds.
        if (argv[i][0] == '-' || !QFileInfo(QString::fromLocal8Bit(argv[i])).isDir())
            continue;
        const QDir corpus(QString::fromLocal8Bit(argv[i]));
        const std::vector<QByteArray> seeds = Seeds();
        // The names depend only on the order of Seeds(), so a later run writes over seed-0, seed-1
        // and so on instead of adding copies.
        for (size_t n = 0; n < seeds.size(); ++n)
            WriteFileSafely(corpus.filePath(QStringLiteral("seed-%1").arg(n)), seeds[n]);
        return;
    }
}

} // namespace

QString InputFolder()
{
    return Folder().path() + u'/';
}

QString WriteInput(QStringView name, const QByteArray& bytes)
{
    const QString path = InputFolder() + name.toString();
    QFile file(path);
    // Truncating matters because a name is used again for each input: a shorter one must not keep
    // the tail of a longer one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("Cannot write the fuzz input to %s", qPrintable(path));
    return path;
}

QByteArray ReadSeedFile(const QString& path)
{
    // A file that cannot be read becomes an empty seed and does not stop the run.
    return ReadWholeFile(path).value_or(QByteArray());
}

std::vector<QByteArray> ShippedTemplates(QStringView pattern)
{
    std::vector<QByteArray> seeds;
    const QDir folder(ShippedTemplateFolder());
    for (const QString& name : folder.entryList({pattern.toString()}, QDir::Files, QDir::Name))
        seeds.push_back(ReadSeedFile(folder.filePath(name)));
    return seeds;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    PrepareTestProcess();
    // QCoreApplication keeps a reference to this count, so it must live as long; 1 shows Qt the
    // program name alone.
    static int applicationArgc = 1;
    static QCoreApplication application(applicationArgc, *argv);
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    // Last, because Seeds() may run the program's own code, as the example closing does.
    WriteSeeds(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const ScriptedUser user;
    Read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    ClearMessageCollection();
    return 0;
}
