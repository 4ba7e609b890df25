// "Visa resultat": a small window beside the pages with the year's result not yet booked, the result booked on the result accounts,
// the class-9 sum and the previous year's booked result. It follows every change of balances. At most one is open.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class Books;

// Offers the closing transaction "Årets resultat", which books the year's result on the result account against the equity account of
// the company type, for the user to save. True when it was booked; false also when there is nothing to book or nobody books.
bool ProposeResultTransaction(Books& books);

class CKontostellningDlg : public CBaseDialog {
public:
    enum Control { Unbooked = 2056, Booked = 2058, Class9 = 2062, PreviousYear = 2064, BookResult = 2738 };

    /// Opens the window, or gives the open one the focus.
    static CKontostellningDlg& ShowResultWindow();
    static void RefreshOpenDialog();
    static bool IsOpen();
    static void CloseWindow();
    static CKontostellningDlg* OpenWindow();
    /// "Boka resultat".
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
