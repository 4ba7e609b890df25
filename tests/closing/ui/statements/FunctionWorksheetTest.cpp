#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/PUtil/grid/fixtures/GridTesting.h"
#include "Util/PUtil/values/DNum.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/statements/AvrDiffMallDlg.h"
#include "closing/ui/statements/FordDlg.h"
#include "closing/ui/statements/MallDialogView.h"
#include "closing/ui/statements/RRFunkDlg.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

namespace {

constexpr int roundingDialog = 255;

struct WorksheetFrame : TestFrame {
    explicit WorksheetFrame(RuleSet rules = RuleSet::K2) : TestFrame(rules) { RegisterStatementPages(*this); }
    // The worksheet of a closing whose income statement is by function.
    CRRFunkDlg& OpenByFunction()
    {
        GetBooks().closing.incomeStatementType = IncomeStatementType::ByFunction;
        return Open<CRRFunkDlg>(Page::FunctionTemplate);
    }
};

// The index of the statement's row of the type, -1 when it has none.
int RowOf(const CRRFunkData& statement, FunctionRowType type)
{
    for (int index = 0; index < statement.GetRowCount(); ++index)
        if (statement.GetCell(index) == statement.FindByType(type))
            return index;
    return -1;
}

} // namespace

TEST(FunctionWorksheet, ShowsWhatThereIsToSpreadAndWhatIsLeft)
{
    WorksheetFrame frame;
    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    const CKontoHanterare& accounts = frame.GetBooks().accounts;
    CNum2 personnel;
    for (const CKonto& account : accounts.All())
        if (account.KONTONR >= 7000 && account.KONTONR <= 7899)
            personnel += accounts.GetBalanceWithTransactions(account);
    ASSERT_FALSE(personnel.IsZero());
    EXPECT_EQ(CNum2(page.toSpread), personnel);
    EXPECT_EQ(CNum2(page.left), personnel - CNum2(page.Statement().GetDistributedAmounts()[Year::Current]));
}

TEST(FunctionWorksheet, ADistributionKeySpreadsItsCostsOverTheFunctionsAndTheRestIsLeft)
{
    WorksheetFrame frame;
    Books& books = frame.GetBooks();
    CNum2 covered, rest;
    for (const CKonto& account : books.accounts.All())
        if (account.KONTONR >= 7000 && account.KONTONR <= 7899)
            (account.KONTONR < 7500 ? covered : rest) += books.accounts.GetBalanceWithTransactions(account);
    ASSERT_FALSE(covered.IsZero());
    ASSERT_FALSE(rest.IsZero());
    CFordelningsNyckel wages("Löner", "7000..7499", 0);
    wages.goods = CNum2(75);
    wages.administration = CNum2(25);
    books.distributionKeys.clear();
    books.distributionKeys.Add(wages);
    books.closing.distributionKeysUsed = 1;

    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    const CRRFunkData& statement = page.Statement();
    const auto distribution = [&](FunctionRowType type) {
        for (int index = 0; index < statement.GetRowCount(); ++index)
            if (statement.GetCell(index) == statement.FindByType(type))
                return CNum2::FromText(statement.GetCellText(index, FunctionColumn::Distribution));
        return CNum2::Empty();
    };
    const CNum2 goods = distribution(FunctionRowType::CostOfGoodsSold), administration = distribution(FunctionRowType::Administration);
    EXPECT_EQ(goods + administration, covered);
    EXPECT_LE(std::abs(administration.ToDouble() - covered.ToDouble() / 4), 0.01);
    EXPECT_TRUE(distribution(FunctionRowType::Selling).IsEmpty() || distribution(FunctionRowType::Selling).IsZero());
    EXPECT_EQ(CNum2(page.toSpread), covered + rest);
    EXPECT_EQ(CNum2(page.left), rest);
}

TEST(FunctionWorksheet, SwitchesTemplatesBackAndForth)
{
    WorksheetFrame frame;
    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    CBaseBokfData& closing = frame.GetBooks().closing;
    const int before = closing.functionTemplateIndex;
    closing.SetModified(false);
    page.OnSwitchTemplate();
    EXPECT_NE(closing.functionTemplateIndex, before);
    EXPECT_TRUE(closing.IsModified());
    page.OnSwitchTemplate();
    EXPECT_EQ(closing.functionTemplateIndex, before);
    EXPECT_GT(page.Statement().GetRowCount(), 0);
}

TEST(FunctionWorksheet, AK3ClosingByNatureShowsThatTemplateInstead)
{
    WorksheetFrame frame(RuleSet::K3);
    frame.GetBooks().closing.incomeStatementType = IncomeStatementType::ByNature;
    frame.NavigateToPage(Page::FunctionTemplate);
    CBaseBokfData& closing = frame.GetBooks().closing;
    ASSERT_EQ(closing.framework, RuleSet::K3);
    const CDialogView* view = frame.pages.GetView(PageView::Templates);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetPath().GetLastId(), Page::IncomeTemplate);
}

// A closing opened read-only is never saved: the worksheet and its keys take nothing that would be lost, and the template switch says
// why it does nothing.
TEST(FunctionWorksheet, AReadOnlyClosingTakesNoEntries)
{
    WorksheetFrame frame;
    Books& books = frame.GetBooks();
    books.closing.distributionKeysUsed = 1;
    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    const auto editableCells = [&page] {
        int editable = 0;
        for (int row = 0; row < page.GridData().GetRowCount(); ++row)
            for (int col = 0; col < page.GridData().GetColCount(); ++col)
                editable += page.GridData().IsCellReadOnly(row, col) ? 0 : 1;
        return editable;
    };
    ASSERT_GT(editableCells(), 0);
    books.company.LasSkriv = false;
    EXPECT_EQ(editableCells(), 0);
    const int shownTemplate = books.closing.functionTemplateIndex;
    page.OnSwitchTemplate();
    EXPECT_EQ(User().LastText(), "Vallkoret är låst för ändringar.");
    EXPECT_EQ(books.closing.functionTemplateIndex, shownTemplate);
    CFordDlg keys;
    keys.Create();
    EXPECT_FALSE(keys.MayEdit());
    books.company.LasSkriv = true;
}

// The rows that take the rounding differences are the closing's: on a locked closing the page's button says so and opens no dialog, where
// the dialog moved them in the locked closing.
TEST(FunctionWorksheet, ALockedClosingKeepsItsRoundingRows)
{
    WorksheetFrame frame;
    Books& books = frame.GetBooks();
    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    const QList<const StatementRow*> candidates = ListRoundingRowCandidates(frame.Data().statements, RoundingSide::IncomeStatement);
    ASSERT_GT(candidates.size(), 1);
    const int other =
        books.closing.roundingRows.incomeStatement == candidates.constLast()->id ? candidates.constFirst()->id : candidates.constLast()->id;
    const RoundingRows before = books.closing.roundingRows;
    books.closing.closingLocked = 1;
    ModalScript script({{roundingDialog, [other](CPDialog& dialog) {
                             auto& rounding = static_cast<CAvrDiffMallDlg&>(dialog);
                             rounding.ChooseRow(CAvrDiffMallDlg::IncomeNowRow, other);
                             rounding.EndWithOK();
                         }}});
    page.OnCommand(CRRFunkDlg::RoundingDifferences);
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(User().LastText(), "Vallkoret är låst för ändringar.");
    EXPECT_EQ(books.closing.roundingRows.incomeStatement, before.incomeStatement);
    EXPECT_TRUE(books.closing.IsLocked(LockScope::Closing));
}

// With the keys on, each recalculation puts this year's distribution anew from the keys, so the worksheet takes no entry there that
// would be gone at once; last year's distribution is still the user's to enter.
TEST(FunctionWorksheet, WithTheKeysOnThisYearsDistributionIsTheKeysAndLastYearsIsEntered)
{
    WorksheetFrame frame(RuleSet::K3);
    Books& books = frame.GetBooks();
    books.closing.incomeStatementType = IncomeStatementType::ByFunction;
    for (CFordelningsNyckel& key : books.distributionKeys)
        if (key.heading == u"Personalkostnader") {
            key.goods = CNum2(50);
            key.selling = CNum2(20);
            key.administration = CNum2(30);
        }
    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    const CRRFunkData& statement = page.Statement();
    const int selling = RowOf(statement, FunctionRowType::Selling);
    ASSERT_GE(selling, 0);
    const int thisYear = static_cast<int>(FunctionColumn::Distribution), lastYear = static_cast<int>(FunctionColumn::DistributionPrev);
    EXPECT_FALSE(page.GridData().IsCellReadOnly(selling, thisYear));

    books.closing.distributionKeysUsed = 1;
    page.RefreshStatement();
    const QString byKeys = statement.GetCellText(selling, FunctionColumn::Distribution);
    ASSERT_FALSE(CNum2::FromText(byKeys).IsZero());
    EXPECT_TRUE(page.GridData().IsCellReadOnly(selling, thisYear));
    ASSERT_FALSE(page.GridData().IsCellReadOnly(selling, lastYear));
    ASSERT_TRUE(page.GridData().SetCellText(selling, lastYear, "1000"));
    EXPECT_EQ(CNum2::FromText(statement.GetCellText(selling, FunctionColumn::DistributionPrev)), CNum2(1000));
    EXPECT_EQ(CNum2(page.leftPrev), CNum2(page.toSpreadPrev) - CNum2(1000));
    EXPECT_EQ(statement.GetCellText(selling, FunctionColumn::Distribution), byKeys);
    // An amount that does not read, with a point for the comma, is refused with a word and the cell keeps its own.
    User().boxes.clear();
    EXPECT_FALSE(page.GridData().SetCellText(selling, lastYear, "100.25"));
    EXPECT_EQ(User().Texts(), QStringList{InvalidNumberText()});
    EXPECT_EQ(CNum2::FromText(statement.GetCellText(selling, FunctionColumn::DistributionPrev)), CNum2(1000));
}

// Last year's distribution pasted from a spreadsheet: one copied cell is the amount, and what is left to spread follows it; a row of
// cells is refused with a word and the cell keeps its amount, where 1 200 and 300 ran together into 1 200 300.
TEST(FunctionWorksheet, APastedAmountFromASpreadsheetIsTakenAndARowIsRefused)
{
    WorksheetFrame frame(RuleSet::K3);
    auto& page = frame.OpenByFunction();
    const CRRFunkData& statement = page.Statement();
    const int selling = RowOf(statement, FunctionRowType::Selling);
    ASSERT_GE(selling, 0);
    const int lastYear = static_cast<int>(FunctionColumn::DistributionPrev);
    ASSERT_FALSE(page.GridData().IsCellReadOnly(selling, lastYear));
    ShowActive(*page.window());
    auto& grid = *page.GetItem<CPGrid>(CRRFunkDlg::StatementGrid);
    const CNum2 toSpread(page.toSpreadPrev);
    const auto paste = [&](const QString& text) {
        User().boxes.clear();
        ClickCell(grid, selling, lastYear);
        QGuiApplication::clipboard()->setText(text);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        PressKey(Qt::Key_Tab);
    };
    paste(QStringLiteral("1 200\r\n"));
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_EQ(CNum2::FromText(statement.GetCellText(selling, FunctionColumn::DistributionPrev)), CNum2(1200));
    EXPECT_EQ(CNum2(page.leftPrev), toSpread - CNum2(1200));

    paste(QStringLiteral("1 200\t300\r\n"));
    EXPECT_EQ(User().Texts(), QStringList{"Det som klistras in innehåller flera värden, åtskilda av tabbar eller radbrytningar, men fältet "
                                          "tar ett tal. Kopiera ett värde i taget."});
    EXPECT_EQ(CNum2::FromText(statement.GetCellText(selling, FunctionColumn::DistributionPrev)), CNum2(1200));
    EXPECT_EQ(CNum2(page.leftPrev), toSpread - CNum2(1200));
}

// A large company's cost of goods of a hundred and fifty million on a page as narrow as at 1024 x 768 beside the navigation: each
// amount stands whole, where the columns kept their share of the page and showed "-209 822 00…", and the grid scrolls sideways.
TEST(FunctionWorksheet, ALargeCompanysAmountsStandWholeOnANarrowPage)
{
    WorksheetFrame frame(RuleSet::K3);
    auto& page = frame.OpenByFunction();
    const int goods = RowOf(page.Statement(), FunctionRowType::CostOfGoodsSold);
    ASSERT_GE(goods, 0);
    ASSERT_TRUE(page.GridData().SetCellText(goods, static_cast<int>(FunctionColumn::Distribution), "150000000"));
    ASSERT_TRUE(page.GridData().SetCellText(goods, static_cast<int>(FunctionColumn::DistributionPrev), "-209822000"));
    ShowActive(*page.window());
    auto& grid = *page.GetItem<CPGrid>(CRRFunkDlg::StatementGrid);
    page.window()->resize(700, 560);
    QApplication::processEvents();
    const QFontMetrics metrics(grid.font());
    QStringList cut;
    for (int col = static_cast<int>(FunctionColumn::Balance); col < page.GridData().GetColCount(); ++col)
        for (int row = 0; row < page.GridData().GetRowCount(); ++row)
            if (const QString text = page.GridData().GetCellText(row, col);
                metrics.horizontalAdvance(text) + cellPadding.left() + cellPadding.right() > grid.columnWidth(col))
                cut << QString("%1 (%2)").arg(text, page.GridData().GetColumnTitle(col));
    EXPECT_EQ(cut, QStringList());
    EXPECT_EQ(page.Statement().GetCellText(goods, FunctionColumn::Distribution).size(), QString("150 000 000,00").size());
}
