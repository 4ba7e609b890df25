#include "exchange/exports/RealEstateBasis.h"
#include "Util/Platform/CodePage.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/RealEstateTaxBasis.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/realestate/PropertyList.h"
#include "blocks/forms/realestate/RealEstateForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/exports/ExportCommands.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

class Summary : public CBlkData2, public IRealEstateTaxBasis {
public:
    using CBlkData2::CBlkData2;
    void Recalculate(CellId) override {}
    std::optional<CategoryAmounts> GetCategoryAmounts() const override
    {
        CategoryAmounts amounts;
        // Categories start out empty, so those not set below give Belopp=''. Index 0 is written as
        // 'Småhus Hel' and index 9 as 'Elprod.enhet, vindkraftv', the first and last in the XML.
        amounts.fill(CNum2::Empty());
        amounts[0] = 1500;
        amounts[9] = 0.50_kr;
        return amounts;
    }
};

class Properties : public CBlkData2, public IRealEstateTaxBasis {
public:
    using CBlkData2::CBlkData2;
    void Recalculate(CellId) override {}
    std::vector<Property> GetProperties() const override
    {
        // The "&" tests the escaping in the XML. The unset fields differ in effect: without flats
        // or valueYear the attribute is left out, while an unset share, basis or tax is written as
        // an empty one.
        return {{.category = "Hyreshus", .designation = "Eken 1 & 2", .flats = CInt(4), .ownedShare = 100, .basis = 2},
                {.category = "Småhus", .designation = "Aspen 3", .valueYear = CInt(1975), .tax = 1.25_kr}};
    }
};

class RealEstate : public testing::Test {
protected:
    RealEstate() : summary(FindBlockKind(BlockKind::Blk126)->blockClass), properties(FindBlockKind(BlockKind::Blk127)->blockClass)
    {
        RegisterBlockClass<Summary>(BlockKind::Blk126);
        RegisterBlockClass<Properties>(BlockKind::Blk127);
    }
    ~RealEstate() override
    {
        SetBlockKind(BlockKind::Blk126, summary);
        SetBlockKind(BlockKind::Blk127, properties);
    }

    ExampleClosing data;
    BlockFactory summary;
    BlockFactory properties;
};

TEST_F(RealEstate, WithoutAppendicesOnlyTheEmptyPropertyList)
{
    // Without a summary its element is left out altogether, but the property list is written even
    // when it is empty.
    EXPECT_EQ(WriteRealEstateTaxBasis(data), "<Fastigheter></Fastigheter>");
}

TEST_F(RealEstate, SummaryTakesTheRatesOfTheClosingYear)
{
    data.books.rates.Clear();
    // The rate of 2024 is there to be passed over: taking it would give Procent='50.0' or the
    // like. Rates are stored as fractions and written as percentages, so 0.0075 becomes 0.75 and
    // 0.01 becomes 1.0.
    data.books.rates.AddRecord({Constant::House, 2025, 0.0075});
    data.books.rates.AddRecord({Constant::House, 2024, 0.5});
    data.books.rates.AddRecord({Constant::WindPower, 2025, 0.01});
    // The property block is added before the summaries, yet the summary comes first in the XML. Of
    // the two summaries, one is written.
    data.AddAppendix(BlockKind::Blk127, 1930);
    data.AddAppendix(BlockKind::Blk126, 1930);
    data.AddAppendix(BlockKind::Blk126, 1930);
    const QString xml = WriteRealEstateTaxBasis(data);
    EXPECT_TRUE(xml.startsWith("<UnderlagFastighetsskatter><UnderlagFastighetsskatt Typ='Småhus Hel' Procent='0.75' Belopp='1500.00'/>"
                               "<UnderlagFastighetsskatt Typ='Småhus Halv' Procent='' Belopp=''/>"))
        << xml << "a rate that the file lacks goes out empty";
    EXPECT_EQ(xml.count("<UnderlagFastighetsskatter>"), 1) << "only the first summary";
    EXPECT_TRUE(
        xml.contains("<UnderlagFastighetsskatt Typ='Elprod.enhet, vindkraftv' Procent='1.0' Belopp='0.50'/>"
                     "</UnderlagFastighetsskatter><Fastigheter>"
                     "<Fastighet Typfastighet='Hyreshus' Fastighetsbeteckning='Eken 1 &amp; 2' AntalLägenheter='4' ÄgdAndel='100.0000' "
                     "Taxeringsvärde='' Underlag='2.00' Fastighetsskatt=''/>"
                     "<Fastighet Typfastighet='Småhus' Fastighetsbeteckning='Aspen 3' Värdeår='1975' ÄgdAndel='' Taxeringsvärde='' "
                     "Underlag='' Fastighetsskatt='1.25'/></Fastigheter>"))
        << xml;
}

// The forms themselves: a summary, houses over two pages and a building under construction. The closing year is 2025. A share goes
// out with the four decimals that the form keeps, as the tax program computes the tax from it.
TEST_F(RealEstate, TheFormsAnswerWithTheirBasesAndRows)
{
    RegisterRealEstateForms();
    data.books.rates.Clear();
    for (const auto& [constant, value] : {std::pair{Constant::House, 0.0075},
                                          {Constant::HouseHalf, 0.00375},
                                          {Constant::HousePlot, 0.01},
                                          {Constant::Premises, 0.01},
                                          {Constant::HouseCap, 60.0},
                                          {Constant::IncomeBaseAmount, 806.0}})
        data.books.rates.AddRecord({constant, 2025, value});
    const auto type = [](CBlkData2& block, std::initializer_list<std::pair<CellId, QString>> typed) {
        for (const auto& [id, text] : typed)
            EnterCell(block, id, text);
    };
    data.AddAppendix(BlockKind::Blk126, 1930);
    auto& houses = dynamic_cast<CBlkFastighetUB&>(data.AddAppendix(BlockKind::Blk127, 1930));
    houses.SetVariantFromText("127.A");
    // The last digit of a cell id picks the property: 1050, 1150, 1250 and 1350 hold designation,
    // value year, share and assessed value of the first, and 1051 to 1351 those of the second.
    type(houses, {{1050, "Gården 1:2"},
                  {1150, "1990"},
                  {1250, "100"},
                  {1350, "800000"}, // 0,75 %: 6 000
                  {1051, "Gården 1:3"},
                  {1151, "2017"},
                  {1251, "33,3333"},
                  {1351, "900000"}}); // new: no fee
    ASSERT_TRUE(houses.AddPage(Ask::No));
    // Pages count from 0, so this is the one just added. IdOf turns a cell id of the first page
    // into the matching one on this page.
    const CBlkVariabler second = houses.GetPage(1);
    // At the cap of 6 000 x 1,6791 = 10 074 kronor, from the base that gives it at 0,75 %, rounded up.
    type(houses, {{second.IdOf(1051), "Ängen 2:1"}, {second.IdOf(1251), "100"}, {second.IdOf(1351), "2000000"}});
    CBlkData2& building = data.AddAppendix(BlockKind::Blk129, 1930);
    building.SetVariantFromText("129.A");
    type(building, {{1050, "Hagen 4"}, {1250, "50"}, {1350, "200000"}}); // 1 % of half: 1 000

    // The summary adds up the bases of the rows: 800 000 + 1 343 200 = 2 143 200 for whole houses,
    // while the house from 2017 has no base and adds nothing. The building under construction
    // gives half of 200 000, that is 100 000, in its own category. A rate without an amount, such
    // as 0.375, is still written.
    EXPECT_EQ(WriteRealEstateTaxBasis(data),
              "<UnderlagFastighetsskatter>"
              "<UnderlagFastighetsskatt Typ='Småhus Hel' Procent='0.75' Belopp='2143200.00'/>"
              "<UnderlagFastighetsskatt Typ='Småhus Halv' Procent='0.375' Belopp=''/>"
              "<UnderlagFastighetsskatt Typ='Hyreshus/bostäder Hel' Procent='' Belopp=''/>"
              "<UnderlagFastighetsskatt Typ='Hyreshus/bostäder Halv' Procent='' Belopp=''/>"
              "<UnderlagFastighetsskatt Typ='Småhus/Ägarläg' Procent='1.0' Belopp='100000.00'/>"
              "<UnderlagFastighetsskatt Typ='Hyreshus:tomtmark' Procent='' Belopp=''/>"
              "<UnderlagFastighetsskatt Typ='Hyreshus:lokaler' Procent='1.0' Belopp=''/>"
              "<UnderlagFastighetsskatt Typ='Industri/elprod.enhet, värmekraftv' Procent='' Belopp=''/>"
              "<UnderlagFastighetsskatt Typ='Elprod.enhet, vattenkratftv' Procent='' Belopp=''/>"
              "<UnderlagFastighetsskatt Typ='Elprod.enhet, vindkraftv' Procent='' Belopp=''/>"
              "</UnderlagFastighetsskatter><Fastigheter>"
              "<Fastighet Typfastighet='Småhus' Fastighetsbeteckning='Gården 1:2' Värdeår='1990' ÄgdAndel='100.0000' "
              "Taxeringsvärde='800000.00' Underlag='800000.00' Fastighetsskatt='6000.00'/>"
              "<Fastighet Typfastighet='Småhus' Fastighetsbeteckning='Gården 1:3' Värdeår='2017' ÄgdAndel='33.3333' "
              "Taxeringsvärde='900000.00' Underlag='' Fastighetsskatt=''/>"
              "<Fastighet Typfastighet='Småhus' Fastighetsbeteckning='Ängen 2:1' Värdeår='' ÄgdAndel='100.0000' "
              "Taxeringsvärde='2000000.00' Underlag='1343200.00' Fastighetsskatt='10074.00'/>"
              "<Fastighet Typfastighet='Småhus under uppförande' Fastighetsbeteckning='Hagen 4' ÄgdAndel='50.0000' "
              "Taxeringsvärde='200000.00' Underlag='100000.00' Fastighetsskatt='1000.00'/>"
              "</Fastigheter>");
}

// The shipped rate file runs to 2026, and a closing of 2027 finds none of the categories' rates there: the command writes them empty,
// not as rates of 0 that the tax program would compute with, and says which are missing. The closing of 2026 sends its own.
TEST_F(RealEstate, TheRatesThatTheRateFileLacksGoOutEmptyAndAreNamed)
{
    RegisterRealEstateForms();
    data.books.company.KundTyp = CompanyType::LimitedCompany;
    // Clears the rates of the example and loads the rate file in their place, as the case is about
    // what that file holds.
    data.books.rates.Clear();
    data.books.rates.Load();
    data.AddAppendix(BlockKind::Blk126, 1930);
    CBlkData2& houses = data.AddAppendix(BlockKind::Blk127, 1930);
    houses.SetVariantFromText("127.A");
    const QString missing =
        "Underlaget för fastighetsskatt och fastighetsavgift: Procentfilen saknar Fastighetsavgift småhus, hel för 2027; "
        "Fastighetsavgift småhus, halv för 2027; Fastighetsavgift hyreshus, bostäder, hel för 2027; Fastighetsavgift hyreshus, "
        "bostäder, halv för 2027; Fastighetsskatt småhustomt och småhus under uppförande för 2027; Fastighetsskatt hyreshustomt "
        "och bostäder under uppförande för 2027; Fastighetsskatt hyreshus, lokaler för 2027; Fastighetsskatt industri och "
        "värmekraftverk för 2027; Fastighetsskatt vattenkraftverk för 2027; Fastighetsskatt vindkraftverk för 2027.\n\n"
        "Exportfilen har ingen procentsats för det som saknas. Ange satserna i programmet som läser filen.";
    // For 2027 two messages are expected, in this order: the warning about the missing rates, then
    // the usual one that the export is done. Missing rates do not stop the export.
    const struct {
        int year;
        QString house, wind;
        QStringList told;
    } cases[] = {{2026, "0.75", "0.5", {"Exporten är klar"}}, {2027, "", "", {missing, "Exporten är klar"}}};
    for (const auto& [year, house, wind, told] : cases) {
        // The same closing is moved from year to year, so start, end and period end must change
        // together before the cells are typed and the export runs.
        FiscalYear& fiscal = data.books.closing.ThisYear();
        fiscal.start = CPDate(year, 1, 1);
        fiscal.end = fiscal.periodEnd = CPDate(year, 12, 31);
        EnterCell(houses, 1050, "Gården 1:2");
        EnterCell(houses, 1250, "100");
        EnterCell(houses, 1350, "800000");
        // A file of its own for each year, so the second round cannot read what the first one
        // wrote.
        const QString path = data.dataFolder.Path(QString("ut%1.xml").arg(year));
        // Messages pile up over the rounds; the count taken here lets the comparison start at
        // those of this round.
        const qsizetype before = User().Texts().size();
        User().Pick(path);
        ExportToOtherPrograms(data);
        EXPECT_EQ(User().Texts().mid(before), told) << year;
        const QString xml = DecodeText(ReadTestFile(path));
        // The base of 800 000 goes out in both years: a missing rate empties Procent but does not
        // remove the amount that the reader must apply a rate to.
        EXPECT_TRUE(xml.contains("<UnderlagFastighetsskatt Typ='Småhus Hel' Procent='" + house + "' Belopp='800000.00'/>")) << year;
        EXPECT_TRUE(xml.contains("<UnderlagFastighetsskatt Typ='Elprod.enhet, vindkraftv' Procent='" + wind + "' Belopp=''/>")) << year;
    }
}

} // namespace
