/*
 * Feeds small asset documents to the import and drives its dialogs from code, to check which lines
 * they offer, how the boxes affect one another and what OK leaves behind. The documents are built
 * as text by Report and Document; RunDialog imports one and works the dialog inside the
 * chooseAppendices callback, the point where the import hands itself over for the user's choice.
 * The callbacks here return false, so the closing stays untouched and the tests look at the
 * import's own flags. The company dialog is tested directly on a list of companies, without an
 * import. Keyboard tests queue their key presses before DoModal, since that call blocks until the
 * dialog has closed.
 */
#include "exchange/ui/ImportAnlDlg.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/assets/ImportAnl.h"
#include "exchange/assets/RegisterImport.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Only the type varies, and it decides which of the import's three reports the element belongs to:
// "Maskiner/Inventarier" the machinery report, "Patent mm" the patent report and "Total" the total
// report.
QString Report(QStringView type)
{
    return u"<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"%1\" LÄGSTARESTVÄRDE=\"1\"/>"_s.arg(type);
}

// Wraps the body in a company whose year is the calendar year 2025. The dates in the body get
// their meaning from it: an asset acquired 2025-05-01 is listed as a purchase of the year, while
// one acquired in 2020 and disposed of 2025-06-30 is listed as a disposal.
QString Document(const QString& body)
{
    return u"<ROOT><RETURTYP>TILLGÅNGSDATA</RETURTYP><FÖRETAG><RÄKENSKAPSÅR ÅRETSSTART=\"2025-01-01\" ÅRETSSLUT=\"2025-12-31\">"_s + body +
           u"</RÄKENSKAPSÅR></FÖRETAG></ROOT>"_s;
}

// The assets differ in their account on purpose: 1220 is in the example closing's chart of
// accounts and 1110 is not, which gives one line with an account name and one with the text that
// the account is missing.
const QString purchases = u"<TILLGÅNG TILLGÅNGSNUMMER=\"1\" ANSKAFFNINGSDATUM=\"2025-05-01\"><KONTO TYP=\"Tillgångskonto\" "
                          u"KONTONUMMER=\"1220\"/></TILLGÅNG><TILLGÅNG TILLGÅNGSNUMMER=\"2\" ANSKAFFNINGSDATUM=\"2025-05-01\">"
                          u"<KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"1110\"/></TILLGÅNG>"_s;

// Runs the dialog on the import of the document: check sets the line's box, then OK.
struct DialogRun {
    QStringList lines;
    std::vector<bool> checkedAtStart, checkedAfter;
    // One entry per creator, so it is shorter than lines when the document has reports: two
    // purchases and two reports give four lines but two entries here.
    std::vector<bool> selected;
    // Three entries whatever the document holds, in the order machinery, patent, total. A report
    // that the document lacks still has its place, with false.
    std::vector<bool> reportsImported;
};

// The pairs in checks are row and wanted state. Rows count from 0 in the order of the list, with
// the purchases before the reports.
DialogRun RunDialog(CBokfData& data, const QString& document, const std::vector<std::pair<int, bool>>& checks)
{
    DialogRun run;
    CImportAnl import(data);
    import.textMode = true;
    import.chooseAppendices = [&](CImportAnl& shown) {
        CImportAnlDlg dialog(shown);
        // Create makes the controls without starting a modal loop, so the code below can work the
        // list and end the dialog in a straight line.
        dialog.Create();
        QListWidget& list = *dialog.GetList();
        for (int line = 0; line < list.count(); ++line) {
            run.lines.append(list.item(line)->text());
            run.checkedAtStart.push_back(list.item(line)->checkState() == Qt::Checked);
        }
        // The order of the pairs matters, because ticking one report can clear another: {2, true}
        // followed by {1, true} ends with row 2 unticked.
        for (const auto& [line, on] : checks)
            list.item(line)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        // Reads the whole list again instead of the rows just set, to catch boxes that the dialog
        // changed by itself.
        for (int line = 0; line < list.count(); ++line)
            run.checkedAfter.push_back(list.item(line)->checkState() == Qt::Checked);
        dialog.EndWithOK();
        // Read after OK, while the dialog and the import are both alive, so the flags are those
        // that an accepted dialog leaves.
        for (const auto& creator : shown.GetCreators())
            run.selected.push_back(creator->selected);
        for (const CSkatteAvskrivning* report : {&shown.machineryReport, &shown.patentReport, &shown.totalReport})
            run.reportsImported.push_back(report->import);
        return false; // the closing stays as it is
    };
    import.Import(document);
    return run;
} // namespace

} // namespace

TEST(ImportAnlDlg, OffersEachAppendixAndReportAndLeavesAMissingAccountUnchecked)
{
    ScriptedUser user;
    ExampleClosing data;
    // Row 1 is the line of the missing account 1110, which the user ticks by hand here.
    const DialogRun run = RunDialog(data, Document(purchases + Report(u"Maskiner/Inventarier") + Report(u"Total")), {{1, true}});
    EXPECT_EQ(run.lines, (QStringList{"'Årets inköp' Konto 1220 'Inventarier och verktyg'", "'Årets inköp' Konto 1110 saknas i kontoplanen",
                                      "'Skattemässiga avskrivningar maskiner & inventarier'", "'Skattemässiga avskrivningar'"}));
    EXPECT_EQ(run.checkedAtStart, (std::vector<bool>{true, false, true, false}));
    // The user may still try the missing account.
    EXPECT_EQ(run.selected, (std::vector<bool>{true, true}));
    // Machinery was ticked from the start, the document has no patent report, and the total report
    // was left unticked.
    EXPECT_EQ(run.reportsImported, (std::vector<bool>{true, false, false}));
}

TEST(ImportAnlDlg, TheTotalReportExcludesTheOtherTwo)
{
    ScriptedUser user;
    ExampleClosing data;
    const QString reports = Document(Report(u"Maskiner/Inventarier") + Report(u"Patent mm") + Report(u"Total"));
    // Rows 0, 1 and 2 are machinery, patent and total. The first two start out ticked, and ticking
    // the total clears both.
    DialogRun run = RunDialog(data, reports, {{2, true}});
    EXPECT_EQ(run.checkedAfter, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(run.reportsImported, (std::vector<bool>{false, false, true}));
    run = RunDialog(data, reports, {{2, true}, {1, true}});
    // Ticking patent clears the total again but does not bring machinery back, although the total
    // was what cleared it.
    EXPECT_EQ(run.checkedAfter, (std::vector<bool>{false, true, false}));

    // Alone, the total report starts unchecked.
    run = RunDialog(data, Document(Report(u"Total")), {});
    EXPECT_EQ(run.checkedAtStart, std::vector<bool>{false});
}

// The line of a disposal, with the title and the account's name, stands whole in the list as the dialog opens.
TEST(ImportAnlDlg, ShowsTheLongestLineWhole)
{
    ScriptedUser user;
    ExampleClosing data;
    CImportAnl import(data);
    import.textMode = true;
    // Proves that the callback ran. Without it the test would pass with no line checked at all if
    // the import never asked.
    bool shown = false;
    import.chooseAppendices = [&](CImportAnl& offered) {
        CImportAnlDlg dialog(offered);
        dialog.Create();
        dialog.show();
        // The widths compared below come from the layout, which has to be carried out on a shown
        // window first.
        QApplication::processEvents();
        const QListWidget& list = *dialog.GetList();
        EXPECT_EQ(list.item(0)->text(), "'Årets utrangering och försäljning' Konto 1220 'Inventarier och verktyg'");
        // The viewport is the list without its frame and scroll bar, so it must hold the widest
        // row by itself for the text to stand uncut.
        EXPECT_GE(list.viewport()->width(), list.sizeHintForColumn(0));
        shown = true;
        return false;
    };
    import.Import(Document(u"<TILLGÅNG TILLGÅNGSNUMMER=\"1\" ANSKAFFNINGSDATUM=\"2020-05-01\" AVYTTRINGSDATUM=\"2025-06-30\">"
                           u"<KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"1220\"/></TILLGÅNG>"_s));
    EXPECT_TRUE(shown);
}

TEST(ImportAnlComDlg, ListsTheRegistersCompaniesWithTheClosingsNumber)
{
    ExampleClosing data;
    // The second company's number has no hyphen and is still matched with the closing's, so the
    // comparison does not depend on how the number is written.
    const std::vector<CForetagsInfo> companies{{.orgNo = u"556036-0793"_s, .name = u"Annat AB"_s, .id = 3},
                                               {.orgNo = u"5599990016"_s, .name = u"Björkängens Cykel AB"_s, .id = 7}};
    CImportAnlComDlg dialog(companies, data);
    dialog.Create();
    EXPECT_TRUE(dialog.GetDlgItem(1000)->isEnabled());
    // No row is picked first: the matching company is already chosen as the dialog opens.
    dialog.EndWithOK();
    EXPECT_EQ(dialog.chosenId, 7);

    // With a company of another number alone in the register there is nothing to choose, and the
    // button is disabled.
    const std::vector<CForetagsInfo> others{companies[0]};
    CImportAnlComDlg none(others, data);
    none.Create();
    EXPECT_FALSE(none.GetDlgItem(1000)->isEnabled());
}

// Enter chooses, as OK does, wherever the keyboard is in the list: the company on the row moved to, and the lines as they stand.
TEST(ImportAnlComDlg, EnterChoosesTheCompanyOnTheRow)
{
    ExampleClosing data;
    // Both spellings of the closing's number occur, to give the list two rows. Enter on the first
    // would choose id 3, so 7 shows that the Down key counted.
    const std::vector<CForetagsInfo> companies{{.orgNo = u"559999-0016"_s, .name = u"Björkängens Cykel AB"_s, .id = 3},
                                               {.orgNo = u"5599990016"_s, .name = u"Björkängens Cykel AB, gamla"_s, .id = 7}};
    CImportAnlComDlg dialog(companies, data);
    // Queued now and run once DoModal handles events. The dialog is the timer's context, so the
    // call is dropped if the dialog is gone by then.
    QTimer::singleShot(0, &dialog, [&dialog] {
        ShowActive(dialog);
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
        // If Enter did not end the dialog, closing it lets DoModal return, and the test fails on
        // the result instead of hanging.
        if (dialog.isVisible())
            dialog.close();
    });
    EXPECT_EQ(dialog.DoModal(), IdOk);
    EXPECT_EQ(dialog.chosenId, 7);

    ScriptedUser user;
    CImportAnl import(data);
    import.textMode = true;
    int result = -1;
    std::vector<bool> reportsImported;
    import.chooseAppendices = [&](CImportAnl& shown) {
        CImportAnlDlg lines(shown);
        QTimer::singleShot(0, &lines, [&lines] {
            ShowActive(lines);
            PressKey(Qt::Key_Return);
            if (lines.isVisible())
                lines.close();
        });
        result = lines.DoModal();
        for (const CSkatteAvskrivning* report : {&shown.machineryReport, &shown.patentReport, &shown.totalReport})
            reportsImported.push_back(report->import);
        return false;
    };
    import.Import(Document(Report(u"Maskiner/Inventarier") + Report(u"Total")));
    EXPECT_EQ(result, IdOk);
    // Enter changes no box: machinery starts ticked and the total does not, and that is what the
    // import gets.
    EXPECT_EQ(reportsImported, (std::vector<bool>{true, false, false}));
}
