#include "blocks/forms/tax/StandardIncome.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/engine/checks/MissingRates.h"
#include "blocks/forms/tax/FieldCodeRows.h"
#include "blocks/forms/tax/TaxAdjustments.h"
#include "closing/model/Books.h"

namespace {

enum : CellId {
    Title = 1100,
    TaxYearText = 1110,
    Income = 1120,
    BasisHeading = 1200,
    BasisText = 1210,
    OpeningReserves = 1220,
    RateHeading = 1230,
    RateShare = 1340,
    RateText = 1240,
    AppliedRate = 1250,
    CalculationHeading = 1260,
    CalculationText = 1270,
    FullYearIncome = 1275,
    AdjustmentHeading = 1280,
    AdjustmentBase = 1330,
    FiscalYearDays = 1300,
    CalendarYearDays = 1310,
};

constexpr int firstReserveAccount = 2110, lastReserveAccount = 2129;
constexpr int firstYearWithFloor = 2017, firstYearOfFullShare = 2019;
constexpr int lastYearOfOldWording = 2012; // the tax year after it is 2014
constexpr CellId taxCostTarget = 2139;     // of block 015
constexpr CellId reserveTarget = 3502;     // of block 060
constexpr QStringView exportCode = u"7654";

const CNum2 rateFloor = 0.50_kr;

// Printed by the print centre, the page leaves out the footer's date as every form does, and group 0x65 besides.
constexpr char printCentreFlags[] = {0x65, 0x7F, char(0xFF)};
constexpr char noFlags[] = {char(0xFF), char(0xFF), char(0xFF), char(0xFF)};

} // namespace

CBlkSchablonPFond::CBlkSchablonPFond(const BlockSetup& setup) : CBlkData2(setup)
{
    constexpr int textLength = 100, days = 9999;
    for (const CellId text :
         {Title, TaxYearText, BasisHeading, BasisText, RateHeading, RateText, CalculationHeading, CalculationText, AdjustmentHeading})
        DeclareCells({cell::Text(text, textLength)});
    DeclareCells({cell::Whole(Income), cell::Whole(OpeningReserves), cell::Decimal(RateShare, 3).Limit(days), cell::Amount(AppliedRate),
                  cell::Whole(FullYearIncome), cell::Whole(AdjustmentBase), cell::Int(FiscalYearDays, days),
                  cell::Int(CalendarYearDays, days), cell::Whole(result)});
    SetModified();
    SetRateShare();
}

QByteArray CBlkSchablonPFond::GetHeaderElementFlags(Medium medium) const
{
    if (medium == Medium::Printer && GetContext().hideFooterDate)
        return QByteArray(printCentreFlags, sizeof printCentreFlags);
    return QByteArray(noFlags, sizeof noFlags);
}

void CBlkSchablonPFond::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    RefreshFromFiscalYear();
}

// Before 2019 the standard income takes 72 % of the rate; a fiscal year without a start date counts as a later one.
void CBlkSchablonPFond::SetRateShare()
{
    const CDDate& start = GetBooks().closing.ThisYear().start;
    Num(RateShare) = start.HasDate() && start.GetYear() < firstYearOfFullShare ? CNum(0.720_num) : CNum(CNum3(1));
}

void CBlkSchablonPFond::RefreshFromFiscalYear()
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    if (year.start.HasDate() && year.end.HasDate()) {
        Int(FiscalYearDays) = GetPeriodDays(year.start, year.end).GetValue();
        // The year is the twelve months that end with the fiscal year, so that a fiscal year of twelve months takes the whole year's
        // income also where its 29 February falls in the calendar year before its end.
        constexpr int monthsOfYear = 12;
        const CPDate end(year.end);
        Int(CalendarYearDays) = GetPeriodDays((end + 1).AddMonths(DateDirection::Backward, monthsOfYear), end).GetValue();
        SetRateShare();
    }
    Recalculate(wholeBlock);
}

// The reserve at the year's start: last year's closing balance, or in an interim report, whose last year ends with the same months,
// the year's opening balance from the bookkeeping's file.
CNum2 CBlkSchablonPFond::OpeningBalance(int account) const
{
    const CKonto* entry = GetBooks().accounts.FindAccount(account);
    const FiscalYear& lastYear = GetBooks().closing.PreviousYear();
    const bool lastYearEndsEarly = lastYear.periodEnd.HasDate() && lastYear.end.HasDate() && lastYear.periodEnd < lastYear.end;
    if (lastYearEndsEarly && entry && !entry->IBSALDO.IsEmpty())
        return ApplySignRule(account, entry->IBSALDO);
    return GetPreviousYearAccountBalance(account);
}

// The reserves as the block shows them, positive whichever side they stand on; the accounts are linked as they are read.
CNum2 CBlkSchablonPFond::SumOpeningReserves()
{
    CNum2 sum = 0;
    IAccountLinks* links = IsInClosing() ? GetContext().accountLinks : nullptr;
    for (int base = firstReserveAccount; base <= lastReserveAccount; ++base) {
        for (const int account : GetBooks().accounts.ListAccountsOfBaseAccount(base)) {
            if (links)
                links->SetAppendixLink(GetKind(), GetAppendixNumber(), account, account);
            sum += OpeningBalance(account);
        }
    }
    if (sum.GetState() == ValueState::Valid && sum < 0)
        sum = -sum;
    return sum;
}

int CBlkSchablonPFond::RateYear() const
{
    const FiscalYear& fiscalYear = GetBooks().closing.ThisYear();
    return fiscalYear.end.HasDate() ? fiscalYear.end.GetYear() : Clock::Today().year();
}

bool CBlkSchablonPFond::HasRateFloor() const
{
    const CDDate& start = GetBooks().closing.ThisYear().start;
    return !start.HasDate() || start.GetYear() >= firstYearWithFloor;
}

void CBlkSchablonPFond::Recalculate(CellId /*changed*/)
{
    const int year = RateYear();

    Text(Title) = u"Beräkning av skattepliktig schablonintäkt på periodiseringsfonder";
    Text(TaxYearText) = year > lastYearOfOldWording ? Format(u"Följande schablonintäkt ska tas upp som inkomst vid beskattningsår %d", year)
                                                    : Format(u"Följande schablonintäkt ska tas upp som inkomst vid tax %d", year + 1);
    Text(BasisHeading) = u"Underlag för schablonintäkten";
    Text(BasisText) = u"Total avsättning till periodiseringsfond vid beskattningsårets ingång";
    Text(RateHeading) = u"Räntesats vid beräkning av schablonintäkt:";
    Text(CalculationHeading) = u"Beräkning av schablonintäkt som ska tas upp som inkomst:";
    Text(AdjustmentHeading) = u"Justering pga annat räkenskapsår:";

    // From 2017 the rate has a floor of 0,50 %.
    CNum2 rate;
    rate.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, GetBooks().rates.GetValue(Constant::TaxReserveStandardIncome, year) * 100);
    // A year whose rate the rate file lacks is named on the form itself, as its printout is handed on without the closing check.
    const bool missing = !MissingRates(GetBooks(), {{Constant::TaxReserveStandardIncome, year}}).empty();
    if (!HasRateFloor()) {
        Text(RateText) = missing ? Format(u" x %s %% (statslåneräntan för %d saknas)", rate.ToText(), year)
                                 : Format(u" x %s %% (statslåneränta)", rate.ToText());
    } else {
        if (rate < rateFloor)
            rate = rateFloor;
        Text(RateText) = missing ? Format(u" x %s %% (lägsta räntan; statslåneräntan för %d saknas)", rate.ToText(), year)
                                 : Format(u" x %s %% (Justerad statslåneränta)", rate.ToText());
    }

    Num(OpeningReserves) = WholeKronorKeepingState(SumOpeningReserves());
    Num(AppliedRate).SetFromDouble(Num(RateShare).ToDouble() * rate.ToDouble());
    Text(CalculationText) = Format(u"%E x %E %%", Num(OpeningReserves), Num(AppliedRate));
    // Through millionths, then cut to whole kronor.
    const auto truncatedToKronor = [](double amount) {
        CNum6 exact;
        exact.AssignDoubleRounded(Rounding::HalfAwayFromZero, 6, amount);
        return CNum0Truncated(exact);
    };
    Num(FullYearIncome) = truncatedToKronor(Num(AppliedRate).ToDouble() * Num(OpeningReserves).ToDouble() / 100);
    Num(AdjustmentBase) = Num(FullYearIncome);
    const int calendarDays = Int(CalendarYearDays).GetValue();
    Num(Income) =
        calendarDays == 0 ? CNum0(0) : truncatedToKronor(Num(FullYearIncome).ToDouble() * Int(FiscalYearDays).GetValue() / calendarDays);
    Num(result) = Num(Income);

    if (!IsInClosing())
        return;
    const CNum0 handed = WholeKronorKeepingState(Num(result));
    HandToBlocks(GetBlocks(), BlockKind::Blk015, taxCostTarget, handed, taxCostTarget);
    HandToTaxAllocationBlocks(handed);
    if (CBlkData2* taxCalculation = GetBlocks().GetBlock(BlockKind::Blk074))
        taxCalculation->OnLinkedBlockChanged(GetRef());
}

void CBlkSchablonPFond::HandToTaxAllocationBlocks(const CNum& amount) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk060, reserveTarget, amount, reserveTarget);
}

// The reserves and the tax calculation lose the income; the tax cost finds the block gone by itself.
void CBlkSchablonPFond::OnDeletedByUser()
{
    HandToTaxAllocationBlocks(CNum0::Empty());
    if (CBlkData2* taxCalculation = GetBlocks().GetBlock(BlockKind::Blk074))
        taxCalculation->OnLinkedBlockChanged(GetRef());
}

CNum CBlkSchablonPFond::GetOpeningReserves() const
{
    return Num(OpeningReserves);
}

void CBlkSchablonPFond::CheckClosing(CCheckList& findings)
{
    CheckTaxFormCompanyType(findings, *this);
    CheckBorrowingRateShare(findings, *this, Num(RateShare));
    // Without the year's rate the form computes with the floor alone, or with 0 in the years before it.
    CheckMissingRates(findings, *this, {{Constant::TaxReserveStandardIncome, RateYear(), HasRateFloor() ? rateFloor.ToDouble() : 0}});
}

// The share and the days that the user set stay.
void CBlkSchablonPFond::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    StampPreparedByAndDate();
    Recalculate(wholeBlock);
}

// A partnership reports no standard income of its own.
std::vector<CBlkData2::TaxExportAmount> CBlkSchablonPFond::GetTaxExportAmounts() const
{
    if (GetBooks().company.KundTyp == CompanyType::Partnership)
        return {};
    return {{exportCode.toString(), Num(result)}};
}
