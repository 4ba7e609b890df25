/*
 * Drives the print centre as a user does, by ticking kinds, setting options on their pages and
 * choosing an output, and checks the files, print jobs and messages that come out. The dialog
 * works directly on a CPrintList: ticks and options are written there, and PrintRun reads them.
 * Several tests therefore skip the dialog and fill the list themselves. A fake print host collects
 * printed and previewed jobs, PDF files are read back with tools, and ScriptedUser answers the
 * questions. Its answers must be queued before the call that asks, in the order in which the
 * questions come.
 */
#include "Util/PUtil/preview/PreviewDlgBase.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/SafeFile.h"
#include "app/base/PageIds.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/BokfData.h"
#include "exchange/sie/ImportSIEKonto.h"
#include "print/reports/PrintKinds.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "print/reports/fixtures/DocumentChoices.h"
#include "print/ui/PrDeklSel.h"
#include "print/ui/PrintCentralDlg.h"
#include "print/ui/PrintCommands.h"
#include "print/ui/PrintTab.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Reads a PDF file's outline through qpdf's JSON output and joins the titles of its top level in
// file order; nested entries are not visited. If the file has no outline or the output cannot be
// parsed, the array is empty and so is the result.
QString Bookmarks(const QString& pdf)
{
    const QJsonDocument json = QJsonDocument::fromJson(ToolOutput("qpdf", {"--json", "--json-key=outlines", pdf}).toUtf8());
    QStringList titles;
    for (const QJsonValue item : json["outlines"].toArray())
        titles << item["title"].toString();
    return titles.join(", ");
}

// The print centre over the example company.
class Centre : public testing::Test {
protected:
    // Imports the example's SIE file into the frame's books in three steps that build on each
    // other: read, propose base accounts, apply to the chart. The dialog is created after that,
    // over the filled books. The checks are EXPECT because a constructor cannot hold ASSERT.
    Centre()
    {
        Books& books = frame.GetBooks();
        books.closing.closingFolder = folder.Path(u"Bolag/2025/");
        CImportSIEKonto source(books, frame.Data().GetMappingTable());
        EXPECT_TRUE(source.ReadSieFile(ExampleSiePath(), &books.closing.chartVersion, PreviousYearValues::Import));
        source.ProposeBaseAccounts(ProposeFor::All);
        EXPECT_TRUE(source.ApplyToChart());
        dialog.Create();
    }

    // The id must belong to a control of the dialog; the result is used without a test for null.
    bool Enabled(int id) const { return dialog.GetDlgItem(id)->isEnabled(); }

    TempFolder folder;
    TestFrame frame;
    FakePrintHost host;
    CPrintList list;
    // Declared last because it refers to list and to the frame's data: it is constructed after
    // them and destroyed before them.
    CPrintCentralDlg dialog{list, frame.Data()};
};

} // namespace

TEST_F(Centre, OpensOnTheFirstKindWithTheOutputsDisabled)
{
    EXPECT_EQ(dialog.GetTabCount(), 12) << "no English kinds while the closing is not translated";
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    // These outputs need something to print, so they are disabled until a kind is ticked.
    for (const int id : {CPrintCentralDlg::Preview, CPrintCentralDlg::Sign, CPrintCentralDlg::SavePdf, CPrintCentralDlg::ShowPdf})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(dialog.GetChosenListText(), "Ingen utskriftslista är vald");
}

// "Hjälp" opens the print centre's own topic, which names the buttons as they stand, also those of the annual report's page.
TEST_F(Centre, HelpIsTheCentresOwnAndNamesItsButtons)
{
    dialog.show();
    // Ticking the kind brings its page to the front, so the page's buttons are among those that
    // the help is checked for.
    dialog.SetKindChecked(PrintKind::AnnualReport, true);
    const HelpShown help = AskForHelp(dialog);
    EXPECT_EQ(help.topic, QString("utskrifter.md"));
    EXPECT_EQ(help.unnamed, QStringList());
}

// F1 on each kind's page, where the user sets what the kind prints, opens the print centre's topic, which names the page's options;
// so does "Hjälp" in the choice of appendices that its "Välj ..." opens, and in the page choice of a preview.
TEST_F(Centre, EachKindsPageAndTheChoicesItOpensHaveTheCentresTopic)
{
    dialog.show();
    // Walks the table of kinds instead of a list in the test, so a new kind is covered without a
    // change here.
    for (const PrintKindRow& row : PrintKindRows()) {
        // A kind without a page in this centre has a negative index; the English kinds are such
        // while the closing is not translated.
        if (dialog.IndexOf(row.kind) < 0)
            continue;
        // The tick is what turns to the page, and the ASSERT below makes sure that the help is
        // asked for on a page that the user can see.
        dialog.SetKindChecked(row.kind, true);
        CPrintTab& page = dialog.GetTab(dialog.IndexOf(row.kind));
        ASSERT_TRUE(page.isVisible()) << row.title.toString().toStdString();
        const HelpShown help = AskForHelp(page);
        EXPECT_EQ(help.topic, QString("utskrifter.md")) << page.windowTitle().toStdString();
        EXPECT_EQ(help.unnamed, QStringList()) << page.windowTitle().toStdString();
    }
    // Two default rows are enough, as the help does not depend on what the list holds.
    std::vector<AppendixSelectionRow> rows(2);
    CPrDeklSel chosen(rows, &dialog);
    chosen.show();
    const HelpShown choice = AskForHelp(chosen);
    EXPECT_EQ(choice.topic, QString("utskrifter.md"));
    EXPECT_EQ(choice.unnamed, QStringList());

    CPrintSelectionDlg pages(&dialog);
    pages.show();
    const HelpShown selection = AskForHelp(pages);
    EXPECT_EQ(selection.topic, QString("utskrifter.md"));
    EXPECT_EQ(selection.unnamed, QStringList());
}

// "Marginaler" on the appendices' page opens the adjustment of their printout on the default printer, whose help is the centre's topic
// and names its fields.
TEST_F(Centre, MarginsOnTheAppendicesPageOpenTheAdjustmentOfTheirPrintout)
{
    dialog.show();
    dialog.SetKindChecked(PrintKind::Appendices, true);
    CPrintTab& page = dialog.GetTab(dialog.IndexOf(PrintKind::Appendices));
    // qobject_cast gives null both where the id is missing and where it belongs to another type of
    // control, so the ASSERT covers both.
    auto* margins = qobject_cast<QPushButton*>(page.GetDlgItem(7903));
    ASSERT_NE(margins, nullptr);
    EXPECT_EQ(margins->text(), "&Marginaler");
    ASSERT_TRUE(margins->isVisible() && margins->isEnabled());

    QString shown;
    HelpShown help;
    QTimer look;
    look.setInterval(5);
    // margins->click() opens a modal dialog and does not return until that closes, so the checks
    // run from a timer inside the dialog's own event loop. Every 5 ms it looks for a visible modal
    // dialog other than the centre. It stops before asking for help, so that it cannot fire again
    // meanwhile, and the reject() at the end lets click() return.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* adjustment = qobject_cast<CPDialog*>(QApplication::activeModalWidget());
        if (!adjustment || !adjustment->isVisible() || adjustment == &dialog)
            return;
        look.stop();
        shown = QString::number(adjustment->GetTemplateId()) + " " + adjustment->windowTitle();
        help = AskForHelp(*adjustment);
        adjustment->reject();
    });
    look.start();
    margins->click();
    // If no adjustment dialog opens, click() returns at once, shown is still empty and this fails,
    // so the timer cannot hide a missing dialog.
    EXPECT_EQ(shown, "212 Justering av bilageutskrift");
    EXPECT_EQ(help.topic, QString("utskrifter.md"));
    EXPECT_EQ(help.unnamed, QStringList());
}

// The appendix that the user stands on is named on the appendices' page as its title stands, also where it holds a "&", as the title
// that the fixed-asset register gives its report of the equipment's tax depreciation does.
TEST_F(Centre, TheCurrentAppendixIsNamedAsItsTitleStands)
{
    // A list and a centre of its own, because the fixture's dialog was already created when the
    // text could be set here.
    CPrintList standing;
    standing.appendices.currentAppendixText = u"Skattemässiga avskrivningar maskiner & inventarier 14.1.3"_s;
    CPrintCentralDlg shown{standing, frame.Data()};
    shown.Create();
    shown.show();
    shown.SetKindChecked(PrintKind::Appendices, true);
    CPrintTab& page = shown.GetTab(shown.IndexOf(PrintKind::Appendices));
    // The control's id is taken from the option's row in the table of kinds, so the test follows
    // the table if the number changes.
    const int control = GetPrintKindRow(PrintKind::Appendices).options[CBilagePrintInfoData::Selection].control;
    auto* current = qobject_cast<QAbstractButton*>(page.GetDlgItem(control));
    ASSERT_NE(current, nullptr);
    // In a Qt button text a single "&" marks the access key, here the "t" of "Aktuell", and "&&"
    // shows as one "&". Without the doubling the title's own "&" would vanish from the page and
    // make the following character an access key.
    EXPECT_EQ(current->text(), u"Ak&tuell bilaga Skattemässiga avskrivningar maskiner && inventarier 14.1.3"_s);
}

TEST_F(Centre, CheckingAKindChoosesItAndEnablesItsPage)
{
    // One tick has four effects, checked in turn: the list is marked, the page comes to the front,
    // its options are enabled, and so are the outputs.
    dialog.SetKindChecked(PrintKind::AccountSummary, true);
    EXPECT_TRUE(list.accountSummary.Vald);
    EXPECT_EQ(dialog.GetCurrentPage(), dialog.IndexOf(PrintKind::AccountSummary));
    EXPECT_TRUE(dialog.GetTab(dialog.IndexOf(PrintKind::AccountSummary)).GetDlgItem(1731)->isEnabled());
    EXPECT_TRUE(Enabled(CPrintCentralDlg::SavePdf));
    // Taking the tick away undoes the marking and both enablings; as no other kind is ticked, the
    // outputs are disabled again.
    dialog.SetKindChecked(PrintKind::AccountSummary, false);
    EXPECT_FALSE(list.accountSummary.Vald);
    EXPECT_FALSE(dialog.GetTab(dialog.IndexOf(PrintKind::AccountSummary)).GetDlgItem(1731)->isEnabled());
    EXPECT_FALSE(Enabled(CPrintCentralDlg::SavePdf));
}

TEST_F(Centre, ReportPageEnablesItsDependentOptions)
{
    dialog.SetKindChecked(PrintKind::Reports, true);
    CPrintTab& page = dialog.GetTab(dialog.IndexOf(PrintKind::Reports));
    EXPECT_FALSE(page.GetDlgItem(1762)->isEnabled()) << "'med konton' without a report";
    // The option is set in the list behind the page's back, so the page has to be told to read it
    // again with Refresh().
    list.reports[CRapportPrintInfoData::BalanceReport] = 1;
    page.Refresh();
    EXPECT_TRUE(page.GetDlgItem(1762)->isEnabled());
}

TEST_F(Centre, ClosingTransactionsPageUnfoldsTheRangeOfTheChosenSelection)
{
    dialog.SetKindChecked(PrintKind::ClosingTransactions, true);
    CPrintTab& page = dialog.GetTab(dialog.IndexOf(PrintKind::ClosingTransactions));
    // The dialog is never shown in this test, so isVisible() would be false for every control.
    // isVisibleTo(&page) tells whether a control would show if the page did.
    EXPECT_FALSE(page.GetDlgItem(2854)->isVisibleTo(&page));
    EXPECT_FALSE(page.GetDlgItem(2856)->isVisibleTo(&page));
    // The selection decides which range shows: Internal unfolds the control 2854 and keeps 2856
    // hidden, External hides 2855 and unfolds 2857. At the start neither range is shown.
    list.closingTransactions[CBokForPrintInfoData::Selection] = CBokForPrintInfoData::Internal;
    page.Refresh();
    EXPECT_TRUE(page.GetDlgItem(2854)->isVisibleTo(&page));
    EXPECT_FALSE(page.GetDlgItem(2856)->isVisibleTo(&page));
    list.closingTransactions[CBokForPrintInfoData::Selection] = CBokForPrintInfoData::External;
    page.Refresh();
    EXPECT_FALSE(page.GetDlgItem(2855)->isVisibleTo(&page));
    EXPECT_TRUE(page.GetDlgItem(2857)->isVisibleTo(&page));
}

TEST_F(Centre, TwoKindsMakeOnePdfWithABookmarkEach)
{
    // Both kinds go into one file, and the bookmarks checked below show that each is there, the
    // general ledger first.
    dialog.SetKindChecked(PrintKind::GeneralLedger, true);
    dialog.SetKindChecked(PrintKind::AccountSummary, true);
    const QString target = folder.Path(u"Utskrift.pdf");
    User().Pick(target).Answer(u"OK");
    // The cancel button's text is read before and after the run, as the change from "Avbryt" to
    // "Stäng" belongs to a finished file. CancelledRunLeavesNoFile checks that it stays "Avbryt"
    // otherwise.
    EXPECT_EQ(dialog.GetItemText(IdCancel), "Avbryt");
    EXPECT_EQ(dialog.RunPrint(PrintOutput::SavedPdf), RunOutcome::Done);
    EXPECT_EQ(dialog.GetItemText(IdCancel), "Stäng") << "nothing is left to cancel once the file is saved";
    EXPECT_EQ(Bookmarks(target), "Huvudbok, Kontosammanställning");
    EXPECT_TRUE(list.generalLedger.Vald && list.accountSummary.Vald);
}

// A closing opened for reading, whose folder cannot be written (here a file stands where it would be), still prints to a PDF.
TEST_F(Centre, AClosingOpenedForReadingPrintsToAPdf)
{
    // The closing's folder is Bolag/2025/ below the temporary one. With a plain file called Bolag
    // in the way, no such folder can be created, whatever rights the account running the test has.
    QFile blocker(folder.Path(u"Bolag"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    frame.GetBooks().company.LasSkriv = false;
    dialog.SetKindChecked(PrintKind::AccountSummary, true);
    // The target lies beside the blocked folder, so the PDF file itself can be written.
    const QString target = folder.Path(u"Utskrift.pdf");
    User().Pick(target).Answer(u"OK");
    EXPECT_EQ(dialog.RunPrint(PrintOutput::SavedPdf), RunOutcome::Done);
    EXPECT_EQ(User().LastText(), "Filen 'Utskrift.pdf' är skapad.");
    EXPECT_EQ(Bookmarks(target), "Kontosammanställning");
}

TEST_F(Centre, SigningJoinsTheChosenKindsAndOpensTheLoginOfTheService)
{
    // Takes the place of the desktop for the signing run: it notes the folders and the login page
    // that would be opened, and opens nothing.
    struct Desktop : IPrintRunDesktop {
        bool OpenPdf(const QString&) override { return true; }
        void OpenFolder(const QString& folder) override { folders << folder; }
        void OpenSigningPage() override { ++logins; }
        QStringList folders;
        int logins = 0;
    } desktop;
    // The hook keeps a pointer to a local object, so it has to be reset before the function ends.
    // The checks up to the reset are EXPECT, which do not leave the function early.
    SetPrintRunDesktop(&desktop);
    EXPECT_FALSE(Enabled(CPrintCentralDlg::Sign));
    dialog.SetKindChecked(PrintKind::GeneralLedger, true);
    EXPECT_TRUE(Enabled(CPrintCentralDlg::Sign));
    const QString target = folder.Path(u"Signeras.pdf");
    // One answer is enough here: the signing run asks for the file and shows no message that needs
    // an OK.
    User().Pick(target);
    EXPECT_TRUE(dialog.OnCommand(CPrintCentralDlg::Sign));
    SetPrintRunDesktop(nullptr);
    EXPECT_EQ(Bookmarks(target), "Huvudbok");
    ASSERT_EQ(desktop.folders.size(), 1);
    // The opened folder must be the one that holds the new file, so that the user finds it there
    // when the login page asks for it.
    EXPECT_TRUE(target.startsWith(desktop.folders[0])) << desktop.folders[0].toStdString();
    EXPECT_EQ(desktop.logins, 1);
}

TEST_F(Centre, CancelledRunLeavesNoFile)
{
    dialog.SetKindChecked(PrintKind::GeneralLedger, true);
    dialog.SetKindChecked(PrintKind::AccountSummary, true);
    const QString target = folder.Path(u"Utskrift.pdf");
    User().Pick(target).Answer(u"OK");
    // The cancel comes after the first progress step, when the run is already under way. The
    // target must still not exist afterwards, not even with the part that was done.
    User().CancelProgressAfter(1);
    EXPECT_EQ(dialog.RunPrint(PrintOutput::SavedPdf), RunOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(dialog.GetItemText(IdCancel), "Avbryt");
}

TEST_F(Centre, SavedPrintListComesBackTheSame)
{
    dialog.SetKindChecked(PrintKind::GeneralLedger, true);
    dialog.SetKindChecked(PrintKind::MappingTable, true);
    // An option that is set as well as the ticks, so the comparison of the texts covers more than
    // the chosen kinds.
    list.mappingTable[CKopplingsTabellPrintInfoData::FieldCode2] = 1;
    // The list's text form is kept as the reference: after saving, changing and opening, the list
    // must give the same text again.
    const QString saved = list.WriteText();
    const QString path = folder.Path(u"Utskriftslista.rpt");

    // A file that cannot be written leaves the label as it was.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Open; });
    // Three answers in order: the first question, the file's path, and OK to the closing message.
    // Here that message tells of the failure that the hook causes when the file is opened for
    // writing.
    User().Answer(1).Pick(path).Answer(u"OK");
    dialog.OnCommand(CPrintCentralDlg::SaveList);
    // The hook is removed before the next save, which would otherwise fail in the same way.
    SetFileFaultHook({});
    EXPECT_EQ(dialog.GetChosenListText(), "Ingen utskriftslista är vald");

    User().Answer(1).Pick(path).Answer(u"OK");
    dialog.OnCommand(CPrintCentralDlg::SaveList);
    EXPECT_EQ(User().LastText(), "Utskriftslistan är sparad");
    EXPECT_EQ(dialog.GetChosenListText(), "Utskriftslista.rpt");

    // The name on the label vouches for the list as it is in the file. A changed tick makes the
    // two differ, so the label goes back to saying that no list is chosen.
    dialog.SetKindChecked(PrintKind::GeneralLedger, false);
    EXPECT_EQ(dialog.GetChosenListText(), "Ingen utskriftslista är vald");
    // Two answers this time: a list that opens without trouble gives no message to acknowledge,
    // while the unreadable one further down does.
    User().Answer(1).Pick(path);
    dialog.OnCommand(CPrintCentralDlg::OpenList);
    EXPECT_EQ(list.WriteText(), saved);
    EXPECT_EQ(dialog.GetChosenListText(), "Utskriftslista.rpt");
    // The mapping table was ticked after the general ledger, and its page is the one that the
    // opened list turns to.
    EXPECT_EQ(dialog.GetCurrentPage(), dialog.IndexOf(PrintKind::MappingTable)) << "the last chosen kind is shown";

    // An unreadable list changes nothing, and the label keeps its name.
    const QString broken = folder.Write(u"trasig.rpt", "inte xml");
    // The third answer is for the message about the unreadable file. The text is then compared
    // with the same reference as before, which shows that nothing was half read into the list.
    User().Answer(1).Pick(broken).Answer(u"OK");
    dialog.OnCommand(CPrintCentralDlg::OpenList);
    EXPECT_EQ(list.WriteText(), saved);
    EXPECT_EQ(dialog.GetChosenListText(), "Utskriftslista.rpt");
}

// A list saved in a closing with the annual report in English, opened in one without: the English kinds have no page here, so
// they are neither chosen, nor enable the outputs, nor go back into a file saved from here as chosen.
TEST_F(Centre, ListWithEnglishKindsChoosesNoneOfThemWhereEnglishIsOff)
{
    // Filled without a dialog, as this centre has no page on which an English kind could be
    // ticked.
    CPrintList english;
    english.reportsEnglish.Vald = true;
    english.reportsEnglish[CRapportPrintInfoData::BalanceReport] = 1;
    const QString path = folder.Path(u"Engelsk.rpt");
    ASSERT_TRUE(english.Write(path));
    User().Answer(1).Pick(path);
    dialog.OnCommand(CPrintCentralDlg::OpenList);
    EXPECT_FALSE(list.reportsEnglish.Vald);
    EXPECT_FALSE(Enabled(CPrintCentralDlg::SavePdf)) << "no kind that the centre shows is ticked";

    // The second round adds a kind that the centre does show, so the list must be sorted kind by
    // kind: the general ledger stays ticked while the English reports lose their tick.
    english.generalLedger.Vald = true;
    ASSERT_TRUE(english.Write(path));
    User().Answer(1).Pick(path);
    dialog.OnCommand(CPrintCentralDlg::OpenList);
    EXPECT_TRUE(list.generalLedger.Vald);
    // Saved under another name, so the bytes read below come from the centre and not from the list
    // written above.
    const QString resaved = folder.Path(u"Igen.rpt");
    User().Answer(1).Pick(resaved).Answer(u"OK");
    dialog.OnCommand(CPrintCentralDlg::SaveList);
    QFile file(resaved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file has CRLF line ends, and the tick is the first element within its kind. Searching
    // for both tags together ties the 0 to the English reports and the 1 below to the general
    // ledger.
    EXPECT_TRUE(bytes.contains("<RapportEng>\r\n<Vald>0</Vald>")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<Huvudbok>\r\n<Vald>1</Vald>")) << bytes.toStdString();
}

TEST(PrintButton, ChoosesThePrintoutOfThePage)
{
    CPrintList list;
    // The page that the user stands on decides the kind and its options: the accounts page gives
    // the account summary with used accounts, the appendices page the appendices without actions.
    PresetFromPage(list, Page::Accounts);
    EXPECT_TRUE(list.accountSummary.Vald && list.accountSummary.IsOn(CKontoPrintInfoData::OnlyUsed));
    // Clears the first preset, so the next one is judged by what it sets itself.
    list.Reset();
    PresetFromPage(list, Page::Appendices);
    EXPECT_TRUE(list.appendices.IsOn(CBilagePrintInfoData::Appendices) && list.appendices.IsOn(CBilagePrintInfoData::WithoutActions));
    EXPECT_FALSE(list.appendices.IsOn(CBilagePrintInfoData::WithActions));
    list.Reset();
    PresetFromPage(list, Page::Home);
    EXPECT_FALSE(list.IsAnythingChosen()) << "a page without a printout";
}

TEST(AnnualReportPage, MarksItsDocumentsForTheRun)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    // The && keeps the order: the report is opened first, and the standard documents are created
    // in it only if that succeeded.
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    std::vector<DocumentChoice> documents = EveryDocumentChosen(report);
    CPrintList list;
    // The page reads and changes the marks through this pointer, so the vector must outlive the
    // dialog. That is also why the test can look at documents after a command on the page.
    list.annualReport.documentSelection = &documents;
    list.annualReport.Vald = true;
    // Created after the tick is set in the list, so it opens with the kind already chosen and the
    // outputs enabled.
    CPrintCentralDlg dialog(list, frame.Data());
    dialog.Create();
    CPrintTab& page = dialog.GetTab(dialog.IndexOf(PrintKind::AnnualReport));
    EXPECT_EQ(page.GetItemText(9526), QString::number(documents.size()));
    // The two controls show the same number while every document is chosen.
    EXPECT_EQ(page.GetItemText(9527), QString::number(documents.size())) << "every document, without a preferred one";
    EXPECT_TRUE(dialog.GetDlgItem(CPrintCentralDlg::SavePdf)->isEnabled());
    // This command takes the marks off all documents. The kind itself stays ticked, so the
    // disabled output below shows that the centre looks at the documents as well as at the tick.
    page.OnCommand(9529);
    EXPECT_TRUE(std::ranges::none_of(documents, &DocumentChoice::chosen));
    EXPECT_FALSE(dialog.GetDlgItem(CPrintCentralDlg::SavePdf)->isEnabled()) << "an annual report without documents prints nothing";
}

// The page's room below the list goes to the list, so that a standard report's rubrics show at once.
TEST(AnnualReportPage, ShowsItsDocumentsWithoutScrollingInTheWindowsOwnSize)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    std::vector<DocumentChoice> documents = EveryDocumentChosen(report);
    // Makes the check below mean something: a handful of rubrics would fit without scrolling even
    // in a list that was too small.
    ASSERT_GE(documents.size(), 10U);
    CPrintList list;
    list.annualReport.documentSelection = &documents;
    CPrintCentralDlg dialog(list, frame.Data());
    dialog.Create();
    dialog.show();
    dialog.SetKindChecked(PrintKind::AnnualReport, true);
    // The sizes are final when the window is exposed and the remaining events have run; measured
    // earlier, the scroll bar could have another range.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    auto* rubrics = qobject_cast<QListWidget*>(dialog.GetTab(dialog.IndexOf(PrintKind::AnnualReport)).GetDlgItem(9525));
    ASSERT_NE(rubrics, nullptr);
    // A maximum of 0 means that there is nothing to scroll to. The message gives the number of
    // rubrics and the height, the two figures needed to see how much is missing.
    EXPECT_EQ(rubrics->verticalScrollBar()->maximum(), 0)
        << rubrics->count() << " rubrics in a list of " << rubrics->viewport()->height() << " pixels";
}

TEST_F(Centre, ShowsTheClosingCheckOnlyWhenItRunsBeforePrinting)
{
    // The fixture's dialog is created with the check on. isHidden() tells whether a control has
    // been hidden itself, so it answers although the dialog is never shown.
    EXPECT_TRUE(dialog.GetItemText(CPrintCentralDlg::CheckCounts).startsWith("Vallkorskontrollen innehåller "));
    EXPECT_FALSE(dialog.GetDlgItem(CPrintCentralDlg::ShowCheck)->isHidden());
    EXPECT_TRUE(dialog.GetDlgItem(CPrintCentralDlg::RunCheck)->isHidden());
    // The setting is changed before a new centre is created over the same list, and that centre
    // has the opposite controls hidden: the counts go and the button that runs the check appears.
    frame.settings.checkBeforePrint = false;
    CPrintCentralDlg unchecked(list, frame.Data());
    unchecked.Create();
    EXPECT_TRUE(unchecked.GetDlgItem(CPrintCentralDlg::CheckCounts)->isHidden());
    EXPECT_FALSE(unchecked.GetDlgItem(CPrintCentralDlg::RunCheck)->isHidden());
}

namespace {

// The least that a print page needs around it: a list to work on and somewhere to report changes.
// It lets CPrintTab be tested for an English kind without a centre, which offers such pages only
// for a translated closing.
class Owner : public IPrintArParantDlg {
public:
    CPrintList& GetPrintList() override { return list; }
    void OnPrintListChanged() override { ++changes; }
    CPrintList list;
    int changes = 0;
};

} // namespace

TEST(EnglishAnnualReportPage, KeepsTheNumberedPagesOfAnAutomaticTableOfContents)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    std::vector<DocumentChoice> documents = EveryDocumentChosen(report);
    // The const_cast is needed because IsAutomaticContents() is not const. Both iterators point
    // into documents, which is not resized after this, so they stay valid. The refusal tested here
    // depends on the automatic contents, hence the ASSERT on it.
    const auto contents =
        std::ranges::find_if(documents, [](const DocumentChoice& d) { return const_cast<CReportRub*>(d.rubric)->IsAutomaticContents(); });
    const auto numbered = std::ranges::find_if(documents, [](const DocumentChoice& d) { return d.rubric->StartsPageNumbering(); });
    ASSERT_NE(contents, documents.end()) << "the standard report has an automatic table of contents";
    ASSERT_NE(numbered, documents.end());
    Owner owner;
    owner.list.annualReportEnglish.documentSelection = &documents;
    owner.list.annualReportEnglish.Vald = true;
    CPrintTab page(owner, PrintKind::AnnualReportEnglish);
    page.Create();
    // Row n of the page's list stands for documents[n]; the checks below rely on that when they
    // use one index for both.
    auto& list = *page.findChild<QListWidget*>();
    const QString certificate = GetAdoptionCertificateDocId(frame.GetBooks().closing);
    // Starts at the first document that begins the page numbering and passes over rows that hold
    // the adoption certificate. If the numbering began at row 3 and that were the certificate, row
    // 4 would be tried. The loop is bounded by the list, and the ASSERT stops the test if no row
    // is left.
    int numberedPage = int(numbered - documents.begin());
    while (numberedPage < list.count() && SameId(documents[numberedPage].rubric->docId, certificate))
        ++numberedPage;
    ASSERT_LT(numberedPage, list.count());
    // Queued first, because setSelected() sends its signal at once and the message appears before
    // the call returns.
    User().Answer(u"OK");
    list.item(numberedPage)->setSelected(false);
    // The refusal has to reach both places: the document's own mark, which the run reads, and the
    // row that the user sees.
    EXPECT_TRUE(documents[numberedPage].chosen) << "chosen again";
    EXPECT_TRUE(list.item(numberedPage)->isSelected());
    EXPECT_EQ(User().LastText(), "Utskriften innehåller en automatiskt genererad innehållsförteckning.\nDärför kan du inte välja bort "
                                 "sidor som är sidnumrerade");
    EXPECT_EQ(User().beeps, 1);
    // One beep and one message: selecting the row again from within the handler must not set off a
    // second round.
    EXPECT_EQ(User().boxes.size(), 1u);
}

TEST(EnglishAnnualReport, ThatLacksTranslationsIsToldOfBeforeTheRunGoesOn)
{
    TestFrame frame;
    FakePrintHost host;
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    CReportDoc& doc = *report.GetDataDoc();
    // Adds a rubric of its own with text in Swedish and none in English, so the report is certain
    // to lack a translation whatever the standard documents hold.
    CReportRub& rubric = doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QStringLiteral("Egen")));
    rubric.SetCurrentAlt(std::make_unique<CReportAlt>("Standard"))
        .InsertNewText(0)
        .SetText(QStringLiteral("Bara svenska"), Language::Swedish);
    CPrintList list;
    list.annualReportEnglish.Vald = true; // with no documents chosen
    // Gives both runs something to print that does not depend on the English report.
    list.accountSummary.Vald = true;
    const QString untranslated =
        "Det finns texter i årsredovisningen som inte är översatta till engelska. För mer information se vallkorskontrollen.";
    // The same list is run twice, with the closing's English switched off and then on. The message
    // about missing translations must come in the second run alone, although the English kind is
    // ticked in both.
    for (const bool english : {false, true}) {
        frame.GetBooks().closing.annualReportInEnglish = english ? 1 : 0;
        // Forgets the messages of the round before, so that Texts() holds those of this run.
        User().boxes.clear();
        // The question is expected only where English is on; an answer queued in the other round
        // would have nothing to answer.
        if (english)
            User().Answer(u"Ja"); // to printing the rest without the English report
        PrintRun run(list, frame.Data());
        EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::Done);
        EXPECT_EQ(User().Texts().contains(untranslated), english) << User().Texts().join('\n').toStdString();
    }
    EXPECT_EQ(host.documents.size(), 2u) << "both runs printed";
}

TEST_F(Centre, EnterPrintsAndNoButtonIsDrawnAsIfItWereWhatEnterRuns)
{
    // In a Qt dialog a default button is drawn with emphasis and pressed by Enter. Here the centre
    // handles Enter itself, so no button may look as if it were the one.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
    dialog.SetKindChecked(PrintKind::AccountSummary, true);
    // The key goes to the dialog and not to a button, as it does when the user presses Enter with
    // no button in focus.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(host.documents.size(), 1u) << "Enter prints straight to the printer";
    EXPECT_TRUE(dialog.GetDlgItem(CPrintCentralDlg::Kinds)) << "and the centre stays";
}

TEST_F(Centre, PrinterSetupChoosesThePrinterOfTheRestOfTheRun)
{
    auto* setUp = qobject_cast<QPushButton*>(dialog.GetDlgItem(CPrintCentralDlg::PrinterSetup));
    ASSERT_TRUE(setUp && setUp->isEnabled());
    EXPECT_EQ(dialog.GetItemText(CPrintCentralDlg::Printer), "Kontoret");
    // The host has no choice set yet, which stands for a set-up window that the user cancels.
    setUp->click();
    EXPECT_EQ(dialog.GetItemText(CPrintCentralDlg::Printer), "Kontoret") << "a cancelled set-up changes nothing";

    // From here the set-up returns another printer. It must show in the centre and, as the last
    // check confirms, be the one that the printed document carries.
    host.setUpChoice = QStringLiteral("Ekonomi");
    setUp->click();
    EXPECT_EQ(dialog.GetItemText(CPrintCentralDlg::Printer), "Ekonomi");
    dialog.SetKindChecked(PrintKind::AccountSummary, true);
    // Prints without naming a printer, so the name in the finished document can only come from the
    // set-up.
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(host.documents.size(), 1u);
    EXPECT_EQ(host.documents[0].printer.name, "Ekonomi");
}

// Printed or previewed, the kinds go out as one print job, and each counts its pages as it does in a PDF file of its own: the
// templates and the closing check after the annual report from 1, and the report's "x(y)" of its own pages alone; the control
// balance sheet after the templates has its title on its first page.
TEST_F(Centre, EachKindOfOneJobCountsItsOwnPages)
{
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    std::vector<DocumentChoice> documents = EveryDocumentChosen(report);
    list.annualReport.documentSelection = &documents;
    list.annualReport.Vald = true;
    list.reports.Vald = true;
    // The two templates are options of one kind but print as separate parts, each with a title and
    // a page count of its own.
    list.reports[CRapportPrintInfoData::BalanceTemplate] = 1;
    list.reports[CRapportPrintInfoData::IncomeTemplate] = 1;
    list.closingCheck.Vald = true;
    list.controlBalanceSheet.Vald = true;
    RegisterPrintCentre(frame);
    PrintRun run(list, frame.Data());
    ASSERT_EQ(run.Run(PrintOutput::Preview), RunOutcome::Done);
    ASSERT_EQ(host.previews.size(), 1u);

    // The first pattern finds "Sida: 3" anywhere in a page's text. The second takes a line that
    // ends in a number pair, as "3(12)", standing alone or after a space, and captures 3 and 12.
    static const QRegularExpression pageNumber(u"Sida: (\\d+)"_s), reportPage(u"(?:^| )(\\d+)\\((\\d+)\\)$"_s);
    // Page numbers in the order printed, keyed by the first line of the page, which is the title
    // of its kind.
    std::map<QString, std::vector<int>> numbers;
    std::vector<std::pair<int, int>> reportPages;
    int controlBalancePages = 0;
    for (const QStringList& page : PrintedLines(*host.previews.back())) {
        ASSERT_FALSE(page.isEmpty());
        const QString text = page.join(u'\n');
        // Recognises a page of the control balance sheet by two texts that it holds. Such a page
        // must have exactly one line that begins with the title; the count after the loop then
        // requires exactly one such page.
        if (text.contains(u"TILLGÅNGAR") && text.contains(u"Kontroll-")) {
            ++controlBalancePages;
            EXPECT_TRUE(page.filter(QRegularExpression(u"^ *Kontrollbalansräkning"_s)).size() == 1) << text.toStdString();
        }
        for (const QString& line : page)
            if (const QRegularExpressionMatch match = reportPage.match(line); match.hasMatch())
                reportPages.emplace_back(match.captured(1).toInt(), match.captured(2).toInt());
        if (const QRegularExpressionMatch match = pageNumber.match(text); match.hasMatch())
            numbers[page.first().trimmed()].push_back(match.captured(1).toInt());
    }
    for (const char* kind : {"Balansräkningsmall", "Resultaträkningsmall", "Vallkorskontroll"}) {
        // operator[] creates an empty vector for a title that never came up, and the ASSERT turns
        // that into a failure instead of comparing two empty sequences.
        const std::vector<int>& pages = numbers[QString::fromUtf8(kind)];
        ASSERT_FALSE(pages.empty()) << kind;
        std::vector<int> expected(pages.size());
        // Builds 1, 2, 3 and so on for as many pages as were found. Numbers running on through the
        // job, as 4 and 5 for a template's two pages, would not match 1 and 2.
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(pages, expected) << kind;
    }
    EXPECT_EQ(controlBalancePages, 1);
    ASSERT_FALSE(reportPages.empty());
    // Each pair must be its own position and the total: with five report pages, 1(5) to 5(5).
    // Pages of other kinds counted into the total would make the second number too large.
    for (int index = 0; index < int(reportPages.size()); ++index)
        EXPECT_EQ(reportPages[index], std::pair(index + 1, int(reportPages.size())));
}

// The account summary prints on landscape pages at the font that lets its amounts fit: after the general ledger's upright pages in
// one job, its pages hold the rows that they hold where it prints alone, not rows in a font fitted to an upright page.
TEST_F(Centre, TheAccountSummaryAfterAnUprightKindPrintsAsAlone)
{
    // Runs whatever the list holds at the time of the call and keeps the pages whose first line
    // names the account summary. The list is captured through this, so the two calls below differ
    // by the tick set between them.
    const auto summaryPages = [this] {
        PrintRun run(list, frame.Data());
        EXPECT_EQ(run.Run(PrintOutput::Preview), RunOutcome::Done);
        PageLines pages = PrintedLines(*host.previews.back());
        std::erase_if(pages, [](const QStringList& page) { return page.isEmpty() || !page.first().contains(u"Kontosammanställning"); });
        return pages;
    };
    list.accountSummary.Vald = true;
    const PageLines alone = summaryPages();
    // With at least two pages the comparison also covers where the page breaks fall, which is what
    // another font size would move.
    ASSERT_GE(alone.size(), 2u);
    list.generalLedger.Vald = true;
    // The pages are compared line by line, so a row that moves to the next page is enough to fail.
    EXPECT_EQ(summaryPages(), alone);
}

// Where a kind leaves room on its last page, as the income-statement template does at a large report font and the control balance
// sheet at the usual one, the kind after it in one job still starts on a page of its own under its own head: the pages of the two
// are those of each alone, and none of its rows stand under the head of the one before, where its sums would not add up. At a small
// font a hundred lines fit below a short template, and the mapping table still takes a new page.
TEST_F(Centre, EachKindAfterOneThatLeavesRoomStartsOnAPageOfItsOwn)
{
    using R = CRapportPrintInfoData;
    using Choose = void (*)(CPrintList&);
    // The choices are lambdas without captures, which convert to plain function pointers, so the
    // table of cases can hold them.
    const Choose incomeTemplate = [](CPrintList& chosen) {
        chosen.reports.Vald = true;
        chosen.reports[R::IncomeTemplate] = 1;
    };
    // With the unused rows left out the template becomes short, which leaves most of a page free
    // at the small font of the last case.
    const Choose usedRowsOfIncomeTemplate = [](CPrintList& chosen) {
        chosen.reports.Vald = true;
        chosen.reports[R::IncomeTemplate] = 1;
        chosen.reports[R::TemplatesOnlyUsedRows] = 1;
    };
    const Choose controlBalance = [](CPrintList& chosen) { chosen.controlBalanceSheet.Vald = true; };
    // One for each English report, as each of them can follow the control balance sheet and has
    // its own head.
    const Choose englishReport[] = {[](CPrintList& chosen) {
                                        chosen.reportsEnglish.Vald = true;
                                        chosen.reportsEnglish[R::BalanceReport] = 1;
                                    },
                                    [](CPrintList& chosen) {
                                        chosen.reportsEnglish.Vald = true;
                                        chosen.reportsEnglish[R::IncomeReport] = 1;
                                    },
                                    [](CPrintList& chosen) {
                                        chosen.reportsEnglish.Vald = true;
                                        chosen.reportsEnglish[R::ByFunction] = 1;
                                    }};
    const Choose mappingTable = [](CPrintList& chosen) {
        chosen.mappingTable.Vald = true;
        chosen.mappingTable[CKopplingsTabellPrintInfoData::ByAccount] = 1;
    };
    // Each case gives the report font's size, a kind that leaves room at that size, the kind that
    // follows it, and a text for the message.
    const struct {
        int points;
        Choose first, second;
        const char* what;
    } cases[] = {{14, incomeTemplate, controlBalance, "control balance sheet after the template"},
                 {10, controlBalance, englishReport[0], "English balance report after the control balance sheet"},
                 {10, controlBalance, englishReport[1], "English income report after the control balance sheet"},
                 {10, controlBalance, englishReport[2], "English income statement by function after the control balance sheet"},
                 {6, usedRowsOfIncomeTemplate, mappingTable, "mapping table after the template"}};
    // The English kinds print only for a closing with its annual report in English.
    frame.GetBooks().closing.annualReportInEnglish = 1;
    RegisterPrintCentre(frame);
    // A copy: the report font changes below and is set back from it.
    ReportFont saved = GetReportFont();
    // Previews the given kinds as one job and returns its pages as lines. Each call starts from an
    // empty list, so no choice is carried over from the call before.
    const auto pages = [this](std::initializer_list<Choose> kinds) {
        CPrintList chosen;
        for (const Choose choose : kinds)
            choose(chosen);
        PrintRun run(chosen, frame.Data());
        EXPECT_EQ(run.Run(PrintOutput::Preview), RunOutcome::Done);
        // Without any preview it returns no pages instead of reading from an empty container; the
        // ASSERT in the loop then names the case.
        return host.previews.empty() ? PageLines() : PrintedLines(*host.previews.back());
    };
    for (const auto& [points, first, second, what] : cases) {
        SetReportFont({saved.face, points});
        // The first kind's pages alone, to which the second's are added below. With two pages and
        // one page the joint job must have exactly those three, in that order; a kind starting on
        // the one before's last page would change its lines and the number of pages.
        PageLines each = pages({first});
        const PageLines alone = pages({second});
        ASSERT_FALSE(each.empty() || alone.empty()) << what;
        each.insert(each.end(), alone.begin(), alone.end());
        EXPECT_EQ(pages({first, second}), each) << what;
    }
    SetReportFont(saved);
}

// The two statement templates follow each other in one job, and the second starts on a page of its own under its own head, also
// where the first leaves room on its last page, as K3's balance sheet template does.
TEST(Templates, TheIncomeTemplateStartsOnAPageOfItsOwn)
{
    // The frame, host and list are created anew for each rule set, so neither the books nor the
    // previews of K2 can be mistaken for K3's.
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        TestFrame frame(rules);
        FakePrintHost host;
        CPrintList list;
        list.reports.Vald = true;
        list.reports[CRapportPrintInfoData::BalanceTemplate] = 1;
        list.reports[CRapportPrintInfoData::IncomeTemplate] = 1;
        PrintRun run(list, frame.Data());
        ASSERT_EQ(run.Run(PrintOutput::Preview), RunOutcome::Done);
        int incomeRows = 0;
        for (const QStringList& page : PrintedLines(*host.previews.back())) {
            ASSERT_FALSE(page.isEmpty());
            // This is the column head of a template. Two of them on one page would mean that the
            // second template had started below the first.
            EXPECT_LE(page.filter(QRegularExpression(u"^Rad \\| Baskontointervall$"_s)).size(), 1) << page.join(u'\n').toStdString();
            // Uses a row that belongs to the income template to find the page where it starts.
            // That page's first line must be the template's own title, not the balance template's.
            if (!page.filter(QRegularExpression(u"^Nettoomsättning \\| 3000"_s)).isEmpty()) {
                ++incomeRows;
                EXPECT_EQ(page.first(), "Resultaträkningsmall") << int(rules);
            }
        }
        // Makes sure that the row was found, and once; without this a changed row text would let
        // the title check above be passed over.
        EXPECT_EQ(incomeRows, 1) << int(rules);
    }
}

// A partnership has no control balance sheet to draw up: its print centre does not offer one, and a print list that chose it (kept in
// a file, say) prints the rest without it. A limited company's centre offers it.
TEST(PrintCentre, OffersTheControlBalanceSheetOnlyWhereTheCompanysLawAsksForIt)
{
    TestFrame frame;
    FakePrintHost host;
    RegisterPrintCentre(frame);
    // One frame serves both rounds; the company type is changed in its books before the centre and
    // the run are created.
    for (const CompanyType type : {CompanyType::LimitedCompany, CompanyType::Partnership}) {
        frame.GetBooks().company.KundTyp = type;
        const bool offered = type == CompanyType::LimitedCompany;
        CPrintList list;
        list.controlBalanceSheet.Vald = true;
        // The closing check is there so that the partnership's run still has something to preview
        // once the control balance sheet is dropped.
        list.closingCheck.Vald = true;
        {
            CPrintCentralDlg dialog(list, frame.Data());
            EXPECT_EQ(dialog.IndexOf(PrintKind::ControlBalanceSheet) >= 0, offered) << int(type);
            // The partnership's centre has one page fewer, 11 against 12, so nothing but this kind
            // is missing.
            EXPECT_EQ(dialog.GetTabCount(), offered ? 12 : 11) << int(type);
        }
        // Ticked again after the centre is gone, since a centre may clear a kind for which it has
        // no page. The run must leave the kind out by itself, as it has to for a list that never
        // passed through a centre.
        list.controlBalanceSheet.Vald = true;
        PrintRun run(list, frame.Data());
        ASSERT_EQ(run.Run(PrintOutput::Preview), RunOutcome::Done);
        ASSERT_FALSE(host.previews.empty());
        int controlBalancePages = 0;
        // The text "Kontroll-" marks a page of the control balance sheet, as in the test of one
        // job above. back() takes this round's preview, as the host keeps those of earlier rounds.
        for (const QStringList& page : PrintedLines(*host.previews.back()))
            controlBalancePages += page.join(u'\n').contains(u"Kontroll-") ? 1 : 0;
        EXPECT_EQ(controlBalancePages > 0, offered) << int(type);
    }
}

TEST_F(Centre, ReportChecksComeBackFromASavedListAsTicked)
{
    dialog.SetKindChecked(PrintKind::Reports, true);
    CPrintTab& page = dialog.GetTab(dialog.IndexOf(PrintKind::Reports));
    // The ids passed in must be those of buttons, as the cast is not checked.
    const auto box = [&page](int id) { return static_cast<QAbstractButton*>(page.GetDlgItem(id)); };
    // click() acts as the user's mouse would, so the choice reaches the list through the page and
    // not, as in other tests here, by setting the list directly.
    box(1754)->click(); // "&Resultatrapport"
    box(2695)->click(); // "&Funktionsindelad resultatrapport"
    EXPECT_EQ(box(1754)->text(), "&Resultatrapport");
    // The balance report was never clicked and must stay off: a click may change its own option
    // and no other.
    EXPECT_FALSE(list.reports.IsOn(CRapportPrintInfoData::BalanceReport));
    EXPECT_TRUE(list.reports.IsOn(CRapportPrintInfoData::IncomeReport));
    EXPECT_TRUE(list.reports.IsOn(CRapportPrintInfoData::ByFunction));
    const QString path = folder.Path(u"Utskriftslista.rpt");
    User().Answer(1).Pick(path).Answer(u"OK");
    dialog.OnCommand(CPrintCentralDlg::SaveList);
    const QString text = QString::fromLatin1(folder.Read(u"Utskriftslista.rpt"));
    // The two neighbouring elements show that each tick is written under its own tag, 0 for the
    // balance report and 1 for the income report.
    EXPECT_TRUE(text.contains("<BalansR>0</BalansR>\r\n<ResultatR>1</ResultatR>")) << text.toStdString();

    // A new opening starts from the defaults; opening the list brings the choice back, on the page too.
    list.Reset();
    User().Answer(1).Pick(path);
    dialog.OnCommand(CPrintCentralDlg::OpenList);
    // The page is fetched again after the list is opened, so that the checks read the controls
    // that the centre has now.
    CPrintTab& shown = dialog.GetTab(dialog.IndexOf(PrintKind::Reports));
    const auto shownBox = [&shown](int id) { return static_cast<QAbstractButton*>(shown.GetDlgItem(id)); };
    EXPECT_FALSE(list.reports.IsOn(CRapportPrintInfoData::BalanceReport));
    EXPECT_TRUE(list.reports.IsOn(CRapportPrintInfoData::IncomeReport));
    EXPECT_TRUE(list.reports.IsOn(CRapportPrintInfoData::ByFunction));
    // The list was right already, as the three checks above show; these look at the boxes, which
    // must follow it. The balance report's box stays empty, and the two that were clicked before
    // saving are ticked.
    EXPECT_FALSE(shownBox(1740)->isChecked());
    EXPECT_TRUE(shownBox(1754)->isChecked());
    EXPECT_TRUE(shownBox(2695)->isChecked());
}
