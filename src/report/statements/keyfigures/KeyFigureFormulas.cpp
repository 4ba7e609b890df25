#include "report/statements/keyfigures/KeyFigureFormulas.h"

#include "closing/model/Books.h"
#include "report/statements/Statements.h"
#include "report/statements/function/RRFunkData.h"
#include "report/statements/print/RowFormat.h"

namespace {

using Amounts = KeyFigureFormulas::Amounts;

constexpr QStringView netSales = u"Nettoomsättning";
constexpr QStringView operatingProfit = u"Rörelseresultat";
constexpr QStringView profitAfterFinancialItems = u"Resultat efter finansiella poster";
constexpr QStringView interestIncome = u"Ränteintäkter och liknande resultatposter";
constexpr QStringView currentLiabilities = u"Kortfristiga skulder";
constexpr QStringView untaxedReserves = u"Obeskattade reserver";

Amounts operator+(const Amounts& a, const Amounts& b)
{
    return {a.current + b.current, a.previous + b.previous};
}

Amounts operator-(const Amounts& a, const Amounts& b)
{
    return {a.current - b.current, a.previous - b.previous};
}

std::optional<Amounts> AmountsOf(const StatementRow* row)
{
    return row ? std::optional(Amounts{row->amount.current, row->amount.previous}) : std::nullopt;
}

Amounts ShareOf(const Amounts& amounts, const Amounts& percent)
{
    Amounts share;
    for (const Year year : bothYears)
        share[year] = CNum2Quotient(amounts[year] * percent[year], 100);
    return share;
}

// An invalid or empty number holds 0 too.
bool IsUsable(const CNum& denominator)
{
    return !denominator.IsZero();
}

// The part is divided by a hundredth of the whole, which an amount in öre gives exactly, rather than a hundredfold part by the
// whole: a hundredfold equity of eleven digits lies beyond what an amount holds, and the equity ratio of so large a company would
// be no figure at all.
PerYear<CNum1> PercentOf(const Amounts& part, const Amounts& whole, const CNum1& withoutDenominator)
{
    PerYear<CNum1> percent;
    for (const Year year : bothYears) {
        if (!IsUsable(whole[year]))
            percent[year] = withoutDenominator;
        else
            percent[year] = part[year].IsInvalid() ? CNum1::Invalid() : CNum1Quotient(part[year], CNum4Quotient(whole[year], CNum0(100)));
    }
    return percent;
}

// A count as the company page takes it, whose thousands the user may group with blanks: "1 000" is a thousand shares.
int ShareCount(const QString& text)
{
    QString digits = text.trimmed();
    return LeadingNumber(digits.remove(u' ').remove(u'\u00A0'));
}

PerYear<CNum0> InWholeKronor(const Amounts& amounts)
{
    return {CNum0Rounded(amounts.current), CNum0Rounded(amounts.previous)};
}

} // namespace

KeyFigureFormulas::KeyFigureFormulas(Statements& statements) : statements(statements), closing(statements.books.closing)
{
    statements.FollowChart();
    if (closing.incomeStatementType == IncomeStatementType::ByFunction) {
        byFunction = std::make_unique<CRRFunkData>(statements, AmountSigns::Statement, UnitChoice::Whole);
        byFunction->Recalculate(FunctionMode::Rounded);
    } else {
        const bool isAbbreviated = closing.incomeStatementType == IncomeStatementType::Abbreviated;
        statements.incomeStatement.CalculateAmounts(isAbbreviated ? AmountMode::Abbreviated : AmountMode::ReportUnit, UnitChoice::Whole);
    }
    statements.balanceSheet.CalculateAmounts(AmountMode::ReportUnit, UnitChoice::Whole);
}

KeyFigureFormulas::~KeyFigureFormulas() = default;

std::optional<Amounts> KeyFigureFormulas::GetBalanceRowAmounts(QStringView name) const
{
    return AmountsOf(statements.balanceSheet.FindRowByText(name));
}

std::optional<Amounts> KeyFigureFormulas::GetIncomeRowAmounts(QStringView name) const
{
    if (!byFunction)
        return AmountsOf(statements.incomeStatement.FindRowByText(name));
    // As the statement prints the row, with the krona of rounding that it may have taken.
    const CCellContent* row = byFunction->FindByType(byFunction->GetTypeOfDefaultText(name.toString()));
    Amounts amounts{CNum2::Empty(), CNum2::Empty()};
    if (row)
        for (const Year year : bothYears)
            amounts[year] = CNum0Rounded(row->GetAmount(year));
    return amounts;
}

Amounts KeyFigureFormulas::GetBalanceSheetTotal() const
{
    return AmountsOf(statements.balanceSheet.FindAssetTotalRow()).value_or(Amounts());
}

Amounts KeyFigureFormulas::GetEquityAtYearEnd() const
{
    return Balance(u"Eget kapital vid räkenskapsårets slut") + GetUnbookedResult();
}

// What the balance sheet lacks to balance: a result that the books have not yet moved to equity, which the figures on equity count
// as they will once it is booked. A balance sheet that balances, such as last year's taken over with its result, lacks nothing.
Amounts KeyFigureFormulas::GetUnbookedResult() const
{
    const StatementTree& tree = statements.balanceSheet;
    const std::optional<Amounts> assets = AmountsOf(tree.FindAssetTotalRow());
    const std::optional<Amounts> equityAndLiabilities = AmountsOf(tree.FindEquityAndLiabilitiesTotalRow());
    return assets && equityAndLiabilities ? *assets - *equityAndLiabilities : Amounts();
}

// A partnership and a sole trader are taxed through their owners: their untaxed reserves hold no deferred tax.
Amounts KeyFigureFormulas::GetTaxRates() const
{
    const CompanyType company = statements.books.company.KundTyp;
    if (company == CompanyType::Partnership || company == CompanyType::SoleTrader)
        return {0, 0};
    return {closing.GetCorporateTaxRate(), closing.GetPreviousYearCorporateTaxRate()};
}

// K2 words the post otherwise, and a digital K3 report has a long-term group with this very text.
Amounts KeyFigureFormulas::GetCurrentDebtToCreditInstitutions() const
{
    const StatementTree& tree = statements.balanceSheet;
    const StatementRow* row = IsDigitalK3(closing) ? nullptr : tree.FindRowByText(u"Skulder till kreditinstitut");
    return AmountsOf(row ? row : tree.FindRowByElementName(u"OvrigaKortfristigaSkulderKreditinstitut")).value_or(Amounts());
}

Amounts KeyFigureFormulas::ComputeEmployedCapital() const
{
    const Amounts deferredTax = ShareOf(Balance(untaxedReserves), GetTaxRates());
    return GetBalanceSheetTotal() - Balance(u"Avsättningar") - Balance(currentLiabilities) - deferredTax +
           GetCurrentDebtToCreditInstitutions();
}

Amounts KeyFigureFormulas::ComputeAdjustedEquity() const
{
    const std::optional<Amounts> equity = GetBalanceRowAmounts(u"Eget Kapital");
    if (!equity)
        return {};
    if (closing.framework == RuleSet::K2 && statements.books.company.KundTyp == CompanyType::Partnership)
        return *equity + GetUnbookedResult();
    return *equity + GetUnbookedResult() + ShareOf(Balance(untaxedReserves), Amounts{100, 100} - GetTaxRates());
}

Amounts KeyFigureFormulas::GetFinancialIncome() const
{
    const Amounts holdings = Income(u"Resultat från andelar i koncernföretag") +
                             Income(u"Resultat från andelar i intresseföretag och gemensamt styrda företag") +
                             Income(u"Resultat från övriga företag som det finns ett ägarintresse i") +
                             // as the statements of a K3 closing and of annual accounts made before said it, which it keeps
                             Income(u"Resultat från övriga företag som det finns ägarintresse i") +
                             Income(u"Resultat från övriga värdepapper och fordringar som är anläggningstillgångar");
    // A K3 statement has said "Ränteintäkter ..." where the law's layout says "Övriga ränteintäkter ..."; closings keep their rows.
    const Amounts interest = Income(interestIncome) + Income(u"Övriga ränteintäkter och liknande resultatposter");
    if (!byFunction)
        return holdings + interest + Income(u"Övriga ränteintäkter och liknande intäkter");
    return holdings + interest;
}

// No statutory layout has one row for all financial income; without one it is what the financial items hold besides interest costs.
Amounts KeyFigureFormulas::GetProfitBeforeInterestCosts() const
{
    const auto financialIncome = byFunction || IsDigitalK3(closing) ? std::nullopt : GetIncomeRowAmounts(u"finansiella intäkter");
    if (financialIncome)
        return Income(operatingProfit) + *financialIncome;
    return Income(profitAfterFinancialItems) - Income(u"Räntekostnader och liknande resultatposter");
}

KeyFigureFormulas::Percent KeyFigureFormulas::ComputeProfitMargin() const
{
    const auto profit = GetIncomeRowAmounts(profitAfterFinancialItems);
    const auto sales = GetIncomeRowAmounts(netSales);
    if (!profit || !sales)
        return {};
    return PercentOf(*profit, *sales, CNum1::Empty());
}

KeyFigureFormulas::Kronor KeyFigureFormulas::ComputeEarningsPerShare() const
{
    const auto profit = GetIncomeRowAmounts(u"Årets resultat");
    if (!profit)
        return {};
    const CKHAppData& company = statements.books.company;
    const CNum0 shares = CNum0(ShareCount(company.AntalA.GetText())) + CNum0(ShareCount(company.AntalB.GetText()));
    return PerYear<CNum0>{IsUsable(shares) ? CNum0Quotient(profit->current, shares) : CNum0::Empty(), CNum0::Empty()};
}

KeyFigureFormulas::Percent KeyFigureFormulas::ComputeReturnOnEmployedCapitalPercent() const
{
    const Amounts capital{ComputeEmployedCapital().current, 0};
    if (!IsUsable(capital.current))
        return {};
    return PercentOf(Income(operatingProfit) + GetFinancialIncome(), capital, CNum1::Empty());
}

KeyFigureFormulas::Percent KeyFigureFormulas::ComputeEquityRatio() const
{
    const Amounts total = GetBalanceSheetTotal();
    if (!IsUsable(total.current) && !IsUsable(total.previous))
        return {};
    // A year without a balance sheet, as the year before a company's first, has no equity ratio: it prints empty, not as 0,0.
    return PercentOf(closing.framework == RuleSet::K2AnnualAccounts ? GetEquityAtYearEnd() : ComputeAdjustedEquity(), total,
                     CNum1::Empty());
}

KeyFigureFormulas::Percent KeyFigureFormulas::ComputeOperatingMargin() const
{
    return PercentOf(Income(operatingProfit), Income(netSales), 0);
}

KeyFigureFormulas::Percent KeyFigureFormulas::ComputeReturnOnEquity() const
{
    return PercentOf(Income(profitAfterFinancialItems), ComputeAdjustedEquity(), 0);
}

KeyFigureFormulas::Percent KeyFigureFormulas::ComputeReturnOnTotalCapital() const
{
    return PercentOf(GetProfitBeforeInterestCosts(), GetBalanceSheetTotal(), CNum1::Empty());
}

KeyFigureFormulas::Percent KeyFigureFormulas::ComputeReturnOnEmployedCapital() const
{
    return PercentOf(GetProfitBeforeInterestCosts(), ComputeEmployedCapital(), CNum1::Empty());
}

KeyFigureFormulas::Percent KeyFigureFormulas::ComputeQuickRatio() const
{
    const Amounts liquidAssets = Balance(u"Omsättningstillgångar") - Balance(u"Varulager m.m.") - Balance(u"Varulager mm");
    return PercentOf(liquidAssets, Balance(currentLiabilities), CNum1::Empty());
}

KeyFigureFormulas::Kronor KeyFigureFormulas::GetOperatingProfitFigure() const
{
    return InWholeKronor(Income(operatingProfit));
}

KeyFigureFormulas::Kronor KeyFigureFormulas::GetProfitAfterFinancialItemsFigure() const
{
    return InWholeKronor(Income(profitAfterFinancialItems));
}

KeyFigureFormulas::Kronor KeyFigureFormulas::GetNetSalesFigure() const
{
    return InWholeKronor(Income(netSales));
}

KeyFigureFormulas::Kronor KeyFigureFormulas::GetBalanceSheetTotalFigure() const
{
    return InWholeKronor(GetBalanceSheetTotal());
}
