#pragma once

// Which accounting program the closing's balances come from and its closing transactions go to. Only the programs installed on this
// computer can be chosen; a stored choice of one that is not stays checked, disabled, and is kept by OK.

#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/values/DInt.h"

class Books;

class CSelectAccountingPrgDlg : public CPDialog2 {
public:
    static constexpr int templateId = 328;
    enum Control { Torvik = 8031, Pallas = 8032, SieFile = 8033 };

    explicit CSelectAccountingPrgDlg(Books& books, QWidget* parent = nullptr);

    // For callers that must end with a real program: hides the SIE choice, and turns no choice into Kelvo Torvik.
    void HideSieChoice();
    void EndWithOK() override;

    CDInt working;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    Books& books;
    bool hideSie = false;
};
