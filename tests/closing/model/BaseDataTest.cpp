/*
 * Checks what a closing works out from its base data: the named variables for headings, the report
 * conditions, the tax period and rate, the locks, and what a new year or a reset leaves behind. A
 * fixture holds one set of books, and the tests change years, settings or company data in it
 * before they ask the closing for the result. Year 0 is the current fiscal year and year 1 the one
 * before. Questions to the user are answered from a queue that must be filled before the call that
 * asks.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/Settings.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

// Knows a single account, so a condition with 1910 and one with 1930 show how a word that is
// looked up here decides the match.
struct Terms : IConditionTerms {
    bool Knows(const QString& word) const override { return word == "1910"; }
};

class BaseData : public testing::Test {
protected:
    // Goes through the variables by index until the label fits. An index may have no variable and
    // is then passed over. "(none)" tells an unknown label from a variable whose value is empty,
    // which several cases expect.
    QString Variable(const QString& name) const
    {
        for (int index = 0; index < CBaseBokfData::companyVariableCount; ++index) {
            if (const auto variable = closing.GetCompanyVariable(index); variable && variable->label == name)
                return variable->value;
        }
        return "(none)";
    }

    // Must stand before the reference below, which is bound to a member of it.
    TestBooks books;
    CBaseBokfData& closing = books.closing;
};

} // namespace

TEST_F(BaseData, VariablesNameTheYears)
{
    books.SetYear(1, u"2023-03-01", u"2024-02-29");
    closing.amountUnit = AmountUnit::Tkr;
    // The years further back are counted from year 1: three years before 2023-03-01 is 2020-03-01,
    // and that year ends on 2021-02-28 since 2021 has no 29 February. The short form is one year
    // for a calendar year and "2023/2024" for a year that spans two.
    const std::pair<QString, QString> cases[] = {{"Orgnr", "559999-0016"},
                                                 {"Räkenskapsår", "2025-01-01 - 2025-12-31"},
                                                 {"Räkår", "2025"},
                                                 {"RäkårLångt", "2025"},
                                                 {"FgRäkår", "2023/2024"},
                                                 {"FgRäkårLångt", "2023-03-01 - 2024-02-29"},
                                                 {"AktÅrRR", "2025-01-01-\r\n2025-12-31"},
                                                 {"FFFFgÅrRR", "2020-03-01-\r\n2021-02-28"},
                                                 {"FgÅrBR", "2024-02-29"},
                                                 {"FFgÅrBR", ""},
                                                 {"FFFFgÅrBR", ""},
                                                 {"EnhetKr", "Tkr"},
                                                 {"EnhetKrEng", "TSEK"}};
    for (const auto& [name, value] : cases)
        EXPECT_EQ(Variable(name), value) << name;
    EXPECT_FALSE(closing.GetCompanyVariable(18));
}

TEST_F(BaseData, TheYearOfAShortOrBrokenFiscalYear)
{
    const struct {
        QStringView start, end, years, dates;
    } cases[] = {{u"2025-05-01", u"2026-04-30", u"2025/2026", u"2025-05-01 - 2026-04-30"},
                 {u"2025-05-01", u"2025-12-31", u"2025", u"2025-05-01 - 2025-12-31"},
                 {u"2024-09-01", u"2025-12-31", u"2024/2025", u"2024-09-01 - 2025-12-31"}};
    for (const auto& [start, end, years, dates] : cases) {
        books.SetYear(0, start, end);
        EXPECT_EQ(Variable("Räkår"), years) << start;
        EXPECT_EQ(Variable("RäkårLångt"), dates) << start;
    }
}

TEST_F(BaseData, HeadingsAreShortOnlyWhenBothColumnsCanBe)
{
    WriteSettingInt(u"KortRRRubrik", 1);
    closing.rrHeadingSuffix = u"(12 mån)";
    EXPECT_EQ(Variable("AktÅrRR"), "2025\r\n(12 mån)");
    // The previous year has a line with a space where this year has its suffix, so both headings
    // take two lines.
    EXPECT_EQ(Variable("FgÅrRR"), "2024\r\n ");
    EXPECT_EQ(Variable("FFFFgRäkår"), "2021");
    // Half a year cannot be written as "2024", so this year's heading goes back to dates as well,
    // with the suffix on a third line.
    books.SetYear(1, u"2024-07-01", u"2024-12-31");
    EXPECT_EQ(Variable("AktÅrRR"), "2025-01-01-\r\n2025-12-31\r\n(12 mån)");
}

TEST_F(BaseData, ACompanyNameHasAtMostFifteenLines)
{
    books.company.PrintedName = QString("rad\r\n").repeated(15);
    // The line break after the fifteenth line does not count as a sixteenth line. With text after
    // it the whole name is replaced by the message.
    EXPECT_EQ(closing.GetCompanyNameLines().count("rad"), 15);
    books.company.PrintedName += u"rad";
    EXPECT_EQ(closing.GetCompanyNameLines(), "Företagsnamnet innehåller för många rader");
}

TEST_F(BaseData, ReportConditionsForASmallCompany)
{
    using enum RuleSet;
    const Terms terms;
    // Until a report type is chosen, a condition is let through.
    EXPECT_TRUE(closing.MatchesReportCondition(&terms, &terms, "STORT"));
    closing.reportTypeChosen = true;
    closing.reportKind = ReportKind::AnnualReport;
    closing.groupSubsidiary = 1;
    const struct {
        RuleSet rules;
        QString condition;
        // An empty condition applies but a lone space does not, while spaces around a word do no
        // harm. Under K3 "ÅR" fails by itself and "KTRE" passes. "STORT 1910" applies under K2 but
        // not under K2AnnualAccounts, where "LITET 1910" does.
        bool applies;
    } cases[] = {{K2, "", true},
                 {K2, " ", false},
                 {K2, "ÅR STORT", true},
                 {K2, "STORT ÅB DELÅR KONCERNMODER", false},
                 {K2, " KONCERNBOLAG ", true},
                 {K2, "KTVÅ", true},
                 {K2, "1910", true},
                 {K2, "1930", false},
                 {K2, "STORT 1910", true},
                 {K2, "STORT ÅB 1910", false},
                 {K2AnnualAccounts, "STORT 1910", false},
                 {K2AnnualAccounts, "LITET 1910", true},
                 {K3, "KTRE", true},
                 {K3, "ÅR", false},
                 {K3, "KTRE LITET", true},
                 {K3, "KTRE ÅR STORT", false},
                 {K3, "KTRE 1910", true}};
    for (const auto& [rules, condition, applies] : cases) {
        closing.framework = rules;
        EXPECT_EQ(closing.MatchesReportCondition(&terms, &terms, condition), applies) << condition;
    }
    // Without the second terms the account is not held against the condition, though Terms does
    // not know 1930. The framework is still K3 from the last row.
    EXPECT_TRUE(closing.MatchesReportCondition(&terms, nullptr, "1930"));
}

TEST_F(BaseData, TaxPeriodAndRateGoByTheYear)
{
    const struct {
        QStringView start, end;
        int period;
        CNum2 rate;
    } cases[] = {{u"2008-05-01", u"2009-04-30", 20091, 28_kr},
                 {u"2012-07-01", u"2013-06-30", 20132, 26.3_kr},
                 {u"2018-09-01", u"2019-08-31", 20193, 22_kr},
                 {u"2020-10-01", u"2021-09-30", 20214, 21.4_kr},
                 {u"2021-01-01", u"2021-12-31", 20214, 20.6_kr}};
    for (const auto& [start, end, period, rate] : cases) {
        // Takes the year left by the row before as the one to compare with, so each row must have
        // other dates than the last.
        closing.RememberFiscalYear();
        EXPECT_FALSE(closing.IsFiscalYearChanged());
        books.SetYear(0, start, end);
        EXPECT_TRUE(closing.IsFiscalYearChanged());
        EXPECT_EQ(closing.GetTaxPeriodCode(), period);
        EXPECT_EQ(closing.GetCorporateTaxRate(), rate);
    }
}

TEST_F(BaseData, TheLockFileKeepsASecondProgramOut)
{
    const TempFolder folder;
    TestBooks other;
    closing.closingFolder = other.closing.closingFolder = folder.Path();
    // Locking again from the same closing succeeds. The other books share the folder and stand in
    // for a second program.
    EXPECT_TRUE(closing.Lock() && closing.Lock());
    User().Answer(1);
    EXPECT_FALSE(other.closing.Lock());
    EXPECT_TRUE(User().LastText().startsWith("Kan inte komma åt Vallkorsdata."));
    // The reset lets go of the lock, and the other closing can then take it.
    books.Reset();
    EXPECT_TRUE(other.closing.Lock());
    EXPECT_EQ(folder.Files(), QStringList{"VkLock.dat"});
}

TEST_F(BaseData, EditingALockedClosingAsksFirst)
{
    closing.closingLocked = closing.annualReportLocked = 1;
    // Used up in this order by the first three calls below. The last call meets a read-only
    // company and is refused without a question, so the count of boxes stays at three.
    User().Answer(u"Nej").Answer(u"Ja").Answer(u"Ja");
    EXPECT_FALSE(closing.UnlockForEdit());
    EXPECT_FALSE(closing.IsModified());
    EXPECT_EQ(closing.GetLockStatusText(), "Låst vallkor/ÅR");

    // Unlocks the annual report alone, and the closing itself stays locked. The call without a
    // scope further down opens both.
    EXPECT_TRUE(closing.UnlockForEdit(LockScope::AnnualReport));
    EXPECT_TRUE(closing.IsModified());
    EXPECT_EQ(closing.GetLockStatusText(), "Låst vallkor");

    closing.annualReportLocked = 1;
    EXPECT_TRUE(closing.UnlockForEdit());
    EXPECT_FALSE(closing.IsLockedOrReadOnly(LockScope::AnnualReport));

    books.company.LasSkriv = false;
    EXPECT_FALSE(closing.UnlockForEdit());
    EXPECT_EQ(closing.GetLockStatusText(), "Skrivskyddat");
    EXPECT_EQ(User().boxes.size(), 3U);
}

TEST_F(BaseData, TheNextYearTakesOverThisYearsFigures)
{
    closing.functionRows[3].Distribution = 50_kr;
    books.company.ManNuv = u"4";
    closing.PrepareNextYear();
    EXPECT_EQ(closing.functionRows[3].DistributionPrev, 50_kr);
    EXPECT_TRUE(closing.functionRows[3].Distribution.IsEmpty());
    // The two texts are joined: "4" has moved to the previous year and this year's is "0", not
    // empty.
    EXPECT_EQ(books.company.ManFg + books.company.ManNuv, "40");
}

TEST_F(BaseData, AResetLeavesNothingOfTheCompanyButTheUsersSignature)
{
    books.AddAccount(1910);
    books.accounts.SetSpecificationText("rader", 1910);
    books.company.Signatur = u"KL";
    closing.voucherSeries = u"X";
    closing.auditReportDate = closing.agmDate = CPDate(2026, 3, 1);
    books.Reset();
    EXPECT_EQ(books.accounts.GetCount(), 0);
    EXPECT_EQ(books.accounts.GetSpecificationText(1910) + closing.GetCompanyName() + closing.GetOrgNumber(), "");
    // "KL" is the signature that was kept and "A" the voucher series, back from "X" to its
    // default.
    EXPECT_EQ(books.company.Signatur + closing.voucherSeries, "KLA");
    EXPECT_TRUE(closing.auditReportDate.IsEmpty());
    EXPECT_FALSE(closing.agmDate.HasValue() || closing.ThisYear().end.HasValue() || closing.isOpen);
}
