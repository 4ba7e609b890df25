#include "closing/mapping/FieldCodeTables.h"

using enum CompanyType;

TEST(FieldCodeTables, TranslatesBetweenCodeAndLabelByCompanyTypeAndTaxPeriod)
{
    const struct {
        CompanyType type;
        int period;
        int code;
        QString label;
    } cases[] = {
        {LimitedCompany, 20254, 7201, "2.1"},
        {LimitedCompany, 20254, 7516, "3.10"},
        {Partnership, 20254, 7535, "3.10"},
        {None, 20254, 7535, "3.10"},
        {LimitedCompany, 20254, 48, "48"},
        {LimitedCompany, 20254, 6021, "5"},
        {LimitedCompany, 20254, 8720, "5.1"},
        {SoleTrader, 20254, 7200, "B1"},
        {LimitedCompany, 20254, 76537754, "4.3.c/4.5.c"},
        {Partnership, 20174, 7237, "2.10"},
        {Partnership, 20173, 7237, "2.9"},
        {LimitedCompany, 20174, 7528, "3.25"},
        {LimitedCompany, 20173, 7528, "3.26"},
        {LimitedCompany, 20183, 7664, "4.14.b"},
        {LimitedCompany, 20184, 7671, "4.14.b"},
        {LimitedCompany, 20193, 7667, "4.6.d"},
        {LimitedCompany, 20194, 7673, "4.6.d"},
        {NonProfit, 20254, 0, ""},
    };
    for (const auto& [type, period, code, label] : cases) {
        const FieldCodeTables tables(type, period);
        bool found = false;
        EXPECT_EQ(tables.GetFieldCodeDescription(code, &found), label) << code;
        EXPECT_TRUE(found) << code;
        EXPECT_EQ(tables.GetFieldCodeFromLabel(label.toUpper()), code);
    }
}

TEST(FieldCodeTables, TakesWhatNoFormHasAsANumber)
{
    const FieldCodeTables tables(LimitedCompany);
    bool found = true;
    EXPECT_EQ(tables.GetFieldCodeDescription(12345, &found), "12345");
    EXPECT_FALSE(found);
    EXPECT_EQ(tables.GetFieldCodeFromLabel(u"7201x"), 7201);
    EXPECT_EQ(tables.GetFieldCodeFromLabel(u"abc"), 0);
}

TEST(FieldCodeTables, OffersEveryFieldOfTheCompanysOwnForms)
{
    const struct {
        CompanyType type;
        int period;
        int first;
        int second;
    } cases[] = {{LimitedCompany, 20254, 77, 65}, {LimitedCompany, 20173, 78, 64}, {NonProfit, 20254, 46, 15},
                 {Partnership, 20254, 61, 22},    {Partnership, 20173, 60, 22},    {SoleTrader, 20254, 27, 65}};
    for (const auto& [type, period, first, second] : cases) {
        const FieldCodeTables tables(type, period);
        EXPECT_EQ(tables.ListChoices(FieldCodeKind::First, u"x", ListFilter::ShowAll).entries.size(), 1 + first);
        EXPECT_EQ(tables.ListChoices(FieldCodeKind::Second, u"x", ListFilter::ShowAll).entries.size(), 1 + second);
    }
    EXPECT_TRUE(FieldCodeTables(None).ListChoices(FieldCodeKind::First, {}, ListFilter::ShowAll).entries.isEmpty());
}

TEST(FieldCodeTables, FiltersChoicesByLabelOrCaptionAndSelectsTheTypedLabel)
{
    const FieldCodeTables tables(LimitedCompany);
    const auto byCaption = tables.ListChoices(FieldCodeKind::Second, u"avdragsg*moms", ListFilter::ByTypedText);
    ASSERT_EQ(byCaption.entries.size(), 1);
    EXPECT_EQ(byCaption.entries[0].ListText(), "48\tAvdragsgill ingående moms");
    EXPECT_EQ(byCaption.selected, 0);
    EXPECT_EQ(tables.ListChoices(FieldCodeKind::First, u"2.5", ListFilter::ByTypedText).entries.size(), 2);
    EXPECT_EQ(tables.ListChoices(FieldCodeKind::First, u"2.5", ListFilter::ShowAll).selected, 5);
}
