/*
 * Turns a title, a filter and a proposed path into a FileRequest and hands it to the installed
 * chooser. The single-choice functions pass through ChooseFiles, where a missing chooser or
 * automation mode gives an empty list, the same as a cancel.
 */
#include "Util/Platform/FileChoice.h"

#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"

#include <utility>

namespace {

FileChooser* installedChooser = nullptr;

QString ChooseFile(FileRequest::Kind kind, QStringView title, QStringView filter, QStringView proposal, QStringView defaultExtension)
{
    const FileRequest request{.kind = kind,
                              .title = title.toString(),
                              .folder = GetFolderOfPath(proposal),
                              .fileName = GetFileNameOfPath(proposal),
                              .filter = filter.toString(),
                              .defaultExtension = defaultExtension.toString()};
    // An empty list gives an empty string here; of several paths the first counts.
    return ChooseFiles(request).value(0);
}

} // namespace

FileChooser* InstallFileChooser(FileChooser* chooser)
{
    return std::exchange(installedChooser, chooser);
}

QStringList ChooseFiles(const FileRequest& request)
{
    return installedChooser && !IsAutomationMode() ? installedChooser->Choose(request) : QStringList();
}

QString ChooseFileToOpen(QStringView title, QStringView filter, QStringView proposal)
{
    return ChooseFile(FileRequest::Kind::Open, title, filter, proposal, {});
}

QString ChooseFileToSave(QStringView title, QStringView filter, QStringView proposal, QStringView defaultExtension)
{
    return ChooseFile(FileRequest::Kind::Save, title, filter, proposal, defaultExtension);
}

QString ChooseFolder(QStringView title, QStringView start)
{
    // The separator makes the whole start a folder: without it "/home/anna" would be split into
    // "/home" and the proposed name "anna".
    return AppendPathWithSlash(ChooseFile(FileRequest::Kind::Folder, title, {}, AppendPathWithSlash(start), {}));
}
