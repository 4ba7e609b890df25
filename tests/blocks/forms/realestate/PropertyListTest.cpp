#include "blocks/forms/realestate/PropertyList.h"
#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/realestate/RealEstateForms.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The closing year is 2025; the rates of the house and of premises, and the house cap, in the rate file's units.
class PropertyList : public FormsTest<RegisterRealEstateForms> {
protected:
    PropertyList()
    {
        books.rates.Clear();
        for (const auto& [constant, value] : {std::pair{Constant::House, 0.0075},
                                              {Constant::HouseHalf, 0.00375},
                                              {Constant::Premises, 0.01},
                                              {Constant::Flats, 0.003},
                                              {Constant::HouseCap, 60.0},
                                              {Constant::HouseCapHalf, 30.0},
                                              {Constant::FlatCap, 10.27},
                                              {Constant::IncomeBaseAmount, 806.0}})
            books.rates.AddRecord({constant, 2025, value});
    }

    CBlkFastighetUB& Create(BlockKind kind, const QString& code)
    {
        auto& block = static_cast<CBlkFastighetUB&>(*blocks.CreateBlock(kind));
        block.SetVariantFromText(code);
        return block;
    }
};

} // namespace

TEST_F(PropertyList, TakesItsCategoryFromTheCode)
{
    const struct {
        BlockKind kind;
        const char* code;
        int category;
        const char* blockCode;
    } cases[] = {{BlockKind::Blk127, "127.A", 0, "127.A"},  {BlockKind::Blk127, "127.d", 5, "127.D"},
                 {BlockKind::Blk127, "127.J", 11, "127.J"}, {BlockKind::Blk129, "129.B", 4, "129.B"},
                 {BlockKind::Blk130, "130", 12, "130"},     {BlockKind::Blk127, "127", -1, "127"}};
    for (const auto& [kind, code, category, blockCode] : cases) {
        const CBlkFastighetUB& block = Create(kind, QString::fromLatin1(code));
        EXPECT_EQ(block.GetCategory(), category) << code;
        EXPECT_EQ(block.GetBlockCode(), QString::fromLatin1(blockCode)) << code;
    }
    // The column heads name the municipal fee of a dwelling and the state tax of the rest.
    for (const auto& [code, word] : {std::pair{u"127.A"_s, u"Fastighetsavgift"_s},
                                     {u"127.C"_s, u"Fastighetsavgift"_s},
                                     {u"127.H"_s, u"Fastighetsskatt"_s},
                                     {u"127.B"_s, u"Fastighetsskatt"_s}}) {
        const CBlkFastighetUB& block = Create(BlockKind::Blk127, code);
        EXPECT_EQ(block.SubstitutePlaceholders(u"Avgiftellerskatt"_s), word) << code;
        EXPECT_EQ(block.SubstitutePlaceholders(u"avgiftellerskatt"_s), word.toLower()) << code;
    }
    EXPECT_EQ(FindPropertyBlock(blocks, 12)->GetCategoryName(), u"Hyreshus, bostäder");
    EXPECT_EQ(FindPropertyBlock(blocks, 4)->GetCategoryName(), u"Hyreshus under uppförande");
    EXPECT_EQ(FindPropertyBlock(blocks, 7), nullptr);
}

// Two houses on the first page, one on the second, carried over.
TEST_F(PropertyList, ListsHousesOverPagesWithTheSumCarriedOver)
{
    CBlkFastighetUB& block = Create(BlockKind::Blk127, u"127.A"_s);
    EnterCells(block, {{1050, "Gården 1:2"},
                       {1150, "1990"},
                       {1250, "100"},
                       {1350, "800000"}, // 6 000
                       {1051, "Gården 1:3"},
                       {1151, "2017"},
                       {1251, "50"},
                       {1351, "900000"}}); // new: no fee for 15 years
    EXPECT_EQ(ShownCells(block, {1450, 1550, 1451, 1551, 1790}), u"800\u00A0000|6\u00A0000|||6\u00A0000"_s);

    ASSERT_TRUE(block.AddPage(Ask::No));
    const CBlkVariabler second = block.GetPage(1);
    EXPECT_EQ(ShownCells(block, {second.IdOf(1050), second.IdOf(1550)}), u"TRANSPORTSUMMA|6\u00A0000"_s);
    EXPECT_EQ(block.Cell(second.IdOf(1350)).GetCellState(), CellState::ReadOnly);
    EnterCells(block, {{second.IdOf(1051), "Ängen 2:1"}, {second.IdOf(1251), "100"}, {second.IdOf(1351), "2000000"}});
    // Capped at 6 000 x 1,6791 = 10 074 kronor: the base that gives it at 0,75 %, rounded up.
    EXPECT_EQ(ShownCells(block, {second.IdOf(1451), second.IdOf(1551), second.IdOf(1790)}),
              u"1\u00A0343\u00A0200|10\u00A0074|16\u00A0074"_s);

    CNum total, full, half;
    block.CollectFeeBases(total, full, half);
    EXPECT_EQ(total, CNum(16'074));
    EXPECT_EQ(full, CNum(800'000 + 1'343'200));
    EXPECT_TRUE(half.IsZero());
}

// Only the edited row derives its base; a typed base gives the fee as it stands.
TEST_F(PropertyList, DerivesTheBaseOfTheEditedRowOnly)
{
    CBlkFastighetUB& block = Create(BlockKind::Blk127, u"127.F"_s);
    EnterCells(block, {{1250, "100"}, {1350, "300000"}, {1450, "200000"}, {1251, "50"}, {1351, "1000001"}});
    EXPECT_EQ(ShownCells(block, {1450, 1550, 1451, 1551}), u"200\u00A0000|2\u00A0000|500\u00A0000|5\u00A0000"_s);
    EnterCells(block, {{1050, "Lagret"}});
    EXPECT_EQ(ShownCells(block, {1450, 1550, 1790}), u"200\u00A0000|2\u00A0000|7\u00A0000"_s);
    // An assessed value without a share counts as 0 %.
    EnterCells(block, {{1352, "400000"}});
    EXPECT_EQ(ShownCells(block, {1452, 1552}), u"0|0"_s);
}

TEST_F(PropertyList, RefusesWhatNoPropertyCanHave)
{
    CBlkFastighetUB& block = Create(BlockKind::Blk130, u"130"_s);
    const struct {
        CellId id;
        const char* typed;
        const char* warning;
    } cases[] = {{1250, "100,5", "Ange ett värde mellan 0 och 100."},
                 {1150, "999", "Felaktigt byggår. Ange ett år mellan 1000 och 2025."},
                 {1150, "2026", "Felaktigt byggår. Ange ett år mellan 1000 och 2025."},
                 {1100, "-1", "Ange ett tal större än 0."},
                 {1350, "-5", "Ange ett belopp större än 0."}};
    for (const auto& [id, typed, warning] : cases) {
        User().Answer(1);
        EnterCell(block, id, QString::fromLatin1(typed));
        EXPECT_EQ(User().LastText(), QString::fromUtf8(warning)) << typed;
        EXPECT_EQ(block.Cell(id).GetDisplayText(), u""_s) << typed;
    }
    const size_t warnings = User().boxes.size();
    EnterCells(block, {{1250, "100"}, {1100, "0"}, {1150, "2025"}});
    EXPECT_EQ(User().boxes.size(), warnings);
}

TEST_F(PropertyList, KeepsItsCategoryInTheClosing)
{
    Create(BlockKind::Blk129, u"129.B"_s);
    TempFolder folder;
    CPWriteFile out;
    ASSERT_TRUE(out.Open(folder.Path(u"blocks.bin")) && blocks.WriteBlocks(out) && out.Close());
    blocks.RemoveAllBlocks();
    CPReadFile in;
    ASSERT_TRUE(in.Open(folder.Path(u"blocks.bin")));
    ASSERT_TRUE(blocks.ReadBlocks(in));
    const auto* read = dynamic_cast<const CBlkFastighetUB*>(blocks.GetBlock(BlockKind::Blk129, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCategory(), 4);
    EXPECT_EQ(read->GetBlockCode(), u"129.B");
}

// What the engine does when the first row is deleted: the tab-ordered cells of the range move up by one row, and the form is told.
TEST_F(PropertyList, MovesWholeRowsWhenARowIsDeleted)
{
    CBlkFastighetUB& block = Create(BlockKind::Blk127, u"127.F"_s);
    EnterCells(block,
               {{1050, "Lagret"}, {1250, "100"}, {1350, "100000"}, {1051, "Butiken"}, {1151, "1990"}, {1251, "100"}, {1351, "300000"}});
    ASSERT_EQ(block.GetRowRanges().front().cellsPerRow, 6);
    DeleteRow(block, 0);
    EXPECT_EQ(ShownCells(block, {1050, 1150, 1250, 1350, 1450, 1550, 1790}),
              u"Butiken|1990|100,00|300\u00A0000|300\u00A0000|3\u00A0000|3\u00A0000"_s);
}

// The shipped rate file runs to 2026: in a closing of 2027 the summary and the lists find none of their rates, caps and base amounts,
// and the closing check names them, where the forms would have computed a fee and a tax of 0 in silence; the summary shows no rate
// for them. 2026 has them all.
TEST_F(PropertyList, NamesTheRatesThatTheRateFileLacks)
{
    books.rates.Clear();
    books.rates.Load();
    CBlkData2& summary = *blocks.CreateBlock(BlockKind::Blk126);
    CBlkFastighetUB& houses = Create(BlockKind::Blk127, u"127.A"_s);
    CBlkFastighetUB& premises = Create(BlockKind::Blk127, u"127.F"_s);
    CBlkFastighetUB& flats = Create(BlockKind::Blk130, u"130"_s);
    const auto named = [](CBlkData2& block) {
        QStringList found = FindingTexts(block).filter("91: ");
        for (QString& text : found)
            text.remove(0, text.indexOf(u"Procentfilen"));
        return found.join(u'\n');
    };
    books.SetYear(0, u"2026-01-01", u"2026-12-31");
    summary.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(summary, {32645, 21013}), "0,75 %|1,0 %");
    for (CBlkData2* block :
         {&summary, static_cast<CBlkData2*>(&houses), static_cast<CBlkData2*>(&premises), static_cast<CBlkData2*>(&flats)})
        EXPECT_EQ(named(*block), "") << block->GetBlockCode().toStdString();

    books.SetYear(0, u"2027-01-01", u"2027-12-31");
    summary.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(summary, {32645, 21013}), "|") << "a rate that the file lacks shows empty, not as 0";
    EXPECT_EQ(named(houses), "Procentfilen saknar Fastighetsavgift småhus, hel för 2027; Fastighetsavgift småhus, halv för 2027; "
                             "Takbelopp per småhus, hel avgift, kr (från 2017 i 2008 års nivå) för 2027; Takbelopp per småhus, halv "
                             "avgift, kr (från 2017 i 2008 års nivå) för 2027; Inkomstbasbelopp (ibb), kr (37) för 2027.");
    EXPECT_EQ(named(premises), "Procentfilen saknar Fastighetsskatt hyreshus, lokaler för 2027.");
    EXPECT_EQ(named(flats), "Procentfilen saknar Fastighetsavgift hyreshus, bostäder, hel för 2027; Fastighetsavgift hyreshus, "
                            "bostäder, halv för 2027; Takbelopp per lägenhet, hel avgift, kr (från 2017 i 2008 års nivå) för "
                            "2027; Takbelopp per lägenhet, halv avgift, kr (från 2017 i 2008 års nivå) för 2027; Inkomstbasbelopp "
                            "(ibb), kr (37) för 2027.");
    EXPECT_EQ(named(summary).count(u"för 2027"), 10) << named(summary).toStdString();
}

// The fee's cap follows the income base amount of each year. Carried into 2026, a dwelling whose base was derived from its share and
// assessed value is derived again with the cap of 2026 from the shipped rate file, where it kept the base that gave the cap of 2025;
// a base that the user typed stays.
TEST_F(PropertyList, DerivesTheCarriedBasesAgainWithTheNewYearsCap)
{
    books.rates.Clear();
    books.rates.Load();
    CBlkData2& summary = *blocks.CreateBlock(BlockKind::Blk126);
    CBlkFastighetUB& houses = Create(BlockKind::Blk127, u"127.A"_s);
    CBlkFastighetUB& flats = Create(BlockKind::Blk130, u"130"_s);
    EnterCells(houses, {{1050, "Gården 1:2"},
                        {1150, "1990"},
                        {1250, "100"},
                        {1350, "2000000"}, // capped at 6 000 x 80 600 / 48 000
                        {1051, "Gården 1:3, köpt 1 juli"},
                        {1151, "1995"},
                        {1251, "100"},
                        {1351, "1000000"},
                        {1451, "500000"}});                                               // half the year typed
    EnterCells(flats, {{1100, "40"}, {1150, "1975"}, {1250, "100"}, {1350, "23068000"}}); // 40 x 1 027 x 1,6791
    EXPECT_EQ(ShownCells(houses, {1450, 1550, 1451, 1551}), u"1\u00A0343\u00A0200|10\u00A0074|500\u00A0000|3\u00A0750"_s);
    EXPECT_EQ(ShownCells(flats, {1450, 1550}), u"22\u00A0986\u00A0667|68\u00A0960"_s);
    EXPECT_EQ(ShownCells(summary, {32646, 2424, 22000}), u"1\u00A0843\u00A0200|22\u00A0986\u00A0667|82\u00A0784"_s);

    books.SetYear(1, u"2025-01-01", u"2025-12-31");
    books.SetYear(0, u"2026-01-01", u"2026-12-31");
    for (CBlkData2* block : {static_cast<CBlkData2*>(&houses), static_cast<CBlkData2*>(&flats), &summary})
        block->ClearForNewYear();
    // 6 000 x 1,7375 = 10 425; the flats are below 40 x 1 784 = 71 360 and pay 0,3 % of 23 068 000.
    EXPECT_EQ(ShownCells(houses, {1450, 1550, 1451, 1551, 1790}), u"1\u00A0390\u00A0000|10\u00A0425|500\u00A0000|3\u00A0750|14\u00A0175"_s);
    EXPECT_EQ(ShownCells(flats, {1450, 1550}), u"23\u00A0068\u00A0000|69\u00A0204"_s);
    EXPECT_EQ(ShownCells(summary, {32646, 2424, 22000}), u"1\u00A0890\u00A0000|23\u00A0068\u00A0000|83\u00A0379"_s);
}

// A dwelling's base follows a corrected build year or number of flats as it follows its share and assessed value: a house taken for
// new and exempt, then given its real build year, pays its capped fee, where it kept no base and paid 0; a block of flats whose count
// was corrected from 40 to 45 pays 0,3 % of its value, below the larger cap, where it kept the base of the smaller one. A base that
// the user typed stays. The shipped rate file's 2025: 6 000 and 1 027 kronor times 1,6791.
TEST_F(PropertyList, DerivesTheBaseAgainWhenTheBuildYearOrTheFlatsAreCorrected)
{
    books.rates.Clear();
    books.rates.Load();
    CBlkData2& summary = *blocks.CreateBlock(BlockKind::Blk126);
    CBlkFastighetUB& houses = Create(BlockKind::Blk127, u"127.A"_s);
    CBlkFastighetUB& flats = Create(BlockKind::Blk130, u"130"_s);
    EnterCells(houses, {{1050, "Gården 1:2"}, {1150, "2015"}, {1250, "100"}, {1350, "2000000"}});
    EXPECT_EQ(ShownCells(houses, {1450, 1550}), u"|"_s) << "exempt for 15 years";
    EnterCells(houses, {{1150, "1990"}});
    EXPECT_EQ(ShownCells(houses, {1450, 1550}), u"1\u00A0343\u00A0200|10\u00A0074"_s);

    EnterCells(flats, {{1050, "Lönnen 3"},
                       {1100, "40"},
                       {1150, "1975"},
                       {1250, "100"},
                       {1350, "23068000"},
                       {1051, "Lönnen 4, köpt 1 juli"},
                       {1101, "40"},
                       {1151, "1975"},
                       {1251, "100"},
                       {1351, "23068000"},
                       {1451, "10000000"}});
    EXPECT_EQ(ShownCells(flats, {1450, 1550, 1451, 1551}), u"22\u00A0986\u00A0667|68\u00A0960|10\u00A0000\u00A0000|30\u00A0000"_s);
    EnterCells(flats, {{1100, "45"}, {1101, "45"}});
    EXPECT_EQ(ShownCells(flats, {1450, 1550, 1451, 1551}), u"23\u00A0068\u00A0000|69\u00A0204|10\u00A0000\u00A0000|30\u00A0000"_s);
    EnterCells(flats, {{1100, "30"}}); // 30 x 1 724 = 51 720
    EXPECT_EQ(ShownCells(flats, {1450, 1550}), u"17\u00A0240\u00A0000|51\u00A0720"_s);
    EXPECT_EQ(ShownCells(summary, {32646, 2424, 22000}), u"1\u00A0343\u00A0200|27\u00A0240\u00A0000|91\u00A0794"_s);
}

// A dwelling that turns out to be new and exempt keeps no base: the page, the summary and the export show none for it, and the year it
// turns to half fee derives its base with that year's cap. A house valued in 2011 is exempt in 2016 and pays half the fee in 2017; it
// kept the base of the build year first typed, that paid for it in 2017 as if typed, and so did such a base in a closing saved before.
// The shipped rate file's 2016: 7 412 kronor; 2017: 6 000 kronor times 1,2812 = 7 687, half 3 843.
TEST_F(PropertyList, KeepsNoBaseForAnExemptDwelling)
{
    books.rates.Clear();
    books.rates.Load();
    books.SetYear(1, u"2015-01-01", u"2015-12-31");
    books.SetYear(0, u"2016-01-01", u"2016-12-31");
    CBlkData2& summary = *blocks.CreateBlock(BlockKind::Blk126);
    CBlkFastighetUB& houses = Create(BlockKind::Blk127, u"127.A"_s);
    EnterCells(houses, {{1050, "Gården 1:2"}, {1150, "1990"}, {1250, "100"}, {1350, "2000000"}});
    EXPECT_EQ(ShownCells(houses, {1450, 1550}), u"988\u00A0267|7\u00A0412"_s);
    EnterCells(houses, {{1150, "2011"}});
    EXPECT_EQ(ShownCells(houses, {1450, 1550, 1790}), u"||0"_s) << "exempt for 5 years";
    EXPECT_EQ(ShownCells(summary, {32646, 32648, 22000}), u"||0"_s);
    ASSERT_EQ(houses.GetProperties().size(), 1u);
    EXPECT_TRUE(houses.GetProperties()[0].basis.IsEmpty());
    // The same house with the base that such a row kept before, as a closing saved then still holds it.
    EnterCells(houses, {{1051, "Gården 1:3"}, {1151, "2011"}, {1251, "100"}, {1351, "2000000"}, {1451, "988267"}});
    EXPECT_EQ(ShownCells(houses, {1451, 1551}), u"988\u00A0267|"_s);

    books.SetYear(1, u"2016-01-01", u"2016-12-31");
    books.SetYear(0, u"2017-01-01", u"2017-12-31");
    for (CBlkData2* block : {static_cast<CBlkData2*>(&houses), &summary})
        block->ClearForNewYear();
    EXPECT_EQ(ShownCells(houses, {1450, 1550, 1451, 1551}), u"1\u00A0024\u00A0934|3\u00A0843|1\u00A0024\u00A0934|3\u00A0843"_s);
    EXPECT_EQ(ShownCells(summary, {32646, 32648, 22000}), u"|2\u00A0049\u00A0868|7\u00A0686"_s);
}
