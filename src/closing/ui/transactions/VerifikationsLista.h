// The printed voucher lists: the bookkeeping order of the closing transactions, and the list of the imported vouchers. Also the one
// way in which a printout strikes through a removed voucher row and underlines an added one.
#pragma once

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/values/Int.h"
#include "closing/model/TransRad.h"

class Books;
class CTrans;
class CTransHanterare;

// Draws the rule of a removed (through the middle) or added (underneath) row on the line to come, and leaves the cursor where it was.
void MarkVoucherRow(CPrintData& printout, RowKind kind, int left, int right);

struct VoucherListSettings {
    enum Selection { All = 0, NotToBeBooked = 1, ToBeBooked = 2 };
    int selection = All;
    bool onePerPage = false;
    // The number ranges of the two selections; no range while either end is empty.
    CInt internalFrom{ValueState::Empty}, internalTo{ValueState::Empty}, externalFrom{ValueState::Empty}, externalTo{ValueState::Empty};
    bool importedVouchers = false;
};
// The print centre's name for it.
using CVerListPrintInfoStruct = VoucherListSettings;

class CVerifikationsLista : public CPrintData {
public:
    explicit CVerifikationsLista(const Books& books, VoucherListSettings settings = {}) : books(books), settings(settings) {}

    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;
    void PrintPageFooter(int parameter, int page) override;

private:
    bool IsPrinted(const CTrans& voucher) const;
    int AccountNameEnd(const CTransHanterare& handler) const;
    void PlaceHeadColumns(const CTransHanterare& handler);
    void PrintVoucher(const CTrans& voucher);
    QStringList TextLines(const QString& text, int column) const;
    void PrintLines(int column, const QStringList& lines);

    const Books& books;
    VoucherListSettings settings;
    // Where the account names of this run end.
    int accountNameEnd = 0;
    int dateColumn = 0, textColumn = 0, accountNameColumn = 0;
};

// Lets the print centre print the bookkeeping order and the voucher list.
void QueueVoucherPrintouts();
