/*
 * Indexes voucher rows by account, so that a caller can go straight to the vouchers that move one.
 * The constructor takes the rows, gathered beforehand or here, and builds the index once; Voucher
 * and VouchersOf hand out spans into the rows and the index. Transfers are cached by text for one
 * set of base accounts, which FindTransfer checks.
 */
#include "report/statements/VoucherMoves.h"

#include <algorithm>

namespace {

// The closing transactions are few and edited in place: their rows are read as they stand.
std::shared_ptr<const VoucherRowMoves> RowMovesOf(const CTransHanterare& vouchers)
{
    if (vouchers.GetKind() == TransKind::Imported)
        return vouchers.GetRowMoves();
    auto gathered = std::make_shared<VoucherRowMoves>();
    for (const CTrans& voucher : vouchers.All()) {
        for (const CTransRad& row : voucher.rows) {
            // A removed row is skipped, yet its voucher still gets an entry in starts, so places
            // keep matching the vouchers' order.
            if (row.kind == RowKind::Removed)
                continue;
            auto place = std::ranges::find(gathered->accounts, row.account);
            if (place == gathered->accounts.end())
                place = gathered->accounts.insert(place, row.account);
            const CNum2 amount = row.GetAmount();
            gathered->moves.push_back({row.account, int(place - gathered->accounts.begin()),
                                       amount.IsInvalid() ? VoucherRowMoves::Move::invalid : amount.Millionths()});
        }
        gathered->starts.push_back(int(gathered->moves.size()));
    }
    return gathered;
}

} // namespace

VoucherMoves::VoucherMoves(const CTransHanterare& vouchers) : rows(RowMovesOf(vouchers))
{
    // Each account's vouchers, counted and then placed.
    voucherStarts.assign(rows->accounts.size() + 1, 0);
    // Counts go one slot up, so that the running sum turns them into starts. If voucher 0 moves
    // accounts 0 and 1 and voucher 1 moves account 0, the counts 0, 2, 1 become the starts 0, 2,
    // 3, and vouchersByAccount becomes 0, 1, 0.
    for (const Move& move : rows->moves)
        ++voucherStarts[size_t(move.place) + 1];
    for (size_t account = 1; account < voucherStarts.size(); ++account)
        voucherStarts[account] += voucherStarts[account - 1];
    vouchersByAccount.resize(rows->moves.size());
    std::vector<int> next(voucherStarts.begin(), voucherStarts.end() - 1);
    for (int place = 0; place < VoucherCount(); ++place)
        for (const Move& move : Voucher(place))
            vouchersByAccount[size_t(next[size_t(move.place)]++)] = place;
}

std::span<const VoucherMoves::Move> VoucherMoves::Voucher(int place) const
{
    const size_t first = size_t(rows->starts[size_t(place)]);
    return std::span(rows->moves).subspan(first, size_t(rows->starts[size_t(place) + 1]) - first);
}

std::span<const int> VoucherMoves::VouchersOf(int account) const
{
    const size_t first = size_t(voucherStarts[size_t(account)]);
    return std::span(vouchersByAccount).subspan(first, size_t(voucherStarts[size_t(account) + 1]) - first);
}

const VoucherMoves::Transfer* VoucherMoves::FindTransfer(QStringView text, const std::vector<std::pair<int, int>>& baseAccounts) const
{
    // Other base accounts empty the cache and become its new key. KeepTransfer does not compare
    // them, so call FindTransfer first with the same ones. The pointer returned is good only until
    // the cache changes.
    if (baseAccounts != transfersBaseAccounts) {
        transfers.clear();
        transfersBaseAccounts = baseAccounts;
        return nullptr;
    }
    const auto found = transfers.constFind(text.toString());
    return found == transfers.cend() ? nullptr : &*found;
}

void VoucherMoves::KeepTransfer(QStringView text, const Transfer& transfer) const
{
    transfers.insert(text.toString(), transfer);
}
