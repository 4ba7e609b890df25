// The statement rows that have a note in the template, and the K2 translation lines for the notes' opening values.

#include "NoteLists.h"
#include "DigitalInputs.h"

#include "closing/store/fixtures/ExampleClosing.h"
#include "common/TemplateLine.h"
#include "report/annual/control/ReportCtrl.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

TEST(StatementNoteList, NamesTheNotesOfTheRows)
{
    const DigitalInputs inputs;
    ExampleClosing closing;
    ASSERT_TRUE(closing.GetReport().LoadTemplate(inputs.Path(u"ardokk2digital.mal")));
    StatementTree& balance = closing.statements.GetTree(StatementKind::BalanceSheet);
    for (StatementRow& row : balance.Nodes())
        row.noteReference.clear();
    EXPECT_EQ(GetStatementNoteList(closing), "\r\n") << "no row has a reference";

    StatementRow& fixedAssets = *balance.FindRowByElementName(u"MateriellaAnlaggningstillgangarAbstract");
    fixedAssets.kind = NodeKind::Folder;
    fixedAssets.noteReference = QStringLiteral("@11");
    StatementRow& total = *balance.FindRowByElementName(u"MateriellaAnlaggningstillgangar");
    total.noteReference = QStringLiteral("@17"); // a sum row gives no line, and the note of the name must be there
    EXPECT_EQ(GetStatementNoteList(closing), "\r\nNotMateriellaAnlaggningstillgangar\t@11\r\n");
}

TEST(BrRrTranslation, TheOpeningValuesOfTheNotes)
{
    const DigitalInputs inputs;
    ResetBrRrTranslationState();
    EXPECT_EQ(BuildK2BrRrTranslationText(), "Byggnader och mark\tIngående anskaffningsvärden\t#BF1110..1119#\r\n"
                                            "Byggnader och mark\tIngående avskrivningar\t#BF1119#");
    EXPECT_TRUE(User().boxes.empty());

    const TempFolder empty;
    SetDigitalInputFolder(empty.Path());
    EXPECT_EQ(BuildK2BrRrTranslationText(), "");
    EXPECT_EQ(User().Texts().size(), 1);
}
