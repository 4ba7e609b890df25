/*
 * Checks how the dialog for the backup's destination fits its choices to what the computer can do
 * and to the stored BackupTo setting. Both tests write the setting and the ability flags before
 * Create, as the state checked right after it depends on them.
 */
#include "exchange/ui/BackupPathDlg.h"

#include "Util/Platform/Settings.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {
enum Control { Name = 9032, Burn = 9062, NoRecorder = 9066, FolderEdit = 9029, Mail = 9064, NoMailProgram = 9067, OkButton = 9012 };
}

TEST(BackupPathDlg, OffersOnlyWhatTheComputerCanDo)
{
    WriteSettingInt(u"BackupTo", 1);
    CPBackupPathDlg dialog;
    dialog.hasRecorder = false;
    dialog.canMail = false;
    dialog.name = QStringLiteral("Kelvo Vallkor 2026-12-28");
    dialog.Create();
    EXPECT_FALSE(dialog.GetDlgItem(Burn)->isEnabled());
    // The dialog is never shown, so isVisible would be false for every control; isVisibleTo tells
    // whether this one would appear with its dialog.
    EXPECT_TRUE(dialog.GetDlgItem(NoRecorder)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetDlgItem(Mail)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(NoMailProgram)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.choice.GetValue(), 2) << "a stored disc choice falls back to the folder";
    EXPECT_FALSE(dialog.GetDlgItem(OkButton)->isEnabled()) << "the folder choice needs a folder";
    QTest::keyClicks(static_cast<QLineEdit*>(dialog.GetDlgItem(FolderEdit)), "/home/revisor/Kopior/");
    EXPECT_TRUE(dialog.GetDlgItem(OkButton)->isEnabled());
    dialog.EndWithOK();
    EXPECT_EQ(dialog.folder, "/home/revisor/Kopior/");
    // OK stores the choice in force: the 1 written above has become 2.
    EXPECT_EQ(ReadSettingInt(u"BackupTo"), 2);
}

TEST(BackupPathDlg, MailsWithoutAFolderWhereTheDesktopCan)
{
    WriteSettingInt(u"BackupTo", 3);
    CPBackupPathDlg dialog;
    dialog.hasRecorder = false;
    dialog.canMail = true;
    dialog.Create();
    EXPECT_EQ(dialog.choice.GetValue(), 3);
    EXPECT_TRUE(dialog.GetDlgItem(Mail)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(NoMailProgram)->isVisibleTo(&dialog));
    // Mail needs no folder, so OK is enabled while the folder field is empty and disabled.
    EXPECT_FALSE(dialog.GetDlgItem(FolderEdit)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(OkButton)->isEnabled());
}
