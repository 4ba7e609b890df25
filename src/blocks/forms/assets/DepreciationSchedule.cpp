#include "blocks/forms/assets/DepreciationSchedule.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/forms/assets/ImportedFromRegister.h"
#include "blocks/forms/assets/YearFractions.h"
#include "closing/model/Books.h"
#include "closing/model/ConstantHandler.h"
#include "closing/model/FieldEncoding.h"

#include <algorithm>
#include <array>

namespace {

using Self = CBlk022;

constexpr CellId sumCaption = 15001;
constexpr CellId accountCells[] = {Self::AcquisitionAccount, Self::AccumulatedAccount, Self::CostAccount};
constexpr CellId methodCells[] = {Self::InYears, Self::InMonths, Self::PercentPerYear};
constexpr CellId sameOnEveryPage[] = {Self::AcquisitionAccount, Self::AccumulatedAccount, Self::CostAccount, Self::InYears,
                                      Self::InMonths,           Self::PercentPerYear,     Self::Unlocked,    Self::ImportFlag};
constexpr CellId computedColumns[] = {Self::YearsDepreciation, Self::ToDate, Self::BookValue};
// A change of these recomputes every row.
constexpr CellId everyRowCells[] = {Self::InYears, Self::PercentPerYear, Self::InMonths, Self::ImportFlag, Self::OldRate};

// The four lines of the rate column's head.
constexpr CellId rateHeadCells[] = {1047, 2000, 2002, 2004};
constexpr std::array<QStringView, 4> percentHead{u"", u"Avskr.", u"% per", u"år"};
constexpr std::array<QStringView, 4> monthsHead{u"", u"Nyttj.", u"period", u"mån."};
constexpr std::array<QStringView, 4> yearsHead{u"", u"Nyttj.", u"period", u"år"};

constexpr QStringView unlockCaption = u"Lås upp alla fält";
constexpr int depreciationBeforeRequest = 1060, yearsDepreciationRequest = 1100;
constexpr int firstRateHeadVersion = 41, firstRowRateVersion = 128;
constexpr int helpSections[] = {0, 400, 100, 200, 300, 500, 600}; // by variant

bool Contains(std::span<const CellId> ids, CellId id)
{
    return std::ranges::find(ids, id) != ids.end();
}

// Raw values; false when either is invalid.
bool AtLeast(const CNum& left, const CNum& right)
{
    return !left.IsInvalid() && !right.IsInvalid() && left.Millionths() >= right.Millionths();
}

void FloorAtZero(CBlkNum& number)
{
    if (!number.IsInvalid() && !number.IsEmpty() && number.Millionths() < 0)
        number = 0;
}

// With its state: an empty or invalid total is 0.
CNum2 HandedOver(const CNum& total)
{
    CNum2 amount = CNum2Rounded(total);
    if (total.GetState() != ValueState::Valid) {
        amount = 0;
        amount.SetStateNoNotify(total.GetState());
    }
    return amount;
}

} // namespace

CBlk022::CBlk022(const BlockSetup& setup)
    : CarryOverList(setup,
                    {.rows = rows,
                     .columns = {cell::Date(Acquired), cell::Text(Description, 20), cell::Whole(Value), cell::Whole(Depreciable),
                                 cell::Amount(Rate), cell::Whole(Before).AtNewYearTakes(ToDate), cell::Whole(YearsDepreciation).ClearedAtNewYear(),
                                 cell::Whole(ToDate), cell::Whole(BookValue)},
                     .captionColumn = Description,
                     .sumCaption = sumCaption,
                     .sums = {{Value, cell::Whole(ValueSum)},
                              {Depreciable, cell::Whole(DepreciableSum)},
                              {Before, cell::Whole(BeforeSum)},
                              {YearsDepreciation, cell::Whole(YearsSum)},
                              {ToDate, cell::Whole(ToDateSum)},
                              {BookValue, cell::Whole(BookValueSum)}},
                     .total = ValueSum,
                     .announced = {InYears}})
{
    DeclarePageCells({cell::Text(Text), cell::Account(AcquisitionAccount).SameOnEveryPage(),
                      cell::Account(AccumulatedAccount).SameOnEveryPage(), cell::Account(CostAccount).SameOnEveryPage(),
                      cell::Check(InYears).SameOnEveryPage(), cell::Check(InMonths).SameOnEveryPage(),
                      cell::Check(PercentPerYear).StartsChecked().SameOnEveryPage(), cell::Check(Unlocked).SameOnEveryPage(),
                      cell::Text(UnlockedCaption).ReadOnly(), cell::Whole(ImportFlag).Limit(1).Hidden().SameOnEveryPage(),
                      cell::Text(ImportNote).Hidden(), cell::Text(rateHeadCells[0], 6).ReadOnly(), cell::Text(rateHeadCells[1], 6).ReadOnly(),
                      cell::Text(rateHeadCells[2], 6).ReadOnly(), cell::Text(rateHeadCells[3], 6).ReadOnly(), cell::Amount(OldRate).Hidden(),
                      cell::Text(3000, 200).Hidden()});
    rowInfo.SetSize(rows);
}

void CBlk022::OnCreated()
{
    TakeClosingPeriod();
    CarryOverList::OnCreated();
    ApplyComputedCellLocks();
}

void CBlk022::UpdateHeaderFromClosing()
{
    CarryOverList::UpdateHeaderFromClosing();
    if (GetContext().readingVersion < 0)
        TakeClosingPeriod();
}

// "022.b" and "022.Bxy" are B; no letter, or one that names no variant, is D.
void CBlk022::SetVariantFromText(const QString& code)
{
    constexpr std::pair<char16_t, Variant> letters[] = {{u'A', Variant::A}, {u'B', Variant::B}, {u'C', Variant::C}, {u'E', Variant::E}, {u'F', Variant::F}};
    variant = Variant::D;
    const qsizetype dot = code.indexOf(u'.');
    if (dot < 0 || dot + 1 >= code.size())
        return;
    const char16_t letter = code.at(dot + 1).toUpper().unicode();
    for (const auto& [name, value] : letters)
        if (name == letter)
            variant = value;
}

QString CBlk022::GetBlockCode() const
{
    constexpr QStringView suffixes[] = {u"", u".D", u".A", u".B", u".C", u".E", u".F"};
    return CarryOverList::GetBlockCode() + suffixes[int(variant)].toString();
}

int CBlk022::GetHelpContextId(CellId id) const
{
    return CarryOverList::GetHelpContextId(id) + helpSections[int(variant)];
}

bool CBlk022::IsImported() const
{
    return IsImportFlagSet(GetPage(0).Num(ImportFlag));
}

bool CBlk022::IsComputing() const
{
    return IsImportFlagClear(GetPage(0).Num(ImportFlag)) && !GetPage(0).Check(Unlocked);
}

void CBlk022::TakeClosingPeriod()
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    periodStart = year.start;
    periodEnd = year.periodEnd;
    periodDays = GetPeriodDays(periodStart, periodEnd).GetValue();
    Recalculate(InYears);
}

// The box that was switched on wins; switching the active box off falls back to "% per år".
void CBlk022::NormaliseMethod(CellId changed)
{
    const CBlkVariabler first = GetPage(0);
    CellId chosen = Contains(methodCells, changed) && first.Check(changed) ? changed : noCell;
    for (const CellId box : methodCells)
        if (chosen == noCell && first.Check(box))
            chosen = box;
    if (chosen == noCell)
        chosen = PercentPerYear;
    for (const CellId box : methodCells)
        first.Check(box) = box == chosen;
}

void CBlk022::CopyMethodToPages()
{
    const CBlkVariabler first = GetPage(0);
    const auto& head = first.Check(PercentPerYear) ? percentHead : first.Check(InMonths) ? monthsHead : yearsHead;
    for (const CBlkVariabler& page : GetPages()) {
        for (const CellId box : {InYears, InMonths, PercentPerYear, Unlocked})
            page.Check(box) = bool(first.Check(box));
        for (size_t line = 0; line < head.size(); ++line)
            page.Text(rateHeadCells[line]) = head[line];
    }
}

// The computed columns are open while no row is computed.
void CBlk022::ApplyComputedCellLocks()
{
    const bool open = !IsComputing();
    for (const CBlkVariabler& page : GetPages())
        for (int row = FirstOwnRow(page); row < rows; ++row)
            for (const CellId column : computedColumns)
                page.EnableCell(column + row, open);
}

void CBlk022::ShowImportNotes()
{
    for (const CBlkVariabler& page : GetPages()) {
        const bool imported = IsImportFlagSet(page.Num(ImportFlag));
        page.ShowCell(ImportNote, imported);
        page.Text(ImportNote) = imported ? importedNote : QStringView();
        page.ShowCell(UnlockedCaption, !imported);
        page.Text(UnlockedCaption) = imported ? QStringView() : unlockCaption;
        if (imported)
            page.ShowCell(Unlocked, false);
        else
            page.EnableCell(Unlocked, page.IsFirst());
    }
}

void CBlk022::Recalculate(CellId changed)
{
    const int pageIndex = PageOfCell(changed);
    if (pageIndex >= GetPageCount())
        return;
    const CellId local = ToPageLocalId(changed);
    const CBlkVariabler first = GetPage(0);
    if (changed == wholeBlock) {
        for (const CellId account : accountCells)
            if (first.Int(account).GetValue() != 0)
                CheckAccountCell(account);
    } else if (Contains(accountCells, local)) {
        CheckAccountCell(changed);
        CopyHeaderToPages();
    } else if (Contains(methodCells, local)) {
        NormaliseMethod(local);
        CopyMethodToPages();
    } else if (local == Unlocked) {
        ApplyComputedCellLocks();
        if (!first.Check(Unlocked)) {
            Recalculate(InYears);
            return;
        }
        CopyMethodToPages();
    } else if (local == ImportFlag) {
        for (const CBlkVariabler& page : GetPages())
            page.Num(ImportFlag) = IsImported() ? 1 : 0;
        ApplyComputedCellLocks();
    }

    const CNum0 beforeTotal = GetLastPage().Num(BeforeSum), yearsTotal = GetLastPage().Num(YearsSum);
    if (IsComputing()) {
        if (Contains(everyRowCells, local)) {
            for (const CBlkVariabler& page : GetPages())
                for (int row = FirstOwnRow(page); row < rows; ++row)
                    RecomputeRow(page, row, Step::Cap);
        } else if (const auto position = FindRow(changed); changed != wholeBlock && position) {
            const CBlkVariabler page = GetPage(pageIndex);
            static constexpr std::pair<CellId, Step> entries[] = {
                {Acquired, Step::Depreciation}, {Value, Step::Reset},       {Depreciable, Step::Cap},   {Rate, Step::Depreciation},
                {Before, Step::Depreciation},   {YearsDepreciation, Step::Limit}, {ToDate, Step::Accumulated}, {BookValue, Step::Book}};
            for (const auto& [column, step] : entries)
                if (column == position->column && position->row >= FirstOwnRow(page))
                    RecomputeRow(page, position->row, step);
        }
    }
    ShowImportNotes();
    SumPages();

    const CBlkNum& newBefore = GetLastPage().Num(BeforeSum);
    const CBlkNum& newYears = GetLastPage().Num(YearsSum);
    const auto differs = [](const CNum& was, const CNum& now) { return !was.IsInvalid() && !now.IsInvalid() && was.Millionths() != now.Millionths(); };
    if (differs(beforeTotal, newBefore) || differs(yearsTotal, newYears))
        GetLinkedSourceBlock();
}

void CBlk022::RecomputeRow(const CBlkVariabler& page, int row, Step from)
{
    CBlkNum& value = page.Num(Value + row);
    CBlkNum& depreciable = page.Num(Depreciable + row);
    const CBlkNum& rate = page.Num(Rate + row);
    const CBlkNum& before = page.Num(Before + row);
    CBlkNum& years = page.Num(YearsDepreciation + row);
    CBlkNum& toDate = page.Num(ToDate + row);
    CBlkNum& book = page.Num(BookValue + row);

    if (from <= Step::Reset)
        depreciable = value;
    if (from <= Step::Cap && !value.IsEmpty() && AtLeast(depreciable, value))
        depreciable = value;
    if (from <= Step::Depreciation) {
        if (!depreciable.IsEmpty() && !rate.IsEmpty() && !rate.IsInvalid() && !rate.IsZero())
            years = ComputeYearDepreciation(page, row);
        else
            years.SetEmpty();
    }
    if (from <= Step::Limit) {
        FloorAtZero(years);
        // Never more than what is left of the depreciable amount.
        if (AtLeast(CNum0(before + years), depreciable)) {
            years = CNum0(depreciable - before);
            FloorAtZero(years);
        }
    }
    if (from <= Step::Accumulated) {
        if (before.IsEmpty() && years.IsEmpty())
            toDate.SetEmpty();
        else
            toDate = CNum0(before + years);
    }
    if (from <= Step::Book) {
        if (depreciable.IsEmpty() && toDate.IsEmpty())
            book.SetEmpty();
        else
            book = CNum0(value - toDate);
        // The part of the acquisition value that is not depreciable stays in the book value.
        const CNum0 kept = value - depreciable;
        if (!book.IsInvalid() && !kept.IsInvalid() && book.Millionths() < kept.Millionths())
            book = kept;
    }
}

CNum0 CBlk022::ComputeYearDepreciation(const CBlkVariabler& page, int row) const
{
    const bool hasPeriod = periodStart.HasDate() && periodEnd.HasDate();
    const double yearLength = hasPeriod ? DaysInYearOfPeriod(periodStart, periodEnd) : 365;
    double days = 365;
    if (hasPeriod) {
        CPDate from = periodStart;
        const CBlkDate& acquired = page.Date(Acquired + row);
        if (acquired.HasDate() && !(acquired < periodStart) && !(periodEnd < acquired))
            from = acquired;
        days = acquired.HasDate() && periodEnd < acquired ? 0 : periodEnd.DaysBetween(from) + 1;
    }
    const double amount = page.Num(Depreciable + row).ToDouble();
    const CBlkNum& rate = page.Num(Rate + row);
    double result = 0;
    if (page.Check(PercentPerYear))
        result = (amount * (days / yearLength)) * CNum4FromPercent(rate).ToDouble();
    if (page.Check(InYears))
        result = ((amount * (days / yearLength)) * (100 / rate.ToDouble())) / 100;
    if (page.Check(InMonths))
        result = ((amount * (days / yearLength)) * (100 / (rate.ToDouble() / 12))) / 100;
    CNum0 depreciation;
    depreciation.SetTruncatedToWhole(result);
    return depreciation;
}

bool CBlk022::ConfirmEdit(CellId id)
{
    if (!CarryOverList::ConfirmEdit(id))
        return false;
    if (IsVariablerHeaderCellId(id) || IsImportFlagClear(GetPage(0).Num(ImportFlag)))
        return true;
    if (!ConfirmChangeOfImported())
        return false;
    for (const CBlkVariabler& page : GetPages())
        page.Num(ImportFlag) = 0;
    Recalculate(wholeBlock);
    return true;
}

void CBlk022::OnCellFocused(CellId id)
{
    if (Contains(accountCells, ToPageLocalId(id)))
        FollowAccount(GetPage(0).Int(ToPageLocalId(id)).GetValue());
}

void CBlk022::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    if (asker != BlockKind::Blk016)
        return;
    if (request == depreciationBeforeRequest)
        amount = HandedOver(GetTotalDepreciationBefore());
    else if (request == yearsDepreciationRequest)
        amount = HandedOver(GetTotalYearDepreciation());
    else
        amount = CNum2::Empty();
}

CNum0 CBlk022::GetTotalDepreciationBefore() const
{
    return GetLastPage().Num(BeforeSum);
}

CNum0 CBlk022::GetTotalYearDepreciation() const
{
    return GetLastPage().Num(YearsSum);
}

LedgerDifferences CBlk022::GetLedgerDifference()
{
    const CBlkVariabler first = GetPage(0), last = GetLastPage();
    return GetLedgerDifferenceForAssetAccounts(GetBooks().accounts,
                                               {first.Int(AcquisitionAccount).GetValue(), CNum2Rounded(last.Num(ValueSum))},
                                               {first.Int(AccumulatedAccount).GetValue(), CNum2Rounded(last.Num(ToDateSum))},
                                               {first.Int(CostAccount).GetValue(), CNum2Rounded(last.Num(YearsSum))});
}

void CBlk022::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, accountCells);
}

bool CBlk022::AddPage(Ask ask)
{
    const bool added = CarryOverList::AddPage(ask);
    CopyMethodToPages();
    ApplyComputedCellLocks();
    Recalculate(wholeBlock);
    return added;
}

// The carry-over rows are never free for an asset.
void CBlk022::OnPageCountChanged()
{
    ReserveCarryOverRows();
}

void CBlk022::RecalculatePages()
{
    Recalculate(InYears);
    CopyHeaderToPages();
    for (const CBlkVariabler& page : GetPages())
        page.Num(ImportFlag) = IsImported() ? 1 : 0;
    CopyMethodToPages();
}

void CBlk022::SetImportMode(bool on)
{
    for (const CBlkVariabler& page : GetPages())
        page.Num(ImportFlag) = on ? 1 : 0;
    ApplyComputedCellLocks();
    ShowImportNotes();
}

// The declarations move the accumulated depreciation on and empty the year's; the new period then gives every row its depreciation.
void CBlk022::ClearForNewYear()
{
    CarryOverList::ClearForNewYear();
    TakeClosingPeriod();
    GetLinkedSourceBlock();
}

void CBlk022::ClearPageForNewYear(const CBlkVariabler& /*page*/) {}

bool CBlk022::WriteExtraState(CPCacheFile& file) const
{
    if (!CarryOverList::WriteExtraState(file))
        return false;
    file.WriteInt32(int(variant));
    WriteNumberField(file, CInt(periodDays));
    WriteDateField(file, periodStart);
    WriteDateField(file, periodEnd);
    return true;
}

// An unknown variant is read as D.
bool CBlk022::ReadExtraState(CPCacheFile& file)
{
    if (!CarryOverList::ReadExtraState(file))
        return false;
    const int stored = file.ReadInt32();
    variant = stored >= int(Variant::D) && stored <= int(Variant::F) ? Variant(stored) : Variant::D;
    if (IsFormatOlderThan(file, firstRateHeadVersion))
        for (const CBlkVariabler& page : GetPages())
            for (size_t line = 0; line < percentHead.size(); ++line)
                page.Text(rateHeadCells[line]) = percentHead[line];
    readOlderThanRowRates = IsFormatOlderThan(file, firstRowRateVersion);
    if (readOlderThanRowRates) {
        CNum2 dropped;
        ReadAmountField(file, dropped);
    }
    CInt days;
    ReadNumberField(file, days);
    periodDays = days.GetValue();
    ReadDateField(file, periodStart);
    ReadDateField(file, periodEnd);
    ApplyComputedCellLocks();
    return true;
}

// Older files kept one rate for every row of a page.
void CBlk022::ConvertAfterLoad()
{
    const CBlkNum& firstRate = GetPage(0).Num(OldRate);
    if (readOlderThanRowRates && !firstRate.IsInvalid() && !firstRate.IsEmpty() && !firstRate.IsZero()) {
        for (const CBlkVariabler& page : GetPages()) {
            for (int row = 0; row < rows; ++row) {
                const bool holdsData = page.Date(Acquired + row).HasDate() || !page.Text(Description + row).GetText().isEmpty() ||
                                       std::ranges::any_of(std::array{Value, Depreciable, Before, YearsDepreciation, ToDate, BookValue},
                                                           [&](CellId column) { return !page.Num(column + row).IsEmpty(); });
                if (holdsData && page.Num(Rate + row).IsEmpty())
                    page.Num(Rate + row) = page.Num(OldRate);
            }
        }
    }
    AfterLoad();
}
