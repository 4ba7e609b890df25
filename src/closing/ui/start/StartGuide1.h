// The guide's first step: the closing's name, its fiscal year and the years before it, an annual closing or an interim report, the rule
// set, the submission of the annual report, the appendix options and the language. The choices that belong to the closing are written
// into it when the page is left with OK; the dates are handed to the command through BasicData.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "closing/ui/start/GuidePage.h"

#include <optional>

class CBokfData;
class CPCombo;

class CStartGuide1 : public CStartGuidePage {
public:
    enum ReportChoice { AnnualClosing = 2600, InterimReport = 2601 };
    enum SubmissionChoice { NotChosen = -1, OnPaper = 0, Digital = 1 };

    explicit CStartGuide1(CBokfData& data, QWidget* parent = nullptr);

    // Set by the command before the page opens.
    QString startMonthDay = QStringLiteral("01-01");
    QString endMonthDay = QStringLiteral("12-31");
    int baseYear = 0;
    CPDate presetStart = CPDate::Unset();
    CPDate presetEnd = CPDate::Unset();
    /// The closing that the new one is carried over from, when it is.
    std::optional<PreviousClosing> earlier;
    CompanyType companyType = CompanyType::None;

    // The values, which the page keeps when the user comes back to it.
    CDString name;
    std::array<CDString, 4> starts;
    std::array<CDString, 4> ends;
    CDInt reportType{AnnualClosing};
    CDInt months;
    CDInt ruleSet;
    CDInt submission{NotChosen};
    CDInt incomeStatementAppendices;
    CDInt removeExternalAppendices;
    CDInt incomeAppendicesLast;
    /// The year end that the name was proposed from; empty once the user has given a name of their own.
    QString nameFromYearEnd;

    // After IdOk.
    bool recreateAnnualReport = false;
    bool applyPreviousSettings = false;
    bool recreateStatements = false;

    QString GetFiscalYearStartText() const { return starts[0]; }
    QString GetFiscalYearEndText() const { return ends[0]; }
    QString GetPrevYearStartText() const { return starts[1]; }
    QString GetPrevYearEndText() const { return ends[1]; }
    QString GetYearMinus2StartText() const { return starts[2]; }
    QString GetYearMinus2EndText() const { return ends[2]; }
    QString GetYearMinus3StartText() const { return starts[3]; }
    QString GetYearMinus3EndText() const { return ends[3]; }
    QString GetReportPeriodEnd() const;
    QString GetPrevYearReportPeriodEnd() const { return ComparisonPeriodEnd(1); }
    QString GetYearMinus2ReportPeriodEnd() const { return ComparisonPeriodEnd(2); }
    QString GetYearMinus3ReportPeriodEnd() const { return ComparisonPeriodEnd(3); }
    /// What the command stores as the new closing's periods.
    BasicData GetBasicData() const;
    bool IsLimitedCompany() const { return companyType == CompanyType::LimitedCompany; }
    bool IsInterim() const { return reportType.GetValue() == InterimReport; }

    /// The years as the import moved them, by whole years: the dates, the lists, and a name that is still the proposed year end.
    void MoveYears(int years);
    /// No year before the fiscal year, as for a company's first.
    void LeaveOutEarlierYears();
    /// The earlier years: each starts 12 months before the following one, and ends the day before it.
    void SetYearsBackText();

    void EndWithOK() override;
    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    bool OnCtrlStep(int id, int step) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    QString ComparisonPeriodEnd(int year) const;
    /// A name that is still the proposed year end follows a changed year end; one that the user wrote stays.
    void FollowYearEndWithName();
    void FillYearLists();
    void TakeEarlierYears();
    /// A year that starts the day after the earlier closing ended follows that closing's own years, shortened or extended as they
    /// were; any other start counts its earlier years back by whole years.
    void SetEarlierYears();
    void ShowEnglishChoice();
    bool ConfirmRuleSetChange(RuleSet earlierRules, RuleSet newRules, bool earlierDigital, bool newDigital);
    /// A report carried over from an interim report into a whole year, or the other way, is made anew for the new kind of closing,
    /// once the user agrees; false when the user does not.
    bool ConfirmClosingKindChange();
    void StoreInClosing();
    /// Whether each date field holds a date, or is an earlier year's field left empty; else the user is told and taken to the field.
    bool CheckTypedDates();

    CBokfData& data;
    CPCombo* startList = nullptr;
    CPCombo* endList = nullptr;
    bool firstOpening = true;
    // The years before the new one, from the closing carried over, and the day on which the new one follows them.
    std::array<QString, 4> carriedStarts, carriedEnds;
    QString followingStart;
    // The start that the end and the earlier years shown go with: leaving the start's field without changing it keeps an end or an
    // earlier year that the user typed since. None until the page has first been opened.
    std::optional<QString> startOfYears;
    bool guideResetWasSet = false;
    bool wasK2 = false;
};
