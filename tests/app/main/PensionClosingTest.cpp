// The older payroll-tax forms as a closing carried into a later year still holds them, saved, opened again and carried into the next
// year.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/main/Registration.h"
#include "app/main/fixtures/GuideClosing.h"
#include "app/main/fixtures/NextYear.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/tree/BilageNodeInfo.h"
#include "blocks/forms/standardlist/StandardListObject.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList FindingTexts(CBokfData& data)
{
    ClosingCheck check(data);
    check.RunChecks();
    QStringList texts;
    for (const CCheck* finding : check.Visible(CheckFilter::All, true, true))
        texts << finding->detailText;
    return texts;
}

} // namespace

// The example's closing of 2025 holds the forms of 2010 and 2009. Its foreign capital insurance of 1 000 000 yields the shipped rate
// of 30 November 2024, 1,96 %, raised by one point: 2,96 % gives 29 600, taxed at 30 % 8 880, which the yield-tax debt and the tax
// return take. The same after a save and a reopen, and in the printout; in 2026, made from it, 2,55 + 1 = 3,55 % gives 35 500 and
// 10 650.
TEST(PensionClosing, TheOlderFormsTaxAForeignCapitalInsuranceOf2025AndTheNextYearAsTheLawSets)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    const struct {
        BlockKind kind;
        CellId value, rate, base, tax, debt;
    } forms[] = {{BlockKind::Blk117, 2190, 2200, 2210, 2240, 2270}, {BlockKind::Blk021NH_2009, 26010, 12234, 26030, 26060, 1037}};
    for (const auto& form : forms)
        EnterCells(closing.AddAppendix(form.kind, 2514, u"Löneskatt"_s), {{form.value, "1000000"}});
    const auto expect = [&](const char* figures, const char* when) {
        for (const auto& form : forms) {
            CBlkData2* block = closing.blocks.GetBlock(form.kind);
            ASSERT_TRUE(block) << when;
            EXPECT_EQ(ShownCells(*block, {form.rate, form.base, form.tax, form.debt}), Kronor(figures)) << int(form.kind) << " " << when;
        }
        EXPECT_EQ(FindingTexts(closing).filter(u"Statslåneränta 30 november"_s), QStringList{}) << when;
    };
    expect("2,96|29 600|8 880|8 880", "2025");
    EXPECT_EQ(closing.blocks.GetBlock(BlockKind::Blk117)->GetTaxExportAmounts()[2].amount, CNum2(29'600));

    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    expect("2,96|29 600|8 880|8 880", "reopened");
    QStringList printed;
    for (const QStringList& page : PrintedLines(*closing.blocks.GetBlock(BlockKind::Blk117)))
        printed << page;
    for (const QString& line :
         {u"Värde på utländsk kapitalförsäkring vid beskattningsårets ingång: | 1 000 000 | * | 2,96 | % | = | 29 600"_s,
          u"Beskattningsunderlag: | 29 600 | * | 30,00 | % | = | 8 880"_s,
          u"Skuld avkastningsskatt på pensionskostnader och kapitalförsäkringar | = | 8 880"_s})
        EXPECT_TRUE(printed.contains(line)) << line.toStdString();

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2025, 1, 1)));
    for (const auto& form : forms) {
        CBlkData2* block = closing.blocks.GetBlock(form.kind);
        ASSERT_TRUE(block);
        EXPECT_EQ(ShownCells(*block, {form.value, form.rate}), "|3,55") << int(form.kind);
        EnterCells(*block, {{form.value, "1000000"}});
    }
    expect("3,55|35 500|10 650|10 650", "2026");
}

// A foreign pension insurance worth 300 000 at the start of 2025 yields 2,15 % (the average government borrowing rate of 2024), 6 450,
// cut to 6 400, taxed at 15 % 960. Its value is carried into 2026, where 2,36 % gives 7 080, cut to 7 000, and 1 050: the basis and
// its tax follow the new year's rate, as the yield-tax debt and the tax return's 1.6b do, where they kept last year's 6 400 and 960.
TEST(PensionClosing, TheForeignPensionInsurancesBasisFollowsTheNextYearsRate)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    closing.AddAppendix(BlockKind::Blk074, 2512, u"Skatt"_s);
    EnterCells(closing.AddAppendix(BlockKind::Blk121, 2944, u"Avkastningsskatt"_s), {{2296, "300000"}});
    const auto expect = [&closing](const char* figures, int exported, const char* when) {
        const CBlkData2* yieldTax = closing.blocks.GetBlock(BlockKind::Blk121);
        const CBlkData2* taxCalculation = closing.blocks.GetBlock(BlockKind::Blk074);
        ASSERT_TRUE(yieldTax && taxCalculation) << when;
        EXPECT_EQ(ShownCells(*yieldTax, {2297, 2298, 2299, 2301, 2295}) + u'|' + ShownCells(*taxCalculation, {5042}), Kronor(figures))
            << when;
        EXPECT_EQ(yieldTax->GetTaxExportAmounts()[1].amount, CNum2(exported)) << when;
    };
    expect("2,15|6 400|6 400|960|960|960", 6'400, "2025");
    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2025, 1, 1)));
    expect("2,36|7 000|7 000|1 050|1 050|1 050", 7'000, "2026");
}

namespace {

// A company with a pension provision under the Tryggandelagen of 1 000 000 on 2210, as its bookkeeping exports the year 2027.
QByteArray ProvisionCompanyFile()
{
    QByteArray file = "#FLAGGA 0\r\n#PROGRAM \"Bokforaren\" \"1.0\"\r\n#FORMAT PC8\r\n#GEN 20280201\r\n#SIETYP 4\r\n#FTYP AB\r\n"
                      "#ORGNR 559999-0016\r\n#FNAMN \"Tallbackens Verkstad AB\"\r\n#RAR 0 20270101 20271231\r\n"
                      "#RAR -1 20260101 20261231\r\n#KPTYP BAS2024\r\n";
    for (const auto& [account, name] : std::initializer_list<std::pair<int, const char*>>{{1930, "Bank"},
                                                                                          {2081, "Aktiekapital"},
                                                                                          {2091, "Balanserad vinst"},
                                                                                          {2099, "Arets resultat"},
                                                                                          {2210, "Pensionsavsattning tryggandelagen"},
                                                                                          {2944, "Upplupen avkastningsskatt"},
                                                                                          {3041, "Forsaljning tjanster"},
                                                                                          {7550, "Avkastningsskatt pensionsmedel"},
                                                                                          {8999, "Arets resultat"}})
        file += "#KONTO " + QByteArray::number(account) + " \"" + name + "\"\r\n";
    // Each year earns 200 000 into the bank; last year's stands on 2091.
    return file + "#IB -1 1930 1050000.00\r\n#UB -1 1930 1250000.00\r\n#IB 0 1930 1250000.00\r\n#UB 0 1930 1450000.00\r\n"
                  "#IB -1 2081 -50000.00\r\n#UB -1 2081 -50000.00\r\n#IB 0 2081 -50000.00\r\n#UB 0 2081 -50000.00\r\n"
                  "#UB -1 2091 -200000.00\r\n#IB 0 2091 -200000.00\r\n#UB 0 2091 -200000.00\r\n"
                  "#IB -1 2210 -1000000.00\r\n#UB -1 2210 -1000000.00\r\n#IB 0 2210 -1000000.00\r\n#UB 0 2210 -1000000.00\r\n"
                  "#RES -1 3041 -200000.00\r\n#RES 0 3041 -200000.00\r\n";
}

} // namespace

// The shipped rate file has no rates of 2027 for the yield tax. The form that the appendix list offers under the provisions opens its
// rate cells in a closing of 2027 made in the guide from the file: the rates typed there tax the year, each also in the cells that
// take the same rate, stay through a save and a reopen, and the closing check no longer names them, where the cells took no entry
// and the taxes came to 0 or to the lowest rates. A rate that the rate file gets for the year wins over the typed one.
TEST(PensionClosing, TheYieldTaxTakesTheRatesTypedWhereTheRateFileHasNone)
{
    RegisterBlockKinds();
    ScriptedUser user;
    const QString dataFolder = TestHome() + "Vallkor/";
    SetDataFilesFolder(dataFolder);
    const QString sieFile = TestHome() + "tallbacken2027.se";
    WriteTestFile(sieFile, ProvisionCompanyFile());
    CBokfData data;
    const std::optional<NewClosingCompany> company = CloseCalendarYearFromSie(data, dataFolder, "Tallbackens Verkstad AB", sieFile, 2027);
    ASSERT_TRUE(company) << user.LastText().toStdString();

    // "Ny bilaga" under the main appendix of the provisions.
    CBlkData2* block = nullptr;
    for (const CStandardListObject& entry : ReadStandardAppendixList(data.books)) {
        const StatementRow* row = data.statements.FindRowForAccount(2210);
        const CBilageNodeInfo* parent = row ? data.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
        if (entry.code == u"121"_s && parent)
            block = data.appendixTree.AddSubAppendix(*parent, entry.name, FindBlockKindByCode(entry.code), entry.code).GetBlock();
    }
    ASSERT_TRUE(block);
    data.appendixTree.RenumberAppendices();
    const std::initializer_list<CellId> rates = {2130, 2170, 2300, 2230, 3080, 2297, 2306, 3050};
    EXPECT_EQ(ShownCells(*block, rates), u"0,50|0,00|0,00|0,00|0,00|0,50|1,25|1,25"_s);
    const auto cellStates = [&](CBlkData2& form) {
        QString states;
        for (const CellId id : rates)
            states += form.Cell(id).GetCellState() == CellState::Normal ? u'N' : u'-';
        return states;
    };
    EXPECT_EQ(cellStates(*block), u"NNNNNNNN"_s);
    EXPECT_EQ(FindingTexts(data).filter(u"Procentfilen saknar"_s).size(), 1) << FindingTexts(data).join(u'\n').toStdString();

    // 1 000 000 at 2,50 % is 25 000, taxed at 15 % 3 750. The capital insurance of 100 000 yields 1 250 at the lowest rate, 1 200, and
    // at the typed 3,55 % 3 550, 3 500, which its tax basis follows, taxed at 30 % 1 050.
    EnterCells(*block, {{2120, "1000000"}, {2130, "2,50"}, {2170, "15,00"}, {3000, "100000"}});
    EXPECT_EQ(ShownCells(*block, {3060, 3070}), Kronor(u"1 200|1 200"_s));
    EnterCells(*block, {{3050, "3,55"}, {3080, "30,00"}});
    const QString typed = u"2,50|15,00|15,00|30,00|30,00|2,50|3,55|3,55"_s;
    const QString taxed = Kronor(u"25 000|3 750|3 500|3 500|1 050|4 800|4 800"_s);
    const std::initializer_list<CellId> taxes = {2150, 2180, 3060, 3070, 3090, 2270, 2295};
    EXPECT_EQ(ShownCells(*block, rates), typed);
    EXPECT_EQ(ShownCells(*block, taxes), taxed);
    EXPECT_EQ(FindingTexts(data).filter(u"Procentfilen saknar"_s), QStringList{});

    data.books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    ASSERT_EQ(data.Open(company->folder + u"2027/"_s, {.companyFolder = company->folder}).status, ReadStatus::Opened);
    block = data.blocks.GetBlock(BlockKind::Blk121);
    ASSERT_TRUE(block);
    block->RefreshFromClosingData();
    EXPECT_EQ(ShownCells(*block, rates), typed);
    EXPECT_EQ(ShownCells(*block, taxes), taxed);
    EXPECT_EQ(cellStates(*block), u"NNNNNNNN"_s);
    EXPECT_EQ(FindingTexts(data).filter(u"Procentfilen saknar"_s), QStringList{});

    // A rate file that has the tax on insurance of 2027, 25 %: 3 500 is taxed at 875.
    data.books.rates.AddRecord({Constant::YieldTax, 2027, 0.25});
    block->RefreshFromClosingData();
    EXPECT_EQ(ShownCells(*block, {2230, 3080, 3090, 2270}), Kronor(u"25,00|25,00|875|4 625"_s));
    EXPECT_EQ(cellStates(*block), u"NNN--NNN"_s);
}

// The older broken-year form repeats the page header at the top of its page 2, as the year's closing has it and as the next year's, made
// from it, has it; and the same after each is saved and opened again, where the company and the appendix number came back empty.
TEST(PensionClosing, TheOlderBrokenYearFormRepeatsTheHeaderOnItsSecondPageAfterAReopen)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    closing.AddAppendix(BlockKind::Blk021NB, 2514, u"Löneskatt"_s);
    const auto expectHeader = [&](const char* date, const char* when) {
        CBlkData2* block = closing.blocks.GetBlock(BlockKind::Blk021NB);
        ASSERT_TRUE(block) << when;
        EXPECT_EQ(ShownCells(*block, {2000, 2001, 2002, 2003}), u"Björkängens Cykel AB|%1|15.1|Löneskatt"_s.arg(QLatin1StringView(date)))
            << when;
    };
    expectHeader("2025-12-31", "2025");
    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    expectHeader("2025-12-31", "2025 reopened");

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2025, 1, 1)));
    expectHeader("2026-12-31", "2026");
    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_EQ(closing.Open(closing.CompanyFolder() + u"2026/"_s, {.companyFolder = closing.CompanyFolder()}).status, ReadStatus::Opened);
    expectHeader("2026-12-31", "2026 reopened");
}
