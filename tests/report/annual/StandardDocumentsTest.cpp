/*
 * Checks which standard documents a report is given, using a template of eight rubrics and books
 * with 5000 on account 1220. DefaultReport loads the template afresh, has the proposal made and
 * returns it as an outline, so a test can change the closing settings between calls. The tick test
 * works the same template through the dialog's list, and the last test reads finished documents
 * directly.
 */
#include "report/annual/control/StandardDocuments.h"

#include "report/annual/fixtures/TestReport.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

struct StandardDocuments : testing::Test, TestReport {
    StandardDocuments() { books.AddAccount(1220, 5000); }

    void LoadDocuments()
    {
        ctrl.DeleteData();
        ASSERT_TRUE(LoadTemplate(R"(
            \RUB1 "Balansräkning" \K2DEFAULT \K3DEFAULT \ALT "a" \K2ALT \K3ALT
            \RUB1 "Kassaflöde" \DEFAULT "STORT" \ALT "a" \K2ALT \K3ALT
            \RUB1 "Noter"
            \RUB2 "Årsbokslut" \DOCID "S3298" \K2DEFAULT \K3DEFAULT \ALT "a" \K2ALT \K3ALT
            \RUB2 "Byggnader" \DEFAULT "ÅR 1110..1119" \DOCID "S1370" \ALT "a" \K2ALT \K3ALT
            \RUB3 "Taxering" \ALT "a" \K2ALT \K3ALT
            \RUB2 "Inventarier" \DEFAULT "ÅR 1220..1229" \DOCID "S1390" \ALT "a" \K2ALT \K3ALT
            \RUB2 "Samlad" \DOCID "S7000" \ALT "a" \K2ALT \K3ALT)"));
    }
    QString DefaultReport()
    {
        // A failed ASSERT in LoadDocuments leaves only that method, so the proposal is still
        // tried; one that fails shows as an empty outline.
        LoadDocuments();
        return CreateDefaultReport(ctrl) ? Outline(Data()) : QString();
    }
};

QString Ticks(const CArSTree& list)
{
    QString ticks;
    for (const CArSItem& item : list.GetRows())
        ticks += item.checked ? 'x' : '-';
    return ticks;
}

TEST_F(StandardDocuments, TheProposalFollowsRuleSetSizeAndBalances)
{
    // Inventarier comes in because 1220 lies in 1220..1229, while Byggnader asks for 1110..1119
    // and stays out.
    EXPECT_EQ(DefaultReport(), "Balansräkning Noter(Inventarier)");
    EXPECT_TRUE(ctrl.IsDataModified());

    books.closing.balanceSheetType = BalanceSheetType::Abbreviated;
    EXPECT_EQ(DefaultReport(), "Balansräkning Noter(Samlad)");

    books.closing.balanceSheetType = BalanceSheetType::Full;
    books.closing.framework = RuleSet::K3;
    books.closing.largerCompany = 1;
    EXPECT_EQ(DefaultReport(), "Balansräkning Kassaflöde Noter(Inventarier)");

    // largerCompany is still 1 from the step before, yet Kassaflöde drops out with the change of
    // rule set.
    books.closing.framework = RuleSet::K2AnnualAccounts;
    EXPECT_EQ(DefaultReport(), "Balansräkning");
}

TEST_F(StandardDocuments, ATickBringsParentsAndSubDocumentsAlong)
{
    books.closing.reportKind = ReportKind::AnnualReport;
    LoadDocuments();
    CArSTree list(ctrl, CArSTree::Ticks::Existing);
    list.SetChecked(2, true);
    EXPECT_EQ(Ticks(list), "--xxxxx");
    list.SetChecked(2, false);
    // Row 3 is Byggnader, as the outline below shows: Årsbokslut stands before it in the template
    // but has no row here.
    list.SetChecked(3, true);
    EXPECT_EQ(Ticks(list), "--xx---");
    ASSERT_TRUE(list.CreateMarkedDocuments());
    EXPECT_EQ(Outline(Data()), "Noter(Byggnader)");

    CArSTree again(ctrl, CArSTree::Ticks::Existing);
    EXPECT_FALSE(again.SetChecked(3, false));
    EXPECT_EQ(User().LastText(), "Du kan inte ta bort skapade standarddokument i dialogen.");
    EXPECT_EQ(Ticks(again), "--xx---");
}

TEST_F(StandardDocuments, FindsTheAuditFirmInTheAuditorsDocuments)
{
    const QString table = R"(\ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \TEXT "" \RAD "valtrevisionsbolagsnamn" "%1" )";
    // Both tables carry the same row name; only the value under S4307 is returned, and the
    // lookup's capitals do not matter.
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \DOCID "S1" )" + table.arg("Fel") + R"(\RUB1 "B" \DOCID "S4307" )" + table.arg("Revision AB")));
    EXPECT_EQ(GetAuditDocumentValues(Data(), u"ValtRevisionsbolagsnamn"), QStringList{"Revision AB"});
}

} // namespace
