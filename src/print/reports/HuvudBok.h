#pragma once

// The general ledger: account by account, the opening balance, every row of the imported vouchers and of the closing transactions
// that touches the account, the sums of the debit and credit columns and the closing balance.
//
// The rows are gathered at each layout from an index over the closing's two sets of vouchers; nothing is copied.

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/values/Num.h"

#include <QHash>

#include <vector>

class Books;
struct CKonto;
class CPDate;
class CTrans;
class CTransRad;

// The print run's settings for the ledger.
class CHuvudBokPrintInfoStruct : public CPrintInfoStruct {
public:
    int onlyClosingTransactions = 0;
    int leaveOutNotToBeBooked = 0;
    int firstAccount = 0; // 0 is none
    int lastAccount = 0;
};

class CHuvudBok : public CPrintData {
public:
    explicit CHuvudBok(const Books& books) : books(books) {}

    bool Print(int parameter) override;
    bool PrintWithSettings(CPrintInfoStruct* settings) override;
    void PrintPageHeader(int parameter, int page) override;
    void PrintPageHeaderAlt(CPrintInfoStruct* /*settings*/, int page) override { PrintPageHeader(0, page); }

private:
    struct SortKey {
        int day, series, number, position;
        auto operator<=>(const SortKey&) const = default;
    };
    // One row of a voucher on the account, with the place of its voucher in the ledger's order.
    struct Entry {
        const CTrans* transaction;
        const CTransRad* row;
        SortKey key;
    };

    void Gather(bool onlyClosingTransactions);
    CNum2 LargestAmount(const CKonto& account, const std::vector<Entry>* entries) const;
    // Widens the amount columns for the largest amount of the accounts printed, in the font of the rows.
    void FitAmountColumns(const CHuvudBokPrintInfoStruct& settings);
    // Places the dates and the texts clear of the widest voucher id and date, in the font of the rows.
    void PlaceTextColumns();
    void PrintAccount(const CKonto& account, const std::vector<Entry>* entries, const CHuvudBokPrintInfoStruct& settings);
    // The rule above the account, its number and its name.
    void PrintAccountHead(const CKonto& account);
    void PrintEntry(const Entry& entry, CNum2& debitSum, CNum2& creditSum);
    // Credit less debit of the imported vouchers' rows that the account's page prints.
    CNum2 ImportedMovement(const std::vector<Entry>& entries) const;
    void PrintOpeningAmount(const CNum& amount);
    // The year's opening of an account that no voucher row touches.
    CNum2 OpeningWithoutRows(const CKonto& account) const;
    const QString& DateText(const CPDate& date);

    const Books& books;
    QHash<int, std::vector<Entry>> accounts; // by the full account number of the rows
    bool openingsFromFile = false;           // the bookkeeping's file gave the year's opening balances
    QHash<int, QString> dateTexts;           // by day: the rows of a date share its one text on the pages
    const CKonto* continuing = nullptr;      // the account whose rows a page break would carry on to the next page
    // In per cent of the printable width: the amount columns' width, where the debit column ends and where the texts end.
    int amountWidth = 0, debitColumn = 0, textEnd = 0;
    int dateColumn = 0, textColumn = 0; // where the dates and the texts begin, in per cent of the printable width
};
