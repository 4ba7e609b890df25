/*
 * Builds the appendix that lists the accounts behind its statement rows, with both years' balances
 * and the user's specification of each account. Binding is the centre: BindRows finds the
 * statement lines, chooses their accounts, fills the row list and sums, and LayOutRows writes them
 * to as many pages as they need. Edits go the other way: Recalculate saves the cells as one text
 * per account and then binds again, so the pages are rebuilt from the stored texts. Two
 * program-wide flags keep bindings and recalculations from nesting.
 */
#include "blocks/forms/specification/LedgerSpecification.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/tree/AppendixRows.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "blocks/engine/tree/KontoToUpdate.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "report/statements/IntervalText.h"
#include "report/statements/Statements.h"

#include <QScopedValueRollback>

#include <memory>
#include <set>
#include <utility>

namespace {

constexpr int creationMarkVersion = 14;
// An account's specification is stored as one string: a tab between records, a line feed between a
// record's text and its amount. LoadSpecificationRows and SaveSpecificationRows must agree on
// both, or texts already stored are split wrongly.
constexpr QChar recordSeparator = u'\t';
constexpr QChar textSeparator = u'\n';
// The view's commands for deleting and inserting a row, which call IsRowCellLinked and IsRowCellLinked2.
constexpr int deleteRowCommand = 505;
constexpr int insertRowCommand = 506;

// Row kinds, by the states they give the row's cells.
enum RowKind { AccountRow = 0, SpecificationRow = 1, DifferenceRow = 2, SumRow = 3, HeadingRow = 4 };

// Program-wide: a redraw or a status change inside a binding or a recalculation must not start another.
bool binding = false;
// Recalculate holds this while it saves and rebinds, so a call that the rebinding sets off returns
// at once instead of saving half-filled pages.
bool recalculating = false;

bool IsRowCell(CellId local)
{
    return (CBlk000::Texts <= local && local < CBlk000::Texts + CBlk000::rowsPerPage) ||
           (CBlk000::Amounts <= local && local < CBlk000::Amounts + CBlk000::rowsPerPage);
}

bool IsAccountNumberCell(CellId local)
{
    return CBlk000::Accounts <= local && local < CBlk000::Accounts + CBlk000::rowsPerPage;
}

// Zero passes under Any only, as Debit wants more than zero and Credit less; callers that accept a
// zero balance test for it themselves.
bool AcceptsSign(BalanceSide rule, const CNum2& amount)
{
    switch (rule) {
    case BalanceSide::Any: return true;
    case BalanceSide::Debit: return amount.Millionths() > 0;
    case BalanceSide::Credit: return amount.Millionths() < 0;
    }
    return false;
}

} // namespace

// An empty number gives an empty text. The saving and the filled-row test rely on this to tell a
// blank amount from a typed zero.
QString ShownNumber(const CNum& number)
{
    if (number.IsInvalid())
        return QStringLiteral("#");
    if (number.IsEmpty())
        return {};
    return number.ToText(NumberMode::Grouped, GetDecimalSeparator(), GetThousandsSeparator());
}

// Texts and amounts start as read-only; SetRowKind opens them on specification rows, and
// MarkUnusedRows closes them again on rows that the layout no longer uses.
CBlk000::CBlk000(const BlockSetup& setup) : CBlkData2Multi(setup)
{
    DeclarePageCells({cell::Account(Accounts).Rows(rowsPerPage).Limit(999'999).Computed(),
                      cell::Text(Texts).Rows(rowsPerPage).ReadOnly(),
                      {.id = Amounts, .type = TypeId::Num2, .limit = 50, .rows = rowsPerPage, .state = CellState::ReadOnly},
                      cell::Text(Balances, 30).Rows(rowsPerPage).Computed(),
                      cell::Text(PreviousBalances, 30).Rows(rowsPerPage).Computed(),
                      cell::Text(Headings).Rows(rowsPerPage).Computed(),
                      cell::Text(OrgNumber, 13).Computed(),
                      cell::Text(StatusText).Computed(),
                      {.id = BalanceDate, .type = TypeId::Date, .limit = 10, .state = CellState::Computed},
                      {.id = PreviousBalanceDate, .type = TypeId::Date, .limit = 10, .state = CellState::Computed}});
}

// A statement leaf's text begins with its account number, so "1930 Bank" gives "1930". A text
// without leading digits gives an empty string, which the caller's toInt turns into account 0.
QString CBlk000::LeadingDigits(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && u'0' <= text[digits] && text[digits] <= u'9')
        ++digits;
    return text.left(digits);
}

// The tree

CBilageNodeInfo* CBlk000::FindOwnNode() const
{
    const CBilageTreeNodePtrList* tree = AppendixTreeOf(GetContext());
    return tree ? tree->FindNode(*this) : nullptr;
}

bool CBlk000::ListsTemplateLine(int rowId) const
{
    const CBilageNodeInfo* node = FindOwnNode();
    return node && node->HasRowId(rowId);
}

void CBlk000::RemoveTemplateLine(int rowId)
{
    if (CBilageNodeInfo* node = FindOwnNode()) {
        // Each slot that holds the id is emptied and the rest are packed, because BindRows takes
        // an empty first slot to mean that the appendix has no statement row at all.
        std::ranges::replace(node->rowIds, rowId, CBilageNodeInfo::noRow);
        node->PackIdSlots();
        RebindToTreeNode();
    }
}

void CBlk000::AddTemplateLine(int rowId)
{
    if (CBilageNodeInfo* node = FindOwnNode()) {
        node->PackIdSlots();
        node->AddRowId(rowId);
        RebindToTreeNode();
    }
}

bool CBlk000::IsEmptyLeaf() const
{
    const CBilageNodeInfo* node = FindOwnNode();
    const CBilageTreeNodePtrList* tree = AppendixTreeOf(GetContext());
    // A node can only come from the tree, so once the node is found the tree pointer is not null
    // either.
    return node && !node->HasAnyRowId() && !tree->HasChildren(node);
}

void CBlk000::RebindToTreeNode()
{
    if (CBilageNodeInfo* node = FindOwnNode()) {
        node->PackIdSlots();
        BindToTreeNode(node->rowIds);
    } else {
        // Without a node the empty list makes BindToTreeNode return false before it changes
        // anything, so the rows of the last binding stay.
        BindToTreeNode({});
    }
}

// The first id found in the balance sheet sends the rest to the income statement only, as the appendices are ordered.
std::vector<const CBrRrMallNodeInfo*> CBlk000::FindLines(std::span<const int> ids) const
{
    std::vector<const CBrRrMallNodeInfo*> lines;
    const Statements* statements = GetContext().statements;
    if (!statements)
        return lines;
    bool incomeOnly = false;
    for (const int id : ids) {
        if (id == CBilageNodeInfo::noRow)
            continue;
        const CBrRrMallNodeInfo* line = incomeOnly ? nullptr : statements->balanceSheet.FindById(id);
        if (!line) {
            line = statements->incomeStatement.FindById(id);
            // A hit in the income statement lets the next id skip the balance sheet, and an id
            // found in neither statement ends that. Ids found nowhere are left out, so the result
            // can be shorter than the list of ids.
            incomeOnly = line != nullptr;
        }
        if (line)
            lines.push_back(line);
    }
    return lines;
}

std::vector<const CBrRrMallNodeInfo*> CBlk000::LeavesOf(const CBrRrMallNodeInfo& line) const
{
    std::vector<const CBrRrMallNodeInfo*> leaves;
    const Statements& statements = *GetContext().statements;
    // The statements are dereferenced without a test: the line must come from FindLines, which
    // returns none when there are no statements. A line that belongs to no tree is looked up in
    // the balance sheet.
    const StatementTree& tree = statements.FindTreeOf(&line) ? *statements.FindTreeOf(&line) : statements.balanceSheet;
    for (const CBrRrMallNodeInfo& leaf : tree.Descendants(&line)) {
        // Descendants also gives rows at deeper levels, so the parent is compared to keep only the
        // accounts directly beneath the line.
        if (leaf.IsAccountRow() && tree.GetParent(&leaf) == &line)
            leaves.push_back(&leaf);
    }
    return leaves;
}

namespace {

// Only the balance sheet moves posts, and only one that the appendix documents is worth the calculation.
std::unique_ptr<StatementTree> CalculatedBalanceSheet(const Statements& statements, const std::vector<const CBrRrMallNodeInfo*>& lines)
{
    if (std::ranges::none_of(lines, [&](const CBrRrMallNodeInfo* line) { return statements.FindTreeOf(line) == &statements.balanceSheet; }))
        return nullptr;
    // The amounts are calculated in a copy, which leaves the context's balance sheet as it was.
    // When no copy is returned, each account is taken to count under its own line in both years.
    auto sheet = std::make_unique<StatementTree>(statements, StatementKind::BalanceSheet);
    sheet->CopyFrom(statements.balanceSheet);
    if (!sheet->GetFirst() || !sheet->CalculateAmounts(AmountMode::Plain))
        return nullptr;
    return sheet;
}

} // namespace

// The balance sheet shows a post whose balance falls on the other side, as a tax liability that the payments exceed, on that side,
// and its accounts with it: the post there lists them after its own, and their own post leaves out a year that it does not count.
std::vector<CBlk000::PlacedLeaf> CBlk000::PlacedLeavesOf(const CBrRrMallNodeInfo& line, const StatementTree* sheet) const
{
    std::vector<PlacedLeaf> placed;
    const StatementRow* post = sheet ? sheet->FindById(line.id) : nullptr;
    // A year in which the account holds nothing counts it where it is listed: a zero is the same on both sides.
    const auto postsOf = [&](const StatementRow& account) {
        const auto counting = [&](Year year) {
            return account.amount[year].IsZero() ? line.id : sheet->GetPostCountingAccount(account, year);
        };
        // Take an account of post A with a balance this year only, which post B counts. In the
        // list for A this gives {B, A}, the zero year staying with A; in the list for B it gives
        // {B, B}.
        return PerYear<int>{counting(Year::Current), counting(Year::Previous)};
    };
    const auto countingPosts = [&](const CBrRrMallNodeInfo& leaf) {
        const StatementRow* account = post ? sheet->FindById(leaf.id) : nullptr;
        return account ? postsOf(*account) : PerYear<int>{line.id, line.id};
    };
    for (const CBrRrMallNodeInfo* leaf : LeavesOf(line))
        placed.push_back({.leaf = leaf, .line = line.id, .own = line.id, .post = countingPosts(*leaf)});
    if (!post)
        return placed;
    const StatementTree& own = GetContext().statements->balanceSheet;
    for (const StatementRow& account : sheet->Nodes()) {
        const StatementRow* ownPost = account.IsAccountRow() ? sheet->FindParentRow(account) : nullptr;
        // The line's own accounts were added by the loop above; taking them again here would list
        // them twice.
        if (!ownPost || ownPost->id == line.id)
            continue;
        const PerYear<int> posts = postsOf(account);
        const bool shownHere =
            std::ranges::any_of(bothYears, [&](Year year) { return !account.amount[year].IsZero() && posts[year] == line.id; });
        // One year with a nonzero balance counted by this line is enough to list the account here.
        // The leaf comes from the context's balance sheet, like those of LeavesOf, and not from
        // the calculated copy.
        if (const CBrRrMallNodeInfo* leaf = shownHere ? own.FindById(account.id) : nullptr)
            placed.push_back({.leaf = leaf, .line = line.id, .own = ownPost->id, .post = posts});
    }
    return placed;
}

// Where the main appendix of the post has a number, the reference names it.
QString CBlk000::ReferenceToPost(int postId) const
{
    const CBilageTreeNodePtrList* tree = AppendixTreeOf(GetContext());
    const CBlkData2* other = tree ? tree->FindOtherAppendixWithBalanceRow(postId, nullptr) : nullptr;
    // An appendix does not refer to itself, so the cell stays blank. If no other appendix has the
    // row, or the one that does has no number, the general wording is used.
    if (other == this)
        return {};
    const QString number = other ? other->GetAppendixNumberText() : QString();
    return number.isEmpty() ? QStringLiteral("Se annan bil.") : "Se bilaga " + number;
}

bool CBlk000::ShouldListAccount(const CBrRrMallNodeInfo& leaf, int account) const
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    const CNum2 balance = accounts.GetBalance(account);
    const CNum2 previous = accounts.GetPreviousYearBalance(account);
    const int base = accounts.GetBaseAccountOfRow(leaf.text, leaf.balanceCondition);
    // With a base account from 2110 to 2140, an account that is zero in both years skips the link
    // test and is left out below, since neither amount shows. Other accounts that are zero in both
    // years are listed only when a link covers them.
    const bool isTaxReserve = 2110 <= base && base <= 2140;
    if (!isTaxReserve && !balance.IsInvalid() && !previous.IsInvalid() && balance.IsZero() && previous.IsZero()) {
        const CKontoToUpdate* links = AccountLinksOf(GetContext());
        return links && links->IsAccountCoveredBy(*this, account);
    }
    const auto shows = [&](const CNum2& amount) {
        return !amount.IsInvalid() && !amount.IsEmpty() && !amount.IsZero() && AcceptsSign(leaf.balanceCondition, amount);
    };
    // One year is enough: a credit leaf with 0 this year and -500 the year before is listed.
    return shows(balance) || shows(previous);
}

bool CBlk000::GetRowAmount(Year year, const CBrRrMallNodeInfo& leaf, bool normalSign, CNum2& amount) const
{
    const int account = leaf.GetAccountNumber();
    const CKontoHanterare& accounts = GetBooks().accounts;
    const CNum2 raw = year == Year::Current ? accounts.GetBalance(account) : accounts.GetPreviousYearBalance(account);
    // As GetAccountBalance and GetPreviousYearAccountBalance give it.
    amount = year == Year::Current && account == 0 ? CNum2() : ApplySignRule(account, raw, normalSign);
    // The side is judged by the raw balance, before the sign rule turns it. A debit leaf with a
    // raw balance of -500 gives false and an amount of 0, so the caller shows a reference instead
    // and the sums do not change. A raw zero is accepted on either side.
    if ((!raw.IsInvalid() && raw.IsZero()) || AcceptsSign(leaf.balanceCondition, raw))
        return true;
    amount = 0;
    return false;
}

bool CBlk000::CollectLinkedAccounts(int /*account*/, BalanceSide side) const
{
    const CBilageNodeInfo* node = FindOwnNode();
    if (!node)
        return false;
    // The answer is read from the node's rows and not from the bound ones, so another appendix can
    // ask before this one has been bound. It depends on the side alone, whichever account is asked
    // about.
    for (const CBrRrMallNodeInfo* line : FindLines(node->rowIds)) {
        for (const CBrRrMallNodeInfo* leaf : LeavesOf(*line)) {
            if (leaf->balanceCondition == side)
                return true;
        }
    }
    return false;
}

// An account without a base account of its own counts by its own number.
void CBlk000::MarkActionsForAccounts(CBilageAtgardHanterare& actions, int appendixNumber) const
{
    const CBilageNodeInfo* node = FindOwnNode();
    if (!node)
        return;
    const CKontoHanterare& accounts = GetBooks().accounts;
    for (const CBrRrMallNodeInfo* line : FindLines(node->rowIds))
        for (const CBrRrMallNodeInfo* leaf : LeavesOf(*line)) {
            const int base = accounts.GetBaseAccountOfRow(leaf->text, leaf->balanceCondition);
            actions.AssignCodeByAccount(base > 0 ? base : leaf->GetAccountNumber(), appendixNumber);
        }
}

QString CBlk000::GetReferenceText(const CBrRrMallNodeInfo& leaf, int account) const
{
    if (leaf.balanceCondition == BalanceSide::Any)
        return {};
    // An account can be listed under two leaves, one for a debit and one for a credit balance. The
    // reference must lead to an appendix with a leaf for the opposite side, where the balance is
    // shown.
    const BalanceSide wanted = leaf.balanceCondition == BalanceSide::Debit ? BalanceSide::Credit : BalanceSide::Debit;
    const CKontoToUpdate* links = AccountLinksOf(GetContext());
    if (!links)
        return {};
    for (const CDtUnikIdo& link : links->GetLinks()) {
        if (link.account != account || link.kind != BlockKind::Blk000)
            continue;
        const auto* other = dynamic_cast<const CBlk000*>(GetBlocks().FindBlockByNumber(link.kind, link.appendixNumber));
        if (!other || !other->CollectLinkedAccounts(account, wanted))
            continue;
        // The first link that fits decides: if it leads back to this appendix, the search ends
        // with no reference, even if later links would fit too.
        if (other == this)
            return {};
        const QString number = other->GetAppendixNumberText();
        return number.isEmpty() ? QStringLiteral("Se annan bil.") : "Se bilaga " + number;
    }
    return {};
}

// Binding

bool CBlk000::BindToTreeNode(std::span<const int> statementRowIds)
{
    if (statementRowIds.empty())
        return false;
    // A call from inside a running binding, of this block or another, counts as bound but does
    // nothing; the outer binding goes on with its own rows.
    if (binding)
        return true;
    // The sign has to be read first, as BindRows can set another statement row and with it another
    // sign.
    const bool normalSignBefore = IsNormalSignBlock();
    const bool bound = BindRows(statementRowIds);
    // The appendices beneath read their accounts with the sign of this one's statement row: a link to a row of the other side gives
    // them other figures, as a change of balance does.
    if (IsNormalSignBlock() != normalSignBefore)
        RecalculateAppendicesBeneath();
    return bound;
}

void CBlk000::RecalculateAppendicesBeneath() const
{
    for (CBlkData2* block : GetBlocks().AllBlocks()) {
        // The set stops a chain of links that runs in a circle: the first block met twice ends the
        // walk without counting as this one. Otherwise the walk follows links over any number of
        // levels, so an appendix two steps beneath is recalculated as well.
        std::set<const CBlkData2*> passed{block};
        const CBlkData2* above = block->GetLinkedBlock();
        while (above && above != this && passed.insert(above).second)
            above = above->GetLinkedBlock();
        if (above == this && block != this)
            block->ClearReadyAndRecalculate();
    }
}

bool CBlk000::BindRows(std::span<const int> statementRowIds)
{
    const QScopedValueRollback guard(binding, true);
    blockTotal = CNum2::Empty();
    // Set before the early return too, so HasAccountRows does not bind again and again for an
    // appendix that has no rows.
    rowsBuilt = true;
    rows.clear();
    accountRowCount = 0;
    // A new closing makes some seventy main appendices and binds each as it is made: their pages have nothing to empty yet.
    const bool emptyAlready = std::exchange(pagesAsMade, false);
    // Only the first slot is looked at, which is why RebindToTreeNode packs the slots before it
    // binds.
    if (statementRowIds.front() == CBilageNodeInfo::noRow) {
        // Nor does it stay an account's appendix, as it was before its last row went to another main appendix.
        RemoveAccountLinks();
        MarkUnusedRows(0);
        if (!emptyAlready)
            EmptyPages();
        return false;
    }
    CBlkData2::BindToTreeNode(statementRowIds);
    // The old links go before the loop below registers new ones; otherwise accounts that have left
    // the appendix would still point to it.
    RemoveAccountLinks();
    if (!emptyAlready)
        EmptyPages();

    const std::vector<const CBrRrMallNodeInfo*> lines = FindLines(statementRowIds);
    const std::unique_ptr<StatementTree> sheet = CalculatedBalanceSheet(*GetContext().statements, lines);
    // The leaves of all lines are collected before any row is built, because the headings and the
    // grand total depend on how many lines have a listed account.
    std::vector<std::vector<PlacedLeaf>> leavesOfLines;
    leavesOfLines.reserve(lines.size());
    for (const CBrRrMallNodeInfo* line : lines)
        leavesOfLines.push_back(PlacedLeavesOf(*line, sheet.get()));
    const auto listed = [&](const PlacedLeaf& placed) {
        return placed.ListedHere() && ShouldListAccount(*placed.leaf, placed.leaf->GetAccountNumber());
    };
    const auto linesWithAccounts =
        std::ranges::count_if(leavesOfLines, [&](const std::vector<PlacedLeaf>& leaves) { return std::ranges::any_of(leaves, listed); });
    CNum2 grandSum = CNum2::Empty(), grandPrevious = CNum2::Empty();
    // Accounts that are not listed have no cell, but their links need one. They get -1, -2 and so
    // on, which cannot meet a real cell and do not overwrite each other.
    CellId pseudoCell = -1;
    // The block's statement row is set, and nothing below changes it or the statements.
    const bool normalSign = IsNormalSignBlock();
    for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const CBrRrMallNodeInfo* line = lines[lineIndex];
        CNum2 groupSum = CNum2::Empty(), groupPrevious = CNum2::Empty();
        int groupRows = 0;
        for (const PlacedLeaf& placed : leavesOfLines[lineIndex]) {
            const CBrRrMallNodeInfo* leaf = placed.leaf;
            const int account = LeadingDigits(leaf->text).toInt();
            if (!listed(placed)) {
                if (IAccountLinks* links = GetContext().accountLinks; links && placed.Owns())
                    links->SetAppendixLink(GetKind(), GetAppendixNumber(), pseudoCell--, account);
                continue;
            }
            ++accountRowCount;
            CBlk000RadKonto row;
            row.account = account;
            row.name = GetBooks().accounts.GetAccountName(account);
            // A heading is needed only to tell several lines apart, and it goes with the line's
            // first listed account. A line without listed accounts gets none and does not count
            // here.
            if (linesWithAccounts > 1 && groupRows == 0)
                row.heading = line->text;
            const auto shown = [&](Year year, CNum2& amount) {
                // A year that another post counts shows a reference, and its amount stays empty.
                // The tests below then keep it out of the sums, so it is not counted under both
                // posts.
                if (placed.post[year] != placed.line)
                    return ReferenceToPost(placed.post[year]);
                return GetRowAmount(year, *leaf, normalSign, amount) ? ShownNumber(amount) : GetReferenceText(*leaf, account);
            };
            CNum2 amount;
            row.balanceText = shown(Year::Current, amount);
            if (!amount.IsEmpty()) {
                groupSum.Add(amount, groupSum);
                grandSum.Add(amount, grandSum);
            }
            CNum2 previous;
            row.previousBalanceText = shown(Year::Previous, previous);
            if (!previous.IsEmpty()) {
                groupPrevious.Add(previous, groupPrevious);
                grandPrevious.Add(previous, grandPrevious);
            }
            // This must come after balanceText is set, as the specified amounts are compared with
            // the number read back from that text.
            LoadSpecificationRows(row);
            rows.push_back(std::move(row));
            ++groupRows;
        }
        // A sum of one row would only repeat that row's balance, so a line gets its sum from two
        // listed accounts on. It is attached to the last row, which puts it below the group in the
        // layout.
        if (groupRows > 1 && !rows.back().groupSum)
            rows.back().groupSum = CBlk000RadSumma{"Summa " + line->text, groupSum, groupPrevious};
    }
    blockTotal = grandSum;
    // With a single line the group sum is already the total, so the grand total comes only when at
    // least two lines have listed accounts.
    if (linesWithAccounts > 1 && !rows.empty())
        rows.back().grandTotal = CBlk000RadSumma{QStringLiteral("Summa:"), grandSum, grandPrevious};
    LayOutRows();
    return true;
}

void CBlk000::LoadSpecificationRows(CBlk000RadKonto& row) const
{
    const QString stored = GetBooks().accounts.GetSpecificationText(row.account);
    CNum2 specified = 0;
    bool anyAmount = false;
    // Two records, "Kassa" with 100 and "Bank" with 250, give two text rows and a specified sum of
    // 350. Against a balance of 400 a difference row of 50 follows. An empty record ends the
    // reading, so an account with nothing stored gets no records.
    for (const QString& record : stored.split(recordSeparator)) {
        if (record.isEmpty())
            break;
        CBlk000RadText text;
        const qsizetype lineFeed = record.indexOf(textSeparator);
        // A record without a line feed is all text: indexOf gives -1, and left(-1) returns the
        // whole string.
        text.text = record.left(lineFeed);
        if (const QString amount = lineFeed < 0 ? QString() : record.mid(lineFeed + 1); !amount.isEmpty()) {
            text.amount.Parse(amount);
            specified.Add(text.amount, specified);
            anyAmount = true;
        }
        row.textRows.push_back(text);
    }
    // Each account ends with a blank row for the user to write on; the difference row, if there is
    // one, comes after it.
    row.textRows.push_back({});
    const CNum2 balance = CNum2::FromText(row.balanceText);
    // Text rows without an amount do not count as a specification of the balance, so at least one
    // amount is needed before a difference is shown.
    if (anyAmount && !balance.IsInvalid() && !balance.IsEmpty() && !specified.IsInvalid() && balance != specified) {
        CNum2 difference;
        balance.Subtract(specified, difference);
        row.textRows.push_back({.text = QStringLiteral("Diff"), .amount = difference, .kind = CBlk000RadText::Kind::Difference});
        row.differenceRow = int(row.textRows.size()) - 1;
    }
}

// A row that is not on a page, beyond the last page or moved off one, keeps what it held, so that no record is lost.
void CBlk000::SaveSpecificationRows(const CBlk000RadKonto& row) const
{
    QStringList records;
    for (const CBlk000RadText& text : row.textRows) {
        // The difference is worked out anew at each loading; stored as a record it would be added
        // to the specified sum the next time.
        if (text.kind != CBlk000RadText::Kind::Specification)
            continue;
        QString written = text.text, amount = ShownNumber(text.amount);
        // The cells hold what the user typed last, so they take precedence over the values in the
        // row list, which date from the binding.
        if (text.globalRow >= 0) {
            const CBlkVariabler page = GetPage(text.globalRow / rowsPerPage);
            written = page.Text(Texts + text.globalRow % rowsPerPage).GetText();
            amount = ShownNumber(page.Num(Amounts + text.globalRow % rowsPerPage));
        }
        // Blank rows are dropped. LoadSpecificationRows adds a new one every time, and they would
        // pile up with each saving.
        if (!written.isEmpty() || !amount.isEmpty())
            records << written + textSeparator + amount;
    }
    GetBooks().accounts.SetSpecificationText(records.join(recordSeparator), row.account);
}

void CBlk000::SetRowKind(const CBlkVariabler& page, int row, int kind)
{
    const auto set = [&](CellId column, CellState state) { page.Cell(column + row).SetCellState(state); };
    const bool isLine = kind == SumRow || kind == HeadingRow;
    set(Accounts, kind == AccountRow || kind == DifferenceRow ? CellState::Normal : CellState::Hidden);
    set(Texts, isLine ? CellState::Hidden : kind == SpecificationRow ? CellState::Normal : CellState::ReadOnly);
    set(Amounts, isLine ? CellState::Hidden : kind == SpecificationRow ? CellState::Normal : CellState::ReadOnly);
    set(Headings, isLine ? CellState::Normal : CellState::Hidden);
    for (const CellId column : {Accounts, Texts, Amounts, Headings})
        RedrawCell(page.IdOf(column + row));
}

void CBlk000::LayOutRows()
{
    int g = 0;
    const auto next = [&]() -> std::optional<CBlkVariabler> {
        // g counts rows over all pages, so the page is g / rowsPerPage and the place on it is the
        // remainder. Pages are added until that page exists; when maxPages is reached there is no
        // answer, g stands still and the rows left are not laid out.
        const int pageIndex = g / rowsPerPage;
        while (pageIndex >= GetPageCount()) {
            if (GetPageCount() >= maxPages)
                return {};
            SetPageCount(GetPageCount() + 1);
        }
        return GetPage(pageIndex);
    };
    for (CBlk000RadKonto& row : rows) {
        if (!row.heading.isEmpty()) {
            const auto page = next();
            if (!page)
                break;
            page->Text(Headings + g % rowsPerPage) = row.heading;
            SetRowKind(*page, g++ % rowsPerPage, HeadingRow);
        }
        auto page = next();
        if (!page)
            break;
        const int r = g % rowsPerPage;
        page->Int(Accounts + r).SetValue(row.account);
        page->Text(Texts + r) = row.name;
        page->Text(Balances + r) = row.balanceText;
        page->Text(PreviousBalances + r) = row.previousBalanceText;
        SetRowKind(*page, r, AccountRow);
        CheckAccountCell(page->IdOf(Accounts + r));
        ++g;
        for (CBlk000RadText& text : row.textRows) {
            page = next();
            if (!page)
                break;
            const int at = g % rowsPerPage;
            page->Text(Texts + at) = text.text;
            page->Num(Amounts + at) = text.amount;
            SetRowKind(*page, at, text.kind == CBlk000RadText::Kind::Difference ? DifferenceRow : SpecificationRow);
            // The place is remembered as a count over all pages, and SaveSpecificationRows reads
            // the typed values back from there.
            text.globalRow = g++;
        }
        for (const auto* sum : {row.groupSum ? &*row.groupSum : nullptr, row.grandTotal ? &*row.grandTotal : nullptr}) {
            if (!sum)
                continue;
            page = next();
            if (!page)
                continue;
            const int at = g++ % rowsPerPage;
            if (row.grandTotal && sum == &*row.grandTotal)
                page->Text(Headings + at) = sum->label;
            page->Text(Balances + at) = ShownNumber(sum->thisYear);
            page->Text(PreviousBalances + at) = ShownNumber(sum->lastYear);
            SetRowKind(*page, at, SumRow);
        }
    }
    MarkUnusedRows(g);
}

// The rows that are read-only already stay as they are: most are, in a block that has been bound before or is new.
void CBlk000::MarkUnusedRows(int usedRows)
{
    // The first page begins at the first unused row and the later ones at row 0, so pages left
    // over from a longer list are closed entirely. With usedRows 0 this covers every page.
    for (int pageIndex = usedRows / rowsPerPage; pageIndex < GetPageCount(); ++pageIndex) {
        const CBlkVariabler page = GetPage(pageIndex);
        const int first = pageIndex == usedRows / rowsPerPage ? usedRows % rowsPerPage : 0;
        for (const CellId column : {Texts, Amounts}) {
            page.ForEachRow<CBlkCell>(column + first, rowsPerPage - first, [this](CBlkCell& cell) {
                if (cell.GetCellState() == CellState::ReadOnly)
                    return;
                cell.SetCellState(CellState::ReadOnly);
                RedrawCell(cell.GetId());
            });
        }
    }
}

void CBlk000::OnCreated()
{
    // The pages count as untouched only if no binding has filled them yet. The next BindRows uses
    // the mark up and skips the emptying once.
    pagesAsMade = !rowsBuilt;
    CBlkData2Multi::OnCreated();
}

// Cells that are empty already stay as they are: most are, as the binding before, or the block's making, left them.
void CBlk000::EmptyPages()
{
    for (const CBlkVariabler& page : GetPages()) {
        page.ForEachRow<CBlkInt>(Accounts, rowsPerPage, [](CBlkInt& cell) {
            if (!cell.IsEmpty())
                cell.SetEmpty();
        });
        for (const CellId column : {Texts, Balances, PreviousBalances, Headings})
            page.ForEachRow<CBlkString>(column, rowsPerPage, [](CBlkString& cell) {
                if (!cell.GetText().isNull())
                    cell = QString();
            });
        page.ForEachRow<CBlkNum>(Amounts, rowsPerPage, [](CBlkNum& cell) {
            if (!cell.IsEmpty())
                cell = CNum2::Empty();
        });
    }
}

// Recalculation and editing

void CBlk000::Recalculate(CellId changed)
{
    if (recalculating)
        return;
    const QScopedValueRollback guard(recalculating, true);
    // An account row shows an account of the statement rows: a number typed over it is put back with the rest of the rows, where it
    // would have stood beside the other account's name and balances and taken that account's place in the ready marks.
    if (changed != wholeBlock && (IsRowCell(ToPageLocalId(changed)) || IsAccountNumberCell(ToPageLocalId(changed)))) {
        // The saving must come first and take all the accounts: rebinding empties the pages and
        // reads the specifications back from the stored texts, so anything typed but not saved
        // would be lost.
        for (const CBlk000RadKonto& row : rows)
            SaveSpecificationRows(row);
        RebindToTreeNode();
        InvalidateAllViews();
    }
    // Written after the rebinding, which can add pages; each page carries its own copy of the
    // status text.
    const QString status = GetStatus().GetText();
    for (const CBlkVariabler& page : GetPages())
        page.Text(StatusText) = status;
}

void CBlk000::ClearReadyAndRecalculateCell(CellId id)
{
    if (IsReady())
        GetStatus().SetChanged();
    Recalculate(id);
    // Recalculate rebinds only for a row or account cell. This second binding brings in new
    // balances for any other id, and it comes last so that typed rows have been saved before it.
    RebindToTreeNode();
}

std::optional<CBlk000::Located> CBlk000::LocateRowCell(CellId id) const
{
    const int pageIndex = id / idsPerPage;
    const CellId local = ToPageLocalId(id);
    if (pageIndex >= GetPageCount() || !IsRowCell(local))
        return {};
    const CBlkVariabler page = GetPage(pageIndex);
    const int row = local >= Amounts ? local - Amounts : local - Texts;
    // The nearest account number at or above the row tells which account the row belongs to. The
    // search stays on the page, so rows carried over from the page before, with no account above
    // them, give no answer.
    for (int above = row; above >= 0; --above) {
        if (page.Int(Accounts + above).GetValue() != 0)
            return Located{page, row, above};
    }
    return {};
}

CBlk000RadKonto* CBlk000::FindRowOfAccount(int account)
{
    const auto found = std::ranges::find(rows, account, &CBlk000RadKonto::account);
    return found == rows.end() ? nullptr : &*found;
}

bool CBlk000::IsRowCellLinked(CellId id)
{
    const std::optional<Located> at = LocateRowCell(id);
    if (!at)
        return false;
    // Text rows follow their account row directly, so the distance is the index plus one: with the
    // account on row 4, a cell on row 6 has distance 2 and is textRows[1]. On the account row
    // itself nothing is deleted.
    const int distance = at->row - at->accountRow;
    CBlk000RadKonto* row = FindRowOfAccount(at->page.Int(Accounts + at->accountRow).GetValue());
    if (row && distance >= 1 && std::ssize(row->textRows) >= distance)
        row->textRows.erase(row->textRows.begin() + (distance - 1));
    // The rows that remain still know their own cells, so the saving collects them correctly and
    // skips the deleted one; the rebinding then closes the gap.
    Recalculate(id);
    return true;
}

bool CBlk000::IsRowCellFilled(CellId id, const QString& typed) const
{
    const std::optional<Located> at = LocateRowCell(id);
    // An account row is not a specification row, so it never counts as filled. On the others, text
    // still being typed counts before it has reached the cell, while blanks alone do not.
    if (!at || at->row == at->accountRow)
        return false;
    return !typed.trimmed().isEmpty() || !at->page.Text(Texts + at->row).GetText().trimmed().isEmpty() ||
           !ShownNumber(at->page.Num(Amounts + at->row)).isEmpty();
}

// The rows below move down by whole values. A text row on the last row of a page leaves it: the rebinding lays it out again.
bool CBlk000::IsRowCellLinked2(CellId id)
{
    const std::optional<Located> at = LocateRowCell(id);
    if (!at)
        return false;
    const int distance = at->row - at->accountRow;
    CBlk000RadKonto* row = FindRowOfAccount(at->page.Int(Accounts + at->accountRow).GetValue());
    if (row && distance >= 1) {
        const CBlkVariabler& page = at->page;
        const int pageStart = page.GetIndex() * rowsPerPage;
        const int lastOnPage = pageStart + rowsPerPage - 1;
        // A distance beyond the list is cut to its end, so the new row is then appended instead of
        // the iterator running past the last element.
        const auto position = row->textRows.begin() + std::min<qsizetype>(distance - 1, std::ssize(row->textRows));
        // Only this page's rows move: one pushed off its last row keeps its values, and those on later pages stay.
        for (auto later = position; later != row->textRows.end(); ++later) {
            if (later->globalRow < pageStart + at->row || later->globalRow > lastOnPage)
                continue;
            if (later->globalRow == lastOnPage) {
                // The values must be taken while the cells still hold them, as the loop below
                // writes over the page's last row. With -1 as its place, the row is saved from
                // these values and not from a cell.
                later->text = page.Text(Texts + rowsPerPage - 1).GetText();
                later->amount = page.Num(Amounts + rowsPerPage - 1);
                later->globalRow = -1;
            } else {
                ++later->globalRow;
            }
        }
        const int last = std::min(at->accountRow + int(row->textRows.size()), rowsPerPage - 1);
        for (int r = last; r > at->row; --r) {
            page.Text(Texts + r) = page.Text(Texts + r - 1).GetText();
            page.Num(Amounts + r) = CNum2(page.Num(Amounts + r - 1));
        }
        // A single blank keeps the new row alive: SaveSpecificationRows drops rows whose text and
        // amount are both empty, and the recalculation at the end saves before it binds.
        page.Text(Texts + at->row) = QStringLiteral(" ");
        page.Num(Amounts + at->row) = CNum2::Empty();
        row->textRows.insert(position, CBlk000RadText{.globalRow = pageStart + at->row});
    }
    Recalculate(id);
    return true;
}

void CBlk000::OnCellFocused(CellId id)
{
    const CellId local = ToPageLocalId(id);
    // Each column's ids start at a whole thousand, so the remainder is the row and what is left is
    // the column.
    const int row = local % 1000;
    const CellId base = local - row;
    if (row >= rowsPerPage || (base != Accounts && base != Texts && base != Balances && base != PreviousBalances))
        return;
    const int pageIndex = id / idsPerPage;
    if (pageIndex >= GetPageCount())
        return;
    FollowAccount(GetPage(pageIndex).Int(Accounts + row).GetValue());
}

std::vector<BlockMenuItem> CBlk000::BuildContextMenu(CellId id) const
{
    std::vector<BlockMenuItem> items;
    const CellId local = ToPageLocalId(id);
    const bool inRows = (Texts <= local && local <= Texts + rowsPerPage) || (Amounts <= local && local <= Amounts + rowsPerPage);
    // Only cells open for editing offer the row commands, so account, sum and difference rows get
    // the ordinary menu alone.
    if (const CBlkCell* cell = FindCell(id); inRows && cell && cell->GetCellState() == CellState::Normal) {
        items.push_back({QStringLiteral("Skjut in rad ...\tCtrl+Ins"), insertRowCommand});
        items.push_back({QStringLiteral("Ta bort rad ...\tCtrl+Delete"), deleteRowCommand});
    }
    const std::vector<BlockMenuItem> base = CBlkData2::BuildContextMenu(id);
    items.insert(items.end(), base.begin(), base.end());
    return items;
}

void CBlk000::UpdateHeaderFromClosing()
{
    CBlkData2Multi::UpdateHeaderFromClosing();
    const CBaseBokfData& closing = GetBooks().closing;
    for (const CBlkVariabler& page : GetPages()) {
        page.Text(OrgNumber) = closing.GetOrgNumber();
        page.Date(BalanceDate) = closing.ThisYear().periodEnd;
        page.Date(PreviousBalanceDate) = closing.PreviousYear().periodEnd;
    }
}

void CBlk000::RefreshLinkedTexts()
{
    // This empties the stored specifications of the bound accounts. The rows and pages keep what
    // they show until the next binding reads the texts again.
    for (const CBlk000RadKonto& row : rows)
        GetBooks().accounts.SetSpecificationText({}, row.account);
}

// Ready marks

std::vector<int> CBlk000::ListedAccountNumbers() const
{
    // The numbers are read from the cells, in page order, so an account that found no room on the
    // last page is not among them.
    std::vector<int> numbers;
    for (const CBlkVariabler& page : GetPages()) {
        for (int r = 0; r < rowsPerPage; ++r) {
            if (const int account = page.Int(Accounts + r).GetValue(); account != 0)
                numbers.push_back(account);
        }
    }
    return numbers;
}

QString CBlk000::ListAccountNumbers() const
{
    QStringList texts;
    for (const int account : ListedAccountNumbers())
        texts << QString::number(account);
    return texts.join(u',');
}

bool CBlk000::HasAccountRows()
{
    // The rows are built on the first question if no binding has been made, as the count would
    // otherwise be zero for an appendix that does have accounts.
    if (!rowsBuilt)
        RebindToTreeNode();
    return accountRowCount > 0;
}

bool CBlk000::HasAccountRow(int account) const
{
    return std::ranges::count(rows, account, &CBlk000RadKonto::account) > 0;
}

void CBlk000::OnMarkedReady()
{
    // MarkReadyIfAccountsAreReady sets the mark because the accounts are ready already, so there
    // is nothing to pass on to them; only a mark set in another way reaches the accounts.
    if (autoReady)
        return;
    const std::vector<int> accounts = ListedAccountNumbers();
    for (const int account : accounts)
        GetBooks().accounts.MarkAccountReady(account);
    if (!accounts.empty())
        RefreshAppendixList();
    Recalculate(wholeBlock);
}

void CBlk000::MarkReadyIfAccountsAreReady()
{
    if (IsReady())
        return;
    const CKontoHanterare& chart = GetBooks().accounts;
    const std::vector<int> accounts = ListedAccountNumbers();
    // Each account must both exist and be ready. An appendix that lists no accounts meets the
    // condition too and is marked.
    if (!std::ranges::all_of(accounts, [&](int account) { return chart.AccountExists(account) && chart.IsAccountReady(account); }))
        return;
    {
        // The guard covers only the change of status, so autoReady is back to its former value
        // before the list is refreshed and the block recalculated.
        const QScopedValueRollback guard(autoReady, true);
        GetStatus().SetDone();
    }
    RefreshAppendixList();
    Recalculate(wholeBlock);
}

// The closing

LedgerDifferences CBlk000::GetLedgerDifference()
{
    LedgerDifferences differences;
    const bool normalSign = IsNormalSignBlock();
    for (const CBlk000RadKonto& row : rows) {
        const CBlk000RadText* difference = row.GetDifference();
        // A difference that is invalid is still reported; only a missing row or a zero is passed
        // over.
        if (!difference || (!difference->amount.IsInvalid() && difference->amount.IsZero()))
            continue;
        const CNum2& amount = difference->amount;
        const int prefix = FourDigitAccountNumber(row.account);
        const bool negative = !amount.IsInvalid() && amount.Millionths() < 0;
        BalanceSide side;
        // With the normal sign, a difference of 50 on account 1930 goes to credit and -50 to
        // debit. Accounts 3000 to 3999, and all accounts in a block without the normal sign, are
        // the other way round. An invalid amount goes to debit in both cases.
        if ((3000 <= prefix && prefix <= 3999) || !normalSign)
            side = amount.IsInvalid() || !negative ? BalanceSide::Debit : BalanceSide::Credit;
        else
            side = !amount.IsInvalid() && !negative ? BalanceSide::Credit : BalanceSide::Debit;
        differences.push_back({row.account, amount, side});
    }
    return differences;
}

void CBlk000::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
}

void CBlk000::ClearForNewYear()
{
    CBlkData2Multi::ClearForNewYear();
    RebindToTreeNode();
    // newYearDone belongs to the closing and not to the block, so once one appendix has been
    // relinked the others leave their rows alone.
    if (GetContext().relinkAtNewYear && !GetBooks().closing.newYearDone)
        RelinkAtNewYear();
}

// The statements of the new year split the row of short-term liabilities, or, under K2, add a row of their own.
void CBlk000::RelinkAtNewYear()
{
    CBilageNodeInfo* node = FindOwnNode();
    // Only the appendix that holds the old row goes on; the others return without setting
    // newYearDone, so the right one still gets its turn.
    if (!node || !node->HasRowId(OldShortTermLiabilities))
        return;
    // Under K2 the old row stays and one is added beside it; otherwise it is replaced by two. Each
    // of these calls rebinds the block, so no further binding is needed afterwards.
    if (GetBooks().closing.framework == RuleSet::K2) {
        AddTemplateLine(K2Liabilities);
    } else {
        RemoveTemplateLine(OldShortTermLiabilities);
        AddTemplateLine(NewLiabilitiesFirst);
        AddTemplateLine(NewLiabilitiesSecond);
    }
    GetBooks().closing.newYearDone = true;
}

bool CBlk000::WriteExtraState(CPCacheFile& file) const
{
    if (!CBlkData2Multi::WriteExtraState(file))
        return false;
    // The mark comes after the base class's data, as a 16-bit number, and ReadExtraState must keep
    // the same order and width.
    file.WriteInt16(qint16(creationMark));
    return true;
}

bool CBlk000::ReadExtraState(CPCacheFile& file)
{
    if (!CBlkData2Multi::ReadExtraState(file))
        return false;
    // Files of a format before 14 do not hold the mark. Reading it there would take two bytes that
    // belong to what follows, so it is set to 0 instead.
    creationMark = IsFormatOlderThan(file, creationMarkVersion) ? 0 : file.ReadInt16();
    return true;
}

CBilageNodeInfo* FindAppendixNodeForAccount(const BlockContext& context, int account)
{
    const CBilageTreeNodePtrList* tree = AppendixTreeOf(context);
    if (!tree || !context.statements)
        return nullptr;
    // The balance sheet is searched before the income statement, and the first row whose intervals
    // hold the account settles the answer, whether or not the tree has an appendix for that row.
    for (const StatementTree* statement : {&context.statements->balanceSheet, &context.statements->incomeStatement}) {
        for (const StatementRow& row : AppendixRows(*statement)) {
            if (IsAccountInIntervalText(row.intervals, account))
                return tree->FindAppendixNodeForTemplateLine(row.id);
        }
    }
    return nullptr;
}

CBilageNodeInfo* FindAppendixNodeForBaseAccount(const BlockContext& context, int account)
{
    const CKonto* found = context.books.accounts.FindAccount(account);
    // An account in the books is searched by its effective base account. One that is not there is
    // searched by its own number if it can be its own base, and otherwise as 0.
    return FindAppendixNodeForAccount(context, found ? found->GetEffectiveBaseAccount() : IsSelfBasedAccount(account) ? account : 0);
}

int LinesToKeepTogether(int lines)
{
    // Up to 10 lines stay together as they are. From 11 to 14 five are let go, so 11 gives 6 and
    // 14 gives 9, and from 15 on the answer is 10.
    if (lines <= 0)
        return 0;
    if (lines <= 10)
        return lines;
    return lines < 15 ? lines - 5 : 10;
}
