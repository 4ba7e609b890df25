/*
 * Drives a VAT reconciliation that can be kept by month, quarter or year, and checks its sums, its
 * pages and what a change of period does to typed data. Each block is created after its fiscal
 * year is set, and it starts out monthly. Changing the period goes through a ticked box, and where
 * pages or amounts would be lost the form asks first; the scripted user's answer must therefore be
 * queued before the click. Sums run from the start of the year through the pages, so a change on
 * the first page shows on the second. The last tests cover a flag read from saved files and the
 * offsets used in print.
 */
#include "blocks/forms/vat/VatPeriodReconciliation.h"
#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/pages/BlkDescr.h"
#include "blocks/forms/vat/VatForms.h"
#include "closing/model/FieldEncoding.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr CellId headings[] = {1010, 1020, 1030, 1040, 1050, 1060};

class VatPeriodReconciliation : public FormsTest<RegisterVatForms> {
protected:
    CBlk111_2& Create(QStringView start, QStringView end)
    {
        // Year first, block second: the headings and the number of pages come from the fiscal
        // year.
        books.SetYear(0, start, end);
        return static_cast<CBlk111_2&>(*blocks.CreateBlock(BlockKind::Blk111_2));
    }

    // The six headings of a page, joined by '|'.
    static QString Headings(const CBlk111_2& block, int page)
    {
        // The ids are local to the page, so the same six serve every page.
        QStringList texts;
        for (const CellId id : headings)
            texts << block.GetPage(page).Text(id).GetText();
        // Empty headings are kept in the join, so five months end in a trailing '|'.
        return texts.join(u'|');
    }

    // A tick is entered as the text "J", by the same route as typed amounts, so the form's
    // question and its recalculation run as they do for an entry.
    static void Click(CBlk111_2& block, CellId box) { EnterCell(block, box, u"J"_s); }
};

} // namespace

TEST_F(VatPeriodReconciliation, HeadsItsMonthsFromTheFiscalYear)
{
    // The page count follows the months of the year: twelve give two pages, eighteen give three,
    // and five give one page whose sixth heading stays empty. The year is written beside the first
    // month and each January, so a third page that starts in July has none.
    const struct {
        QStringView start, end;
        std::vector<QString> pages;
    } cases[] = {
        {u"2021-01-01", u"2021-12-31", {u"Jan 2021|Feb |Mar |Apr |Maj |Jun "_s, u"Jul |Aug |Sep |Okt |Nov |Dec "_s}},
        {u"2021-07-01", u"2022-06-30", {u"Jul 2021|Aug |Sep |Okt |Nov |Dec "_s, u"Jan 2022|Feb |Mar |Apr |Maj |Jun "_s}},
        {u"2021-07-01",
         u"2022-12-31",
         {u"Jul 2021|Aug |Sep |Okt |Nov |Dec "_s, u"Jan 2022|Feb |Mar |Apr |Maj |Jun "_s, u"Jul |Aug |Sep |Okt |Nov |Dec "_s}},
        {u"2021-08-01", u"2021-12-31", {u"Aug 2021|Sep |Okt |Nov |Dec |"_s}},
    };
    for (const auto& [start, end, pages] : cases) {
        blocks.RemoveAllBlocks();
        const CBlk111_2& block = Create(start, end);
        ASSERT_EQ(block.GetPageCount(), int(pages.size())) << start;
        for (size_t page = 0; page < pages.size(); ++page)
            EXPECT_EQ(Headings(block, int(page)), pages[page]) << start << " page " << page;
    }
}

// Box 49 and the differences, worked by hand, in the second column; the sum column repeats it.
TEST_F(VatPeriodReconciliation, ComputesBox49AndTheReconciliation)
{
    // Box 49 is 25 000 + 1 000 + 500 - 6 500 = 20 000, which the payment of -20 000 settles.
    // Turnover is 100 000 + 3 000 + 2 000 + 4 000 = 109 000, or 1 000 more than the 108 000
    // booked. EU purchases are 888 - 800 = 88. The sales list compares boxes 35, 38 and 39 with 3
    // 100: 3 000 + 50 + 25 - 3 100 = -25. The 777 in box 37 enters none of these results.
    CBlk111_2& block = Create(u"2021-01-01", u"2021-12-31");
    const std::pair<CellId, const char*> typed[] = {
        {1520, "25000"},  {2320, "1000"}, {2532, "500"},  {3420, "6500"}, {3820, "-20000"}, // boxes 10, 30, 60, 48, paid
        {1120, "100000"}, {2620, "3000"}, {2720, "2000"}, {2522, "4000"},                   // boxes 05, 35, 36, 50
        {2820, "777"},    {1820, "888"},  {2920, "50"},   {3020, "25"},                     // boxes 37, 20, 38, 39
        {5020, "108000"}, {5220, "800"},  {5420, "3100"}};
    for (const auto& [id, text] : typed)
        EnterCell(block, id, QString::fromLatin1(text));
    // G49, the payment's difference, declared turnover and its difference, EU purchases and theirs, the sales list's difference.
    EXPECT_EQ(ShownOnPage(block, 0, {3520, 3920, 5620, 5120, 5720, 5320, 5520}), u"20\u00A0000|0|109\u00A0000|1\u00A0000|888|88|-25"_s);
    EXPECT_EQ(ShownOnPage(block, 0, {3570, 3970, 5670, 1570}), u"20\u00A0000|0|109\u00A0000|25\u00A0000"_s);
    // An empty column computes to zero, not to nothing.
    EXPECT_EQ(ShownOnPage(block, 0, {3510, 3910, 5610, 5510}), u"0|0|0|0"_s);
}

TEST_F(VatPeriodReconciliation, SumsFromTheStartOfTheYearPageByPage)
{
    CBlk111_2& block = Create(u"2021-01-01", u"2021-12-31");
    EnterCell(block, 1510, u"100"_s);
    EnterCell(block, 1560, u"200"_s);
    EnterCell(block, ToPageCellId(1, 1530), u"40"_s);
    EnterCell(block, ToPageCellId(1, 2531), u"7"_s);
    // The first page does not look ahead: the 7 typed on the second page leaves its sum at 0.
    EXPECT_EQ(ShownOnPage(block, 0, {1570, 2537}), u"300|0"_s);
    // The second page adds its own 40 to the 300 before it, and 340 + 7 gives 347 in the box 49
    // row.
    EXPECT_EQ(ShownOnPage(block, 1, {1570, 2537, 3570}), u"340|7|347"_s);
    // An invalid amount spoils what uses it.
    block.Num(1520).SetInvalid();
    // SetInvalid changes the amount directly, without an entry, so the recalculation is started by
    // hand. The mark then travels through the first page's sum into the second's.
    block.Recalculate(1520);
    EXPECT_EQ(ShownOnPage(block, 1, {1570}), u"#"_s);
}

TEST_F(VatPeriodReconciliation, AsksBeforeLeavingMonthlyReporting)
{
    CBlk111_2& block = Create(u"2021-01-01", u"2021-12-31");
    EXPECT_EQ(block.Cell(1010).GetCellState(), CellState::ReadOnly) << "a month's heading is the form's";
    EnterCell(block, 1510, u"100"_s);
    EnterCell(block, ToPageCellId(1, 1510), u"50"_s);

    // A refusal has to leave everything as it was, both the period and the second page.
    User().Answer(u"Nej");
    Click(block, CBlk111_2::Quarter);
    EXPECT_EQ(User().LastText(), u"När du byter redovisningsperiod från månadsvis moms kommer sidan 2 att tas bort. Vill du fortsätta?");
    EXPECT_TRUE(block.IsMonthly());
    EXPECT_EQ(block.GetPageCount(), 2);

    User().Answer(u"Ja");
    Click(block, CBlk111_2::Quarter);
    EXPECT_TRUE(block.IsQuarterly());
    EXPECT_FALSE(block.IsMonthly());
    EXPECT_EQ(block.GetPageCount(), 1);
    EXPECT_EQ(Headings(block, 0), u"Kv |Kv |Kv |Kv |Kv |Kv "_s);
    // The sum falls from 150 to 100, because the 50 typed on the second page went with that page.
    EXPECT_EQ(ShownOnPage(block, 0, {1510, 1570, 555}), u"100|100|Kvartal"_s);

    // The user completes the headings, which the months had shut; a change of year keeps them.
    const auto& elements = block.GetDescr().GetPageRecord().elements;
    for (const CellId id : headings) {
        // A heading is opened in two places, the layout's element and the cell's state, and both
        // are checked.
        const auto heading = std::ranges::find(elements, id, &CBlkPageElement::cellId);
        ASSERT_NE(heading, elements.end()) << id;
        EXPECT_TRUE(heading->IsInput()) << id;
        EXPECT_EQ(block.Cell(id).GetCellState(), CellState::Normal) << id;
    }
    EnterCell(block, 1010, u"Kv 1 2021"_s);
    block.ClearForNewYear();
    // The typed heading stays, the amount is emptied and the computed cells return to zero.
    EXPECT_EQ(ShownOnPage(block, 0, {1010, 1510, 1570, 3510}), u"Kv 1 2021||0|0"_s);
}

TEST_F(VatPeriodReconciliation, NamesBothLaterPagesOfALongYear)
{
    CBlk111_2& block = Create(u"2021-07-01", u"2022-12-31");
    User().Answer(u"Nej");
    Click(block, CBlk111_2::Year);
    // With two pages to lose, the question changes to the plural and names both.
    EXPECT_EQ(User().LastText(),
              u"När du byter redovisningsperiod från månadsvis moms kommer sidorna 2 och 3 att tas bort. Vill du fortsätta?");
    EXPECT_EQ(block.GetPageCount(), 3);
    EXPECT_TRUE(block.IsMonthly());
}

TEST_F(VatPeriodReconciliation, YearlyReportingKeepsTheFirstColumnOnly)
{
    CBlk111_2& block = Create(u"2021-01-01", u"2021-06-30");
    EXPECT_EQ(block.GetPageCount(), 1);
    Click(block, CBlk111_2::Quarter); // one page: no question
    EXPECT_TRUE(User().Texts().isEmpty());
    EnterCell(block, 1510, u"100"_s);
    EnterCell(block, 1520, u"200"_s);
    EnterCell(block, 3620, u"2021-04-12"_s);
    EnterCell(block, 3720, u"V12"_s);

    // No page is at stake now, but the amount, date and voucher in the second column are, so this
    // change asks.
    User().Answer(u"Nej");
    Click(block, CBlk111_2::Year);
    EXPECT_EQ(User().LastText(),
              u"När du byter redovisningsperiod från kvartal till årsvis moms kommer ifyllda uppgifter tas bort. Vill du fortsätta?");
    EXPECT_TRUE(block.IsQuarterly());
    EXPECT_EQ(ShownOnPage(block, 0, {1520}), u"200"_s);

    User().Answer(u"Ja");
    Click(block, CBlk111_2::Year);
    EXPECT_TRUE(block.IsYearly());
    EXPECT_EQ(Headings(block, 0), u"År |||||"_s);
    // What was typed in the second column is gone and the sum is down from 300 to 100. The
    // computed 3520 shows 0 although its column is shut.
    EXPECT_EQ(ShownOnPage(block, 0, {1510, 1520, 3620, 3720, 3520, 1570, 555}), u"100||||0|100|År"_s);
    for (const CellId id : {1020, 1520, 1570, 3620, 3720})
        EXPECT_EQ(block.Cell(id).GetCellState(), CellState::ReadOnly) << id;
    EXPECT_EQ(block.Cell(1510).GetCellState(), CellState::Normal);

    // Back to months without a question, with the columns open again.
    Click(block, CBlk111_2::Month);
    // The count still stands at the two questions about yearly reporting, so the way back to
    // months asked nothing.
    EXPECT_EQ(User().Texts().size(), 2);
    EXPECT_EQ(Headings(block, 0), u"Jan 2021|Feb |Mar |Apr |Maj |Jun "_s);
    EXPECT_EQ(block.Cell(1520).GetCellState(), CellState::Normal);
}

TEST_F(VatPeriodReconciliation, ReadsTheQuarterFlagOfOlderFiles)
{
    CBlk111_2& written = Create(u"2021-01-01", u"2021-12-31");
    TempFolder folder;
    CPWriteFile out;
    ASSERT_TRUE(out.Open(folder.Path(u"state.bin")));
    ASSERT_TRUE(written.WriteExtraState(out));
    // The written block is monthly, so a flag appended after its state is what can make a reader
    // quarterly.
    WriteBoolField(out, true);
    ASSERT_TRUE(out.Close());

    // The same bytes are read twice: at version 120 the trailing flag is taken up, at 197 it has
    // no effect.
    for (const auto& [version, quarterly] : {std::pair{120, true}, std::pair{197, false}}) {
        CBlk111_2& read = static_cast<CBlk111_2&>(*blocks.CreateBlock(BlockKind::Blk111_2));
        CPReadFile in;
        ASSERT_TRUE(in.Open(folder.Path(u"state.bin")));
        // The version must be set before the state is read, since it decides how the bytes are
        // understood.
        in.SetFormatVersion(version);
        EXPECT_TRUE(read.ReadExtraState(in));
        EXPECT_EQ(read.IsQuarterly(), quarterly) << version;
    }
}

TEST_F(VatPeriodReconciliation, PullsEachPagesFormUpInPrint)
{
    const CBlk111_2& block = Create(u"2021-01-01", u"2021-12-31");
    const std::vector<QPoint> offsets = block.GetTemplateOffsets(Medium::Printer);
    // Two pages with three templates each. The size is checked first because the indexes below
    // reach 4; 1 and 4 are the same template on either page.
    ASSERT_EQ(offsets.size(), 6u);
    EXPECT_EQ(offsets[1].y(), -10);
    EXPECT_EQ(offsets[4].y(), -10);
    EXPECT_NE(offsets[0].y(), -10);
}
