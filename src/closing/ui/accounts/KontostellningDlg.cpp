#include "closing/ui/accounts/KontostellningDlg.h"

#include "Util/PUtil/values/Num.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameHooks.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "closing/ui/accounts/AccountTexts.h"

#include <QPointer>

namespace {

constexpr int resultTemplate = 135;
QPointer<CKontostellningDlg> openWindow;

/// No account mapped to the result accounts gives "-".
QString BookedText(const CNum2& amount)
{
    const QString text = AmountText(amount);
    return text == u"#" ? QStringLiteral("-") : text;
}

bool MayBookResult()
{
    FrameServices& frame = Frame();
    const CBaseBokfData& closing = frame.GetBooks().closing;
    return frame.commands.Serves(Cmd::ProposeTransaction) && closing.isOpen && !closing.IsReadOnly();
}

} // namespace

bool ProposeResultTransaction(Books& books)
{
    CKontoHanterare& accounts = books.accounts;
    const CNum2 result = accounts.GetYearResult();
    if (result.IsInvalid() || result.IsEmpty() || result.IsZero())
        return false;
    // A profit is booked as a cost on the result account and as equity; a loss the other way, by the amount's sign.
    TransactionProposal proposal{.text = QStringLiteral("Årets resultat"),
                                 .rows = {{accounts.GetResultAccount(), result, ProposalSide::Debit},
                                          {accounts.GetEquityResultAccount(), result, ProposalSide::Credit}}};
    Frame().commands.Request(Cmd::ProposeTransaction, proposal);
    return proposal.booked;
}

CKontostellningDlg::CKontostellningDlg(QWidget* parent) : CBaseDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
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
    Refresh();
}

void CKontostellningDlg::Refresh()
{
    const CKontoHanterare& accounts = Frame().GetBooks().accounts;
    SetItemText(Unbooked, AmountText(accounts.GetYearResult()));
    SetItemText(Booked, BookedText(accounts.GetBookedResult(Year::Current)));
    SetItemText(Class9, AmountText(accounts.GetClass9Sum()));
    SetItemText(PreviousYear, BookedText(accounts.GetBookedResult(Year::Previous)));
    EnableItem(BookResult, MayBookResult());
}

void CKontostellningDlg::OnBookResult()
{
    if (!MayBookResult())
        return;
    ProposeResultTransaction(Frame().GetBooks());
    Refresh();
}

void CKontostellningDlg::OnCancel()
{
    close();
}
