/*
 * Shows the account analysis window and keeps it in step with the books. Changes of account come
 * in through SelectAccount or the account box, and both lead to ReloadAccount, which fills the
 * balances, the appendix list and the transaction list; the caller then picks a row and calls
 * FillVoucherCard. The rows carry an index as their item number, and rowTransactions, rowBlocks
 * and the card's kinds are looked up by that index, so sorting a list leaves the lookups right.
 * Two file-wide variables hold the open window and the last account, so that the static functions
 * work with or without a window. When balances change, the lists are built anew, since they hold
 * plain pointers into the books.
 */
#include "closing/ui/analysis/TrackKontoDlg.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/lists/PListHeader.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameServices.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"
#include "closing/ui/analysis/PrintTrack.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace {

// Not 0, since 0 stands for no chosen account in selectedAccount; this one means that nothing has
// been remembered yet.
constexpr int noAccount = -1;
enum CardColumn { CardAccount = 0, CardText = 1 };
// Positions in the tab-separated captions set in Build; a column moved there must be moved here
// and in CompareCells too.
enum TransactionColumn { VoucherColumn = 0, TextColumn = 2 };
constexpr int textLimit = 99;

// Set by the constructor and cleared by Detach, so it never points at a window that has been
// cancelled or deleted.
CTrackKontoDlg* openWindow = nullptr;
// Outlives the window: the next one opens on this account, also when it was tracked while no
// window was open.
int rememberedAccount = noAccount;

// A sum of zero stays empty, as in the rest of the program's voucher lists; an amount that did not read shows "#", as in the balance
// boxes, and not as no amount.
QString AmountText(const CNum& amount)
{
    if (amount.IsInvalid())
        return QStringLiteral("#");
    return amount.GetState() == ValueState::Valid && !amount.IsZero() ? CNum2(amount).Format(u"%E") : QString();
}

// Empty text counts as zero, so rows without an amount sort among the numbers, between negative
// and positive ones. Text that cannot be read gives no value, and CompareCells then falls back to
// comparing texts.
std::optional<CNum2> ParseAmount(const QString& text)
{
    CNum2 amount(0);
    if (!text.trimmed().isEmpty() && !amount.Parse(text.trimmed()))
        return std::nullopt;
    return amount;
}

// The series and number of a voucher id, as SplitVoucherId gives them, without making texts: sorting 200 000 rows compares millions
// of pairs.
struct SortKey {
    // A view into the text given to SortKeyOf, so a key must not outlive that text.
    QStringView series;
    qint64 number = 0;
};

SortKey SortKeyOf(QStringView text)
{
    // The last space ends the series; without a space the first digit does. Both "E 84001" and
    // "E84001" give series "E" and number 84001, while "12" gives an empty series and 12. A text
    // with neither space nor digit becomes all series, with number 0.
    qsizetype seriesEnd = text.lastIndexOf(u' ');
    if (seriesEnd < 0)
        seriesEnd = std::ranges::find_if(text, [](QChar c) { return c >= u'0' && c <= u'9'; }) - text.begin();
    SortKey key{text.left(seriesEnd)};
    QStringView rest = text.mid(seriesEnd);
    while (!rest.isEmpty() && (rest.front() == u' ' || (rest.front() >= u'\t' && rest.front() <= u'\r')))
        rest = rest.mid(1);
    // A sign is met here only after a space: "A -5" gives -5, but in "A-5" the series runs up to
    // the first digit and is "A-", with number 5.
    const bool negative = !rest.isEmpty() && rest.front() == u'-';
    if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+'))
        rest = rest.mid(1);
    for (const QChar c : rest) {
        if (c < u'0' || c > u'9')
            break;
        // The cap keeps a long run of digits from overflowing: ten times 2^40 plus a digit still
        // fits in 64 bits. The clamp below then brings the number into the range of int, so that
        // numbers beyond it compare as equal.
        key.number = std::min<qint64>(key.number * 10 + (c.unicode() - u'0'), qint64(1) << 40);
    }
    key.number = std::clamp<qint64>(negative ? -key.number : key.number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return key;
}

// A date as the list shows it, 2025-01-31; such texts sort as their characters do.
bool IsIsoDate(QStringView text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    return std::ranges::all_of(std::array{0, 1, 2, 3, 5, 6, 8, 9}, [&](int at) { return text[at] >= u'0' && text[at] <= u'9'; });
}

// Takes the number before the first space, so "1930 Kassa" and a bare "1930" both give 1930. Empty
// text, or text that does not start with a number, gives 0, which means no account.
int AccountAtStart(const QString& text)
{
    return text.trimmed().section(u' ', 0, 0).toInt();
}

} // namespace

// Unlike AmountText, this shows a balance of zero; just an empty value leaves the box blank.
QString CTrackKontoDlg::BalanceText(const CNum2& amount)
{
    if (amount.IsInvalid())
        return QStringLiteral("#");
    return amount.IsEmpty() ? QString() : amount.Format(u"%2E");
}

// Sorts by value where the text would mislead: as text, "A 10" comes before "A 9". Whatever the
// special cases leave undecided, such as equal amounts or a date cell that is empty, goes on to
// the comparison of the base class.
int CPTransList::CompareCells(int column, const QString& first, const QString& second) const
{
    if (column == 0) {
        const SortKey a = SortKeyOf(first);
        const SortKey b = SortKeyOf(second);
        // Vouchers without a series come before those with one, whatever their numbers: "12"
        // stands before "A 1".
        if (a.series.isEmpty() != b.series.isEmpty())
            return a.series.isEmpty() ? -1 : 1;
        // Series that differ only in case are equal in the Swedish order too, and far cheaper to tell.
        const int series =
            a.series.isEmpty() || a.series.compare(b.series, Qt::CaseInsensitive) == 0 ? 0 : CompareTextNoCase(a.series, b.series);
        if (series == 0)
            return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
        return series;
    }
    if (column == 1 && IsIsoDate(first) && IsIsoDate(second))
        return first.compare(second);
    if (column == 3 || column == 4) {
        const std::optional<CNum2> a = ParseAmount(first);
        const std::optional<CNum2> b = ParseAmount(second);
        if (a && b && *a != *b)
            return *a < *b ? -1 : 1;
    }
    return CPList::CompareCells(column, first, second);
}

// The text is drawn first, so that the line lies on top of it. The kind is found by item number
// and not by row, and a row without a known kind is drawn as ordinary.
void CTransListCard::DrawCellText(QPainter& painter, const ListCell& cell) const
{
    CPList::DrawCellText(painter, cell);
    const RowKind kind = kinds.value(GetItemNumber(cell.row), RowKind::Ordinary);
    if (kind == RowKind::Ordinary)
        return;
    painter.save();
    // On a selected row the line takes the colour of the highlighted text, so that it stands out
    // from the highlight as the text does.
    painter.setPen(QPen(cell.selected ? palette().highlightedText().color() : QColor(Qt::black), 1));
    const int y = kind == RowKind::Removed ? cell.rect.center().y() : cell.rect.bottom() - 3;
    painter.drawLine(cell.rect.left(), y, cell.rect.right(), y);
    painter.restore();
}

CTrackKontoDlg::CTrackKontoDlg()
{
    setAttribute(Qt::WA_DeleteOnClose);
    openWindow = this;
    if (CKontoToUpdate* links = AccountLinksOf(Frame().Data().blocks.context))
        links->analysis = this;
    // A voucher booked, changed or deleted, an update from the bookkeeping or a new account: the window shows the account as it now
    // stands, and holds no voucher that is gone.
    QObject::connect(&Frame().GetBooks().notices, &BooksNotices::BalancesChanged, this, [this] { OnBalancesChanged(); });
}

CTrackKontoDlg::~CTrackKontoDlg()
{
    // Closing the closing deletes the window as it stands; its place is kept as when the user closes it.
    if (isVisible())
        SaveWindowPos();
    Detach();
}

// Makes the window unknown to the account links and to openWindow. It runs both on cancel and on
// destruction, and by the second time a new window may have taken the place; hence each pointer is
// cleared only if it still points here. The frame may also be gone by then.
void CTrackKontoDlg::Detach()
{
    if (FrameServices* frame = FrameIfAny())
        if (CKontoToUpdate* links = AccountLinksOf(frame->Data().blocks.context); links && links->analysis == this)
            links->analysis = nullptr;
    if (openWindow == this)
        openWindow = nullptr;
}

// The Into calls set the list and box pointers, which are null until this has run. Selecting in
// any of the three lists goes through OnCtrlCommitted, which notes the list used last for the
// go-to button.
void CTrackKontoDlg::Build()
{
    using namespace ui;
    SetTemplate(156, u"Kontoanalys");
    SetLayout(
        Column{Form{{u"&Konto:", DropDown(AccountBox).Into(accountBox).MinSize(40, 1)}},
               Row{ui::Label(u"Utg saldo:"), ui::Edit(Balance).ReadOnly().MaxLength(textLimit), ui::Label(u"Utg saldo fg:"),
                   ui::Edit(PreviousBalance).ReadOnly().MaxLength(textLimit)},
               Stretch(List(Transactions, new CPTransList)
                           .Into(transactions)
                           .MinSize(90, 8)
                           .OnSelect([this] { OnCtrlCommitted(Transactions); })
                           .OnDoubleClick([this] { OnTransactionOpen(); }),
                       2),
               Label(u"Verifikation").Id(VoucherCaption),
               List(VoucherCard, new CTransListCard).Into(card).MinSize(90, 8).OnSelect([this] { OnCtrlCommitted(VoucherCard); }),
               Label(u"Bilagor"),
               List(Appendices).Into(appendices).MinSize(90, 6).OnSelect([this] { OnCtrlCommitted(Appendices); }).OnDoubleClick([this] {
                   OnAppendixOpen();
               }),
               Buttons{Button(PrintButton, u"Skriv &ut ...", [this] { OnPrint(); }), Spring(),
                       Button(GoTo, u"&Gå till", [this] { OnGoTo(); }), Button(Close, u"&Stäng", [this] { OnCancel(); }), Help()}});
    // CompareCells goes by these positions: 0 is the voucher id, 1 the date, 3 and 4 the amounts.
    // The rows in FillTransactionListBox must join their cells in the same order.
    transactions->SetColumnsAndCaptions(u"Nr\tDatum\tText\tDebet\tKredit",
                                        {{{}, 8}, {{}, 16}, {{}, 38}, {{}, 19, ColumnAlign::Right}, {{}, 19, ColumnAlign::Right}});
    card->SetColumnsAndCaptions(u"Konto\tTransaktionsinfo\tDebet\tKredit",
                                {{{}, 24}, {{}, 38}, {{}, 19, ColumnAlign::Right}, {{}, 19, ColumnAlign::Right}});
    appendices->SetColumnsAndCaptions(u"Nr\tNamn\tStatus", {{{}, 15}, {{}, 70}, {{}, 15}});
    // Goes through the window and not straight to the list, so that the order is stored and
    // applied again when another account is loaded.
    transactions->sortRequested = [this](ColumnSort sort) { SortTransactions(sort.column, sort.order); };
    // Only the transactions grow with the window; the voucher and its appendices keep their height below them.
    for (QWidget* list : std::initializer_list<QWidget*>{card, appendices})
        list->setFixedHeight(list->minimumHeight());
    RememberPosition();
}

void CTrackKontoDlg::OnInitDialog()
{
    FillAccountComboBox();
    UpdateGoTo();
}

// Emptying the box loses its choice, so the shown account is selected again at the end. An account
// numbered 0 is left out, as 0 means no account here.
void CTrackKontoDlg::FillAccountComboBox()
{
    accountBox->ResetContent();
    for (const CKonto& account : Frame().GetBooks().accounts.All())
        if (account.KONTONR != 0)
            accountBox->AddItemWithCode(QString::number(account.KONTONR) + u' ' + account.KONTONAMN, account.KONTONR);
    accountBox->SelectByCode(selectedAccount);
}

void CTrackKontoDlg::OnCancel()
{
    // A new window may open before this one is deleted.
    Detach();
    // Not close(): a dialog's close event rejects it, which comes back here, and a close within a close does nothing.
    EndDialog(IdCancel);
}

CTrackKontoDlg* CTrackKontoDlg::OpenWindow()
{
    return openWindow;
}

int CTrackKontoDlg::RememberedAccount()
{
    return rememberedAccount;
}

// The destructor clears openWindow through Detach, so a second call deletes null and does nothing.
void CTrackKontoDlg::CloseWindow()
{
    delete openWindow;
}

void CTrackKontoDlg::ShowAccountAnalysis(bool focus)
{
    if (openWindow) {
        if (focus) {
            openWindow->raise();
            openWindow->activateWindow();
        }
        return;
    }
    // The constructor puts the window in openWindow, and the window deletes itself on closing, so
    // nobody here owns it. Without a remembered account it starts on the first one of the books,
    // if there is one.
    auto* window = new CTrackKontoDlg;
    window->show();
    const CKontoHanterare& accounts = Frame().GetBooks().accounts;
    if (rememberedAccount == noAccount && accounts.GetCount() > 0)
        rememberedAccount = accounts.GetAccount(0)->KONTONR;
    if (rememberedAccount != noAccount)
        window->SelectAccount(rememberedAccount);
}

int CTrackKontoDlg::TrackAccount(int account, bool open)
{
    if (!openWindow) {
        if (!open) {
            rememberedAccount = account;
            return 0;
        }
        // The window opens on the remembered account first and is moved to the wanted one below.
        ShowAccountAnalysis(false);
        if (!openWindow)
            return 0;
    }
    openWindow->SelectAccount(account);
    return 1;
}

int CTrackKontoDlg::SelectAccount(int account)
{
    const int before = selectedAccount;
    // While busy, a voucher is being opened from this window, and a page that tracks its account
    // in the meantime must not refill the list under it.
    if (busy || account == selectedAccount)
        return before;
    if (account <= 0) {
        ClearAccount();
        return 0;
    }
    // A number whose four-digit form falls outside 1000 to 9999 is refused before anything
    // changes, so the shown and the remembered account both stay.
    const int prefix = FourDigitAccountNumber(account);
    if (prefix < 1000 || prefix > 9999)
        return before;
    rememberedAccount = account;
    const int index = accountBox ? accountBox->SelectByCode(account) : -1;
    // An account that is missing from the box is shown as none, but stays remembered for the next
    // window.
    selectedAccount = index >= 0 ? account : 0;
    ReloadAccount();
    if (transactions->GetCount() > 0)
        transactions->SetCurSel(0);
    FillVoucherCard();
    UpdateGoTo();
    return before;
}

void CTrackKontoDlg::OnBalancesChanged()
{
    if (!transactions)
        return;
    // The row and its voucher id are read before the reload, since the pointers behind the rows
    // are replaced by it. The id is kept as text, which lasts even if the voucher itself is gone.
    const int shownRow = transactions->GetCurSel();
    const QString shownVoucher = shownRow >= 0 ? transactions->GetCellText(shownRow, 0) : QString();
    FillAccountComboBox();
    if (selectedAccount == 0)
        return;
    ReloadAccount();
    int row = -1;
    for (int candidate = 0; candidate < transactions->GetCount() && row < 0 && !shownVoucher.isEmpty(); ++candidate)
        if (transactions->GetCellText(candidate, 0) == shownVoucher)
            row = candidate;
    // The voucher is no longer listed, so the row that took its place is chosen, or the last one:
    // with row 5 shown and five rows left, clamping to 0 to 4 gives row 4. With no row shown
    // before, the first is taken.
    if (row < 0 && transactions->GetCount() > 0)
        row = std::clamp(shownRow, 0, transactions->GetCount() - 1);
    if (row >= 0)
        transactions->SetCurSel(row);
    FillVoucherCard();
    UpdateGoTo();
}

void CTrackKontoDlg::ClearAccount()
{
    selectedAccount = 0;
    if (accountBox)
        accountBox->setCurrentIndex(-1);
    SetItemText(Balance, u"");
    SetItemText(PreviousBalance, u"");
}

// For an unknown account everything is emptied, the row pointers too. Otherwise the voucher card
// is left as it was, and the callers that change the account select a row and fill the card
// afterwards.
void CTrackKontoDlg::ReloadAccount()
{
    Books& books = Frame().GetBooks();
    const CKontoHanterare& accounts = books.accounts;
    if (!accounts.AccountExists(selectedAccount)) {
        ClearAccount();
        appendices->ResetContent();
        transactions->ResetContent();
        rowTransactions.clear();
        rowBlocks.clear();
        ClearVoucherCard();
        return;
    }
    SetItemText(Balance, BalanceText(accounts.GetBalance(selectedAccount)));
    SetItemText(PreviousBalance, BalanceText(accounts.GetPreviousYearBalance(selectedAccount)));

    FillAppendixLinkListBox();
    FillTransactionListBox();
}

void CTrackKontoDlg::FillAppendixLinkListBox()
{
    QList<ListRow> appendixRows;
    rowBlocks.clear();
    if (const CKontoToUpdate* links = AccountLinksOf(Frame().Data().blocks.context))
        for (const AppendixLinkLine& line : links->ListAppendixLinks(selectedAccount)) {
            // The item number is the size of rowBlocks before the block is added, and so the index
            // it gets; the row must be appended first.
            appendixRows.append({QStringList{line.number, line.title, line.status}.join(u'\t'), QString::number(rowBlocks.size())});
            rowBlocks.push_back(line.block);
        }
    appendices->SetRows(std::move(appendixRows));
}

void CTrackKontoDlg::FillTransactionListBox()
{
    const Books& books = Frame().GetBooks();
    // One pass over every row of the account's vouchers: a year's bookkeeping may put hundreds of thousands on one account.
    QList<ListRow> rows;
    rowTransactions.clear();
    // A year has few dates and many vouchers.
    QHash<int, QString> dateTexts;
    const auto dateText = [&](const CPDateEx& date) {
        if (!date.HasDate())
            return QString();
        // Gives each date its own key, as a month is below 13 and a day below 32: 2025-01-31
        // becomes (2025 * 13 + 1) * 32 + 31 = 842463.
        const int key = (date.GetYear() * 13 + date.GetMonth()) * 32 + date.GetDay();
        auto found = dateTexts.find(key);
        if (found == dateTexts.end())
            found = dateTexts.insert(key, date.ToString());
        return *found;
    };
    // Digits are equally wide: the longest id of each series is the widest of that series.
    QHash<QString, QString> longestIds;
    for (const CTransHanterare* handler : {&books.transactions, &books.importedVouchers})
        for (const CTrans& transaction : handler->All()) {
            CNum debit, credit, balance;
            // False means that the voucher has no row on the account, and it is left out of the
            // list.
            if (!transaction.SumAccount(selectedAccount, debit, credit, balance))
                continue;
            const QString id = transaction.FormatVoucherId();
            if (QString& longest = longestIds[transaction.series]; id.size() > longest.size())
                longest = id;
            rows.append({QStringList{id, dateText(transaction.date), transaction.text, AmountText(debit), AmountText(credit)}.join(u'\t'),
                         QString::number(rowTransactions.size())});
            // Points into the books and does not own the voucher, so the list must be filled again
            // once vouchers have changed.
            rowTransactions.push_back(&transaction);
        }
    transactions->SetRows(std::move(rows));
    // A voucher id such as "E84001" stands whole, with the room taken from the text, which may be shortened.
    const QFontMetrics metrics = transactions->fontMetrics();
    // Only one id per series is measured, since measuring text for each row would be slow on a
    // large account.
    QString widestId;
    for (const QString& id : std::as_const(longestIds))
        if (metrics.horizontalAdvance(id) > metrics.horizontalAdvance(widestId))
            widestId = id;
    transactions->Header().SetWidestCell(VoucherColumn, widestId, TextColumn);
    // New rows come in the order they were added, so the kept order is applied again. The quiet
    // sort sends no selection notice; the callers fill the card themselves.
    transactions->SortByColumn({sortColumn, sortOrder}, SelectionNotice::Quiet);
}

const CTrans* CTrackKontoDlg::TransactionOfRow(int row) const
{
    if (row < 0 || row >= transactions->GetCount())
        return nullptr;
    // After a sort the shown row differs from the index: row 0 may carry item number 7 and then
    // means rowTransactions[7]. A negative item number turns into a huge index and fails the bound
    // check.
    const auto index = static_cast<size_t>(transactions->GetItemNumber(row));
    return index < rowTransactions.size() ? rowTransactions[index] : nullptr;
}

bool CTrackKontoDlg::IsImportedVoucherRow(int row) const
{
    const CTrans* transaction = TransactionOfRow(row);
    // Both kinds of voucher share one type, so the handler that owns the voucher tells them apart.
    return transaction && &transaction->GetOwner() == &Frame().GetBooks().importedVouchers;
}

void CTrackKontoDlg::SetVoucherCaption(const QString& voucherId)
{
    SetItemText(VoucherCaption, voucherId.isEmpty() ? QStringLiteral("Verifikation") : "Verifikation " + voucherId);
}

void CTrackKontoDlg::ClearVoucherCard()
{
    card->ResetContent();
    card->kinds.clear();
    SetVoucherCaption({});
}

void CTrackKontoDlg::FillVoucherCard()
{
    ClearVoucherCard();
    const CTrans* transaction = TransactionOfRow(transactions->GetCurSel());
    if (!transaction)
        return;
    SetVoucherCaption(transaction->FormatVoucherId());
    const CKontoHanterare& accounts = Frame().GetBooks().accounts;
    QList<ListRow> rows;
    QString widestAccount, widestText;
    const QFontMetrics metrics = card->fontMetrics();
    const auto keepWidest = [&](QString& widest, const QString& text) {
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    };
    for (const CTransRad& row : transaction->rows) {
        const QString account = QString("%1 %2").arg(row.account).arg(accounts.GetAccountName(row.account));
        keepWidest(widestAccount, account);
        keepWidest(widestText, row.GetText());
        rows.append({QStringList{account, row.GetText(), AmountText(row.GetDebit()), AmountText(row.GetCredit())}.join(u'\t'),
                     QString::number(card->kinds.size())});
        // The kinds are complete before SetRows shows the rows, so drawing finds the kind of each
        // row by its item number.
        card->kinds.append(row.kind);
    }
    card->SetRows(std::move(rows));
    // The rows' texts are often empty, and the account's name is cut where the text's room stands unused: the account takes what
    // the text does not need of it.
    card->Header().SetWidestCell(CardText, widestText, CardText);
    card->Header().SetWidestCell(CardAccount, widestAccount, CardText);
}

void CTrackKontoDlg::SortTransactions(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    transactions->SortByColumn({column, order}, SelectionNotice::Quiet);
}

// Before any list has been used, lastList is -1 and the button is off. It is off after a click in
// the voucher card too, and for an imported voucher, which OnTransactionOpen does not open.
void CTrackKontoDlg::UpdateGoTo()
{
    const bool enabled = (lastList == Appendices && appendices->GetCurSel() >= 0) ||
                         (lastList == Transactions && transactions->GetCurSel() >= 0 && !IsImportedVoucherRow(transactions->GetCurSel()));
    EnableItem(GoTo, enabled);
}

void CTrackKontoDlg::OnCtrlCommitted(int id)
{
    if (id == AccountBox) {
        // The number is read from the text of the box. Choosing the same account again reloads
        // nothing, so the selected voucher stays.
        if (const int account = AccountAtStart(accountBox->GetText()); account != selectedAccount) {
            selectedAccount = account;
            rememberedAccount = account;
            ReloadAccount();
            if (transactions->GetCount() > 0)
                transactions->SetCurSel(0);
            FillVoucherCard();
        }
    } else if (id == Appendices || id == VoucherCard) {
        lastList = id;
    } else if (id == Transactions) {
        lastList = id;
        FillVoucherCard();
    }
    UpdateGoTo();
}

void CTrackKontoDlg::OnTransactionOpen()
{
    // Set back on every way out, the early return included; otherwise SelectAccount would ignore
    // all later changes of account.
    const QScopedValueRollback<bool> guard(busy, true);
    const int row = transactions->GetCurSel();
    const CTrans* transaction = TransactionOfRow(row);
    if (!transaction || IsImportedVoucherRow(row))
        return;
    CNavigatePath path = PathOfPage(Page::Transactions);
    path.firstParameter = transaction->GetSignedNumber();
    Frame().SelectNavigatePath(path, PathUse::Open);
}

void CTrackKontoDlg::OnAppendixOpen()
{
    const int row = appendices->GetCurSel();
    if (row < 0)
        return;
    const auto index = static_cast<size_t>(appendices->GetItemNumber(row));
    if (index < rowBlocks.size() && rowBlocks[index])
        Frame().Data().blocks.OpenBlock(rowBlocks[index]->GetRef());
}

void CTrackKontoDlg::OnGoTo()
{
    if (lastList == Transactions)
        OnTransactionOpen();
    else if (lastList == Appendices)
        OnAppendixOpen();
}

void CTrackKontoDlg::OnPrint()
{
    const Books& books = Frame().GetBooks();
    if (!books.accounts.AccountExists(selectedAccount)) {
        Beep();
        PMessageBoxInfo(u"Välj konto i listan.");
        return;
    }
    // The printout keeps references to this window and the books, and reads the vouchers row by
    // row from the list, so it follows the current sorting.
    CPrintTrack printout(*this, books.accounts, books.closing, selectedAccount);
    auto job = std::make_unique<CPrintHandler>(PlayMode::Preview);
    job->AddHeaderProvider(printout);
    job->AddPrintData(printout);
    PreviewEveryPage(std::move(job));
}

void RegisterAccountAnalysis(FrameServices& frame)
{
    frame.commands.Add(
        Cmd::AccountAnalysis, [] { CTrackKontoDlg::ShowAccountAnalysis(true); }, When::Open);
    // Tracking never opens a window: without one the account is just remembered. The request
    // counts as handled either way.
    frame.commands.AddRequest<int>(Cmd::TrackAccount, [](int& account) {
        CTrackKontoDlg::TrackAccount(account, false);
        return true;
    });
}
