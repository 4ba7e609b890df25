#include "blocks/forms/realestate/Fastighet.h"

#include <gtest/gtest.h>

namespace {

// Rates and caps of 2016, 2021 and 2026 as the rate file holds them: fractions, and hundreds of kronor.
CConstantHandler Rates()
{
    CConstantHandler rates;
    for (const int year : {2016, 2021, 2026}) {
        const bool before = year == 2016;
        for (const auto& [constant, value] : {std::pair{Constant::House, 0.0075},
                                              {Constant::HouseHalf, 0.00375},
                                              {Constant::Flats, 0.003},
                                              {Constant::FlatsHalf, 0.0015},
                                              {Constant::HousePlot, 0.01},
                                              {Constant::FlatsPlot, 0.004},
                                              {Constant::Premises, 0.01},
                                              {Constant::Industry, 0.005},
                                              {Constant::HouseCap, before ? 74.12 : 60.0},
                                              {Constant::HouseCapHalf, before ? 37.06 : 30.0},
                                              {Constant::FlatCap, before ? 12.68 : 10.27},
                                              {Constant::FlatCapHalf, before ? 6.34 : 5.135}})
            rates.AddRecord({constant, year, value});
    }
    rates.AddRecord({Constant::IncomeBaseAmount, 2016, 593});
    rates.AddRecord({Constant::IncomeBaseAmount, 2021, 682});
    rates.AddRecord({Constant::IncomeBaseAmount, 2026, 834});
    rates.AddRecord({Constant::IncomeBaseAmount, 2008, 999});
    return rates;
}

constexpr int house = 0, premises = 7, flatsUnderConstruction = 4, rentalFlats = 12;

} // namespace

TEST(Fastighet, GivesTheFeeBandByTheBuildYear)
{
    const struct {
        int year;
        std::optional<int> built;
        FeeBand band;
    } cases[] = {
        {2021, 2012, FeeBand::Exempt}, {2021, 2016, FeeBand::Exempt}, {2021, 2011, FeeBand::Half}, {2021, 2006, FeeBand::Full},
        {2021, 2021, FeeBand::Full},   {2021, {}, FeeBand::Full},     {2012, 2012, FeeBand::Full}, {2013, 2012, FeeBand::Exempt},
        {2012, 2008, FeeBand::Exempt}, {2012, 2004, FeeBand::Half},
    };
    for (const auto& [year, built, band] : cases) {
        CFastighet property(house);
        property.buildYear = built;
        EXPECT_EQ(property.GetFeeBand(year), band) << year << " " << built.value_or(0);
    }
    // A tax category, and one that takes no build year, pay in full.
    for (const int category : {premises, flatsUnderConstruction}) {
        CFastighet property(category);
        property.buildYear = 2020;
        EXPECT_EQ(property.GetFeeBand(2021), FeeBand::Full) << category;
    }
}

TEST(Fastighet, IndexesTheCapsByTheIncomeBaseAmountFrom2017)
{
    const CConstantHandler rates = Rates();
    EXPECT_EQ(GetIncomeBaseAmount(rates, 2008), 48'000);
    EXPECT_EQ(GetIncomeBaseAmount(rates, 2021), 68'200);
    // 6 000 x 1,4208 and 6 000 x 1,7375; 7 412 as it stands before 2017.
    EXPECT_DOUBLE_EQ(CalculateFeeCap(rates, {}, 2021, CNum0(0), 100, 3, FeeBand::Full), 8524);
    EXPECT_DOUBLE_EQ(CalculateFeeCap(rates, {}, 2026, CNum0(0), 100, 3, FeeBand::Full), 10425);
    EXPECT_DOUBLE_EQ(CalculateFeeCap(rates, {}, 2016, CNum0(0), 50, 11, FeeBand::Full), 3706);
    EXPECT_DOUBLE_EQ(CalculateFeeCap(rates, {}, 2021, CNum0(10), 100, 6, FeeBand::Full), 14590);
    EXPECT_DOUBLE_EQ(CalculateFeeCap(rates, {}, 2021, CNum0(10), 100, 6, FeeBand::Exempt), 0);
}

// Worked by hand: the category, the row, and the owner's base and fee or tax.
TEST(Fastighet, ComputesTheCasesWorkedByHand)
{
    const CConstantHandler rates = Rates();
    const struct {
        int category, year;
        std::optional<int> built;
        int assessed;
        int share;
        int flats;
        int base, fee;
    } cases[] = {
        {house, 2021, 2000, 800'000, 100, 0, 800'000, 6'000},      // under the cap
        {house, 2021, 2000, 2'000'000, 100, 0, 1'136'534, 8'524},  // capped: 8 524 / 0,75 %, rounded up
        {house, 2026, 2000, 2'000'000, 100, 0, 1'390'000, 10'425}, // capped at 6 000 x 1,7375
        {house, 2021, 2011, 2'000'000, 100, 0, 1'136'534, 4'262},  // half the fee: half the full cap
        {house, 2016, 2000, 2'000'000, 100, 0, 988'267, 7'412},    // no index before 2017
        {premises, 2021, 1990, 1'000'001, 50, 0, 500'000, 5'000},  // half a krona of the share is cut off
        {premises, 2021, 1990, 1'000'001, 100, 0, 1'000'001, 10'000},
        {rentalFlats, 2021, 1980, 20'000'000, 100, 10, 4'863'334, 14'590},
        {rentalFlats, 2021, 1980, 20'000'000, 100, 0, 0, 0},              // no flats: no cap
        {rentalFlats, 2021, 1980, 20'000'000, 50, 10, 2'431'667, 7'295},  // half of the cap 14 590, not a krona less
        {house, 2021, 2000, 2'000'000, 50, 0, 568'267, 4'262},            // half of the cap 8 524
        {rentalFlats, 2026, 1980, 40'000'000, 50, 20, 5'946'667, 17'840}, // half of 20 x 1 784
        {flatsUnderConstruction, 2021, 2021, 3'000'000, 100, 0, 3'000'000, 12'000},
    };
    for (const auto& [category, year, built, assessed, share, flats, base, fee] : cases) {
        CFastighet property(category);
        property.buildYear = built;
        property.assessedValue = assessed;
        property.share = share;
        property.flats = flats;
        property.Calculate(rates, year);
        EXPECT_EQ(property.ownBase, CNum0(base)) << category << " " << year << " " << assessed;
        EXPECT_EQ(property.feeOrTax, CNum0(fee)) << category << " " << year << " " << assessed;
        // The page computes its other rows from the bases as they stand, which must give the same fee.
        CFastighet kept(category);
        kept.buildYear = built;
        kept.ownBaseEntered = true;
        kept.ownBase = property.ownBase;
        kept.Calculate(rates, year);
        EXPECT_EQ(kept.feeOrTax, property.feeOrTax) << category << " " << year << " " << assessed << " from its base";
    }
}

TEST(Fastighet, LeavesAnExemptRowEmptyAndTakesAnEnteredBase)
{
    const CConstantHandler rates = Rates();
    CFastighet exempt(house);
    exempt.buildYear = 2016;
    exempt.assessedValue = 2'000'000;
    exempt.Calculate(rates, 2021);
    EXPECT_TRUE(exempt.feeOrTax.IsEmpty());
    EXPECT_TRUE(exempt.ownBase.IsEmpty());

    CFastighet entered(house);
    entered.ownBaseEntered = true;
    entered.ownBase = 2'000'000;
    entered.Calculate(rates, 2021);
    EXPECT_EQ(entered.feeOrTax, CNum0(15'000));
}
