/*
 * Lists the closing transactions and keeps the selected row in step with the record shown by the
 * page that hosts the list. Refresh rebuilds the rows in the handler's sorted order and then
 * selects the page's current record; a change of selection goes the other way and moves the page
 * to that record. The user may sort the list, so rows and positions are translated through the
 * voucher id in the first column and never used for each other.
 */
#include "closing/ui/transactions/TransListDlg.h"

#include "Util/PUtil/lists/PList.h"
#include "app/base/CommandIds.h"
#include "closing/model/Books.h"
#include "closing/ui/transactions/TransDialogView.h"

namespace {

QString DateText(const CPDateEx& date)
{
    return date.HasDate() ? date.Format(u"%mD") : QString();
}

} // namespace

CTransListDlg::CTransListDlg() = default;

void CTransListDlg::Build()
{
    using namespace ui;
    SetTemplate(109, u"Vallkorstransaktioner");
    SetLayout(
        Column{Label(u"Vallkorstransaktioner").Id(Title).Hidden(),
               Stretch(List(Transactions, {{"Vernr", 15}, {"Datum", 15}, {"Text", 25}, {"Handl", 15}, {"Sparad", 15}, {"Till bokf", 15}})
                           .Into(list)
                           .MinSize(80, 14)
                           .OnDoubleClick([] { Frame().RunCommand(Cmd::ToggleList); }))});
}

void CTransListDlg::OnEnterKey()
{
    // Without a row that leads to a transaction, Enter keeps its ordinary meaning in the base
    // dialog.
    if (list && GetSelectedRow() >= 0)
        Frame().RunCommand(Cmd::ToggleList);
    else
        CVallkorBaseDialog::OnEnterKey();
}

CTransDialogView* CTransListDlg::PageView() const
{
    // Null when the host is missing or is another kind of view, so callers test the result.
    return dynamic_cast<CTransDialogView*>(GetHostView());
}

QString CTransListDlg::RowText(const CTrans& transaction)
{
    const QString booking =
        transaction.status == TransStatus::NotToBeBooked ? QStringLiteral("Intern") : DateText(transaction.exportedDate);
    // The fields follow the column order set in Build. The voucher id must stay first, as
    // PositionOfRow and RowOfPosition read it from column 0.
    return QStringList{transaction.FormatVoucherId(), DateText(transaction.date),      transaction.text,
                       transaction.signature,         DateText(transaction.savedDate), booking}
        .join(u'\t');
}

void CTransListDlg::Refresh()
{
    if (!list)
        return;
    CTransHanterare& handler = books.transactions;
    // The index is built before the loop, which reads the transactions by their position in it.
    handler.BuildSortedIndex();
    list->ResetContent();
    for (int position = 0; position < handler.GetCount(); ++position) {
        const CTrans& transaction = *handler.GetTransaction(position);
        list->AddItemWithString(RowText(transaction), QString::number(transaction.number));
    }
    if (CTransDialogView* view = PageView()) {
        view->SetRecordState(RecordFlag::Shown);
        SelectRow(view->GetCurrentRecordIndex());
    }
}

int CTransListDlg::PositionOfRow(int row) const
{
    if (!list || row < 0 || row >= list->GetCount())
        return -1;
    const QString id = list->GetCellText(row, 0);
    // Counts the rows above with the same id. For rows A1, A2, A1, row 2 gives 1, so the search
    // below passes the first A1 and returns the position of the second.
    int earlier = 0;
    for (int above = 0; above < row; ++above)
        earlier += list->GetCellText(above, 0) == id ? 1 : 0;
    const CTransHanterare& handler = books.transactions;
    for (int position = 0; position < handler.GetCount(); ++position)
        if (handler.GetTransaction(position)->FormatVoucherId() == id && earlier-- == 0)
            return position;
    return -1;
}

int CTransListDlg::RowOfPosition(int position) const
{
    const CTransHanterare& handler = books.transactions;
    if (!list || position < 0 || position >= handler.GetCount())
        return -1;
    const QString id = handler.GetTransaction(position)->FormatVoucherId();
    // The same pairing in reverse: the transactions before this one that share its id tell how
    // many matching rows to pass.
    int earlier = 0;
    for (int before = 0; before < position; ++before)
        earlier += handler.GetTransaction(before)->FormatVoucherId() == id ? 1 : 0;
    for (int row = 0; row < list->GetCount(); ++row)
        if (list->GetCellText(row, 0) == id && earlier-- == 0)
            return row;
    return -1;
}

void CTransListDlg::SelectRow(int position)
{
    if (const int row = RowOfPosition(position); row >= 0)
        list->SetCurSel(row);
}

int CTransListDlg::GetSelectedRow() const
{
    return list ? PositionOfRow(list->GetCurSel()) : -1;
}

bool CTransListDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    return id == Transactions || CVallkorBaseDialog::OnCtrlQueryChange(id, kind);
}

void CTransListDlg::OnCtrlChanged(int id)
{
    if (id != Transactions)
        return;
    if (CTransDialogView* view = PageView(); view && GetSelectedRow() >= 0) {
        // The page counts records by the same positions, so the translated position is passed on
        // and not the list's row number.
        view->GoToRecord(GetSelectedRow());
        view->SetRecordState(RecordFlag::Shown);
    }
}
