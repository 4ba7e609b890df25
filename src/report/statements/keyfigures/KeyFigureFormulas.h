#pragma once

// The key figures of the closing, from statement rows that are found by their texts. Making one calculates the closing's statements
// in whole kronor, whatever unit the report has. A row that a statement lacks counts as 0.

#include "report/statements/PerYear.h"

#include <memory>
#include <optional>

class CRRFunkData;
class Statements;
struct ClosingSettings;

class KeyFigureFormulas {
public:
    // Nothing when the figure cannot be computed at all.
    using Percent = std::optional<PerYear<CNum1>>;
    using Kronor = std::optional<PerYear<CNum0>>;
    using Amounts = PerYear<CNum2>;

    explicit KeyFigureFormulas(Statements& statements);
    ~KeyFigureFormulas();

    Percent ComputeProfitMargin() const;
    Percent ComputeEquityRatio() const;
    Percent ComputeOperatingMargin() const;
    Percent ComputeReturnOnEquity() const;
    Percent ComputeReturnOnTotalCapital() const;
    Percent ComputeReturnOnEmployedCapital() const;
    Percent ComputeQuickRatio() const;
    Kronor GetOperatingProfitFigure() const;
    Kronor GetProfitAfterFinancialItemsFigure() const;
    Kronor GetNetSalesFigure() const;
    Kronor GetBalanceSheetTotalFigure() const;
    // These two have no previous year.
    Kronor ComputeEarningsPerShare() const;
    Percent ComputeReturnOnEmployedCapitalPercent() const;

    Amounts ComputeEmployedCapital() const;
    Amounts ComputeAdjustedEquity() const;

    std::optional<Amounts> GetBalanceRowAmounts(QStringView name) const;
    // The statement by function always answers, with empty amounts for a row that it lacks.
    std::optional<Amounts> GetIncomeRowAmounts(QStringView name) const;

private:
    Amounts Balance(QStringView name) const { return GetBalanceRowAmounts(name).value_or(Amounts()); }
    Amounts Income(QStringView name) const { return GetIncomeRowAmounts(name).value_or(Amounts()); }
    Amounts GetBalanceSheetTotal() const;
    Amounts GetEquityAtYearEnd() const;
    Amounts GetUnbookedResult() const;
    Amounts GetTaxRates() const;
    Amounts GetCurrentDebtToCreditInstitutions() const;
    Amounts GetFinancialIncome() const;
    Amounts GetProfitBeforeInterestCosts() const;

    const Statements& statements;
    const ClosingSettings& closing;
    std::unique_ptr<CRRFunkData> byFunction; // when the income statement is
};
