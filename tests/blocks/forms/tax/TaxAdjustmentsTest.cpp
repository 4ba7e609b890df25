#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/pages/BlkDescr.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

class TaxAdjustments : public FormsTest<RegisterTaxForms> {
protected:
    void AddCodedAccount(int number, const CNum2& balance, int code) { books.AddAccount(number, balance).SRU2 = code; }
};

} // namespace

// Each row enters the total with the sign of its form row; the tax cost takes the total in whole kronor.
TEST_F(TaxAdjustments, AddsTheRowsByTheirSignsForTheTaxCost)
{
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064,
                                    {{10150, "10000"}, {10148, "2500"}, {10205, "1000,25"}, {10203, "300"}, {10302, "0,75"}, {10312, "1"}});
    // 10 000 - 2 500 - 1 000,25 + 300 + 0,75 - 1
    EXPECT_EQ(ShownCells(block, {10193, 10212}), "6\u00A0799,50|300,00");
    EXPECT_EQ(ShownCells(taxCost, {2140}), "6\u00A0800");
}

// 1 234 567 at 0,40 % is 4 938,268, cut to 4 938,26; a typed income replaces the computed one, on the form of each company type.
TEST_F(TaxAdjustments, ComputesTheStandardIncomeOnFundUnits)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064, {{800, "1234567"}});
    EXPECT_EQ(ShownCells(block, {801, 803, 10193}), "0,40|4\u00A0938,26|4\u00A0938,26");
    EnterCell(block, 803, "5000");
    EXPECT_EQ(ShownCells(block, {800, 803, 10193}), "|5\u00A0000,00|5\u00A0000,00");
    for (const BlockKind kind : {BlockKind::Blk064, BlockKind::Blk064HB, BlockKind::Blk064Stift}) {
        const auto& elements = CreateFilled(blocks, kind).GetDescr().GetPageRecord().elements;
        const auto income = std::ranges::find(elements, CellId(803), &CBlkPageElement::cellId);
        ASSERT_NE(income, elements.end()) << int(kind);
        EXPECT_TRUE(income->IsInput()) << int(kind);
    }
}

// The income on a negative acquisition cost is proposed from code 7667 before the tax period 20194; from then it is one of the other
// incomes without a code of its own, and 7673 is the addition on a reversed reserve, which comes from the reserves. The oldest form
// has no row 4.14.c, and the reduction of a deficit has the code 7671 from 20184, 7664 before.
TEST_F(TaxAdjustments, ProposesFromTheFieldCodesOfTheTaxPeriod)
{
    AddCodedAccount(8220, -5000, 7755);
    AddCodedAccount(8221, 1200, 7667);
    AddCodedAccount(8222, 3400, 7673);
    AddCodedAccount(8223, 800, 7672);
    AddCodedAccount(8224, 2000, 7668);
    AddCodedAccount(8225, 600, 7671);
    AddCodedAccount(8226, 700, 7664);
    const struct {
        QStringView start, end;
        int bodyTemplate;
        const char* shown; // 10148, 11182, 10196, 800, 803, 10192
    } cases[] = {
        {u"2019-01-01", u"2019-12-31", 255, "5\u00A0000,00||800,00|2\u00A0000,00|8,00|600,00"},
        {u"2018-07-01", u"2019-06-30", 253, "5\u00A0000,00|1\u00A0200,00|800,00|2\u00A0000,00|8,00|600,00"},
        {u"2017-09-01", u"2018-08-31", 176, "5\u00A0000,00|1\u00A0200,00||2\u00A0000,00|8,00|700,00"},
    };
    for (const auto& [start, end, bodyTemplate, shown] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064, {{10196, "99"}});
        EXPECT_EQ(block.GetTemplateList(Medium::Screen).at(1), bodyTemplate) << end.toString();
        block.OnCellButton(10146);
        EXPECT_EQ(ShownCells(block, {10148, 11182, 10196, 800, 803, 10192}), shown) << end.toString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// "Föreslå" takes the accounts of each code that an account carries, a pair too whatever side its balance is on; a row whose code no
// account carries keeps what was typed there, as the other costs that the new year kept, and so does the base of the fund units.
TEST_F(TaxAdjustments, ProposesNothingOverATypedRowWhoseCodeNoAccountCarries)
{
    AddCodedAccount(8220, -5000, 7755);
    AddCodedAccount(8240, -900, 76607758);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064,
                                    {{10148, "1"}, {10170, "2"}, {10178, "5000"}, {10205, "1200"}, {10209, "300"}, {800, "100000"}});
    block.ClearForNewYear();
    EnterCells(block, {{10148, "1"}, {10170, "2"}, {10178, "5000"}, {800, "100000"}});
    block.OnCellButton(10146);
    // -5 000 - 900 + 0 + 5 000 + 400 - 1 200 - 300
    EXPECT_EQ(ShownCells(block, {10148, 10166, 10170, 10178, 10205, 10209, 800, 803, 10193}),
              "5\u00A0000,00|900,00|0,00|5\u00A0000,00|1\u00A0200,00|300,00|100\u00A0000,00|400,00|-2\u00A0000,00");
}

TEST_F(TaxAdjustments, KeepsTheRecurringRowsAtTheNewYear)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064,
                                    {{10147, "Vinst"},
                                     {10148, "100"},
                                     {10202, "Ränta"},
                                     {10203, "200"},
                                     {10204, "Avgift"},
                                     {10205, "50"},
                                     {10207, "30"},
                                     {10209, "10"},
                                     {10300, "Egen rad"},
                                     {10303, "4.13"},
                                     {10302, "7"},
                                     {801, "1"},
                                     {800, "100"}});
    EXPECT_EQ(ShownCells(block, {10210}), "Från bil. Periodiseringsfond specifikation");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {10147, 10148, 10202, 10203, 10204, 10205, 10207, 10209, 10300, 10303, 10302, 800, 801, 803, 10193}),
              "||Ränta|200,00|Avgift|50,00|30,00|10,00|Egen rad||||0,40||170,00");
}

TEST_F(TaxAdjustments, TellsAPartnershipToUseItsOwnForm)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064);
    EXPECT_TRUE(FindingTexts(block).isEmpty());
    books.company.KundTyp = CompanyType::Partnership;
    EXPECT_EQ(FindingTexts(block), QStringList{"64: \tBilagan Övriga skattemässiga justeringar handelsbolag (dekl) ska användas."});
}

// The partnership's "Föreslå" leaves the rows without a code as typed, and its new year keeps no amount.
TEST_F(TaxAdjustments, ThePartnershipsFormFeedsItsTaxCost)
{
    books.company.KundTyp = CompanyType::Partnership;
    AddCodedAccount(3211, -400, 7766);
    AddCodedAccount(7832, 250, 7666);
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064HB, {{10168, "1000"}, {10182, "60"}, {10184, "10"}, {10176, "5"}});
    block.OnCellButton(10146);
    // -400 + 1 000 + 250 - 5 + 60 - 10
    EXPECT_EQ(ShownCells(block, {10150, 10168, 10174, 10193}), "400,00|1\u00A0000,00|250,00|895,00");
    EXPECT_EQ(ShownCells(taxCost, {2140}), "895");
    EXPECT_TRUE(FindingTexts(block).isEmpty());
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {10150, 10168, 10174, 10176, 801, 10193}), "||||0,40|0,00");
}

// Until the tax period 20194 row 7.5 c is the user's; from then it is the reserves' addition, empty without them.
TEST_F(TaxAdjustments, TheFoundationsRowOfTheReserveFollowsTheTaxPeriod)
{
    books.company.KundTyp = CompanyType::NonProfit;
    AddCodedAccount(3990, 700, 8692);
    AddCodedAccount(6990, 100, 8788);
    const struct {
        QStringView start, end;
        const char* shown; // 10185, 10182, 10193
        bool input;
    } cases[] = {{u"2018-07-01", u"2019-06-30", "Intäkt negativ justerad anskaffningsutgift|700,00|600,00", true},
                 {u"2019-01-01", u"2019-12-31", "Uppräknat belopp vid återföring av periodiseringsfond||-100,00", false}};
    for (const auto& [start, end, shown, input] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064Stift);
        block.OnCellButton(10146);
        EXPECT_EQ(ShownCells(block, {10185, 10182, 10193}), shown) << end.toString();
        EXPECT_EQ(block.Cell(10182).GetSpec().state == CellState::Normal, input) << end.toString();
        block.ClearForNewYear();
        EXPECT_EQ(ShownCells(block, {10505, 10193}), "|0,00");
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// A sale of shares carries both codes of its line, as the base chart gives them: a gain is proposed as the gain, a loss as the loss.
TEST_F(TaxAdjustments, ProposesASaleOfSharesByTheSignOfItsBalance)
{
    books.SetYear(0, u"2025-01-01", u"2025-12-31");
    AddCodedAccount(8020, -7'000, 76567755);
    AddCodedAccount(8120, 2'500, 76567755);
    AddCodedAccount(8240, -900, 76607758);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk064);
    block.OnCellButton(10146);
    EXPECT_EQ(ShownCells(block, {10148, 10152, 10166, 10170}), "7\u00A0000,00|2\u00A0500,00|900,00|0,00");
}

// A partnership and a sole trader pay no income tax of their own and take up no standard income on reserves, and a sole trader has
// none of the adjustment forms: the check names each form that does not fit the company type as an error.
TEST_F(TaxAdjustments, NamesAsErrorsTheFormsThatDoNotFitTheCompanyType)
{
    constexpr std::pair<BlockKind, const char*> forms[] = {
        {BlockKind::Blk015, "015"}, {BlockKind::Blk064, "064"}, {BlockKind::Blk064HB, "064HB"}, {BlockKind::Blk064Stift, "064Stift"},
        {BlockKind::Blk074, "074"}, {BlockKind::Blk110, "110"}, {BlockKind::Blk065, "065"},     {BlockKind::Blk015Gml, "015Gml"}};
    const struct {
        CompanyType type;
        const char* misfits;
    } cases[] = {
        {CompanyType::LimitedCompany, "064HB 064Stift"},
        {CompanyType::NonProfit, "064 064HB"},
        {CompanyType::Partnership, "015 064 064Stift 074 110 065 015Gml"},
        {CompanyType::SoleTrader, "015 064 064HB 064Stift 074 110 065 015Gml"},
        {CompanyType::None, ""},
    };
    for (const auto& [type, misfits] : cases) {
        TestBooks fresh;
        fresh.company.KundTyp = type;
        CBlkCollection own{fresh};
        QStringList named;
        for (const auto& [kind, code] : forms) {
            CCheckList findings;
            CreateFilled(own, kind).CheckClosing(findings);
            for (const CCheck* finding : findings.AllFindings())
                if (finding->checkId == 64) {
                    EXPECT_EQ(finding->severity, Severity::Error) << code;
                    named << code;
                }
        }
        EXPECT_EQ(named.join(u' '), misfits) << int(type);
    }

    books.company.KundTyp = CompanyType::SoleTrader;
    CBlkData2& adjustments = CreateFilled(blocks, BlockKind::Blk064);
    EXPECT_EQ(FindingTexts(adjustments),
              QStringList{"64: \tEn enskild näringsidkare redovisar de skattemässiga justeringarna i NE-bilagan."});
    books.company.KundTyp = CompanyType::Partnership;
    EXPECT_EQ(FindingTexts(CreateFilled(blocks, BlockKind::Blk074)),
              QStringList{"64: \tEtt handelsbolag betalar ingen inkomstskatt; resultatet beskattas hos delägarna."});
}

// A partnership's or a sole trader's result is taxed with the owners: a tax calculation that is there anyway computes no tax.
TEST_F(TaxAdjustments, TheTaxFormsOfACompanyThatPaysNoIncomeTaxComputeNone)
{
    for (const CompanyType type : {CompanyType::Partnership, CompanyType::SoleTrader, CompanyType::LimitedCompany}) {
        TestBooks fresh;
        fresh.company.KundTyp = type;
        fresh.AddAccount(3010, -582'320);
        CBlkCollection own{fresh};
        CBlkData2& calculation = CreateFilled(own, BlockKind::Blk074);
        CBlkData2& cost = CreateFilled(own, BlockKind::Blk015);
        // 582 300 x 20,60 % = 119 953,80, cut to 119 953.
        const bool pays = type == CompanyType::LimitedCompany;
        EXPECT_EQ(ShownCells(calculation, {12014, 10234, 10237}), pays ? "20,60|582\u00A0300|-119\u00A0953" : "0,00|582\u00A0300|")
            << int(type);
        EXPECT_EQ(ShownCells(cost, {1510}), pays ? "20,60" : "0,00") << int(type);
    }
}
