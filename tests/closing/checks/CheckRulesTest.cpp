/*
 * Holds the rules for accounts, fiscal years, translations and overlapping rows to tables of input
 * and expected outcome. Most of the rules are plain functions that are called without a closing;
 * only the search for overlaps is given one. The message texts are compared word for word, so a
 * change of wording in a rule has to be made here as well.
 */
#include "closing/checks/MappingChecks.h"
#include "closing/checks/ReportChecks.h"
#include "closing/checks/StatementChecks.h"
#include "closing/checks/SubmissionChecks.h"
#include "closing/store/fixtures/ExampleClosing.h"

using namespace Qt::StringLiterals;

TEST(CheckRules, ValidateAccountIntervals)
{
    // Follows the short message where the text does not have the form of an account or an
    // interval. Where the form is right but the account is not allowed, the message stands without
    // it.
    const QString hint = u".Ange konton med kommatecken mellan, t ex 1010..1079,1085,1090..1099"_s;
    // An empty or blank text is valid, but an empty part between or after commas is not. "0999"
    // and "9999" have four digits and are refused as accounts, while "999" is refused for its
    // form.
    const struct {
        QString text, message;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"1010..1079,1085,1090..1099", ""},
        {"1010,,1020", "Felaktigt (tomt) konto eller kontointervall (1010,,1020)."},
        {"1010,", "Felaktigt (tomt) konto eller kontointervall (1010,)."},
        {"0999", "Felaktigt konto (0999)"},
        {"9999", "Felaktigt konto (9999)"},
        {"999", "Felaktigt kontointervall (999)" + hint},
        {"1000-1999", "Felaktigt kontointervall (1000-1999)" + hint},
        {"1000--1999", "Felaktigt kontointervall (1000--1999)"},
        {"1000..9999", "Felaktiga konton i kontointervall (1000..9999)"},
        {"0999..2000", "Felaktiga konton i kontointervall (0999..2000)"},
        {"2000..1000", "Felaktigt kontointervall (2000 är större än 1000)"},
        {"1010 ..1079", "Felaktigt kontointervall (1010 ..1079)" + hint},
    };
    for (const auto& [text, expected] : cases) {
        QString message;
        // The result and the message must agree: true goes with an empty message and false with a
        // text.
        EXPECT_EQ(ValidateAccountInterval(IntervalMessage::Short, text, message), expected.isEmpty()) << text;
        EXPECT_EQ(message, expected) << text;
    }
    QString message;
    // The same error in the wording for a dialog, with the advice set apart by a blank line.
    ValidateAccountInterval(IntervalMessage::Dialog, u"999"_s, message);
    EXPECT_EQ(message, "Felaktigt kontointervall (999).\n\nAnge ett eller flera konton eller kontointervall med kommatecken mellan, t ex "
                       "1010..1079,1085,1090..1099");
}

TEST(CheckRules, KeepBaseAccountsInTheClassOfTheirAccount)
{
    // The first digit decides: 12345 goes with 1234 but not with 3010, whatever the number of
    // digits. Account 9010 is let through with base 1510 although their first digits differ.
    const struct {
        int account, base;
        bool same;
    } cases[] = {{1510, 3010, false}, {3010, 1510, false},  {1510, 1510, true},
                 {9010, 1510, true},  {12345, 3010, false}, {12345, 1234, true}};
    for (const auto& [account, base, same] : cases)
        EXPECT_EQ(IsBaseAccountInSameClass(account, base), same) << account << " " << base;
}

TEST(CheckRules, AllowAFiscalYearOfAtMost18Months)
{
    // Eighteen months from 1 January 2025 end on 30 June 2026, which is still allowed; one day
    // more is too long.
    EXPECT_FALSE(IsFiscalYearLongerThan18Months(CPDate(2025, 1, 1), CPDate(2026, 6, 30)));
    EXPECT_TRUE(IsFiscalYearLongerThan18Months(CPDate(2025, 1, 1), CPDate(2026, 7, 1)));
    // With no start date there is no length to judge, so the answer is no however late the end is.
    EXPECT_FALSE(IsFiscalYearLongerThan18Months(CPDate::Unset(), CPDate(2030, 1, 1)));
}

TEST(CheckRules, WantFiscalYearsThatJoin)
{
    CPDateEx empty;
    // The eight dates are four years, each a start and an end, with the latest year first.
    const auto review = [](std::array<CPDateEx, 8> dates) { return FiscalYearDatesNeedReview(dates); };
    const CPDateEx none = CPDate::Unset();
    EXPECT_FALSE(review({CPDate(2021, 1, 1), CPDate(2021, 12, 31), CPDate(2020, 1, 1), CPDate(2020, 12, 31), empty, empty, empty, empty}));
    // The earlier year ends on 30 December, which leaves one day that belongs to neither year. The
    // next cases are a skipped year before a filled one, a start without an end, and a start after
    // its end.
    EXPECT_TRUE(review({CPDate(2021, 1, 1), CPDate(2021, 12, 31), CPDate(2020, 1, 1), CPDate(2020, 12, 30), empty, empty, empty, empty}));
    EXPECT_TRUE(review({CPDate(2021, 1, 1), CPDate(2021, 12, 31), empty, empty, CPDate(2019, 1, 1), CPDate(2019, 12, 31), empty, empty}));
    EXPECT_TRUE(review({CPDate(2021, 1, 1), CPDate(2021, 12, 31), CPDate(2020, 1, 1), empty, empty, empty, empty, empty}));
    EXPECT_TRUE(review({CPDate(2021, 12, 31), CPDate(2021, 1, 1), none, none, none, none, none, none}));
    // Earlier years that are all unset need no review. The default date in the first case and the
    // unset one here both count as not filled in.
    EXPECT_FALSE(review({CPDate(2021, 1, 1), CPDate(2021, 12, 31), none, none, none, none, none, none}));
}

TEST(CheckRules, NeedNoTranslationOfANumber)
{
    // The middle value is the text that lacks its counterpart, and the last tells whether the
    // Swedish one is there. A number, two blanks or two filled texts give the default result.
    const struct {
        QString swedish, english;
        Translation expected;
    } cases[] = {{u"12\u00A0345"_s, "", {}},
                 {"Summa", "", {false, "Summa", true}},
                 {"", "Total", {false, "Total", false}},
                 {" ", " ", {}},
                 {"Summa", "Total", {}}};
    for (const auto& [swedish, english, expected] : cases) {
        const Translation got = IsTextTranslated(swedish, english);
        EXPECT_EQ(got.complete, expected.complete) << swedish;
        EXPECT_EQ(got.missing, expected.missing) << swedish;
        EXPECT_EQ(got.swedishPresent, expected.swedishPresent) << swedish;
    }
}

TEST(CheckRules, ReportABaseAccountInTwoRowsOnce)
{
    ExampleClosing data;
    // An interval and a single account inside it overlap in that account alone; 1010..1079 and
    // 1050..1099 share 1050-1079. The last text has one dash where two dots are needed, so it
    // gives no interval and no overlap.
    const struct {
        QString first, second, detail;
    } cases[] = {{"1010..1079", "1070", "1070"}, {"1010..1079", "1050..1099", "1050-1079"}, {"1010-1079", "1050", ""}};
    for (const auto& [first, second, detail] : cases) {
        RowIntervalCollector collector;
        // The rows get different numbers and names, and the names appear in the message in the
        // order the rows were added.
        ParseRowIntervals(collector, first, 1, u"A"_s);
        ParseRowIntervals(collector, second, 2, u"B"_s);
        CCheckList findings;
        FindIntervalOverlaps(collector, findings, data, noEditedRow);
        const QString expected = detail.isEmpty() ? QString() : detail + " Baskontot ingår i definitionen för raderna 'A' och 'B'";
        EXPECT_EQ(findings.AllFindings().empty() ? QString() : findings.AllFindings().front()->detailText, expected) << first;
    }
}
