#include "Util/PUtil/values/StringTable.h"
#include "app/base/FrameHooks.h"
#include "app/main/Registration.h"
#include "app/main/fixtures/BookedProposal.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/ui/AppendixList.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "closing/ui/transactions/TransDlg.h"
#include "exchange/digital/VisitorGetData.h"
#include "report/annual/control/ReportCtrl.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <gtest/gtest.h>

namespace {

using enum BlockKind;

constexpr int bookedTaxCheckId = 71;

// The closing check's findings, "E 71: text" or "W 21: text", one a line.
QStringList Findings(CBokfData& data)
{
    ClosingCheck check(data);
    check.RunChecks();
    QStringList texts;
    for (const CCheck* finding : check.Visible(CheckFilter::All, true, true))
        texts << QString("%1 %2: %3").arg(finding->severity == Severity::Error ? "E" : "W").arg(finding->checkId).arg(finding->detailText);
    return texts;
}

// Where the tax forms stand in the example: under the tax liability, and the standard income under the untaxed reserves.
struct Placed {
    BlockKind kind;
    int baseAccount;
};
constexpr Placed taxForms[] = {{Blk074, 2512}, {Blk015, 2512}, {Blk110, 2125}, {Blk073, 2512}, {Blk072, 2512}};

CBlkData2& FirstOf(CBokfData& data, BlockKind kind)
{
    CBlkData2* block = data.blocks.GetBlock(kind);
    if (!block)
        throw std::logic_error("The closing lacks the form");
    return *block;
}

// The booked result before tax is 590 629 (3000-8899, negated). The README adds the non-deductible 12 374 (6072, 6982, 7632, 8423) and
// the standard income of 9 016, and takes off the tax-free interest of 313 (8314): 611 706, whose hundreds are 611 700, and 20,6 % of that
// is 126 010,20, cut to 126 010, which 8910 books. Less the 120 000 of preliminary tax paid on 2518, 6 010 is left to pay, as 2512 and
// 2518 together hold.
void ExpectTheBookedTax(CBokfData& data, const char* when)
{
    EXPECT_EQ(ShownCells(FirstOf(data, Blk074), {10195, 12000, 12001, 3503, 10234, 10237, 10240}),
              Kronor("830 629|-313|12 374|9 016|611 700|-126 010|-126 010"))
        << when;
    EXPECT_EQ(ShownCells(FirstOf(data, Blk015), {1050, 2000, 2070, 2139, 2170, 1520, 1530, 1560}),
              Kronor("590 629|313|12 374|9 016|611 706|611 700|126 010|6 010"))
        << when;
    EXPECT_EQ(Findings(data), QStringList{}) << when;
}

// The example's 2026 closing made from its 2025 closing, as the user makes it, with the four years' periods of the basic data.
void MakeTheNextYear(ExampleClosing& closing)
{
    ScriptedUser user;
    NewClosing run(closing, {.folder = closing.CompanyFolder(), .orgNumber = "559999-0016", .type = CompanyType::LimitedCompany});
    ASSERT_TRUE(run.Begin());
    ASSERT_TRUE(run.CarryOver("2025"));
    BasicData basics{.name = "2026"};
    for (int back = 0; back < 4; ++back)
        basics.years[back] = {CPDate(2026 - back, 1, 1), CPDate::Unset(), CPDate(2026 - back, 12, 31)};
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.Finish(basics));
}

} // namespace

// With 074 made first and with 072 made first, after reopening, and in the next year.
TEST(TaxClosing, TheExamplesComputedTaxIsTheBookedInAnyOrder)
{
    RegisterBlockKinds();
    for (const bool reversed : {false, true}) {
        ExampleClosing closing;
        std::vector<Placed> order(std::begin(taxForms), std::end(taxForms));
        if (reversed)
            std::ranges::reverse(order);
        for (const auto& [kind, baseAccount] : order)
            closing.AddAppendix(kind, baseAccount, "Skatt");
        ExpectTheBookedTax(closing, reversed ? "072 first" : "074 first");
        ASSERT_TRUE(closing.SaveChanges());
        ASSERT_TRUE(closing.Reopen().IsOpened());
        ExpectTheBookedTax(closing, "reopened");
        if (reversed)
            continue;

        ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing));
        // Only the standard income on the reserves is left to tax, and nothing of it is booked yet.
        const CNum standardIncome = FirstOf(closing, Blk110).Num(1320);
        ASSERT_GT(standardIncome, 0);
        const int hundreds = int(standardIncome.ToDouble()) / 100 * 100;
        const QString taxable = CNum0(hundreds).ToText(NumberMode::Grouped), tax = CNum0(hundreds * 206 / 1000).ToText(NumberMode::Grouped);
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {10195, 12001, 10234, 10237, 10240}), QString("0|0|%1|-%2|0").arg(taxable, tax));
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk015), {2070, 1520, 1530}), QString("0|%1|%2").arg(taxable, tax));
        EXPECT_EQ(Findings(closing).filter(QString("E %1:").arg(bookedTaxCheckId)).size(), 2) << Findings(closing).join('\n').toStdString();
    }
}

// The tax form's header shows its account at each year's end as the main appendix of the tax liabilities lists it, a liability as
// positive: from the moment the form is made under that appendix, after reopening, and in next year's closing made from this one,
// whose "Saldo 2025-12-31" is what this year printed. The example's 2512 holds a credit of 126 010 at the end of 2025 and 89 863 a year
// before.
TEST(TaxClosing, TheHeadersTaxLiabilityKeepsItsSignIntoTheNextYear)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    const CellId header[] = {HeaderCell::Account, HeaderCell::PreviousBalanceCaption, HeaderCell::PreviousBalance,
                             HeaderCell::BalanceCaption, HeaderCell::Balance};
    const QString thisYear = "2512|Saldo 2024-12-31|" + Kronor("89 863,00") + "|Saldo 2025-12-31|" + Kronor("126 010,00");
    EXPECT_EQ(ShownCells(closing.AddAppendix(Blk015, 2512, "Skattekostnad"), header), thisYear) << "made";
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    EXPECT_EQ(ShownCells(FirstOf(closing, Blk015), header), thisYear) << "reopened";

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing));
    EXPECT_EQ(ShownCells(FirstOf(closing, Blk015), {HeaderCell::Account, HeaderCell::PreviousBalanceCaption, HeaderCell::PreviousBalance}),
              "2512|Saldo 2025-12-31|" + Kronor("126 010,00"))
        << "next year";
}

namespace {

// Lövhagens Snickeri AB (fixtures/Lovhagen2025.se), an invented joinery, a limited company with the calendar year 2025:
//   result before tax (3000-8899)       2 001 000 income (3011, 8314) - 1 362 058 costs = 638 942
//   not deductible (073, code 7653)     6072 representation 15 000 + 6982 fees 5 000 = 20 000
//   not taxable (072, code 7754)        8314 tax-free interest 1 000
//   tax allocation reserves             2019 (2129) 100 000, which must go this year, its sixth; 2020 (2120) 80 000; 2023 (2123) 60 000
//   standard income (110)               240 000 at the start of the year x 1,96 % = 4 704
//   excess depreciation (8853, 2153)    20 000 more this year
//   pensions (7411) and their tax       60 000 x 24,26 % = 14 556 on 7533 and 2514
//   wages (7010) and contributions      180 000 to one born 1958 at 10,21 % = 18 378, 220 000 to one born 1959 at 31,42 % = 69 124
//   tax (8910, 2512)                    nothing booked
// Its computed tax before the reversal: 638 942 + 20 000 - 1 000 + 4 704 = 662 646, whose hundreds 662 600 at 20,6 % give
// 136 495,60, cut to 136 495.
// With the reversal of the 2019 reserve booked on 8819 the result is 738 942, and the reserve is taken up with 4 % more, 4 000 (a
// reserve of 2019 or 2020 reversed in a year that begins in 2021 or later): 738 942 + 20 000 - 1 000 + 4 704 + 4 000 = 766 646,
// 766 600 at 20,6 % = 157 919,60, cut to 157 919.
const ClosingSource company{.sieFile = SourceFolder() + "/tests/app/main/fixtures/Lovhagen2025.se",
                            .name = QStringLiteral("Lövhagens Snickeri AB"),
                            .orgNumber = QStringLiteral("556677-8808")};

constexpr Placed companyForms[] = {{Blk074, 2512}, {Blk015, 2512}, {Blk064, 2512}, {Blk110, 2129},
                                   {Blk060, 2129}, {Blk073, 2512}, {Blk072, 2512}};

void Book(CBokfData& data, const QString& text, const std::vector<ProposalRow>& rows)
{
    Book(data.books, text, rows);
}

// The current year's amounts of the annual report's elements, as the digital submission reads them, joined by '|'.
QString ReportValues(CBokfData& data, const QStringList& elements)
{
    CVisitorGetData reader(data, true, false, nullptr, false);
    reader.VisitDoc(*data.GetReport().GetDataDoc());
    QStringList found;
    for (const QString& element : elements) {
        QString value = "?";
        for (const CDocumentValues& read : reader.GetDocumentValues())
            if (read.key == element && read.yearId == 0)
                value = read.value;
        found << value;
    }
    return found.join('|');
}

// "8910 debet 157919", each row of the proposal, in account order.
QStringList ProposedRows(CBlkData2& block)
{
    QStringList rows;
    for (const ProposalRow& row : ProposalOfAppendix(block).rows)
        rows << QString("%1 %2 %3")
                    .arg(row.account.GetValue())
                    .arg(row.side == ProposalSide::Debit    ? "debet"
                         : row.side == ProposalSide::Credit ? "kredit"
                                                            : "-")
                    .arg(Abs(CNum2(row.amount)).ToText(NumberMode::Plain));
    rows.sort();
    return rows;
}

QStringList Errors(CBokfData& data)
{
    return Findings(data).filter(QRegularExpression("^E "));
}

void ExpectTheUnbookedTax(CBokfData& data, const char* when)
{
    // No other adjustments (2140) before the reversal.
    EXPECT_EQ(ShownCells(FirstOf(data, Blk015), {HeaderCell::Account, 1050, 2000, 2070, 2139, 2170, 1520, 1530, 1560}),
              Kronor("2512|638 942|1 000|20 000|4 704|662 646|662 600|136 495|136 495"))
        << when;
    // 074 signs by the result: the appropriation of the excess depreciation and the exempt income stand negative, the tax too.
    EXPECT_EQ(ShownCells(FirstOf(data, Blk074), {10195, 10208, 12000, 12001, 3503, 10234, 10237, 10240}),
              Kronor("658 942|-20 000|-1 000|20 000|4 704|662 600|-136 495|0"))
        << when;
    EXPECT_EQ(ShownCells(FirstOf(data, Blk110), {1320}), Kronor("4 704")) << when;
    EXPECT_EQ(ShownCells(FirstOf(data, Blk060), {10018}), Kronor("100 000")) << when;
    const QStringList errors = Errors(data);
    EXPECT_EQ(errors.filter("Periodiseringsfond som måste återföras i år är inte återförd").size(), 1) << when;
    for (const char* form : {"Skattekostnad", "Skatteberäkning"})
        EXPECT_EQ(errors.filter(QString("E %1: ").arg(bookedTaxCheckId))
                      .filter(form)
                      .filter("Beräknad skatt " + Kronor("136 495") + " är inte bokförd")
                      .size(),
                  1)
            << when << ' ' << form << '\n'
            << errors.join('\n').toStdString();
}

} // namespace

// The whole year's tax of a company of our own, as an accountant closes it: the forms in two orders and reopened, the check's
// errors, the proposals booked, and the annual report's tax and appropriations.
TEST(TaxClosing, AnOwnCompanysTaxFromTheFormsToTheReport)
{
    RegisterBlockKinds();
    for (const bool reversed : {false, true}) {
        ExampleClosing closing(RuleSet::K2, company);
        std::vector<Placed> order(std::begin(companyForms), std::end(companyForms));
        if (reversed)
            std::ranges::reverse(order);
        for (const auto& [kind, baseAccount] : order)
            closing.AddAppendix(kind, baseAccount, kind == Blk015 ? "Skattekostnad" : kind == Blk074 ? "Skatteberäkning" : "Skatt");
        ExpectTheUnbookedTax(closing, reversed ? "072 first" : "074 first");
        ASSERT_TRUE(closing.SaveChanges());
        ASSERT_TRUE(closing.Reopen().IsOpened());
        ExpectTheUnbookedTax(closing, "reopened");
        if (reversed)
            continue;

        // From 2023 the reduced rate is for those who had turned 66 before the year began, born 1958 at the latest for 2025, and the
        // full rate for those born 1959 and later. January's 400 000 of wages: 180 000 to the one born 1958 at the reduced 10,21 %,
        // 18 378, and the rest, 220 000 to the one born 1959, at the full 31,42 %, 69 124; together what 7510 books.
        CBlkData2& contributions = closing.AddAppendix(Blk070_2019, 2514, "Arbetsgivaravgifter");
        EXPECT_EQ(ShownCells(contributions, {1760, 1761, 1110, 1111}),
                  "Full arbetsgivaravgift för födda 1959 och senare|Arbetsgivaravgifter för födda 1938-1958|31,42|10,21");
        EnterCells(contributions, {{1400, "400000"}, {1861, "180000"}});
        EXPECT_EQ(ShownCells(contributions, {1405, 1860, 1861, 2500, 2501}), Kronor("400 000|220 000|180 000|69 124|18 378"));

        // The pension premiums' special payroll tax, 60 000 x 24,26 % = 14 556, joins the tax calculation's final tax.
        CBlkData2& pensions = closing.AddAppendix(Blk122, 2514, "Löneskatt");
        EnterCells(pensions, {{1070, "60000"}});
        EXPECT_EQ(ShownCells(pensions, {1070, 1230, 1240, 1510}), Kronor("60 000|24,26|14 556|14 556"));
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {5032, 5082}), Kronor("14 556|151 051"));

        // The reserve of 2019 goes as 060 proposes, 8819 against its account; the tax takes the reversal and its 4 % uplift.
        EXPECT_EQ(ProposedRows(FirstOf(closing, Blk060)), (QStringList{"2129 debet 100000,00", "8819 kredit 100000,00"}));
        const TransactionProposal reversal = ProposalOfAppendix(FirstOf(closing, Blk060));
        Book(closing, reversal.text, reversal.rows);
        EXPECT_EQ(Errors(closing).filter("Periodiseringsfond").size(), 0);
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk060), {10030}), Kronor("4 000"));
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk015), {1050, 2140, 2170, 1520, 1530}), Kronor("738 942|4 000|766 646|766 600|157 919"));
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {10228, 12002, 10234, 10237, 5082}),
                  Kronor("100 000|4 000|766 600|-157 919|172 475"));

        // The tax's proposal: the difference on 8910 against the computed tax's account.
        EXPECT_EQ(ProposedRows(FirstOf(closing, Blk015)), (QStringList{"2512 kredit 157919,00", "8910 debet 157919,00"}));
        EXPECT_EQ(ProposedRows(FirstOf(closing, Blk074)), ProposedRows(FirstOf(closing, Blk015)));
        const TransactionProposal tax = ProposalOfAppendix(FirstOf(closing, Blk015));
        Book(closing, tax.text, tax.rows);
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {10240}), Kronor("-157 919"));
        EXPECT_TRUE(ProposalOfAppendix(FirstOf(closing, Blk074)).rows.empty());
        EXPECT_TRUE(ProposalOfAppendix(FirstOf(closing, Blk015)).rows.empty());

        Book(closing, "Årets resultat", BuildYearResultProposal(closing.books));
        EXPECT_EQ(Errors(closing), QStringList{});

        // The income statement of the report: the reversal of 100 000 less the excess depreciation of 20 000, and the tax; the year's
        // result 738 942 - 157 919 = 581 023; the reserves left 80 000 + 60 000; the tax debts 157 919 + 14 556 of payroll tax.
        CompleteAnnualReport(closing);
        EXPECT_EQ(ReportValues(closing,
                               {"ResultatForeSkatt", "ForandringPeriodiseringsfond", "ForandringOveravskrivningar", "Bokslutsdispositioner",
                                "SkattAretsResultat", "AretsResultat", "Periodiseringsfonder", "Skatteskulder"}),
                  "738942|100000|-20000|80000|-157919|581023|140000|172475");
    }
}

// The forms compute a non-profit association's tax on its result, but its members' fees, gifts and grants are not taxable, and
// whether it pays income tax at all the books do not tell: where it books none, each form asks the user to judge in a warning; a tax
// that it books and that differs from the computed stays an error. An association takes its basic deduction of 15 000 from the
// joinery's taxable 662 646 before the tax: 647 646, whose hundreds are 647 600, and 20,6 % of that is 133 405,60, cut to 133 405; the
// return's taxable result, 662 600, stays as it is. A foundation has no basic deduction: 20,6 % of 662 600 is 136 495.
TEST(TaxClosing, ANonProfitAssociationThatBooksNoTaxIsAskedToJudgeIt)
{
    RegisterBlockKinds();
    const struct {
        QString form;
        const char* taxCost;
        const char* taxCalculation;
        const char* tax;
    } kinds[] = {{QString(), "662 646|647 600|133 405", "662 600|-133 405", "133 405"},
                 {QStringLiteral("Stiftelse"), "662 646|662 600|136 495", "662 600|-136 495", "136 495"}};
    for (const auto& [form, taxCost, taxCalculation, computed] : kinds) {
        ExampleClosing closing(RuleSet::K2, company);
        closing.books.company.KundTyp = CompanyType::NonProfit;
        closing.books.company.FtgTyp = form;
        for (const auto& [kind, baseAccount] : {Placed{Blk074, 2512}, Placed{Blk015, 2512}, Placed{Blk064Stift, 2512}, Placed{Blk110, 2129},
                                                Placed{Blk060, 2129}, Placed{Blk073, 2512}, Placed{Blk072, 2512}})
            closing.AddAppendix(kind, baseAccount, kind == Blk015 ? "Skattekostnad" : kind == Blk074 ? "Skatteberäkning" : "Skatt");
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk015), {2170, 1520, 1530}), Kronor(taxCost)) << form;
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {10234, 10237}), Kronor(taxCalculation)) << form;
        const QString unbooked = "Beräknad skatt " + Kronor(computed) + " är inte bokförd.";
        const QStringList findings = Findings(closing).filter(QString(" %1: ").arg(bookedTaxCheckId));
        for (const char* appendix : {"Skattekostnad", "Skatteberäkning"})
            EXPECT_EQ(findings.filter(QString("W %1: ").arg(bookedTaxCheckId)).filter(appendix).filter(unbooked).size(), 1)
                << form << ' ' << appendix << '\n'
                << findings.join('\n').toStdString();
        EXPECT_EQ(findings.filter(QRegularExpression("^E ")), QStringList{}) << findings.join('\n').toStdString();

        const std::vector<ProposalRow> tax{{.account = CInt(8910), .amount = CNum2(10'000), .side = ProposalSide::Debit},
                                           {.account = CInt(2512), .amount = CNum2(10'000), .side = ProposalSide::Credit}};
        Book(closing, "Skatt", tax);
        EXPECT_EQ(Errors(closing).filter(QString("E %1: ").arg(bookedTaxCheckId)).filter("bokförd skatt " + Kronor("10 000")).size(), 2)
            << Errors(closing).join('\n').toStdString();
    }
}

// The warning's advice sends the association to the form whose specification takes booked income that is not taxable, 072, and not to
// its tax adjustments, whose rows go to the return as income and costs besides the books. Members' fees of 52 000 typed there leave
// 662 646 - 52 000 = 610 646 taxable; less the basic deduction 595 646, whose hundreds are 595 600, and 20,6 % of that is 122 693.
TEST(TaxClosing, ANonProfitAssociationTakesItsTaxFreeIncomeOutOnTheFormOfIncomeNotTaxable)
{
    RegisterBlockKinds();
    ExampleClosing closing(RuleSet::K2, company);
    closing.books.company.KundTyp = CompanyType::NonProfit;
    for (const auto& [kind, baseAccount] : {Placed{Blk074, 2512}, Placed{Blk015, 2512}, Placed{Blk064Stift, 2512}, Placed{Blk110, 2129},
                                            Placed{Blk060, 2129}, Placed{Blk073, 2512}, Placed{Blk072, 2512}})
        closing.AddAppendix(kind, baseAccount, kind == Blk015 ? "Skattekostnad" : kind == Blk074 ? "Skatteberäkning" : "Skatt");
    ClosingCheck check(closing);
    check.RunChecks();
    QStringList advice;
    for (const CCheck* finding : check.Visible(CheckFilter::All, true, true))
        if (finding->checkId == bookedTaxCheckId)
            advice << LoadResString(finding->adviceId);
    ASSERT_EQ(advice.size(), 2);
    for (const QString& text : advice) {
        EXPECT_TRUE(text.contains(u"bilagan Ej skattepliktiga intäkter")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"på bilagan Övriga skattemässiga just.")) << text.toStdString();
    }

    EnterCells(FirstOf(closing, Blk072), {{1400, "Medlemsavgifter"}, {1500, "52000"}});
    EXPECT_EQ(ShownCells(FirstOf(closing, Blk015), {2000, 2170, 1520, 1530}), Kronor("53 000|610 646|595 600|122 693"));
    EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {12000, 10234, 10237}), Kronor("-53 000|610 600|-122 693"));
}

// A bookkeeping that books the joinery's tax as the rate times its hundreds, 136 495,60, keeps the öre that the tax drops: each form
// names the 0,60 as they stand, not a krona, and proposes them back, so that after the proposal 8910 books the 136 495 computed and the
// check is content.
TEST(TaxClosing, ATaxBookedWithItsOreIsBookedDownToTheComputedTax)
{
    RegisterBlockKinds();
    ExampleClosing closing(RuleSet::K2, company);
    for (const auto& [kind, baseAccount] : companyForms)
        closing.AddAppendix(kind, baseAccount, kind == Blk015 ? "Skattekostnad" : kind == Blk074 ? "Skatteberäkning" : "Skatt");
    const CNum2 withOre = CNum2::FromText(u"136495.60", u'.');
    Book(closing, "Skatt",
         {{.account = CInt(8910), .amount = withOre, .side = ProposalSide::Debit},
          {.account = CInt(2512), .amount = withOre, .side = ProposalSide::Credit}});
    const QString named = "Beräknad skatt " + Kronor("136 495") + ", bokförd skatt " + Kronor("136 495,60") + ". Differens 0,60.";
    const QStringList taxErrors = Errors(closing).filter(QString("E %1: ").arg(bookedTaxCheckId));
    for (const char* form : {"Skattekostnad", "Skatteberäkning"})
        EXPECT_EQ(taxErrors.filter(form).filter(named).size(), 1) << form << '\n' << taxErrors.join('\n').toStdString();

    EXPECT_EQ(ProposedRows(FirstOf(closing, Blk015)), (QStringList{"2512 debet 0,60", "8910 kredit 0,60"}));
    EXPECT_EQ(ProposedRows(FirstOf(closing, Blk074)), ProposedRows(FirstOf(closing, Blk015)));
    const TransactionProposal correction = ProposalOfAppendix(FirstOf(closing, Blk015));
    Book(closing, correction.text, correction.rows);
    EXPECT_EQ(closing.books.accounts.GetBalance(8910), CNum2(136'495));
    EXPECT_EQ(closing.books.accounts.GetBalance(2512), CNum2(-136'495));
    EXPECT_EQ(Errors(closing).filter(QString("E %1: ").arg(bookedTaxCheckId)), QStringList{});
}

// The booked column of the tax calculation adds up: the joinery's result before appropriations and tax, 658 942, less its excess
// depreciation of 20 000 and its taxes, the income tax of 136 495 and a deferred tax of 5 000 that K3 books on 8940, is the year's result
// of 497 447 printed below them.
TEST(TaxClosing, TheBookedTaxOfTheTaxCalculationIsEveryTaxOfTheYearsResult)
{
    RegisterBlockKinds();
    ExampleClosing closing(RuleSet::K3, company);
    for (const auto& [kind, baseAccount] : companyForms)
        closing.AddAppendix(kind, baseAccount, kind == Blk015 ? "Skattekostnad" : kind == Blk074 ? "Skatteberäkning" : "Skatt");
    Book(closing, "Skatt",
         {{.account = CInt(8910), .amount = CNum2(136'495), .side = ProposalSide::Debit},
          {.account = CInt(2512), .amount = CNum2(136'495), .side = ProposalSide::Credit}});
    // The joinery's chart has neither account; the user makes them from the base chart.
    for (const int base : {8940, 2240})
        ASSERT_TRUE(closing.books.accounts.EnsureBaseChartAccount(base)) << base;
    Book(closing, "Uppskjuten skatt",
         {{.account = CInt(8940), .amount = CNum2(5'000), .side = ProposalSide::Debit},
          {.account = CInt(2240), .amount = CNum2(5'000), .side = ProposalSide::Credit}});
    EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {10195, 10208, 10231, 10228, 10240, 10243}),
              Kronor("658 942|-20 000|0|0|-141 495|497 447"));
    // The check still compares the income tax alone with the tax that the forms compute.
    EXPECT_EQ(Errors(closing).filter(QString("E %1: ").arg(bookedTaxCheckId)), QStringList{});
}

// The deferred tax's inventories in the next year: the table that names 2025 holds what was counted at the end of 2025, with its rate
// and its deferred tax, and the one that names 2024 what 2024's table held, so that the summary's deferred tax and change of each year
// are that year's. The year's own table starts from last year's items. Machines of 500 000 in the books and 400 000 in tax at the end
// of 2025 give 20 600 at 20,6 %, 450 000 against 400 000 at the end of 2024 give 10 300, and stock of 10 000 at the end of 2023 2 060.
TEST(TaxClosing, TheDeferredTaxInventoriesMoveBackAYearIntoTheNextYear)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2& deferred = closing.AddAppendix(Blk075, 2512, "Uppskjuten skatt");
    EnterCells(deferred, {{4100, "Maskiner"},
                          {4200, "500000"},
                          {4300, "400000"},
                          {3100, "Maskiner"},
                          {3200, "450000"},
                          {3300, "400000"},
                          {2100, "Lager"},
                          {2200, "10000"},
                          {2300, "0"}});
    EXPECT_EQ(ShownCells(deferred, {1000, 1010, 1001, 1011, 1002, 1012}), "2023-01-01 - 2023-12-31|" + Kronor("2 060,00") +
                                                                              "|2024-01-01 - 2024-12-31|" + Kronor("10 300,00") +
                                                                              "|2025-01-01 - 2025-12-31|" + Kronor("20 600,00"));
    ASSERT_TRUE(closing.SaveChanges());

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing));
    CBlkData2& next = FirstOf(closing, Blk075);
    EXPECT_EQ(ShownCells(next, {2000, 2100, 2200, 2300, 2550, 2600}),
              "Inventering 2024-01-01 - 2024-12-31|Maskiner|" + Kronor("450 000,00|400 000,00|20,60|10 300,00"));
    EXPECT_EQ(ShownCells(next, {3000, 3100, 3200, 3300, 3550, 3600}),
              "Inventering 2025-01-01 - 2025-12-31|Maskiner|" + Kronor("500 000,00|400 000,00|20,60|20 600,00"));
    EXPECT_EQ(ShownCells(next, {4000, 4100, 4200, 4300, 4550, 4600}),
              "Inventering 2026-01-01 - 2026-12-31|Maskiner|" + Kronor("500 000,00|400 000,00|20,60|20 600,00"));
    EXPECT_EQ(ShownCells(next, {1000, 1010, 1020, 1001, 1011, 1021, 1002, 1012, 1022}),
              "2024-01-01 - 2024-12-31|" + Kronor("10 300,00||") + "2025-01-01 - 2025-12-31|" + Kronor("20 600,00|10 300,00|") +
                  "2026-01-01 - 2026-12-31|" + Kronor("20 600,00|0,00"));
}

// A company that computes its tax in the tax calculation alone carries its loss into the next year as one that also keeps the tax
// cost does. The joinery writes down its equipment by 700 000 as a closing transaction: -61 058 before tax, with the non-deductible
// 20 000, the tax-free 1 000 and the standard income of 4 704 a tax loss of 37 354, which the next year deducts, in the tax
// calculation and in the tax allocation reserves' form alike.
TEST(TaxClosing, TheTaxCalculationAloneCarriesItsLossIntoTheNextYear)
{
    RegisterBlockKinds();
    ExampleClosing closing(RuleSet::K2, company);
    for (const auto& [kind, baseAccount] : companyForms)
        if (kind != Blk015)
            closing.AddAppendix(kind, baseAccount, kind == Blk074 ? "Skatteberäkning" : "Skatt");
    Book(closing, "Nedskrivning inventarier",
         {{.account = CInt(7832), .amount = CNum2(700'000), .side = ProposalSide::Debit},
          {.account = CInt(1229), .amount = CNum2(700'000), .side = ProposalSide::Credit}});
    EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {3510, 10234, 10237}), Kronor("0|-37 354|"));
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing));
    EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {3510}), Kronor("-37 354"));
    EXPECT_EQ(ShownCells(FirstOf(closing, Blk060), {3510}), Kronor("37 354"));
    EXPECT_EQ(Findings(closing).filter("outnyttjade underskott"), QStringList{});
}
