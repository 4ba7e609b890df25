#pragma once

// The other tax adjustments (064, 064HB, 064Stift): the rows of the tax return that turn the booked result into the taxable one, each
// with its field code and sign, proposed from the accounts' field codes or typed, added up to one total that the tax cost (015), the
// tax allocation reserves (060) and the tax calculations (065, 074) take. One form a company type: a limited company, a partnership,
// and a non-profit association or a foundation.

#include "blocks/engine/BlkData2.h"

#include <span>

class CCheckList;
class Books;

// What the three forms share; each gives its rows and what it does beyond them.
class CTaxAdjustmentBlock : public CBlkData2 {
public:
    static constexpr CellId total = 10193;

    enum class Sign { Plus, Minus };
    enum class Proposal { AsBooked, Negated };
    enum class NewYear { Cleared, Kept };
    // A row of the form: its note, its amount, how the amount enters the total, and the field code that "Föreslå" takes it from.
    struct Row {
        CellId note, amount;
        Sign sign;
        int code = 0;
        Proposal proposal = Proposal::AsBooked;
        NewYear amountAtNewYear = NewYear::Cleared;
        NewYear noteAtNewYear = NewYear::Cleared;
    };

    // The rows in the order in which "Föreslå" fills them. A recalculation for the stop marker is the reserves asking for the total:
    // it sends nothing on.
    CTaxAdjustmentBlock(const BlockSetup& setup, std::span<const Row> rows, CellId stopMarker);

    void OnCreated() override;
    bool OnCellButton(CellId id) override;
    void OnDeletedByUser() override;
    void Recalculate(CellId changed) override;
    bool PrepareOpen() const override { return false; }
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

    // The total in whole kronor, to the tax calculations; with recalculate they compute anew.
    void SendTotalToBlk065(bool recalculate) const;
    void SendTotalToBlk074(bool recalculate) const;
    void SendTotalToBlk060() const;

protected:
    int GetTaxPeriod() const;
    // The sum of what the tax allocation reserves add on their reversals.
    CNum2 SumReversalAdditions() const;
    virtual int ProposalCode(const Row& row) const { return row.code; }
    virtual void BeforeTotal() {}
    virtual void AfterTotal() {}
    virtual void OnNewBlock() {}

private:
    void Propose();
    void ComputeFundIncome(CellId changed);

    std::span<const Row> rows;
    CellId stopMarker;
};

// The limited company's form, in three generations of the tax return.
class CBlk064 final : public CTaxAdjustmentBlock {
public:
    // The reserves' addition on a reversal, and the marker of their asking.
    static constexpr CellId reversalAddition = 10211;

    explicit CBlk064(const BlockSetup& setup);

    std::vector<int> GetTemplateList(Medium medium) const override;

private:
    int ProposalCode(const Row& row) const override;
    void BeforeTotal() override;
    void AfterTotal() override;
    void OnNewBlock() override;
};

// The partnership's form: it takes nothing from the reserves, and folds the rows of older closings into its own.
class CBlk064HB final : public CTaxAdjustmentBlock {
public:
    explicit CBlk064HB(const BlockSetup& setup);

    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertOldVersion() override;

private:
    bool readFromOldFormat = false;
};

// The form of a non-profit association or a foundation; from the tax period 20194 its row 7.5 c is the reserves' addition.
class CBlk064Stift final : public CTaxAdjustmentBlock {
public:
    static constexpr CellId reversalAddition = 10182;

    explicit CBlk064Stift(const BlockSetup& setup);

private:
    bool TakesReversalAddition() const;
    void BeforeTotal() override;
    void AfterTotal() override;
    // Row 7.5 c: locked and named for the reserves' addition from 20194, the user's row before.
    void UpdateRow75c();
};

// A finding when the tax-adjustment appendix does not fit the company type.
void CheckTaxAdjustmentBlockType(CCheckList& findings, const CBlkData2& block);
// The same for the income tax's forms (015, 065, 074) and the standard income (110), which a partnership and a sole trader do not use.
void CheckTaxFormCompanyType(CCheckList& findings, const CBlkData2& block);

// Whether the company pays income tax of its own, and the year's rate: none for a partnership or a sole trader, whose result is
// taxed with the partners and the owner.
bool PaysIncomeTax(const Books& books);
CNum2 IncomeTaxRateOf(const Books& books);
