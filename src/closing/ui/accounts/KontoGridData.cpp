#include "closing/ui/accounts/KontoGridData.h"

#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/AccountTexts.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"

#include <algorithm>

namespace {

const QColor splitAccountColor(128, 128, 128);
constexpr int fullMenu = 48;
// Accounts have four to six digits, as the account dialog and the import hold them to.
constexpr int longestNumber = 6;
constexpr int highestNumber = 999'999;

} // namespace

CKontoGridData::CKontoGridData(Books& books)
    : CPGridData({{u"Kontonr", TypeId::Int, 10, GridColumn::Editable},
                  {u"Benämning", TypeId::Text, 0, GridColumn::Editable},
                  GridColumn(u"Saldo bokföring", TypeId::Num2, 18, GridColumn::Editable).Aligned(HorizontalAlign::Right),
                  GridColumn(u"Budget", TypeId::Num2, 18, GridColumn::Editable).Aligned(HorizontalAlign::Right),
                  GridColumn(u"Saldo föreg. år", TypeId::Num2, 18, GridColumn::Editable).Aligned(HorizontalAlign::Right)}),
      books(books)
{}

bool CKontoGridData::IsShown(const CKonto& account) const
{
    if (showAll || newAccounts.contains(account.KONTONR))
        return true;
    for (const CNum2E* amount : {&account.BOKSALDO, &account.FGSALDO, &account.BUDGET})
        if (!amount->IsInvalid() && !amount->IsZero())
            return true;
    return false;
}

bool CKontoGridData::Less(const CKonto& a, const CKonto& b) const
{
    const CKonto& first = descending ? b : a;
    const CKonto& second = descending ? a : b;
    const CNum2E* amounts[] = {nullptr, nullptr, &first.BOKSALDO, &first.BUDGET, &first.FGSALDO};
    const CNum2E* others[] = {nullptr, nullptr, &second.BOKSALDO, &second.BUDGET, &second.FGSALDO};
    if (sortColumn == Name) {
        if (const int order = CompareTextNoCase(first.KONTONAMN, second.KONTONAMN); order != 0)
            return order < 0;
    } else if (sortColumn >= Balance && sortColumn <= PreviousYear) {
        const CNum2E& x = *amounts[sortColumn];
        const CNum2E& y = *others[sortColumn];
        // An invalid amount equals nothing and comes last.
        if (!(x == y))
            return !x.IsInvalid() && (y.IsInvalid() || x < y);
    }
    // Only the first four digits order the rows, as the chart itself is ordered.
    return FourDigitAccountNumber(first.KONTONR) < FourDigitAccountNumber(second.KONTONR);
}

void CKontoGridData::RebuildRows(bool showAllAccounts)
{
    showAll = showAllAccounts;
    QString current;
    const std::optional<GridCell> cell = GetCurrentCell();
    if (cell && cell->row >= 0)
        current = GetCellText(cell->row, Number);

    rows.clear();
    CKontoHanterare& accounts = books.accounts;
    rows.reserve(accounts.GetCount());
    for (int position = 0; position < accounts.GetCount(); ++position)
        if (const CKonto* account = accounts.GetAccount(position); account && IsShown(*account))
            rows.push_back(position);
    if (sortColumn != NoColumn)
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return Less(*accounts.GetAccount(a), *accounts.GetAccount(b)); });
    InvalidateGrid();

    if (!GetGrid())
        return;
    const int col = cell ? std::max(cell->col, 0) : 0;
    if (!current.isEmpty()) {
        const int row = RowOfText(current);
        SetCurrentCellQuietly(std::max(row, 0), col);
    } else if (!cell && GetRowCount() > 0) {
        SetCurrentCellQuietly(0, 0);
    }
}

int CKontoGridData::RowOfText(const QString& numberText) const
{
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        if (CompareTextNoCase(GetCellText(row, Number), numberText) == 0)
            return row;
    return -1;
}

int CKontoGridData::FindRowOfAccount(int number) const
{
    return RowOfText(QString::number(number));
}

CKonto* CKontoGridData::AccountOfRow(int row) const
{
    if (row < 0 || IsEmptyRow(row) || row >= static_cast<int>(rows.size()))
        return nullptr;
    return books.accounts.GetAccount(rows[row]);
}

int CKontoGridData::GetRowCount() const
{
    return static_cast<int>(rows.size()) + (wizard ? 1 : 0);
}

QString CKontoGridData::GetCellText(int row, int col) const
{
    const CKonto* account = AccountOfRow(row);
    if (!account)
        return {};
    switch (col) {
    case Number: return QString::number(account->KONTONR);
    case Name: return account->KONTONAMN;
    case Balance: return AmountText(account->BOKSALDO);
    case Budget: return AmountText(account->BUDGET);
    case PreviousYear: return AmountText(account->FGSALDO);
    default: return {};
    }
}

QString CKontoGridData::GetColumnTitle(int col) const
{
    return CPGridData::GetColumnTitle(col);
}

bool CKontoGridData::IsCellReadOnly(int /*row*/, int col) const
{
    return !wizard && col < Balance;
}

QColor CKontoGridData::GetCellTextColor(int row, int col) const
{
    // A grey account has a base account of its own for a credit balance.
    if (const CKonto* account = AccountOfRow(row); account && account->BASKONTOKR > 0)
        return splitAccountColor;
    return CPGridData::GetCellTextColor(row, col);
}

bool CKontoGridData::IsEnterStop(int col) const
{
    if (!wizard || !owner)
        return true;
    switch (col) {
    case Name: return !owner->IsEnterSkipped(Name);
    case Budget: return !owner->IsEnterSkipped(Budget);
    case PreviousYear: return !owner->IsEnterSkipped(PreviousYear);
    default: return true;
    }
}

bool CKontoGridData::CanEnterCell(Qt::Key key, GridCell /*from*/, GridCell to) const
{
    // In the guide Enter passes the number of an account that is there already, where the next key would renumber it; the empty
    // row's number takes a new account.
    if (key == Qt::Key_Return && wizard && to.col == Number && AccountOfRow(to.row))
        return false;
    return key != Qt::Key_Return || IsEnterStop(to.col);
}

bool CKontoGridData::FilterKey(const QKeyEvent& event)
{
    CPGrid* grid = GetGrid();
    return wizard && grid && grid->UndoTypingOnEscape(event);
}

bool CKontoGridData::SortByColumn(int col, int& row)
{
    if (wizard)
        return false;
    const QString current = row >= 0 ? GetCellText(row, Number) : QString();
    descending = col == sortColumn && !descending;
    sortColumn = col;
    SetSortMark(col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    RebuildRows(showAll);
    row = current.isEmpty() ? 0 : std::max(RowOfText(current), 0);
    return true;
}

// The number and the name cannot be typed over on the page, so typing there finds an account instead.
bool CKontoGridData::AcceptsColumnSearch(int /*row*/, int col) const
{
    return !wizard && (col == Number || col == Name);
}

// A digit looks among the numbers and anything else among the names, from either of the two columns.
QString CKontoGridData::SearchColumn(const QString& text, int col)
{
    if (text.isEmpty() || (col != Number && col != Name))
        return CPGridData::SearchColumn(text, col);
    return CPGridData::SearchColumn(text, text.front().isDigit() ? Number : Name);
}

bool CKontoGridData::OnLeftDoubleClick(int row, int /*col*/)
{
    if (!owner || !AccountOfRow(row))
        return false;
    owner->OnChangeAccount();
    return true;
}

void CKontoGridData::BuildContextMenu(CRButtonMenu& menu, int row, int col)
{
    if (!owner || menu.Menu().actions().size() >= fullMenu)
        return;
    if (!menu.Menu().isEmpty())
        menu.AppendSeparator();
    // The account is the one clicked, which need not be the row that the cursor stood on.
    menu.AddCommand(u"Ändra konto ...\tCtrl+Ä", [this, page = owner, row, col] {
        if (row >= 0 && row < GetRowCount() && GetCurrentRow() != row)
            SetCurrentCell(row, col >= 0 ? col : Number);
        page->OnChangeAccount();
    });
}

void CKontoGridData::RedrawRows(GridCell from, GridCell to)
{
    CPGridData::RedrawRows(from, to);
    if (const CKonto* account = AccountOfRow(to.row); account && FrameIfAny()) {
        int number = account->KONTONR;
        Frame().commands.Request(Cmd::TrackAccount, number);
    }
}

bool CKontoGridData::MayTakeNumber(int number, const QString& typed) const
{
    // The number would end at the point, and "1930.5" would be 1930.
    if (typed.contains(u'.')) {
        PMessageBoxWarning(InvalidNumberText());
        return false;
    }
    if (number > highestNumber) {
        PMessageBoxWarning(Format(u"Felaktigt kontonummer. Max %d tecken.", longestNumber));
        return false;
    }
    if (books.accounts.AccountExists(number)) {
        PMessageBoxWarning(Format(u"Konto %s finns redan.", typed));
        return false;
    }
    return ConfirmShortAccountNumber(number);
}

void CKontoGridData::ProposeName(CKonto& account) const
{
    if (owner && owner->ProposesNames())
        if (const QString name = Frame().Data().GetMappingTable().GetAccountName(account.KONTONR); !name.isEmpty())
            account.KONTONAMN = name;
}

void CKontoGridData::AccountChanged(int number, int col)
{
    // The books' notice refreshes every page, the statements and the appendices, this page among them.
    books.accounts.PropagateAccountChange(number);
    if (col == Balance && FrameIfAny())
        Frame().RefreshControlBalanceSheetPage();
}

bool CKontoGridData::SetCellText(int row, int col, const QString& text)
{
    CNum2 amount = CNum2::Empty();
    const bool isAmount = text.trimmed().isEmpty() || amount.Parse(text.trimmed());
    if (IsEmptyRow(row)) {
        if (text.trimmed().isEmpty())
            return true;
        const int number = LeadingNumber(text);
        if (!MayTakeNumber(number, text))
            return true;
        CKonto& account = books.accounts.FindOrAddAccount(number);
        newAccounts.insert(number);
        ProposeName(account);
        books.accounts.PropagateAccountChange(number);
        RebuildRows(showAll);
        return true;
    }
    CKonto* account = AccountOfRow(row);
    if (!account)
        return false;
    // A slip of the keyboard, such as a second decimal comma, keeps the amount that the cell held, and what was typed stays in the
    // cell for correction.
    if ((col == Balance || col == Budget || col == PreviousYear) && !isAmount) {
        PMessageBoxWarning(InvalidNumberText());
        KeepRefusedText();
        return false;
    }
    switch (col) {
    case Number: {
        if (text.trimmed().isEmpty())
            return true;
        const int number = LeadingNumber(text);
        if (number != account->KONTONR && MayTakeNumber(number, text)) {
            account->KONTONR = number;
            ProposeName(*account);
        }
        break;
    }
    case Name: account->KONTONAMN = text; break;
    case Balance: account->BOKSALDO = amount; break;
    case Budget: account->BUDGET = amount; break;
    case PreviousYear: account->FGSALDO = amount; break;
    default: return true;
    }
    // A row typed into stays where it is while the page is open, also when its amounts become 0 under "Endast använda": the cursor
    // goes on from it, where from the first row what is typed next would land on another account.
    newAccounts.insert(account->KONTONR);
    AccountChanged(account->KONTONR, col);
    return true;
}
