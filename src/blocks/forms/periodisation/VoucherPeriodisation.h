#pragma once

// Amounts that belong to a period running across the closing date, voucher by voucher, with the share of each that is to be
// periodised: the base of blocks 013 and 019, which differ in their ids and in the rule of a row.

#include "blocks/engine/CarryOverList.h"

class VoucherPeriodisation : public CarryOverList {
public:
    // Local ids; a column is named by its first row.
    struct Columns {
        CellId voucher, text, from, till, contraAccount, amount, periodised, pageSum;
        CellId sumCaption = noCell;
        int voucherLength = cell::usualTextLength;
        int largestAmount = cell::largestAmount;
    };
    enum class Share { UpToClosing, UpToClosingUnlessLater, AfterClosing };

    VoucherPeriodisation(const BlockSetup& setup, const Columns& columns);

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void OnCellFocused(CellId id) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;

protected:
    // Nothing to compute when empty.
    virtual std::optional<Share> GetShare() const { return Share::UpToClosing; }
    // The side of the rows that the closing transaction books against their contra accounts.
    virtual BalanceSide GetRowSide() const { return BalanceSide::Debit; }

private:
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;

    Columns ids;
};

// Paid amounts and the share up to the closing date.
class CBlk013 final : public VoucherPeriodisation {
public:
    explicit CBlk013(const BlockSetup& setup);

private:
    BalanceSide GetRowSide() const override;
};

// Accruals and prepayments, in the variant that the appendix tree names when the block is created: A and C take the share after the
// closing date, B and D the share up to it, which is nothing of a period that begins after it. A and B book their rows on the credit
// side.
class CBlk019 final : public VoucherPeriodisation {
public:
    enum class Variant { None = -1, A, B, C, D };

    explicit CBlk019(const BlockSetup& setup);

    Variant GetVariant() const { return variant; }
    // Without a variant nothing is computed, not even the sums.
    void Recalculate(CellId changed) override;
    void SetVariantFromText(const QString& code) override;
    QString GetBlockCode() const override;
    int GetHelpContextId(CellId id) const override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;

private:
    std::optional<Share> GetShare() const override;
    BalanceSide GetRowSide() const override;

    Variant variant = Variant::None;
};
