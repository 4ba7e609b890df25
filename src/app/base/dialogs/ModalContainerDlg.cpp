/*
 * Borrows a page as its child for the length of a modal dialog and leaves Cancel and Enter to it.
 * The page's EndDialog leads back here and ends the container.
 */
#include "app/base/dialogs/ModalContainerDlg.h"

#include <QLayout>

namespace {

constexpr int containerTemplate = 1403;

} // namespace

CModalContainerDlg::CModalContainerDlg(CBaseDialog& page) : page(page)
{
    page.AddKindFlags(DialogKind::Embedded);
}

CModalContainerDlg::~CModalContainerDlg()
{
    // The page is not owned, so it must leave before Qt deletes the container's children.
    page.setParent(nullptr);
}

void CModalContainerDlg::Build()
{
    SetTemplate(containerTemplate);
    page.setParent(this);
    page.Create();
    SetLayout(ui::Stretch(ui::Item(&page)));
    // The page has margins of its own.
    Content()->layout()->setContentsMargins({});
}

void CModalContainerDlg::OnInitDialog()
{
    page.show();
    setWindowTitle(page.windowTitle());
}

void CModalContainerDlg::OnDestroy()
{
    // Passes the container's result on, so both end with the same one.
    page.done(result());
}

void CModalContainerDlg::OnCancel()
{
    page.OnCancel();
}

void CModalContainerDlg::OnEnterKey()
{
    page.OnEnterKey();
}
