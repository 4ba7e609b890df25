// The account analysis: a window beside the pages that follows one account, with its balances, the appendices linked to it, every
// closing transaction and imported voucher that touches it, and the rows of the chosen voucher. At most one is open.
#pragma once

#include "Util/PUtil/lists/PList.h"
#include "app/base/dialogs/BaseDialog.h"
#include "blocks/engine/tree/KontoToUpdate.h"
#include "closing/model/TransRad.h"

#include <functional>

class CPCombo;
class CTrans;
class CTransRad;
class FrameServices;

// The transactions on the account; "Nr", "Debet" and "Kredit" sort by their values.
class CPTransList : public CPList {
public:
    using CPList::CPList;
    using CPList::SortByColumn;
    int CompareCells(int column, const QString& first, const QString& second) const override;

    // A click on a caption; the window keeps that order for the next account.
    std::function<void(ColumnSort)> sortRequested;

protected:
    void OnSortRequested(ColumnSort sort) override { sortRequested ? sortRequested(sort) : SortByColumn(sort); }
};

// The rows of one voucher; a removed row is struck through and an added one underlined.
class CTransListCard : public CPList {
public:
    using CPList::CPList;
    // Of each row, as added.
    QList<RowKind> kinds;

protected:
    void DrawCellText(QPainter& painter, const ListCell& cell) const override;
};

class CTrackKontoDlg : public CBaseDialog, public IAccountAnalysis {
public:
    enum Control {
        AccountBox = 1691,
        Balance = 1831,
        PreviousBalance = 1302,
        Appendices = 8093,
        Transactions = 8095,
        VoucherCard = 8096,
        VoucherCaption = 8148,
        GoTo = 1844,
        Close = 1000,
        PrintButton = 1004
    };

    CTrackKontoDlg();
    ~CTrackKontoDlg() override;

    // Opens the window on the remembered account, or brings it forward when asked.
    static void ShowAccountAnalysis(bool focus);
    // Null while none is open.
    static CTrackKontoDlg* OpenWindow();
    // For focus handlers: follows the account in an open window, or remembers it (and opens the window when asked). 1 when shown.
    static int TrackAccount(int account, bool open);
    static int RememberedAccount();
    static void CloseWindow();

    // Answers the account shown before.
    int SelectAccount(int account);
    void ReloadAccount();
    void FillVoucherCard();
    void ClearVoucherCard();
    void OnTransactionOpen();
    void OnAppendixOpen();
    void OnGoTo();
    void OnPrint();
    // As the balance boxes and the printout show it: "#" when invalid, nothing when empty.
    static QString BalanceText(const CNum2& amount);
    void SortTransactions(int column, Qt::SortOrder order);

    int GetShownAccount() const override { return selectedAccount; }
    void RefillLists() override { ReloadAccount(); }

    CPTransList& TransactionList() const { return *transactions; }
    CTransListCard& Card() const { return *card; }
    CPList& AppendixList() const { return *appendices; }
    // The transaction of a row of the list; null for none.
    const CTrans* TransactionOfRow(int row) const;
    bool IsImportedVoucherRow(int row) const;

    void OnCtrlCommitted(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCancel() override;

private:
    void Detach();
    void ClearAccount();
    void OnBalancesChanged();
    void FillAccountComboBox();
    void FillAppendixLinkListBox();
    // Each voucher with a row on the account, the closing transactions first.
    void FillTransactionListBox();
    void SetVoucherCaption(const QString& voucherId);
    void UpdateGoTo();

    CPCombo* accountBox = nullptr;
    CPTransList* transactions = nullptr;
    CTransListCard* card = nullptr;
    CPList* appendices = nullptr;
    std::vector<const CTrans*> rowTransactions;
    std::vector<CBlkData2*> rowBlocks;
    int selectedAccount = 0;
    int lastList = -1;
    int sortColumn = 1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    bool busy = false;
};

void RegisterAccountAnalysis(FrameServices& frame);
