#include "closing/ui/accounts/KontoDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/values/ErrorWarningHandler.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "app/base/views/HeaderButton.h"
#include "closing/model/Trans.h"
#include "closing/model/TransHanterare.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/AccountTexts.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/session/ImportSourceDlg.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <tuple>

namespace {

constexpr int pageTemplate = 133;
constexpr int wizardTemplate = 161;
enum LabelId { DiffLabel = 2051, CreditNote = 1487 };

// What the guide's chart shows and the user can change. A cell typed in and given back with Esc has changed nothing.
auto Shown(const CKonto& account)
{
    return std::tie(account.KONTONR, account.KONTONAMN, account.BASKONTO, account.SRU1, account.SRU2, account.BOKSALDO, account.BUDGET,
                    account.FGSALDO, account.BASKONTOKR, account.SRU1KREDIT, account.SRU2KREDIT);
}

// The closing transactions that book on the account, as "vallkorstransaktion A3" or "vallkorstransaktionerna A3 och A5".
QString TransactionsOnAccount(const CTransHanterare& transactions, int number)
{
    QStringList ids;
    for (const CTrans& transaction : transactions.All())
        if (std::ranges::any_of(transaction.rows,
                                [&](const CTransRad& row) { return row.account == number && row.kind != RowKind::Removed; }))
            ids.append(transaction.FormatVoucherId());
    if (ids.size() < 2)
        return ids.isEmpty() ? QString() : QStringLiteral("vallkorstransaktion ") + ids.front();
    const QString last = ids.takeLast();
    return QStringLiteral("vallkorstransaktionerna ") + ids.join(u", ") + QStringLiteral(" och ") + last;
}

bool SameAccounts(const std::vector<CKonto>& now, const std::vector<CKonto>& before)
{
    return std::ranges::equal(now, before, [](const CKonto& a, const CKonto& b) { return Shown(a) == Shown(b); });
}

} // namespace

bool CKontoDlg::voucherQuestionAnswered = false;

CKontoDlg::CKontoDlg(QWidget* parent, bool wizard) : CVallkorBaseDialog(parent), model(books), wizard(wizard)
{
    books.accounts.CopyAccountsTo(snapshot);
    model.SetOwner(this);
    filter = wizard ? ShowAll : ShowUsed;
    if (wizard) {
        model.SetWizard(true);
        model.SetSortColumn(NoColumn);
    }
    commands.Add(Cmd::New, [this] { OnNewAccount(); });
    commands.Add(
        Cmd::Change, [this] { OnChangeAccount(); }, [this] { return model.AccountOfRow(model.GetCurrentRow()) != nullptr; });
    commands.Add(
        Cmd::Delete, [this] { OnDeleteAccount(); }, [this] { return model.AccountOfRow(model.GetCurrentRow()) != nullptr; });
    commands.Add(
        Cmd::First, [this] { model.MoveToFirstRow(); }, [this] { return CanGoBack(); });
    commands.Add(
        Cmd::Previous, [this] { model.MoveToPreviousRow(); }, [this] { return CanGoBack(); });
    commands.Add(
        Cmd::Next, [this] { model.MoveToNextRow(); }, [this] { return CanGoForward(); });
    commands.Add(
        Cmd::Last, [this] { model.MoveToLastRow(); }, [this] { return CanGoForward(); });
}

void CKontoDlg::Build()
{
    using namespace ui;
    SetTemplate(wizard ? wizardTemplate : pageTemplate, wizard ? u"Nytt Vallkor - Kontoplan" : u"Kontoplan och saldon");
    const Item choice = Row{Label(u"Urval:"),
                            Radios(filter, {{All, u"A&lla", ShowAll}, {UsedOnly, u"&Endast använda", ShowUsed}}, Qt::Horizontal), Spring()};
    const Item sums = Row{Label(u"Kreditsaldo matas in med minustecken").Id(CreditNote),
                          Spring(),
                          Label(u"Diff:  ").Id(DiffLabel),
                          Edit(BalanceSum, TypeId::Num2).ReadOnly(),
                          Edit(BudgetSum, TypeId::Num2).ReadOnly(),
                          Edit(PreviousYearSum, TypeId::Num2).ReadOnly()};
    if (!wizard) {
        SetLayout(Column{Row{choice, TextButton(MappingTableButton, u"K&opplingstabell", [this] { OnMappingTable(); }),
                             TextButton(UpdateBalancesButton, u"&Uppdatera saldo", [this] { OnUpdateBalances(); })},
                         Stretch(Grid(AccountGrid, model).MinSize(90, 16)), sums});
        return;
    }
    SetLayout(
        Column{Stretch(Grid(AccountGrid, model).MinSize(90, 16)), sums,
               Row{Group(u"Enter hoppar över", Row{Check(SkipName, u"&Benämning", skipName), Check(SkipBudget, u"B&udget", skipBudget),
                                                   Check(SkipPreviousYear, u"&Saldo fg", skipPreviousYear)}),
                   Column{Check(ProposeName, u"F&öreslå kontonamn", proposeNames), choice}, Spring()},
               Buttons{Button(NewButton, u"Nytt konto", [this] { OnNewAccount(); }),
                       Button(ChangeButton, u"Ändra konto", [this] { OnChangeAccount(); }),
                       Button(DeleteButton, u"Ta bort konto", [this] { OnDeleteAccount(); }), Spring(),
                       Button(Previous, u"<< &Föregående", [this] { OnCancel(); }), Default(Next, u"&Nästa >>", [this] { EndWithOK(); }),
                       Help()}});
}

void CKontoDlg::OnInitDialog()
{
    busy = true;
    if (wizard) {
        filter = startWithUsedOnly ? ShowUsed : ShowAll;
        closingData.GetMappingTable();
    }
    model.GetGrid()->horizontalHeader()->connect(model.GetGrid()->horizontalHeader(), &QHeaderView::sectionResized, this,
                                                 [this] { PlaceSumFields(); });
    busy = false;
    OnCtrlCommitted(0);
    if (!wizard && !IsShowingAll() && model.GetRowCount() == 0) {
        filter = ShowAll;
        OnCtrlCommitted(0);
    }
    // On the account number, where typing finds an account; in the guide on the first balance, which is what is typed there, so
    // that the first key changes no account number.
    if (model.GetRowCount() > 0)
        model.SetCurrentCellQuietly(0, wizard ? CKontoGridData::Balance : CKontoGridData::Number);
}

HeaderButtons CKontoDlg::GetHeaderButtons() const
{
    return HeaderRow::Accounts;
}

void CKontoDlg::resizeEvent(QResizeEvent* event)
{
    CVallkorBaseDialog::resizeEvent(event);
    if (!isMinimized())
        PlaceSumFields();
}

void CKontoDlg::PlaceSumFields()
{
    CPGrid* grid = model.GetGrid();
    if (!grid)
        return;
    // The sums stand under the amount columns, which are the last three.
    const int scrollBar = grid->verticalScrollBar()->isVisible() ? grid->verticalScrollBar()->width() : 0;
    const int widths[] = {grid->columnWidth(CKontoGridData::Balance), grid->columnWidth(CKontoGridData::Budget),
                          grid->columnWidth(CKontoGridData::PreviousYear) + scrollBar};
    int index = 0;
    for (const int id : {BalanceSum, BudgetSum, PreviousYearSum})
        if (QWidget* field = GetDlgItem(id); field && widths[index] > 0)
            field->setFixedWidth(widths[index++]);
}

CNum2 CKontoDlg::SumBalancesInRange(int low, int high) const
{
    CNum2 sum = 0;
    for (const CKonto& account : books.accounts.All())
        if (FourDigitInRange(low, account.KONTONR, high))
            sum.Add(ZeroIfEmpty(account.BOKSALDO), sum);
    return sum;
}

QString CKontoDlg::ClassSumWarning(QStringView lineBreak) const
{
    const CNum2 balanceClasses = SumBalancesInRange(1000, 2999);
    const CNum2 incomeClasses = SumBalancesInRange(3000, 8999);
    if (balanceClasses.IsInvalid() || incomeClasses.IsInvalid() || balanceClasses == -incomeClasses)
        return {};
    return Format(u"Summa kontoklass 1 och 2:  %s", AmountText(balanceClasses)) +
           (lineBreak.isEmpty() ? QStringLiteral(" ") : lineBreak.toString()) +
           Format(u"Summa kontoklass 3 till 8: %s", AmountText(incomeClasses));
}

void CKontoDlg::UpdateSums()
{
    if (busy)
        return;
    busy = true;
    // A chart without accounts has no sums, rather than sums of 0.
    CNum2E sums[3];
    for (const CKonto& account : books.accounts.All()) {
        sums[0].Add(ZeroIfEmpty(account.BOKSALDO), sums[0]);
        sums[1].Add(ZeroIfEmpty(account.BUDGET), sums[1]);
        sums[2].Add(ZeroIfEmpty(account.FGSALDO), sums[2]);
    }
    int index = 0;
    for (const int id : {BalanceSum, BudgetSum, PreviousYearSum})
        SetItemText(id, AmountText(sums[index++]));
    busy = false;
}

bool CKontoDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    if (id == All || id == UsedOnly || id == SkipName || id == SkipBudget || id == SkipPreviousYear || id == ProposeName)
        return true;
    if (!CVallkorBaseDialog::OnCtrlQueryChange(id, kind))
        return false;
    if (id == AccountGrid) {
        const std::optional<GridCell> cell = model.GetCurrentCell();
        if (!cell || model.IsCellReadOnly(cell->row, cell->col))
            return false;
        if (cell->col == CKontoGridData::Balance && books.importedVouchers.GetCount() > 0 && !voucherQuestionAnswered) {
            if (PMessageBoxQuestion(u"Observera att manuella ändringar i Saldo bokföring kommer att orsaka missvisande värden mot "
                                    u"inlästa verifikationer.\r\n\r\nVill du fortsätta?",
                                    u"OK;Avbryt", 2, 2) != 1)
                return false;
            voucherQuestionAnswered = true;
        }
    }
    books.closing.SetModified();
    return true;
}

void CKontoDlg::OnCtrlCommitted(int id)
{
    UpdateSums();
    if (!wizard && GetHostView()) {
        Checks().ClearChecksAndMarks();
        if (const QString warning = ClassSumWarning({}); !warning.isEmpty())
            Checks().AddWarningForControl(BalanceSum, QStringLiteral("Varning:") + warning);
    }
    if (id == 0 || id == All || id == UsedOnly)
        Rebuild();
    CVallkorBaseDialog::OnCtrlCommitted(id);
}

void CKontoDlg::Rebuild()
{
    model.RebuildRows(IsShowingAll());
}

void CKontoDlg::OnRefresh()
{
    UpdateSums();
    Rebuild();
}

void CKontoDlg::EndWithOK()
{
    UpdateSums();
    if (const QString warning = ClassSumWarning(u"\n"); !warning.isEmpty())
        if (PMessageBoxWarning(QStringLiteral("Varning:\n\n") + warning + QStringLiteral("\n\nFortsätt ändå"), u"OK;Avbryt", 1, 2) != 1)
            return;
    books.accounts.SortAccounts();
    EndDialog(IdOk);
}

void CKontoDlg::OnCancel()
{
    std::vector<CKonto> now;
    if (wizard && IsModified())
        books.accounts.CopyAccountsTo(now);
    if (wizard && IsModified() && !SameAccounts(now, snapshot)) {
        const int answer = PMessageBoxQuestion(u"Ska de ändringar du gjort sparas?", u"Ja;Nej;Avbryt", 1, 3);
        if (answer == 3)
            return;
        if (answer == 2) {
            books.accounts.CopyAccountsFrom(snapshot);
            books.accounts.InvalidateResults();
        }
    }
    if (wizard)
        EndDialog(IdCancel);
    else
        CVallkorBaseDialog::OnCancel();
}

SaveResult CKontoDlg::SaveChanges()
{
    if (!wizard)
        Checks().ClearChecksAndMarks();
    if (IsModified()) {
        OnCtrlCommitted(0);
        if (!wizard)
            books.accounts.InvalidateResults();
    }
    SetStateFlags({});
    return SaveResult::Saved;
}

bool CKontoDlg::MayEditAccounts()
{
    return Frame().IsDocumentOpen() && CheckLocked();
}

void CKontoDlg::OnNewAccount()
{
    if (!MayEditAccounts())
        return;
    if (wizard) {
        // The number is typed next: the keyboard goes from the button to the empty row, where a number typed into the button was
        // lost and Enter pressed it again.
        model.SetCurrentCell(model.GetRowCount() - 1, CKontoGridData::Number);
        model.GetGrid()->setFocus(Qt::OtherFocusReason);
        return;
    }
    CreateAccountFromPage();
}

// Typing a number into the grid finds the account, so the page starts there rather than on the choice above it.
QWidget* CKontoDlg::GetFirstFocus() const
{
    return model.GetGrid();
}

void CKontoDlg::CreateAccountFromPage()
{
    CKontoSkapaDlg dialog(this);
    if (dialog.DoModal() != IdOk)
        return;
    // An untouched dialog closes with OK and an empty number; that creates nothing.
    const QString text = dialog.GetNumberText();
    if (text.isEmpty() || !books.accounts.AccountExists(text.toInt()))
        return;
    const int number = text.toInt();
    model.AddNewAccount(number);
    SetModified();
    Rebuild();
    SelectRowOfAccount(number);
}

void CKontoDlg::FillSearchList(CPComboDialogList& searchList, const QString& typed, ComboFill fill)
{
    // The accounts that the grid shows, by number and name: the start of either finds the account. The grid's accounts are taken
    // in one pass, as a chart may hold thousands of accounts and every key typed fills the list afresh.
    QSet<int> shown;
    for (int row = 0; row < model.GetRowCount(); ++row)
        if (const CKonto* account = model.AccountOfRow(row))
            shown.insert(account->KONTONR);
    QStringList lines, keys;
    for (const CKonto& account : books.accounts.All())
        if (shown.contains(account.KONTONR)) {
            lines.append(QString::number(account.KONTONR) + u'\t' + account.KONTONAMN);
            keys.append(QString::number(account.KONTONR));
        }
    searchList.FillListFromLines(typed, lines.join(u'\n'), keys.join(u'\n'), fill);
    if (searchList.GetCount() > 0)
        searchList.SetCurSel(0);
}

void CKontoDlg::OnSearchChosen(int /*number*/, const QString& key)
{
    // The found account's row has the focus at its number, as when the page opens: no balance is open for typing, and the arrows
    // or Tab lead on to it.
    if (const int row = model.FindRowOfAccount(key.toInt()); row >= 0)
        model.SetCurrentCell(row, wizard ? CKontoGridData::Balance : CKontoGridData::Number);
    if (CPGrid* grid = model.GetGrid(); grid && model.FindRowOfAccount(key.toInt()) >= 0)
        QTimer::singleShot(0, grid, [grid] { grid->setFocus(Qt::OtherFocusReason); });
}

void CKontoDlg::SelectRowOfAccount(int number)
{
    if (const int row = model.FindRowOfAccount(number); row >= 0)
        model.SetCurrentCell(row, CKontoGridData::Balance);
}

bool CKontoDlg::FocusBalanceOfAccount(int number, int column)
{
    // An account without balances is listed only among all.
    if (model.FindRowOfAccount(number) < 0 && books.accounts.AccountExists(number) && !IsShowingAll()) {
        filter = ShowAll;
        OnCtrlCommitted(0);
    }
    const int row = model.FindRowOfAccount(number);
    if (row < 0)
        return false;
    model.SetCurrentCell(row, column);
    if (CPGrid* grid = model.GetGrid())
        QTimer::singleShot(0, grid, [grid] { grid->setFocus(Qt::OtherFocusReason); });
    return true;
}

void CKontoDlg::OnChangeAccount()
{
    if (!MayEditAccounts())
        return;
    const CKonto* account = model.AccountOfRow(model.GetCurrentRow());
    if (!account)
        return;
    CKontoSkapaDlg dialog(MakeKontoplanKontoInfo(*account), nullptr, this);
    dialog.noPlacement = wizard;
    if (dialog.DoModal() != IdOk)
        return;
    SetModified();
    model.InvalidateGrid();
}

void CKontoDlg::OnDeleteAccount()
{
    if (!MayEditAccounts())
        return;
    const int row = model.GetCurrentRow();
    const CKonto* account = model.AccountOfRow(row);
    if (!account)
        return;
    const QString text = QStringList{model.GetCellText(row, CKontoGridData::Number), model.GetCellText(row, CKontoGridData::Name)}
                             .filter(QRegularExpression(QStringLiteral("\\S")))
                             .join(u' ');
    // The closing transactions would go on booking on an account that is gone, and their amounts would leave the statements
    // without a word.
    if (const QString used = TransactionsOnAccount(books.transactions, account->KONTONR); !used.isEmpty()) {
        PMessageBoxWarning(Format(u"Kontot '%s' kan inte tas bort, eftersom %s bokar på det. Ändra eller ta bort raderna på kontot "
                                  u"först.",
                                  text, used));
        return;
    }
    const QString question = text.isEmpty() ? QStringLiteral("Ska aktuell rad tas bort?") : Format(u"Ska '%s' tas bort?", text);
    if (PMessageBoxQuestion(question, u"&Ja;&Nej", 1, 2) != 1)
        return;
    const int number = account->KONTONR;
    model.ValidateCurrentCell();
    books.accounts.DeleteAccount(number);
    if (!wizard)
        closingData.statements.DeleteAccountRows(number);
    SetModified();
    UpdateSums();
    Rebuild();
    // The appendices that specify the account lose its balance with it and are to be looked at again; the one notice of changed
    // balances that this sends also refreshes the statements and the sums.
    books.accounts.PropagateAccountChange(number);
}

bool CKontoDlg::CanGoBack() const
{
    return model.GetGrid() && model.CanMoveToPreviousRow();
}

bool CKontoDlg::CanGoForward() const
{
    return model.GetGrid() && model.CanMoveToNextRow();
}

bool CKontoDlg::IsEnterSkipped(int col) const
{
    switch (col) {
    case CKontoGridData::Name: return skipName.GetValue() != 0;
    case CKontoGridData::Budget: return skipBudget.GetValue() != 0;
    case CKontoGridData::PreviousYear: return skipPreviousYear.GetValue() != 0;
    default: return false;
    }
}

bool CKontoDlg::ProposesNames() const
{
    return wizard && proposeNames.GetValue() != 0;
}

void CKontoDlg::OnMappingTable()
{
    Frame().RunCommand(Cmd::MappingTable);
    OnCtrlCommitted(0);
}

void CKontoDlg::OnUpdateBalances()
{
    // A locked closing takes no new balances, as the menu's updates are disabled there: the user is asked to unlock it first.
    if (IsLocked() && !CheckLocked())
        return;
    CImportAnlComVilkenDlg question(CImportAnlComVilkenDlg::accountingTemplate, this);
    question.accountingProgram = books.closing.accountingProgram;
    // A closing made where the program was installed keeps its choice; here the update would do nothing.
    question.secondSourceUnavailable = !Frame().GetCommandState(Cmd::UpdateFromAccountingProgram).enabled;
    const int answer = question.DoModal();
    if (answer == IdCancel)
        return;
    // The update may close and reopen pages, so it waits for the event loop.
    Frame().PostCommand(answer == CImportAnlComVilkenDlg::SecondSource ? Cmd::UpdateFromAccountingProgram : Cmd::UpdateFromSie);
}
