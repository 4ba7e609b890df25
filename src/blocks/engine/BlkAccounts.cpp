// How a block reads, checks and follows accounts.

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "closing/model/Books.h"
#include "report/statements/Statements.h"

namespace {

constexpr AccountInterval revenueAccounts{3000, 3999};

// Null when the links end, or run in a circle, before they reach one.
const CBlkData2* FindMainAppendix(const CBlkData2* block)
{
    // A block met a second time makes the insert fail, which turns the walk's pointer to null and
    // ends a circle of links.
    std::set<const CBlkData2*> passed;
    while (block && block->GetKind() != BlockKind::Blk000)
        block = passed.insert(block).second ? block->GetLinkedBlock() : nullptr;
    return block;
}

// Climbs from the row to its ancestor at level 0 and takes the side from there. A row that is not
// found counts as shown as stored.
bool IsShownAsStored(const Statements& statements, int rowId)
{
    const StatementRow* row = statements.FindRowById(rowId);
    const StatementTree* tree = row ? statements.FindTreeOf(row) : nullptr;
    while (row && row->level >= 1)
        row = tree->GetParent(row);
    return !row || row->assetSide;
}

} // namespace

bool CBlkData2::IsNormalSignBlock() const
{
    const CBlkData2* main = FindMainAppendix(this);
    const Statements* statements = GetContext().statements;
    // The normal sign is the fallback: a block without a main appendix, a statement row or
    // statements keeps the stored sign.
    return !main || main->statementRowId == noStatementRow || !statements || IsShownAsStored(*statements, main->statementRowId);
}

// The block's sign is asked for only where the account's own does not tell.
CNum2 CBlkData2::ApplySignRule(int account, const CNum2& balance) const
{
    // For a revenue account the true passed here only saves the walk through links and statements;
    // the overload tests the account again and negates it all the same.
    return ApplySignRule(account, balance, revenueAccounts.Contains(FourDigitAccountNumber(account)) || IsNormalSignBlock());
}

CNum2 CBlkData2::ApplySignRule(int account, const CNum2& balance, bool normalSignBlock)
{
    // One condition, so a revenue account in a block of reversed sign is negated once, not twice:
    // -500 on account 3010 becomes 500 in either sort of block. For account 1930, only a block of
    // reversed sign turns the value.
    const bool negated = revenueAccounts.Contains(FourDigitAccountNumber(account)) || !normalSignBlock;
    return negated ? NegatedUnlessEmpty(balance) : balance;
}

CNum2 CBlkData2::GetAccountBalance(int account) const
{
    // Account 0 stands for no account and gives an empty amount without asking the books.
    return account == 0 ? CNum2() : ApplySignRule(account, GetBooks().accounts.GetBalance(account));
}

CNum2 CBlkData2::GetAccountLedgerBalance(int account) const
{
    return account == 0 ? CNum2() : ApplySignRule(account, GetBooks().accounts.GetBookedBalance(account));
}

CNum2 CBlkData2::GetPreviousYearAccountBalance(int account) const
{
    return ApplySignRule(account, GetBooks().accounts.GetPreviousYearBalance(account));
}

NameAndBalance CBlkData2::GetAccountNameAndBalance(int account) const
{
    const NameAndBalance stored = GetBooks().accounts.GetNameAndBalance(account);
    return {stored.name, ApplySignRule(account, stored.balance)};
}

NameAndBalance CBlkData2::GetAccountNameAndDisplayedBalance(int account) const
{
    const NameAndBalance stored = GetBooks().accounts.GetNameAndDisplayedBalance(account);
    return {stored.name, ApplySignRule(account, stored.balance)};
}

// Answers false only when checks are suppressed or the cell does not exist. A refused question
// still answers true: the cell is then emptied and its link is set to account 0.
bool CBlkData2::CheckAccountCell(CellId id)
{
    const BlockContext& surroundings = GetContext();
    const CBlkCell* checked = FindCell(id);
    if (surroundings.suppressAccountCheck || !checked)
        return false;
    QString text = checked->GetDisplayText();
    int account = LeadingNumber(text);
    // A block that is only being computed never asks; it links the number as it stands, even if
    // the account does not exist.
    const bool asked = account != 0 && !surroundings.computeOnly && !GetBooks().accounts.AccountExists(account);
    if (asked) {
        text = AskForMissingAccount(text);
        SetCellText(id, text);
        // Read again, since the user may have chosen another account than the one typed, or none.
        account = LeadingNumber(text);
    }
    if (!surroundings.accountLinks)
        return true;
    // A link set while the block was only computed may already name the account that the user then created or chose.
    const bool relinked = surroundings.accountLinks->SetAppendixLink(GetKind(), GetAppendixNumber(), id, account);
    if ((relinked || asked) && !surroundings.computeOnly)
        ListAccountInMainAppendix(account);
    return true;
}

// A main appendix lists an account without amounts only while an appendix under it holds the account, which the link just set may
// have made so: one bound before the link lists the account once it binds again.
void CBlkData2::ListAccountInMainAppendix(int account) const
{
    if (account == 0)
        return;
    // The step limit ends circles that do not pass through this block, which the comparison with
    // this would miss.
    constexpr int longestChain = 16;
    CBlkData2* target = GetLinkedBlock();
    for (int step = 0; target && target != this && step < longestChain; ++step, target = target->GetLinkedBlock()) {
        if (auto* main = dynamic_cast<IMainAppendix*>(target)) {
            if (main->IsBound() && !main->HasAccountRow(account))
                target->RebindToTreeNode();
            // The nearest main appendix ends the walk, whether or not it had to bind again; those
            // further along the links are left alone.
            return;
        }
    }
}

QString CBlkData2::AskForMissingAccount(const QString& typed) const
{
    const QString question = importing ? Format(u"Konto '%s' finns inte. Vill du skapa ett konto i kontoplanen?", typed)
                                       : Format(u"Konto '%s' finns inte. Vill du välja/skapa ett konto i kontoplanen?", typed);
    // Any answer but the first button gives an empty text, which CheckAccountCell writes over the
    // typed number.
    if (PMessageBoxQuestion(question, u"&Ja;&Nej", 1, 2) != 1)
        return {};
    // An import offers only to create the account, and does so through the books' own dialog;
    // otherwise the block windows let the user choose, and without them the answer is empty.
    if (importing) {
        const NewAccountAnswer answer = GetBooks().accounts.RunCreateAccountDialog({.number = typed});
        return answer.IsConfirmed() ? answer.number : QString();
    }
    IBlockWindows* windows = GetContext().windows;
    return windows ? windows->ChooseAccount(typed) : QString();
}

// The locked copies on later pages are not accounts of their own.
bool CBlkData2::IsAccountCell(const CBlkCell& candidate) const
{
    const CellSpec& spec = candidate.GetSpec();
    if (!spec.isAccount || (spec.sameOnEveryPage && PageOfCell(spec.id) > 0))
        return false;
    // The header's account cell counts only while PrepareOpen answers true, the same condition
    // under which OnCellFocused falls back to the block's own account.
    return spec.id != HeaderCell::Account || PrepareOpen();
}

void CBlkData2::CheckAccountCells(CellId changed)
{
    // The ids are gathered before any check runs, because a check can rewrite cells, ask the user
    // and bind a main appendix again, none of which should happen while the cell map is being
    // iterated.
    std::vector<CellId> ids;
    if (changed == wholeBlock) {
        for (const auto& [id, candidate] : GetCells())
            if (IsAccountCell(*candidate))
                ids.push_back(id);
    } else if (const CBlkCell* candidate = FindCell(changed); candidate && IsAccountCell(*candidate)) {
        ids.push_back(changed);
    }
    for (const CellId id : ids)
        CheckAccountCell(id);
}

void CBlkData2::FollowAccount(int account) const
{
    if (IBlockWindows* windows = GetContext().windows; windows && account != 0)
        windows->FollowAccount(account);
}

void CBlkData2::OnCellFocused(CellId id)
{
    IBlockWindows* windows = GetContext().windows;
    if (!windows)
        return;
    // A filled account cell decides which account is followed; an empty one, or a cell of another
    // sort, falls through to the block's own account.
    if (const CBlkCell* focused = FindCell(id); focused && focused->GetSpec().isAccount && Int(id).GetValue() != 0)
        windows->FollowAccount(Int(id).GetValue());
    else if (PrepareOpen())
        windows->FollowAccount(GetAccount());
}

void CBlkData2::RemoveAccountLinks(CellId id)
{
    if (IAccountLinks* links = GetContext().accountLinks)
        links->RemoveLinks(GetKind(), GetAppendixNumber(), id);
}

// The collection calls this before it destroys or replaces a block, while kind and number still
// identify its links; a listener left registered would point to a destroyed block.
void CBlkData2::Unregister()
{
    RemoveAccountLinks();
    if (IAccountLinks* links = GetContext().accountLinks)
        links->RemoveAccountListener(*this);
}

namespace {

std::vector<CBlkData2*> BlocksToSum(const BlockContext& context)
{
    // With an appendix tree, only the blocks that it lists are summed; without one, all blocks of
    // the collection.
    return context.tree ? context.tree->ListBlocks() : context.blocks.AllBlocks();
}

} // namespace

CNum2 CBlkData2::SumBlockTotalsForAccount(int account) const
{
    if (account == 0)
        return {};
    // While an AccountTotalsOnce is alive, its table answers instead of a new walk through the
    // blocks.
    if (AccountTotalsOnce* once = GetContext().accountTotals)
        return once->Sum(account);
    CNum2 sum;
    for (const CBlkData2* block : BlocksToSum(GetContext())) {
        if (block->GetAccount() != account)
            continue;
        // Zero totals are not added, so the sum stays as it was constructed when no block
        // contributes an amount.
        if (const CNum2 total = block->GetBlockTotal(); !total.IsZero())
            sum += total;
    }
    return sum;
}

// Puts itself into the context for its lifetime and remembers the one it displaced, so nested
// objects must end in reverse order, as locals in nested scopes do.
AccountTotalsOnce::AccountTotalsOnce(BlockContext& context) : context(context), outer(std::exchange(context.accountTotals, this)) {}

AccountTotalsOnce::~AccountTotalsOnce()
{
    context.accountTotals = outer;
}

// The first call gathers the totals of all accounts in one pass, and later calls only look them
// up. With blocks of 100 and 250 on account 1220, it answers 350 for 1220 and an empty amount for
// an account that no block has. A total that changes after that pass is not seen until a new
// object is made.
CNum2 AccountTotalsOnce::Sum(int account)
{
    if (!sums) {
        sums.emplace();
        for (const CBlkData2* block : BlocksToSum(context))
            if (const int own = block->GetAccount(); own != 0)
                if (const CNum2 total = block->GetBlockTotal(); !total.IsZero())
                    (*sums)[own] += total;
    }
    const auto found = sums->find(account);
    return found == sums->end() ? CNum2() : found->second;
}
