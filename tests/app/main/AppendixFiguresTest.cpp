#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "app/base/BokBaseApp.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/views/DialogView2.h"
#include "app/main/FrameCommands.h"
#include "app/main/MainFrame.h"
#include "app/main/Registration.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "print/reports/AppendixPrint.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// The booked result before the allocation (10007) and the largest allocation (10016), a quarter of it cut to the krona, as the tax
// allocation reserve form shows them. The example books 464 618,53 of profit, 126 010 of tax and 200 000 on the reserve
// (examples/README.md): 790 628,53, to the krona 790 629, of which a quarter is 197 657,25. Each 250 kr more in bank charges takes 250 off
// the result: 790 379 and 197 594,75, then 790 129 and 197 532,25.
constexpr std::initializer_list<CellId> resultAndLargestAllocation = {10007, 10016};
const QString asImported = Kronor(u"790 629|197 657"_s);
const QString afterOneBooking = Kronor(u"790 379|197 594"_s);
const QString afterTwoBookings = Kronor(u"790 129|197 532"_s);

struct FormsRegistered {
    FormsRegistered() { RegisterBlockKinds(); }
};

// The main window as the program wires it, on the example closing, saved with a tax allocation reserve form under the untaxed reserves.
struct ReservesInTheFrame : FormsRegistered {
    ReservesInTheFrame()
    {
        RegisterFrameCommands(frame, help);
        RegisterAllTopics(frame, programSettings, help);
        frame.resize(1280, 720);
        frame.show();
        QApplication::setActiveWindow(&frame);
        reserves = &example.AddAppendix(Blk060, 2125, u"Periodiseringsfonder"_s);
        EXPECT_TRUE(example.SaveChanges());
    }

    // As "Föreslå transaktion" books a counted cash 250 kr short of the ledger against the bank charges, and its dialog ends the booking.
    void BookCashShortfall()
    {
        Books& books = example.books;
        CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
        for (const auto& [account, amount] : {std::pair{6570, 250}, {1910, -250}}) {
            CTransRad row;
            row.account = account;
            row.voucherNumber = transaction.number;
            row.SetAmount(CNum2(amount));
            transaction.rows.push_back(row);
        }
        books.closing.SetModified();
        books.transactions.RecalculateAll();
        transaction.NotifyRowAccounts();
        RefreshAfterTransactionChange(books);
        QCoreApplication::processEvents();
    }

    // As the user chooses its row in the appendix list and opens it.
    void OpenFromList(CBlkData2& block)
    {
        frame.NavigateToPage(Page::Appendices);
        QCoreApplication::processEvents();
        const CDialogView* page = frame.GetActiveDialogView();
        auto* list = page ? dynamic_cast<CVallKorBilDlg*>(page->GetPage()) : nullptr;
        CBilageNodeInfo* node = example.appendixTree.FindNode(block);
        ASSERT_TRUE(list);
        ASSERT_TRUE(node);
        list->SelectNode(*node);
        QCoreApplication::processEvents();
        ASSERT_TRUE(frame.RunCommand(Cmd::ShowList));
        QCoreApplication::processEvents();
        const auto* view = dynamic_cast<const CBlkView*>(frame.GetActiveChildView());
        ASSERT_TRUE(view && view->GetDocument().GetBlock() == &block);
    }

    void CloseAppendixWindow()
    {
        QMdiSubWindow* window = frame.GetActiveChildWindow();
        ASSERT_TRUE(window);
        window->close();
        QCoreApplication::processEvents();
    }

    QString Shown() const { return ShownCells(*reserves, resultAndLargestAllocation); }

    ExampleClosing example;
    HelpSystem help;
    CMainFrame frame{example, help};
    CBokBaseApp programSettings{frame.settings};
    CBlkData2* reserves = nullptr;
};

} // namespace

// An appendix shows the books as they stand: opened after a booking, and while its window is open when one is made.
TEST(AppendixFigures, FollowTheBooksWhenOpenedAfterABookingAndWhileOpen)
{
    ReservesInTheFrame wired;
    wired.OpenFromList(*wired.reserves);
    EXPECT_EQ(wired.Shown(), asImported);
    wired.CloseAppendixWindow();

    wired.BookCashShortfall();
    wired.OpenFromList(*wired.reserves);
    EXPECT_EQ(wired.Shown(), afterOneBooking) << "opened after the booking";

    wired.BookCashShortfall();
    EXPECT_EQ(wired.Shown(), afterTwoBookings) << "open in its window during the booking";
}

// What is printed and what is saved, of an appendix that was not opened after the booking, is what the books give, as a fresh open of
// the closing computes it.
TEST(AppendixFigures, ArePrintedAndSavedAsTheBooksStand)
{
    ReservesInTheFrame wired;
    wired.BookCashShortfall();
    {
        const TempFolder folder;
        const QString pdf = folder.Path(u"bilaga.pdf"_s);
        FakePrintHost host;
        CPrintHandler job;
        AddAppendixToJob(job, wired.reserves, {.withoutActions = true, .withActions = true, .includeOle = false, .withStatus = false});
        ASSERT_GT(job.PrintToPdf(pdf), 0);
        // The thousands separator as a plain blank, however the PDF's text gives it.
        const QString printed = PdfPageTexts(pdf).join(u'\f').replace(QChar(0xA0), u' ');
        EXPECT_TRUE(printed.contains(u"avsättning till periodiseringsfond 790 379 "_s) &&
                    printed.contains(u"25,00 % av 790 379 = 197 594"_s) && !printed.contains(u"790 629"_s))
            << printed.toStdString();
    }

    wired.BookCashShortfall();
    ASSERT_TRUE(wired.example.SaveChanges());
    // The file holds the cells as the block holds them when it is written.
    EXPECT_EQ(wired.Shown(), afterTwoBookings) << "as saved";
    EXPECT_FALSE(wired.example.books.closing.IsModified());
    ASSERT_TRUE(wired.example.Reopen().IsOpened());
    wired.reserves = wired.example.blocks.GetBlock(Blk060);
    ASSERT_TRUE(wired.reserves);
    EXPECT_EQ(wired.Shown(), afterTwoBookings) << "opened anew";
}

// A notice of changed balances that changed none leaves a saved closing unmodified when the appendix is opened.
TEST(AppendixFigures, AnOpeningThatShowsNothingNewLeavesTheClosingUnmodified)
{
    ReservesInTheFrame wired;
    ASSERT_FALSE(wired.example.books.closing.IsModified());
    wired.example.books.accounts.InvalidateResults();
    wired.OpenFromList(*wired.reserves);
    EXPECT_EQ(wired.Shown(), asImported);
    EXPECT_FALSE(wired.example.books.closing.IsModified());
}

// A form computed again, where nothing that it takes has changed, leaves the closing as it was read: one opened and closed without a
// change asks for no save. Every form that a closing can hold stands under the bank account's main appendix for it.
TEST(AppendixFigures, ComputedAgainWithNothingNewLeaveTheClosingUnmodified)
{
    const FormsRegistered forms;
    ExampleClosing example;
    for (const BlockRegistryEntry& entry : BlockKindTable()) {
        using enum BlockKind;
        if (entry.blockClass && entry.kind != Blk000 && entry.kind != OleAppendix && entry.kind != ExternalDocument)
            example.AddAppendix(entry.kind, 1930, entry.code.toString());
    }
    ASSERT_TRUE(example.SaveChanges());
    ASSERT_TRUE(example.Reopen().IsOpened());
    ASSERT_FALSE(example.books.closing.IsModified());
    QStringList marking;
    for (CBlkData2* block : example.blocks.AllBlocks()) {
        block->RecalculateAll();
        if (example.books.closing.IsModified())
            marking << FindBlockKind(block->GetKind())->code.toString();
        example.books.closing.SetModified(false);
    }
    EXPECT_EQ(marking, QStringList());
}
