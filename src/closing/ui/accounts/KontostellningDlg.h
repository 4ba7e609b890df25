// "Visa resultat": a small window beside the pages with the year's result not yet booked, the result booked on the result accounts,
// the class-9 sum and the previous year's booked result. It follows every change of balances. At most one is open.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class CKontostellningDlg : public CBaseDialog {
public:
    enum Control { Unbooked = 2056, Booked = 2058, Class9 = 2062, PreviousYear = 2064, BookResult = 2738 };

    /// Opens the window, or gives the open one the focus.
    static CKontostellningDlg& ShowResultWindow();
    static void RefreshOpenDialog();
    static bool IsOpen();
    static void CloseWindow();
    static CKontostellningDlg* OpenWindow();
    /// "Boka resultat": the closing transactions' proposal of "Årets resultat", unless a transaction is being written there.
    void OnBookResult();

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCancel() override;

private:
    explicit CKontostellningDlg(QWidget* parent);
    ~CKontostellningDlg() override;
    void Refresh();
};
