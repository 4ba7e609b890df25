#pragma once

// Every plain setting of a closing. The initial values are those of a new closing; the data-bound members can be bound to controls.

#include "Util/PUtil/values/DDate.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "Util/PUtil/values/Num.h"
#include "closing/model/AmountUnit.h"

#include <QList>

#include <array>

struct FiscalYear {
    // No date is set.
    FiscalYear();

    // Unless it runs from 1 January to 31 December.
    bool IsBroken() const;

    CDDate start;
    CDDate periodEnd; // the balance date: before the end in an interim report
    CDDate end;
};

// The ids of the statement rows that take a year's rounding differences.
struct RoundingRows {
    static constexpr int none = -1;

    int assets = none;
    int equityAndLiabilities = none;
    int incomeStatement = none;

    bool operator==(const RoundingRows&) const = default;
};

// What the user has entered on a row of the income statement by function.
struct FunctionRow {
    CNum2E Distribution{};
    CNum2E DistributionPrev{};
    bool ShowZero = false;
    QString Text{}; // Swedish, "^^", English
};

using ClosingFunctionRows = std::array<FunctionRow, 24>;

// The texts of the rows by function, as the law's layout names them under every rule set.
ClosingFunctionRows DefaultFunctionRows();

// A group of rows that an abbreviated statement shows as one.
struct StandardGroup {
    enum class Kind { IncomeStatement = 1, BalanceSheet = 2 };

    QString caption; // where a loss has a caption of its own, it follows after a tab
    QString englishCaption;
    QString intervals;
    Kind kind = Kind::BalanceSheet;
};

// The first is the gross result, whose captions are saved with the closing.
using StandardGroups = std::array<StandardGroup, 13>;

StandardGroups DefaultStandardGroups();

// Who locked or exported something, and when.
struct EventStamp {
    CDString who;
    CDString when;
};

// In the order of the closing file.
struct EventStamps {
    EventStamp closingLocked;
    EventStamp annualReportLocked;
    EventStamp exportedToPrograms;
    EventStamp transactionsExportedToSie;
    EventStamp transactionsExportedToBookkeeping;
    EventStamp auditBasisExported;
    EventStamp closingSent;
    CDString single;
    EventStamp further1; // shown in the history
    EventStamp further2;
};

struct AppendixTreeFlags {
    bool incomeStatementAppendicesMade = false;
    bool makeIncomeStatementAppendices = false;
    bool removeExternalAppendices = false; // not saved
    bool incomeStatementAppendicesLast = true;
};

struct RecentAppendix {
    int kind = -1;
    int index = -1;

    bool operator==(const RecentAppendix&) const = default;
};

struct ClosingSettings {
    ClosingSettings();
    virtual ~ClosingSettings() = default;
    ClosingSettings(const ClosingSettings&) = default;
    ClosingSettings& operator=(const ClosingSettings&) = default;

    // The closing and its years.
    CDString closingName;
    std::array<FiscalYear, 4> years; // the closing's own, then one, two and three years back
    ClosingKind closingKind = ClosingKind::None;
    LegalBasis legalBasis = LegalBasis::BookkeepingAct;
    CDInt closingLocked;
    CDInt annualReportLocked;
    EventStamps eventStamps;

    // The bookkeeping.
    ChartType chartVersion = ChartType::None;
    CPDate mappingTableDate;
    AccountingProgram accountingProgram = AccountingProgram::SieFiles;
    QString linkedCompanyPath;
    QString sieSources; // the SIE 2 file, a tab, the SIE 4 file
    CDInt usesCostCentres;
    CDInt usesProjects;
    CDInt usesEmployees;
    CDInt usesSubAccounts;
    // The vouchers of the bookkeeping's file that the import left out, kept beside the data file for the closing check.
    int vouchersNotImported = 0;

    // The series of the closing transactions, and of those that are not to be booked.
    CDString voucherSeries;
    CDInt voucherStartNumber;
    CDInt separateUnbookedSeries;
    CDString unbookedSeries;
    CDInt unbookedStartNumber;

    // Appendices and actions.
    CDInt mainAppendicesNumbered;
    AppendixTreeFlags appendixTreeFlags;
    bool newYearDone = false;
    QList<RecentAppendix> recentAppendices; // the latest first
    CDString actionsNote1;
    CDString actionsNote2;

    // The statements.
    RuleSet framework = RuleSet::K2;
    IncomeStatementType incomeStatementType = IncomeStatementType::ByNature;
    BalanceSheetType balanceSheetType = BalanceSheetType::Full;
    CDString rrHeadingSuffix;
    CDString rrHeadingSuffixPrev;
    RoundingRows roundingRows;
    RoundingRows roundingRowsPrev;
    StandardGroups standardGroups = DefaultStandardGroups();
    QString shareCountText = QStringLiteral("xx aktier");
    ClosingFunctionRows functionRows = DefaultFunctionRows();
    int functionTemplateIndex = -1;
    CDInt distributionKeysUsed;

    // The annual report.
    bool reportTypeChosen = false;
    ReportKind reportKind = ReportKind::NotChosen;
    CDInt largerCompany;
    CDInt groupParent;
    CDInt groupSubsidiary;
    CDInt annualReportInEnglish;
    AmountUnit amountUnit = AmountUnit::Kr;
    AmountUnit dispositionUnit = AmountUnit::Kr;
    AmountUnit overviewUnit = AmountUnit::Kr;
    OverviewPlacement overviewPlacement = OverviewPlacement::Standard;
    CDDate agmDate;
    bool k2ReportAlternatives = false;         // built under K2, though the rule set has changed since
    bool electronicK2Filing = false;           // filed in the older electronic form
    bool electronicReportAlternatives = false; // built with the alternatives of that form
    QString linkRefText;                       // the template last used for linking references
    bool linkRefFlag = false;                  // that one is chosen, not the standard template

    // The audit.
    CDInt hasAuditor;
    CDInt auditorChoice; // 0 a person, 1 a firm
    CDString auditFirmName;
    CDDate auditReportDate;
    QString auditNoteDeviationText;

    // Digital submission.
    bool digitalClosing = false;
    bool digitalSubmission = false;
    CDString submitterIdNumber; // not saved
    QString submissionResult1;  // the authority's identifier
    QString submissionResult2;  // date and time
    QString submissionResult3;  // the user's signature

    // Choices that pages remember. Only the last is saved.
    int appendixListView = 3;
    int templatePageView = 0;
    int controlBalanceView = 0;
    int checkPageSelection = 0;

    // Saved and read back, and otherwise unused.
    int spareSetting1 = 0;
    int spareSetting2 = 2;
    CDString extraText1;
    CDString extraText2;

    FiscalYear& ThisYear() { return years[0]; }
    const FiscalYear& ThisYear() const { return years[0]; }
    FiscalYear& PreviousYear() { return years[1]; }
    const FiscalYear& PreviousYear() const { return years[1]; }
    bool HasNoPreviousYear() const;
    // A year's dates as typed under "Grunduppgifter"; a year before last year whose dates are not typed runs, as the new closing's
    // guide proposes it, from twelve months before the start of the year after it up to the day before that start. The digital report
    // needs them for last year's opening balances, which are the closing balances of the year before, also in a closing that was
    // made before the guide asked for them.
    FiscalYear ReportYear(size_t yearsBack) const;

    // A digital closing is submitted digitally, with full statements.
    void SetDigitalClosing(bool digital);
    // Puts it first; one without a kind or an index is passed over.
    void AddRecentAppendix(RecentAppendix appendix);

    // "Bolaget har revisor"; the closing's company answers also for a company form that must have one.
    virtual bool HasAuditor() const;
    bool IsAuditorAFirm() const;
    // The company has an auditor, and it is a firm.
    bool IsAuditFirmChosen() const;

    int GetUnitDivisor() const { return UnitDivisor(amountUnit); }
    int GetUnitDivisor2() const { return UnitDivisor(dispositionUnit); }
    int GetUnitDivisor3() const { return UnitDivisor(overviewUnit); }

    // The chart's name in SIE files, and the base name of its files.
    QString GetChartTypeName() const;
    QString GetChartFileBase() const;

    // The year of the fiscal year's end times ten, plus the declaration period: 20174.
    int GetTaxPeriodCode() const;
    int GetDeclarationPeriod() const;
    // In per cent.
    CNum2 GetCorporateTaxRate() const;
    CNum2 GetPreviousYearCorporateTaxRate() const;
};

int DeclarationPeriodOfMonth(int month);
// For a fiscal year that starts on the date; 0 without a date.
CNum2 CorporateTaxRateForDate(const CPDate& date);
