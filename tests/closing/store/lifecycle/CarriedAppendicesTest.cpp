/*
 * Checks how appendices from an older template are fitted to the current one: their text and row
 * number are rewritten for the rule set, and a row number that no longer agrees with the balance
 * sheet is noticed. Both tests push an outdated text and number into the example's appendix tree
 * through MainAppendix and then call the code under test. The tree is changed in place, so what
 * one step writes is still there for the next.
 */
#include "closing/store/lifecycle/CarriedAppendices.h"
#include "closing/store/StandInForms.h"
#include "closing/store/fixtures/ExampleClosing.h"

namespace {

class CarriedAppendices : public testing::Test {
protected:
    StandInForms forms;
    ExampleClosing data;

    // A main appendix of the example, that of the text or else the first, made to look like one of an older template.
    CBilageNodeInfo& MainAppendix(const QString& text, int rowId)
    {
        // The first main appendix is the fallback; a later one replaces it only when its text
        // matches, so the last match wins.
        CBilageNodeInfo* found = nullptr;
        for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
            if (node.IsMainAppendix() && (!found || node.text == text))
                found = &node;
        }
        if (!found)
            throw std::logic_error("The example has no main appendix");
        found->text = text;
        // The appendix must hold this one number alone, as the test reads rowIds[0].
        found->ClearRowIds();
        found->AddRowId(rowId);
        return *found;
    }
};

TEST_F(CarriedAppendices, TakeTheRowNamesOfTheRuleSet)
{
    const struct {
        QString text;
        int rowId;
        RuleSet rules;
        QString newText;
        int newRowId;
    } cases[] = {{"Skattefordringar", 40, RuleSet::K3, "Aktuell skattefordran", 43},
                 {"Skattefordringar", 40, RuleSet::K2, "Skattefordringar", 40},
                 {"Skulder till koncernföretag", 105, RuleSet::K2, "Skulder till koncernföretag", 105},
                 {"Skulder till koncernföretag", 99, RuleSet::K2, "Skulder till koncernföretag", 96},
                 {"övriga skulder", 112, RuleSet::K3, "Övriga kortfristiga skulder", 110},
                 {"Övriga skulder", 111, RuleSet::K2AnnualAccounts, "Övriga skulder", 111}};
    for (const auto& [text, rowId, rules, newText, newRowId] : cases) {
        CBilageNodeInfo& node = MainAppendix(text, rowId);
        RenameAppendixRowsForRuleSet(data, rules);
        EXPECT_EQ(node.text, newText) << text.toStdString();
        EXPECT_EQ(node.rowIds[0], newRowId) << text.toStdString();
    }
}

TEST_F(CarriedAppendices, NoticeARowThatTheTemplateHasMoved)
{
    const StatementRow* reserves = data.statements.balanceSheet.FindRowByText(u"Periodiseringsfonder");
    ASSERT_TRUE(reserves);
    EXPECT_FALSE(StatementRowsMoved(data));

    // A number 1000 above the balance sheet's own acts as the outdated one.
    MainAppendix("Periodiseringsfonder", reserves->id + 1000);
    EXPECT_TRUE(StatementRowMoved(data, "Periodiseringsfonder"));
    EXPECT_TRUE(StatementRowsMoved(data));
    // Rows that two headings share tell nothing.
    MainAppendix("Kassa och bank", 1);
    EXPECT_FALSE(StatementRowMoved(data, "Kassa och bank"));
}

} // namespace
