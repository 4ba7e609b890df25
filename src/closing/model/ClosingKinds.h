#pragma once

// The choices that describe a company and its closing. The numbers are stored in files.

enum class CompanyType {
    None = 0,
    LimitedCompany = 1, // or an economic association
    NonProfit = 2,      // or a foundation
    Partnership = 3,
    SoleTrader = 4
};

enum class ChartType { None = 0, Bas95 = 1, EuBas = 2, Ne2007 = 3 };

enum class RuleSet { K2AnnualAccounts = 0, K2 = 2, K3 = 3 };

// The period that the closing covers.
enum class ClosingKind { None = 0, Annual = 1, Interim = 2 };

// The document that is made of the closing.
enum class ReportKind { NotChosen = -1, AnnualReport = 0, AnnualAccounts = 1, InterimReport = 2 };

// Every stored value but AnnualReportAct means the bookkeeping act.
enum class LegalBasis { BookkeepingAct = 0, AnnualReportAct = 2 };

enum class IncomeStatementType { ByNature = 0, ByFunction = 1, Abbreviated = 2 };

enum class BalanceSheetType { Full = 0, Abbreviated = 2 };

enum class AccountingProgram { SieFiles = 0, Torvik = 1, Pallas = 2 };

enum class OverviewPlacement { Standard = 1, Alternative = 2 };

enum class Year { Current, Previous };

enum class Language { Swedish, English };
