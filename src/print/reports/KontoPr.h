#pragma once

// The account summary: every account of the closing with how its balance came about, from the opening balance through the imported
// vouchers and the closing transactions to the closing balance, beside the previous year's and the ready mark. It ends with the
// year's unbooked result.

#include "Util/PUtil/print/PrintData.h"

#include <utility>

class Books;
struct CKonto;

class CKontoPr : public CPrintData {
public:
    explicit CKontoPr(Books& books) : books(books) {}

    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;

    // Only accounts whose closing or previous year's balance is not zero.
    bool onlyUsedAccounts = true;
    // The debit and credit columns of the vouchers and the closing transactions.
    bool debitCreditColumns = true;

private:
    // An account's balances as its row prints them.
    struct RowAmounts;
    RowAmounts AmountsOf(const CKonto& account) const;
    bool IsPrinted(const RowAmounts& row) const;
    QString WidestAmount() const;
    void SetReportFont();
    void PrintReadyMark(const QString& mark);
    std::pair<QString, QString> HeadingLines(const QString& heading, int right) const;

    Books& books;
    QString widestAmount; // of the printout being laid out
    int rowPoints = 0;    // the size that SetReportFont chose
};
