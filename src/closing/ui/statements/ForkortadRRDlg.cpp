/*
 * Fills the dialog from the first standard group of the open closing, lists the income-statement
 * rows that the typed intervals touch, and writes the group back on OK. The edit fields are bound
 * to members, so the other methods work on the members and not on the controls. The four caption
 * texts are kept apart while the dialog is open and joined in pairs, profit with loss, whenever
 * they go back into the group. The intervals wait for OK, but a translation or a print style takes
 * effect once its own dialog is accepted.
 */
#include "closing/ui/statements/ForkortadRRDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/lists/PTreeList.h"
#include "closing/model/ClosingServices.h"
#include "closing/store/BokfData.h"
#include "closing/ui/statements/EgenskapBrRrRad.h"
#include "report/statements/StatementGroups.h"
#include "report/ui/TranslateDlg.h"

namespace {

constexpr int dialogTemplate = 192;

} // namespace

CForkortadRRDlg::CForkortadRRDlg(QWidget* parent) : CVallkorBaseDialog(parent) {}

void CForkortadRRDlg::Build()
{
    using namespace ui;
    SetTemplate(dialogTemplate, u"Inställningar förkortad resultaträkning");
    SetLayout(Column{
        Group(u"Egenskaper Bruttovinst/förlust",
              Column{Form{{u"&Baskontointervall:", Edit(Intervals, intervals).MinSize(50)},
                          {u"Vid: v&inst", Row{Stretch(Edit(Profit, profit)),
                                               Button(TranslateProfit, u"Översätt vinst", [this] { OnTranslate(profit, englishProfit); })}},
                          {u"&förlust", Row{Stretch(Edit(Loss, loss)),
                                            Button(TranslateLoss, u"Översätt förlust", [this] { OnTranslate(loss, englishLoss); })}}},
                     Row{Button(PrintProperties, u"Utskriftsegenskaper ....", [this] { OnRowPrintProperties(); }), Spring()}}),
        Label(u"Rader i resultaträkningen som påverkas:"), Stretch(List(Affected, {{"Rad", 100}}).Into(affected).MinSize(60, 12)),
        Check(ShowAccounts, u"&Visa konton", showAccounts), Buttons{Spring(), Ok(), Cancel(), Help()}});
}

void CForkortadRRDlg::OnInitDialog()
{
    CVallkorBaseDialog::OnInitDialog();
    const CBaseBokfData& closing = books.closing;
    // Under K2 the captions can be neither typed nor translated here, and EndWithOK leaves the
    // stored ones alone to match.
    const bool k2 = closing.framework == RuleSet::K2;
    EnableItem(Profit, !k2);
    EnableItem(Loss, !k2);
    // The gross result is the first standard group. The closing must hold at least one, since
    // front() of an empty list is undefined.
    intervals = closing.standardGroups.front().intervals;
    profit = GetGrossResultText(closing, GrossResult::Profit, Language::Swedish);
    loss = GetGrossResultText(closing, GrossResult::Loss, Language::Swedish);
    englishProfit = GetGrossResultText(closing, GrossResult::Profit, Language::English);
    englishLoss = GetGrossResultText(closing, GrossResult::Loss, Language::English);
    showAccounts = 1;
    const bool english = WantsEnglishAnnualReport(books);
    // Visibility follows the English report and enabling follows the framework, so a K2 closing
    // with an English report shows the buttons greyed.
    ShowItem(TranslateProfit, english);
    ShowItem(TranslateLoss, english);
    EnableItem(TranslateProfit, !k2);
    EnableItem(TranslateLoss, !k2);
    // Comes last because the list is built from the intervals and showAccounts set above.
    FillAffected();
}

void CForkortadRRDlg::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    // Only these two values decide which rows are listed; a new caption leaves the list as it is.
    if (id == Intervals || id == ShowAccounts)
        FillAffected();
}

void CForkortadRRDlg::FillAffected()
{
    affected->ResetContent();
    const AccountLines lines = showAccounts.GetValue() == 1 ? AccountLines::Included : AccountLines::Excluded;
    // Account rows are indented by two spaces under their heading. Other rows get their intervals
    // in brackets: "Nettoomsättning" with 3000-3799 reads "Nettoomsättning (3000-3799)".
    for (const StatementRow* row : CollectAffectedRows(closingData.statements.incomeStatement, intervals, lines))
        affected->AddItemWithNumber(row->IsAccountRow() ? "  " + row->text : FlattenLineBreaks(row->text) + " (" + row->intervals + ")",
                                    row->id);
}

QStringList CForkortadRRDlg::AffectedTexts() const
{
    QStringList texts;
    for (int row = 0; row < affected->GetCount(); ++row)
        texts.append(affected->GetRowText(row));
    return texts;
}

void CForkortadRRDlg::OnTranslate(CDString& swedish, QString& english)
{
    CTranslateItem caption;
    caption.text = swedish;
    caption.otherText = english;
    if (!ShowTranslateDialog(&caption, nullptr))
        return;
    swedish = caption.text;
    english = caption.otherText;
    // A stored translation is kept at once, as the translation dialog promises, also when these settings are then cancelled.
    StandardGroup& gross = books.closing.standardGroups.front();
    // One caption text holds both the profit and the loss wording, so all four members are joined
    // anew even when only one was translated.
    gross.caption = JoinTextPair(profit, loss);
    gross.englishCaption = JoinTextPair(englishProfit, englishLoss);
    books.closing.SetModified();
}

void CForkortadRRDlg::OnRowPrintProperties()
{
    // A temporary sum row carries the style into the properties dialog and back; a cancelled
    // dialog leaves the stored style unchanged.
    StatementRow gross(0, JoinTextPair(profit, loss), NodeKind::Sum);
    gross.style = closingData.statements.grossResultStyle;
    const RowPrintDefaults defaults = GetRowPrintDefaults(closingData.statements.GetTree(StatementKind::IncomeStatement), gross);
    if (CEgenskapBrRrRad(gross, defaults, false).DoModal() == IdOk)
        closingData.statements.grossResultStyle = gross.style;
}

void CForkortadRRDlg::EndWithOK()
{
    StandardGroup& gross = books.closing.standardGroups.front();
    gross.intervals = intervals.trimmed();
    // Joining under K2 as well would write the texts that were merely shown over the stored
    // captions.
    if (books.closing.framework != RuleSet::K2) {
        gross.caption = JoinTextPair(profit, loss);
        gross.englishCaption = JoinTextPair(englishProfit, englishLoss);
    }
    books.closing.SetModified();
    EndDialog(IdOk);
}
