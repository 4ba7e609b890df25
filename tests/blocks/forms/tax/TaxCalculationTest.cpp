#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/pages/BlkDescr.h"
#include "blocks/forms/tax/TaxForms.h"
#include "closing/model/TransRad.h"

#include <gtest/gtest.h>

namespace {

using TaxCalculation = FormsTest<RegisterTaxForms>;

} // namespace

// At the rate of 2025, 20,60 %: 1 234 567 is taxed from its hundreds, 1 234 500 x 0,2060 = 254 307, shown as a cost. A deficit is no
// taxable income and is carried forward to the krona, as the tax cost form shows it.
TEST_F(TaxCalculation, TaxesTheTaxableResultFromTheLedger)
{
    const struct {
        int income;
        const char* shown; // 10195, 10234, 10237, 10243
    } cases[] = {
        {1'234'567, "1\u00A0234\u00A0567|1\u00A0234\u00A0500|-254\u00A0307|1\u00A0234\u00A0567"},
        {-112'345, "-112\u00A0345|-112\u00A0345||-112\u00A0345"},
        {299, "299|200|-41|299"},
        {199, "199|100||199"},
    };
    for (const auto& [income, shown] : cases) {
        TestBooks fresh;
        fresh.AddAccount(3010, -income);
        CBlkCollection own{fresh};
        CBlkData2& block = CreateFilled(own, BlockKind::Blk074);
        EXPECT_EQ(ShownCells(block, {12014}), "20,60");
        EXPECT_EQ(ShownCells(block, {10195, 10234, 10237, 10243}), shown) << income;
        EXPECT_EQ(ShownCells(block, {5012}),
                  QString(shown).section('|', 2, 2).remove('-').isEmpty() ? "0" : QString(shown).section('|', 2, 2).remove('-'))
            << income;
    }
}

// A non-profit association's basic deduction stands between the taxable result and the tax of each column, no more than the surplus,
// so that the tax follows from the page: 67 350 booked is 67 300 taxable, less 15 000 is 52 300, at 20,60 % 10 773; a surplus of
// 9 000 is all deducted and bears no tax; a loss has no deduction. A company has no such row.
TEST_F(TaxCalculation, ShowsTheBasicDeductionOfAnAssociation)
{
    const struct {
        CompanyType company;
        int income;
        const char* shown; // 12020; 10234, 12023, 10237; 10235, 12021, 10238; 4200, 12022, 4210
    } cases[] = {
        {CompanyType::NonProfit, 67'350,
         "Avgår: grundavdrag|67\u00A0300|15\u00A0000|-10\u00A0773|67\u00A0300|15\u00A0000|-10\u00A0773|67\u00A0300|15\u00A0000|-10\u00A0773"},
        {CompanyType::NonProfit, 9'000, "Avgår: grundavdrag|9\u00A0000|9\u00A0000||9\u00A0000|9\u00A0000||9\u00A0000|9\u00A0000|"},
        {CompanyType::NonProfit, -4'000, "Avgår: grundavdrag|-4\u00A0000|||-4\u00A0000|||-4\u00A0000||"},
        {CompanyType::LimitedCompany, 67'350, "|67\u00A0300||-13\u00A0863|67\u00A0300||-13\u00A0863|67\u00A0300||-13\u00A0863"},
    };
    for (const auto& [company, income, shown] : cases) {
        TestBooks fresh;
        fresh.company.KundTyp = company;
        fresh.AddAccount(3010, -income);
        CBlkCollection own{fresh};
        CBlkData2& block = CreateFilled(own, BlockKind::Blk074);
        EXPECT_EQ(ShownCells(block, {12020, 10234, 12023, 10237, 10235, 12021, 10238, 4200, 12022, 4210}), shown) << income;
    }
}

// Appropriations are read by their side; the taxable result takes them from the ledger, and the tax adjustments from the appendices.
TEST_F(TaxCalculation, TakesTheAppropriationsAndTheOtherTaxAppendices)
{
    books.AddAccount(3010, -300'000);
    books.AddAccount(8811, 50'000);
    books.AddAccount(8882, 7'000);  // a debit is no reversal
    books.AddAccount(8881, -3'000); // a credit is no allocation
    books.AddAccount(8910, 40'000);
    books.AddAccount(8012, -10'000).SRU2 = 7753;
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk074);
    CBlkData2& exempt = CreateFilled(blocks, BlockKind::Blk072);
    ASSERT_TRUE(exempt.LinkTo(taxCost.GetRef()));
    CBlkData2& adjustments = CreateFilled(blocks, BlockKind::Blk064, {{10178, "2500"}});
    EXPECT_EQ(ShownCells(block, {12002}), "") << "an appendix outside the tree counts for nothing";
    ASSERT_TRUE(adjustments.LinkTo(taxCost.GetRef()));
    adjustments.RecalculateAll();
    exempt.RecalculateAll();
    EXPECT_EQ(ShownCells(block, {10195, 10231, 10220, 10217, 10240}), "310\u00A0000|-50\u00A0000|0|0|-40\u00A0000");
    // 310 000 - 50 000 - 7 000 + 3 000 - 10 000 + 2 500 = 248 500; the tax at 20,60 % is 51 191.
    EXPECT_EQ(ShownCells(block, {12000, 12002, 10234, 10237}), "-10\u00A0000|2\u00A0500|248\u00A0500|-51\u00A0191");

    // The proposal copies the booked column; a simulation's year's result is its first row, its appropriations and its tax.
    block.OnCellButton(1000);
    EXPECT_EQ(ShownCells(block, {10199, 10205, 10232}), "-10\u00A0000|2\u00A0500|-50\u00A0000");
    EnterCell(block, 4170, "-60000");
    // 310 000 - 10 000 + 2 500 - 60 000 = 242 500: tax 49 955; the year's result is 310 000 - 60 000 - 49 955.
    EXPECT_EQ(ShownCells(block, {4200, 4210, 4220, 4300}), "242\u00A0500|-49\u00A0955||200\u00A0045");
}

// The loss is negative here and positive in 015 and 060.
TEST_F(TaxCalculation, SharesTheLossCarriedForward)
{
    books.AddAccount(3010, -100'000);
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& reserves = CreateFilled(blocks, BlockKind::Blk060);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk074);
    EXPECT_EQ(ShownCells(block, {3510}), "0");
    EnterCell(block, 3510, "-30000");
    EXPECT_EQ(ShownCells(taxCost, {2141}), "30\u00A0000");
    EXPECT_EQ(ShownCells(reserves, {3510}), "30\u00A0000");
    EXPECT_EQ(ShownCells(block, {10234}), "70\u00A0000");
    EnterCell(taxCost, 2141, "20000");
    EXPECT_EQ(ShownCells(block, {3510, 10234}), "-20\u00A0000|80\u00A0000");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {3510, 10199}), "|");
}

// The F-tax charged is what the ledger holds as paid on 2518: 126 010 of tax (611 700 at 20,60 %, cut to kronor) less 120 000 paid
// leaves 6 010 to pay, not the whole tax. Without a balance on 2518 the typed amount stays.
TEST_F(TaxCalculation, DeductsThePreliminaryTaxPaidOnTheLedger)
{
    books.AddAccount(3010, -611'700);
    books.AddAccount(2518, 120'000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk074);
    EXPECT_EQ(ShownCells(block, {5012, 5092, 5112}), "126\u00A0010|120\u00A0000|6\u00A0010");
    books.accounts.FindAccount(2518)->BOKSALDO = CNum2();
    books.accounts.InvalidateResults();
    EnterCell(block, 5092, "100000");
    block.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(block, {5092, 5112}), "100\u00A0000|26\u00A0010");
}

// Without an appendix of pension costs the special payroll tax is typed on the form, and stays through a refresh.
TEST_F(TaxCalculation, TakesATypedPayrollTaxWithoutAPensionAppendix)
{
    books.AddAccount(3010, -100'000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk074);
    const auto& elements = block.GetDescr().GetPageRecord().elements;
    const auto payrollTax = std::ranges::find(elements, CellId(5032), &CBlkPageElement::cellId);
    ASSERT_NE(payrollTax, elements.end());
    EXPECT_TRUE(payrollTax->IsInput());
    EXPECT_EQ(block.Cell(5032).GetCellState(), CellState::Normal);
    EnterCell(block, 5032, "2426");
    block.RefreshFromClosingData();
    // 20 600 of income tax and the payroll tax.
    EXPECT_EQ(ShownCells(block, {5032, 5082}), Kronor("2 426|23 026"));
}

// Where the year's vouchers move 2518, the F-tax charged is what they paid onto it, whatever its balance: books that settle it against
// the tax liability at the year's end leave nothing there, and books that still hold last year's 150 000 hold more. 1 293 680 of tax
// (6 280 000 at 20,60 %) less the 1 140 000 paid in twelve payments leaves 153 680 to pay, 123 680 of it by the earlier date.
TEST_F(TaxCalculation, DeductsTheFTaxThatTheYearsVouchersPaid)
{
    const auto row = [](int account, int amount) {
        CTransRad made;
        made.account = account;
        made.SetAmount(CNum2(amount));
        return made;
    };
    const struct {
        const char* books;
        int balance;
        bool settledAtYearEnd;
    } cases[] = {{"settled against 2510", 0, true}, {"holding last year's", 1'290'000, false}};
    for (const auto& [name, balance, settledAtYearEnd] : cases) {
        TestBooks fresh;
        fresh.AddAccount(3010, -6'280'000);
        fresh.AddAccount(1930, -1'140'000);
        fresh.AddAccount(2510, settledAtYearEnd ? 1'140'000 : 0);
        fresh.AddAccount(2518, balance);
        for (int month = 0; month < 12; ++month)
            fresh.importedVouchers.AddTransaction().rows = {row(2518, 95'000), row(1930, -95'000)};
        if (settledAtYearEnd)
            fresh.importedVouchers.AddTransaction().rows = {row(2510, 1'140'000), row(2518, -1'140'000)};
        CBlkCollection own{fresh};
        CBlkData2& block = CreateFilled(own, BlockKind::Blk074);
        EXPECT_EQ(ShownCells(block, {5012, 5092, 5112, 5122, 5132}), Kronor("1 293 680|1 140 000|153 680|123 680|30 000")) << name;
    }
}

// In books with vouchers, 2518 that none of them moves holds only last year's F-tax, which the year opened with: none is deducted, and
// the whole 1 293 680 is to pay, 1 263 680 by the earlier date. Books of balances alone deduct the balance, as they show no more.
TEST_F(TaxCalculation, DeductsNoFTaxThatOnlyTheYearsOpeningHeld)
{
    const auto row = [](int account, int amount) {
        CTransRad made;
        made.account = account;
        made.SetAmount(CNum2(amount));
        return made;
    };
    const struct {
        bool vouchers;
        const char* shown; // 5012, 5092, 5112, 5122, 5132
    } cases[] = {{true, "1 293 680||1 293 680|1 263 680|30 000"}, {false, "1 293 680|1 140 000|153 680|123 680|30 000"}};
    for (const auto& [vouchers, shown] : cases) {
        TestBooks fresh;
        fresh.AddAccount(3010, -6'280'000);
        fresh.AddAccount(1930, 6'280'000);
        fresh.AddAccount(2518, 1'140'000);
        if (vouchers)
            fresh.importedVouchers.AddTransaction().rows = {row(1930, 6'280'000), row(3010, -6'280'000)};
        CBlkCollection own{fresh};
        CBlkData2& block = CreateFilled(own, BlockKind::Blk074);
        EXPECT_EQ(ShownCells(block, {5012, 5092, 5112, 5122, 5132}), Kronor(shown)) << vouchers;
    }
}

// Up to 30 000 kronor, 20 000 before 2012, is paid by the later date; the rest by the earlier one.
TEST_F(TaxCalculation, SplitsThePaymentOfTheFinalTax)
{
    const struct {
        QStringView start, end;
        const char* tax;
        const char* shown; // 5110, 5120, 5130, 5140, 5560, 5570, 5580
    } cases[] = {
        {u"2021-01-01", u"2021-12-31", "100000", "100\u00A0000|70\u00A0000|30\u00A0000|0|12 febr|3 maj|12 mars"},
        {u"2020-07-01", u"2021-06-30", "30001", "30\u00A0001|1|30\u00A0000|0|12 aug|4 nov|12 sept"},
        {u"2020-09-01", u"2021-08-31", "30000", "30\u00A0000|0|30\u00A0000|0|14 okt|3 jan|12 nov"},
        {u"2011-01-01", u"2011-12-31", "10001", "10\u00A0001|0|10\u00A0001|0|12 febr|3 maj|12 mars"},
        {u"2011-01-01", u"2011-12-31", "30001", "30\u00A0001|10\u00A0001|20\u00A0000|0|12 febr|3 maj|12 mars"},
        {u"2021-01-01", u"2021-12-31", "-500", "-500|0|0|0|12 febr|3 maj|12 mars"},
    };
    for (const auto& [start, end, tax, shown] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk074, {{5020, tax}});
        EXPECT_EQ(ShownCells(block, {5110, 5120, 5130, 5140, 5560, 5570, 5580}), shown) << end.toString() << tax;
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}
