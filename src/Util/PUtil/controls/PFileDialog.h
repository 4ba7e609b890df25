// The dialogs behind ChooseFileToOpen, ChooseFolder and their kin in "Util/Platform/FileChoice.h".
#pragma once

#include "Util/Platform/FileChoice.h"

#include <QFileDialog>

#include <functional>

/// Opens or saves. A missing start folder is created.
class CPFileDialog : public QFileDialog {
public:
    explicit CPFileDialog(const FileRequest& request, QWidget* parent = nullptr);
    void SetCaption(const QString& text) { setWindowTitle(text); }
    void SetInitialFolder(QStringView folder);

protected:
    /// A save over a file that exists asks first, in the program's own box: Qt's would take the dialog's title, which can be too long
    /// for the small box to show.
    void accept() override;

private:
    void SetFileTypes(const FileRequest& request);

    bool confirmOverwrite = false;
};

class CSelectFolderDialog : public QFileDialog {
public:
    explicit CSelectFolderDialog(QStringView folder, QWidget* parent = nullptr);
    void SetCaption(const QString& text) { setWindowTitle(text); }
    /// Asks before it creates a missing folder; false when the user declines. The documents folder stands in for an unusable one.
    bool SetInitialFolder(QStringView folder);
};

/// Calls `create` with the path and, for as long as that fails, with the same name in a folder that the user picks.
/// Answers the path that worked; empty when the user gave up.
QString CreateFileWithFolderFallback(QStringView path, const std::function<bool(const QString&)>& create, QStringView message = {});
