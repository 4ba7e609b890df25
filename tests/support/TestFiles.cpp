/*
 * Gives tests their files through the program's own path and file functions. TempFolder turns a
 * relative path into a full one in Path and hands it to WriteTestFile or ReadTestFile, which tell
 * a failure to the test framework and neither throw nor return it. TestHome and LoggedText read
 * the places of the running test, so what they answer holds for that test alone.
 */
#include "support/TestFiles.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "support/Printers.h"

#include <QDirIterator>
#include <gtest/gtest.h>

QString TempFolder::Path(QStringView relativePath) const
{
    return AppendPathWithSlash(folder.path()) + NormalizePath(relativePath);
}

QString TempFolder::Write(QStringView relativePath, QByteArrayView bytes) const
{
    WriteTestFile(Path(relativePath), bytes);
    return Path(relativePath);
}

QByteArray TempFolder::Read(QStringView relativePath) const
{
    return ReadTestFile(Path(relativePath));
}

QStringList TempFolder::Files() const
{
    QStringList files;
    // Hidden brings in names that begin with a dot, which the iterator otherwise leaves out.
    for (QDirIterator entries(Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); entries.hasNext();)
        files << QDir(Path()).relativeFilePath(entries.next());
    files.sort();
    return files;
}

void WriteTestFile(QStringView path, QByteArrayView bytes)
{
    CreateFolderPath(GetFolderOfPath(path));
    QFile file(ResolvePath(path));
    // ASSERT_TRUE returns from this function only: the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes.toByteArray()) == bytes.size()) << "Cannot write " << path;
}

QByteArray ReadTestFile(QStringView path)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    EXPECT_TRUE(bytes) << "Cannot read " << path;
    return bytes.value_or(QByteArray());
}

QString TestHome()
{
    return AppendPathWithSlash(QDir::homePath());
}

QString LoggedText()
{
    return DecodeText(ReadWholeFile(DiagnosticLogPath()).value_or(QByteArray()));
}
