// The printout of the account analysis: the account, its balances, and each voucher of the window's list in its shown order with
// all its rows, removed rows struck through and added rows underlined.
#pragma once

#include "Util/PUtil/print/PrintData.h"

class CBaseBokfData;
class CKontoHanterare;
class CTrackKontoDlg;

class CPrintTrack : public CPrintData {
public:
    CPrintTrack(const CTrackKontoDlg& window, const CKontoHanterare& accounts, const CBaseBokfData& closing, int account)
        : window(window), accounts(accounts), closing(closing), account(account)
    {}

    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;

private:
    const CTrackKontoDlg& window;
    const CKontoHanterare& accounts;
    const CBaseBokfData& closing;
    int account;
};
