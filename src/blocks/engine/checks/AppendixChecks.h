#pragma once

// The checks that a form runs on itself in its CheckClosing. They add findings and change nothing.

#include "Util/PUtil/values/Num.h"
#include "blocks/engine/cells/CellAccess.h"
#include "blocks/engine/checks/CheckList.h"

#include <vector>

class CBlkData2;
struct FiscalYear;
class Books;
class CKHAppData;
enum class CompanyType;

// True when the account is in the chart. The finding leads to the cell.
bool CheckAppendixAccountNumber(CCheckList& findings, const CBlkData2& block, int account, CellId cell);
// True when the block has no ledger difference; otherwise the first is reported.
bool CheckAppendixAgainstLedger(CCheckList& findings, CBlkData2& block);
// The usual check: each of the account cells, and then the ledger if all hold accounts.
void CheckAppendixAccountsAndLedger(CCheckList& findings, CBlkData2& block, CellIdList accountCells);
void CheckAppendixPreviousYearAgainstLedger(CCheckList& findings, const CBlkData2& block, const CNum& ledger, const CNum& own, CellId cell);

// The account's balance is to be the amount; for the second, the negated amount. They lead to the first block of the kind.
void CheckAppendixAccountDifference(CCheckList& findings, const CBlkData2& block, const CNum& amount, int account);
void CheckAppendixAmountAgainstAccount(CCheckList& findings, const CBlkData2& block, const CNum& amount, int account);

// Whether the pension-tax forms take the year as broken: by month and day alone, so that a first year of 24 months from 1 January to
// 31 December is a calendar year to them.
bool IsBrokenFiscalYear(const FiscalYear& year);
// Whether the form fits the fiscal year, and the company type.
void CheckPayrollTaxAppendixType(CCheckList& findings, const CBlkData2& block);
void CheckTaxAdjustmentAppendixType(CCheckList& findings, const CBlkData2& block);
// Whether those checks would name a form of the kind as not fitting the closing's year or company.
bool IsFormWrongForClosing(const Books& books, BlockKind kind);
// Whether the form is meant for the company type: the income tax and the standard income on tax allocation reserves belong to
// companies that are taxed themselves, and each type of company has its own tax adjustments and its own form of equity. A closing without a
// company type takes every form, and so does a form that no type owns.
bool FormFitsCompanyType(BlockKind kind, CompanyType type);
// The same for the company itself: an economic association, an aktiebolag's type, keeps its equity on its own form, and has no share
// premium reserve or bonus issue of the limited company's form.
bool FormFitsCompany(BlockKind kind, const CKHAppData& company);

// What "Föreslå" of a pension-tax block takes from an appendix of accrued Fora fees (124 or 116 for 122, 125 or 118 for 123), and what
// the closing check compares: each cell of the pension-tax block is the sum of the fee block's added cells less its subtracted ones,
// and is empty where none are named.
struct ForaTransfer {
    CellId cell;
    std::vector<CellId> added{};
    std::vector<CellId> subtracted{};
};
using ForaTransfers = std::vector<ForaTransfer>;
ForaTransfers ForaTransfersFrom(const CBlkData2& fees);

// Block 122 (calendar year) and block 123 (broken year) against the ledger and the appendix of accrued social fees.
void CheckPayrollTaxAgainstForaAppendix(CCheckList& findings, const CBlkData2& block);
void CheckBrokenYearPayrollTaxAgainstForaAppendix(CCheckList& findings, const CBlkData2& block);

// A form whose pages or instances stand for calendar years, and that has none for a year from the one in which the fiscal year starts
// to the one in which it ends, counts that year's figures nowhere: the warning names the years. The detail has the appendix, the first
// and the last year and the years left out as %1-%4.
struct YearsLeftOut {
    int checkId, group, advice;
    QStringView heading, detail;
};
void CheckCalendarYearsLeftOut(CCheckList& findings, const CBlkData2& block, int firstYear, int lastYear, const std::vector<int>& covered,
                               const YearsLeftOut& warning);

// "2.1 Kundfordringar", as findings name an appendix.
QString DescribeAppendix(const CBlkData2& block);
