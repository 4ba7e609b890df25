/*
 * Checks the closing's appendices as a group and adds what it finds to a CCheckList.
 * ForEachAppendix follows the appendix tree and turns its document nodes into blocks, while the
 * checks of particular forms ask data.blocks for a kind by index. The statement checks start from
 * account lines with balances and look for a main appendix to the row above them.
 * CheckEachAppendix hands over to the blocks' own CheckClosing. The bool checks answer true
 * whatever they find, so a finding shows in the list and not in the result.
 */
#include "closing/checks/AppendixGroupChecks.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/checks/CheckValues.h"
#include "closing/store/BokfData.h"
#include "report/statements/BrRrTreeNodePtrList.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// More than one appendix from this whole list counts as a duplicate, even when their kinds differ.
constexpr BlockKind payrollTaxKinds[] = {Blk021,        Blk021NH,        Blk021NB, Blk021NH_2008, Blk021NB_2008, Blk021NH_2009,
                                         Blk021NB_2009, Blk021NB_2009_2, Blk117,   Blk119,        Blk122,        Blk123};
constexpr BlockKind uncheckedKinds[] = {OwnAppendix, OleAppendix, ExternalDocument};

// Each block that a node of the tree stands for, in the order of the tree.
template <class Visit>
void ForEachAppendix(const CBokfData& data, Visit visit)
{
    // Document nodes without a block kind, or whose block is not found, are passed over, so
    // visitors get an existing block.
    const CBilageTreeNodePtrList& tree = data.appendixTree;
    for (const CBilageNodeInfo* node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node->kind == NodeKind::Document && node->blockKind != BlockKind::None)
            if (CBlkData2* block = data.blocks.FindBlockByNumber(node->blockKind, node->appendixNumber))
                visit(*block);
}

// An account line whose account has a balance that passes the line's condition.
bool RowHasBalance(const StatementTree& tree, const StatementRow& line, int account)
{
    return IsNonZero(tree.GetBooks().accounts.GetBalance(account)) && tree.GetIntervalAmount(line, account, Year::Current);
}

// The year's result that "Boka årets resultat" books on 8999 is what the rows above it add up to: no main appendix specifies it.
void CheckRowsWithoutMainAppendix(CCheckList& findings, const CBokfData& data, StatementKind kind)
{
    // Walks the account lines and reports the parent row, not the account. lastRow keeps
    // neighbouring accounts from repeating it: if two accounts with balances lie under row 12, the
    // first tests the row and the second is skipped, whether or not the row was reported.
    const StatementTree& tree = data.statements.GetTree(kind);
    const bool balanceSheet = kind == StatementKind::BalanceSheet;
    int lastRow = -1;
    for (const StatementRow* line = tree.GetFirst(); line; line = tree.GetNext(line)) {
        // The exception for the year's result applies to the income statement only; on the balance
        // sheet such a row is tested like the others.
        if (!line->IsAccountRow() || !RowHasBalance(tree, *line, line->GetAccountNumber()) ||
            (!balanceSheet && IsYearResultRow(data.books.accounts, *line)))
            continue;
        const StatementRow* row = tree.GetParent(line);
        if (row && row->id != lastRow && !data.appendixTree.FindOtherAppendixWithBalanceRow(row->id, nullptr))
            findings.AddCheck(CMDICheck(Severity::Warning, balanceSheet ? 13 : 14,
                                        {balanceSheet ? u"\tBalansräkningsrader med saldon som ej finns på någon huvudbilaga"_s
                                                      : u"\tResultaträkningsrader med saldon som ej finns på någon huvudbilaga"_s,
                                         Format(u"'%s'", row->text), balanceSheet ? 61153 : 61137},
                                        6, appendixListCommand));
        if (row)
            lastRow = row->id;
    }
}

CCheck AppendixListFinding(int checkId, QStringView text, const QString& detail, int advice, int group)
{
    return CBilageCheck(Severity::Warning, checkId, {text.toString(), detail, advice}, group, theAppendixList);
}

} // namespace

void CheckEachAppendix(CCheckList& findings, CBokfData& data)
{
    // Each form's ledger difference sums the totals of all forms of its account.
    const AccountTotalsOnce totals(data.blocks.context);
    // totals is a named object so that it lives until this loop is done.
    ForEachAppendix(data, [&](CBlkData2& block) { block.CheckClosing(findings); });
}

bool CheckBalanceRowsWithoutMainAppendix(CCheckList& findings, const CBokfData& data)
{
    CheckRowsWithoutMainAppendix(findings, data, StatementKind::BalanceSheet);
    return true;
}

bool CheckIncomeRowsWithoutMainAppendix(CCheckList& findings, const CBokfData& data)
{
    // Without an income statement heading in the appendix tree, the missing main appendices are
    // not reported.
    if (data.appendixTree.HasIncomeStatementHeading())
        CheckRowsWithoutMainAppendix(findings, data, StatementKind::IncomeStatement);
    return true;
}

namespace {

// Where each appendix holds the unused deficit, and whether it holds it negated.
struct DeficitCell {
    BlockKind kind;
    CellId cell;
    bool negated;
};

// The signs are evened out here: -500 in cell 2141 of Blk015 becomes 500 and so agrees with 500 in
// cell 3510 of Blk074.
constexpr DeficitCell deficitCells[] = {{Blk015, 2141, true}, {Blk060, 3510, true}, {Blk074, 3510, false}};

// Invalid when the cell is, or the form has none.
CNum2 DeficitOf(const CBlkData2& block, const DeficitCell& where)
{
    // The cast gives null both for a missing cell and for one that is not a number. Either way the
    // result is marked invalid, so it is not mistaken for a deficit of zero.
    const auto* cell = dynamic_cast<const CBlkNum*>(block.FindCell(where.cell));
    CNum2 value;
    if (!cell || cell->IsInvalid())
        value.SetInvalid();
    else
        value = where.negated ? -CNum2(*cell) : CNum2(*cell);
    return value;
}

} // namespace

// Compares in two rounds: neighbours within a kind first, then the last value of each kind against
// those of the other kinds. Values 500, 500 and 300 in one kind differ at the third, and the
// second round is then skipped.
bool CheckUnusedDeficitConsistency(CCheckList& findings, const CBokfData& data)
{
    bool mismatch = false;
    QStringList names;
    std::vector<CNum2> lastOfKinds;
    for (const DeficitCell& where : deficitCells) {
        std::optional<CNum2> previous;
        for (int index = 0; index < data.blocks.GetBlockCount(where.kind); ++index) {
            const CBlkData2* block = data.blocks.GetBlock(where.kind, index);
            if (!block)
                continue;
            const CNum2 value = DeficitOf(*block, where);
            mismatch = mismatch || (previous && Differ(*previous, value));
            previous = value;
            // Names are gathered for every block found, also after a mismatch, so the finding
            // lists all appendices that hold the deficit and not just those that differ.
            names << block->GetAppendixNumberText();
        }
        // A kind without blocks adds no value, so a missing form is not compared as zero.
        if (previous)
            lastOfKinds.push_back(*previous);
    }
    for (size_t first = 0; !mismatch && first < lastOfKinds.size(); ++first)
        for (size_t second = first + 1; second < lastOfKinds.size(); ++second)
            mismatch = mismatch || Differ(lastOfKinds[first], lastOfKinds[second]);
    if (mismatch) {
        std::ranges::sort(names, [](const QString& a, const QString& b) { return CompareTextNoCase(a, b) < 0; });
        findings.AddCheck(AppendixListFinding(44, u"\tVärdet på tidigare års outnyttjade underskott är inte samma.",
                                              Format(u"Kontrollera följande bilagor: %s.", names.join(u", "_s)), 61578, 27));
    }
    return true;
}

bool CheckSingleTaxDebtAppendix(CCheckList& findings, const CBokfData& data)
{
    // Gives one finding however many there are, unlike the payroll tax check, which adds one for
    // each extra appendix.
    if (data.blocks.GetBlockCount(Blk015) > 1)
        findings.AddCheck(AppendixListFinding(47, u"\tDu kan endast ha en bilaga av Skatteskuld/Skattefordran.",
                                              u"Kontrollera bilagorna för Skatteskuld/Skattefordran."_s, 61567, 30));
    return true;
}

bool CheckSinglePayrollTaxAppendix(CCheckList& findings, const CBokfData& data)
{
    bool first = true;
    ForEachAppendix(data, [&](const CBlkData2& block) {
        if (std::ranges::find(payrollTaxKinds, block.GetKind()) == std::end(payrollTaxKinds))
            return;
        // std::exchange hands back the old value, true for the first appendix and false after it.
        // The first one therefore passes, and three appendices give two findings, for the second
        // and the third.
        if (!std::exchange(first, false))
            findings.AddCheck(AppendixListFinding(
                16, u"\tFlera bilagor för Löneskatt-/avkastningsskatt har skapats.",
                Format(u"%s: Normalt bör endast en bilaga av denna typ finnas.", block.GetAppendixNumberText()), 59742, 15));
    });
    return true;
}

// byRow is shared between the calls and maps a row to the first main appendix that refers to it.
// Later ones are compared with that first one: if three appendices refer to row 40, there are two
// findings, both naming the first.
void CheckMainAppendixRows(CCheckList& findings, QHash<int, const CBlkData2*>& byRow, const CBokfData& data, const CBlkData2& block)
{
    const CBilageNodeInfo* node = data.appendixTree.FindNode(block);
    if (!node)
        return;
    for (const int row : node->rowIds) {
        // Unused places hold noRow; without this test two appendices with such places would seem
        // to share a row.
        if (row == CBilageNodeInfo::noRow)
            continue;
        if (const auto earlier = byRow.constFind(row); earlier != byRow.cend()) {
            // Under K2 a shared row gives no finding, and the first appendix stays registered for
            // it.
            if (data.books.closing.framework != RuleSet::K2)
                findings.AddCheck(CBrRrCheck(Severity::Warning, 19,
                                             {Format(u"\tHuvudbilagorna '%s' och '%s' hänvisar till samma balansräkningsrad",
                                                     (*earlier)->GetName(), block.GetName()),
                                              {},
                                              noAdvice},
                                             noGroup));
        } else {
            byRow.insert(row, &block);
        }
    }
}

// The order of the blocks decides which appendix is named first in a finding. The map points to
// blocks owned by data and lasts for this run only.
bool CheckMainAppendixSharedRows(CCheckList& findings, const CBokfData& data)
{
    QHash<int, const CBlkData2*> byRow;
    for (int index = 0; index < data.blocks.GetBlockCount(Blk000); ++index)
        if (const CBlkData2* block = data.blocks.GetBlock(Blk000, index))
            CheckMainAppendixRows(findings, byRow, data, *block);
    return true;
}

bool CheckAppendicesOutsideCheck(CCheckList& findings, const CBokfData& data)
{
    ForEachAppendix(data, [&](const CBlkData2& block) {
        // One warning for each such appendix, with the block's reference so that the finding
        // points to it.
        if (std::ranges::find(uncheckedKinds, block.GetKind()) != std::end(uncheckedKinds))
            findings.AddCheck(CBilageCheck(Severity::Warning, 20,
                                           {u"\tBilagor som ej omfattas av vallkorskontrollen."_s, DescribeAppendix(block), 61164}, 7,
                                           {block.GetRef(), 0}));
    });
    return true;
}
