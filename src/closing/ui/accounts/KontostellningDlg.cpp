/*
 * Shows four sums in one modeless window and starts the booking of the year's result from it.
 * ShowResultWindow creates the window or raises the one that openWindow tracks, and OnInitDialog
 * drops cached sums before the first Refresh. After that the BalancesChanged notice brings each
 * new Refresh, which reads the accounts again and keeps no amounts here. OnBookResult checks that
 * the closing can be written and that no transaction is being edited, then hands over to
 * ProposeYearResult.
 */
#include "closing/ui/accounts/KontostellningDlg.h"

#include "Util/PUtil/values/Num.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "closing/ui/accounts/AccountTexts.h"
#include "closing/ui/transactions/TransDialogView.h"
#include "closing/ui/transactions/TransDlg.h"

#include <QPointer>

namespace {

constexpr int resultTemplate = 135;
// Turns null by itself when the window is deleted, also after the user closes it, so the next
// ShowResultWindow builds a new one instead of using a dangling pointer.
QPointer<CKontostellningDlg> openWindow;

/// No account mapped to the result accounts gives "-".
QString BookedText(const CNum2& amount)
{
    const QString text = AmountText(amount);
    return text == u"#" ? QStringLiteral("-") : text;
}

bool MayBookResult()
{
    const CBaseBokfData& closing = Frame().GetBooks().closing;
    return closing.isOpen && !closing.IsReadOnly();
}

// A transaction that the closing-transactions page shows on its own and has not saved.
bool IsEditingTransaction()
{
    const CTransDialogView* page = CTransDialogView::Open();
    // In list mode, or with no page open, there is no transaction to protect and the answer is
    // false.
    const CTransDlg* transaction = page && !page->IsListMode() ? page->EditDialog() : nullptr;
    return transaction && transaction->IsBeingEdited();
}

} // namespace

CKontostellningDlg::CKontostellningDlg(QWidget* parent) : CBaseDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // With this as the context object, Qt drops the connection when the window is destroyed, so a
    // later notice cannot reach a deleted dialog.
    QObject::connect(&Frame().GetBooks().notices, &BooksNotices::BalancesChanged, this, [this] { Refresh(); });
}

CKontostellningDlg::~CKontostellningDlg() = default;

CKontostellningDlg& CKontostellningDlg::ShowResultWindow()
{
    if (!openWindow) {
        openWindow = new CKontostellningDlg(Frame().MainWindow());
        openWindow->Create();
    }
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return *openWindow;
}

CKontostellningDlg* CKontostellningDlg::OpenWindow()
{
    return openWindow.data();
}

bool CKontostellningDlg::IsOpen()
{
    return !openWindow.isNull();
}

void CKontostellningDlg::RefreshOpenDialog()
{
    if (openWindow)
        openWindow->Refresh();
}

void CKontostellningDlg::CloseWindow()
{
    // Deletes at once instead of waiting for the event loop; openWindow is null when this returns.
    if (openWindow)
        delete openWindow.data();
}

void CKontostellningDlg::Build()
{
    using namespace ui;
    SetTemplate(resultTemplate, u"Visa resultat");
    RememberPosition();
    SetLayout(Column{Form{{u"Obokat resultat:", Edit(Unbooked, TypeId::Num2).ReadOnly().Width(16)},
                          {u"Bokat resultat:", Edit(Booked, TypeId::Num2).ReadOnly().Width(16)},
                          {u"Kontoklass 9:", Edit(Class9, TypeId::Num2).ReadOnly().Width(16)},
                          {u"Föregående år:", Edit(PreviousYear, TypeId::Num2).ReadOnly().Width(16)}},
                     Buttons{Button(BookResult, u"Boka resultat", [this] { OnBookResult(); }), Spring(), Cancel(u"&Stäng")}});
}

void CKontostellningDlg::OnInitDialog()
{
    // Whatever changed balances without telling, the window opens on sums computed afresh.
    Frame().GetBooks().accounts.DropCachedSums();
    Refresh();
}

void CKontostellningDlg::Refresh()
{
    const CKontoHanterare& accounts = Frame().GetBooks().accounts;
    SetItemText(Unbooked, AmountText(accounts.GetUnbookedYearResult()));
    SetItemText(Booked, BookedText(accounts.GetBookedResult(Year::Current)));
    SetItemText(Class9, AmountText(accounts.GetClass9Sum()));
    SetItemText(PreviousYear, BookedText(accounts.GetBookedResult(Year::Previous)));
    // The button follows the closing's state only as of the latest Refresh.
    EnableItem(BookResult, MayBookResult());
}

void CKontostellningDlg::OnBookResult()
{
    // Tested again because the closing may have been closed or become read-only since the button
    // was enabled.
    if (!MayBookResult())
        return;
    if (IsEditingTransaction()) {
        PMessageBoxInfo(
            u"Inmatning eller ändring av en vallkorstransaktion pågår för närvarande i ett annat fönster.\n\nAvsluta denna transaktion och välj sedan föreslå igen.\n");
        return;
    }
    ProposeYearResult(Frame().GetBooks());
    Refresh();
}

// Not close(): a dialog's close event rejects it, which comes back here, and a close within a close does nothing. Ending the
// dialog closes it, and the window deletes itself.
void CKontostellningDlg::OnCancel()
{
    EndDialog(IdCancel);
}
