/*
 * Drives the dialog that traces which accounts make up a cell's amount. TraceFrame opens it on a
 * cell's formula; the helpers then choose and enter intervals as its buttons would, and the tests
 * read back the formula it builds, the trace text, or the lines that reach the print preview. The
 * trace text carries the print engine's @ codes, so the same text serves both screen and paper.
 * The dialog works on the frame's report and statements, so the frame has to outlive it.
 */
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/Books.h"
#include "closing/model/Konto.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/editor/ARSparaKontoDlg.h"
#include "report/ui/fixtures/ModalDialogs.h"
#include "support/ScriptedUser.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CARSparaKontoDlg;

struct TraceFrame : TestFrame {
    // The dialog as the editor opens it on a cell.
    std::unique_ptr<Dlg> Open(const QString& cell)
    {
        auto dialog = std::make_unique<Dlg>(Data().GetReport(), Data().statements);
        // The cell's content has to be in place before Create, as the dialog sets up its intervals
        // and options from it.
        dialog->inputFormula = cell;
        dialog->Create();
        return dialog;
    }
};

QString Formula(const Dlg& dialog)
{
    return dialog.GetItemText(Dlg::Formula);
}

void SelectInterval(Dlg& dialog, int row)
{
    // The handler is called by hand after the row is set, so the dialog takes in the new choice
    // whether or not a selection made by code notifies it.
    dialog.GetItem<CPList>(Dlg::Intervals)->SetCurSel(row);
    dialog.OnIntervalSelChange();
}

void EnterInterval(Dlg& dialog, const QString& from, const QString& to)
{
    dialog.SetItemText(Dlg::From, from);
    dialog.SetItemText(Dlg::To, to);
    dialog.OnAddInterval();
}

} // namespace

TEST(AccountTrace, TrimsATextToItsAccountDigits)
{
    // Only a whole item of the list is removed, along with its comma. In 2010..2019,2010 the text
    // 2010 also begins the interval, which has to stay. With nothing left between the marks the
    // result is empty.
    const struct {
        QString text, removed, trimmed;
    } cases[] = {{"#B1910..1979#", "", "1910..1979"},
                 {"#B2010..2019,2010#", "2010", "2010..2019"},
                 {"#B1910..1979,2010#", "1910..1979", "2010"},
                 {"#B#", "", ""}};
    for (const auto& [text, removed, trimmed] : cases)
        EXPECT_EQ(TrimToAccountDigits(text, removed), trimmed) << text;
}

TEST(AccountTrace, BuildsTheFormulaFromIntervals)
{
    TraceFrame frame;
    auto dialog = frame.Open({});
    EXPECT_EQ(dialog->GetTraceText(), "@fEj godkänd formel@n");
    EnterInterval(*dialog, "1910", "1979");
    EXPECT_EQ(Formula(*dialog), "#B1910..1979#");
    // Equal ends are written as one account, not as 2010..2010. The pair is added beside the first
    // one, so the first add must not leave its own interval chosen: adding with an interval chosen
    // changes that interval.
    EnterInterval(*dialog, "2010", "2010");
    EXPECT_EQ(Formula(*dialog), "#B1910..1979,2010#");
    // Two intervals give three rows: the last is blank and stands for a new interval.
    EXPECT_EQ(dialog->GetItem<CPList>(Dlg::Intervals)->GetCount(), 3);
    SelectInterval(*dialog, 1);
    dialog->OnRemoveInterval();
    EXPECT_EQ(Formula(*dialog), "#B1910..1979#");
    SelectInterval(*dialog, 0);
    dialog->OnRemoveInterval();
    // Removing the last interval empties the formula altogether instead of leaving #B#.
    EXPECT_EQ(Formula(*dialog), "");
}

TEST(AccountTrace, RemovesTheSingleAccountNotThePartOfAnInterval)
{
    TraceFrame frame;
    auto dialog = frame.Open("#B2010..2019,2010#");
    // Row 1 is the single 2010. A plain search for that text would hit the start of 2010..2019
    // first.
    SelectInterval(*dialog, 1);
    dialog->OnRemoveInterval();
    EXPECT_EQ(Formula(*dialog), "#B2010..2019#");
}

// The fields show what the interval buttons work on: the chosen interval's accounts with their names, and a "to" that follows a
// greater "from".
TEST(AccountTrace, TheFieldsShowTheIntervalToChange)
{
    TraceFrame frame;
    auto dialog = frame.Open("#B3000..3799#");
    const auto shown = [&dialog](int id) { return dialog->GetItem<QLineEdit>(id)->text(); };
    SelectInterval(*dialog, 0);
    EXPECT_EQ(shown(Dlg::From), "3000 - Försäljning inom Sverige");
    EXPECT_TRUE(shown(Dlg::To).startsWith(u"3799"));
    // The fields now hold number and name together, and are still read as the numbers 3000 and
    // 3799.
    dialog->OnAddInterval();
    EXPECT_EQ(Formula(*dialog), "#B3000..3799#") << "changed into itself";
    // Row 1 is the blank row after the only interval; choosing it empties the fields, and the next
    // add then makes a new interval instead of changing the first.
    SelectInterval(*dialog, 1);
    EXPECT_EQ(shown(Dlg::From), "");

    dialog->SetItemText(Dlg::From, u"5000");
    dialog->SetItemText(Dlg::To, u"4000");
    // Raises "to" from 4000 to 5000, so both ends are equal and the add below writes the single
    // account 5000.
    dialog->OnCtrlCommitted(Dlg::From);
    EXPECT_EQ(shown(Dlg::To), "5000");
    dialog->OnAddInterval();
    EXPECT_EQ(Formula(*dialog), "#B3000..3799,5000#");
}

TEST(AccountTrace, TheOptionsRewriteTheFormula)
{
    TraceFrame frame;
    auto dialog = frame.Open("#B1910..1979#");
    dialog->GetItem<QAbstractButton>(Dlg::PreviousYear)->click();
    EXPECT_EQ(Formula(*dialog), "#BF1910..1979#");
    EXPECT_TRUE(dialog->GetTraceText().contains("@v10Föregående års saldo (F)@R"));

    auto signs = frame.Open("#B!1910#");
    // The "!" in the formula is what ticks KeepSign. The two sign options exclude each other:
    // reversing puts "-" where "!" stood and clears the tick.
    EXPECT_TRUE(signs->GetItem<CPCheckButton>(Dlg::KeepSign)->isChecked());
    signs->GetItem<QAbstractButton>(Dlg::ReverseSign)->click();
    EXPECT_EQ(Formula(*signs), "#B-1910#");
    EXPECT_FALSE(signs->GetItem<CPCheckButton>(Dlg::KeepSign)->isChecked());
}

TEST(AccountTrace, ShowsTheAccountsAndTheirSum)
{
    TraceFrame frame;
    auto dialog = frame.Open("#K1910..1979#");
    const QString trace = dialog->GetTraceText();
    EXPECT_TRUE(trace.startsWith("@fBeräkningsrad:@n #K1910..1979#@R@fEgenskaper för kontointervall:@n@R@v10Kontointervall används (K)@R"))
        << trace;
    // Only fixed parts of the trace are compared here, since the account rows between them depend
    // on the frame's books.
    EXPECT_TRUE(trace.contains("@fKontonummer:@hSaldo till kontonummer:@53@v55Baskontonummer:@n@R")) << trace;
    EXPECT_TRUE(trace.contains("@fSumma: @h")) << trace;
    dialog->EndWithOK();
    EXPECT_EQ(dialog->resultFormula, "#K1910..1979#");
}

// The sum is the formula's value, as the cell computes it: 60 350 in the bank less a share capital of 25 000 is 35 350.
TEST(AccountTrace, SumsAFormulaOfSeveralTermsAsTheCellDoes)
{
    TraceFrame frame;
    frame.GetBooks().accounts.FindOrAddAccount(1930).BOKSALDO = 60'350_kr;
    // The share capital is a credit and is held as a negative balance, but the formula reads it as
    // plus 25 000: 60 350 less 25 000 is 35 350. Without that turn of sign the difference would be
    // 85 350. Half of 35 350 is the 17 675 of the last case.
    frame.GetBooks().accounts.FindOrAddAccount(2081).BOKSALDO = -25'000_kr;
    // The balances are written straight into the accounts, so results computed from them earlier
    // have to be dropped by hand.
    frame.GetBooks().accounts.InvalidateResults();
    const struct {
        QString formula, sum;
    } cases[] = {{"#K1930#", u"60\u00A0350,00"_s}, {"#K1930#-#K2081#", u"35\u00A0350,00"_s}, {"(#K1930#-#K2081#)/2", u"17\u00A0675,00"_s}};
    for (const auto& [formula, sum] : cases) {
        const QString trace = frame.Open(formula)->GetTraceText();
        EXPECT_TRUE(trace.endsWith("@fSumma: @h" + sum + "@53@n")) << trace.toStdString();
    }
}

TEST(AccountTrace, ACellWithOtherContentIsOverwrittenOnlyAfterAsking)
{
    TraceFrame frame;
    // The answer has to be scripted before Open, because the question comes up while the dialog is
    // being created.
    User().Answer(u"OK");
    auto dialog = frame.Open("#Soliditet#");
    EXPECT_TRUE(User().LastText().startsWith("Du har valt \"Spåra konto\" till en cell som innehåller referensen '#Soliditet#'."));
    EXPECT_EQ(Formula(*dialog), "");

    auto typed = frame.Open({});
    EnterInterval(*typed, "3000", "3799");
    // Closing without OK after a change asks first; Ja then stores the formula just as OK would.
    User().Answer(u"Ja");
    typed->reject();
    EXPECT_EQ(User().LastText(), "Ska de ändringar du gjort sparas?");
    EXPECT_EQ(typed->resultFormula, "#B3000..3799#");
}

TEST(AccountTrace, PrintsTheTraceUnderItsTitle)
{
    TraceFrame frame;
    auto dialog = frame.Open(QStringLiteral("#B1910..1979#"));
    QStringList printed;
    // The preview is modal, so what to do with it is set up before OnPrint: collect its lines,
    // then close it so that OnPrint can return. The lambda writes to a local variable, which has
    // to live until then. Should the preview never open, the list stays empty and the ASSERT below
    // stops the test.
    WhenShown<CModalPreviewDlg>([&printed](CModalPreviewDlg& preview) {
        for (const QStringList& page : PrintedLines(preview.GetJob()))
            printed << page;
        preview.EndDialog(IdCancel);
    });
    dialog->OnPrint();
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_TRUE(printed.join(u'\n').contains(u"Spåra konton"));
    EXPECT_TRUE(std::ranges::any_of(printed, [](const QString& line) { return line.startsWith(u"Summa:"); }))
        << printed.join(u'\n').toStdString();
}

// An account's name prints as the bookkeeping's file gave it, on the screen and on paper: an at sign in it once read as a code of
// the print engine, where "@k" set the rest in italics without its "k" and "@p" ended the page.
TEST(AccountTrace, PrintsAnAccountsNameAsTheFileGaveIt)
{
    for (const QString& name : {u"Företagskonto kund@kvisten.se"_s, u"Bank @p Storgatan"_s, u"Konto @@ 2"_s}) {
        SCOPED_TRACE(name.toStdString());
        // A new frame for each name, so that no round sees the account as an earlier one left it.
        TraceFrame frame;
        frame.GetBooks().accounts.FindOrAddAccount(1930).KONTONAMN = name;
        auto dialog = frame.Open(QStringLiteral("#K1930..1930#"));
        QStringList printed;
        WhenShown<CModalPreviewDlg>([&printed](CModalPreviewDlg& preview) {
            for (const QStringList& page : PrintedLines(preview.GetJob()))
                printed << page;
            preview.EndDialog(IdCancel);
        });
        dialog->OnPrint();
        EXPECT_TRUE(std::ranges::any_of(printed, [&name](const QString& line) { return line.startsWith(u"1930 "_s + name); }))
            << printed.join(u'\n').toStdString();
    }
}

// The account fields list the accounts of the chosen chart; a chosen row reads "1910 - Kassa" and counts as its number.
TEST(AccountTrace, ChoosesAccountsFromTheChart)
{
    TraceFrame frame;
    auto dialog = frame.Open(QString());
    // With the own accounts chosen, a new interval gets the letter K, as the last check shows; the
    // earlier tests that leave the choice alone get B.
    dialog->GetItem<QAbstractButton>(Dlg::OwnAccounts)->click();
    CPComboDialogList list;
    dialog->FillComboList(Dlg::From, list, QStringLiteral("kassa"), ComboFill::Filtered);
    ASSERT_GE(list.GetCount(), 1);
    const QString row = list.GetRowText(0);
    EXPECT_TRUE(row.startsWith(u"19")) << row.toStdString();
    EXPECT_EQ(dialog->GetComboHeaderText(Dlg::From), "Kontonr\tKontonamn");

    // A list row is number, tab, name. It is rebuilt here as the field shows a chosen row, and the
    // same account at both ends gives a single number in the formula.
    const QString number = row.section(u'\t', 0, 0);
    EnterInterval(*dialog, number + " - " + row.section(u'\t', 1), number + " - " + row.section(u'\t', 1));
    EXPECT_EQ(Formula(*dialog), "#K" + number + "#");
}
