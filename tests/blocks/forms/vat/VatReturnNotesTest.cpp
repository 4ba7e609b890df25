/*
 * Checks a monthly VAT form of twelve columns on two pages: its headings, its arithmetic, the
 * order in which entry moves and the reading of old files. The fixture sets the fiscal year and
 * then creates the block, which takes its first month from that year. Cells are addressed by ids
 * local to a page, and a page turns them into ids of the whole block when something is typed or a
 * state is read. The file test writes the blocks once and reads them back under two format
 * versions to show where the row numbering changed.
 */
#include "blocks/forms/vat/VatReturnNotes.h"
#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/vat/VatForms.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class VatReturnNotes : public FormsTest<RegisterVatForms> {
protected:
    CBlk067& Create(QStringView start, QStringView end)
    {
        // The year must be in place first, since the headings start from its first month.
        books.SetYear(0, start, end);
        return static_cast<CBlk067&>(*blocks.CreateBlock(BlockKind::Blk067));
    }

    static QString Headings(const CBlk067& block, int page) { return ShownOnPage(block, page, {1000, 1010, 1020, 1030, 1040, 1050}); }
};

} // namespace

TEST_F(VatReturnNotes, HeadsTwelveMonthsFromTheFirstOfTheFiscalYear)
{
    // An eighteen-month year gives the same two pages as a twelve-month one; its last six months
    // get no column. The headings carry no year.
    for (const auto& [start, end] : {std::pair{u"2021-07-01"_s, u"2022-06-30"_s}, std::pair{u"2021-07-01"_s, u"2022-12-31"_s}}) {
        blocks.RemoveAllBlocks();
        const CBlk067& block = Create(start, end);
        ASSERT_EQ(block.GetPageCount(), 2) << end;
        EXPECT_EQ(Headings(block, 0), u"Jul|Aug|Sep|Okt|Nov|Dec"_s) << end;
        EXPECT_EQ(Headings(block, 1), u"Jan|Feb|Mar|Apr|Maj|Jun"_s) << end;
    }
}

// Worked by hand in the first column of the second page.
TEST_F(VatReturnNotes, ComputesTheTaxAndTheDifferences)
{
    CBlk067& block = Create(u"2021-01-01", u"2021-12-31");
    // Turns an id local to a page into the block's own id on the second page. The raw id would
    // reach the first page instead.
    const auto at = [&](CellId local) { return block.GetPage(1).IdOf(local); };
    const std::pair<CellId, const char*> typed[] = {
        {1160, "25000"}, {1163, "1000"},  {1165, "7000"},  {2050, "-19000"},                  // boxes 1, 4 and 6, the payment
        {1168, "60000"}, {1169, "10000"}, {1170, "20000"}, {1171, "10000"},  {2743, "99000"}, // boxes 8 to 11, booked turnover
        {2740, "9500"},  {1172, "3000"},  {2745, "3200"}};                                    // sales report, box 12, booked EU
    for (const auto& [id, text] : typed)
        EnterCell(block, at(id), QString::fromLatin1(text));
    // The tax is 25 000 + 1 000 - 7 000 = 19 000, which the payment of -19 000 settles. Boxes 8 to
    // 11 make 60 000 + 10 000 + 20 000 + 10 000 = 100 000, or 1 000 above the booked 99 000. The
    // sales report gives 10 000 - 9 500 = 500, and EU purchases 3 000 - 3 200 = -200.
    EXPECT_EQ(ShownOnPage(block, 1, {1166, 2051, 2741, 2744, 2746}), u"19\u00A0000|0|500|1\u00A0000|-200"_s);
    // Another column computes to zero; the labels are the form's own.
    EXPECT_EQ(ShownOnPage(block, 0, {1266, 2021, 1065, 2645}), u"0|0|6. Avdragsgill ingående moms (-)  |Bokfört varuförvärv från EU "_s);
    EXPECT_EQ(block.Cell(at(1166)).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(block.Cell(at(1160)).GetCellState(), CellState::Normal);

    block.ClearForNewYear();
    EXPECT_EQ(ShownOnPage(block, 1, {1160, 2050, 1166}), u"||0"_s);
    EXPECT_EQ(Headings(block, 1), u"Jul|Aug|Sep|Okt|Nov|Dec"_s);
}

TEST_F(VatReturnNotes, EntryRunsDownEachMonth)
{
    const CBlk067& block = Create(u"2021-01-01", u"2021-12-31");
    const std::vector<CellId> order = block.GetTabOrder(1160, 2630);
    // Gives noCell both for an id that is not in the order and for the last one, so the iterator
    // is not read past the end.
    const auto after = [&](CellId id) {
        const auto found = std::ranges::find(order, id);
        return found != order.end() && found + 1 != order.end() ? *(found + 1) : noCell;
    };
    EXPECT_EQ(order.front(), 1160);
    EXPECT_EQ(after(1172), 1760);
    EXPECT_EQ(after(1760), 1820);
    EXPECT_EQ(after(2051), 2480);
    // From the bottom of one month the entry goes on to the top of the next column, not across the
    // row.
    EXPECT_EQ(after(2746), 1260);
}

TEST_F(VatReturnNotes, MovesTheBoxesOfTheOldestFilesDown)
{
    CBlk067& written = Create(u"2021-01-01", u"2021-12-31");
    EnterCell(written, 1164, u"400"_s);
    EnterCell(written, 1171, u"1100"_s);
    EnterCell(written, 1172, u"1200"_s);
    TempFolder folder;
    CPWriteFile out;
    // The chain stops at the first step that fails, and the file is closed before it is read
    // below.
    ASSERT_TRUE(out.Open(folder.Path(u"blocks.bin")) && blocks.WriteBlocks(out) && out.Close());

    for (const auto& [version, shown] : {std::pair{57, u"|400|1\u00A0100"_s}, std::pair{58, u"400||1\u00A0200"_s}}) {
        // Removes the written block first, so that index 0 below finds the one that was read.
        blocks.RemoveAllBlocks();
        CPReadFile in;
        ASSERT_TRUE(in.Open(folder.Path(u"blocks.bin")));
        // Has to come before ReadBlocks: the bytes are the same in both rounds, and the version
        // alone tells them apart.
        in.SetFormatVersion(version);
        ASSERT_TRUE(blocks.ReadBlocks(in));
        CBlkData2& read = *blocks.GetBlock(BlockKind::Blk067, 0);
        // The conversion is called for both versions. At 57 the 400 moves from 1164 to 1165 and
        // the 1 100 from 1171 to 1172, in place of the 1 200 there; at 58 nothing moves.
        read.ConvertOldVersion();
        EXPECT_EQ(ShownCells(read, {1164, 1165, 1172}), shown) << version;
    }
}
