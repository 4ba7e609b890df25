/*
 * Checks four VAT forms, made by kind through one fixture: an annual basis, a correction, a
 * two-period specification and a worksheet. Most tests type amounts, which recalculates the cells
 * that depend on them, and compare the displayed text. Where a form is held against the ledger,
 * the sign turns: VAT to pay is positive on the form and a credit, hence negative, in the books.
 * The forms differ in what they keep when the new year clears them, so each has its own
 * expectations for that.
 */
#include "blocks/forms/vat/VatReturnForms.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/pages/BlkDescr.h"
#include "blocks/forms/vat/VatForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

class VatReturnForms : public FormsTest<RegisterVatForms> {
protected:
    // No year is set here, so the blocks use the one the sample books come with, 2025.
    CBlkData2& Create(BlockKind kind) { return *blocks.CreateBlock(kind); }
};

} // namespace

TEST_F(VatReturnForms, AnnualBasisGivesBox49)
{
    CBlkData2& block = Create(BlockKind::Blk128);
    block.Recalculate(wholeBlock);
    // Nothing typed: the sums are valid zeros, and the copy of an empty box 48 stays empty.
    EXPECT_EQ(ShownCells(block, {1080, 1090, 1180, 1190, 1310, 1320, 1290, 1300, 1000}), u"0|0|0|0|0|0||0|2025-01-01 - 2025-12-31"_s);

    EnterCells(
        block,
        {{1050, "25000"}, {1060, "1200"}, {1070, "600"}, {1150, "1000"}, {1340, "500"}, {1280, "8300"}, {1010, "100000"}, {1330, "2000"}});
    // The output VAT is 25 000 + 1 200 + 600 = 26 800, and box 49 is 26 800 + 1 000 + 500 - 8 300
    // = 20 000. The amounts in 1010 and 1330 do not enter it.
    EXPECT_EQ(ShownCells(block, {1080, 1190, 1320, 1290, 1300}), u"26\u00A0800|1\u00A0000|500|8\u00A0300|20\u00A0000"_s);
    // More input VAT than output: VAT to get back.
    EnterCells(block, {{1280, "30000"}});
    // 28 300 - 30 000 = -1 700: the result keeps its sign and is not cut off at zero.
    EXPECT_EQ(ShownCells(block, {1300}), u"-1\u00A0700"_s);
}

TEST_F(VatReturnForms, AnnualBasisComparesBox49WithTheVatAccount)
{
    CBlkData2& block = Create(BlockKind::Blk128);
    // Without an account there is nothing to compare with, so the form reports the missing number
    // and no difference.
    EXPECT_TRUE(block.GetLedgerDifference().empty());
    EXPECT_EQ(FindingDescriptions(block), QStringList{u"Kontonummer ej angivet i kontonummerfältet"_s});

    // A debt of 20 000 is a credit balance of the account.
    books.AddAccount(2650, CNum2FromDouble(-19000));
    EnterCell(block, HeaderCell::Account, u"2650"_s);
    EnterCells(block, {{1050, "25000"}, {1280, "5000"}});
    const LedgerDifferences lines = block.GetLedgerDifference();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].account, 2650);
    // The form's 20 000 counts as -20 000 in the ledger, and -20 000 - (-19 000) = -1 000.
    EXPECT_EQ(lines[0].amount, CNum2FromDouble(-1000));
    EXPECT_EQ(FindingDescriptions(block), QStringList{u"Differens mellan bilaga och saldo enligt huvudbok."_s});

    // The same account number again replaces the balance rather than adding to it. The 40 öre left
    // over are below what counts as a difference.
    books.AddAccount(2650, CNum2FromDouble(-20000.40));
    EXPECT_TRUE(block.GetLedgerDifference().empty());
    EXPECT_TRUE(FindingDescriptions(block).isEmpty());
}

// The heading prints the fiscal year that the recalculation writes beside its label "Räkenskapsår": the whole of it, in its own
// box, where it ran over the label from an amount column too narrow for it.
TEST_F(VatReturnForms, AnnualBasisPrintsTheWholeFiscalYearBesideItsLabel)
{
    CBlkData2& block = Create(BlockKind::Blk128);
    // Needed before the layout is measured: the recalculation is what writes the year into cell
    // 1000.
    block.Recalculate(wholeBlock);
    CBlkDescr printed(Medium::Printer);
    ASSERT_TRUE(printed.Load(block.GetLayoutRequest(Medium::Printer), &block));
    const CBlkPageElement* year = printed.FindElement(1000);
    ASSERT_TRUE(year);
    const std::vector<CBlkPageElement>& elements = printed.GetPageRecord().elements;
    const auto label = std::ranges::find(elements, u"Räkenskapsår"_s, &CBlkPageElement::text);
    ASSERT_NE(label, elements.end());
    constexpr int insets = 50;
    // Both pairs must have the same type to stand in one list, hence the iterator turned into a
    // pointer. Each text is measured in its element's own font and must fit the box with the
    // margin to spare.
    for (const auto& [element, text] : {std::pair{&*label, label->text}, std::pair{year, block.Cell(1000).GetDisplayText()}})
        EXPECT_LE(TextWidth(printed.GetFonts().Get(element->font), text) + insets, element->rect.Width()) << text.toStdString();
    // Texts that fit could still collide if their boxes overlapped, so the label has to end before
    // the year begins.
    EXPECT_LE(label->rect.right, year->rect.left);
}

TEST_F(VatReturnForms, AnnualBasisKeepsItsReadyMarkOverTheNewYear)
{
    CBlkData2& block = Create(BlockKind::Blk128);
    EnterCells(block, {{1050, "25000"}, {1280, "5000"}, {1240, "7"}});
    block.GetStatus().SetValue(CStatus::Done);
    block.ClearForNewYear();
    // The mark survives although every typed amount is emptied. The correction form below loses
    // its mark in the same step.
    EXPECT_TRUE(block.IsReady());
    EXPECT_EQ(ShownCells(block, {1050, 1280, 1240, 1300}), u"|||0"_s);
}

TEST_F(VatReturnForms, CorrectionGivesTheDifferenceToPayAndWhatRemains)
{
    CBlkData2& block = Create(BlockKind::Blk131);
    EnterCells(block, {{1090, "10000"},
                       {1100, "12500"}, // box 10
                       {1370, "400"},
                       {1390, "300"},  // box 32, whose ids are out of order
                       {1402, "1000"}, // box 60, corrected only
                       {1590, "10000"},
                       {1600, "12500"}}); // box 48
    // Each difference is corrected minus earlier: 12 500 - 10 000 = 2 500 and 300 - 400 = -100.
    // Box 60 has no earlier amount, which counts as zero. Box 48 is input VAT, so its rise of 2
    // 500 lowers the tax and is shown as -2 500.
    EXPECT_EQ(ShownCells(block, {1110, 1380, 1403, 1610}), u"2\u00A0500|-100|1\u00A0000|-2\u00A0500"_s);
    // The subtotals of the differences, which here have one filled row each.
    EXPECT_EQ(ShownCells(block, {1200, 1420, 1413}), u"2\u00A0500|-100|1\u00A0000"_s);
    // Box 49 on both sides, and their difference.
    EXPECT_EQ(ShownCells(block, {1622, 1625, 1620, 1650}), u"400|1\u00A0300|900|900"_s);
    // Paying the 900 brings what remains to 0. Before the change it is 10 000 + 400 - 10 000 =
    // 400, after it 12 500 + 300 + 1 000 - 12 500 = 1 300.
    EnterCells(block, {{1640, "900"}});
    EXPECT_EQ(ShownCells(block, {1650}), u"0"_s);
    // Unlike the annual basis, this form does not complain that it has no account.
    EXPECT_TRUE(FindingDescriptions(block).isEmpty());
    EXPECT_TRUE(block.GetLedgerDifference().empty());
}

TEST_F(VatReturnForms, CorrectionStartsTheNewYearEmptyButForItsPeriod)
{
    CBlkData2& block = Create(BlockKind::Blk131);
    EnterCells(block, {{1000, "2025 kv 3"}, {1090, "10000"}, {1402, "1000"}, {1630, "2025-11-12"}, {1640, "900"}, {1660, "Rättat"}});
    block.GetStatus().SetValue(CStatus::Done);
    block.ClearForNewYear();
    EXPECT_FALSE(block.IsReady());
    // The period's text is kept, while the date, the payment and the note are emptied with the
    // amounts.
    EXPECT_EQ(ShownCells(block, {1000, 1090, 1402, 1630, 1640, 1660, 1620}), u"2025 kv 3||||||0"_s);
}

TEST_F(VatReturnForms, SpecificationTotalsTwoPeriodsAndTheCorrections)
{
    CBlkData2& block = Create(BlockKind::Blk132);
    EnterCells(block, {{1030, "25000"},
                       {1140, "1000"},
                       {1211, "500"},
                       {1220, "6500"}, // left period: 20 000
                       {1040, "6000"},
                       {1230, "7000"}, // right period: -1 000
                       {1240, "300"},
                       {1550, "100"}, // corrections: 200
                       {1330, "19000"},
                       {1340, "Betalt i tid"}}); // a payment, which counts in no total
    // Left is 25 000 + 1 000 + 500 - 6 500 = 20 000 and right is 6 000 - 7 000 = -1 000, together
    // 19 000. The corrections add 300 - 100 = 200, so the form ends at 19 200.
    EXPECT_EQ(ShownCells(block, {1090, 1200, 1543, 1110, 1120, 1130, 1280, 1290, 1300}),
              u"25\u00A0000|1\u00A0000|500|20\u00A0000|-1\u00A0000|19\u00A0000|200|200|19\u00A0200"_s);

    // The total with corrections, 19 200, is the figure held against the ledger, as a credit
    // balance.
    books.AddAccount(2650, CNum2FromDouble(-19200));
    EnterCell(block, HeaderCell::Account, u"2650"_s);
    EXPECT_TRUE(block.GetLedgerDifference().empty());
    EXPECT_TRUE(FindingDescriptions(block).isEmpty());
}

TEST_F(VatReturnForms, SpecificationAsksBeforeEmptyingTheLeftPeriod)
{
    CBlkData2& block = Create(BlockKind::Blk132);
    EnterCells(block, {{1010, "Kv 1"}, {1030, "25000"}, {1040, "6000"}});

    User().Answer(u"Avbryt");
    EnterCell(block, CBlkMomsSpec::quarterlyBox, u"J"_s);
    EXPECT_EQ(User().LastText(), u"Inmatade värden i vänstra periodkolumnen kommer att tömmas");
    // After a cancel the box itself must fall back to unticked, or it would disagree with the
    // amounts still standing at 25 000 + 6 000 = 31 000.
    EXPECT_FALSE(block.Check(CBlkMomsSpec::quarterlyBox));
    EXPECT_EQ(ShownCells(block, {1010, 1030, 1130}), u"Kv 1|25\u00A0000|31\u00A0000"_s);

    User().Answer(u"Fortsätt");
    EnterCell(block, CBlkMomsSpec::quarterlyBox, u"J"_s);
    EXPECT_TRUE(block.Check(CBlkMomsSpec::quarterlyBox));
    // In a shut column even the computed cells are empty, not zero, and the total is left with the
    // right period's 6 000.
    EXPECT_EQ(ShownCells(block, {1010, 1030, 1090, 1110, 1130}), u"||||6\u00A0000"_s);
    EXPECT_EQ(block.Cell(1030).GetCellState(), CellState::ReadOnly);

    // Unticking asks nothing and brings nothing back.
    EnterCell(block, CBlkMomsSpec::quarterlyBox, u"N"_s);
    EXPECT_EQ(User().Texts().size(), 2);
    EXPECT_EQ(block.Cell(1030).GetCellState(), CellState::Normal);
    // The opened column computes again, so its total is 0 where it was empty, but the 25 000 does
    // not return.
    EXPECT_EQ(ShownCells(block, {1030, 1110}), u"|0"_s);
}

// The worksheet adds nothing up and keeps all that was typed over the new year.
TEST_F(VatReturnForms, WorksheetKeepsWhatIsTyped)
{
    CBlkData2& sheet = Create(BlockKind::Blk101);
    EnterCells(sheet, {{1050, "1000"}, {1060, "2000"}, {1570, "300"}, {2590, "2025-12-12"}, {3210, "17"}, {3240, "50"}, {3220, "Avstämt"}});
    // These cells stay empty although amounts have been typed.
    EXPECT_EQ(ShownCells(sheet, {1170, 1700, 1820, 3280, 3340}), u"||||"_s);
    sheet.ClearForNewYear();
    // Amounts show two decimals here, where the other forms show whole kronor; 3210 keeps its
    // plain 17.
    EXPECT_EQ(ShownCells(sheet, {1050, 1060, 1570, 2590, 3210, 3240, 3220}),
              u"1\u00A0000,00|2\u00A0000,00|300,00|2025-12-12|17|50,00|Avstämt"_s);
    EXPECT_TRUE(FindingDescriptions(sheet).isEmpty());
}
