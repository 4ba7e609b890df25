#include "app/base/BokBaseApp.h"
#include "app/base/help/HelpSystem.h"
#include "app/main/FrameCommands.h"
#include "app/main/MainFrame.h"
#include "app/main/Registration.h"
#include "app/main/fixtures/AppendixInTheFrame.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/AppendixListView.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "blocks/ui/fixtures/ShownBlock.h"
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/transactions/TransDlg.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// The window that holds the proposal's transaction dialog.
constexpr int proposalContainer = 1403;

// A consultancy's books that hold neither a tax cost (8910) nor a tax liability (2510-2518).
struct ConsultancyHolder {
    ExampleClosing example{RuleSet::K2,
                           {.sieFile = SourceFolder() + u"/tools/walkthrough/foreign/Saltsjö_Konsult_AB.se"_s,
                            .name = u"Saltsjö Konsult AB"_s,
                            .orgNumber = u"559321-0544"_s}};
};

// Its closing in the main window as the program wires it, with the tax calculation under the tax liabilities.
struct ConsultancyInTheFrame : AppendixInTheFrame<ConsultancyHolder> {
    ConsultancyInTheFrame() : AppendixInTheFrame(Blk074, 2512, u"Skatteberäkning"_s), taxCalculation(appendix) {}

    CBlkData2* taxCalculation = nullptr;
};

// "Konto debet 179529,00", each row of the transaction, an empty account as "-".
QStringList Rows(const CTrans& transaction)
{
    QStringList rows;
    for (const CTransRad& row : transaction.rows) {
        const bool debit = !row.GetDebit().IsEmpty() && !row.GetDebit().IsZero();
        rows << QString("%1 %2 %3")
                    .arg(row.account == 0 ? u"-"_s : QString::number(row.account))
                    .arg(debit ? u"debet"_s : u"kredit"_s)
                    .arg((debit ? row.GetDebit() : row.GetCredit()).ToText(NumberMode::Plain));
    }
    return rows;
}

} // namespace

// The year's result before tax is 871 512 (the vouchers on 3000-8899); its hundreds 871 500 at 20,6 % give 179 529. "Föreslå
// transaktion" of the tax calculation proposes that tax on rows without an account where the chart has none, names the accounts
// first, and books nothing when cancelled.
TEST(TaxProposal, AChartWithoutTheTaxAccountsGetsTheTaxOnEmptyRowsAndTheAccountsNamed)
{
    ConsultancyInTheFrame wired;
    wired.OpenFromList(*wired.taxCalculation);
    ASSERT_TRUE(wired.frame.GetCommandState(ProposeTransactionCommand).enabled);

    const int count = wired.example.books.transactions.GetCount();
    QStringList proposed;
    QString text;
    ModalScript script({{proposalContainer, [&](CPDialog& container) {
                             auto* dialog = container.findChild<CTransDlg*>();
                             ASSERT_TRUE(dialog);
                             proposed = Rows(dialog->WorkingCopy());
                             text = dialog->WorkingCopy().text;
                             container.reject();
                         }}});
    ASSERT_TRUE(wired.frame.RunCommand(ProposeTransactionCommand));
    EXPECT_EQ(script.shown, QList<int>{proposalContainer});
    EXPECT_EQ(proposed, (QStringList{u"- debet 179529,00"_s, u"- kredit 179529,00"_s}));
    EXPECT_EQ(text, u"Skatteberäkning"_s);
    EXPECT_TRUE(User().Texts().contains(u"Kontona 8910 och 2512 finns inte i kontoplanen. Lägg upp kontona, eller ange andra konton på "
                                        u"de tomma raderna i förslaget."_s))
        << User().Texts().join(u'|').toStdString();
    EXPECT_EQ(wired.example.books.transactions.GetCount(), count);
    EXPECT_FALSE(wired.taxCalculation->transactionCreated);
}

// The loss carried forward lowers the taxable result and is written with its minus sign here, where the tax cost form takes it
// without: 100 000 typed as it stands there is refused and named with its sign, and the tax stays that of 871 500; -100 000 leaves
// 771 500, at 20,6 % 158 929.
TEST(TaxProposal, RefusesALossCarriedForwardTypedWithoutItsMinusSign)
{
    ConsultancyInTheFrame wired;
    wired.OpenFromList(*wired.taxCalculation);
    auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
    ASSERT_TRUE(view);
    constexpr CellId loss = 3510, taxable = 10234, tax = 10237;
    view->GetDocument().GoToCell(loss);
    User().boxes.clear();
    TypeIntoCell(*view, u"100000"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(User().Texts(),
              QStringList{u"Outnyttjat underskott från föregående år skrivs med minustecken på skatteberäkningen, eftersom det minskar det "
                          u"skattemässiga resultatet (på skattekostnaden skrivs det utan). Skriv -100\u00A0000."_s});
    EXPECT_EQ(view->GetEdit().cellId, loss);
    const auto shown = [&wired](CellId id) { return wired.taxCalculation->FindCell(id)->GetDisplayText(); };
    EXPECT_EQ(shown(loss), u"0"_s);
    EXPECT_EQ(shown(taxable), u"871\u00A0500"_s);

    view->GetEdit().SetTextValue(u"-100000"_s);
    view->GetEdit().setModified(true);
    QTest::keyClick(&view->GetEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(loss), u"-100\u00A0000"_s);
    EXPECT_EQ(shown(taxable), u"771\u00A0500"_s);
    EXPECT_EQ(shown(tax), u"-158\u00A0929"_s);
}

// The tax cost form and the tax allocation reserves deduct the loss carried forward and take it without a sign: -5 000 typed there,
// as the tax calculation writes it, is refused and named as 5 000, where it raised the example's taxable result of 590 629 to 595 629
// and so taxed a loss; 5 000 lowers the taxable result, and the basis of the reserve, by 5 000.
TEST(TaxProposal, TheTaxCostAndReserveFormsRefuseALossTypedWithAMinusSign)
{
    const struct {
        BlockKind kind;
        int account;
        QString title, message;
        CellId loss, lowered;
    } forms[] = {{Blk015, 2512, u"Skattekostnad och skatteskuld"_s,
                  u"Outnyttjat underskott från föregående år skrivs utan minustecken på skattekostnaden, eftersom det dras av från det "
                  u"skattemässiga resultatet (på skatteberäkningen skrivs det med). Skriv 5\u00A0000."_s,
                  2141, 2170},
                 {Blk060, 2125, u"Periodiseringsfond specifikation"_s,
                  u"Outnyttjat underskott från föregående år skrivs utan minustecken på periodiseringsfonden, eftersom det dras av från "
                  u"underlaget för avsättningen (på skatteberäkningen skrivs det med). Skriv 5\u00A0000."_s,
                  3510, 10014}};
    for (const auto& [kind, account, title, message, loss, lowered] : forms) {
        AppendixInTheFrame<ExampleHolder> wired(kind, account, title);
        wired.OpenFromList(*wired.appendix);
        auto* view = dynamic_cast<CBlkView*>(wired.frame.GetActiveChildView());
        ASSERT_TRUE(view) << title.toStdString();
        const auto amount = [&wired](CellId id) { return CNum2(wired.appendix->Num(id)).ToText(NumberMode::Plain); };
        const QString before = amount(lowered);
        if (kind == Blk015) {
            EXPECT_EQ(before, u"590629,00"_s);
        }
        view->GetDocument().GoToCell(loss);
        User().boxes.clear();
        TypeIntoCell(*view, u"-5000"_s);
        QCoreApplication::processEvents();
        EXPECT_EQ(User().Texts(), QStringList{message}) << title.toStdString();
        EXPECT_EQ(view->GetEdit().cellId, loss) << title.toStdString();
        EXPECT_TRUE(wired.appendix->Num(loss).IsEmpty()) << title.toStdString();
        EXPECT_EQ(amount(lowered), before) << title.toStdString();

        view->GetEdit().SetTextValue(u"5000"_s);
        view->GetEdit().setModified(true);
        QTest::keyClick(&view->GetEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(amount(loss), u"5000,00"_s) << title.toStdString();
        CNum2 lower;
        ASSERT_TRUE(lower.Parse(before));
        EXPECT_EQ(amount(lowered), (lower - CNum2(5'000)).ToText(NumberMode::Plain)) << title.toStdString();
    }
}
