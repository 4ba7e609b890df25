/*
 * Computes straight-line depreciation of fixed assets row by row, for three blocks that differ
 * mainly in a constant layout of cells and switches. An edit enters through Recalculate, which
 * brings the pages in line, recomputes the rows concerned, sums the pages and refreshes the linked
 * block when a handed total has changed. The computed rows share the period that TakeClosingPeriod
 * or a saved file sets. Method, accounts and import mark are governed by the first page and copied
 * to the others. An import writes the register's figures instead, and no row is computed while the
 * block is imported or unlocked.
 */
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
#include "closing/model/Konto.h"

#include <algorithm>

using namespace Qt::StringLiterals;
#include <array>

namespace {

using Self = DepreciationSchedule;

constexpr CellId sumCaption = 15001;
constexpr CellId accountCells[] = {Self::AcquisitionAccount, Self::AccumulatedAccount, Self::CostAccount};
// The order matters when several boxes are on and none of them was just switched on:
// NormaliseMethod then keeps the first one in this list.
constexpr CellId methodCells[] = {Self::InYears, Self::InMonths, Self::PercentPerYear};
constexpr CellId computedColumns[] = {Self::YearsDepreciation, Self::ToDate, Self::BookValue};
// A change of these recomputes every row.
constexpr CellId everyRowCells[] = {Self::InYears, Self::PercentPerYear, Self::InMonths, Self::ImportFlag, Self::OldRate};

// The four lines of the rate column's head.
constexpr CellId rateHeadCells[] = {1047, 2000, 2002, 2004};
constexpr DepreciationSchedule::RateHead percentHead{u"", u"Avskr.", u"% per", u"år"};
constexpr DepreciationSchedule::RateHead monthsHead{u"", u"Nyttj.", u"period", u"mån."};
constexpr DepreciationSchedule::RateHead yearsHead{u"", u"Nyttj.", u"period", u"år"};

constexpr QStringView unlockCaption = u"Lås upp alla fält";
constexpr int depreciationBeforeRequest = 1060, yearsDepreciationRequest = 1100, lowestTaxValueRequest = 5040;
// A saved file older than one of these versions lacks the matching cells or fields. The tax
// schedule and the plan schedule have limits of their own for the rate per row, 128 and 37.
constexpr int firstRateHeadVersion = 41, firstRowRateVersion = 128;
constexpr int firstPlanRowRateVersion = 37, firstPlanDepreciableVersion = 49;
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
    // An empty number stays empty, so that a row without a figure does not begin to show 0.
    if (!number.IsInvalid() && !number.IsEmpty() && number.Millionths() < 0)
        number = 0;
}

// With its state: an empty or invalid total is 0.
CNum2 HandedOver(const CNum& total)
{
    CNum2 amount = CNum2Rounded(total);
    if (total.GetState() != ValueState::Valid) {
        // The state is put on last, as the assignment of 0 would otherwise be the one to decide
        // it.
        amount = 0;
        amount.SetStateNoNotify(total.GetState());
    }
    return amount;
}

// At the new year Before takes over ToDate and the year's depreciation is emptied, while the date,
// description, value and rate stay, as the asset lives on. A row with 20 000 before and 10 000 for
// the year has 30 000 to date, and starts the next year with 30 000 before.
ListLayout MakeListLayout(const ScheduleLayout& schedule)
{
    // A text column accepts whatever is typed; RecomputeRow later rewrites it in the standard form
    // if it can be read as a date.
    const CellSpec acquired = schedule.dateAsText ? cell::Text(Self::Acquired, 15) : cell::Date(Self::Acquired);
    return {.rows = schedule.rows,
            .columns = {acquired, cell::Text(schedule.description, 20), cell::Whole(Self::Value), cell::Whole(schedule.depreciable),
                        cell::Amount(schedule.rate), cell::Whole(Self::Before).AtNewYearTakes(Self::ToDate),
                        cell::Whole(Self::YearsDepreciation).ClearedAtNewYear(), cell::Whole(Self::ToDate), cell::Whole(Self::BookValue)},
            .captionColumn = schedule.description,
            .sumCaption = sumCaption,
            .sums = {{Self::Value, cell::Whole(Self::ValueSum)},
                     {schedule.depreciable, cell::Whole(schedule.depreciableSum)},
                     {Self::Before, cell::Whole(Self::BeforeSum)},
                     {Self::YearsDepreciation, cell::Whole(Self::YearsSum)},
                     {Self::ToDate, cell::Whole(Self::ToDateSum)},
                     {Self::BookValue, cell::Whole(Self::BookValueSum)}},
            .total = Self::ValueSum,
            .announced = {Self::InYears}};
}

// Depreciates an asset bought within the period from its own date. The depreciable column starts
// at 1250 and the rate column at 1280, so more than 30 rows would make the two overlap; 27 rows
// end at 1276.
constexpr ScheduleLayout taxSchedule{.rows = 27,
                                     .description = 1080,
                                     .depreciable = 1250,
                                     .rate = 1280,
                                     .depreciableSum = 1755,
                                     .dateAsText = false,
                                     .prorated = true,
                                     .capsFromEveryInput = false,
                                     .marksTypedRows = false,
                                     .bookValueNotifies = false,
                                     .otherAskerEmptied = false,
                                     .accountCheckOrder = {Self::AcquisitionAccount, Self::AccumulatedAccount, Self::CostAccount}};
// Holds the date as text, so it does not prorate: each computed row gets the whole period whatever
// its date says.
constexpr ScheduleLayout planSchedule{.rows = 28,
                                      .description = 1900,
                                      .depreciable = 2050,
                                      .rate = 1950,
                                      .depreciableSum = 1755,
                                      .dateAsText = true,
                                      .prorated = false,
                                      .capsFromEveryInput = true,
                                      .marksTypedRows = true,
                                      .bookValueNotifies = true,
                                      .otherAskerEmptied = false,
                                      .accountCheckOrder = {Self::AccumulatedAccount, Self::AcquisitionAccount, Self::CostAccount}};
// Prorates by the date as the tax schedule does, but caps, marks typed rows and reports its book
// value as the plan schedule does. Askers that the base method does not serve get an emptied
// amount.
constexpr ScheduleLayout buildingSchedule{.rows = 28,
                                          .description = 1900,
                                          .depreciable = 10000,
                                          .rate = 1950,
                                          .depreciableSum = 1810,
                                          .dateAsText = false,
                                          .prorated = true,
                                          .capsFromEveryInput = true,
                                          .marksTypedRows = true,
                                          .bookValueNotifies = true,
                                          .otherAskerEmptied = true,
                                          .accountCheckOrder = {Self::AccumulatedAccount, Self::AcquisitionAccount, Self::CostAccount}};

} // namespace

DepreciationSchedule::DepreciationSchedule(const BlockSetup& setup, ScheduleLayout scheduleLayout)
    : CarryOverList(setup, MakeListLayout(scheduleLayout)), layout(scheduleLayout)
{
    // PercentPerYear starts checked, so that a new block has a method from the outset; it is also
    // the one NormaliseMethod falls back on.
    DeclarePageCells(
        {cell::Text(Text), cell::Account(AcquisitionAccount).SameOnEveryPage(), cell::Account(AccumulatedAccount).SameOnEveryPage(),
         cell::Account(CostAccount).SameOnEveryPage(), cell::Check(InYears).SameOnEveryPage(), cell::Check(InMonths).SameOnEveryPage(),
         cell::Check(PercentPerYear).StartsChecked().SameOnEveryPage(), cell::Check(Unlocked).SameOnEveryPage(),
         cell::Text(UnlockedCaption).ReadOnly(), cell::Whole(ImportFlag).Limit(1).Hidden().SameOnEveryPage(),
         cell::Text(ImportNote).Hidden(), cell::Text(rateHeadCells[0], 6).ReadOnly(), cell::Text(rateHeadCells[1], 6).ReadOnly(),
         cell::Text(rateHeadCells[2], 6).ReadOnly(), cell::Text(rateHeadCells[3], 6).ReadOnly()});
    rowInfo.SetSize(layout.rows);
}

void DepreciationSchedule::OnCreated()
{
    // The period comes before the base's own work, so that rows computed there already have their
    // dates. The locks come last.
    TakeClosingPeriod();
    CarryOverList::OnCreated();
    ApplyComputedCellLocks();
}

// Also after a change of the fiscal year's dates, so that no row keeps the old period.
void DepreciationSchedule::UpdateHeaderFromClosing()
{
    CarryOverList::UpdateHeaderFromClosing();
    // With a version of 0 or more in the context the period is left alone, so that a file being
    // read keeps the one it saved.
    if (GetContext().readingVersion < 0)
        TakeClosingPeriod();
}

bool DepreciationSchedule::ReadExtraState(CPCacheFile& file)
{
    if (!CarryOverList::ReadExtraState(file))
        return false;
    // This level reads no period from the file, so it takes that of the closing. CBlk022 overrides
    // the method and reads a saved one instead.
    TakeClosingPeriod();
    ApplyComputedCellLocks();
    return true;
}

bool DepreciationSchedule::IsImported() const
{
    return IsImportFlagSet(GetPage(0).Num(ImportFlag));
}

bool DepreciationSchedule::IsComputing() const
{
    // Asks for a clear flag, not merely for one that is not set, so a flag that is neither also
    // stops the computing.
    return IsImportFlagClear(GetPage(0).Num(ImportFlag)) && !GetPage(0).Check(Unlocked);
}

void DepreciationSchedule::TakeClosingPeriod()
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    periodStart = year.start;
    periodEnd = year.periodEnd;
    periodDays = GetPeriodDays(periodStart, periodEnd).GetValue();
    // InYears stands here for "every row", as it is one of the everyRowCells. It does not change
    // the method: if its box is off, NormaliseMethod keeps the box that is on.
    Recalculate(InYears);
}

// The box that was switched on wins; switching the active box off falls back to "% per år".
void DepreciationSchedule::NormaliseMethod(CellId changed)
{
    const CBlkVariabler first = GetPage(0);
    CellId chosen = Contains(methodCells, changed) && first.Check(changed) ? changed : noCell;
    for (const CellId box : methodCells)
        if (chosen == noCell && first.Check(box))
            chosen = box;
    if (chosen == noCell)
        chosen = PercentPerYear;
    // Leaves exactly one box on. ComputeYearDepreciation relies on it, as it tests the three in
    // turn and a later match would replace an earlier result.
    for (const CellId box : methodCells)
        first.Check(box) = box == chosen;
}

// The unlock box goes along with the method boxes: only the first page's can be used, but each
// page shows the same state and the heading that fits the method.
void DepreciationSchedule::CopyMethodToPages()
{
    const CBlkVariabler first = GetPage(0);
    const RateHead& head = first.Check(PercentPerYear) ? percentHead : first.Check(InMonths) ? monthsHead : yearsHead;
    for (const CBlkVariabler& page : GetPages()) {
        for (const CellId box : {InYears, InMonths, PercentPerYear, Unlocked})
            page.Check(box) = bool(first.Check(box));
        SetRateColumnHeader(page, head);
    }
}

void DepreciationSchedule::SetRateColumnHeader(const CBlkVariabler& page, const RateHead& head)
{
    for (size_t line = 0; line < head.size(); ++line)
        page.Text(rateHeadCells[line]) = head[line];
}

// A cell that is empty on the first page is empty on every page.
void DepreciationSchedule::CopyAccountsToPages()
{
    const CBlkVariabler first = GetPage(0);
    for (const CBlkVariabler& page : GetPages())
        if (!page.IsFirst())
            for (const CellId account : accountCells)
                page.Cell(account).CopyValue(first.Cell(account));
}

// Every page says 1 when the first page's mark is a valid 1, and a valid 0 otherwise.
void DepreciationSchedule::CopyImportMarkToPages()
{
    // Read once before the loop, since the loop also rewrites the first page, from which the
    // answer comes.
    const bool imported = IsImported();
    for (const CBlkVariabler& page : GetPages())
        page.Num(ImportFlag) = imported ? 1 : 0;
}

// The computed columns are open while no row is computed.
void DepreciationSchedule::ApplyComputedCellLocks()
{
    const bool open = !IsComputing();
    // Carried-over rows lie before the first own row and are left as they are.
    for (const CBlkVariabler& page : GetPages())
        for (int row = FirstOwnRow(page); row < layout.rows; ++row)
            for (const CellId column : computedColumns)
                page.EnableCell(column + row, open);
}

void DepreciationSchedule::ShowImportNotes()
{
    for (const CBlkVariabler& page : GetPages()) {
        // Each page goes by its own mark, so CopyImportMarkToPages has to run before this when the
        // first page's mark has changed. The note and the unlock caption exclude each other.
        const bool imported = IsImportFlagSet(page.Num(ImportFlag));
        page.ShowCell(ImportNote, imported);
        page.Text(ImportNote) = imported ? importedNote : QStringView();
        page.ShowCell(UnlockedCaption, !imported);
        page.Text(UnlockedCaption) = imported ? QStringView() : unlockCaption;
        if (imported)
            page.ShowCell(Unlocked, false);
        else
            page.EnableCell(Unlocked, page.IsFirst());
        // On the screen the box is a control of its own, which the note would otherwise run into.
        ShowCellWindow(page.IdOf(Unlocked), !imported);
    }
}

// An edit recomputes its own row from the step of its column on, so that a typed depreciable amount is capped, not reset.
DepreciationSchedule::Step DepreciationSchedule::EntryStep(CellId column) const
{
    if (column == Value)
        return Step::Reset;
    // Where the cap applies from every input, a changed date also tidies its text and caps the
    // amount again; otherwise it only gives a new depreciation.
    if (column == Acquired)
        return layout.capsFromEveryInput ? Step::DateText : Step::Depreciation;
    if (column == layout.depreciable)
        return Step::Cap;
    // A typed depreciation for the year is kept, only floored and limited. ToDate and BookValue
    // are computed anew in their own steps, so a figure typed there does not stand while the block
    // computes.
    if (column == YearsDepreciation)
        return Step::Limit;
    if (column == ToDate)
        return Step::Accumulated;
    if (column == BookValue)
        return Step::Book;
    return Step::Depreciation; // the rate and the accumulated depreciation before the year
}

// What is recomputed depends on the argument: a cell in everyRowCells recomputes all own rows, a
// cell in a row only that row, and wholeBlock none, so wholeBlock just brings the notes and sums
// up to date. Imported or unlocked blocks skip the rows in all cases.
void DepreciationSchedule::Recalculate(CellId changed)
{
    const int pageIndex = PageOfCell(changed);
    // An id beyond the last page has no cells to work on.
    if (pageIndex >= GetPageCount())
        return;
    const CellId local = ToPageLocalId(changed);
    const CBlkVariabler first = GetPage(0);
    if (layout.marksTypedRows && changed != wholeBlock && !Contains(everyRowCells, local)) {
        const CellId columns[] = {Acquired, Value, layout.depreciable, layout.rate, Before, YearsDepreciation, ToDate, BookValue};
        // Called for its effect on the row; the answer is not used here. Cells that govern every
        // row are kept out, as they belong to no single one.
        IsRowFreeForManualEntry(changed, columns, layout.rows);
    }
    if (changed == wholeBlock) {
        // Only accounts that are filled in are checked when the whole block is gone through, so an
        // unused account cell is passed over.
        for (const CellId account : accountCells)
            if (first.Int(account).GetValue() != 0)
                CheckAccountCell(account);
    } else if (Contains(accountCells, local)) {
        CheckAccountCell(changed);
        CopyAccountsToPages();
    } else if (Contains(methodCells, local)) {
        NormaliseMethod(local);
        CopyMethodToPages();
    } else if (local == Unlocked) {
        ApplyComputedCellLocks();
        if (!first.Check(Unlocked)) {
            // With the box switched off the rows must follow the computation again. The nested
            // call recomputes them, copies the method and the box to the pages and sums, so
            // nothing is left to do after it.
            Recalculate(InYears);
            return;
        }
        CopyMethodToPages();
    } else if (local == ImportFlag) {
        CopyImportMarkToPages();
        ApplyComputedCellLocks();
    }

    // The sum cells still hold the former totals, as SumPages has not run. Taken any later, they
    // would equal the new ones and the linked block would miss the change.
    const std::vector<CNum> was = GetHandedTotals();
    if (IsComputing()) {
        if (Contains(everyRowCells, local)) {
            // Starts after Reset, so that a depreciable amount typed below the acquisition value
            // survives a change of method or period.
            for (const CBlkVariabler& page : GetPages())
                for (int row = FirstOwnRow(page); row < layout.rows; ++row)
                    RecomputeRow(page, row, layout.capsFromEveryInput ? Step::DateText : Step::Cap);
        } else if (const auto position = FindRow(changed); changed != wholeBlock && position) {
            const CBlkVariabler page = GetPage(pageIndex);
            // A description affects no figure, and a carried-over row is filled by the summing and
            // not from a rate.
            if (position->column != layout.description && position->row >= FirstOwnRow(page))
                RecomputeRow(page, position->row, EntryStep(position->column));
        }
    }
    ShowImportNotes();
    SumPages();
    if (HandedTotalsDiffer(was, GetHandedTotals()))
        GetLinkedSourceBlock();
}

// The last page's sums, as raw values.
std::vector<CNum> DepreciationSchedule::GetHandedTotals() const
{
    std::vector<CNum> totals{GetTotalDepreciationBefore(), GetTotalYearDepreciation()};
    // CBlk022DPlan hands the book value to block 040, so there a change in it alone has to be
    // passed on.
    if (layout.bookValueNotifies)
        totals.emplace_back(GetTotalBookValue());
    return totals;
}

// Runs the steps from the given one to the last, each working on what the one before wrote to the
// cells. With value 100 000, depreciable 80 000, 20 % for a full year and 70 000 before, the
// depreciation is first 16 000, then limited to 10 000; to date becomes 80 000 and the book value
// 20 000.
void DepreciationSchedule::RecomputeRow(const CBlkVariabler& page, int row, Step from)
{
    CBlkNum& value = page.Num(Value + row);
    CBlkNum& depreciable = page.Num(layout.depreciable + row);
    const CBlkNum& rate = page.Num(layout.rate + row);
    const CBlkNum& before = page.Num(Before + row);
    CBlkNum& years = page.Num(YearsDepreciation + row);
    CBlkNum& toDate = page.Num(ToDate + row);
    CBlkNum& book = page.Num(BookValue + row);

    if (from <= Step::Reset)
        depreciable = value;
    if (from <= Step::DateText && layout.dateAsText) {
        CBlkString& acquired = page.Text(Acquired + row);
        // Text that is not a date stays as typed.
        if (CPDate date; date.ParseDateText(acquired.GetText()))
            acquired = date.ToString();
    }
    // In the tax schedule an empty acquisition value does not touch a depreciable amount typed
    // ahead of it. An amount of 120 000 against a value of 100 000 becomes 100 000.
    if (from <= Step::Cap && (layout.capsFromEveryInput || !value.IsEmpty()) && AtLeast(depreciable, value))
        depreciable = value;
    if (from <= Step::Depreciation) {
        // A rate of zero must not get through, as the methods in years and months divide by it.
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
            // The remainder is negative when more than the depreciable amount was written off
            // earlier: 80 000 less 90 000 gives -10 000, which becomes 0.
            FloorAtZero(years);
        }
    }
    if (from <= Step::Accumulated) {
        // Two empty parts leave an empty cell and not a 0, so that unused rows stay blank.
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
        // With value 100 000, depreciable 80 000 and 90 000 to date, the difference is 10 000, but
        // the 20 000 that may not be depreciated is kept.
        if (!book.IsInvalid() && !kept.IsInvalid() && book.Millionths() < kept.Millionths())
            book = kept;
    }
}

// Takes the share of the year in days times the yearly rate. In a calendar year of 365 days, an
// asset of 100 000 bought on 1 July counts 184 days; at 20 % that is 10 082.19, stored as 10 082.
// RecomputeRow must have ruled out an empty, invalid or zero rate first.
CNum0 DepreciationSchedule::ComputeYearDepreciation(const CBlkVariabler& page, int row) const
{
    const bool hasPeriod = periodStart.HasDate() && periodEnd.HasDate();
    const double yearLength = hasPeriod ? DaysInYearOfPeriod(periodStart, periodEnd) : 365;
    // Without both period dates days and yearLength are both 365, which gives a full year's
    // depreciation.
    double days = 365;
    if (hasPeriod) {
        CPDate from = periodStart;
        bool afterPeriod = false;
        if (layout.prorated) {
            const CBlkDate& acquired = page.Date(Acquired + row);
            // Only a date within the period moves the start. An older asset, or one without a
            // date, gets the whole period, and one bought after the period gets 0 days and thus 0,
            // not an empty cell.
            if (acquired.HasDate() && !(acquired < periodStart) && !(periodEnd < acquired))
                from = acquired;
            afterPeriod = acquired.HasDate() && periodEnd < acquired;
        }
        // Both the first and the last day count, hence the added 1.
        days = afterPeriod ? 0 : periodEnd.DaysBetween(from) + 1;
    }
    const double amount = page.Num(layout.depreciable + row).ToDouble();
    const CBlkNum& rate = page.Num(layout.rate + row);
    double result = 0;
    if (page.Check(PercentPerYear))
        result = (amount * (days / yearLength)) * CNum4FromPercent(rate).ToDouble();
    // The rate is a useful life here: 5 years give 100 / 5 = 20 % a year.
    if (page.Check(InYears))
        result = ((amount * (days / yearLength)) * (100 / rate.ToDouble())) / 100;
    // The life is in months, so 60 months are first made 5 years and give the same 20 %.
    if (page.Check(InMonths))
        result = ((amount * (days / yearLength)) * (100 / (rate.ToDouble() / 12))) / 100;
    CNum0 depreciation;
    // Decimals are dropped, not rounded: 10 082.99 is also stored as 10 082.
    depreciation.SetTruncatedToWhole(result);
    return depreciation;
}

bool DepreciationSchedule::ConfirmEdit(CellId id)
{
    // The question about the import comes only if the base lets the edit through. The callback
    // ends the import, and as wholeBlock recomputes no row, the register's figures stand until a
    // later edit computes them.
    return CarryOverList::ConfirmEdit(id) && ConfirmEditOfImported(id, GetPage(0).Num(ImportFlag), [this] {
               GetPage(0).Num(ImportFlag) = 0;
               CopyImportMarkToPages();
               Recalculate(wholeBlock);
           });
}

void DepreciationSchedule::OnCellFocused(CellId id)
{
    if (Contains(accountCells, ToPageLocalId(id)))
        FollowAccount(GetPage(0).Int(ToPageLocalId(id)).GetValue());
}

void DepreciationSchedule::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    if (asker != BlockKind::Blk016) {
        // By layout, another asker either gets an emptied amount or keeps the one it came with.
        if (layout.otherAskerEmptied)
            amount = CNum2::Empty();
        return;
    }
    if (request == depreciationBeforeRequest)
        amount = HandedOver(GetTotalDepreciationBefore());
    else if (request == yearsDepreciationRequest)
        amount = HandedOver(GetTotalYearDepreciation());
    else
        amount = CNum2::Empty();
}

CNum0 DepreciationSchedule::GetTotalDepreciationBefore() const
{
    return GetLastPage().Num(BeforeSum);
}

CNum0 DepreciationSchedule::GetTotalYearDepreciation() const
{
    return GetLastPage().Num(YearsSum);
}

CNum0 DepreciationSchedule::GetTotalBookValue() const
{
    return GetLastPage().Num(BookValueSum);
}

// The accounts are read from the first page, which governs them, and the amounts from the last,
// where the grand totals are. The accumulated account is compared with the depreciation to date,
// the cost account with the year's alone.
LedgerDifferences DepreciationSchedule::GetLedgerDifference()
{
    const CBlkVariabler first = GetPage(0), last = GetLastPage();
    return GetLedgerDifferenceForAssetAccounts(GetBooks().accounts,
                                               {first.Int(AcquisitionAccount).GetValue(), CNum2Rounded(last.Num(ValueSum))},
                                               {first.Int(AccumulatedAccount).GetValue(), CNum2Rounded(last.Num(ToDateSum))},
                                               {first.Int(CostAccount).GetValue(), CNum2Rounded(last.Num(YearsSum))});
}

void DepreciationSchedule::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, layout.accountCheckOrder);
}

// An import brings the pages in line once all its assets are placed.
bool DepreciationSchedule::AddPage(Ask ask)
{
    const bool added = CarryOverList::AddPage(ask);
    if (importing)
        return added;
    // A new page has to be given the chosen method, its heading and the locks before it is used.
    // wholeBlock then sums the pages without recomputing any row.
    CopyMethodToPages();
    ApplyComputedCellLocks();
    Recalculate(wholeBlock);
    return added;
}

// The carry-over rows are never free for an asset.
void DepreciationSchedule::OnPageCountChanged()
{
    ReserveCarryOverRows();
}

// An import brings the pages in line once, after its last asset.
void DepreciationSchedule::RecalculatePages()
{
    if (!importing)
        BringPagesInLine();
}

void DepreciationSchedule::BringPagesInLine()
{
    // A recalculation through a method cell copies only the method and the unlock box to the
    // pages, so the accounts and the import mark are copied separately below.
    Recalculate(InYears);
    CopyAccountsToPages();
    CopyImportMarkToPages();
    CopyMethodToPages();
}

void DepreciationSchedule::SetImportMode(bool on)
{
    // The first page's mark is set first, because the copies and the locks are derived from it and
    // the notes from each page's copy. Nothing is recomputed or summed here.
    GetPage(0).Num(ImportFlag) = on ? 1 : 0;
    CopyImportMarkToPages();
    ApplyComputedCellLocks();
    ShowImportNotes();
}

// The rows take the register's figures, which no computation replaces while the appendix is imported. The method, the accounts, the
// locks and the sums are brought in line once the rows are placed, not for each asset.
int DepreciationSchedule::FindNextImportedItem(const AssetImportGroup& group, const AssetImportData& data, int position)
{
    const std::optional<AssetImportData::List> list = ImportList();
    // A variant without an import list leaves before the closing is marked as modified.
    if (!list)
        return -1;
    GetBooks().closing.SetModified();
    const int next = PlaceImportedAssets(data.lists[*list], GetKind(), group, position,
                                         [this](const ImportedAsset& asset) { return PlaceAssetInFreeRow(asset); });
    BringPagesInLine();
    ApplyComputedCellLocks();
    ShowImportNotes();
    return next;
}

bool DepreciationSchedule::PlaceAssetInFreeRow(const ImportedAsset& asset)
{
    // A negative answer means that no row could be had; nothing has been written then, and the
    // caller learns it from false.
    const int taken = TakeFreeRowForImport(*this);
    if (taken < 0)
        return false;
    const CBlkVariabler first = GetPage(0);
    // The row number counts through all pages: with 27 rows a page, number 30 is row 3 on page 1,
    // both counted from 0.
    const CBlkVariabler page = GetPage(taken / layout.rows);
    const int row = taken % layout.rows;
    // The register gives the life in months, so the method has to follow. Only the first page is
    // set here, as FindNextImportedItem brings the others in line after the last asset.
    first.Check(InMonths) = true;
    for (const CellId box : {PercentPerYear, InYears, Unlocked})
        first.Check(box) = false;
    // Written again for each asset, so the accounts of the last one placed stand for the whole
    // block.
    first.Int(AcquisitionAccount) = asset.accounts[ImportedAsset::Asset];
    first.Int(AccumulatedAccount) = asset.accounts[ImportedAsset::AccumulatedDepreciation];
    first.Int(CostAccount) = asset.accounts[ImportedAsset::DepreciationCost];

    const CPDate acquired = ImportedDate(asset.acquisitionDate);
    if (layout.dateAsText)
        page.Text(Acquired + row) = acquired.HasDate() ? acquired.ToString() : QString();
    else
        page.Date(Acquired + row) = acquired;
    // The amount comes in whole kronor and is stored in millionths: 80 000 becomes 80 000 000 000.
    // Without an amount the cell is left as it is.
    if (const std::optional<qint64> depreciable = ImportedDepreciable(asset))
        page.Num(layout.depreciable + row) = CNum0::FromMillionths(*depreciable * 1'000'000);
    page.Text(layout.description + row) = asset.RowText();
    const auto take = [&](CellId column, const QString& text) { page.Num(column + row).Parse(text, u'.'); };
    take(layout.rate, asset.lifeInMonths);
    // An asset that is no longer active brings only the year's depreciation among these figures;
    // its value, opening depreciation and book value are not filled in.
    if (asset.IsActive()) {
        take(Value, asset.acquisitionPrice);
        take(Before, asset.openingDepreciation);
        take(YearsDepreciation, asset.yearsDepreciation);
        // Added up here from the two figures just read, while the book value below is the
        // register's own and is not derived from them.
        page.Num(ToDate + row) = page.Num(Before + row) + page.Num(YearsDepreciation + row);
        take(BookValue, asset.residualValue);
    } else {
        take(YearsDepreciation, asset.yearsDepreciation);
    }
    return true;
}

// The declarations move the accumulated depreciation on and empty the year's; the new period then gives every row its depreciation.
void DepreciationSchedule::ClearForNewYear()
{
    CarryOverList::ClearForNewYear();
    // Has to follow the base: a recomputation for the new period before it would alter ToDate just
    // before it is moved to Before.
    TakeClosingPeriod();
    GetLinkedSourceBlock();
}

// An asset has a date, a description or an acquisition value; the accumulated depreciation that the new year moves on is 0 in a row
// that holds none.
bool DepreciationSchedule::HoldsAssets() const
{
    for (const CBlkVariabler& page : GetPages())
        for (int row = FirstOwnRow(page); row < layout.rows; ++row) {
            const bool dated = layout.dateAsText ? !page.Text(Acquired + row).GetText().isEmpty() : page.Date(Acquired + row).HasDate();
            if (dated || !page.Text(layout.description + row).GetText().isEmpty() || !page.Num(Value + row).IsEmpty())
                return true;
        }
    return false;
}

bool DepreciationSchedule::HoldsData(const CBlkVariabler& page, int row) const
{
    // Wider than HoldsAssets, as an amount alone is enough here. The rate is left out, since the
    // conversions after loading ask for rows that have data but no rate.
    const bool dated = layout.dateAsText ? !page.Text(Acquired + row).GetText().isEmpty() : page.Date(Acquired + row).HasDate();
    return dated || !page.Text(layout.description + row).GetText().isEmpty() ||
           std::ranges::any_of(std::array<CellId, 6>{Value, layout.depreciable, Before, YearsDepreciation, ToDate, BookValue},
                               [&](CellId column) { return !page.Num(column + row).IsEmpty(); });
}

CBlk022::CBlk022(const BlockSetup& setup) : DepreciationSchedule(setup, taxSchedule)
{
    // OldRate stays declared, though hidden, because ConvertAfterLoad takes the rate of older
    // files from it.
    DeclarePageCells({cell::Amount(OldRate).Hidden(), cell::Text(3000, 200).Hidden()});
}

// "022.b" and "022.Bxy" are B; no letter, or one that names no variant, is D.
void CBlk022::SetVariantFromText(const QString& code)
{
    constexpr std::pair<char16_t, Variant> letters[] = {
        {u'A', Variant::A}, {u'B', Variant::B}, {u'C', Variant::C}, {u'E', Variant::E}, {u'F', Variant::F}};
    variant = Variant::D;
    const qsizetype dot = code.indexOf(u'.');
    // Covers a code without a dot and one that ends with it, such as "022.", where there is no
    // letter to read.
    if (dot < 0 || dot + 1 >= code.size())
        return;
    const char16_t letter = code.at(dot + 1).toUpper().unicode();
    for (const auto& [name, value] : letters)
        if (name == letter)
            variant = value;
}

std::vector<CBlkData2::TaxExportAmount> CBlk022::GetTaxExportAmounts() const
{
    if (variant != Variant::D && variant != Variant::E && variant != Variant::F)
        return {};
    const FiscalYear& year = GetBooks().closing.ThisYear();
    CNum2 before = 0, during = 0;
    // Without both dates no row is counted, and the variants below hand over two zeros.
    if (year.start.HasDate() && year.periodEnd.HasDate()) {
        for (const CBlkVariabler& page : GetPages()) {
            for (int row = FirstOwnRow(page); row < layout.rows; ++row) {
                const CBlkDate& acquired = page.Date(Acquired + row);
                if (!acquired.HasDate())
                    continue;
                // An asset bought on the closing date itself is in neither.
                if (acquired < year.start)
                    before = before + CNum2(page.Num(Value + row));
                else if (acquired < year.periodEnd)
                    during = during + CNum2(page.Num(Value + row));
            }
        }
    }
    if (GetBooks().company.KundTyp == CompanyType::Partnership)
        return {};
    const bool d = variant == Variant::D;
    // Variant D reports under one pair of codes, E and F share the other. In both, the first is
    // for assets held before the year and the second for those bought in it.
    return {{d ? u"720"_s : u"740"_s, before}, {d ? u"721"_s : u"741"_s, during}};
}

QString CBlk022::GetBlockCode() const
{
    // Indexed by the number of the variant, as is helpSections, so both lists must keep the order
    // of the enum and grow with it.
    constexpr QStringView suffixes[] = {u"", u".D", u".A", u".B", u".C", u".E", u".F"};
    return DepreciationSchedule::GetBlockCode() + suffixes[int(variant)].toString();
}

int CBlk022::GetHelpContextId(CellId id) const
{
    return DepreciationSchedule::GetHelpContextId(id) + helpSections[int(variant)];
}

bool CBlk022::WriteExtraState(CPCacheFile& file) const
{
    if (!DepreciationSchedule::WriteExtraState(file))
        return false;
    // ReadExtraState reads the fields in this same order: variant, days, start, end. A change on
    // one side needs the same on the other, and a version check for files already saved.
    file.WriteInt32(int(variant));
    WriteNumberField(file, CInt(periodDays));
    WriteDateField(file, periodStart);
    WriteDateField(file, periodEnd);
    return true;
}

// The saved period stays in use until the next header refresh or new year. An unknown variant is read as D.
bool CBlk022::ReadExtraState(CPCacheFile& file)
{
    // Does not go through the base's ReadExtraState, which would take the closing's period and
    // recompute the rows with it in place of the saved one.
    if (!ReadEngineState(file))
        return false;
    const int stored = file.ReadInt32();
    variant = stored >= int(Variant::D) && stored <= int(Variant::F) ? Variant(stored) : Variant::D;
    // Files older than this get the percent heading, whatever their cells hold.
    if (IsFormatOlderThan(file, firstRateHeadVersion))
        for (const CBlkVariabler& page : GetPages())
            SetRateColumnHeader(page, percentHead);
    readOlderThanRowRates = IsFormatOlderThan(file, firstRowRateVersion);
    if (readOlderThanRowRates) {
        CNum2 dropped;
        // The old field is read only to get past it; skipped, the number of days and both dates
        // would be read from the wrong place.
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

// Variant D has no list of its own.
std::optional<AssetImportData::List> CBlk022::ImportList() const
{
    switch (variant) {
    case Variant::A: return AssetImportData::Special022A;
    case Variant::B: return AssetImportData::Special022B;
    case Variant::C: return AssetImportData::Special022C;
    case Variant::E: return AssetImportData::Special022E;
    case Variant::F: return AssetImportData::Special022F;
    case Variant::D: break;
    }
    return std::nullopt;
}

// A and B take the tax basis of the depreciation; the others the basis of the year less the write-down.
std::optional<qint64> CBlk022::ImportedDepreciable(const ImportedAsset& asset) const
{
    if (variant == Variant::A || variant == Variant::B)
        return WholeKronor(asset.taxDepreciationBasis);
    if (variant == Variant::D)
        return std::nullopt;
    return asset.DepreciableAmount();
}

// Older files kept one rate for every row of a page.
void CBlk022::ConvertAfterLoad()
{
    const CBlkNum& firstRate = GetPage(0).Num(OldRate);
    // The first page's old rate decides whether anything is converted, but each page then gives
    // its own to its rows. Rows without data stay blank, and a rate already in a row is kept.
    if (readOlderThanRowRates && !firstRate.IsInvalid() && !firstRate.IsEmpty() && !firstRate.IsZero())
        for (const CBlkVariabler& page : GetPages())
            for (int row = 0; row < layout.rows; ++row)
                if (HoldsData(page, row) && page.Num(layout.rate + row).IsEmpty())
                    page.Num(layout.rate + row) = page.Num(OldRate);
    AfterLoad();
}

CBlk022Plan::CBlk022Plan(const BlockSetup& setup) : DepreciationSchedule(setup, planSchedule)
{
    DeclarePageCells({cell::Amount(OldRate).Hidden(), cell::Whole(1250).Rows(layout.rows).Hidden(), cell::Whole(1760)});
}

bool CBlk022Plan::ReadExtraState(CPCacheFile& file)
{
    // Noted now, while the file is at hand, for ConvertAfterLoad, which is given none.
    readOlderThanRowRates = IsFormatOlderThan(file, firstPlanRowRateVersion);
    readOlderThanDepreciable = IsFormatOlderThan(file, firstPlanDepreciableVersion);
    return DepreciationSchedule::ReadExtraState(file);
}

// Older files kept one rate for the rows of the first page, and no depreciable amount apart from the acquisition value.
void CBlk022Plan::ConvertAfterLoad()
{
    const CBlkVariabler first = GetPage(0);
    const CBlkNum& firstRate = first.Num(OldRate);
    bool ratesEmpty = true;
    // One rate found in any row of the first page is enough to leave all of them alone.
    for (int row = 0; row < layout.rows; ++row)
        ratesEmpty = ratesEmpty && first.Num(layout.rate + row).IsEmpty();
    if (readOlderThanRowRates && ratesEmpty && !firstRate.IsInvalid() && !firstRate.IsEmpty() && !firstRate.IsZero())
        for (int row = 0; row < layout.rows; ++row)
            if (HoldsData(first, row))
                first.Num(layout.rate + row) = firstRate;
    if (readOlderThanDepreciable) {
        for (const CBlkVariabler& page : GetPages()) {
            // Only pages with a clear import mark are converted; the figures of an imported page
            // are the register's own.
            if (!IsImportFlagClear(page.Num(ImportFlag)))
                continue;
            for (int row = 0; row < layout.rows; ++row) {
                // A row that holds nothing but a rate is converted too, which HoldsData alone
                // would miss.
                if (HoldsData(page, row) || !page.Num(layout.rate + row).IsEmpty()) {
                    if (page.Num(layout.depreciable + row).IsEmpty()) {
                        page.Num(layout.depreciable + row) = page.Num(Value + row);
                        // Going through the Value cell recomputes the row from its first step. The
                        // amount is also set directly above, because Recalculate computes no row
                        // while the fields are unlocked.
                        Recalculate(page.IdOf(Value + row));
                    }
                }
            }
        }
    }
    AfterLoad();
}

CBlk022DPlan::CBlk022DPlan(const BlockSetup& setup) : DepreciationSchedule(setup, buildingSchedule) {}

// Block 040 takes the book value as the lowest value for tax purposes.
void CBlk022DPlan::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    // Block 040 gets an empty amount for any other request. The rest goes to the base method,
    // which serves block 016 and, with this layout, empties the amount of all others.
    if (asker == BlockKind::Blk040 && request == lowestTaxValueRequest)
        amount = HandedOver(GetTotalBookValue());
    else if (asker == BlockKind::Blk040)
        amount = CNum2::Empty();
    else
        DepreciationSchedule::GetLinkedNumber(asker, request, amount);
}

bool CBlk022DPlan::IsBuildingSchedule() const
{
    const CKonto* account = GetBooks().accounts.FindAccount(GetPage(0).Int(AcquisitionAccount).GetValue());
    if (!account)
        return true;
    const int base = account->GetEffectiveBaseAccount();
    // An account that is not found, or that has no base account, counts as a building. Base
    // account 1111 does too, while 1220 does not, and GetTaxExportAmounts then reports nothing.
    return base == 0 || (base >= 1110 && base <= 1112);
}

std::vector<CBlkData2::TaxExportAmount> CBlk022DPlan::GetTaxExportAmounts() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    if (!year.start.HasDate() && year.periodEnd.HasDate())
        return {};
    if (GetBooks().company.KundTyp == CompanyType::Partnership || !IsBuildingSchedule())
        return {};
    CNum2 before = 0, during = 0;
    for (const CBlkVariabler& page : GetPages()) {
        for (int row = FirstOwnRow(page); row < layout.rows; ++row) {
            const CBlkDate& acquired = page.Date(Acquired + row);
            if (!acquired.HasDate())
                continue;
            // Purchases on the first day and on the closing date itself both count as made during
            // the year, unlike in CBlk022, which leaves the closing date out.
            if (acquired < year.start)
                before = before + CNum2(page.Num(Value + row));
            else if (!(year.periodEnd < acquired))
                during = during + CNum2(page.Num(Value + row));
        }
    }
    // The dates of the rows decide only the first two amounts. The other three are the sums of the
    // whole schedule, so a row without a date is part of them.
    return {{u"720"_s, before},
            {u"721"_s, during},
            {u"725"_s, CNum2(GetTotalDepreciationBefore())},
            {u"724"_s, CNum2(GetTotalYearDepreciation())},
            {u"726"_s, CNum2(GetTotalBookValue())}};
}
