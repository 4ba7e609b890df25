#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/session/SessionCommands.h"
#include "closing/ui/transactions/TransDialogView.h"
#include "closing/ui/transactions/TransDlg.h"
#include "closing/ui/transactions/TransGridData.h"
#include "closing/ui/transactions/TransListDlg.h"
#include "exchange/sie/fixtures/SieReadBack.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

constexpr auto refusal = "Du måste avsluta ändringen i aktuell vallkorstransaktion innan export kan göras";

} // namespace

// After "Spara" the page shows the next, new transaction. The menu's export of the bookkeeping orders then writes the saved ones
// and not the new one, and it waits only for a transaction that is being typed into.
TEST(OrderExport, WritesTheSavedTransactionsWhileTheNextOneStandsUntouched)
{
    TestFrame frame;
    RegisterSession(frame);
    RegisterClosingTransactions(frame);
    Books& books = frame.GetBooks();
    books.transactions.RemoveAll();
    frame.settings.askBeforeStartModify = false;
    frame.Open<CTransListDlg>(Page::Transactions);
    CTransDialogView* view = CTransDialogView::Open();
    ASSERT_TRUE(view);

    frame.RunCommand(Cmd::New);
    CTransDlg* edit = view->EditDialog();
    ASSERT_TRUE(edit);
    CTransGridData& grid = edit->GridData();
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(CTransGridData::Account), "6570"));
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(CTransGridData::Debit), "300"));
    ASSERT_TRUE(grid.SetCellText(1, grid.ColumnOf(CTransGridData::Account), "1930"));
    frame.RunCommand(Cmd::SaveRecord);
    ASSERT_EQ(books.transactions.GetCount(), 2) << "the next one started";

    TempFolder folder;
    const QString path = folder.Path() + "/order.si";
    User().Pick(path).Answer(u"Nej");
    frame.RunCommand(Cmd::ExportOrderToSie);
    EXPECT_FALSE(User().Texts().contains(refusal));
    EXPECT_EQ(User().LastText(), "Export av Bokföringsorder är klar.\n\nFilen: " + path + "\n1 verifikation.");
    EXPECT_EQ(ReadBackVouchers(books, path), QStringList{" | 6570 300,00 | 1930 -300,00"});

    // Once a row is typed, the transaction must be saved or undone first.
    ASSERT_TRUE(grid.SetCellText(0, grid.ColumnOf(CTransGridData::Account), "6570"));
    User().boxes.clear();
    frame.RunCommand(Cmd::ExportOrderToSie);
    EXPECT_EQ(User().Texts(), QStringList{refusal});
}
