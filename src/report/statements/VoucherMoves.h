#pragma once

// Each account's vouchers, for the report's transfers between accounts ("BT(7800..7899>1219)"): a transfer looks only at the
// vouchers that move one of its sides. The imported vouchers' rows come from the pass that sums them, and their digest is kept by
// their set while it stands, with what each transfer came to for the chart's base accounts of the time: a large company's closing
// checks and prints ask the same transfers again and again over a million voucher rows.

#include "Util/PUtil/values/Num.h"
#include "closing/model/TransHanterare.h"

#include <QHash>

#include <memory>
#include <span>
#include <utility>
#include <vector>

class VoucherMoves : public VoucherDigest {
public:
    using Move = VoucherRowMoves::Move;
    // What a transfer came to over these vouchers: the sum of the vouchers' parts, and for last year's transfers what was moved
    // from each account of the first side (by the number that the transfer reads, account or base account).
    struct Transfer {
        CNum2 moved{};
        std::vector<std::pair<int, CNum2>> movedFrom;
    };

    // The imported vouchers' rows as their set gathered them with its totals, the closing transactions' as they stand.
    explicit VoucherMoves(const CTransHanterare& vouchers);

    // Every account that the vouchers name, each once, by its place.
    const std::vector<int>& Accounts() const { return rows->accounts; }
    int VoucherCount() const { return int(rows->starts.size()) - 1; }
    // A voucher's rows.
    std::span<const Move> Voucher(int place) const;
    // The places of the vouchers that move the account, by its place among Accounts(), rising; a voucher that moves it on two rows
    // is there twice.
    std::span<const int> VouchersOf(int account) const;

    // What a transfer of the text came to, while the chart's accounts have the base accounts that they had when it was kept: pairs
    // of an account's number and its base account, in the chart's order. The chart's changes forget every transfer kept.
    const Transfer* FindTransfer(QStringView text, const std::vector<std::pair<int, int>>& baseAccounts) const;
    void KeepTransfer(QStringView text, const Transfer& transfer) const;

private:
    std::shared_ptr<const VoucherRowMoves> rows;
    std::vector<int> voucherStarts; // of each account's vouchers, and the end
    std::vector<int> vouchersByAccount;
    mutable QHash<QString, Transfer> transfers;
    mutable std::vector<std::pair<int, int>> transfersBaseAccounts;
};
