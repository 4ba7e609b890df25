/*
 * Checks the supplier invoice lists, Blk031 with net, VAT, rounding and gross, and the shorter
 * Blk032. Typed amounts complete their row, each page's sums are carried into row 0 of the next,
 * and the last page's gross sum is the block's total. The import test also fills a list to its
 * last page to see that what is left over is counted and told to the user.
 */
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/receivables/CustomerInvoices.h"
#include "blocks/forms/receivables/ReceivablesForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// The distance between a cell's id on the first page and on the second.
constexpr CellId secondPage = idsPerPage;

class SupplierInvoices : public FormsTest<RegisterReceivablesForms> {
protected:
    CBlk031& NewList() { return static_cast<CBlk031&>(*blocks.CreateBlock(BlockKind::Blk031)); }
};

// Just the gross is given, and the number as text, so the other amounts keep their defaults.
ImportedInvoice Invoice(int number)
{
    return {.customer = QString("Leverantör %1").arg(number), .numberText = QString("F-%1").arg(number), .gross = 100};
}

} // namespace

// What is typed into row 0, and then net | VAT | rounding | gross of the row and the page's four sums, worked by hand.
TEST_F(SupplierInvoices, CompleteEachInvoiceFromItsNetOrGrossAmount)
{
    // In the last case the gross of 125 is typed while the row has a rounding of 0,40. The gross
    // splits into 100 and 25, and the rounding is added again, so the cell ends at 125,40 and not
    // at the typed amount.
    const struct {
        std::initializer_list<std::pair<CellId, const char*>> entries;
        const char* shown;
    } cases[] = {
        {{{1200, "1000"}}, "1\u00A0000,00|250,00||1\u00A0250,00|1\u00A0000,00|250,00|0,00|1\u00A0250,00"},
        {{{1400, "1250"}}, "1\u00A0000,00|250,00||1\u00A0250,00|1\u00A0000,00|250,00|0,00|1\u00A0250,00"},
        {{{1200, "1000"}, {1300, "100"}}, "1\u00A0000,00|100,00||1\u00A0100,00|1\u00A0000,00|100,00|0,00|1\u00A0100,00"},
        {{{1200, "100"}, {1700, "0,40"}}, "100,00|25,00|0,40|125,40|100,00|25,00|0,40|125,40"},
        {{{1200, "100"}, {1700, "0,40"}, {1400, "125"}}, "100,00|25,00|0,40|125,40|100,00|25,00|0,40|125,40"},
    };
    for (const auto& [entries, shown] : cases) {
        CBlk031& block = NewList();
        for (const auto& [id, text] : entries)
            EnterCell(block, id, text);
        EXPECT_EQ(ShownCells(block, {1200, 1300, 1700, 1400, 1500, 1510, 1530, 1520}), shown) << entries.begin()->second;
    }
}

TEST_F(SupplierInvoices, CarryTheSumsOverAndCompareTheGrossTotal)
{
    // The liability has a credit balance, -1 500, and agrees with a list total of 1 500: the signs
    // are opposite by design.
    books.AddAccount(2440, -1500, 0);
    CBlk031& block = NewList();
    EnterCell(block, HeaderCell::Account, "2440");
    EnterCell(block, 1200, "800");
    ASSERT_TRUE(block.AddPage(Ask::No));
    EnterCell(block, secondPage + 1401, "500");
    // The net of 800 becomes 1 000 gross, carried to the second page, where 500 makes 1 500. The
    // label at the foot, 1490, tells whether the sum goes on to another page or is the final one.
    EXPECT_EQ(ShownCells(block, {secondPage + 1000, secondPage + 1200, secondPage + 1400, secondPage + 1520, 1490, secondPage + 1490}),
              "TRANSPORTSUMMA|800,00|1\u00A0000,00|1\u00A0500,00|TRANSPORTSUMMA|SUMMA");
    EXPECT_EQ(block.GetBlockTotal(), 1500);
    EXPECT_TRUE(block.GetLedgerDifference().empty());
}

// The short list: supplier, invoice date or number, due date and gross.
TEST_F(SupplierInvoices, SumTheShortListFromPageToPage)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk032);
    EnterCell(block, 1000, "Leverantör");
    EnterCell(block, 1100, "2025-12-01 / 17");
    EnterCell(block, 1400, "2026-01-15");
    EnterCell(block, 1200, "300");
    ASSERT_TRUE(block.AddPage(Ask::No));
    EnterCell(block, secondPage + 1201, "200");
    // In this form the gross stands in column 1200 and the due date in 1400, unlike in Blk031.
    EXPECT_EQ(ShownCells(block, {1300, secondPage + 1200, secondPage + 1300, secondPage + 1280}), "300,00|300,00|500,00|SUMMA");
    EXPECT_EQ(block.GetBlockTotal(), 500);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1100, 1200, secondPage + 1000}), "|||TRANSPORTSUMMA");
}

// Page 0 takes 35 invoices and every later page 34; an invoice with only its gross keeps it. The old import dropped what found no
// page without a word.
TEST_F(SupplierInvoices, ImportTheLedgerAndTellOfWhatDidNotFit)
{
    CBlk031& block = NewList();
    int k = 0;
    // k steps over the carried row at the top of each later page by adding the call's return value
    // to the one row used.
    for (int number = 1; number <= 36; ++number)
        k += 1 + block.PutImportedInvoiceRow(k, Invoice(number));
    block.SetImportedFlag(true);
    block.RefreshImportState();
    EXPECT_EQ(ShownCells(block, {1034, 1134, secondPage + 1001, secondPage + 1101, secondPage + 1520}),
              "Leverantör 35|F-35|Leverantör 36|F-36|3\u00A0600,00");
    EXPECT_TRUE(User().Texts().isEmpty());
    EXPECT_TRUE(block.CanImportFromAccounting());

    CBlk031& full = NewList();
    k = 0;
    // 35 + 60 x 34 = 2 075 invoices fill 61 pages, so 5 of the 2 080 are left over. The loop goes
    // on calling for those too, and the block counts them.
    for (int number = 1; number <= 2080; ++number)
        k += 1 + full.PutImportedInvoiceRow(k, Invoice(number));
    EXPECT_EQ(full.GetPageCount(), 61);
    EXPECT_EQ(full.GetUnplacedInvoiceCount(), 5);
    full.RefreshImportState();
    EXPECT_EQ(User().Texts(), QStringList{"5 fakturor fick inte plats på bilagans 61 sidor och finns inte med på den. Dela upp reskontran "
                                          "på flera bilagor eller för in fakturorna för hand."});
    // The total takes in the placed invoices only: 2 075 x 100 = 207 500.
    EXPECT_EQ(full.GetBlockTotal(), 207500);
}
