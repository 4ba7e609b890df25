#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/grid/PGrid.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/BrRrTreeList.h"
#include "closing/ui/statements/ForkortadRRDlg.h"
#include "closing/ui/statements/MallDialogView.h"
#include "closing/ui/statements/RRFunkDlg.h"
#include "report/statements/StatementGroups.h"
#include "report/ui/TranslateDlg.h"
#include "report/ui/fixtures/ModalDialogs.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The user of the coming translation dialog types the English text over the old one and saves.
void WhenTranslating(const QString& english)
{
    WhenShown<CTranslateDlg>([english](CTranslateDlg& dialog) {
        auto& field = *dialog.GetItem<CPMultiLineEdit>(CTranslateDlg::EnglishPlain);
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&field, english);
        dialog.EndWithOK();
    });
}

} // namespace

// A heading of the template gets its English text in the translation dialog; an account keeps its name.
TEST(TemplateEditor, TranslatesARowButNoAccount)
{
    TestFrame frame;
    RegisterStatementPages(frame);
    frame.GetBooks().closing.annualReportInEnglish = 1;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    StatementRow* account = nullptr;
    for (StatementRow& row : tree.Nodes())
        if (!account && row.IsAccountRow())
            account = &row;
    ASSERT_TRUE(account);
    StatementRow* heading = tree.FindParentRow(*account);
    ASSERT_TRUE(heading);

    page.GetList().SelectNode(account);
    User().Answer(1);
    ASSERT_TRUE(frame.RunCommand(CBrRrMallDlg::TranslateRow));
    EXPECT_EQ(User().LastText(), "Konton översätts inte.");

    // Ctrl+Ö, as the row's menu says.
    ShowActive(*page.window());
    page.GetList().SelectNode(heading);
    page.GetList().setFocus();
    const QString swedish = heading->text;
    WhenTranslating(QStringLiteral("Fixed assets"));
    ASSERT_EQ(page.GetList().GetCurrentRow(), heading);
    QTest::keyClick(&page.GetList(), Qt::Key_Odiaeresis, Qt::ControlModifier);
    EXPECT_EQ(heading->englishText, "Fixed assets");
    EXPECT_EQ(heading->text, swedish);
    EXPECT_TRUE(frame.GetBooks().closing.IsModified());

    // An empty row has nothing to translate: no dialog comes.
    auto empty = std::make_unique<StatementRow>(heading->level + 1, QString(), NodeKind::EmptyRow, tree.GetNextFreeId());
    StatementRow* emptyRow = tree.InsertAfter(std::move(empty), heading);
    page.RefreshAfterChange();
    page.GetList().SelectNode(emptyRow);
    ASSERT_EQ(page.GetList().GetCurrentRow(), emptyRow);
    WhenTranslating(QStringLiteral("Empty"));
    frame.RunCommand(CBrRrMallDlg::TranslateRow);
    EXPECT_TRUE(emptyRow->englishText.isEmpty());
}

// The gross result of the abbreviated income statement gets its English captions in the same dialog.
TEST(AbbreviatedIncomeStatement, TranslatesTheGrossResultCaptions)
{
    TestFrame frame(RuleSet::K3);
    frame.GetBooks().closing.annualReportInEnglish = 1;
    CForkortadRRDlg dialog;
    dialog.Create();
    EXPECT_TRUE(dialog.GetDlgItem(CForkortadRRDlg::TranslateProfit)->isEnabled());
    WhenTranslating(QStringLiteral("Gross margin"));
    dialog.OnTranslate(dialog.profit, dialog.englishProfit);
    // Stored at once, as every translation is: cancelling the settings keeps it, and the loss's caption too.
    const CBaseBokfData& closing = frame.GetBooks().closing;
    dialog.EndDialog(IdCancel);
    EXPECT_EQ(GetGrossResultText(closing, GrossResult::Profit, Language::English), "Gross margin");
    EXPECT_EQ(GetGrossResultText(closing, GrossResult::Loss, Language::English), "Gross loss");
    EXPECT_EQ(GetGrossResultText(closing, GrossResult::Profit, Language::Swedish), "Bruttovinst");
    EXPECT_TRUE(closing.IsModified());
}

// On the income statement by function "Översätt" translates the row of the current cell, and only while the report is also in English.
TEST(FunctionWorksheet, TranslatesTheRowOfTheCurrentCell)
{
    TestFrame frame;
    RegisterStatementPages(frame);
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.annualReportInEnglish = 1;
    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    CRRFunkData& statement = page.Statement();
    int sales = -1;
    for (int row = 0; row < statement.GetRowCount() && sales < 0; ++row)
        if (statement.GetRowTexts(row).swedish == u"Nettoomsättning")
            sales = row;
    ASSERT_GE(sales, 0);

    ASSERT_TRUE(page.GetItem<CPGrid>(CRRFunkDlg::StatementGrid)->SetCurrentCell(sales, 2));
    WhenTranslating(QStringLiteral("Net sales"));
    ASSERT_TRUE(frame.RunCommand(CRRFunkDlg::TranslateRow));
    EXPECT_EQ(statement.GetRowTexts(sales), (Bilingual{u"Nettoomsättning"_s, u"Net sales"_s}));
    CRRFunkData stored(frame.Data().statements);
    stored.CreateDefaultRows();
    EXPECT_EQ(stored.GetRowTexts(sales).english, u"Net sales") << "kept with the closing";

    closing.annualReportInEnglish = 0;
    EXPECT_FALSE(frame.RunCommand(CRRFunkDlg::TranslateRow));
}

// Only the digital K3 template lacks English: a K3 closing that keeps it on paper has no translation, and one submitted digitally from
// the ordinary K3 template has one. The row's menu and command agree with the translation dialog and with the closing check.
TEST(TemplateEditor, OffersTheTranslationWhereTheTemplateHasEnglish)
{
    const struct {
        bool digitalTemplate, digitalSubmission, offered;
    } cases[] = {{false, false, true}, {true, true, false}, {true, false, false}, {false, true, true}};
    for (const auto& [digitalTemplate, digitalSubmission, offered] : cases) {
        TestFrame frame(RuleSet::K3);
        RegisterStatementPages(frame);
        ClosingSettings& closing = frame.GetBooks().closing;
        closing.annualReportInEnglish = 1;
        auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
        closing.digitalClosing = digitalTemplate;
        closing.digitalSubmission = digitalSubmission;
        StatementRow* heading = nullptr;
        for (StatementRow& row : page.GetTree().Nodes())
            if (!heading && row.IsAccountRow())
                heading = page.GetTree().FindParentRow(row);
        ASSERT_TRUE(heading);
        page.GetList().SelectNode(heading);
        ASSERT_EQ(page.GetList().GetCurrentRow(), heading);
        // The row's menu, as the keyboard's menu key opens it on the selected row.
        QStringList items;
        QTimer::singleShot(0, [&items] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* item : menu->actions())
                    items << item->text();
                menu->close();
            }
        });
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(&page.GetList(), &key);
        EXPECT_EQ(items.contains(u"Översätt ...\tCtrl+Ö"), offered) << digitalTemplate << digitalSubmission;
        EXPECT_EQ(frame.GetCommandState(CBrRrMallDlg::TranslateRow).enabled, offered) << digitalTemplate << digitalSubmission;
        if (offered) {
            ShowActive(*page.window());
            WhenTranslating(QStringLiteral("Assets"));
            ASSERT_TRUE(frame.RunCommand(CBrRrMallDlg::TranslateRow));
            EXPECT_EQ(heading->englishText, "Assets") << digitalTemplate << digitalSubmission;
        }
    }
}
