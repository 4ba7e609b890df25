#include "Util/PUtil/values/StringTable.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/SampleBlocks.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Each call that moves the user is appended to calls as a word and its arguments. The query about
// the income statement is answered with a fixed false and leaves no trace, so it does not show up
// in the expected texts.
struct RecordingNavigator : ICheckNavigator {
    void NavigateToPage(int page) override { calls << QString("page %1").arg(page); }
    void NavigateToPageUnchecked(int page) override { calls << QString("unchecked %1").arg(page); }
    void PostCommand(int command) override { calls << QString("command %1").arg(command); }
    void RunCommandAtField(int command, int field) override { calls << QString("field %1 %2").arg(command).arg(field); }
    void OpenAppendix(const jump::Appendix& appendix) override { calls << QString("cell %1").arg(appendix.cell); }
    bool IsIncomeStatementByFunction() const override { return false; }
    void SelectRubricByTitle(const QString& title) override { calls << "title " + title; }
    void SelectRubricById(const QString& id) override { calls << "id " + id; }
    void FocusControl(int control) override { calls << QString("control %1").arg(control); }
    void FocusGridRow(int control, int row) override { calls << QString("row %1 %2").arg(control).arg(row); }
    void ShowMappingDialogForAccount(int account) override { calls << QString("mapping %1").arg(account); }
    void SelectAccountBalance(const jump::AccountBalance& balance) override
    {
        calls << QString("balance %1%2").arg(balance.account).arg(balance.previousYear ? " fg" : "");
    }
    void SelectTransaction(int number) override { calls << QString("transaction %1").arg(number); }

    QStringList calls;
};

// Returns the finding as a plain CCheck, the type that the list and the navigation cases also hold
// by value. What sets one sort of finding apart must therefore survive in CCheck itself.
CCheck Warning(int group, const QString& detail, int checkId = 1)
{
    return CKopplingsCheck(Severity::Warning, checkId, {.detail = detail}, group);
}

// Flattens the groups and chains in the order that AllFindings gives, and adds " klar" to the
// findings marked as done, so that one comparison covers order and marks.
QStringList Details(const CCheckList& findings)
{
    QStringList details;
    for (const CCheck* finding : findings.AllFindings())
        details << finding->detailText + (finding->done ? " klar" : "");
    return details;
}

// Stands for any form, with all the cells that the checks read.
struct AnyForm : CBlkData2 {
    explicit AnyForm(const BlockSetup& setup) : CBlkData2(setup)
    {
        // The cells 1030, 1940 and 1960 that the tests fill in belong to the run from 1010, where
        // ids are ten apart: 1030 is its third row.
        DeclareCells({cell::Whole(1010).Rows(600, 10), cell::Whole(1321), cell::Check(1005), cell::Check(3005), cell::Long(1280)});
    }
};

class AppendixChecks : public testing::Test, protected SampleBlocks {
protected:
    // Creates a block of the wanted kind from AnyForm in place of the kind's real class, so that a
    // check can be run without that form's own calculations. Number and name are set because the
    // messages quote them, as in "4.1 Namn".
    CBlkData2& Add(BlockKind kind, const QString& number)
    {
        // The factory table outlives this call. The previous factory is kept and put back right
        // after the creation, or later blocks of this kind would also become AnyForm.
        const BlockFactory earlier = SetBlockKind(kind, nullptr);
        RegisterBlockClass<AnyForm>(kind);
        CBlkData2& block = *blocks.CreateBlock(kind);
        SetBlockKind(kind, earlier);
        block.SetAppendixNumberText(number);
        block.SetName("Namn");
        return block;
    }

    // Also requires that the advice of each finding resolves to a text, so a check that points at
    // a missing string fails in whichever test provokes it.
    QStringList Run(void (*check)(CCheckList&, const CBlkData2&), const CBlkData2& block)
    {
        CCheckList findings;
        check(findings, block);
        for (const CCheck* finding : findings.AllFindings())
            EXPECT_NE(LoadResString(finding->adviceId), "");
        return Details(findings);
    }
};

} // namespace

TEST(CheckList, GroupsCountsAndRemembersWhatIsDone)
{
    CCheckList findings;
    findings.AddCheck(CHeaderCheck("Bilagor"));
    EXPECT_TRUE(findings.HasOnlyHeaders());
    // A chained finding hangs on another one and has no element of its own in the list, but it is
    // listed right after its owner.
    CCheck withChain = Warning(6, "c");
    withChain.chain = {Warning(6, "Varv")};
    for (const CCheck& finding :
         {Warning(6, "a"), Warning(noGroup, "varv"), CBrBalansCheck(1, {.detail = "varv"}, 7), withChain, Warning(6, "varv")})
        findings.AddCheck(finding);
    // The header, group 6, the finding without a group and group 7. The three findings added to
    // group 6 share one element although others were added in between.
    EXPECT_EQ(findings.GetElements().size(), 4u);

    // "WARV" matches "Varv": case is ignored, and V and W count as the same letter. The second
    // mark has the right text but id 2, while the finding "a" has id 1, so it marks nothing.
    findings.ApplyDoneMarks({{.checkId = 1, .doneBy = "AL", .detailText = "WARV"}, {.checkId = 2, .detailText = "a"}});
    // One mark settles one finding, the first match in list order. The later "varv" findings stay
    // open.
    EXPECT_THAT(Details(findings), ElementsAre("", "a", "c", "Varv klar", "varv", "varv", "varv"));
    EXPECT_EQ(findings.CountErrorsAndWarnings().errors, 1);
    // The open warnings are "a", "c" and two "varv". The chained "Varv", now done, is left out of
    // the count.
    EXPECT_EQ(findings.CountErrorsAndWarnings().warnings, 4);
    EXPECT_EQ(findings.CountErrorsAndWarnings().Text(), "1 fel och 4 varningar");
    EXPECT_EQ((CheckCounts{.errors = 0, .warnings = 1}).Text(), "0 fel och 1 varning");
    // Only the mark that found its finding is collected again; the one with id 2 is gone.
    ASSERT_EQ(findings.CollectDoneMarks().size(), 1);
    EXPECT_EQ(findings.CollectDoneMarks().first().doneBy, "AL");
}

TEST(Check, LeadsToItsPlace)
{
    constexpr Severity warning = Severity::Warning;
    // An expected text lists the calls in order: the page is opened before anything on it is
    // selected. The first two account findings both begin with 24, yet check 37 leads to page
    // 11006 and check 12 to 11005, so the account's first digits do not settle the page alone. An
    // empty text means that activating the finding goes nowhere.
    const std::pair<CCheck, const char*> cases[] = {
        {CHeaderCheck("Rubrik"), ""},
        {CBilageCheck(warning, 1, {}, 1, {{BlockKind::Blk001, 0}, 60}), "cell 60"},
        {CBilageCheck(warning, 1, {}, 1, theAppendixList), "cell 0"},
        {CBrRrCheck(warning, 37, {.detail = "2440 Skuld"}, 1), "unchecked 11006"},
        {CBrRrCheck(warning, 12, {.detail = "24401 Skuld"}, 1), "unchecked 11005"},
        {CBrRrCheck(warning, 12, {.detail = "3010"}, 1), "page 11006"},
        {Warning(1, "1930 Bank"), "page 11004, mapping 1930"},
        {CTransDlgCheck(warning, 1, {}, 1, std::nullopt), "page 12003"},
        {CTransDlgCheck(warning, 1, {}, 1, 4), "page 12003, transaction 4"},
        {CNotCheck(warning, 1, {}, 1, "Noter", ""), "page 13002, title Noter"},
        {CARTranslationCheck(1, {}, 1, ""), ""},
        {CDigitalARCheck(warning, 1, {}, 1, ""), "page 13002"},
        {CKontoSaldoCheck(warning, 1, {}, 1, {.account = 1930, .previousYear = true}), "page 11004, balance 1930 fg"},
        {CDigitalProgramInst({}, 1, 1634), "field 33057 1634"},
        {CDigitalProgramInst({}, 1), "command 33057"},
        {CDigitalGrunduppgifterCheck(1, {}, 1, 8073), "page 11003, control 8073"},
        {CDigitalGrunduppgifterCheck(1, {}, 1, 8073, 2), "page 11003, row 8073 2"},
    };
    for (const auto& [finding, expected] : cases) {
        // A new navigator for each case, so that calls from one do not end up in the next.
        RecordingNavigator navigator;
        finding.Activate(navigator);
        EXPECT_EQ(navigator.calls.join(", "), expected);
    }
}

TEST_F(AppendixChecks, NameAFormThatDoesNotFitTheYearOrTheCompany)
{
    const CBlkData2& calendarForm = Add(BlockKind::Blk122, "4.1");
    EXPECT_THAT(Run(CheckPayrollTaxAppendixType, calendarForm), IsEmpty());
    books.SetYear(0, u"2024-07-01", u"2025-06-30");
    EXPECT_THAT(Run(CheckPayrollTaxAppendixType, calendarForm),
                ElementsAre("4.1: Bilagan Löneskatt, kalenderår används trots att vallkoret är brutet."));
    // A long first year from 1 January to 31 December is a calendar year to these forms: month and day decide.
    books.SetYear(0, u"2024-01-01", u"2025-12-31");
    EXPECT_THAT(Run(CheckPayrollTaxAppendixType, calendarForm), IsEmpty());
    EXPECT_THAT(Run(CheckPayrollTaxAppendixType, Add(BlockKind::Blk123, "4.3")),
                ElementsAre("4.3: Bilagan Löneskatt, brutet används trots att vallkoret är ett kalenderår."));

    const CBlkData2& companyForm = Add(BlockKind::Blk064, "4.2");
    using enum CompanyType;
    // The same form is checked against four company types, of which two give a finding. The type
    // is read at each run, so changing it on the books is enough.
    for (const auto& [type, count] : {std::pair{LimitedCompany, 0}, {Partnership, 1}, {NonProfit, 1}, {SoleTrader, 0}}) {
        books.company.KundTyp = type;
        EXPECT_EQ(Run(CheckTaxAdjustmentAppendixType, companyForm).size(), count);
    }
    // The same answer without a block, for whoever is about to make one.
    books.company.KundTyp = LimitedCompany;
    // Relies on the year set above, which counts as a calendar year: that makes Blk123 wrong and
    // Blk122 right. Blk074 is bound neither to a type of year nor to a type of company here.
    for (const auto& [kind, wrong] : {std::pair{BlockKind::Blk064HB, true},
                                      {BlockKind::Blk064Stift, true},
                                      {BlockKind::Blk064, false},
                                      {BlockKind::Blk123, true},
                                      {BlockKind::Blk122, false},
                                      {BlockKind::Blk074, false}})
        EXPECT_EQ(IsFormWrongForClosing(books, kind), wrong) << int(kind);
}

TEST_F(AppendixChecks, ComparePensionTaxWithTheLedgerAndTheAccruedFees)
{
    // The ledger has -400 and the form 450. The signs are opposite by convention, so the
    // difference is 450 - 400 = 50.
    books.AddAccount(7533, -400);
    const CBlkData2& tax = Add(BlockKind::Blk122, "4.1");
    tax.Int(1280) = 7533;
    tax.Num(1321) = 450;
    tax.Num(1030) = 30;
    EXPECT_THAT(Run(CheckPayrollTaxAgainstForaAppendix, tax), ElementsAre("4.1 Namn: Differens på konto 7533: 50,00"));

    // Now the form agrees with the ledger, which leaves the comparison with the fees form as the
    // sole possible source of a finding.
    tax.Num(1321) = 400;
    const CBlkData2& fees = Add(BlockKind::Blk124, "4.2");
    fees.Num(1940) = 50;
    fees.Num(1960) = 20;
    EXPECT_THAT(Run(CheckPayrollTaxAgainstForaAppendix, tax), IsEmpty());
    // The amounts are unchanged; ticking this box alone turns the pair from agreeing to differing.
    fees.Check(1005) = true;
    EXPECT_THAT(Run(CheckPayrollTaxAgainstForaAppendix, tax), ElementsAre("4.1 Namn och  4.2 Namn."));
    // The presence of a form of this kind is enough to silence the comparison, although it has no
    // amounts.
    Add(BlockKind::Blk116, "4.3");
    EXPECT_THAT(Run(CheckPayrollTaxAgainstForaAppendix, tax), IsEmpty());
}

TEST(FormCheck, FindsWhereAFormAndItsTemplateDisagree)
{
    struct Careless : CBlkData2 {
        explicit Careless(const BlockSetup& setup) : CBlkData2(setup)
        {
            DeclareCells(
                {cell::Text(1000).Rows(35), cell::Amount(1100).Rows(35), cell::Check(1200), cell::Amount(1500), cell::Amount(1600)});
            DeclareRowRange({1000, 1134, 5});
        }
    };
    SampleBlocks sample;
    // Built directly, without the collection or a factory. The kind given here decides which
    // templates the declared cells are compared with.
    const Careless block({sample.blocks.context, BlockKind::Blk001});
    // Cells 1500 and 1600 are both declared without a place in the templates. Listing 1600 as
    // unplaced exempts it, so 1500 alone is reported. ElementsAre also fixes the order of the
    // faults.
    EXPECT_THAT(FindFormFaults(block, {.unplaced = {1600}}),
                ElementsAre("cell 1300 is placed but not declared", "cell 1200 is placed as another type",
                            "offers a page that it cannot add", "cell 1500 is declared but not placed",
                            "cell 1000 begins a row range that does not match the rows"));
}
