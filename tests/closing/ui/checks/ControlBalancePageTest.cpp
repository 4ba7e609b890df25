#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/DNum.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/base/views/DialogView.h"
#include "closing/store/BokfData.h"
#include "closing/ui/checks/CheckCommands.h"
#include "closing/ui/checks/ControlBalanceDlg.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ControlBalanceFrame : TestFrame {
    explicit ControlBalanceFrame(RuleSet rules = RuleSet::K2) : TestFrame(rules) { RegisterClosingChecks(*this); }
    ControlBalanceFrame(RuleSet rules, const ClosingSource& source) : TestFrame(rules, source) { RegisterClosingChecks(*this); }
    CKontrollBalansDlg& OpenPage() { return Open<CKontrollBalansDlg>(Page::ControlBalance); }
};

// The grid's row whose caption is the text, or -1.
int FindRow(const CKontrollBalansBRGridData& rows, QStringView caption)
{
    for (int row = 0; row < rows.GetRowCount(); ++row)
        if (rows.GetCellText(row, CKontrollBalansBRGridData::Caption).trimmed() == caption)
            return row;
    return -1;
}

} // namespace

TEST(ControlBalancePage, AdjustsARowAndKeepsTheSheetInBalance)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    CKontrollBalansBRGridData& rows = page.BalanceRows();
    ASSERT_GT(rows.GetRowCount(), 0);
    int editable = -1;
    for (int row = 0; row < rows.GetRowCount() && editable < 0; ++row)
        if (!rows.IsCellReadOnly(row, CKontrollBalansBRGridData::Adjustment))
            editable = row;
    ASSERT_GE(editable, 0);
    const QString equityBefore = page.GetItemText(CKontrollBalansDlg::ControlEquity);
    rows.SetCellText(editable, CKontrollBalansBRGridData::Adjustment, u"-1000"_s);
    EXPECT_EQ(rows.GetCellText(editable, CKontrollBalansBRGridData::Adjustment), "-1\u00A0000");
    const CNum2 expected = CNum2(-1000);
    EXPECT_EQ(
        *page.ControlData().GetControlBalanceAdjustment(CKBBRHandler::GetRowAt(page.Trees().adjustment, rows.PositionOf(editable))->id),
        expected);
    const QString equityAdjusted = page.GetItemText(CKontrollBalansDlg::ControlEquity);
    EXPECT_NE(equityAdjusted, equityBefore);
    EXPECT_TRUE(frame.Data().IsModified());
    // One that does not read, with a point for the comma, is refused with a word and the row keeps its adjustment.
    User().boxes.clear();
    EXPECT_FALSE(rows.SetCellText(editable, CKontrollBalansBRGridData::Adjustment, u"100.25"_s));
    EXPECT_EQ(User().Texts(), QStringList{InvalidNumberText()});
    EXPECT_EQ(rows.GetCellText(editable, CKontrollBalansBRGridData::Adjustment), "-1\u00A0000");
    EXPECT_EQ(page.GetItemText(CKontrollBalansDlg::ControlEquity), equityAdjusted);
    // Nothing in the equity headings is typed into: their adjustment follows from the others.
    const int equity = FindRow(rows, u"Aktiekapital");
    ASSERT_GE(equity, 0);
    EXPECT_TRUE(rows.IsCellReadOnly(equity, CKontrollBalansBRGridData::Adjustment));
}

// An adjustment typed that does not read stays in its cell, with the cursor, for the user to correct.
TEST(ControlBalancePage, ATypedAdjustmentThatDoesNotReadStaysToBePutRight)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    CKontrollBalansBRGridData& rows = page.BalanceRows();
    int editable = -1;
    for (int row = 0; row < rows.GetRowCount() && editable < 0; ++row)
        if (!rows.IsCellReadOnly(row, CKontrollBalansBRGridData::Adjustment))
            editable = row;
    ASSERT_GE(editable, 0);
    const GridCell cell{editable, CKontrollBalansBRGridData::Adjustment};
    const QString held = rows.GetCellText(cell.row, cell.col);
    rows.SetCurrentCell(cell.row, cell.col);
    rows.GetGrid()->setFocus();
    TypeText(u"100.25");
    User().boxes.clear();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(User().Texts(), QStringList{InvalidNumberText()});
    EXPECT_EQ(rows.GetCellText(cell.row, cell.col), held);
    EXPECT_EQ(rows.GetCurrentCell(), cell);
    const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field) << "the cell's editor lost the focus";
    EXPECT_EQ(field->text(), u"100.25"_s);
}

// The sheet is in whole kronor: a typed amount with öre shows and counts as it is stored, at once.
TEST(ControlBalancePage, RoundsATypedAdjustmentToWholeKronor)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    CKontrollBalansBRGridData& rows = page.BalanceRows();
    int editable = -1;
    for (int row = 0; row < rows.GetRowCount() && editable < 0; ++row)
        if (!rows.IsCellReadOnly(row, CKontrollBalansBRGridData::Adjustment))
            editable = row;
    ASSERT_GE(editable, 0);
    const auto control = [&] { return CNum2::FromText(rows.GetCellText(editable, CKontrollBalansBRGridData::Control)); };
    rows.SetCellText(editable, CKontrollBalansBRGridData::Adjustment, u"0"_s);
    const CNum2 unadjusted = control();
    const int id = CKBBRHandler::GetRowAt(page.Trees().adjustment, rows.PositionOf(editable))->id;
    const struct {
        QString typed, shown;
        int stored;
    } cases[] = {{u"14999,50"_s, u"15\u00A0000"_s, 15000}, {u"1234,60"_s, u"1\u00A0235"_s, 1235}, {u"-10,49"_s, u"-10"_s, -10}};
    for (const auto& [typed, shown, stored] : cases) {
        rows.SetCellText(editable, CKontrollBalansBRGridData::Adjustment, typed);
        EXPECT_EQ(rows.GetCellText(editable, CKontrollBalansBRGridData::Adjustment), shown) << typed;
        EXPECT_EQ(*page.ControlData().GetControlBalanceAdjustment(id), CNum2(stored)) << typed;
        EXPECT_EQ(control(), unadjusted + CNum2(stored)) << typed;
    }
}

// Every company form's balance sheet has its equity total, a partnership's, a sole trader's and an årsbokslut's the owners' "Eget kapital
// vid räkenskapsårets slut". The example's equity is 100 000 + 674 704,05 + 464 618,53 = 1 239 322,58; an adjustment of an asset moves it,
// and its own rows take none.
TEST(ControlBalancePage, ShowsTheEquityOfEveryCompanyForm)
{
    const struct {
        RuleSet rules;
        CompanyType company;
    } cases[] = {{RuleSet::K2, CompanyType::LimitedCompany},
                 {RuleSet::K2AnnualAccounts, CompanyType::Partnership},
                 {RuleSet::K2, CompanyType::Partnership},
                 {RuleSet::K2, CompanyType::SoleTrader},
                 {RuleSet::K3, CompanyType::Partnership}};
    for (const auto& [rules, company] : cases) {
        ControlBalanceFrame frame(rules);
        frame.GetBooks().company.KundTyp = company;
        ASSERT_TRUE(frame.Data().statements.LoadBrRrTemplates(TemplateSource::Standard));
        CKontrollBalansDlg& page = frame.OpenPage();
        EXPECT_EQ(page.GetItemText(CKontrollBalansDlg::TotalAdjustment), "0") << int(rules) << int(company);
        EXPECT_EQ(page.GetItemText(CKontrollBalansDlg::ControlEquity), "1\u00A0239\u00A0323") << int(rules) << int(company);
        CKontrollBalansBRGridData& rows = page.BalanceRows();
        // The year's result is equity, whose adjustment follows from the others.
        const int result = FindRow(rows, u"Årets resultat");
        ASSERT_GE(result, 0);
        EXPECT_TRUE(rows.IsCellReadOnly(result, CKontrollBalansBRGridData::Adjustment)) << int(rules) << int(company);
        const int receivables = FindRow(rows, u"Kundfordringar");
        ASSERT_GE(receivables, 0);
        rows.SetCellText(receivables, CKontrollBalansBRGridData::Adjustment, u"1000"_s);
        EXPECT_EQ(page.GetItemText(CKontrollBalansDlg::TotalAdjustment), "1\u00A0000") << int(rules) << int(company);
        EXPECT_EQ(page.GetItemText(CKontrollBalansDlg::ControlEquity), "1\u00A0240\u00A0323") << int(rules) << int(company);
    }
}

TEST(ControlBalancePage, ShowsEveryRowOnlyWhenAskedTo)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    const int used = page.BalanceRows().GetRowCount();
    page.SetAllRows(true);
    EXPECT_GT(page.BalanceRows().GetRowCount(), used);
    EXPECT_EQ(FindRow(page.BalanceRows(), u"BALANSRÄKNING"), -1);
    page.SetAllRows(false);
    EXPECT_EQ(page.BalanceRows().GetRowCount(), used);
}

// "Alla" lasts while the closing is open; the closing read anew starts with "Endast använda".
TEST(ControlBalancePage, ShowsEveryRowWhileTheClosingStaysOpen)
{
    ControlBalanceFrame frame;
    frame.OpenPage().GetItem<QAbstractButton>(CKontrollBalansDlg::AllRows)->click();
    const int all = frame.OpenPage().BalanceRows().GetRowCount();
    frame.Open(Page::LockAndExport);
    EXPECT_TRUE(frame.OpenPage().GetItem<QAbstractButton>(CKontrollBalansDlg::AllRows)->isChecked());
    EXPECT_EQ(frame.OpenPage().BalanceRows().GetRowCount(), all);
    ASSERT_TRUE(frame.CloseClosingWindows());
    ASSERT_TRUE(frame.Data().SaveChanges());
    ASSERT_TRUE(frame.example.Reopen().IsOpened());
    CKontrollBalansDlg& reopened = frame.OpenPage();
    EXPECT_TRUE(reopened.GetItem<QAbstractButton>(CKontrollBalansDlg::UsedRows)->isChecked());
    EXPECT_LT(reopened.BalanceRows().GetRowCount(), all);
}

TEST(ControlBalancePage, FetchesTheSignersAndAsksBeforeReplacingThem)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    CKontrollBalansData& data = page.ControlData();
    data.boardSignatories = {{u"Eva Ek"_s, u"Ordförande"_s}};
    User().Answer(u"&Nej");
    page.ImportControlBalancePersons();
    EXPECT_EQ(User().LastText(), "Personerna som redan är inlagda kommer att tas bort vid import.\r\n\r\nVill du fortsätta importen?");
    EXPECT_EQ(data.boardSignatories.size(), 1);
    User().Answer(u"&Ja");
    page.ImportControlBalancePersons();
    const CStyrelseKontaktArray& contacts = frame.GetBooks().company.Board;
    int signers = 0;
    for (int index = 0; index < contacts.GetCount(); ++index)
        signers += contacts.GetAt(index)->signsAnnualReport.GetValue() == 1 &&
                   int(contacts.GetAt(index)->role) < int(BoardRole::AuthorisedAuditor);
    EXPECT_EQ(data.boardSignatories.size(), signers);
}

TEST(ControlBalancePage, AsksBeforeChangingALockedClosing)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    frame.GetBooks().closing.closingLocked = 1;
    User().Answer(u"Nej");
    page.GetDlgItem(CKontrollBalansDlg::Place)->setFocus();
    TypeText(u"U");
    EXPECT_EQ(User().boxes.size(), 1U);
    EXPECT_EQ(User().LastText(), "Vallkoret är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(QString(frame.Data().controlBalance.place), "");
}

TEST(ControlBalancePage, ChecksFromItsHeaderButton)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    ASSERT_TRUE(dynamic_cast<CKontrollBalansDialogView*>(page.GetHostView()));
    EXPECT_EQ(page.GetHostView()->GetDocumentTitle(), u"KontrollBalansräkning"_s);
    QPushButton* check = nullptr;
    for (QPushButton* button : page.GetHostView()->findChildren<QPushButton*>())
        if (button->text() == u"Kontrollera ... ")
            check = button;
    ASSERT_TRUE(check);
    check->click();
    CKontrollBalansChecks expected(frame.Data());
    expected.Run();
    EXPECT_EQ(User().LastText(),
              expected.GetTexts().isEmpty() ? u"Inga fel hittades."_s : "Följande hittades:\r\n\r\n" + expected.GetText());
}

// Fetching the persons replaces what the page holds: a locked closing is unlocked first, and one opened for reading only keeps them.
TEST(ControlBalancePage, FetchesTheSignersOnlyIntoAClosingThatMayChange)
{
    ControlBalanceFrame frame;
    CStyrelseKontakt member;
    member.firstName = u"Eva"_s;
    member.lastName = u"Ek"_s;
    member.role = BoardRole::Member;
    member.signsAnnualReport = 1;
    frame.GetBooks().company.Board.Add(member);
    CKontrollBalansDlg& page = frame.OpenPage();
    CKontrollBalansData& data = page.ControlData();
    const QList<CKontrollBalansStyrelseKontakt> typed{{u"Per Ek"_s, u"Ledamot"_s}};
    data.boardSignatories = typed;
    CBaseBokfData& closing = frame.GetBooks().closing;
    auto* fetch = page.GetItem<QAbstractButton>(CKontrollBalansDlg::ImportPersons);

    closing.closingLocked = 1;
    User().Answer(u"Nej");
    fetch->click();
    EXPECT_EQ(User().LastText(), "Vallkoret är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(data.boardSignatories, typed);
    EXPECT_TRUE(closing.IsLocked(LockScope::Closing));

    User().Answer(u"Ja").Answer(u"&Ja");
    fetch->click();
    EXPECT_EQ(User().LastText(), "Personerna som redan är inlagda kommer att tas bort vid import.\r\n\r\nVill du fortsätta importen?");
    ASSERT_EQ(data.boardSignatories.size(), 1);
    EXPECT_EQ(data.boardSignatories.front().name, "Eva Ek");
    EXPECT_FALSE(closing.IsLocked(LockScope::Closing));

    data.boardSignatories = typed;
    frame.GetBooks().company.LasSkriv = false;
    const size_t asked = User().boxes.size();
    fetch->click();
    EXPECT_EQ(User().boxes.size(), asked);
    EXPECT_EQ(data.boardSignatories, typed);
}

// A date typed short, as "30/11", is no date: it is refused with a word and the date that stood comes back, so that the sheet is never
// saved without the date that the field seemed to hold.
TEST(ControlBalancePage, RefusesATypedTextThatIsNoDate)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    const auto type = [&](int id, const char* typed) {
        QWidget* field = page.GetDlgItem(id);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
    };
    type(CKontrollBalansDlg::Date, "261130");
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_EQ(page.ControlData().date.ToStringFullYear(), "2026-11-30");
    const struct {
        int id;
        const char* typed;
        QString before;
    } cases[] = {{CKontrollBalansDlg::Date, "30/11", u"2026-11-30"_s},
                 {CKontrollBalansDlg::Date, "2026-02-29", u"2026-11-30"_s},
                 {CKontrollBalansDlg::SignatureDate, "31/12", QString()}};
    for (const auto& [id, typed, before] : cases) {
        User().boxes.clear();
        type(id, typed);
        EXPECT_EQ(User().Texts(), QStringList{u"Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD."_s}) << typed;
        EXPECT_EQ(page.GetItemText(id), before) << typed;
        const CDDate& date = id == CKontrollBalansDlg::Date ? page.ControlData().date : page.ControlData().signatureDate;
        EXPECT_EQ(date.ToStringFullYear(), before) << typed;
        EXPECT_TRUE(date.HasDate() || date.IsEmpty()) << typed;
    }
}

// A sum shows the adjustments of the rows it adds up, so that across every sum row balance and adjustment make the control value, and
// down the column the adjustments make the sum: an adjustment of the bank reaches "Summa kassa och bank", "Summa omsättningstillgångar"
// and "SUMMA TILLGÅNGAR" alike.
TEST(ControlBalancePage, SumsTheAdjustmentsOfTheRowsItAddsUp)
{
    ControlBalanceFrame frame;
    CKontrollBalansDlg& page = frame.OpenPage();
    CKontrollBalansBRGridData& rows = page.BalanceRows();
    const int bankSum = FindRow(rows, u"Summa kassa och bank");
    ASSERT_GT(bankSum, 0);
    int bank = bankSum - 1;
    while (bank >= 0 && rows.IsCellReadOnly(bank, CKontrollBalansBRGridData::Adjustment))
        --bank;
    ASSERT_GE(bank, 0);
    rows.SetCellText(bank, CKontrollBalansBRGridData::Adjustment, u"-12501"_s);
    const auto number = [&](int row, int column) { return CNum2::FromText(rows.GetCellText(row, column)); };
    for (const QStringView sum : {u"Summa kassa och bank", u"Summa omsättningstillgångar", u"SUMMA TILLGÅNGAR"}) {
        const int row = FindRow(rows, sum);
        ASSERT_GE(row, 0) << sum;
        EXPECT_EQ(rows.GetCellText(row, CKontrollBalansBRGridData::Adjustment), u"-12\u00A0501"_s) << sum;
        EXPECT_EQ(number(row, CKontrollBalansBRGridData::Balance) + number(row, CKontrollBalansBRGridData::Adjustment),
                  number(row, CKontrollBalansBRGridData::Control))
            << sum;
    }
    // The sum of a heading that nothing in it adjusts stays blank, and a second call counts nothing twice.
    page.Trees().Recalculate();
    const int fixedSum = FindRow(rows, u"Summa anläggningstillgångar");
    ASSERT_GE(fixedSum, 0);
    EXPECT_EQ(rows.GetCellText(fixedSum, CKontrollBalansBRGridData::Adjustment), QString());
    rows.SetCellText(bank, CKontrollBalansBRGridData::Adjustment, u"-12501"_s);
    EXPECT_EQ(rows.GetCellText(FindRow(rows, u"SUMMA TILLGÅNGAR"), CKontrollBalansBRGridData::Adjustment), u"-12\u00A0501"_s);
}

// A row with an amount stays under "Endast använda" also where nothing below it has one: the year's result, not yet booked, and in the
// one file the debit balances of the supplier and tax debts, which the balance sheet shows among the receivables. In the other the
// equity has fallen below half the share capital, where the control balance sheet is drawn up at all.
TEST(ControlBalancePage, ShowsEveryRowWithAnAmountAmongTheUsedOnes)
{
    const struct {
        QString file, name;
        QStringList rows;
    } cases[] = {
        {u"Granlid_Verkstad_AB.se"_s, u"Granlid Verkstad AB"_s, {u"Övriga fordringar 36\u00A0125"_s, u"Årets resultat 203\u00A0846"_s}},
        {u"Granhults_Design_AB.se"_s, u"Granhults Design AB"_s, {u"Årets resultat -58\u00A0613"_s}}};
    for (const auto& [file, name, rows] : cases) {
        ControlBalanceFrame frame(
            RuleSet::K2,
            {.sieFile = SourceFolder() + u"/tools/walkthrough/foreign/"_s + file, .name = name, .orgNumber = u"556000-0019"_s});
        CKontrollBalansDlg& page = frame.OpenPage();
        const auto rowsWithAmounts = [&] {
            QStringList shown;
            const CKontrollBalansBRGridData& grid = page.BalanceRows();
            for (int row = 0; row < grid.GetRowCount(); ++row)
                if (!grid.GetCellText(row, CKontrollBalansBRGridData::Balance).isEmpty())
                    shown << grid.GetCellText(row, CKontrollBalansBRGridData::Caption).trimmed() + u' ' +
                                 grid.GetCellText(row, CKontrollBalansBRGridData::Balance);
            return shown;
        };
        const QStringList used = rowsWithAmounts();
        for (const QString& row : rows)
            EXPECT_TRUE(used.contains(row)) << file << ' ' << row;
        page.SetAllRows(true);
        EXPECT_EQ(rowsWithAmounts(), used) << file;
    }
}
