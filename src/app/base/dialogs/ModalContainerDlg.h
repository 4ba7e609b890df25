// Shows a page as a modal dialog: CModalContainerDlg(page).DoModal().
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class CModalContainerDlg : public CBaseDialog {
public:
    /// The page is not owned, must not have been shown, and must outlive the container.
    explicit CModalContainerDlg(CBaseDialog& page);
    ~CModalContainerDlg() override;

    void CloseContainer() { EndDialog(IdCancel); }
    int GetHelpId() const override { return page.GetHelpId(); }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnDestroy() override;
    void OnCancel() override;
    void OnEnterKey() override;

private:
    CBaseDialog& page;
};
