/*
 * Makes a monthly VAT form for a given fiscal year and checks the pages and headings it lays out,
 * then its arithmetic. The fixture sets the year before it creates the block, and the tests that
 * change the year later call RefreshFromClosingData before they look at the pages. Amounts are
 * typed into cells by id, and the computed cells are read back page by page as one string joined
 * by '|', where an empty field means an empty cell. An id on a later page is built with
 * ToPageCellId, whose page index counts from 0.
 */
#include "blocks/forms/vat/VatMonthReconciliation.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/vat/VatForms.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The older form is only read from closings that hold it; these tests make it by its kind.
class VatMonthReconciliation : public FormsTest<RegisterVatForms> {
protected:
    CBlk111& Create(QStringView start, QStringView end)
    {
        // The form takes its months from the fiscal year, so the year has to be in the books
        // before the block is created.
        books.SetYear(0, start, end);
        return static_cast<CBlk111&>(*blocks.CreateBlock(BlockKind::Blk111));
    }

    static QString Headings(const CBlk111& block, int page) { return ShownOnPage(block, page, {3100, 3110, 3120, 3130, 3140, 3150}); }
};

} // namespace

TEST_F(VatMonthReconciliation, HasTwoPagesOrThreeForALongYear)
{
    const struct {
        QStringView start, end;
        std::vector<QString> pages;
    } cases[] = {
        {u"2021-01-01", u"2021-12-31", {u"Jan 2021|Feb |Mar |Apr |Maj |Jun "_s, u"Jul |Aug |Sep |Okt |Nov |Dec "_s}},
        {u"2021-07-01", u"2022-06-30", {u"Jul 2021|Aug |Sep |Okt |Nov |Dec "_s, u"Jan 2022|Feb |Mar |Apr |Maj |Jun "_s}},
        {u"2021-01-01",
         u"2022-06-30",
         {u"Jan 2021|Feb |Mar |Apr |Maj |Jun "_s, u"Jul |Aug |Sep |Okt |Nov |Dec "_s, u"Jan 2022|Feb |Mar |Apr |Maj |Jun "_s}},
        {u"2021-08-01", u"2021-12-31", {u"Aug 2021|Sep |Okt |Nov |Dec |Jan 2022"_s, u"Feb |Mar |Apr |Maj |Jun |Jul "_s}},
    };
    // A year appears beside the first month and beside January. The five months from August still
    // fill twelve headings, running on to July of the next year.
    for (const auto& [start, end, pages] : cases) {
        blocks.RemoveAllBlocks();
        const CBlk111& block = Create(start, end);
        // A fatal check, since the loop below asks the block for as many pages as the case
        // expects.
        ASSERT_EQ(block.GetPageCount(), int(pages.size())) << start;
        for (size_t page = 0; page < pages.size(); ++page)
            EXPECT_EQ(Headings(block, int(page)), pages[page]) << start << " page " << page;
    }
}

TEST_F(VatMonthReconciliation, FollowsAChangedClosingDate)
{
    CBlk111& block = Create(u"2021-01-01", u"2021-12-31");
    books.SetYear(0, u"2021-01-01", u"2022-06-30");
    block.RefreshFromClosingData();
    ASSERT_EQ(block.GetPageCount(), 3);
    // An amount typed on the third page does not hold that page: it goes when the year shrinks to
    // twelve months again.
    EnterCell(block, ToPageCellId(2, 1110), u"5"_s);
    books.SetYear(0, u"2021-01-01", u"2021-12-31");
    block.RefreshFromClosingData();
    EXPECT_EQ(block.GetPageCount(), 2);
}

// Worked by hand in the second column of the first page, and summed over two pages.
TEST_F(VatMonthReconciliation, ComputesTheTaxTheDifferencesAndTheSums)
{
    // Row 16 is 25 000 + 1 000 - 6 000 = 20 000, and the payment of -20 000 brings row 20 to 0. A2
    // is 105 000 - 100 000 = 5 000, A4 is 700 - 650 = 50, and K2 is 10 000 - 10 000 = 0.
    CBlk111& block = Create(u"2021-01-01", u"2021-12-31");
    const std::pair<CellId, const char*> typed[] = {
        {1830, "25000"},  {1860, "1000"},  {1890, "6000"},   {1930, "-20000"}, // rows 9, 12, 15 and 19
        {1120, "100000"}, {1800, "10000"}, {2390, "105000"}, {2430, "10000"},  // rows 1 and 6, A1, K1
        {1770, "700"},    {2410, "650"},   {1920, "V7"}};                      // row 3, A3, a voucher
    for (const auto& [id, text] : typed)
        EnterCell(block, id, QString::fromLatin1(text));
    // Rows 16 and 20, A2, A4 and K2.
    EXPECT_EQ(ShownOnPage(block, 0, {1900, 1940, 2400, 2420, 2440}), u"20\u00A0000|0|5\u00A0000|50|0"_s);
    EXPECT_EQ(ShownOnPage(block, 0, {1180, 1400, 1630}), u"0|0|20\u00A0000"_s);

    EnterCell(block, ToPageCellId(1, 1300), u"3000"_s);
    EnterCell(block, ToPageCellId(1, 1370), u"2021-08-12"_s);
    // The second page's sums carry the first page along: 25 000 + 3 000 = 28 000 and 20 000 + 3
    // 000 = 23 000, while 100 000 comes over unchanged. The last two cells stay empty instead of
    // showing a zero sum.
    EXPECT_EQ(ShownOnPage(block, 1, {1560, 1630, 1170, 1640, 1650}), u"28\u00A0000|23\u00A0000|100\u00A0000||"_s);

    block.ClearForNewYear();
    EXPECT_EQ(ShownOnPage(block, 1, {1300, 1560, 1630, 1370}), u"|0|0|"_s);
    // The books still hold 2021 here, so clearing the amounts leaves the headings as they were.
    EXPECT_EQ(Headings(block, 0), u"Jan 2021|Feb |Mar |Apr |Maj |Jun "_s);
}
