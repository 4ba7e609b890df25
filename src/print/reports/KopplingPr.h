#pragma once

// The two printouts of the mapping table: by account, with each account's base accounts and field codes, and by base account, with
// the accounts that each base account takes and their sums.

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/values/Num.h"

class Books;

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
    // One side's base account and its two field codes, each in its column.
    void PrintMapping(int baseAccount, const QString& fieldCode1, const QString& fieldCode2);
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
    void PrintGroupTotal(GroupTotal& group);
};

// "%d" of the base account, with its name when the base chart knows it.
QString BaseAccountText(const Books& books, int baseAccount);
