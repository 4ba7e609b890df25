#pragma once

// How a model asks the user for a file or a folder. Without an installed FileChooser, and in automation mode, the choice is cancelled.

#include <QString>
#include <QStringList>

struct FileRequest {
    enum class Kind { Open, OpenMany, Save, Folder };

    Kind kind = Kind::Open;
    QString title;
    QString folder;           // where to start
    QString fileName;         // the proposed name
    QString filter;           // "SIE-filer (*.se)|*.se;*.si|Alla filer (*.*)|*.*"
    QString defaultExtension; // without the dot
    bool confirmOverwrite = true;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Full paths; none when the user cancels.
    virtual QStringList Choose(const FileRequest& request) = 0;
};

// Answers the one installed before. Not owned; null removes it.
FileChooser* InstallFileChooser(FileChooser* chooser);

QStringList ChooseFiles(const FileRequest& request);

// Empty when the user cancels. `proposal` is a full path, a folder with its trailing separator, or a bare name.
QString ChooseFileToOpen(QStringView title, QStringView filter, QStringView proposal = {});
QString ChooseFileToSave(QStringView title, QStringView filter, QStringView proposal, QStringView defaultExtension = {});
// With a trailing separator.
QString ChooseFolder(QStringView title, QStringView start = {});
