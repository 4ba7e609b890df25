/*
 * Fills and adds up the cells of four equity forms, driven by tables of cell ids in which parallel
 * arrays are matched by index. A constructor declares the cells; after that Recalculate takes the
 * id of the changed cell and rewrites what depends on it, with fetched balances first, then sums,
 * then totals of sums. In 035, 051 and 053 it also takes wholeBlock, which fetches anew from the
 * accounts. At a new year the base class clears the marked cells before a form refills its own.
 * The buttons of 035 and 052 write nothing until the books are unlocked for editing.
 */
#include "blocks/forms/balance/Equity.h"

#include "Util/Platform/Prompt.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"
#include "report/statements/KontoBuf.h"

#include <algorithm>

namespace {

// The account cell is the key of the row: name and amount are filled from it and may then be typed
// over.
struct AccountRow {
    CellId account, name, amount;
};

bool Contains(std::span<const CellId> ids, CellId id)
{
    return std::ranges::find(ids, id) != ids.end();
}

namespace specification {

// In the order of the form, which the refresh and the comparison follow.
constexpr AccountRow rows[] = {{1000, 1010, 1040}, {1050, 1060, 1090}, {1100, 1110, 1140}, {1180, 1190, 1200}, {1210, 1220, 1230},
                               {1240, 1250, 1260}, {1280, 1290, 1300}, {1310, 1320, 1330}, {1340, 1350, 1360}, {1380, 1390, 1400},
                               {1410, 1420, 1430}, {1440, 1450, 1460}, {1480, 1490, 1500}, {1510, 1520, 1530}, {1540, 1550, 1560},
                               {1580, 1590, 1600}, {1610, 1620, 1630}, {1615, 1625, 1635}, {1650, 1660, 1670}, {1680, 1690, 1700}};
// Index k here and in quotaValues belongs to row k of the account rows, so 1070 and 1080 stand
// beside account cell 1050. Just the first three rows have such cells.
constexpr CellId shares[] = {1020, 1070, 1120};
constexpr CellId quotaValues[] = {1030, 1080, 1130};
enum : CellId { SharesSum = 1150, QuotaSum = 1160, Restricted = 1720, Free = 1730, Equity = 1740, FetchButton = 990 };
constexpr int largestTotal = 999'999'999;

struct SectionSum {
    CellId sum;
    std::vector<CellId> amounts;
};
// The groups follow the same division as the sections below: rows 3 to 5 have the amount cells
// 1200, 1230 and 1260, which add up to 1270. A row moved to another section has to move in both
// tables.
const SectionSum sectionSums[] = {{1170, {1040, 1090, 1140}}, {1270, {1200, 1230, 1260}}, {1370, {1300, 1330, 1360}},
                                  {1470, {1400, 1430, 1460}}, {1570, {1500, 1530, 1560}}, {1640, {1600, 1630, 1635}},
                                  {1710, {1670, 1700}}};

// The rows of each section and the base accounts whose accounts "Hämta konton" writes into them, in order.
struct Section {
    // Indexes into the account rows, not cell ids. The sections together cover rows 0 to 19
    // without gap or overlap.
    size_t firstRow, rowCount;
    // The order decides which accounts get a row when a section has more accounts than rows.
    std::vector<int> baseAccounts;
};
const Section sections[] = {{0, 3, {2080, 2081}},  {3, 3, {2086, 2087}},
                            {6, 3, {2085}},        {9, 3, {2082, 2083, 2088}},
                            {12, 3, {2096, 2097}}, {15, 3, {2090, 2091, 2092, 2093, 2094, 2095, 2098}},
                            {18, 2, {2099}}};

} // namespace specification

namespace changes {

// This array, the openings and the summary accounts share one index, the column. Column 2 is
// account 1020, opening 1070 and summary account 1440.
constexpr CellId columnAccounts[] = {1000, 1010, 1020, 1030, 1040};
constexpr CellId openings[] = {1050, 1060, 1070, 1080, 1090};
// The first four columns lead to the four restricted rows of the summary, the fifth to the first
// unrestricted row, 1530.
constexpr CellId summaryAccountOfColumn[] = {1380, 1410, 1440, 1470, 1530};
constexpr CellId issuePercentage = 1120;
// The range takes in the openings, 1050 to 1090, as well as the movements, so that an opening
// typed by hand also reaches its closing amount. The issue percentage, 1120, lies inside the range
// without being an amount to add, and has to be excluded by whoever tests it.
constexpr CellId firstMovement = 1050, lastMovement = 1320;
// Each closing amount and the movements of its column.
struct Closing {
    // The first term is the column's opening. Each movement is a term of exactly one column, so a
    // new movement needs a place both here and in the list of movements, from which the cells are
    // declared.
    CellId closing;
    std::vector<CellId> terms;
};
const Closing closings[] = {{1330, {1050, 1100, 1110, 1130, 1150}},
                            {1340, {1060, 1140, 1160, 1280}},
                            {1350, {1070, 1170, 1200, 1220, 1290}},
                            {1360, {1080, 1180, 1240, 1300}},
                            {1370, {1090, 1190, 1210, 1230, 1250, 1260, 1270, 1310, 1320}}};
constexpr CellId movements[] = {1100, 1110, 1130, 1140, 1150, 1160, 1170, 1180, 1190, 1200, 1210,
                                1220, 1230, 1240, 1250, 1260, 1270, 1280, 1290, 1300, 1310, 1320};
// The summary: account, balance and last year's balance.
struct SummaryRow {
    CellId account, balance, previous;
};
constexpr SummaryRow restricted[] = {{1380, 1390, 1400}, {1410, 1420, 1430}, {1440, 1450, 1460}, {1470, 1480, 1490}};
constexpr SummaryRow unrestricted[] = {{1530, 1540, 1550}, {1560, 1570, 1580}, {1590, 1600, 1610}, {1620, 1630, 1640}, {1650, 1660, 1670}};
enum : CellId { RestrictedSum = 1510, RestrictedPrevious = 1520, FreeSum = 1690, FreePrevious = 1700, Total = 1720, TotalPrevious = 1730 };

} // namespace changes

namespace partners {

constexpr int rows = 20;
enum : CellId { ProposeButton = 990, Names = 1000, Opening = 1100, Deposits = 1200, Contributions = 1300, Result = 1400, Closing = 1500 };
constexpr CellId entered[] = {Opening, Deposits, Contributions, Result};
// The first four match the entered columns by index; the fifth, at index 4, belongs to the closing
// balances, which are computed and so are not among the entered columns.
constexpr CellId sums[] = {1600, 1610, 1620, 1630, 1640}; // of the entered columns and the closing balances
constexpr int partnerBases[] = {2010, 2020, 2030, 2040};

} // namespace partners

namespace association {

constexpr CellId columnAccounts[] = {1000, 1010, 1020, 1030, 1040};
constexpr CellId openings[] = {1060, 1070, 1080, 1090, 1100};
// The sums are taken in table order, so one that reads other sums must come after them: 1340 adds
// the closing amounts 1290 to 1330 and therefore stands last.
struct Sum {
    CellId sum;
    std::vector<CellId> terms;
};
// The closing row down each column, then the total of each row across, the closing row's last.
const Sum sums[] = {{1290, {1060, 1120, 1160, 1250}},       {1300, {1070, 1125, 1170, 1255}},       {1310, {1080, 1130, 1180, 1260}},
                    {1320, {1090, 1140, 1190, 1230, 1265}}, {1330, {1100, 1145, 1195, 1235, 1270}}, {1110, {1060, 1070, 1080, 1090, 1100}},
                    {1150, {1120, 1125, 1130, 1140, 1145}}, {1200, {1160, 1170, 1180, 1190, 1195}}, {1240, {1230, 1235}},
                    {1280, {1250, 1255, 1260, 1265, 1270}}, {1340, {1290, 1300, 1310, 1320, 1330}}};
// The list both declares the cells and decides which changes lead to new sums; a movement left out
// of it would have neither.
constexpr CellId movements[] = {1120, 1125, 1130, 1140, 1145, 1160, 1170, 1180, 1190, 1195, 1230, 1235, 1250, 1255, 1260, 1265, 1270};
constexpr CellId totals[] = {1110, 1150, 1200, 1240, 1280};
// Not emptied at a new year: the label line of the dividend, in no sum, and the closing row, which the new year computes anew.
constexpr CellId unsummed[] = {1210, 1215, 1220, 1290, 1300, 1310, 1320, 1330, 1340};
constexpr int owners = 10;
enum : CellId { OwnerNames = 1350, Contributions = 1380, Shares = 1400, ContributionSum = 1650, ShareSum = 1660 };
constexpr double percent = 100.0;

} // namespace association

} // namespace

// 035

CBlk035::CBlk035(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace specification;
    for (const AccountRow& row : rows)
        DeclareCells({cell::Account(row.account), cell::Text(row.name), cell::Amount(row.amount)});
    for (size_t k = 0; k < std::size(shares); ++k)
        DeclareCells({cell::Whole(shares[k]), cell::Amount(quotaValues[k])});
    DeclareCells({cell::Whole(SharesSum), cell::Amount(QuotaSum), cell::Amount(FetchButton).Limit(0)});
    for (const SectionSum& section : sectionSums)
        DeclareCells({cell::Amount(section.sum)});
    // The three overall totals are given a limit of their own, while the section sums keep the
    // default one.
    for (const CellId total : {Restricted, Free, Equity})
        DeclareCells({cell::Amount(total).Limit(largestTotal)});
}

// A row shows its account's name and balance; an account chosen or created by the check is shown at once.
void CBlk035::RefreshRow(size_t row)
{
    const AccountRow& cells = specification::rows[row];
    // The account cell is read at every call, not captured once, so that the second call sees a
    // number that the check has put there.
    const auto show = [&] {
        const NameAndBalance fetched = GetAccountNameAndBalance(Int(cells.account).GetValue());
        Text(cells.name) = fetched.name;
        Num(cells.amount) = fetched.balance;
        return !fetched.name.isEmpty();
    };
    // The first attempt comes before the check and tells whether the account has a name. If it
    // has, the second fetch is spared.
    const bool found = show();
    CheckAccountCell(cells.account);
    if (!found)
        show();
}

// An amount typed over a fetched one stands until its row is refreshed.
void CBlk035::Recalculate(CellId changed)
{
    using namespace specification;
    // A changed amount cell matches no account, so no row is fetched and the typed amount goes
    // straight into the sums. With wholeBlock each row is fetched, which replaces typed amounts.
    for (size_t row = 0; row < std::size(rows); ++row)
        if (changed == wholeBlock || changed == rows[row].account)
            RefreshRow(row);
    // The order matters, since each level reads the cells of the one before. A new account in 1210
    // changes 1230, then the section sum 1270, then Restricted, and last Equity.
    for (const SectionSum& section : sectionSums)
        Num(section.sum) = Sum(section.amounts);
    Num(Restricted) = Sum({1170, 1270, 1370, 1470});
    Num(Free) = Sum({1570, 1640, 1710});
    Num(Equity) = Sum({Restricted, Free});
}

// Each row against its account. A row shows its balance by the sign rule of the appendix it stands under, which the comparison
// takes back, so that a row that shows its balance never differs, wherever the appendix stands.
LedgerDifferences CBlk035::GetLedgerDifference()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    LedgerDifferences lines;
    for (const AccountRow& row : specification::rows) {
        const int account = Int(row.account).GetValue();
        // The two sign steps go in this order: the amount is first taken back from the form's sign
        // rule, then turned to the sign that the comparison works with.
        AppendLedgerDifference(lines, accounts, account, ToBlockSign(accounts, account, ApplySignRule(account, Num(row.amount))));
    }
    return lines;
}

void CBlk035::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
}

// The accounts stay, and their names and balances are those of the new year.
void CBlk035::ClearForNewYear()
{
    // The base class clears first, so that the names and balances fetched afterwards are what
    // remains. Amounts typed over fetched ones are replaced here too.
    CBlkData2::ClearForNewYear();
    Recalculate(wholeBlock);
}

bool CBlk035::OnCellButton(CellId id)
{
    // The books are asked to unlock just for this button, because the test of the id comes first.
    // The answer is true even when the fetch itself declines.
    if (id != specification::FetchButton || !GetBooks().closing.UnlockForEdit())
        return false;
    FetchAccounts();
    return true;
}

void CBlk035::FetchAccounts()
{
    using namespace specification;
    // One account anywhere on the form stops the whole fetch before anything is written, so that a
    // row already filled in is not overwritten.
    if (std::ranges::any_of(rows, [this](const AccountRow& row) { return Int(row.account).GetValue() != 0; })) {
        Beep();
        PMessageBoxInfo(u"Hämta konton kräver att det inte står några konton på bilagan.");
        return;
    }
    const CKontoHanterare& accounts = GetBooks().accounts;
    for (const Section& section : sections) {
        // The count runs on through all base accounts of the section. If 2086 gives one account
        // with a balance and 2087 gives four, rows 3 to 5 take the first three and the last two
        // get no row.
        size_t filled = 0;
        for (const int base : section.baseAccounts)
            for (const int account : accounts.ListAccountsOfBaseAccount(base)) {
                const CNum2 balance = GetAccountBalance(account);
                if (filled == section.rowCount || balance.IsEmpty() || balance.IsInvalid() || balance.IsZero())
                    continue;
                // Just the account number is written; the name and the amount are left to the
                // recalculation that follows the loops.
                Int(rows[section.firstRow + filled++].account) = account;
            }
    }
    SetModified();
    RecalculateAll();
}

void CBlk035::OnCellFocused(CellId id)
{
    using namespace specification;
    for (size_t row = 0; row < std::size(rows); ++row) {
        // The test of the row comes first because the two share arrays end after three entries
        // while the rows go on to twenty.
        const bool shareCells = row < std::size(shares) && (id == shares[row] || id == quotaValues[row]);
        if (id == rows[row].account || id == rows[row].name || id == rows[row].amount || shareCells)
            FollowAccount(Int(rows[row].account).GetValue());
    }
}

// 051

CBlk051::CBlk051(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace changes;
    for (size_t column = 0; column < std::size(columnAccounts); ++column)
        DeclareCells({cell::Account(columnAccounts[column]), cell::Amount(openings[column])});
    DeclareCells({cell::Amount(issuePercentage).ClearedAtNewYear()});
    for (const CellId movement : movements)
        DeclareCells({cell::Amount(movement).ClearedAtNewYear()});
    for (const Closing& closing : closings)
        DeclareCells({cell::Amount(closing.closing)});
    // The groups are wrapped as spans because the two arrays differ in length, four rows and five,
    // and could not stand in one list otherwise.
    for (const auto group : {std::span<const SummaryRow>(restricted), std::span<const SummaryRow>(unrestricted)})
        for (const SummaryRow& row : group)
            DeclareCells({cell::Account(row.account), cell::Amount(row.balance), cell::Amount(row.previous)});
    for (const CellId total : {RestrictedSum, RestrictedPrevious, FreeSum, FreePrevious, Total, TotalPrevious})
        DeclareCells({cell::Amount(total)});
}

void CBlk051::Recalculate(CellId changed)
{
    using namespace changes;
    for (size_t column = 0; column < std::size(columnAccounts); ++column) {
        const CellId account = columnAccounts[column];
        if (changed != wholeBlock && changed != account)
            continue;
        // The check comes before the number is read, since it may change the cell.
        CheckAccountCell(account);
        const int number = Int(account).GetValue();
        Num(openings[column]) = number == 0 ? CNum2(0) : GetPreviousYearAccountBalance(number);
        // An account chosen for the column is copied to the summary, and a removed one empties its
        // row there. With wholeBlock this is skipped, so that an account typed directly in the
        // summary survives a refresh.
        if (changed == account) {
            if (number == 0)
                Int(summaryAccountOfColumn[column]).SetEmpty();
            else
                Int(summaryAccountOfColumn[column]) = number;
        }
    }
    // This follows the loop because the loop may just have written a summary account, whose
    // balances are fetched here.
    RefreshSummary();
    // A change in the summary or in the issue percentage leaves the closing amounts as they are,
    // for neither is among their terms.
    const bool movement = changed >= firstMovement && changed <= lastMovement && changed != issuePercentage;
    if (changed == wholeBlock || Contains(columnAccounts, changed) || movement)
        ComputeClosingAmounts();
}

// A column's account whose balance changed is no new account of the column: the summary keeps the account that stands in its row.
void CBlk051::ClearReadyAndRecalculateCell(CellId id)
{
    // In Recalculate, wholeBlock fetches the openings anew but passes by the branch that copies a
    // column's account to the summary.
    CBlkData2::ClearReadyAndRecalculateCell(Contains(changes::columnAccounts, id) ? wholeBlock : id);
}

// The balances of the summary's accounts, this year's and last year's.
void CBlk051::RefreshSummary()
{
    using namespace changes;
    for (const auto group : {std::span<const SummaryRow>(restricted), std::span<const SummaryRow>(unrestricted)})
        for (const SummaryRow& row : group) {
            CheckAccountCell(row.account);
            const int number = Int(row.account).GetValue();
            // A row without an account shows 0, not an empty cell, in both years.
            Num(row.balance) = number == 0 ? CNum2(0) : GetAccountBalance(number);
            Num(row.previous) = number == 0 ? CNum2(0) : GetPreviousYearAccountBalance(number);
        }
    // These lists repeat the balance and previous-year cells of the summary tables, so a row added
    // to a table must be added here as well.
    Num(RestrictedSum) = Sum({1390, 1420, 1450, 1480});
    Num(RestrictedPrevious) = Sum({1400, 1430, 1460, 1490});
    Num(FreeSum) = Sum({1540, 1570, 1600, 1630, 1660});
    Num(FreePrevious) = Sum({1550, 1580, 1610, 1640, 1670});
    Num(Total) = Sum({RestrictedSum, FreeSum});
    Num(TotalPrevious) = Sum({RestrictedPrevious, FreePrevious});
}

void CBlk051::ComputeClosingAmounts()
{
    for (const changes::Closing& closing : changes::closings)
        Num(closing.closing) = Sum(closing.terms);
}

// Last year's movements are not the new year's: they go, and the openings and the summary are the new year's.
void CBlk051::ClearForNewYear()
{
    // Clearing has to come first: the closing amounts would otherwise be added up with last year's
    // movements still in them.
    CBlkData2::ClearForNewYear();
    Recalculate(wholeBlock);
}

void CBlk051::OnCellFocused(CellId id)
{
    using namespace changes;
    const auto isAccount = [id](const SummaryRow& row) { return row.account == id; };
    const bool summaryAccount = std::ranges::any_of(restricted, isAccount) || std::ranges::any_of(unrestricted, isAccount);
    if (Contains(columnAccounts, id) || summaryAccount)
        FollowAccount(Int(id).GetValue());
}

// 052

CBlk052::CBlk052(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace partners;
    DeclareCells({cell::Whole(ProposeButton).Limit(0), cell::Text(Names, CBlkString::maxLength).Rows(rows)});
    for (const CellId column : {Opening, Deposits, Contributions, Result, Closing})
        DeclareCells({cell::Amount(column).Rows(rows)});
    for (const CellId sum : sums)
        DeclareCells({cell::Amount(sum)});
    // The range runs from the first name to the last closing balance and has six columns: the
    // names, the four entered columns and the closing balances.
    DeclareRowRange({Names, Closing + rows - 1, 6, {}});
}

void CBlk052::Recalculate(CellId changed)
{
    using namespace partners;
    // A cell outside the entered columns, a name for instance, ends the work here without touching
    // a sum.
    const std::optional<RowPosition> position = FindRowGroup(changed, entered, rows);
    if (!position)
        return;
    const size_t column = size_t(std::ranges::find(entered, position->column) - std::begin(entered));
    // A deposit typed in row 3 is cell 1203: it renews the column sum 1610, then the closing
    // balance 1503 from 1103, 1203, 1303 and 1403, and last the sum 1640, which needs the new
    // closing balance.
    Num(sums[column]) = SumRows(position->column, rows);
    const int row = position->row;
    Num(Closing + row) = Sum({Opening + row, Deposits + row, Contributions + row, Result + row});
    Num(sums[4]) = SumRows(Closing, rows);
}

void CBlk052::SumColumns()
{
    using namespace partners;
    // The closing balances are added as they stand; a caller that has changed a row's amounts must
    // have set its closing balance first.
    for (size_t column = 0; column < std::size(entered); ++column)
        Num(sums[column]) = SumRows(entered[column], rows);
    Num(sums[4]) = SumRows(Closing, rows);
}

// The rows have moved with their closing balances; all five sums are taken anew.
void CBlk052::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    SumColumns();
}

bool CBlk052::OnCellButton(CellId id)
{
    if (id != partners::ProposeButton || !GetBooks().closing.UnlockForEdit())
        return false;
    ProposeFromAccounts();
    return true;
}

// Each partner whose base account the chart maps takes the next row; a credit balance shows as a positive amount.
void CBlk052::ProposeFromAccounts()
{
    using namespace partners;
    CKontoBuf buffer(GetBooks().accounts);
    buffer.Load();
    int row = 0;
    for (const int base : partnerBases) {
        // A base account without accounts takes no row: if just 2010 and 2030 have any, they fill
        // rows 0 and 1. Rows after the last one used keep what they hold.
        if (GetBooks().accounts.ListAccountsOfBaseAccount(base).isEmpty())
            continue;
        // The offsets count from the partner's base account. For 2010 the deposits come from 2011,
        // 2013, 2017 and 2018, the contributions from 2012 and 2014, and the result from 2019.
        const struct {
            CellId column;
            QString term;
        } terms[] = {{Opening, QString("B!%1").arg(base)},
                     {Deposits, QString("B!%1,%2,%3,%4").arg(base + 1).arg(base + 3).arg(base + 7).arg(base + 8)},
                     {Contributions, QString("B!%1,%2").arg(base + 2).arg(base + 4)},
                     {Result, QString("B!%1").arg(base + 9)}};
        for (const auto& [column, term] : terms) {
            CNum2 amount;
            buffer.GetAmountRounded(term, amount);
            CBlkNum& target = Num(column + row);
            // An invalid amount is passed on as invalid instead of being used in the subtraction.
            // A valid one changes sign, so -500 is shown as 500.
            if (amount.IsInvalid())
                target.SetInvalid();
            else
                target = CNum2(0) - amount;
        }
        // All four amounts of the row are in place before the first recalculation. Each column
        // needs its own call, since a call renews the sum of one entered column.
        for (const auto& [column, term] : terms)
            Recalculate(column + row);
        ++row;
    }
    SetModified();
}

// Each partner's closing balance opens the new year and stands as the row's closing balance until the year's movements are entered.
void CBlk052::ClearForNewYear()
{
    using namespace partners;
    CBlkData2::ClearForNewYear();
    for (int row = 0; row < rows; ++row) {
        // The opening must take the closing balance before the inner loop empties it. A row that
        // closed at 115 then has 115 as both opening and closing balance, with nothing between.
        Num(Opening + row) = Num(Closing + row);
        for (const CellId column : {Deposits, Contributions, Result, Closing})
            Num(column + row).SetEmpty();
        // A row with no opening keeps an empty closing balance, so that unused rows stay blank.
        if (!Num(Opening + row).IsEmpty())
            Num(Closing + row) = Num(Opening + row);
    }
    // The cells were set directly, without Recalculate, so the five sums still have to be brought
    // up to date.
    SumColumns();
}

// 053

CBlk053::CBlk053(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace association;
    for (size_t column = 0; column < std::size(columnAccounts); ++column)
        DeclareCells({cell::Account(columnAccounts[column]), cell::Amount(openings[column]).ClearedAtNewYear()});
    for (const CellId id : movements)
        DeclareCells({cell::Amount(id).ClearedAtNewYear()});
    for (const CellId id : totals)
        DeclareCells({cell::Amount(id).ClearedAtNewYear()});
    for (const CellId id : unsummed)
        DeclareCells({cell::Amount(id)});
    DeclareCells({cell::Text(OwnerNames, CBlkString::maxLength).Rows(owners), cell::Amount(Contributions).Rows(owners),
                  cell::Amount(Shares).Rows(owners), cell::Amount(ContributionSum), cell::Amount(ShareSum)});
    // The three columns are the names, the contributions and the shares, ten rows of each.
    DeclareRowRange({OwnerNames, Shares + owners - 1, 3, {Contributions}});
}

void CBlk053::Recalculate(CellId changed)
{
    using namespace association;
    for (size_t column = 0; column < std::size(columnAccounts); ++column) {
        const CellId account = columnAccounts[column];
        if (changed != wholeBlock && changed != account)
            continue;
        CheckAccountCell(account);
        const int number = Int(account).GetValue();
        Num(openings[column]) = number == 0 ? CNum2(0) : GetPreviousYearAccountBalance(number);
    }
    // Openings count as changes too: one typed over the fetched balance goes into the sums and
    // stands until its account is fetched again.
    if (changed == wholeBlock || Contains(columnAccounts, changed) || Contains(openings, changed) || Contains(movements, changed))
        ComputeUpperTable();
    // Just a changed contribution leads to new shares. A share typed by hand matches the group as
    // well, but is kept out by the second test, so that it is not overwritten at once.
    if (FindRowGroup(changed, {Contributions, Shares}, owners) && changed < Shares)
        ComputeShares();
}

void CBlk053::ComputeUpperTable()
{
    for (const association::Sum& sum : association::sums)
        Num(sum.sum) = Sum(sum.terms);
}

// Each part-owner's share of what all have paid in, and the shares' total; a total of zero gives no share.
void CBlk053::ComputeShares()
{
    using namespace association;
    // The total is taken before the loop because every share is divided by it.
    Num(ContributionSum) = SumRows(Contributions, owners);
    const CNum& total = Num(ContributionSum);
    for (int row = 0; row < owners; ++row) {
        const CNum& paid = Num(Contributions + row);
        CBlkNum& share = Num(Shares + row);
        // A row without a contribution gets an empty share. A row with one gets an invalid share
        // when the total is zero or invalid, which also avoids the division by zero. Contributions
        // of 300 and 100 give shares of 75 and 25.
        if (paid.IsEmpty())
            share.SetEmpty();
        else if (total.IsZero() || total.IsInvalid() || paid.IsInvalid())
            share.SetInvalid();
        else
            share = CNum2FromDouble(paid.ToDouble() / total.ToDouble() * percent);
    }
    Num(ShareSum) = SumRows(Shares, owners);
}

// A part-owner's row inserted or deleted changes the paid-in total and so every share.
void CBlk053::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    // The upper table has no rows that move, so its sums need no renewal here.
    ComputeShares();
}

void CBlk053::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
}

// The movements are written anew; the openings are the new year's.
void CBlk053::ClearForNewYear()
{
    // The marked openings, movements and row totals go first; the recalculation then fetches the
    // openings and adds up the table without the old movements. The part-owners' cells carry no
    // such mark.
    CBlkData2::ClearForNewYear();
    Recalculate(wholeBlock);
}

void CBlk053::OnCellFocused(CellId id)
{
    if (Contains(association::columnAccounts, id))
        FollowAccount(Int(id).GetValue());
}
