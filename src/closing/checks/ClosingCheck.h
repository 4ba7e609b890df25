#pragma once

// The closing check without its window. It runs the groups of checks in their fixed order into one result list, keeps the done marks
// that the user makes, and leaves the closing as it was, but for the appendices computed before the last booking, which it first
// computes as opening them would. The closing-check page shows such a run; the start page, the print centre, digital submission and
// locking make one only to count.

#include "blocks/engine/checks/CheckList.h"
#include "closing/checks/ReportChecks.h"
#include "closing/checks/SubmissionChecks.h"

class CBokfData;

// What the check finds around the closing. Each is absent until its product is installed.
struct CheckEnvironment {
    ISubmissionCollector* submission = nullptr; // without one, the check reads the annual report itself
    BureauProduct bureau = BureauProduct::Absent;
};

enum class CheckScope { All, DigitalSubmissionOnly };

// The list's filter, which the closing stores.
enum class CheckFilter { All = 0, Active = 1, Done = 2 };

class ClosingCheck {
public:
    explicit ClosingCheck(CBokfData& data, CheckEnvironment environment = {});

    // Adds the groups to the findings, each after its heading. A group that runs leaves its heading also when it finds nothing.
    void RunChecks(CheckScope scope = CheckScope::All);
    void CheckDigitalSubmission();
    void CheckChartOfAccounts();
    void CheckVallkorAppendices();
    void CheckBalanceAndIncomeStatement(bool balanceSheet, bool incomeStatement);
    void CheckUncheckedAppendices();
    void CheckAnnualReport();
    void CheckVallkorTransactions();
    void CheckBookkeepingVouchers();
    void CheckGeneralActions();
    void CheckAnnualReportActions();
    void CheckAppendixActions();

    // Runs everything in the scope anew. The done marks are those of the findings as they stood, or the closing's before the first run,
    // so that a rerun loses no mark made since the last save.
    void RerunChecks(CheckScope scope = CheckScope::All);
    // Into the closing's marks; none when nothing was found. Not saving them (the page's "Avbryt") keeps the closing's as they were. A
    // rerun of some checks only keeps the closing's marks of the findings that it did not look for.
    void SaveDoneMarks();

    enum class MarkResult { Toggled, ErrorRefused, Locked };
    // Marks a warning done, or no longer done. An error cannot be marked, and a locked closing asks first.
    MarkResult ToggleDone(CCheck& finding);

    CCheckList& GetFindings() { return findings; }
    const CCheckList& GetFindings() const { return findings; }
    bool HasOnlyHeaders() const { return findings.HasOnlyHeaders(); }
    CheckCounts CountErrorsAndWarnings() const { return findings.CountErrorsAndWarnings(); }
    // The findings that the filter and the two severity switches let through, headings left out.
    std::vector<const CCheck*> Visible(CheckFilter filter, bool errors, bool warnings) const;

private:
    void AddHeading(QStringView title);
    // What the digital submission would read of the annual report.
    SubmissionData CollectReport();
    BureauProduct Bureau() const;

    CBokfData& data;
    CheckEnvironment environment;
    CCheckList findings;
    bool hasRun = false;
    CheckScope rerunScope = CheckScope::All;
};

// A run without a window, with the closing's done marks, counted.
CheckCounts CountClosingCheckResults(CBokfData& data, const CheckEnvironment& environment = {}, CheckScope scope = CheckScope::All);

// What the start page shows under its links: the findings of one subject, each its text, a blank and its detail text.
enum class FindingSubject { Mapping, Statements };
QStringList SummarizeFindings(CBokfData& data, FindingSubject subject);
