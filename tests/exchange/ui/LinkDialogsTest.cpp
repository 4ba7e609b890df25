/*
 * Tests the dialogs and menu commands that connect a closing to an accounting program: the choice
 * of ledgers, of program and of company, and when the commands are enabled. Whether a program
 * counts as installed is steered through the registry, where the tests write a path to a temporary
 * folder. The dialogs are mostly built with Create and read directly, while messages to the user
 * are collected by User() and compared as text. Command states are held for a while between
 * look-ups, so the order of asking, installing and asking again matters in the last tests.
 */
#include "exchange/ui/ImportTorvDlg.h"
#include "exchange/ui/LinkCommands.h"
#include "exchange/ui/SelectAccountingPrgDlg.h"
#include "exchange/ui/SelectTorvCompanyDlg.h"

#include "Util/Platform/Registry.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameHooks.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/model/fixtures/LegacyFiles.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QRadioButton>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
// Ledgers and Companies share a number because they are controls of two different dialogs; each is
// looked up in its own. The enum is unscoped so that its values convert to the plain control
// numbers.
enum Control { Ledgers = 9714, Companies = 9714, Browse = 1843, OkButton = 1000 };
}

TEST(ImportTorvDlg, BothLedgersAreTickedAtFirstAndTheChecksAreRead)
{
    CImportTorvDlg dialog;
    dialog.Create();
    auto* list = dialog.GetItem<QListWidget>(Ledgers);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Kundfordringar m momsspec");
    EXPECT_EQ(list->item(1)->text(), "Leverantörsskuld m momsspec");
    EXPECT_TRUE(dialog.customers && dialog.suppliers);
    // A changed box reaches the dialog's field at once, without OK. The other field is checked as
    // well, to show that the rows are not mixed up.
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.customers);
    EXPECT_TRUE(dialog.suppliers);
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.suppliers);
}

TEST(SelectAccountingPrgDlg, OffersOnlyTheInstalledProgramsAndKeepsTheChoiceOnCancel)
{
    TestBooks books;
    // The stored choice is one that the dialog is told to hide below, so the dialog has to show
    // another button as chosen.
    books.closing.accountingProgram = AccountingProgram::SieFiles;
    {
        CSelectAccountingPrgDlg dialog(books);
        dialog.HideSieChoice();
        dialog.Create();
        EXPECT_FALSE(dialog.GetDlgItem(CSelectAccountingPrgDlg::Torvik)->isEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CSelectAccountingPrgDlg::Pallas)->isEnabled());
        // The dialog is never shown, so isVisible would be false for any control. isVisibleTo
        // tells whether the control would appear together with its dialog.
        EXPECT_FALSE(dialog.GetDlgItem(CSelectAccountingPrgDlg::SieFile)->isVisibleTo(&dialog));
        // Torvik is marked in place of the hidden choice even though it is not installed and its
        // button is disabled.
        EXPECT_TRUE(dialog.GetItem<QRadioButton>(CSelectAccountingPrgDlg::Torvik)->isChecked());
        dialog.EndDialog(IdCancel);
    }
    // The button marked in the dialog was Torvik, but a cancelled dialog must not write it to the
    // closing.
    EXPECT_EQ(books.closing.accountingProgram, AccountingProgram::SieFiles);

    const TempFolder folder;
    // An entry whose Path names an existing folder is enough for Pallas to count as installed. It
    // is written before the second dialog is created, which then enables the button.
    WriteRegistryString(RegistryRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pallas.exe", u"Path",
                        folder.Path());
    CSelectAccountingPrgDlg dialog(books);
    dialog.HideSieChoice();
    dialog.Create();
    EXPECT_TRUE(dialog.GetDlgItem(CSelectAccountingPrgDlg::Pallas)->isEnabled());
    dialog.GetItem<QRadioButton>(CSelectAccountingPrgDlg::Pallas)->click();
    dialog.EndWithOK();
    EXPECT_EQ(books.closing.accountingProgram, AccountingProgram::Pallas);
}

TEST(SelectTorvCompanyDlg, WithoutTheKitKelvoTorvikIsNotFound)
{
    TestBooks books;
    CSelectTorvCompanyDlg dialog(books, {.source = CompanyListSource::Torvik});
    // No timer closes the dialog here: DoModal returns by itself when the program cannot be found,
    // after telling the user.
    EXPECT_EQ(dialog.DoModal(), IdCancel);
    EXPECT_EQ(User().LastText(), "Kan inte hitta Kelvo Torvik. Kontrollera att Kelvo Torvik finns installerat och är aktiverat.");
}

// A company folder is one whose parameter file names the company; others are passed over.
TEST(SelectTorvCompanyDlg, TheScanFindsTheCompanyFoldersByTheirParameterFile)
{
    TestBooks books;
    TempFolder data;
    // The first row of the table holds the field names and the second the single record, from
    // which the name and number below are read.
    data.Write(u"Cykel/prm.dbf", DbfTable({{"NAMN", "ORGNR"}, {"Cykelverkstan AB", "556677-8899"}}));
    // This folder has no prm.dbf, so the scan must pass it over and find one company, not two.
    data.Write(u"Tom/notes.txt", "");
    CSelectTorvCompanyDlg dialog(books, {.source = CompanyListSource::Torvik});
    CompanyList found;
    // The scan takes its folder as an argument and works without Create, so no installed program
    // is needed.
    dialog.ScanCompanyFolders(data.Path(), found);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].kind, 1);
    EXPECT_EQ(found[0].name, "Cykelverkstan AB");
    EXPECT_EQ(found[0].orgNumber, "556677-8899");
    // The folder is given relative to the scanned one, not as a full path.
    EXPECT_EQ(found[0].folder, "Cykel");
}

TEST(SelectTorvCompanyDlg, PallasModeListsNoClientsWithoutTheLibrary)
{
    TestBooks books;
    CSelectTorvCompanyDlg dialog(books, {.source = CompanyListSource::Pallas});
    dialog.Create();
    EXPECT_EQ(dialog.windowTitle(), "Välj företag i Kelvo Pallas");
    EXPECT_FALSE(dialog.GetDlgItem(Browse)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.GetItem<QTreeWidget>(Companies)->topLevelItemCount(), 0);
    // With an empty list there is no client to choose, so OK must stay disabled.
    EXPECT_FALSE(dialog.GetDlgItem(OkButton)->isEnabled());
}

TEST(LinkCommands, WithoutTheProgramsEveryCommandIsDisabledAtOnce)
{
    TestFrame frame;
    RegisterAccountingLinks(frame);
    // The limit of one second below is for the four states together, as a slow search would be
    // felt each time the menus are updated.
    QElapsedTimer timer;
    timer.start();
    frame.GetBooks().closing.accountingProgram = AccountingProgram::Torvik;
    for (const int command : {int(Cmd::ImportLedgers), int(Cmd::UpdateFromAccountingProgram), int(Cmd::ExportOrderToAccountingProgram),
                              int(Cmd::ShowMonitoringActivity)})
        EXPECT_FALSE(frame.GetCommandState(command).enabled) << command;
    EXPECT_LT(timer.elapsed(), 1000);
    // Asking for a state must be silent: the message about a missing program belongs to running
    // the command.
    EXPECT_TRUE(User().Texts().isEmpty());
    frame.Data().accountingLink = nullptr;
}

TEST(LinkCommands, AProgramInstalledMeanwhileIsOfferedWithinASecond)
{
    TestFrame frame;
    RegisterAccountingLinks(frame);
    frame.GetBooks().closing.accountingProgram = AccountingProgram::Pallas;
    // The order in the pair is export, then update. Both are asked for together, so a change that
    // reaches one but not the other shows up as unequal.
    const auto offered = [&frame] {
        return std::pair(frame.GetCommandState(Cmd::ExportOrderToAccountingProgram).enabled,
                         frame.GetCommandState(Cmd::UpdateFromAccountingProgram).enabled);
    };
    // Besides checking the start, this first question makes the program look for Pallas, and the
    // answer "not installed" is kept from here on.
    EXPECT_EQ(offered(), std::pair(false, false));
    const TempFolder folder;
    WriteRegistryString(RegistryRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pallas.exe", u"Path",
                        folder.Path());
    // The states, asked for four times a second, keep the disk's answer for a second.
    EXPECT_EQ(offered(), std::pair(false, false));
    // Started a little after the answer was stored, so the wait measured can fall just short of a
    // second. That is why the lower limit below is 900 ms and not 1000.
    QElapsedTimer waited;
    waited.start();
    // The 3000 ms limit ends the loop if the program is never offered; the upper limit below then
    // fails the test.
    while (offered() != std::pair(true, true) && waited.elapsed() < 3000)
        QThread::msleep(50);
    EXPECT_GE(waited.elapsed(), 900);
    EXPECT_LT(waited.elapsed(), 1500);
    // Removed again, the program is no longer offered after a command that looks for it.
    WriteRegistryString(RegistryRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pallas.exe", u"Path", u"");
    // The loop ended as soon as the renewed answer came, so that answer is still fresh and hides
    // the removal.
    EXPECT_EQ(offered(), std::pair(true, true));
    // Running the command looks for the program again instead of relying on the kept answer. It
    // finds none, tells the user, and the states follow at once without another second's wait.
    frame.RunCommand(Cmd::UpdateFromAccountingProgram);
    EXPECT_EQ(offered(), std::pair(false, false));
    EXPECT_EQ(User().Texts(), QStringList{"Det finns inget bokföringsprogram installerat som saldon kan hämtas från."});
    frame.Data().accountingLink = nullptr;
}
