#include "closing/ui/accounts/KontoSammandlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/files/PClipboard.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/values/Format.h"

#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameServices.h"
#include "app/base/PageIds.h"
#include "app/base/views/HeaderButton.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/KontoToUpdate.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/AccountTexts.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>

namespace {

constexpr int summaryTemplate = 138;
// The columns are at least as wide as hundreds of millions, negative, with öre, and wider where the closing's amounts need it.
const QString usualWidestAmount = QStringLiteral("-888\u00A0888\u00A0888,88");
// The account column keeps room for the number and a name of common length; a longer one ends in an ellipsis.
const QString typicalAccount = QStringLiteral("8888  Förutbetalda hyreskostnader");
constexpr int copyCommand = 520;

QString ReadyText(ReadyState state)
{
    switch (state) {
    case ReadyState::Ready: return QStringLiteral("Klar");
    case ReadyState::Changed: return QStringLiteral("Ändrad");
    default: return {};
    }
}

bool IsNonZero(const CNum& amount)
{
    return !amount.IsInvalid() && !amount.IsZero();
}

// The account number is the row text up to its first blank; its link reaches 4 pixels past it.
int AccountNumberWidth(const QFontMetrics& metrics, const QString& accountCell)
{
    return metrics.horizontalAdvance(accountCell.section(u' ', 0, 0)) + 4;
}

CNum2 AmountOf(const QString& text)
{
    return text.isEmpty() ? CNum2(0) : CNum2::FromText(text);
}

} // namespace

int CPKontoSammanList::CompareCells(int column, const QString& first, const QString& second) const
{
    if (column == 0)
        return first.left(4).toInt() - second.left(4).toInt();
    if (column == readyColumn)
        return CPList::CompareCells(column, first, second);
    const CNum2 a = AmountOf(first);
    const CNum2 b = AmountOf(second);
    if (a.IsInvalid() || b.IsInvalid() || a == b)
        return 0;
    return a < b ? -1 : 1;
}

void CPKontoSammanList::DrawCellText(QPainter& painter, const ListCell& cell) const
{
    if (cell.column == readyColumn) {
        if (cell.text.isEmpty())
            return;
        const bool ready = cell.text.compare(ReadyText(ReadyState::Ready), Qt::CaseInsensitive) == 0;
        const int side = qMin(16, cell.rect.height());
        const QRect place(cell.rect.left() + (cell.rect.width() - side) / 2, cell.rect.top(), side, side);
        PictureIcon(ready ? u"KontoKlar" : u"KontoEjKlar").paint(&painter, place);
        return;
    }
    CPList::DrawCellText(painter, cell);
    if (cell.column != 0)
        return;
    const int right = qMin(cell.rect.right(), cell.rect.left() + AccountNumberWidth(painter.fontMetrics(), cell.text));
    painter.save();
    painter.setPen(QPen(cell.selected ? palette().highlightedText().color() : QColor(Qt::black), 1));
    painter.drawLine(cell.rect.left(), cell.rect.bottom(), right, cell.rect.bottom());
    painter.restore();
}

CPKontoSammanList::CPKontoSammanList(QWidget* parent) : CPList(parent)
{
    viewport()->setMouseTracking(true);
}

bool CPKontoSammanList::IsOverAccountNumber(QPoint point) const
{
    const int row = RowFromPoint(point);
    if (row < 0)
        return false;
    const QRect cell = visualRect(model()->index(row, 0));
    return point.x() >= cell.left() && point.x() < qMin(cell.right(), cell.left() + AccountNumberWidth(fontMetrics(), GetCellText(row, 0)));
}

void CPKontoSammanList::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier && openAccountAnalysis) {
        openAccountAnalysis();
        return;
    }
    // The page's Föregående and Nästa, a row at a time, rather than the list's page up and down.
    if ((event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) && event->modifiers() == Qt::ControlModifier) {
        event->ignore();
        return;
    }
    CPList::keyPressEvent(event);
}

void CPKontoSammanList::mousePressEvent(QMouseEvent* event)
{
    CPList::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && IsOverAccountNumber(event->pos()) && openAccountAnalysis)
        openAccountAnalysis();
}

void CPKontoSammanList::mouseMoveEvent(QMouseEvent* event)
{
    viewport()->setCursor(IsOverAccountNumber(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    CPList::mouseMoveEvent(event);
}

CKontoSammandlg::CKontoSammandlg(QWidget* parent) : CVallkorBaseDialog(parent)
{
    filter = ShowUsed;
    debitAndCredit = 1;
    const auto hasAccount = [this] { return GetCurrentAccount() >= 0; };
    commands.Add(
        Cmd::MarkReady, [this] { ToggleReady(); }, [hasAccount] { return Frame().IsDocumentOpen() && hasAccount(); });
    commands.Add(Cmd::New, [this] {
        if (books.accounts.RunNewAccountDialog())
            FillAccountList();
    });
    commands.Add(
        Cmd::Change,
        [this] {
            if (books.accounts.RunChangeAccountDialog(GetCurrentAccount()))
                FillAccountList();
        },
        hasAccount);
    // Each step waits for a row that it leads away from: Första and Föregående for one after the first, Nästa and Sista for one
    // before the last.
    const auto canGoBack = [this] { return list->GetCurSel() > 0; };
    const auto canGoForward = [this] { return list->GetCurSel() >= 0 && list->GetCurSel() + 1 < list->GetCount(); };
    commands.Add(
        Cmd::First, [this] { list->SetCurSel(0); }, canGoBack);
    commands.Add(
        Cmd::Previous, [this] { list->SetCurSel(std::max(list->GetCurSel() - 1, 0)); }, canGoBack);
    commands.Add(
        Cmd::Next, [this] { list->SetCurSel(list->GetCurSel() + 1); }, canGoForward);
    commands.Add(
        Cmd::Last, [this] { list->SetCurSel(list->GetCount() - 1); }, canGoForward);
    commands.Add(copyCommand, [this] { CopyAll(); });
    // The focus coming back from the account analysis, the tree or the header brings the analysis back to this account.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (list && now == list && !(before && isAncestorOf(before)))
            TellAccountAnalysis();
    });
}

void CKontoSammandlg::Build()
{
    using namespace ui;
    SetTemplate(summaryTemplate, u"Kontosammanställning");
    SetLayout(
        Column{Stretch(List(Accounts, new CPKontoSammanList).Into(list).MinSize(98, 16).OnDoubleClick([this] { OpenMainAppendix(); })),
               Row{Group(u"Urval", Radios(filter, {{All, u"A&lla", ShowAll}, {UsedOnly, u"&Endast använda", ShowUsed}}, Qt::Horizontal)),
                   Group(u"Visa", Check(DebitAndCredit, u"&Debet och kredit", debitAndCredit)), Spring(),
                   ui::Form{{u"Obokat resultat:", ui::Edit(Unbooked, TypeId::Num2).ReadOnly().Width(16)}}}});
}

void CKontoSammandlg::OnInitDialog()
{
    list->openAccountAnalysis = [this] { ShowAccountAnalysis(); };
    SetColumns();
    OnCtrlCommitted(0);
}

HeaderButtons CKontoSammandlg::GetHeaderButtons() const
{
    return HeaderRow::AccountSummary;
}

// The longest amount of any account's row: digits are equally wide, so it is the widest, as a large company's tens of billions are.
QString CKontoSammandlg::WidestAmount() const
{
    QString widest = usualWidestAmount;
    for (int position = 0; position < books.accounts.GetCount(); ++position) {
        const QStringList cells = RowText(*books.accounts.GetAccount(position)).split(u'\t');
        for (qsizetype cell = 1; cell + 1 < cells.size(); ++cell)
            if (cells[cell].size() > widest.size())
                widest = cells[cell];
    }
    return widest;
}

void CKontoSammandlg::SetColumns()
{
    list->readyColumn = ReadyColumn();
    const QString widestAmount = WidestAmount();
    const auto amount = [&widestAmount](const char* caption, int percent) {
        return ColumnSpec{.caption = caption, .percent = percent, .align = ColumnAlign::Right, .widest = widestAmount};
    };
    const ColumnSpec ready{.caption = "Klar", .percent = 4, .align = ColumnAlign::Center, .widest = "Klar"};
    if (ShowsDebitAndCredit())
        list->SetColumns({{.caption = "Konto", .percent = 24, .widest = typicalAccount},
                          amount("Ing saldo", 9),
                          amount("Debet", 9),
                          amount("Kredit", 9),
                          amount("Saldo f. vallk.tr.", 9),
                          amount("Debet", 9),
                          amount("Kredit", 9),
                          amount("Utg saldo", 9),
                          amount("Utg saldo fg", 9),
                          ready});
    else
        list->SetColumns({{.caption = "Konto", .percent = 36, .widest = typicalAccount},
                          amount("Ing saldo", 15),
                          amount("Saldo f. vallk.tr.", 15),
                          amount("Utg saldo", 15),
                          amount("Utg saldo fg", 15),
                          ready});
}

int CKontoSammandlg::ReadyColumn() const
{
    return ShowsDebitAndCredit() ? 9 : 5;
}

void RegisterAccountSummary(FrameServices& frame)
{
    frame.pages.AddPage<CKontoSammandlg>(Page::AccountSummary, PageView::Closing, "Vallkorstransaktioner", "Årsredovisning");
}

bool CKontoSammandlg::IsUsed(const CKonto& account) const
{
    const DebitCredit vouchers = books.importedVouchers.GetAccountDebitCredit(account.KONTONR);
    const DebitCredit closing = books.transactions.GetAccountDebitCredit(account.KONTONR);
    for (const CNum* amount :
         {static_cast<const CNum*>(&account.BOKSALDO), static_cast<const CNum*>(&vouchers.debit),
          static_cast<const CNum*>(&vouchers.credit), static_cast<const CNum*>(&closing.debit), static_cast<const CNum*>(&closing.credit)})
        if (IsNonZero(*amount))
            return true;
    return IsNonZero(books.accounts.GetBalanceWithTransactions(account)) || IsNonZero(account.FGSALDO);
}

QString CKontoSammandlg::RowText(const CKonto& account) const
{
    const DebitCredit vouchers = books.importedVouchers.GetAccountDebitCredit(account.KONTONR);
    const DebitCredit closing = books.transactions.GetAccountDebitCredit(account.KONTONR);
    // The opening balance is what the booked balance was before the imported vouchers.
    CNum2E opening;
    if (books.importedVouchers.GetCount() > 0 && !(account.BOKSALDO.IsEmpty() && vouchers.debit.IsEmpty() && vouchers.credit.IsEmpty()))
        opening = ZeroIfEmpty(account.BOKSALDO) - ZeroIfEmpty(vouchers.debit) + ZeroIfEmpty(vouchers.credit);
    QStringList cells{QString::number(account.KONTONR) + QStringLiteral("  ") + account.KONTONAMN, AmountText(opening)};
    if (ShowsDebitAndCredit())
        cells << AmountText(vouchers.debit) << AmountText(vouchers.credit);
    cells << AmountText(account.BOKSALDO);
    if (ShowsDebitAndCredit())
        cells << AmountText(closing.debit) << AmountText(closing.credit);
    cells << AmountText(books.accounts.GetBalanceWithTransactions(account)) << AmountText(account.FGSALDO) << ReadyText(account.KLAR);
    return cells.join(u'\t');
}

void CKontoSammandlg::FillAccountList()
{
    const int current = GetCurrentAccount();
    QList<ListRow> rows;
    int currentRow = -1;
    const bool all = filter.GetValue() == ShowAll;
    for (int position = 0; position < books.accounts.GetCount(); ++position) {
        const CKonto& account = *books.accounts.GetAccount(position);
        if (!all && !IsUsed(account))
            continue;
        if (account.KONTONR == current)
            currentRow = static_cast<int>(rows.size());
        rows.append({RowText(account), QString::number(position)});
    }
    list->SetRows(rows);
    list->Resort();
    if (currentRow >= 0)
        SelectAccount(current);
    else if (list->GetCount() > 0)
        list->SetCurSel(0);
    TellAccountAnalysis();
}

void CKontoSammandlg::TellAccountAnalysis() const
{
    if (const int number = GetCurrentAccount(); number >= 0)
        CTrackKontoDlg::TrackAccount(number, false);
}

void CKontoSammandlg::ShowAccountAnalysis() const
{
    if (const int number = GetCurrentAccount(); number >= 0)
        CTrackKontoDlg::TrackAccount(number, true);
}

void CKontoSammandlg::SelectAccount(int number)
{
    for (int row = 0; row < list->GetCount(); ++row)
        if (const CKonto* account = books.accounts.GetAccount(list->GetItemNumber(row)); account && account->KONTONR == number) {
            list->SetCurSel(row);
            return;
        }
}

int CKontoSammandlg::GetCurrentAccount() const
{
    const int row = list ? list->GetCurSel() : -1;
    const CKonto* account = row < 0 ? nullptr : books.accounts.GetAccount(list->GetItemNumber(row));
    return account ? account->KONTONR : -1;
}

void CPKontoSammanList::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus();
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        if (const int row = RowFromPoint(event->pos()); row >= 0)
            AsUser([&] { SetCurSel(row); });
    } else if (const int row = GetCurSel(); row >= 0) {
        const QRect cell = visualRect(model()->index(row, 0));
        at = viewport()->mapToGlobal(QPoint(std::min(cell.left() + 20, cell.right()), cell.center().y()));
    }
    CRButtonMenu menu(*this, at);
    menu.AddCommand(u"Visa kontoanalys ...", [] { Frame().RunCommand(Cmd::AccountAnalysis); });
    menu.AddCommand(u"Kopiera allt innehåll", copyCommand);
    menu.Track();
}

void CKontoSammandlg::ToggleReady()
{
    const int number = GetCurrentAccount();
    CKonto* account = books.accounts.FindAccount(number);
    if (!account || !CheckLocked())
        return;
    account->KLAR = account->KLAR == ReadyState::Ready ? ReadyState::NotReviewed : ReadyState::Ready;
    books.closing.SetModified();
    const int row = list->GetCurSel();
    list->SetRowText(row, RowText(*account));
    if (account->KLAR == ReadyState::Ready)
        if (const CKontoToUpdate* links = AccountLinksOf(closingData.blocks.context))
            links->RefreshLedgerSpecificationReady(number);
}

void CKontoSammandlg::OpenMainAppendix()
{
    const CKontoToUpdate* links = AccountLinksOf(closingData.blocks.context);
    const CBlkData2* block = links ? links->FindLedgerSpecificationBlock(GetCurrentAccount()) : nullptr;
    if (!block)
        return;
    const BlockRef ref{block->GetKind(), closingData.blocks.GetBlockIndexByNumber(block->GetKind(), block->GetAppendixNumber())};
    closingData.blocks.OpenBlock(ref);
}

void CKontoSammandlg::CopyAll()
{
    QStringList lines;
    for (int row = 0; row < list->GetCount(); ++row)
        lines.append(list->GetRowText(row));
    CPClipboard().SetText(lines.join(QStringLiteral("\r\n")));
    Beep();
    PMessageBoxInfo(u"Texten ligger i urklipp.");
}

void CKontoSammandlg::ShowUnbookedResult()
{
    SetItemText(Unbooked, AmountText(books.accounts.GetUnbookedYearResult()));
}

bool CKontoSammandlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    if (id == Accounts || id == All || id == UsedOnly || id == DebitAndCredit)
        return true;
    return CVallkorBaseDialog::OnCtrlQueryChange(id, kind);
}

void CKontoSammandlg::OnCtrlCommitted(int id)
{
    if (id == DebitAndCredit)
        SetColumns();
    if (id == 0 || id == All || id == UsedOnly || id == DebitAndCredit)
        FillAccountList();
    else if (id == Accounts)
        TellAccountAnalysis();
    ShowUnbookedResult();
    CVallkorBaseDialog::OnCtrlCommitted(id);
}

void CKontoSammandlg::OnRefresh()
{
    FillAccountList();
    ShowUnbookedResult();
}

void CKontoSammandlg::FillSearchList(CPComboDialogList& searchList, const QString& typed, ComboFill fill)
{
    const bool all = filter.GetValue() == ShowAll;
    QStringList lines, keys;
    for (const CKonto& account : books.accounts.All())
        if (all || IsUsed(account)) {
            lines.append(QString::number(account.KONTONR) + u'\t' + account.KONTONAMN);
            keys.append(QString::number(account.KONTONR));
        }
    searchList.FillListFromLines(typed, lines.join(u'\n'), keys.join(u'\n'), fill);
    if (searchList.GetCount() > 0)
        searchList.SetCurSel(0);
}

void CKontoSammandlg::OnSearchChosen(int /*number*/, const QString& key)
{
    SelectAccount(LeadingNumber(key));
}
