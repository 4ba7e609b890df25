#pragma once

// Files for tests.

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// A new folder that is deleted with the object.
class TempFolder {
public:
    // The folder with a trailing separator, or a path below it.
    QString Path(QStringView relativePath = {}) const;
    // Answers the file's path.
    QString Write(QStringView relativePath, QByteArrayView bytes) const;
    QByteArray Read(QStringView relativePath) const;
    // Every file in and below the folder, as sorted relative paths.
    QStringList Files() const;

private:
    QTemporaryDir folder;
};

// Creates the folders above the file. A failure fails the test.
void WriteTestFile(QStringView path, QByteArrayView bytes);
QByteArray ReadTestFile(QStringView path);

// The running test's own, fresh home folder, with a trailing separator.
QString TestHome();
// What the running test has written to the diagnostic log.
QString LoggedText();
