#pragma once

// The rows of the income statement by function. CCellContent is their base, and by itself an empty row between groups.
// Texts, distributions and the show-zero flag are not held here: a row reads and writes them in its slot of the closing.

#include "closing/model/AccountNumbers.h"
#include "report/statements/PerYear.h"
#include "report/statements/function/AmountText.h"

class CSieFile;
class ReportUnit;
struct FunctionRow;

// The numbers are written to the exported template.
enum class FunctionRowType {
    Unknown = -1,
    Spacer = 0,
    NetSales = 1,
    CostOfGoodsSold = 2,
    GrossProfit = 3,
    Selling = 4,
    Administration = 5,
    Research = 6,
    ItemsAffectingComparability = 7,
    OtherOperatingIncome = 8,
    OtherOperatingExpenses = 9,
    OperatingProfit = 10,
    FinancialItems = 11,
    InterestIncome = 13,
    InterestExpense = 14,
    ProfitAfterFinancialItems = 15,
    Extraordinary = 16, // has a slot but no row
    Appropriations = 17,
    ProfitBeforeTax = 18,
    Tax = 19,
    NetProfit = 20,
    GroupCompanies = 21,
    AssociatedCompanies = 22,
    OtherSecurities = 23,
    OtherTaxes = 24,
    ParticipatingInterests = 25,
};

enum class FunctionColumn { Text, ShowZero, Balance, Distribution, Distributed, BalancePrev, DistributionPrev, DistributedPrev };

enum class AmountSigns {
    Ledger,    // costs are positive
    Statement, // income is positive; distributions still have the ledger's sign
};

// The amounts of a row: as summed from the accounts, or as a printout shows them.
enum class RowAmounts { Balance, Display };

class CCellContent {
public:
    static constexpr int noId = -1;

    explicit CCellContent(FunctionRow* slot = nullptr) : slot(slot) {}
    virtual ~CCellContent() = default;
    Q_DISABLE_COPY_MOVE(CCellContent)

    FunctionRowType Type = FunctionRowType::Unknown;
    int Id = noId;
    AccountIntervals Accounts;

    virtual bool IsSum() const { return false; }
    virtual bool IsHeader() const { return false; }
    virtual bool IsInputRow() const { return false; }
    bool IsPrintable() const { return slot != nullptr; }
    bool IsSpacer() const { return !slot && Accounts.IsEmpty(); }
    virtual bool GetShowZero() const { return false; }
    virtual void SetIntervals(const QString& /*text*/, int id) { Id = id; }

    // In both languages.
    QString GetRawText() const;
    // With a unit, the amounts are those of a report in that unit.
    virtual QString GetText(FunctionColumn column, const ReportUnit* rounded) const;
    virtual bool IsEditable(FunctionColumn) const { return false; }
    virtual bool SetText(FunctionColumn column, const QString& text);
    // What a printout shows.
    virtual CNum2 GetAmount(Year) const { return CNum2::Empty(); }
    QString GetAmountText(Year year) const { return FormatAmountText(GetAmount(year)); }

    virtual void ClearAmounts(RowAmounts) {}
    virtual void ClearDistribution() {}
    virtual void AddAmounts(const YearAmounts&, RowAmounts) {}
    // To this year's.
    virtual void AddDistribution(const CNum2&) {}
    virtual void ComputeDisplay(const ReportUnit* /*rounded*/) {}
    virtual void RoundDisplay() {}
    // Adds the row to the running totals; a sum row takes them over.
    virtual void Accumulate(YearAmounts& /*totals*/, RowAmounts, AmountSigns) {}

    // The row's records in a template file, without the closing one.
    virtual void Write(CSieFile& file, PerYear<bool> takesRounding) const;

protected:
    void WriteOpening(CSieFile& file, QStringView keyword) const;

    FunctionRow* slot;
};

class CCellContentHeader : public CCellContent {
public:
    using CCellContent::CCellContent;

    bool IsHeader() const override { return true; }
};

// The total of all rows above.
class CCellContentSumma : public CCellContent {
public:
    using CCellContent::CCellContent;

    bool IsSum() const override { return true; }
    QString GetText(FunctionColumn column, const ReportUnit* rounded) const override;
    bool IsEditable(FunctionColumn column) const override { return column == FunctionColumn::Text; }
    CNum2 GetAmount(Year year) const override { return Sum[year]; }
    void Accumulate(YearAmounts& totals, RowAmounts, AmountSigns) override { Sum = totals; }
    void Write(CSieFile& file, PerYear<bool> takesRounding) const override;

    YearAmounts Sum{0, 0};
};

// The balances of some accounts.
class CCellContentRad : public CCellContent {
public:
    using CCellContent::CCellContent;

    void SetIntervals(const QString& text, int id) override;
    QString GetText(FunctionColumn column, const ReportUnit* rounded) const override;
    bool IsEditable(FunctionColumn column) const override { return column == FunctionColumn::Text; }
    bool SetText(FunctionColumn column, const QString& text) override;
    CNum2 GetAmount(Year year) const override { return Display[year]; }
    void ClearAmounts(RowAmounts which) override { Amounts(which) = {0, 0}; }
    void AddAmounts(const YearAmounts& amounts, RowAmounts which) override;
    void ComputeDisplay(const ReportUnit* rounded) override;
    void RoundDisplay() override;
    void Accumulate(YearAmounts& totals, RowAmounts which, AmountSigns signs) override;
    void Write(CSieFile& file, PerYear<bool> takesRounding) const override;

    QString Intervals;
    YearAmounts Balance{0, 0};
    YearAmounts Display{0, 0};

private:
    YearAmounts& Amounts(RowAmounts which) { return which == RowAmounts::Balance ? Balance : Display; }
};

// The balances of some accounts, and the costs that are distributed to the row.
class CCellContentInmatningRad : public CCellContentRad {
public:
    explicit CCellContentInmatningRad(FunctionRow& slot) : CCellContentRad(&slot) {}

    bool IsInputRow() const override { return true; }
    bool GetShowZero() const override;
    QString GetText(FunctionColumn column, const ReportUnit* rounded) const override;
    bool IsEditable(FunctionColumn column) const override;
    bool SetText(FunctionColumn column, const QString& text) override;
    void ClearDistribution() override;
    void AddDistribution(const CNum2& amount) override;
    void ComputeDisplay(const ReportUnit* rounded) override;
    void Accumulate(YearAmounts& totals, RowAmounts which, AmountSigns signs) override;
    void Write(CSieFile& file, PerYear<bool> takesRounding) const override;

private:
    CNum2& Distribution(Year year) const;
    QString GetDistributedText(Year year, const ReportUnit* rounded) const;
};
