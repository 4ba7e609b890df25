#pragma once

// Where a backup goes: its name, and a folder, a disc to burn or a mail to send. A choice that this computer cannot carry out is shown
// disabled, with the reason beside it.

#include "Util/PUtil/archive/PBackupEx.h"
#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"

class CPBackupPathDlg : public CPDialog2 {
public:
    static constexpr int templateId = 909;
    static constexpr int noCaption = -1;

    explicit CPBackupPathDlg(QWidget* parent = nullptr);

    // Puts the name and the folder in, and runs the dialog; after IdOk the members hold the choices.
    int Run(const QString& backupName, const QString& destination);

    CDString name;
    CDString folder;
    CDInt choice{int(BackupPathChoice::Target::BurnToCd)};
    // What the computer offers, found when the dialog is made.
    bool hasRecorder;
    bool canMail;
    QString caption;

    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlChanged(int id) override;
    void OnCancel() override;

private:
    void UpdateControls();
    void Browse();
};

// The dialog for the archive's SelectBackupPath; made by RegisterBackup.
class BackupPathDialogOnScreen : public BackupPathDialog {
public:
    std::optional<BackupPathChoice> Show(const BackupPathChoice& proposal) override;
};
