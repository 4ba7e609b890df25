/*
 * Checks the sums behind the rows of a block: period lengths and labels, rounding rules, the rows
 * that are recalculated when one cell is entered, and the ledger lines proposed when stated
 * amounts and account balances differ. The row rules run on a bare sheet of cells: a test writes a
 * cell, names it as the changed one and reads the row and its total back. The ledger rules read a
 * small chart of accounts, and their lines are compared as text. The last two tests hold the cell
 * storage itself to its order, its types and its reuse of room.
 */
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/arithmetic/Periods.h"
#include "blocks/engine/arithmetic/RowRules.h"
#include "closing/model/fixtures/TestBooks.h"

#include <gtest/gtest.h>

namespace {

// The columns lie 100 ids apart, so a column's first id plus a row number names a cell, and a row
// number must stay below 100 or it reaches the next column. Sums has three cells, 700 to 702.
enum : CellId { First = 100, Second = 200, Third = 300, Result = 400, Start = 500, End = 600, Sums = 700 };

// Columns of cells without a block.
struct Sheet : CellAccess {
    // The base is built before the member map, so its constructor gets a reference to a map that
    // does not exist yet and may not look into it. The cells are put in afterwards, in the body.
    Sheet() : CellAccess(map, 0)
    {
        // Ids 500 to 699, the Start and End columns, become dates, and the rest from 100 to 702
        // become amounts. Cells get no owner, hence the null pointer.
        for (CellId id = First; id < Sums + 3; ++id)
            map[id] = CBlkCell::Create(id >= Start && id < Sums ? cell::Date(id) : cell::Amount(id), nullptr);
    }

    CellMap map;
};

// As "D 1930 100,00; K 2440 -100,00".
QString Text(const LedgerDifferences& lines)
{
    QStringList texts;
    for (const LedgerDifference& line : lines)
        texts << QString("%1 %2 %3").arg(line.side == BalanceSide::Debit ? "D" : "K").arg(line.account).arg(line.amount.ToText());
    // No differences give an empty text, which is how the cases below say that the ledger agrees.
    return texts.join("; ");
}

} // namespace

TEST(Periods, CountDaysAndYears)
{
    EXPECT_EQ(MonthsInPeriod({2021, 1, 1}, {2021, 2, 28}), 1);
    EXPECT_EQ(MonthsInPeriod(CPDate::Unset(), {2021, 2, 28}), 12);
    // Both end days count, so 1 January to 30 June is 181 days. The divisor fits the length of the
    // year the period ends in: 366 days ending in 2020 give 366/366, while 366 days ending in 2021
    // give 366/365.
    EXPECT_EQ(YearFractionOfPeriod({2019, 3, 1}, {2020, 2, 29}), 1.0);
    EXPECT_EQ(YearFractionOfPeriod({2021, 1, 1}, {2021, 6, 30}), 181 / 365.0);
    EXPECT_EQ(YearFractionOfPeriod({2020, 2, 29}, {2021, 2, 28}), 366 / 365.0);

    const TestBooks books;
    EXPECT_TRUE(IsDateInFiscalYear(books.closing.ThisYear(), {2025, 12, 31}));
    // An unset date counts as inside the year, so a row without a date is not turned away.
    EXPECT_TRUE(IsDateInFiscalYear(books.closing.ThisYear(), CPDate::Unset()));
    EXPECT_FALSE(IsDateInFiscalYear(books.closing.ThisYear(), {2024, 12, 31}));
    EXPECT_FALSE(IsDateInYearToClosingDate(books.closing.ThisYear(), {2026, 1, 1}));
}

TEST(Periods, LabelPayPeriodsAndMoveTheCounters)
{
    // December moves the counter to 13 and leaves the year alone; 13 is then written as January
    // with the year, and only there does the year step, from 2017 to 2018. Month 0 gives a blank
    // label and still moves on to 1.
    const struct {
        int page;
        bool firstLabel;
        int month, year;
        const char* label;
        int nextMonth, nextYear;
    } cases[] = {
        {0, true, 1, 2016, "2016 Jan", 2, 2017},   {1, true, 7, 2016, " Jul", 8, 2016},  {0, false, 12, 2016, " Dec", 13, 2016},
        {0, false, 13, 2017, "2017 Jan", 2, 2018}, {0, false, 5, 2016, " Maj", 6, 2016}, {0, false, 0, 2016, " ", 1, 2016},
    };
    for (const auto& [page, firstLabel, month, year, label, nextMonth, nextYear] : cases) {
        // The label function changes both counters through its arguments, so each case works on
        // copies.
        int m = month, y = year;
        EXPECT_EQ(NextMonthPeriodLabel(page, firstLabel, m, y), QString::fromUtf8(label)) << month;
        EXPECT_EQ(std::pair(m, y), std::pair(nextMonth, nextYear)) << month;
    }
    int month = 12, year = 2019;
    // Unlike the labels, this one turns the year at once: 12 2019 becomes 1 2020, never month 13.
    AdvanceMonth(month, year);
    EXPECT_EQ(std::pair(month, year), std::pair(1, 2020));
}

TEST(RowRules, CutAndChooseAmounts)
{
    // Cutting goes towards zero, so -1239,99 becomes -1230 and not -1240.
    EXPECT_EQ(TruncateToTens(-1239.99_kr), -1230);
    EXPECT_TRUE(TruncateToTens(CNum2::Empty()).IsEmpty());
    // A profit is cut to whole hundreds, but a loss only loses its decimals: 123 456,99 gives 123
    // 400 and -112 345,99 gives -112 345.
    EXPECT_EQ(TruncateTaxableResult(123'456.99_kr), 123'400);
    EXPECT_EQ(TruncateTaxableResult(-112'345.99_kr), -112'345);
    EXPECT_TRUE(TruncateTaxableResult(CNum2::Invalid()).IsInvalid());
    // An empty or invalid amount does not take part in the choice, and the other one wins whatever
    // its size.
    EXPECT_EQ(SmallerAmount(CNum2::Empty(), 5_kr), 5);
    EXPECT_EQ(SmallerAmount(7_kr, CNum2::Invalid()), 7);
    EXPECT_EQ(SmallerAmount(7_kr, 5_kr), 5);
}

TEST(RowRules, CompleteAVatRowFromTheCellThatWasEntered)
{
    const Sheet sheet;
    // Writes the amount first and then names its cell as the changed one, since the rule works out
    // the rest of the row from the cell that was entered. The answer tells whether the cell
    // belonged to a row of the table.
    const auto enter = [&](CellId id, int kronor) {
        sheet.Num(id) = kronor;
        return RecalculateVatRow(sheet, id, {First, Second, Third, Sums, Sums + 1, Sums + 2});
    };
    enter(First, 100);
    enter(Third + 1, 250);
    // The total of this row is set without a recalculation, so that entering the tax of 30
    // afterwards has to give a net of 150 - 30 = 120.
    sheet.Num(Third + 34) = 150;
    EXPECT_TRUE(enter(Second + 34, 30));
    EXPECT_EQ(sheet.Num(Sums), 100 + 200 + 120);
    EXPECT_EQ(sheet.Num(Sums + 1), 25 + 50 + 30);
    EXPECT_EQ(sheet.Num(Sums + 2), 125 + 250 + 150);
    // Row 34 was taken above and row 35 is refused, which marks the end of the table.
    EXPECT_FALSE(enter(First + 35, 1));
}

TEST(RowRules, ShareAnAmountOverItsPeriod)
{
    // With 31 December 2021 as reference, the first period has 184 of its 365 days behind it:
    // 12000 * 184 / 365 is 6049 rounded, and the other 181 days leave 5951. A period without an
    // end has no elapsed share, and all of it remains.
    const struct {
        CPDate start, end;
        int elapsed, elapsedOrWhole, remaining;
    } cases[] = {{{2021, 7, 1}, {2022, 6, 30}, 6049, 6049, 5951},
                 {{2021, 1, 1}, {2021, 6, 30}, 12000, 12000, 0},
                 {{2022, 1, 1}, {2022, 6, 30}, 0, 12000, 12000},
                 {{2021, 7, 1}, CPDate::Unset(), 0, 0, 12000}};
    const Sheet sheet;
    const CPDate reference(2021, 12, 31);
    const PeriodColumns columns{Start, End, First, Result, Sums, 3};
    // Row 1 is the only one filled, so the total in Sums equals the share of that row.
    sheet.Num(First + 1) = 12000;
    for (const auto& [start, end, elapsed, elapsedOrWhole, remaining] : cases) {
        sheet.Date(Start + 1) = start;
        sheet.Date(End + 1) = end;
        RecalculateElapsedShareRow(sheet, End + 1, columns, reference, FuturePeriod::Nothing);
        EXPECT_EQ(sheet.Num(Sums), elapsed);
        // The two settings differ only for the period that starts after the reference date:
        // nothing, or the whole 12000.
        RecalculateElapsedShareRow(sheet, End + 1, columns, reference, FuturePeriod::WholeAmount);
        EXPECT_EQ(sheet.Num(Sums), elapsedOrWhole);
        RecalculateRemainingShareRow(sheet, End + 1, columns, reference);
        EXPECT_EQ(sheet.Num(Sums), remaining);
    }
    // Naming the result cell as the changed one keeps the typed 77 and only adds up the total; a
    // share worked out from the dates would overwrite what the user entered.
    sheet.Num(Result + 1) = 77;
    RecalculateRemainingShareRow(sheet, Result + 1, columns, reference);
    EXPECT_EQ(sheet.Num(Sums), 77);

    // A row whose amount is taken away shows no share, not a 0.
    sheet.Num(First + 1) = CNum2::Empty();
    RecalculateElapsedShareRow(sheet, First + 1, columns, reference, FuturePeriod::WholeAmount);
    EXPECT_TRUE(sheet.Num(Result + 1).IsEmpty());
    // The cell is filled again so that the second rule has something to empty; otherwise the check
    // would pass on what the first rule left.
    sheet.Num(Result + 1) = 77;
    RecalculateRemainingShareRow(sheet, First + 1, columns, reference);
    EXPECT_TRUE(sheet.Num(Result + 1).IsEmpty());
    EXPECT_EQ(sheet.Num(Sums), 0);
}

TEST(RowRules, AccrueInterestFromTheRowDate)
{
    const Sheet sheet;
    // A rate of 3,65 % on 100 000 is 3650 a year, or 10 a day, so the interest expected is ten
    // times the days. 1 to 31 December counts both ends: 31 days, 310.
    sheet.Num(First) = 3.65_kr;
    sheet.Num(Second) = 100'000;
    for (const auto& [date, interest] : {std::pair{CPDate(2021, 12, 1), 310}, {CPDate(2022, 2, 1), 0}, {CPDate::Unset(), 0}}) {
        sheet.Date(Start) = date;
        RecalculateInterestRow(sheet, Start, {Start, First, Second, Result, Sums, 3}, {2021, 12, 31});
        EXPECT_EQ(sheet.Num(Sums), interest);
    }
}

TEST(LedgerComparison, ProposesTheLinesThatMakeTheLedgerAgree)
{
    TestBooks books;
    books.AddAccount(1220, 5000);
    books.AddAccount(1229, -2000);
    // This bank account has a credit balance and carries 2350 in BASKONTOKR; its -300 is then
    // expected to agree with a stated 300, as the -800 of 2440 agrees with 800.
    books.AddAccount(1930, -300).BASKONTOKR = 2350;
    books.AddAccount(2440, -800);
    books.AddAccount(2650, -41'000);
    books.AddAccount(7830, 50);
    const CKontoHanterare& chart = books.accounts;
    // The row with amount 0 is there to show that it gives no posting.
    const AccountAmount rows[] = {{7830, 10}, {1930, 0}, {1220, 20}};

    // Differences below half a krona are let pass: 0,40 gives no line and 0,50 does. With row
    // postings, a main amount that agrees keeps the rows back too, as 800,40 against 800 shows. An
    // account not in the chart gives no line, and an invalid amount gives a line marked #.
    const std::pair<LedgerDifferences, const char*> cases[] = {
        {GetLedgerDifferenceForAccount(chart, 2440, 1000), "K 2440 -200,00"},
        {GetLedgerDifferenceForAccount(chart, 2440, 800), ""},
        {GetLedgerDifferenceForAccount(chart, 1229, 1500), "D 1229 500,00"},
        {GetLedgerDifferenceForAccount(chart, 1930, 300), ""},
        {GetLedgerDifferenceForAccount(chart, 1111, 300), ""},
        {GetLedgerDifferenceForAccount(chart, 1220, CNum2::Invalid()), "K 1220 #"},
        {GetLedgerDifferenceForAccountReversed(chart, 2650, 41'000.40_kr), ""},
        {GetLedgerDifferenceForAccountReversed(chart, 2650, 41'000.50_kr), "K 2650 -0,50"},
        {GetLedgerDifferenceForAccountReversed(chart, 1220, -5000), ""},
        {GetLedgerDifferenceWithExtra(chart, 2440, 800, -7), "D 0 -7,00"},
        {GetLedgerDifferenceForDebitCreditPair(chart, {1220, 4900}, {2440, 700}), "K 1220 -100,00; D 2440 100,00"},
        {GetLedgerDifferenceForAssetAccounts(chart, {1220, 5000}, {1229, 2400}, {7830, 450}), "K 1229 -400,00; D 7830 400,00"},
        {GetLedgerDifferenceForAssetAccounts(chart, {1220, 1}, {1229, 1}, {0, 1}), ""},
        {MakeLedgerDifferenceForAccountPair(chart, 2440, 4010, 1000), "K 2440 200,00; D 4010 200,00"},
        {MakeTransferDifference(chart, 2440, 7830, 700), "D 2440 -100,00; K 7830 -150,00"},
        {GetLedgerDifferenceWithRowPostings(chart, {2440, 830}, rows, BalanceSide::Debit), "K 2440 -30,00; D 7830 10,00; D 1220 20,00"},
        {GetLedgerDifferenceWithRowPostings(chart, {2440, 830}, rows, BalanceSide::Credit, MainLine::SkipWithFirstRow), "K 1220 20,00"},
        {GetLedgerDifferenceWithRowPostings(chart, {2440, 800.40_kr}, rows, BalanceSide::Debit), ""},
        {MakeDisposalPostings(chart, {1220, 90}, {1229, 60}, {1930, -5}, {7830, 30}), "K 1220 90,00; D 1229 60,00; D 7830 30,00"},
    };
    for (const auto& [lines, expected] : cases)
        EXPECT_EQ(Text(lines), expected);
}

TEST(CellAccess, VisitsARunOfRowsInOrderAndRefusesWhatIsMissingOrOfAnotherType)
{
    Sheet sheet;
    for (int row = 0; row < 3; ++row)
        sheet.Num(First + row) = CNum(row + 1);
    QList<int> seen;
    sheet.ForEachRow<CBlkNum>(First, 3, [&](CBlkNum& cell) { seen.append(int(cell.Millionths() / 1'000'000)); });
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));

    sheet.map.erase(Second + 1);
    int visited = 0;
    // The hole is met only when the walk reaches it, so the first row has been visited by then,
    // and a caller's changes to earlier rows stand when the exception comes.
    EXPECT_THROW(sheet.ForEachRow<CBlkNum>(Second, 3, [&](CBlkNum&) { ++visited; }), std::logic_error);
    EXPECT_EQ(visited, 1);
    // Id 699 is the last date and 700 the first amount, so the second of the two rows has the
    // wrong type.
    EXPECT_THROW(sheet.ForEachRow<CBlkDate>(Sums - 1, 2, [](CBlkDate&) {}), std::logic_error);
}

// A block declares its columns in any order, and a cell declared again takes the earlier one's place.
TEST(CellMap, KeepsItsCellsInIdOrderWhicheverOrderTheyComeIn)
{
    CellMap map;
    const auto declare = [&map](CellId first, int step, int count) { map.Assign(cell::Amount(first).Rows(count, step), nullptr); };
    declare(3000, 1, 3);
    declare(1000, 10, 3);
    declare(990, 1, 1);
    declare(1010, 5, 3); // 1010 and 1020 again, and 1015 between them
    // A negative step runs the column downwards: 5000 and then 4999, which the map must still give
    // in rising order.
    declare(5000, -1, 2);
    map[2000] = CBlkCell::Create(cell::Text(2000), nullptr);
    map[1020] = CBlkCell::Create(cell::Text(1020), nullptr);

    QList<CellId> ids;
    for (const auto& [id, cell] : map) {
        EXPECT_EQ(cell->GetId(), id);
        ids.append(id);
    }
    EXPECT_EQ(ids, (QList<CellId>{990, 1000, 1010, 1015, 1020, 2000, 3000, 3001, 3002, 4999, 5000}));
    EXPECT_EQ(map.find(1020)->second->GetType(), TypeId::Text);
    EXPECT_EQ(map.find(1005), map.end());
    EXPECT_EQ(map.lower_bound(1016)->first, 1020);
    EXPECT_EQ(map.upper_bound(1020)->first, 2000);

    // The end is exclusive, so upper_bound(2000) takes 2000 along: five of the eleven cells go and
    // six stay.
    map.erase(map.lower_bound(1000), map.upper_bound(2000));
    EXPECT_EQ(map.size(), 6u);
    EXPECT_EQ(map.erase(3001), 1u);
    EXPECT_EQ(map.erase(3001), 0u);
    EXPECT_EQ(map.begin()->first, 990);
    EXPECT_EQ(std::next(map.begin())->first, 3000);

    // The room of the cells that went is taken again.
    declare(1000, 1, 20);
    map[1005] = CBlkCell::Create(cell::Date(1005), nullptr);
    EXPECT_EQ(map.size(), 25u);
    EXPECT_EQ(map.find(1005)->second->GetType(), TypeId::Date);
    EXPECT_EQ(map.find(1019)->second->GetId(), 1019);

    // A column declared afresh lies in room that fits its type alone; a column of a larger type declared over it takes other room.
    map.erase(map.lower_bound(1000), map.upper_bound(1019));
    map.Assign(cell::Text(1000).Rows(20), nullptr);
    map.erase(map.lower_bound(1000), map.upper_bound(1009));
    // The first ten dates come where the cells were just erased, and the last ten replace text
    // cells that are still there.
    map.Assign(cell::Date(1000).Rows(20), nullptr);
    // All the dates are written before any is read, with a different day in each, so two cells
    // that shared room would show up as a wrong day or id in the second loop.
    for (CellId id = 1000; id < 1020; ++id)
        static_cast<CBlkDate&>(*map.find(id)->second) = CPDate(2025, 12, 1 + id - 1000);
    for (CellId id = 1000; id < 1020; ++id) {
        const CBlkCell& cell = *map.find(id)->second;
        EXPECT_EQ(cell.GetId(), id);
        EXPECT_EQ(static_cast<const CPDate&>(static_cast<const CBlkDate&>(cell)), CPDate(2025, 12, 1 + id - 1000));
    }
    EXPECT_EQ(map.size(), 25u);
}
