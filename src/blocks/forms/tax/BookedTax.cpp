#include "blocks/forms/tax/BookedTax.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"
#include "report/statements/KontoBuf.h"

namespace {

constexpr int taxCostBase = 8910;
constexpr int computedTaxBase = 2512;
constexpr int taxLiabilitiesBase = 2510;
constexpr int preliminaryTaxPaidBase = 2518;
constexpr int bookedTaxCheckId = 71;
constexpr QStringView differenceText = u"\tBeräknad skatt stämmer inte med bokförd skatt.";
constexpr QStringView unbookedNonProfitText = u"\tBeräknad skatt är inte bokförd. Bedöm om skatten ska betalas.";
constexpr int nonProfitTaxAdvice = 61901;
// Check the form and book the difference with its proposed transaction.
constexpr int proposeTransactionAdvice = 61150;

// The chart's first account of the base account; 0 where the chart has none.
int ChartAccountOf(const CKontoHanterare& accounts, int base)
{
    return accounts.ListAccountsOfBaseAccount(base).value(0, 0);
}

} // namespace

TaxAccounts ChartTaxAccounts(const CKontoHanterare& accounts)
{
    int liability = ChartAccountOf(accounts, computedTaxBase);
    if (liability == 0)
        liability = ChartAccountOf(accounts, taxLiabilitiesBase);
    return {
        .cost = ChartAccountOf(accounts, taxCostBase), .liability = liability, .paid = ChartAccountOf(accounts, preliminaryTaxPaidBase)};
}

CNum2 BookedYearTax(const CKontoHanterare& accounts)
{
    CKontoBuf buffer(accounts);
    buffer.Load();
    CNum2 booked = CNum2::Empty();
    buffer.GetAmountRounded(u"B!8910", booked);
    return booked.IsEmpty() ? CNum2(0) : booked;
}

LedgerDifferences BookedTaxDifference(const CKontoHanterare& accounts, const CNum& computed)
{
    if (computed.GetState() != ValueState::Valid)
        return {};
    // Where the chart lacks an account, its row is proposed without one, for the user to name or create in the transaction; the
    // notice names it as the program would add it, in the chart's width.
    const TaxAccounts chart = ChartTaxAccounts(accounts);
    const CNum2 difference = CNum2(computed) - BookedYearTax(accounts);
    if (difference.GetState() != ValueState::Valid || difference.IsZero())
        return {};
    const bool more = difference > 0;
    return {{.account = chart.cost,
             .amount = difference,
             .side = more ? BalanceSide::Debit : BalanceSide::Credit,
             .missingAccount = chart.cost == 0 ? accounts.GetNumberOfNewAccount(taxCostBase) : 0},
            {.account = chart.liability,
             .amount = difference,
             .side = more ? BalanceSide::Credit : BalanceSide::Debit,
             .missingAccount = chart.liability == 0 ? accounts.GetNumberOfNewAccount(computedTaxBase) : 0}};
}

void CheckBookedTax(CCheckList& findings, const CBlkData2& block, const CNum& computed)
{
    if (computed.GetState() != ValueState::Valid)
        return;
    const CNum2 booked = BookedYearTax(block.GetBooks().accounts);
    if (CNum2(computed) == booked)
        return;
    // The forms tax a non-profit association's or a foundation's whole result, but its members' fees, gifts and grants are not
    // taxable, and whether it pays income tax at all turns on its purpose and its business income, which the books do not tell.
    // Where it books no tax, the user judges.
    if (block.GetBooks().company.KundTyp == CompanyType::NonProfit && booked.IsZero()) {
        const QString detail = Format(u"%s: Beräknad skatt %E är inte bokförd.", DescribeAppendix(block), CNum0(computed));
        findings.AddCheck(CBilageCheck(Severity::Warning, bookedTaxCheckId, {unbookedNonProfitText.toString(), detail, nonProfitTaxAdvice},
                                       noGroup, {block.GetRef()}));
        return;
    }
    // The tax is in whole kronor, and so is a booking as a rule; one that keeps öre is named with them, and so is the difference.
    const CNum2 difference = Abs(CNum2(computed) - booked);
    QString detail;
    if (booked.IsZero())
        detail = Format(u"%s: Beräknad skatt %E är inte bokförd.", DescribeAppendix(block), CNum0(computed));
    else if (CNum0Truncated(booked) == booked)
        detail = Format(u"%s: Beräknad skatt %E, bokförd skatt %E. Differens %E.", DescribeAppendix(block), CNum0(computed), CNum0(booked),
                        CNum0(difference));
    else
        detail =
            Format(u"%s: Beräknad skatt %E, bokförd skatt %E. Differens %E.", DescribeAppendix(block), CNum0(computed), booked, difference);
    findings.AddCheck(CBilageCheck(Severity::Error, bookedTaxCheckId, {differenceText.toString(), detail, proposeTransactionAdvice},
                                   noGroup, {block.GetRef()}));
}
