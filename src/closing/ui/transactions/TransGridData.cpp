/*
 * Presents a closing transaction's rows as an editable grid and writes accepted edits straight
 * back to them. The grid speaks in column positions, which the list of shown ids turns into fixed
 * ids, so both reading and writing choose by id. One extra line after the stored rows offers the
 * imbalance, and a non-blank entry there makes it a real row. Account and amount edits are
 * followed by a recalculation of the balances. A declined new account is remembered, so that
 * leaving the cell can bring the cursor back.
 */
#include "closing/ui/transactions/TransGridData.h"

#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/PUtil/lists/ComboOwner.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/Wildcard.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"

#include <QTimer>

#include <utility>

namespace {

bool HasAmount(const CNum& amount)
{
    // Empty and invalid values both count as no amount.
    return amount.GetState() == ValueState::Valid;
}

constexpr int infoLength = 30;
// The least width of an amount column: a balance of seven digits with öre and a sign.
constexpr QStringView widestAmount = u"-8\u00A0888\u00A0888,88";

GridColumn ColumnOfId(int id)
{
    using C = CTransGridData;
    switch (id) {
    case C::Account: return {u"Konto", TypeId::Text, 9, GridColumn::Editable, CellControl::DialogCombo};
    case C::Name: return {u"Benämning", TypeId::Text, 0};
    case C::CostCentre: return {u"Res.enh.", TypeId::Text, 7, GridColumn::Editable};
    case C::Project: return {u"Proj.", TypeId::Text, 7, GridColumn::Editable};
    case C::SubAccount: return {u"Sub.", TypeId::Text, 7, GridColumn::Editable};
    case C::Before: return {u"Saldo före", TypeId::Num2, 13};
    case C::Debit: return {u"Debet", TypeId::Num2, 13, GridColumn::Editable};
    case C::Credit: return {u"Kredit", TypeId::Num2, 13, GridColumn::Editable};
    case C::After: return {u"Saldo", TypeId::Num2, 13};
    default: return GridColumn(u"Trans. info", TypeId::Text, 13, GridColumn::Editable).MaxLength(infoLength);
    }
}

QString AmountText(const CNum2& amount)
{
    return HasAmount(amount) ? amount.Format(u"%E") : QString();
}

} // namespace

int CTransGridData::GetMinColumnWidth(int col) const
{
    const int id = ColumnIdAt(col);
    // Zero for the other columns, and for all of them until a grid is attached.
    if (!GetGrid() || (id != Before && id != Debit && id != Credit && id != After))
        return 0;
    // A large company's hundreds of millions are the widest of the amounts.
    return MeasureLongestText(col, widestAmount.toString());
}

CTransGridData::CTransGridData(CTrans& transaction) : transaction(transaction)
{
    UpdateColumns();
}

void CTransGridData::UpdateColumns()
{
    const CBaseBokfData& closing = transaction.GetOwner().GetBooks().closing;
    // The index in this list is the grid's column number, so the order here is the order on
    // screen. With only projects in use it becomes 0, 1, 3, 6, 7, 8, 9, 10, and column 2 is then
    // Project.
    shown = {Account, Name};
    if (closing.usesCostCentres.GetValue() != 0)
        shown.append(CostCentre);
    if (closing.usesProjects.GetValue() != 0)
        shown.append(Project);
    if (closing.usesSubAccounts.GetValue() != 0)
        shown.append(SubAccount);
    shown.append({Before, Debit, Credit, After, Info});
    std::vector<GridColumn> columns;
    for (const int id : shown)
        columns.push_back(ColumnOfId(id));
    SetColumns(std::move(columns));
}

qsizetype CTransGridData::RowCount() const
{
    return static_cast<qsizetype>(transaction.rows.size());
}

int CTransGridData::GetRowCount() const
{
    // One more than the stored rows, for the balancing line: three rows give a count of 4, and row
    // 3 is the balancing line.
    return static_cast<int>(RowCount()) + 1;
}

QString CTransGridData::GetCellText(int row, int col) const
{
    const int id = ColumnIdAt(col);
    // Must come before the row is fetched, as the balancing line's index is one past the last
    // stored row.
    if (IsLastRow(row)) {
        const CNum2& imbalance = transaction.imbalance;
        // A negative imbalance lacks debit: -250 is offered as 250 in the debit column. Zero or
        // more goes to the credit column.
        if (id == Debit && imbalance < 0)
            return AmountText(-imbalance);
        if (id == Credit && imbalance >= 0)
            return AmountText(imbalance);
        return {};
    }
    const CTransRad& line = transaction.rows.at(row);
    const CKontoHanterare& accounts = transaction.GetOwner().GetBooks().accounts;
    const RowDetails& details = line.GetDetails();
    switch (id) {
    // Account 0 means that none is chosen yet; number and balances then stay blank.
    case Account: return line.account == 0 ? QString() : QString::number(line.account);
    case Name: return accounts.AccountExists(line.account) ? accounts.GetAccountName(line.account) : QString();
    case CostCentre: return details.costCentre;
    case Project: return details.project;
    case SubAccount: return details.subAccount;
    case Before: return line.account == 0 ? QString() : AmountText(line.GetBalanceBefore());
    case Debit: return AmountText(line.GetDebit());
    case Credit: return AmountText(line.GetCredit());
    case After: return line.account == 0 ? QString() : AmountText(line.GetBalanceAfter());
    case Info: return details.text;
    default: return {};
    }
}

bool CTransGridData::IsCellReadOnly(int row, int col) const
{
    return CPGridData::IsCellReadOnly(row, col);
}

std::optional<int> CTransGridData::ComboQueryValue(GridCell) const
{
    return ComboDisplayTextColumn;
}

QString CTransGridData::ComboConvertText(GridCell, const QString& rowText) const
{
    // A list row "1930", tab, "Bank" becomes "1930 Bank". SetAccountText reads just the word
    // before the first space, so the joined text still gives the number.
    return QString("%1 %2").arg(rowText.section(u'\t', 0, 0), rowText.section(u'\t', 1, 1));
}

void CTransGridData::AppendBalancingRow()
{
    CTransRad line;
    line.voucherNumber = transaction.number;
    if (transaction.imbalance < 0)
        line.SetDebit(-transaction.imbalance);
    else
        line.SetCredit(transaction.imbalance);
    transaction.rows.push_back(line);
    // The new row has taken over the whole imbalance, so the next balancing line must not offer it
    // again.
    transaction.imbalance = CNum2(0);
}

// Esc gives back what the cell held before the edit, a refused text too, and the focus stays in the grid.
bool CTransGridData::FilterKey(const QKeyEvent& event)
{
    CPGrid* grid = GetGrid();
    return grid && grid->UndoTypingOnEscape(event);
}

bool CTransGridData::SetCellText(int row, int col, const QString& text)
{
    // Asked before a row is appended, so a refusal leaves the transaction as it was.
    if (mayChange && !mayChange())
        return false;
    if (IsLastRow(row)) {
        // Blank text on the balancing line must not create a row.
        if (text.trimmed().isEmpty())
            return false;
        // The stored rows have now grown by one, so the same row number refers to the new row and
        // can be fetched below.
        AppendBalancingRow();
    }
    const int id = ColumnIdAt(col);
    bool recalculate = false;
    if (id == Account) {
        if (!SetAccountText(row, text))
            return false;
        recalculate = true;
    } else if (id == Debit || id == Credit) {
        if (!SetAmountText(row, id == Debit, text))
            return false;
        recalculate = true;
    } else {
        CTransRad& line = transaction.rows.at(row);
        // The details are copied, changed in one field and set back as a whole, so the other texts
        // of the row survive.
        RowDetails details = line.GetDetails();
        switch (id) {
        case CostCentre: details.costCentre = text; break;
        case Project: details.project = text; break;
        case SubAccount: details.subAccount = text; break;
        default: details.text = text; break;
        }
        line.SetDetails(details);
    }
    // The detail texts have no part in the balances, so they skip this.
    if (recalculate)
        transaction.RecalculateBalances();
    if (changed)
        changed();
    InvalidateGrid();
    return true;
}

bool CTransGridData::SetAccountText(int row, const QString& text)
{
    CTransRad& line = transaction.rows.at(row);
    // Only the first word counts, so "1930 Bank" is read as 1930.
    const QString word = text.trimmed().section(u' ', 0, 0);
    if (word.isEmpty()) {
        line.account = 0;
        return true;
    }
    bool isNumber = false;
    const int number = word.toInt(&isNumber);
    CKontoHanterare& accounts = transaction.GetOwner().GetBooks().accounts;
    // A word that is not a number takes the same way as an unknown number: the user is asked about
    // creating the account.
    if (isNumber && accounts.AccountExists(number)) {
        line.account = number;
        return true;
    }
    constexpr int okButton = 1, cancelButton = 2;
    if (PMessageBoxQuestion(u"Angivet konto finns inte. Vill du skapa ett nytt konto?", u"OK;Avbryt", cancelButton, cancelButton) !=
        okButton) {
        // The key that ended the entry moves on once the question is closed; the next account typed belongs here.
        refusedCell = GetCurrentCell();
        refusedAt.start();
        return false;
    }
    const NewAccountAnswer answer = accounts.RunCreateAccountDialog({.number = word});
    const int created = answer.number.toInt(&isNumber);
    if (!answer.IsConfirmed() || !isNumber)
        return false;
    // The row is fetched again, since a reference taken before the dialog would dangle if the rows
    // were reallocated while it was open.
    transaction.rows.at(row).account = created;
    return true;
}

// Keeps a row's amount on one side only and positive. A typed amount above zero goes to the typed
// side and empties the other, a negative one changes sides, and blank or zero empties both.
bool CTransGridData::SetAmountText(int row, bool debit, const QString& text)
{
    CNum2 amount;
    // The row keeps the amount that it held, the user learns why the typed one did not take, and corrects it where it was typed.
    if (!text.trimmed().isEmpty() && !amount.Parse(text.trimmed())) {
        PMessageBoxWarning(InvalidNumberText());
        KeepRefusedText();
        return false;
    }
    CTransRad& line = transaction.rows.at(row);
    const CNum2 empty = CNum2::Empty();
    if (HasAmount(amount) && amount > 0) {
        debit ? line.SetDebit(amount) : line.SetCredit(amount);
        debit ? line.SetCredit(empty) : line.SetDebit(empty);
        return true;
    }
    // Typing -500 as debit gives 500 as credit.
    const CNum2 other = HasAmount(amount) && amount != 0 ? CNum2(-amount) : empty;
    debit ? line.SetCredit(other) : line.SetDebit(other);
    debit ? line.SetDebit(empty) : line.SetCredit(empty);
    return true;
}

bool CTransGridData::ComboTextEntered(GridCell, CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    // Each entry is number, tab, name, the same two columns as the heading from ComboQueryText,
    // and carries the account number as its code. Unless the whole list is wanted, the filter
    // decides which accounts are added.
    for (const CKonto& account : transaction.GetOwner().GetBooks().accounts.All()) {
        const QString row = QString::number(account.KONTONR) + u'\t' + account.KONTONAMN;
        if (fill == ComboFill::WholeList || ColumnTextMatchesPattern(row, filter))
            list.AddItemWithCode(row, account.KONTONR);
    }
    return true;
}

void CTransGridData::BuildContextMenu(CRButtonMenu& menu, int row, int)
{
    menu.AppendSeparator();
    // The balancing line is not stored, so there is nothing to delete on it.
    menu.AddCommand(u"Ta bort rad", DeleteRowCommand, !IsLastRow(row));
}

void CTransGridData::OnCellLeft(GridCell from, GridCell to)
{
    constexpr int refocusWithinMs = 100;
    // Only a move away from the refused cell within 100 ms is turned back; a later one is taken as
    // the user's own wish to leave.
    if (refusedCell && *refusedCell == from && refusedAt.isValid() && refusedAt.elapsed() < refocusWithinMs && GetGrid()) {
        // The refusal is cleared as it is read, so it cannot send the cursor back a second time.
        const GridCell back = *std::exchange(refusedCell, std::nullopt);
        // Queued to the event loop, so the cursor moves back after the present cell change has
        // finished. With the grid as context, the call is dropped if the grid is destroyed first.
        QTimer::singleShot(0, GetGrid(), [this, back] { SetCurrentCell(back.row, back.col); });
    }
    refusedCell.reset();
    // The row checks come first because neither a negative row nor the balancing line can be
    // fetched from the stored rows.
    if (to.row >= 0 && !IsLastRow(to.row) && accountReached && transaction.rows.at(to.row).account > 0)
        accountReached(transaction.rows.at(to.row).account);
}
