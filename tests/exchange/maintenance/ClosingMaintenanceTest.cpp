/*
 * Runs the upkeep functions on an ExampleClosing and checks what they change in its statement
 * rows, appendix tree, accounts and share count text. Each test builds its own ExampleClosing,
 * spoils or rewrites a few fields through references into it, calls one function and reads the
 * same objects again. Within a test the steps build on each other, since a second call starts from
 * what the first one left.
 */
#include "exchange/maintenance/ClosingMaintenance.h"

#include "blocks/engine/BlkData2.h"
#include "closing/checks/MainAppendixForm.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <gtest/gtest.h>

namespace {

// Throws on a missing row because ASSERT macros need a function returning void; googletest reports
// the exception as a failure of the calling test.
StatementRow& Row(ExampleClosing& data, QStringView text)
{
    StatementRow* row = data.statements.balanceSheet.FindRowByText(text);
    if (!row)
        throw std::runtime_error("no row " + text.toString().toStdString());
    return *row;
}

} // namespace

TEST(ClosingMaintenance, LinksEachAppendixToTheRowOfItsNameUnlessTwoRowsShareIt)
{
    const MainAppendixForm mainAppendices;
    ExampleClosing data;
    CBlkData2* first = data.blocks.GetBlock(BlockKind::Blk000, 0);
    CBlkData2* second = data.blocks.GetBlock(BlockKind::Blk000, 1);
    ASSERT_TRUE(first && second);
    CBilageNodeInfo& shares = *data.appendixTree.FindNode(*first);
    CBilageNodeInfo& twice = *data.appendixTree.FindNode(*second);
    StatementRow& capital = Row(data, u"Aktiekapital");
    // Differs from the row's text in case and in the bracketed tail, yet must link to
    // "Aktiekapital".
    shares.text = QStringLiteral("AKTIEKAPITAL (1000 aktier)");
    // A row that breaks over two lines is found by the name on one line; a second heading of that text makes it ambiguous.
    StatementRow& broken = Row(data, u"Kundfordringar");
    broken.text = QStringLiteral("Kund\r\nfordringar");
    twice.text = QStringLiteral("Kundfordringar");
    RelinkAppendixTreeToStatementRows(data);
    EXPECT_EQ(shares.rowIds[0], capital.id);
    EXPECT_TRUE(twice.HasRowId(broken.id));

    StatementRow* other = nullptr;
    for (StatementRow& row : data.statements.balanceSheet.Nodes())
        if (!other && &row != &broken && row.kind == NodeKind::Folder && row.id != 0)
            other = &row;
    // The row picked must not be capital: it is renamed below, while the last expectation still
    // needs capital under its own name.
    ASSERT_TRUE(other);
    broken.text = QStringLiteral("Kundfordringar");
    other->text = QStringLiteral("Kundfordringar");
    RelinkAppendixTreeToStatementRows(data);
    EXPECT_FALSE(twice.HasAnyRowId()) << "two headings of that name: no link";
    EXPECT_TRUE(shares.HasRowId(capital.id));
}

TEST(ClosingMaintenance, PutsThePresentShareCountInEveryTitle)
{
    ExampleClosing data;
    data.books.closing.SetCompanyFieldByName("Antal A-aktier", "1000");
    StatementRow& capital = Row(data, u"Aktiekapital");
    capital.text = QStringLiteral("Aktiekapital, xx aktier");
    UpdateShareCountTexts(data);
    EXPECT_EQ(capital.text, "Aktiekapital, 1000 aktier");
    EXPECT_EQ(data.books.closing.shareCountText, "1000 aktier");

    // shareCountText still holds "1000 aktier" from the first call, so the empty text expected
    // below shows that it is cleared and not merely left alone.
    capital.text = QStringLiteral("Aktiekapital");
    UpdateShareCountTexts(data);
    EXPECT_EQ(data.books.closing.shareCountText, "") << "no text held the wording";
}

TEST(ClosingMaintenance, TakesTheFieldCodesOfTheBaseAccountsAgain)
{
    ExampleClosing data;
    CKonto* bank = data.books.accounts.FindAccount(1930);
    ASSERT_TRUE(bank);
    const FieldCodes expected = data.GetMappingTable().GetBaseAccountFieldCodes(bank->BASKONTO).value();
    // A first code of 0 would equal the reset value below, and the check on SRU1 would then pass
    // even if nothing were refreshed.
    ASSERT_NE(expected.first, 0);
    bank->SRU1 = bank->SRU2 = 0;
    RefreshAccountFieldCodes(data);
    EXPECT_EQ(bank->SRU1, expected.first);
    EXPECT_EQ(bank->SRU2, expected.second);
}
