#pragma once

// The archive as a file that the user names and places: a folder and a name for a backup, an existing archive for a restore. The
// volumes are named after the archive (Arkiv.PBU, Arkiv#2.PBU, ...), the folder is remembered in the setting "BackupPath", and a
// backup may be sent by e-mail instead. Removable and fixed drives are asked for volumes in their own ways.

#include "Util/PUtil/archive/PBackup.h"

#include <optional>

// The backup path dialog: name, folder and where the backup goes. The dialog itself lives with the widgets.
struct BackupPathChoice {
    enum class Target { None = -1, BurnToCd = 1, Folder = 2, Mail = 3 };
    QString name;
    QString folder;
    Target target = Target::Folder;
};
class BackupPathDialog {
public:
    virtual ~BackupPathDialog() = default;
    // Nothing when the user cancels.
    virtual std::optional<BackupPathChoice> Show(const BackupPathChoice& proposal) = 0;
};
// Not owned; null removes it. Without one the standard file dialog is shown instead.
BackupPathDialog* InstallBackupPathDialog(BackupPathDialog* dialog);

// Whether a folder lies on a removable drive. Stands behind a function so that a test can say yes.
using RemovableTest = std::function<bool(const QString& folder)>;
void SetRemovableTest(RemovableTest test);
bool IsRemovableFolder(const QString& folder);

class CPBackupEx : public CPBackup {
public:
    CPBackupEx(BackupMode mode, quint16 backupType);

    virtual bool SelectBackupPath(bool showDialog);
    virtual QString GetFileFilter();
    virtual QString GetRestoreTitle();
    virtual QString GetBackupTitle();
    virtual QString GetDescription();
    // The question on a fixed disk that has no room left for the next volume: OK when the user has freed some.
    virtual QString GetNoRoomQuestion();

    QString AskForVolume(int volume) override;
    void OnFinished() override;
    QString MakeVolumeName() override;
    bool CheckTargetFolder(const QString& folder) override;
    QString GetVolumeBaseName() override;
    int GetVolumeNumber(const QString& fileTitle) override;

    // True only for a readable header of this archive's type and version.
    bool ReadHeaderSafely(const QString& path, bool reportBadType);

    BackupPathChoice::Target presetTarget = BackupPathChoice::Target::None;
    QString archiveFolder;
    QString archiveName;
    bool quietFinish = false;

protected:
    int ChoosePath(bool showDialog, QString& path);
    int ChooseFile(QString& path);

private:
    bool IsAllowedName(const QString& name);
    // The name of the given volume of this archive: Arkiv.PBU, Arkiv#2.PBU, ...
    QString VolumeFileName(int volume);
    // What a restore on a fixed disk asks for where a volume is not in the archive's folder.
    QString MissingVolumeText(int volume);

    QString workingName;
    QString workingFolder;
    int lastVolumeAsked = 0;
    bool replaceRefused = false;
    QString replaceConfirmed;
    bool fromFileDialog = false;
};
