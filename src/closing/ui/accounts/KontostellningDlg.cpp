#include "closing/ui/accounts/KontostellningDlg.h"

#include "Util/PUtil/values/Num.h"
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

} // namespace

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
                     // Proposing the booking of the result belongs to the closing transactions, which are not here yet.
                     Buttons{Button(BookResult, u"Boka resultat").Enabled(false), Spring(),
                             Cancel(u"&Stäng")}});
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
}

void CKontostellningDlg::OnCancel()
{
    close();
}
