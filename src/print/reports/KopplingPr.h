#pragma once

// The two printouts of the mapping table: by account, with each account's base accounts and field codes, and by base account, with
// the accounts that each base account takes and their sums.

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/values/Num.h"

class Books;
class FieldCodeTables;

class CKopplingPr : public CPrintData {
public:
    explicit CKopplingPr(Books& books) : books(books) {}

    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;

protected:
    // The common head with the title "Kopplingstabell", then the report's own column headings.
    void PrintMappingHead(int page);
    virtual void PrintColumnHeadings();
    void SetReportFont();

    Books& books;

private:
    void PlaceFieldCodes(const FieldCodeTables& fieldCodes);
    // One side's base account and its two field codes, each in its column.
    void PrintMapping(int baseAccount, const QString& fieldCode1, const QString& fieldCode2);

    // Where the field codes end, in per cent of the printable width.
    int fieldCode1End = 0, fieldCode2End = 0;
};

class CKopplingPrBasNummer : public CKopplingPr {
public:
    using CKopplingPr::CKopplingPr;

    // One line: an account under the base account that its balance uses.
    struct CBasKontoRad {
        int baseAccount = 0;
        QString account, fieldCode;
        CNum2 balance, previousYear;
    };

    bool Print(int parameter) override;
    // Sorted by base account, and within one in chart order.
    std::vector<CBasKontoRad> BuildRows() const;

private:
    struct GroupTotal {
        CNum2 balance = CNum2(0), previousYear = CNum2(0);
        bool ended = true;
        int rows = 0;
    };

    void PrintColumnHeadings() override;
    void PlaceColumns(const std::vector<CBasKontoRad>& rows);
    void PrintGroupTotal(GroupTotal& group);

    // In per cent of the printable width: where the accounts begin, and where the field codes and the balances end.
    int accountLeft = 0, fieldCodeEnd = 0, balanceEnd = 0;
    bool pageOpened = false; // a page's head has been printed and no row yet stands under it
};

// "%d" of the base account, with its name when the base chart knows it.
QString BaseAccountText(const Books& books, int baseAccount);
