#pragma once

// A distribution key at work: the accounts that fell to it, and what their balances come to for each function.

#include "closing/model/FordelningsNyckel.h"
#include "report/statements/function/AmountText.h"

#include <array>

struct CKonto;

// Cost of goods sold, selling, administration and other costs, in that order.
using FunctionShares = std::array<CNum2E, 4>;

CNum2 SumOf(const FunctionShares& shares);

enum class KeyColumn {
    Heading,
    Total,
    Goods,
    GoodsPercent,
    Selling,
    SellingPercent,
    Administration,
    AdministrationPercent,
    Other,
    OtherPercent,
};

bool IsPercentColumn(KeyColumn column);

class CFordRad : public CFordelningsNyckel {
public:
    using CFordelningsNyckel::CFordelningsNyckel;
    explicit CFordRad(const CFordelningsNyckel& key) : CFordelningsNyckel(key) {}

    CNum2E total;
    FunctionShares amounts;
    QList<const CKonto*> assignedAccounts;

    void ChangeInterval(const QString& text) { SetInterval(text); }
    QString GetCellText(KeyColumn column) const;
    // The heading and the percentages can be set.
    bool SetCellText(KeyColumn column, const QString& text);
    void ResetAmounts();
    void AddAccount(const CKonto& account, const CNum2& amount);

    FunctionShares GetPercentages() const { return {goods, selling, administration, other}; }
    bool HasShares() const;
    // The sum is neither 0 nor 100.
    bool HasBadPercentSum() const;
    // The öre that rounding loses go to the first function with a share. A function without one gets an empty part.
    FunctionShares Spread(const CNum2& amount) const;

private:
    CNum2 ComputeRemainder(const CNum2& amount, const FunctionShares& parts) const;
    void AssignRemainder(const CNum2& remainder, FunctionShares& parts) const;
};

// Empty without an amount or a percentage.
CNum2 PercentOfAmount(const CNum2& amount, const CNum2& percent);
