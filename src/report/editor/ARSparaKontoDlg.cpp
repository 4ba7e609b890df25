/*
 * Traces a formula such as "#K1910..1930#" to the accounts and balances behind its amount, and
 * lets the user change it by options and intervals. The formula's text is the state that
 * everything shares: the handlers rewrite it as text and then call OnCtrlChanged. From there
 * ShowTrace evaluates it into parts and sum, builds the marked-up trace for window and print, and
 * sets the options from the last account term. After the interval buttons the interval list is
 * read anew from the formula. The caller gives inputFormula and gets resultFormula on OK.
 */
#include "report/editor/ARSparaKontoDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/preview/MLTextDlg.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/model/Konto.h"
#include "closing/model/PageHeader.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/statements/Statements.h"

#include <QRegularExpression>

#include <ranges>

namespace {

constexpr QStringView newIntervalRow = u"Lägg till nytt intervall";

// Both ends belong to the interval; a single account has the same number in both.
struct Interval {
    int from = 0;
    int to = 0;
};

// One account or two joined by "..", with blanks around the numbers, at `at`; `at` moves past it.
std::optional<Interval> ReadInterval(const QString& text, qsizetype& at)
{
    // The number has four to six digits. From " 1910 .. 1930 ,2440" the first call reads 1910 to
    // 1930 and stops at the comma. Without a match the position stays where it was.
    static const QRegularExpression item(R"(\s*(\d{4,6})\s*(?:\.\.\s*(\d{4,6}))?\s*)");
    const QRegularExpressionMatch match =
        item.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return {};
    at = match.capturedEnd();
    const int from = match.captured(1).toInt();
    return Interval{from, match.hasCaptured(2) ? match.captured(2).toInt() : from};
}

// Reading ends at the first item that does not fit, and what was read before it is kept:
// "1910,12,2440" gives 1910 alone, because 12 is too short for an account.
QList<Interval> ReadIntervals(const QString& text)
{
    QList<Interval> intervals;
    qsizetype at = 0;
    while (const std::optional<Interval> interval = ReadInterval(text, at)) {
        intervals << *interval;
        if (at >= text.size() || text[at] != u',')
            break;
        ++at;
    }
    return intervals;
}

QString IntervalText(const Interval& interval)
{
    return interval.from == interval.to ? QString::number(interval.from) : QString("%1..%2").arg(interval.from).arg(interval.to);
}

// A four-digit account where no ".." follows it, else the first occurrence.
qsizetype FindIntervalText(const QString& text, const QString& wanted)
{
    if (wanted.size() != 4)
        return text.indexOf(wanted);
    // In "1910..1930,1910" the search for "1910" passes position 0, where a range starts, and
    // returns 11, the account that stands alone.
    for (qsizetype at = text.indexOf(wanted); at >= 0; at = text.indexOf(wanted, at + 1))
        if (at + 4 >= text.size() || text[at + 4] != u'.')
            return at;
    return -1;
}

qsizetype FirstDigit(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at)
        if (text[at].isDigit())
            return at;
    return -1;
}

qsizetype LastDigit(const QString& text)
{
    for (qsizetype at = text.size() - 1; at >= 0; --at)
        if (text[at].isDigit())
            return at;
    return -1;
}

// "-" and "!" exclude each other: the checked one goes before the first digit, the other is cleared.
void SwitchSign(QString& text, CDInt& option, QChar mark, CDInt& otherOption, QChar otherMark)
{
    // The mark is removed before it is inserted, so checking the box again cannot double it, and
    // clearing the box needs no more than this.
    text.remove(mark);
    if (option.GetValue() != 1)
        return;
    // With "-" checked, "#K!1910#" first loses its "!" and then becomes "#K-1910#". The other
    // option is cleared as well, so that its box agrees with the text.
    otherOption = 0;
    text.remove(otherMark);
    if (const qsizetype at = FirstDigit(text); at >= 0)
        text.insert(at, mark);
}

QString AmountText(const CNum& amount)
{
    return amount.ToText(NumberMode::Grouped);
}

// The formula without the interval, and without the double comma that its going leaves.
QString WithoutInterval(QString text, const QString& removed)
{
    if (!removed.isEmpty())
        if (const qsizetype at = FindIntervalText(text, removed); at >= 0)
            text.remove(at, removed.size());
    // "1910,1930,2440" without "1930" is first "1910,,2440" and then "1910,2440". A comma left at
    // either end is not handled here; TrimToAccountDigits cuts it off and OnRemoveInterval deletes
    // it.
    return text.replace(QStringLiteral(",,"), QStringLiteral(","));
}

} // namespace

// Cuts the text from its first digit to its last, which gives ReadIntervals a start it can read:
// "#K-1910,2440..2450#" becomes "1910,2440..2450". With removed as "1910" the result is
// "2440..2450". Of "#K1910#+#K2440#" the part "1910#+#K2440" remains, and ReadIntervals then stops
// after 1910. A text without digits gives an empty string.
QString TrimToAccountDigits(QString text, const QString& removed)
{
    text = WithoutInterval(std::move(text), removed);
    const qsizetype first = FirstDigit(text);
    return first < 0 ? QString() : text.mid(first, LastDigit(text) - first + 1);
}

// Writes one section per term and the sum last. The list of parts is not const because account
// names are looked up on first showing and kept in it, so that a later call on the same parts can
// reuse them.
QString BuildAccountTraceText(QList<CARSparaInfo>& parts, const CNum2& sum, bool onlyUsed, const Books& books)
{
    if (parts.isEmpty())
        return QStringLiteral("@fEj godkänd formel@n");
    QString text;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        CARSparaInfo& part = parts[index];
        // A term that cannot be read as accounts gets its own message, and the trace goes on with
        // the next term.
        if (!part.isAccountTerm) {
            text += EscapeMarkup(part.placeholder) + "@R@fEj godkänd formeldel@n@R@R";
            continue;
        }
        // The operator joins a term to the one before it, so the first has none.
        if (index > 0)
            text += part.operatorBefore + "@R";
        text += "@fBeräkningsrad:@n " + EscapeMarkup(part.placeholder) + "@R@fEgenskaper för kontointervall:@n@R";
        text += part.baseAccounts ? "@v10Baskontointervall används (B)@R" : "@v10Kontointervall används (K)@R";
        text += part.previousYear ? "@v10Föregående års saldo (F)@R" : "@v10Innevarande års saldo@R";
        if (part.negate)
            text += "@v10Teckenvändning (-)@R";
        if (part.noSignRules)
            text += "@v10Behålla det tecken som saldot är bokat i (!)@R";
        // Without accounts the column headings are left out too.
        if (part.accounts.isEmpty()) {
            text += "Inga konto finns i detta intervall@R@R";
            continue;
        }
        text += "@fKontonummer:@hSaldo till kontonummer:@53@v55Baskontonummer:@n@R";
        bool shown = false;
        for (CARSparaKontoInfo& account : part.accounts) {
            // An account counts as unused when its balance is empty, invalid or zero.
            if (onlyUsed && (account.amount.IsEmpty() || account.amount.IsInvalid() || account.amount == CNum2E(0)))
                continue;
            shown = true;
            // Both names empty means that they have not been looked up yet. Without a base chart,
            // or when the chart lacks the account, the base name stays empty.
            if (account.accountName.isEmpty() && account.baseAccountName.isEmpty()) {
                account.accountName = books.accounts.GetAccountName(account.account);
                if (books.baseChart)
                    if (const std::optional<BaseChartAccount> base = books.baseChart->FindBaseAccount(account.baseAccount))
                        account.baseAccountName = base->name;
            }
            // The names come from the closing's chart, as the bookkeeping's file gave them: an at sign in one is no code.
            text += QString("%1 %2").arg(account.account).arg(EscapeMarkup(account.accountName));
            // A missing balance shows as a dash, to be told from a balance of zero.
            text += "@h" + (account.amount.IsEmpty() ? QStringLiteral("-") : AmountText(account.amount)) + "@53";
            text += QString("@v55%1 %2@R").arg(account.baseAccount).arg(EscapeMarkup(account.baseAccountName));
        }
        // The interval has accounts, but the filter hid them all; this differs from the message
        // for an interval without any.
        if (onlyUsed && !shown)
            text += "Inga använda konto finns i detta intervall@R";
        text += "@R";
    }
    return text + Format(u"@fSumma: @h%E@53@n", sum);
}

CARSparaKontoDlg::CARSparaKontoDlg(CReportCtrl& reportCtrl, Statements& closingStatements, QWidget* parent)
    : CBaseDialog(parent), report(reportCtrl), statements(closingStatements)
{}

namespace {

// An account number with a drop-down of the accounts; the chosen row shows as "1910 - Kassa".
ui::Item AccountField(int id, CDString& value)
{
    constexpr int width = 24;
    ui::WidgetItem<CPDialogCombo> field = ui::DialogCombo(id);
    // The field works on the caller's string through this pointer, so the string has to live as
    // long as the field. Here it is one of the dialog's members.
    field.Get().SetConnector(&value);
    return field.Width(width);
}

} // namespace

void CARSparaKontoDlg::FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    list.ResetContent();
    if (id != From && id != To)
        return;
    // The filter fits anywhere in the name, in upper or lower case, but just at the start of the
    // number: "19" finds 1910 by its number, and "kassa" finds it by its name.
    const auto add = [&](int number, const QString& name) {
        const QString digits = QString::number(number);
        if (fill == ComboFill::WholeList || name.contains(filter, Qt::CaseInsensitive) || digits.startsWith(filter))
            list.AddItemWithCode(digits + u'\t' + name, number);
    };
    if (baseAccountsOption.GetValue() == 1) {
        // The cast gives null both when there is no base chart and when it is of another kind; the
        // list is then left empty rather than filled with the closing's own accounts.
        if (const auto* chart = dynamic_cast<const CKopplingsTabell*>(statements.books.baseChart))
            for (const BaseChartAccount& account : chart->BaseAccounts())
                add(account.number, account.name);
        return;
    }
    for (const CKonto& account : statements.books.accounts.All())
        add(account.KONTONR, account.KONTONAMN);
}

QString CARSparaKontoDlg::GetComboHeaderText(int id) const
{
    return id == From || id == To ? QStringLiteral("Kontonr\tKontonamn") : QString();
}

void CARSparaKontoDlg::Build()
{
    using namespace ui;
    SetTemplate(221, u"Spåra konto");
    // Made before the layout, which takes the pointer. ShowTrace skips a null window.
    textWindow = new CTextWnd;
    SetLayout(Column{
        Row{Column{Form{{u"Kontointervall:", Row{AccountField(From, from), Label(u"-"), AccountField(To, to)}}},
                   Row{Button(AddInterval, u"Lägg till intervall", [this] { OnAddInterval(); }),
                       Button(RemoveInterval, u"Ta bort intervall", [this] { OnRemoveInterval(); }), Spring()},
                   Stretch(List(Intervals).MinSize(30, 5).OnSelect([this] { OnIntervalSelChange(); }))},
            Column{Group(u"Konton", Radios(baseAccountsOption, {{BaseAccounts, u"BAS-konton", 1}, {OwnAccounts, u"Kundkonto", 0}})),
                   Group(u"Saldo", Radios(currentYearOption, {{CurrentYear, u"Innevarande års", 1}, {PreviousYear, u"Föregående års", 0}})),
                   Check(ReverseSign, u"Teckenvändning", reverseSignOption), Check(KeepSign, u"Behålla saldotecken ", keepSignOption),
                   Spring()}},
        Form{{u"Beräkningsrad:", Edit(Formula, formula).Width(50)}}, Check(OnlyUsed, u"Visa enbart konto som används", onlyUsed),
        Stretch(Widget(TraceText, textWindow).MinSize(70, 14)),
        Buttons{Button(PrintTrace, u"&Skriv ut...", [this] { OnPrint(); }), Spring(), Ok(u"OK", IdOk), Cancel(), Help()}});
}

// The formula has to be in place first, since the interval list is read from it; the fields then
// follow the list's selection, and OnCtrlChanged(0) shows the first trace.
void CARSparaKontoDlg::OnInitDialog()
{
    formula = inputFormula;
    FillIntervalList();
    OnIntervalSelChange();
    OnCtrlChanged(0);
    // A cell may hold something other than an account formula. Going on would overwrite it, so the
    // user is asked; a refusal ends the dialog as cancelled, and an OK starts from an empty
    // formula. An empty cell raises no question.
    if (!inputFormula.isEmpty() && !EvaluateFormula(inputFormula)) {
        const QString question =
            QString("Du har valt \"Spåra konto\" till en cell som innehåller referensen '%1'.\r\nDet gamla innehållet i "
                    "cellen kommer att skrivas över.\r\n\r\nVill du fortsätt ändå?")
                .arg(inputFormula);
        if (PMessageBox(question, u"OK;Avbryt", BoxIcon::Question, 2, 2) != 1) {
            EndDialog(IdCancel);
            return;
        }
        formula = QString();
        OnCtrlChanged(0);
    }
}

// Replaces parts and sum on each call. The result is true when there is at least one term and all
// of them are account terms; the test for empty is needed because all_of is true for an empty
// list.
bool CARSparaKontoDlg::EvaluateFormula(const QString& text)
{
    parts.clear();
    FormulaContext context(report, statements);
    const Expansion result = context.EvaluateAmountFormula(text, TextUse::OneLine, &parts);
    // The terms joined by their operators, which the cell computes as arithmetic.
    const CNum6 value = EvaluateExpression(result.exact);
    // The amount is rounded once, after the whole expression has been computed. A formula without
    // a usable value gives the sum 0.
    sum = value.IsInvalid() || value.IsEmpty() ? CNum2(0) : CNum2(CNum2Rounded(value));
    return !parts.isEmpty() && std::ranges::all_of(parts, &CARSparaInfo::isAccountTerm);
}

namespace {

// The trace on paper, under the closing's page header.
class TracePrintout : public CPrintData {
public:
    TracePrintout(const CBaseBokfData& closing, const QString& text) : closing(closing), text(text) {}
    // The leading :: picks the free function; without it the name would mean this method, which
    // hides it.
    void PrintPageHeader(int, int page) override { ::PrintPageHeader(*this, closing, QStringLiteral("Spåra konton"), page); }
    bool Print(int) override
    {
        constexpr int bodyPoints = 10;
        constexpr int fullWidth = 100;
        PrintMultiLineText(text, QStringLiteral("Arial"), bodyPoints, 0, fullWidth);
        return true;
    }

private:
    const CBaseBokfData& closing;
    QString text;
};

} // namespace

void CARSparaKontoDlg::OnPrint()
{
    // Prints the text last shown, so the paper follows the window, including the choice to hide
    // unused accounts.
    TracePrintout printout(statements.books.closing, traceText);
    auto job = std::make_unique<CPrintHandler>(PlayMode::Preview);
    job->AddHeaderProvider(printout);
    job->AddPrintData(printout);
    PreviewEveryPage(std::move(job));
}

QString CARSparaKontoDlg::BuildTraceText(const QString& text, bool reuse)
{
    // With reuse the text is ignored, and parts and sum from the last evaluation are shown again.
    // That is enough when nothing but the filter for unused accounts has changed.
    if (!reuse)
        EvaluateFormula(text);
    return BuildAccountTraceText(parts, sum, onlyUsed.GetValue() == 1, statements.books);
}

void CARSparaKontoDlg::ShowTrace(const QString& text, bool reuse)
{
    // The evaluation has to come first, because the loop below reads the parts that it leaves.
    traceText = BuildTraceText(text, reuse);
    // The options show how the last account term reads.
    for (const CARSparaInfo& part : parts | std::views::reverse | std::views::filter(&CARSparaInfo::isAccountTerm)) {
        // A typed formula moves the options too: after "#KF1910#" own accounts and the previous
        // year are chosen. Without any account term the options keep the user's choice, from which
        // OnAddInterval builds a new formula.
        baseAccountsOption = part.baseAccounts ? 1 : 0;
        currentYearOption = part.previousYear ? 0 : 1;
        reverseSignOption = part.negate ? 1 : 0;
        keepSignOption = part.noSignRules ? 1 : 0;
        break;
    }
    if (textWindow)
        textWindow->SetText(traceText);
}

QString CARSparaKontoDlg::AccountName(int number) const
{
    // The same number can be looked up in two charts, and the option decides which. A missing base
    // chart or account gives an empty name.
    if (baseAccountsOption.GetValue() != 1)
        return statements.books.accounts.GetAccountName(number);
    const IBaseChart* chart = statements.books.baseChart;
    const std::optional<BaseChartAccount> base = chart ? chart->FindBaseAccount(number) : std::nullopt;
    return base ? base->name : QString();
}

void CARSparaKontoDlg::FillIntervalList()
{
    auto* list = GetItem<CPList>(Intervals);
    list->ResetContent();
    // Rows come from the formula's text, so the list must be filled again after each change of
    // intervals.
    const QList<Interval> intervals = ReadIntervals(TrimToAccountDigits(formula, {}));
    for (int index = 0; index < intervals.size(); ++index)
        list->AddItemWithNumber(IntervalText(intervals[index]), index);
    // The entry for a new interval has to be the last row, as SelectedIntervalText knows it by its
    // position. Selecting it makes the next step an addition.
    list->SetCurSel(list->AddString(newIntervalRow.toString()));
}

QString CARSparaKontoDlg::SelectedIntervalText() const
{
    const auto* list = GetItem<CPList>(Intervals);
    const int row = list->GetCurSel();
    // Empty both without a selection and on the row for a new interval. Callers take empty as
    // "add" and anything else as "change or remove this one".
    return row < 0 || row == list->GetCount() - 1 ? QString() : list->GetRowText(row);
}

// Follows the list's selection. On the row for a new interval the fields are emptied, removal is
// disabled and the button adds; on an interval the button changes it.
void CARSparaKontoDlg::OnIntervalSelChange()
{
    const QString selected = SelectedIntervalText();
    qsizetype at = 0;
    const std::optional<Interval> interval = selected.isEmpty() ? std::nullopt : ReadInterval(selected, at);
    // The fields show the interval that is to be changed, each account with its name, as a chosen row shows.
    const auto shown = [this](int number) {
        // An account that the chosen chart does not have is shown by its number alone.
        const QString name = AccountName(number);
        return name.isEmpty() ? QString::number(number) : QString("%1 - %2").arg(number).arg(name);
    };
    const QString fromText = interval ? shown(interval->from) : QString();
    const QString toText = interval ? shown(interval->to) : QString();
    from = fromText;
    to = toText;
    SetItemText(From, fromText);
    SetItemText(To, toText);
    EnableItem(RemoveInterval, !selected.isEmpty());
    SetItemText(AddInterval, selected.isEmpty() ? u"Lägg till intervall" : u"Ändra intervall");
}

void CARSparaKontoDlg::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    // The fields may read "1910 - Kassa", of which the number in front counts.
    const int fromNumber = LeadingNumber(from), toNumber = LeadingNumber(to);
    // The field shows what it takes over: a value given to it alone is not shown.
    if (id == From && !from.isEmpty() && (to.isEmpty() || toNumber < fromNumber)) {
        to = QString(from);
        SetItemText(To, from);
    }
    if (id == To && !to.isEmpty() && (from.isEmpty() || toNumber < fromNumber)) {
        from = QString(to);
        SetItemText(From, to);
    }
}

// The options rewrite the formula's text before it is traced; the field keeps what the user typed.
void CARSparaKontoDlg::OnCtrlChanged(int id)
{
    CBaseDialog::OnCtrlChanged(id);
    // The change is made on a copy, so that it can be compared with the formula before the field
    // is written.
    QString text = formula;
    const bool base = baseAccountsOption.GetValue() == 1;
    switch (id) {
    case BaseAccounts:
    // The letter of the account kind is exchanged: choosing the base accounts turns "#KF1910#"
    // into "#BF1910#".
    case OwnAccounts: text.replace(base ? u'K' : u'B', base ? u'B' : u'K'); break;
    case CurrentYear:
    case PreviousYear: {
        // The year is written as an F after the letter of the account kind, so that letter has to
        // be known first. Choosing the previous year makes "#K1910#" into "#KF1910#", and choosing
        // the current year takes the F away.
        const QString letter = base ? QStringLiteral("B") : QStringLiteral("K");
        if (currentYearOption.GetValue() == 1)
            text.replace(letter + u'F', letter);
        else
            text.replace(letter, letter + u'F');
        break;
    }
    case ReverseSign: SwitchSign(text, reverseSignOption, u'-', keepSignOption, u'!'); break;
    case KeepSign: SwitchSign(text, keepSignOption, u'!', reverseSignOption, u'-'); break;
    default: break;
    }
    // Id 0 and the formula field bring no rewriting, and the filter does not touch the formula;
    // the remaining ids are the options.
    if (id != 0 && id != Formula && id != OnlyUsed && text != formula)
        formula = text;
    // The filter changes what is listed and not the amounts, so the last evaluation is used again.
    ShowTrace(text, id == OnlyUsed);
}

void CARSparaKontoDlg::OnAddInterval()
{
    // Brings in a number still being typed, and OnCtrlCommitted can then put the two fields in
    // order before they are read.
    CommitFocusedCtrl();
    // A chosen account reads "1910 - Kassa".
    const int first = LeadingNumber(from), last = LeadingNumber(to);
    // Without a first account there is nothing to add.
    if (first <= 0)
        return;
    // With To empty or equal to From, the text is the single account.
    const QString added = last <= 0 || last == first ? QString::number(first) : QString("%1..%2").arg(first).arg(last);
    const QString selected = SelectedIntervalText();
    // The selected interval is left out, since it is about to be replaced. Otherwise changing
    // 1910..1930 to 1910..1940 would ask about an overlap with itself.
    const QList<Interval> existing = ReadIntervals(TrimToAccountDigits(formula, selected));
    for (const Interval& interval : ReadIntervals(added)) {
        // Two intervals overlap when each starts no later than the other ends. 1910..1930 and
        // 1925..1950 do; 1931..1940 and 1910..1930 do not, as 1931 is after 1930.
        const bool overlaps =
            std::ranges::any_of(existing, [&](const Interval& other) { return interval.from <= other.to && other.from <= interval.to; });
        if (overlaps) {
            if (PMessageBox(u"Något konto i det nya intervallet finns redan i befintligt kontointervall.\r\n\r\nFortsätt ändå?",
                            u"OK;Avbryt", BoxIcon::Question, 2, 2) != 1)
                return;
            // One question is enough, however many intervals overlap.
            break;
        }
    }
    QString text = formula;
    // Three cases: an empty formula becomes a whole new term, a filled one gets the interval after
    // its last digit, and a selected interval is exchanged in place. Adding 2440 to "#K1910#"
    // gives "#K1910,2440#".
    if (selected.isEmpty()) {
        if (text.isEmpty()) {
            // The order is letter, F, then sign. Base accounts, the previous year and kept signs
            // with 1910 give "#BF!1910#".
            QString term = baseAccountsOption.GetValue() == 1 ? QStringLiteral("B") : QStringLiteral("K");
            if (currentYearOption.GetValue() == 0)
                term += u'F';
            if (reverseSignOption.GetValue() == 1)
                term += u'-';
            if (keepSignOption.GetValue() == 1)
                term += u'!';
            text = u'#' + term + added + u'#';
        } else if (const qsizetype last = LastDigit(text); last >= 0)
            text.insert(last + 1, u',' + added);
    } else if (const qsizetype at = FindIntervalText(text, selected); at >= 0) {
        // Exchanged where it stood, so the commas and signs around it remain.
        text.replace(at, selected.size(), added);
    }
    formula = text;
    // The formula is traced first, which also sets the options; the list and the fields are then
    // read from the new state.
    OnCtrlChanged(0);
    FillIntervalList();
    OnIntervalSelChange();
}

void CARSparaKontoDlg::OnRemoveInterval()
{
    const QString selected = SelectedIntervalText();
    if (selected.isEmpty())
        return;
    QString text = WithoutInterval(formula, selected);
    const qsizetype first = FirstDigit(text);
    // The last interval is gone, so the shell goes too: "#K1910#" without its account would be
    // "#K#", and the formula is cleared instead.
    if (first < 0) {
        text.clear();
    } else {
        // Removes a comma left in front: "#K,2440#" becomes "#K2440#". Going backwards, a removal
        // does not move the characters that are still to be looked at.
        for (qsizetype at = first - 1; at >= 0; --at)
            if (text[at] == u',')
                text.remove(at, 1);
        // The same after the last digit: "#K1910,#" becomes "#K1910#".
        for (qsizetype at = text.size() - 1; at > LastDigit(text); --at)
            if (text[at] == u',')
                text.remove(at, 1);
    }
    formula = text;
    OnCtrlChanged(0);
    FillIntervalList();
    OnIntervalSelChange();
}

void CARSparaKontoDlg::EndWithOK()
{
    // A value still in the focused field must reach the formula before it is handed over as the
    // result.
    CommitFocusedCtrl();
    resultFormula = formula;
    CBaseDialog::EndWithOK();
}

void CARSparaKontoDlg::OnCancel()
{
    // The texts are compared rather than a flag kept, so a formula changed and then changed back
    // closes without a question.
    if (QString(formula) == inputFormula) {
        CBaseDialog::OnCancel();
        return;
    }
    // Button 1 saves and 2 discards; any other answer keeps the dialog open.
    switch (PMessageBox(u"Ska de ändringar du gjort sparas?", u"Ja;Nej;Avbryt", BoxIcon::Question, 1, 3)) {
    case 1: EndWithOK(); break;
    case 2: CBaseDialog::OnCancel(); break;
    default: break;
    }
}
