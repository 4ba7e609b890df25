#include "exchange/ui/BackupDlg.h"
#include "exchange/ui/BackupPathDlg.h"

#include "app/base/fixtures/HelpShown.h"
#include "closing/model/CompanyFile.h"
#include "support/TestFiles.h"

#include <QDir>

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Three companies whose names sort otherwise than their folders.
struct ThreeCompanies {
    void Company(QStringView folderName, QStringView name) const
    {
        const QString companyFolder = folder.Path(u"Data/") + folderName.toString();
        QDir().mkpath(companyFolder);
        ASSERT_TRUE(WriteCompanyFile(companyFolder, {.name = name.toString()}));
    }
    ThreeCompanies()
    {
        Company(u"111111-1111", u"Cykel AB");
        Company(u"222222-2222", u"Bageri AB");
        Company(u"Bolag-X", u"Åkeri AB");
    }
    QString Choose(const QString& recent, const QStringList& rows)
    {
        CBackupDlg dialog;
        dialog.dataFolder = folder.Path(u"Data/");
        dialog.recentCompany = recent;
        dialog.Create();
        auto* list = dialog.findChild<QListWidget*>();
        preselected.clear();
        for (QListWidgetItem* item : list->selectedItems())
            preselected.append(item->text());
        okEnabled = dialog.GetDlgItem(1000)->isEnabled();
        list->clearSelection();
        for (const QString& row : rows)
            if (QListWidgetItem* item = list->findItems(row, Qt::MatchExactly).value(0))
                item->setSelected(true);
            else
                ADD_FAILURE() << row.toStdString();
        dialog.EndWithOK();
        return dialog.result;
    }
    TempFolder folder;
    QStringList preselected;
    bool okEnabled = false;
};

} // namespace

TEST(BackupDlg, HandsBackTheChosenFoldersInRowOrder)
{
    ThreeCompanies companies;
    EXPECT_EQ(companies.Choose({}, {QStringLiteral("Cykel AB"), QStringLiteral("Bageri AB"), QStringLiteral("Åkeri AB")}), QString())
        << "every company is all";
    EXPECT_EQ(companies.Choose({}, {QStringLiteral("Cykel AB"), QStringLiteral("Bageri AB")}), QStringLiteral("222222-2222\t111111-1111"));
}

TEST(BackupDlg, MarksTheRecentCompanyWithoutRegardToCase)
{
    ThreeCompanies companies;
    companies.Choose(QStringLiteral("bolag-x"), {});
    EXPECT_EQ(companies.preselected, QStringList{QStringLiteral("Åkeri AB")});
    EXPECT_TRUE(companies.okEnabled);
    companies.Choose(QStringLiteral("999999-9999"), {});
    EXPECT_TRUE(companies.preselected.isEmpty());
    EXPECT_FALSE(companies.okEnabled) << "nothing marked, nothing to back up";
}

// The list sorts as Swedish is read: whatever the case, and Å, Ä and Ö after Z in that order.
TEST(BackupDlg, ShowsTheCompaniesInSwedishOrder)
{
    ThreeCompanies companies;
    companies.Company(u"333333-3333", u"Äppelgården AB");
    companies.Company(u"444444-4444", u"bilverkstan AB");
    CBackupDlg dialog;
    dialog.dataFolder = companies.folder.Path(u"Data/");
    dialog.Create();
    const auto* list = dialog.findChild<QListWidget*>();
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows.append(list->item(row)->text());
    EXPECT_EQ(rows, QStringList({"Bageri AB", "bilverkstan AB", "Cykel AB", "Åkeri AB", "Äppelgården AB"}));
}

// A company registered again under a new organisation number keeps its name: the two rows are told apart by their numbers, and each
// hands back its own folder. A name that no other company has shows alone.
TEST(BackupDlg, TellsApartTwoCompaniesOfOneName)
{
    ThreeCompanies companies;
    companies.Company(u"556738-2147", u"Ekeskogs Mekaniska AB");
    companies.Company(u"559999-0016", u"EKESKOGS MEKANISKA AB");
    EXPECT_EQ(companies.Choose({}, {QStringLiteral("EKESKOGS MEKANISKA AB (559999-0016)")}), QStringLiteral("559999-0016"));
    EXPECT_EQ(companies.Choose(QStringLiteral("556738-2147"), {QStringLiteral("Cykel AB")}), QStringLiteral("111111-1111"));
    EXPECT_EQ(companies.preselected, QStringList{QStringLiteral("Ekeskogs Mekaniska AB (556738-2147)")});
}

// "Hjälp" opens the backup's own topic, which names the dialog's buttons.
TEST(BackupDlg, HelpIsTheBackupsTopic)
{
    ThreeCompanies companies;
    CBackupDlg dialog;
    dialog.dataFolder = companies.folder.Path(u"Data/");
    dialog.Create();
    dialog.show();
    const HelpShown help = AskForHelp(dialog);
    EXPECT_EQ(help.topic, QString("sakerhetskopia.md"));
    EXPECT_EQ(help.unnamed, QStringList());
}
