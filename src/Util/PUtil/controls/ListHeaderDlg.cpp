#include "Util/PUtil/controls/ListHeaderDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/Platform/Prompt.h"

namespace {

enum Control { Text = 9009 };
constexpr int searchTemplateId = 901;
constexpr int liftAboveAnchor = 32;
constexpr int textChars = 32;

} // namespace

CListHeaderDlg::CListHeaderDlg(QWidget& parent, CListSearchBase& target, int column, QString title)
    : CPDialog(&parent), target(target), column(column), columnTitle(std::move(title)), focusWindow(QApplication::focusWidget())
{}

CListHeaderDlg* CListHeaderDlg::Create(QWidget& parent, CListSearchBase& target, int column, QPoint anchor, const QString& title,
                                       QChar first)
{
    auto* box = new CListHeaderDlg(parent, target, column, title);
    box->CPDialog::Create();
    box->move(qMax(0, anchor.x()), qMax(0, anchor.y() - liftAboveAnchor));
    box->edit->SetTextValue(first.isNull() ? QString() : QString(first));
    box->OnCtrlChanged(Text);
    // The field selects its text on getting the focus, and the next key would then replace the first.
    connect(qApp, &QApplication::focusChanged, box, [box](QWidget*, QWidget* now) {
        if (now == box->edit)
            box->edit->end(false);
    });
    box->show();
    box->activateWindow();
    box->edit->setFocus();
    box->edit->end(false);
    return box;
}

void CListHeaderDlg::Build()
{
    using namespace ui;
    SetTemplate(searchTemplateId, QString("Sök på kolumn: " + columnTitle));
    SetLayout(Row{Stretch(Edit(Text).MinSize(textChars).Into(edit)), Ok(u"OK", IdOk)});
}

void CListHeaderDlg::OnInitDialog()
{
    target.BeginSearch();
}

void CListHeaderDlg::OnCtrlChanged(int)
{
    if (const QString text = edit->GetText(); !text.isEmpty())
        target.SearchText(column, text);
}

void CListHeaderDlg::OnOK()
{
    if (!std::exchange(ending, true))
        EndDialog(IdOk);
}

void CListHeaderDlg::OnCancel()
{
    if (!ending)
        target.CancelSearch();
    OnOK();
}

void CListHeaderDlg::OnCommandHelp()
{
    int help = GetHelpId(), page = GetPageHelpId();
    for (QWidget* window = parentWidget(); window; window = window->parentWidget())
        if (const auto* owner = qobject_cast<const CPDialog*>(window); owner && owner->GetHelpId() != 0) {
            help = owner->GetHelpId();
            page = owner->GetPageHelpId();
            break;
        }
    // The box closes first, as the help would close it: it gives the keyboard back to the searched window, which would then stand
    // over the help and take the Esc that was meant for the help.
    OnOK();
    ShowHelpContext(help, page);
}

void CListHeaderDlg::OnDestroy()
{
    ending = true;
    // An editor that the search has closed leaves its place to the searched window.
    QWidget* next = focusWindow && focusWindow->isVisible() ? focusWindow.data() : parentWidget();
    if (next->isEnabled()) {
        // Without a window manager nothing else gives the keyboard back to the window that the box was opened from.
        next->window()->activateWindow();
        next->setFocus();
    }
    deleteLater();
}

bool CListHeaderDlg::event(QEvent* event)
{
    if (event->type() == QEvent::Close || event->type() == QEvent::WindowDeactivate)
        OnOK();
    return CPDialog::event(event);
}
