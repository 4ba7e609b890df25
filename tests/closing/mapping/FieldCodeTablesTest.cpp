/*
 * Checks that a FieldCodeTables, built for one company type and tax period, translates field codes
 * to form labels and back, and lists the fields a user can choose from. The same code can have
 * another label, and the same label another code, once the type or period changes, so the cases
 * build a table of their own for each pair. Lists come in two kinds, First and Second, either
 * whole or filtered by typed text, together with the index of the selected entry.
 */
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
        {Partnership, 20254, 76537754, "4.3.b/4.5.b"},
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
        // Code 0 counts as found too, with an empty label; only a code that no form has is
        // reported as not found.
        EXPECT_TRUE(found) << code;
        // Labels are matched in any letter case: "4.3.C/4.5.C" still leads to 76537754.
        EXPECT_EQ(tables.GetFieldCodeFromLabel(label.toUpper()), code);
    }
}

TEST(FieldCodeTables, TakesWhatNoFormHasAsANumber)
{
    const FieldCodeTables tables(LimitedCompany);
    // Starts as true, so the check below fails unless the call itself writes false.
    bool found = true;
    EXPECT_EQ(tables.GetFieldCodeDescription(12345, &found), "12345");
    EXPECT_FALSE(found);
    // Text that is no label is read as a number up to the first character that is not a digit, and
    // gives 0 when it starts with none.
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
    } cases[] = {{LimitedCompany, 20254, 86, 67}, {LimitedCompany, 20173, 83, 66}, {NonProfit, 20254, 50, 15},
                 {Partnership, 20254, 67, 25},    {Partnership, 20173, 66, 25},    {SoleTrader, 20254, 28, 67}};
    for (const auto& [type, period, first, second] : cases) {
        const FieldCodeTables tables(type, period);
        // Each list holds one entry more than the fields counted in the case, so a limited company
        // at 20254 expects 87 and 68. With ShowAll the typed "x" does not shorten the list.
        EXPECT_EQ(tables.ListChoices(FieldCodeKind::First, u"x", ListFilter::ShowAll).entries.size(), 1 + first);
        EXPECT_EQ(tables.ListChoices(FieldCodeKind::Second, u"x", ListFilter::ShowAll).entries.size(), 1 + second);
    }
    // Without a company type the list lacks even that one extra entry, although codes can still be
    // translated.
    EXPECT_TRUE(FieldCodeTables(None).ListChoices(FieldCodeKind::First, {}, ListFilter::ShowAll).entries.isEmpty());
}

// A line whose net may fall either way has a field for each sign: a loss goes to the (-) field, not into the (+) one as a negative
// amount. The codes, lines and captions of the tax agency's income statement schedules.
TEST(FieldCodeTables, GivesEachLineThatMayFallEitherWayItsTwoFields)
{
    // Both fields of a line share its label, so only the code and the sign that opens the caption
    // tell them apart: 7411 and 7510 are both 3.2.
    const struct {
        CompanyType type;
        int code;
        QString label;
        QString description;
    } cases[] = {
        {LimitedCompany, 7411, "3.2", "+ Förändring av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning"},
        {LimitedCompany, 7510, "3.2", "- Förändring av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning"},
        {LimitedCompany, 7414, "3.12", "+ Resultat från andelar i koncernföretag"},
        {LimitedCompany, 7518, "3.12", "- Resultat från andelar i koncernföretag"},
        {LimitedCompany, 7415, "3.13", "+ Resultat från andelar i intresseföretag och gemensamt styrda företag"},
        {LimitedCompany, 7519, "3.13", "- Resultat från andelar i intresseföretag och gemensamt styrda företag"},
        {LimitedCompany, 7423, "3.14", "+ Resultat från övriga företag som det finns ett ägarintresse i"},
        {LimitedCompany, 7530, "3.14", "- Resultat från övriga företag som det finns ett ägarintresse i"},
        {LimitedCompany, 7416, "3.15", "+ Resultat från övriga finansiella anläggningstillgångar"},
        {LimitedCompany, 7520, "3.15", "- Resultat från övriga finansiella anläggningstillgångar"},
        {LimitedCompany, 7421, "3.23", "+ Förändring av överavskrivningar"},
        {LimitedCompany, 7526, "3.23", "- Förändring av överavskrivningar"},
        {LimitedCompany, 7422, "3.24", "+ Övriga bokslutsdispositioner"},
        {LimitedCompany, 7527, "3.24", "- Övriga bokslutsdispositioner"},
        {Partnership, 7415, "3.12", "+ Resultat från andelar i intresseföretag"},
        {Partnership, 7519, "3.12", "- Resultat från andelar i intresseföretag"},
        {Partnership, 7520, "3.13", "- Resultat från övriga finansiella anläggningstillgångar"},
        {Partnership, 7537, "3.17", "- Bokslutsdispositioner"},
    };
    for (const auto& [type, code, label, description] : cases) {
        const FieldCodeTables tables(type, 20254);
        const FieldCodeChoices choices = tables.ListChoices(FieldCodeKind::First, {}, ListFilter::ShowAll);
        // The iterator points into choices.entries, so the list must be kept in a variable of its
        // own. The assertion after it stops the test before an end iterator is dereferenced.
        const auto field = std::ranges::find(choices.entries, code, &FieldCode::code);
        ASSERT_NE(field, choices.entries.end()) << code;
        EXPECT_EQ(field->label, label) << code;
        EXPECT_EQ(field->description, description) << code;
        // The search stops at the first match and would not notice a code that is listed twice.
        EXPECT_EQ(std::ranges::count(choices.entries, code, &FieldCode::code), 1) << code;
    }
    // The form before 2017 had the extraordinary items, and its later lines one number higher.
    EXPECT_EQ(FieldCodeTables(LimitedCompany, 20173).GetFieldCodeDescription(7422), "3.25");
}

TEST(FieldCodeTables, FiltersChoicesByLabelOrCaptionAndSelectsTheTypedLabel)
{
    const FieldCodeTables tables(LimitedCompany);
    // The asterisk stands for any run of characters, here "ill ingående ", and the caption is
    // matched in any letter case.
    const auto byCaption = tables.ListChoices(FieldCodeKind::Second, u"avdragsg*moms", ListFilter::ByTypedText);
    ASSERT_EQ(byCaption.entries.size(), 1);
    EXPECT_EQ(byCaption.entries[0].ListText(), "48\tAvdragsgill ingående moms");
    // The selection is an index into the entries returned, so it depends on the filter: the only
    // match is at 0 here, while 2.5 is at 5 in the unfiltered list below.
    EXPECT_EQ(byCaption.selected, 0);
    EXPECT_EQ(tables.ListChoices(FieldCodeKind::First, u"2.5", ListFilter::ByTypedText).entries.size(), 2);
    EXPECT_EQ(tables.ListChoices(FieldCodeKind::First, u"2.5", ListFilter::ShowAll).selected, 5);
}
