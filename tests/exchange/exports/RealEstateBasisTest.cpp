#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/RealEstateTaxBasis.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/exports/RealEstateBasis.h"

#include <gtest/gtest.h>

namespace {

class Summary : public CBlkData2, public IRealEstateTaxBasis {
public:
    using CBlkData2::CBlkData2;
    void Recalculate(CellId) override {}
    std::optional<CategoryAmounts> GetCategoryAmounts() const override
    {
        CategoryAmounts amounts;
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
        return {{.category = "Hyreshus", .designation = "Eken 1 & 2", .flats = CInt(4), .ownedShare = 100, .basis = 2},
                {.category = "Småhus", .designation = "Aspen 3", .valueYear = CInt(1975), .tax = 1.25_kr}};
    }
};

class RealEstate : public testing::Test {
protected:
    RealEstate()
        : summary(FindBlockKind(BlockKind::Blk126)->blockClass), properties(FindBlockKind(BlockKind::Blk127)->blockClass)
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
    EXPECT_EQ(WriteRealEstateTaxBasis(data), "<Fastigheter></Fastigheter>");
}

TEST_F(RealEstate, SummaryTakesTheRatesOfTheClosingYear)
{
    data.books.rates.Clear();
    data.books.rates.AddRecord({Constant::House, 2025, 0.0075});
    data.books.rates.AddRecord({Constant::House, 2024, 0.5});
    data.books.rates.AddRecord({Constant::WindPower, 2025, 0.01});
    data.AddAppendix(BlockKind::Blk127, 1930);
    data.AddAppendix(BlockKind::Blk126, 1930);
    data.AddAppendix(BlockKind::Blk126, 1930);
    const QString xml = WriteRealEstateTaxBasis(data);
    EXPECT_TRUE(xml.startsWith("<UnderlagFastighetsskatter><UnderlagFastighetsskatt Typ='Småhus Hel' Procent='0.75' Belopp='1500.00'/>"
                               "<UnderlagFastighetsskatt Typ='Småhus Halv' Procent='0.0' Belopp=''/>"))
        << xml;
    EXPECT_EQ(xml.count("<UnderlagFastighetsskatter>"), 1) << "only the first summary";
    EXPECT_TRUE(xml.contains("<UnderlagFastighetsskatt Typ='Elprod.enhet, vindkraftv' Procent='1.0' Belopp='0.50'/>"
                             "</UnderlagFastighetsskatter><Fastigheter>"
                             "<Fastighet Typfastighet='Hyreshus' Fastighetsbeteckning='Eken 1 &amp; 2' AntalLägenheter='4' ÄgdAndel='100.00' "
                             "Taxeringsvärde='' Underlag='2.00' Fastighetsskatt=''/>"
                             "<Fastighet Typfastighet='Småhus' Fastighetsbeteckning='Aspen 3' Värdeår='1975' ÄgdAndel='' Taxeringsvärde='' "
                             "Underlag='' Fastighetsskatt='1.25'/></Fastigheter>"))
        << xml;
}

} // namespace
