#pragma once

// The field-code report: for each field of the tax form, the accounts whose balances go into it, with the field's total. The report
// of field code 2 first lists what the appendices report ("ENLIGT BILAGA:") and refers from each total to them; that of field
// code 1 ends with the accounts that have no field code 1.

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/values/Num.h"
#include "closing/model/AccountNumbers.h"

#include <vector>

class Books;
class CBlkCollection;
class CBlkData2;
struct CKonto;
class FieldCodeTables;

// One amount that an appendix reports under a field code, as the export to the tax program collects them.
struct CSRUHuvudInfo {
    const CBlkData2* block = nullptr;
    QString heading1;  // the appendix's name
    QString heading2;  // its number
    QString fieldCode; // as the appendix gives it
    CNum2 amount;
};

// The amounts that the appendices report to the tax return, as the export to the tax program sends them, in its order.
std::vector<CSRUHuvudInfo> CollectTaxExportAmounts(const CBlkCollection& blocks);

class CSRUPr : public CPrintData {
public:
    // Without the appendices, the report of field code 2 has no appendix section.
    CSRUPr(Books& books, const CBlkCollection* appendices) : books(books), appendices(appendices) {}

    // 1 for field code 1, 0 for field code 2.
    bool Print(int fieldCodeNumber) override;
    void PrintPageHeader(int fieldCodeNumber, int page) override;

    bool AccountHasFieldCode(const CKonto& account, int code, bool fieldCode1) const;
    // The distinct codes in use, by the sort key of their labels.
    QList<int> CollectFieldCodes(bool fieldCode1, const FieldCodeTables& tables) const;
    int EffectiveFieldCode(const CKonto& account, bool fieldCode1) const;

private:
    void SetReportFont(bool bold = false);
    void PrintAppendixItems(const FieldCodeTables& tables);
    void PrintCodeTotal(const QString& label, const CNum& sum, bool fieldCode1, const FieldCodeTables& tables);
    void PrintAccountRow(const CKonto& account);

    FieldCode1Moves OtherSideMoves() const;

    Books& books;
    const CBlkCollection* appendices;
    std::vector<CSRUHuvudInfo> items;               // for one Print
    std::optional<FieldCode1Moves> fieldCode1Moves; // for one Print, which reads the balances once for it
};

// "7.3a" gives "0007.003a" and "B10" "B0010": parts of at least four characters, so that labels sort as the form numbers them.
QString MakeFieldLabelSortKey(const QString& label);
