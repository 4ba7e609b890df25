/*
 * Collects the basic data of a new closing: its name, fiscal years, report type, rule set and form
 * of submission. The years are held as text in starts and ends, index 0 for the new year and 1 to
 * 3 for the years before it. Opening the page fills them from proposals or from an earlier
 * closing, each committed field then adjusts those that depend on it, and Next checks everything,
 * asks what is to be made anew and stores the choices in the closing. A few settings, such as the
 * report in English, are written to the closing while the page is still open.
 */
#include "closing/ui/start/StartGuide1.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/values/Calendar.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "closing/ui/start/CompanyRegister.h"
#include "exchange/web/SubmissionVersionService.h"
#include "report/annual/control/ReportCtrl.h"

namespace {

enum Control {
    Name = 1697,
    Start = 1959,
    End = 1968,
    PreviousStart = 1972,
    PreviousEnd = 1304,
    Months = 2751,
    AnnualAccounts = 8153,
    K2 = 8154,
    K3 = 8155,
    DigitalButton = 2939,
    PaperButton = 8191,
    SubmissionGroup = 8192,
    IncomeAppendices = 2937,
    RemoveExternal = 2938,
    IncomeLast = 2941,
    English = 9610,
    RuleInfo = 9577,
    YearInfo = 9578,
};

constexpr int basicDataTemplate = 121;
// Limits the carried-over, the stepped and the typed number of months alike.
constexpr int longestInterim = 18;

// Text that is no date is kept, only trimmed, so that CheckTypedDates can quote it and the user
// can correct it.
QString Normalized(const QString& text)
{
    const CPDate date(text);
    return date.HasDate() ? date.ToString() : text.trimmed();
}

CPDate DateOf(const QString& text)
{
    return CPDate(text);
}

// The year's end in the given year. A year that ends on a month's last day ends on it every year, in February too: a year ended
// 2028-02-29 is followed by one that ends 2029-02-28, and one ended 2031-02-28 by one that ends 2032-02-29.
QString YearEndIn(int year, QStringView monthDay, int baseYear)
{
    const int month = monthDay.left(2).toInt();
    const int day = monthDay.mid(3).toInt();
    const int days = DaysInMonth(year, month);
    // Anything that is not MM-DD with an existing month and a day from 1 is joined to the year as
    // it stands.
    if (monthDay.size() != 5 || monthDay[2] != u'-' || day < 1 || days < 1)
        return QString("%1-%2").arg(year).arg(monthDay);
    // The base year decides whether the day is a month's last. "02-28" with base year 2031 is, and
    // gives 2032-02-29; with base year 2032 it is not, and stays the 28th in every year.
    const bool monthEnd = day >= DaysInMonth(baseYear, month);
    return CPDate(year, month, monthEnd ? days : std::min(day, days)).ToString();
}

// A start that is no date gives an empty text, which the page treats as a year left out.
QString YearsBack(const CPDate& start, int years)
{
    return start.HasDate() ? start.AddMonths(DateDirection::Backward, 12 * years).ToString() : QString();
}

} // namespace

// Keeps a reference to the data and writes to it, so the data must outlive the page.
CStartGuide1::CStartGuide1(CBokfData& data, QWidget* parent) : CStartGuidePage(parent), data(data)
{
    ruleSet = static_cast<int>(data.books.closing.framework);
    // Empty differs from 0 here: it tells that no number has been given, and choosing an interim
    // report then proposes 6.
    months.SetEmpty();
}

void CStartGuide1::Build()
{
    using namespace ui;
    SetTemplate(basicDataTemplate, u"Nytt Vallkor - steg 1: Grunduppgifter");
    // One group whose two options sit on different rows, because the number of months belongs on
    // the line of the interim option.
    RadioGroup report(reportType);
    // Two columns, so that the page keeps within a screen 720 high also with every check box shown.
    const Item fiscalYear =
        Column{Form{{u"Namn på &vallkoret:", Edit(Name, name).MaxLength(40).Width(30)}},
               Group(u"Räkenskapsår", Column{Info(YearInfo, u"SGuide1_5"),
                                             Form{{u"&Från:", Row{EditCombo(Start, starts[0]).Into(startList).Width(14), Label(u"&till:"),
                                                                  EditCombo(End, ends[0]).Into(endList).Width(14), Spring()}},
                                                  {u"Föregående &år:", Row{Edit(PreviousStart, starts[1]).Width(11), Label(u"ti&ll:"),
                                                                           Edit(PreviousEnd, ends[1]).Width(11), Spring()}}}}),
               Group(u"Typ av vallkor", Column{report.Option(AnnualClosing, u"Å&rsbokslut/årsredovisning", AnnualClosing),
                                               Row{report.Option(InterimReport, u"&Delårsrapport för", InterimReport),
                                                   WithSpin(Edit(Months, months).Width(4)), Label(u"månader"), Spring()}}),
               Stretch(Spring())};
    // The numbers of the rule-set options are cast straight to RuleSet when they are stored, so
    // they must stay equal to that enum's values.
    const Item choices = Column{
        Group(u"Regelverk",
              Column{Info(RuleInfo, u"SGuide1_4MEDK3"),
                     Radios(ruleSet,
                            {{AnnualAccounts, u"Årsbokslut enligt BFNAR 2017:3", 0}, {K2, u"K&2, mindre företag", 2}, {K3, u"K&3", 3}})}),
        Group(u"Inlämning av årsredovisning",
              Radios(submission, {{DigitalButton, u"D&igital inlämning", 1}, {PaperButton, u"&Pappersinlämning", 0}}, Qt::Horizontal))
            .Id(SubmissionGroup),
        Check(IncomeAppendices, u"&Skapa även bilagor till resultaträkning", incomeStatementAppendices),
        Check(RemoveExternal, u"&Ta bort externa bilagor från fg år", removeExternalAppendices),
        Check(IncomeLast, u"Placera RR-bilagor efter BR-bilagor", incomeAppendicesLast).Hidden().Enabled(false),
        Check(English, u"Årsredovisning på &engelska", data.books.closing.annualReportInEnglish),
        Stretch(Spring())};
    SetLayout(Column{Row{fiscalYear, choices}, Stretch(Spring()), GuideButtons(Back::None)});
}

// Offers four years, from the one before the base year to two after it, and adds the preset start
// when there is one. Proposals are put into the fields only where nothing has been given, so a
// page shown again keeps what the user entered.
void CStartGuide1::FillYearLists()
{
    startList->ResetContent();
    endList->ResetContent();
    const bool preset = presetStart.HasDate() && presetEnd.HasDate();
    if (preset)
        startList->AddItem(presetStart.ToString());
    // The loop counts the years in which the fiscal years end. With "07-01" and "06-30" the start
    // comes later in the calendar than the end, so the year ending 2024-06-30 starts 2023-07-01.
    // MM-DD texts compare in calendar order.
    const bool startAfterEnd = startMonthDay > endMonthDay;
    for (int year = baseYear - 1; year <= baseYear + 2; ++year) {
        const QString start = QString("%1-%2").arg(startAfterEnd ? year - 1 : year).arg(startMonthDay);
        const QString end = YearEndIn(year, endMonthDay, baseYear);
        // The preset start is already in the list and must not appear twice.
        if (preset && start != presetStart.ToString()) {
            if (presetStart.ToString() > start)
                startList->InsertItem(0, start);
            else
                startList->AddItem(start);
        }
        endList->AddItem(end);
        // With neither an earlier closing nor a preset to go by, the base year itself is proposed,
        // and only at the first opening.
        if (firstOpening && !earlier && !preset && year == baseYear) {
            starts[0] = start;
            ends[0] = end;
        }
    }
    if (QString(starts[0]).isEmpty() && preset) {
        starts[0] = presetStart.ToString();
        ends[0] = presetEnd.ToString();
    }
    startList->SelectText(starts[0]);
    endList->SelectText(ends[0]);
}

// Moves all four years, the base year and the preset by the same number of years, backward when
// the number is negative. Empty years stay empty.
void CStartGuide1::MoveYears(int years)
{
    constexpr int monthsOfYear = 12;
    const DateDirection direction = years < 0 ? DateDirection::Backward : DateDirection::Forward;
    const int months = monthsOfYear * std::abs(years);
    // Must be settled before the dates move, while the name can still be compared with the old
    // year end.
    const bool nameFollows = QString(name) == QString(ends[0]);
    for (size_t year = 0; year < starts.size(); ++year) {
        const CPDate start = DateOf(starts[year]);
        const CPDate end = DateOf(ends[year]);
        starts[year] = start.HasDate() ? start.AddMonths(direction, months).ToString() : QString();
        // The end is moved by way of the day after it, so a month end stays a month end:
        // 2023-02-28 becomes 2023-03-01, one year on 2024-03-01, and less a day 2024-02-29.
        ends[year] = end.HasDate() ? ((end + 1).AddMonths(direction, months) - 1).ToString() : QString();
    }
    baseYear += years;
    if (presetStart.HasDate() && presetEnd.HasDate()) {
        presetStart = presetStart.AddMonths(direction, months);
        presetEnd = (presetEnd + 1).AddMonths(direction, months) - 1;
    }
    if (nameFollows)
        name = QString(ends[0]);
    // Without this the next commit of the start field would see a changed start and work out the
    // end and the earlier years again.
    startOfYears = QString(starts[0]);
}

// Needs an earlier closing to be set. A closing for 2023-01-01 to 2023-12-31 becomes year 1 here,
// and the new year is proposed as 2024-01-01 to 2024-12-31, with that last date as its name. If
// the earlier closing has no end date, the new year is left empty.
void CStartGuide1::TakeEarlierYears()
{
    // The years of the closing carried over are in the closing, one step behind.
    const auto& years = data.books.closing.years;
    for (int year = 3; year >= 1; --year) {
        starts[year] = years[year - 1].start.HasDate() ? years[year - 1].start.ToString() : QString();
        ends[year] = years[year - 1].end.HasDate() ? years[year - 1].end.ToString() : QString();
    }
    const CPDate earlierEnd = years[0].end;
    const CPDate start = earlierEnd.HasDate() ? earlierEnd + 1 : CPDate::Unset();
    starts[0] = start.HasDate() ? start.ToString() : QString();
    ends[0] = start.HasDate() ? (start.AddMonths(DateDirection::Forward, 12) - 1).ToString() : QString();
    for (int year = 1; year <= 3; ++year) {
        // Copies for SetEarlierYears, which can then bring the real years back after the user has
        // tried another start.
        carriedStarts[year] = starts[year];
        carriedEnds[year] = ends[year];
    }
    // The one start for which the carried years are the right ones.
    followingStart = starts[0];
    name = QString(ends[0]);
    if (earlier->kind != ClosingKind::None)
        reportType = earlier->kind == ClosingKind::Annual ? AnnualClosing : InterimReport;
    // An interim report carried over covers the same months as the one before it, unless the user says otherwise.
    if (IsInterim() && earlier->months >= 1 && earlier->months <= longestInterim)
        months = earlier->months;
}

void CStartGuide1::OnInitDialog()
{
    // Must be read before OnCtrlCommitted is called further down, since that clears the flag.
    guideResetWasSet = data.books.closing.electronicK2Filing;
    wasK2 = data.books.closing.framework == RuleSet::K2;
    ruleSet = static_cast<int>(data.books.closing.framework);
    // Comes before the lists are filled, because FillYearLists selects starts[0] and ends[0] in
    // them.
    if (firstOpening && earlier)
        TakeEarlierYears();
    FillYearLists();
    // The name follows the year end only if the two are equal now; a name of its own is left
    // alone.
    nameFromYearEnd = QString(name) == QString(ends[0]) ? QString(ends[0]) : QString();

    if (earlier)
        submission = earlier->digitalSubmission ? Digital : OnPaper;
    // Overrides what the earlier closing gave: only a limited company has a choice of submission,
    // so for others it is hidden and not set.
    if (!IsLimitedCompany()) {
        submission = NotChosen;
        ShowItem(SubmissionGroup, false);
    }
    const AppendixTreeFlags& flags = data.books.closing.appendixTreeFlags;
    incomeStatementAppendices = flags.makeIncomeStatementAppendices ? 1 : 0;
    incomeAppendicesLast = flags.incomeStatementAppendicesLast ? 1 : 0;
    bool hasOuterAppendices = false;
    for (const CBilageNodeInfo& node : data.appendixTree.Nodes())
        hasOuterAppendices = hasOuterAppendices || node.appendixType == AppendixType::Paper ||
                             node.appendixType == AppendixType::Embedded || node.appendixType == AppendixType::ExternalDocument;
    const bool removable = earlier && hasOuterAppendices;
    // A hidden check box must not stay ticked, or StoreInClosing would store a choice that the
    // user cannot see.
    if (!removable)
        removeExternalAppendices = 0;
    ShowItem(RemoveExternal, removable);
    // Once the earlier closing has made these appendices, the choice is locked.
    EnableItem(IncomeAppendices, !(earlier && flags.makeIncomeStatementAppendices));
    OnCtrlChanged(NoCtrlId);
    // With no previous year given, committing the start works out the earlier years from it.
    if (firstOpening && QString(starts[1]).isEmpty() && QString(ends[1]).isEmpty())
        OnCtrlCommitted(Start);
    // A commit without a field applies the rules that hold for the whole page, such as which
    // submission buttons can be used.
    OnCtrlCommitted(NoCtrlId);
    startOfYears = QString(starts[0]);
    // Cleared last, since both FillYearLists and the commit of the start above behave differently
    // at the first opening.
    firstOpening = false;
}

// Keeps the name equal to the year end until the user changes it. A name of "2024-12-31" turns
// into "2025-06-30" along with the end; once it reads something else, nameFromYearEnd is emptied
// and later changes of the end leave the name alone. While the end is no valid date the name
// stays, but goes on following.
void CStartGuide1::FollowYearEndWithName()
{
    if (nameFromYearEnd.isEmpty() || QString(name) != nameFromYearEnd) {
        nameFromYearEnd.clear();
        return;
    }
    if (DateOf(ends[0]).HasDate()) {
        nameFromYearEnd = QString(ends[0]);
        name = nameFromYearEnd;
    }
}

void CStartGuide1::OnCtrlChanged(int id)
{
    CStartGuidePage::OnCtrlChanged(id);
    // A name of nothing but spaces counts as missing.
    EnableItem(IdOk, !name.trimmed().isEmpty());
    if (auto* field = GetItem<QLineEdit>(Months))
        field->setReadOnly(!IsInterim());
}

bool CStartGuide1::OnCtrlQueryChange(int id, ChangeKind kind)
{
    // Only this direction is refused. Choosing digital submission for an interim report is let
    // through, and OnCtrlCommitted then turns the report type to a whole year.
    if (id == InterimReport && submission.GetValue() == Digital) {
        PMessageBoxWarning(u"Denna inställning får inte ändras vid digital inlämning");
        return false;
    }
    // The submission service must still take the format that the program writes; where it cannot be reached, the user decides.
    if (id == DigitalButton && submission.GetValue() != Digital && !CheckDigitalSubmissionAllowed(data.books))
        return false;
    // Refused without a message: the number of months means nothing for a whole year.
    if (id == Months && !IsInterim())
        return false;
    return CStartGuidePage::OnCtrlQueryChange(id, kind);
}

// Steps the number of months and returns true when the step was for that field and has been dealt
// with. An empty field becomes 1 whichever way the step goes.
bool CStartGuide1::OnCtrlStep(int id, int step)
{
    if (id != Months || !IsInterim())
        return false;
    if (!months.HasValue()) {
        months = 1;
    } else {
        const int next = months.GetValue() + step;
        // Keeps the number within 1 and 18: 18 and a step up gives 19, which is cut to 18, while 1
        // and a step down gives 0, which is ignored so that 1 remains.
        if (next != 0)
            months = next >= longestInterim + 1 ? longestInterim : next < 0 ? 1 : next;
    }
    OnCtrlChanged(Months);
    return true;
}

// Empties the three earlier years but not the copies of the carried ones, so SetEarlierYears can
// still bring those back if the start is changed.
void CStartGuide1::LeaveOutEarlierYears()
{
    for (int year = 1; year <= 3; ++year) {
        starts[year] = QString();
        ends[year] = QString();
    }
}

// Works out three earlier years of twelve months each. A start of 2024-07-01 gives 2023-07-01 to
// 2024-06-30 as year 1 and 2022-07-01 to 2023-06-30 as year 2. The loop must run upward, because
// each end is taken from the start just set for the year after it. A start that is no date empties
// all three.
void CStartGuide1::SetYearsBackText()
{
    const CPDate start = DateOf(starts[0]);
    for (int year = 1; year <= 3; ++year) {
        starts[year] = YearsBack(start, year);
        // The day before the following year's start, so that no day falls between two years.
        const CPDate following = DateOf(starts[year - 1]);
        ends[year] = following.HasDate() ? (following - 1).ToString() : QString();
    }
}

// Uses the carried years only when the new year starts right after the earlier one, and otherwise
// counts back twelve months at a time. This preserves years of other lengths: after a year from
// 2022-07-01 to 2023-12-31, the start 2024-01-01 gives back that year, where counting would give
// 2023-01-01 as its start.
void CStartGuide1::SetEarlierYears()
{
    if (!earlier || followingStart.isEmpty() || QString(starts[0]) != followingStart || carriedStarts[1].isEmpty() ||
        carriedEnds[1].isEmpty()) {
        SetYearsBackText();
        return;
    }
    for (int year = 1; year <= 3; ++year) {
        starts[year] = carriedStarts[year];
        ends[year] = carriedEnds[year];
    }
}

// Under K3 the report cannot be in English with digital submission, nor when the closing carried
// over has digitalClosing set. The choice is then cleared in the closing at once, not just
// disabled.
void CStartGuide1::ShowEnglishChoice()
{
    CDInt& english = data.books.closing.annualReportInEnglish;
    const bool k3 = ruleSet.GetValue() == static_cast<int>(RuleSet::K3);
    const bool blocked = k3 && (submission.GetValue() == Digital || (earlier && data.books.closing.digitalClosing));
    if (blocked)
        english = 0;
    EnableItem(English, !blocked);
}

void CStartGuide1::OnCtrlCommitted(int id)
{
    CStartGuidePage::OnCtrlCommitted(id);
    ShowEnglishChoice();
    const int rules = ruleSet.GetValue();
    // An interim report under K2 cannot be digital here, so paper is filled in when nothing has
    // been chosen.
    if (rules == static_cast<int>(RuleSet::K2) && IsInterim() && submission.GetValue() == NotChosen)
        submission = OnPaper;
    if (submission.GetValue() == Digital && IsInterim())
        reportType = AnnualClosing;
    switch (id) {
    case Start: {
        starts[0] = Normalized(starts[0]);
        // Leaving the field without a new date must not overwrite an end or earlier years that the
        // user has edited.
        if (startOfYears == QString(starts[0]))
            break;
        startOfYears = QString(starts[0]);
        const CPDate start = DateOf(starts[0]);
        // At the first opening from the bureau product the end that came with the start is kept;
        // after that a new start moves the end, so 2024-05-01 gives 2025-04-30.
        const bool bureauFirst = firstOpening && !data.books.startData.IsStandalone();
        if (start.HasDate() && !bureauFirst)
            ends[0] = (start.AddMonths(DateDirection::Forward, 12) - 1).ToString();
        SetEarlierYears();
        break;
    }
    case End: ends[0] = Normalized(ends[0]); break;
    case PreviousStart:
    case PreviousEnd:
        starts[1] = Normalized(starts[1]);
        ends[1] = Normalized(ends[1]);
        // Emptying both dates of the previous year means that there are no earlier years, so the
        // two before it go too.
        if (QString(starts[1]).isEmpty() && QString(ends[1]).isEmpty())
            for (int year = 2; year <= 3; ++year) {
                starts[year] = QString();
                ends[year] = QString();
            }
        break;
    case InterimReport:
        // Proposes half a year when there is no usable number, and leaves one that was already
        // given.
        if (!months.HasValue() || months.GetValue() < 1)
            months = 6;
        data.books.closing.electronicK2Filing = false;
        break;
    default: break;
    }
    // Only K2 and K3 have a form of submission. Under another rule set the choice is dropped, and
    // going back to K2 or K3 does not restore it, so EndWithOK asks for it.
    const bool submissionApplies = rules == static_cast<int>(RuleSet::K2) || rules == static_cast<int>(RuleSet::K3);
    EnableItem(DigitalButton, submissionApplies && IsLimitedCompany());
    EnableItem(PaperButton, submissionApplies && IsLimitedCompany());
    if (!submissionApplies)
        submission = NotChosen;
    EnableItem(IncomeLast, false);
    data.books.closing.electronicK2Filing = false;
    // A count that names no month stays as typed, for "Nästa >>" to name it and put the cursor on it; raised to 1 in silence it
    // would make a report of one month that nobody asked for.
    if (months.HasValue() && months.GetValue() > longestInterim)
        months = longestInterim;
    // Runs after the dates have settled and before OnCtrlChanged, which enables Next according to
    // the name.
    FollowYearEndWithName();
    OnCtrlChanged(NoCtrlId);
}

// For an interim report an empty text means that the months and dates name no period; EndWithOK
// stops on that.
QString CStartGuide1::GetReportPeriodEnd() const
{
    return IsInterim() ? InterimPeriodEnd(DateOf(starts[0]), DateOf(ends[0]), months.GetValue()) : QString(ends[0]);
}

QString CStartGuide1::ComparisonPeriodEnd(int year) const
{
    if (!IsInterim())
        return ends[year];
    // The same months of each earlier year, whatever the closing carried over covered: an interim report set beside a whole year,
    // or beside fewer or more months than its own, compares nothing. The months proposed are the earlier interim report's.
    return InterimPeriodEnd(DateOf(starts[year]), DateOf(ends[year]), months.GetValue());
}

// To be called once EndWithOK has gone through, since that is where the three flags about what to
// make anew are decided.
BasicData CStartGuide1::GetBasicData() const
{
    BasicData basics;
    basics.name = name.trimmed();
    basics.kind = IsInterim() ? ClosingKind::Interim : ClosingKind::Annual;
    const QString periodEnds[] = {GetReportPeriodEnd(), GetPrevYearReportPeriodEnd(), GetYearMinus2ReportPeriodEnd(),
                                  GetYearMinus3ReportPeriodEnd()};
    // Each year has its start, the end of the reported period and the end of the fiscal year. For
    // a whole-year closing the last two are the same.
    for (int year = 0; year < 4; ++year)
        basics.years[year] = {DateOf(starts[year]), DateOf(periodEnds[year]), DateOf(ends[year])};
    basics.recreateAnnualReport = recreateAnnualReport;
    basics.applyPreviousSettings = applyPreviousSettings;
    basics.recreateStatements = recreateStatements;
    return basics;
}

// Returns false when the user cancels, and then changes no flag. A change to digital submission is
// asked about first: it makes everything anew, which covers a change of rule set as well, so there
// is only one question.
bool CStartGuide1::ConfirmRuleSetChange(RuleSet earlierRules, RuleSet newRules, bool earlierDigital, bool newDigital)
{
    const bool hasReport = data.GetReport().GetDataDoc() != nullptr;
    // Returns true so that it can follow the answer after &&: the flags are set only when the user
    // has agreed.
    const auto recreateAll = [this] {
        recreateAnnualReport = applyPreviousSettings = recreateStatements = true;
        return true;
    };
    if (newDigital && newDigital != earlierDigital) {
        const QString text =
            QString("Om du byter uppställning till årsredovisning med digital inlämning kommer ") +
            (hasReport ? "årsredovisning, balans- och resultaträkningar att skapas om." : "balans- och resultaträkningar att skapas om.");
        return PMessageBoxQuestion(text, u"&OK;&Avbryt", 1, 2) == 1 && recreateAll();
    }
    if (earlierRules == newRules)
        return true;
    const auto isK = [](RuleSet rules) { return rules == RuleSet::K2 || rules == RuleSet::K3; };
    // A change to or from K2 or K3 always makes the statements anew, so keeping them is not
    // offered.
    if (isK(earlierRules) || isK(newRules)) {
        const QStringView text =
            hasReport
                ? u"Vallkoret du baserar på har ett annat regelverk. Årsredovisning, balans- och resultaträkningar kommer att skapas om."
                : u"Vallkoret du baserar på har ett annat regelverk. Balans- och resultaträkningar kommer att skapas om.";
        return PMessageBoxQuestion(text, u"&OK;&Avbryt", 1, 2) == 1 && recreateAll();
    }
    // What is left is a change between two rule sets that are neither K2 nor K3, and without a
    // report it needs no question.
    if (!hasReport)
        return true;
    const int answer =
        PMessageBoxQuestion(u"Vallkoret du baserar på har ett annat regelverk. Väljer du att behålla årsredovisningen  måste du själv "
                            u"välja in alternativ enligt K3. Information om vad som är specifikt för K3 finns i hjälpen i avsnittet "
                            u"Arbetsgång K3.",
                            u"&Behåll årsredovisning;Ta bort årsredovisning;&Avbryt", 1, 3);
    if (answer == 3)
        return false;
    // Answer 1 keeps the report and 2 removes it; the earlier settings are applied in both cases.
    recreateAnnualReport = answer == 2;
    applyPreviousSettings = true;
    return true;
}

// Must come after ConfirmRuleSetChange: if that has already decided to make the report anew, a
// second question would be needless.
bool CStartGuide1::ConfirmClosingKindChange()
{
    const ClosingKind chosen = IsInterim() ? ClosingKind::Interim : ClosingKind::Annual;
    if (!earlier || earlier->kind == ClosingKind::None || earlier->kind == chosen || recreateAnnualReport || !data.GetReport().GetDataDoc())
        return true;
    // Its front page, its wording and its documents are those of the other kind: kept, a whole year would print a "Delårsrapport".
    const QStringView text = chosen == ClosingKind::Annual
                                 ? u"Vallkoret du baserar på är en delårsrapport. Årsredovisningen kommer att skapas om för helåret."
                                 : u"Vallkoret du baserar på gäller helåret. Årsredovisningen kommer att skapas om som delårsrapport.";
    if (PMessageBoxQuestion(text, u"&OK;&Avbryt", 1, 2) != 1)
        return false;
    recreateAnnualReport = applyPreviousSettings = true;
    return true;
}

void CStartGuide1::StoreInClosing()
{
    ClosingSettings& closing = data.books.closing;
    const auto rules = static_cast<RuleSet>(ruleSet.GetValue());
    const bool digital = submission.GetValue() == Digital;
    // A report carried over is not made anew for paper, so it keeps the digital templates that it was built from.
    const bool keepsTemplates = earlier && closing.digitalClosing;
    // From here the closing's old values are overwritten, so keepsTemplates has to be worked out
    // above.
    closing.framework = rules;
    closing.digitalSubmission = digital;
    if (digital)
        closing.SetDigitalClosing(true);
    else
        closing.digitalClosing = keepsTemplates;
    // Comes after the assignments above and overrides them, including templates kept from an
    // earlier closing.
    if (rules != RuleSet::K2 && rules != RuleSet::K3) {
        closing.digitalClosing = false;
        closing.digitalSubmission = false;
    }
    closing.appendixTreeFlags.makeIncomeStatementAppendices = incomeStatementAppendices.GetValue() != 0;
    closing.appendixTreeFlags.removeExternalAppendices = removeExternalAppendices.GetValue() != 0;
    closing.appendixTreeFlags.incomeStatementAppendicesLast = incomeAppendicesLast.GetValue() != 0;
    // These two flags are only ever set here, for a closing that had the electronic filing flag
    // when the page opened, or that leaves K2.
    if (earlier) {
        if (guideResetWasSet)
            closing.electronicReportAlternatives = true;
        if (wasK2 && rules != RuleSet::K2)
            closing.k2ReportAlternatives = true;
    }
}

// A text that is no date would be stored as no date at all, and the closing would have no year to hold its books.
bool CStartGuide1::CheckTypedDates()
{
    // The order is that of the page, so the first faulty field is the one reported. Only the
    // previous year may be empty, as for a company in its first year.
    const struct {
        int id;
        QString text;
        bool mayBeEmpty;
        QStringView field;
    } fields[] = {{Start, starts[0], false, u"Räkenskapsårets första dag"},
                  {End, ends[0], false, u"Räkenskapsårets sista dag"},
                  {PreviousStart, starts[1], true, u"Föregående års första dag"},
                  {PreviousEnd, ends[1], true, u"Föregående års sista dag"}};
    for (const auto& [id, text, mayBeEmpty, field] : fields) {
        if (DateOf(text).HasDate() || (mayBeEmpty && text.trimmed().isEmpty()))
            continue;
        PMessageBoxWarning(text.trimmed().isEmpty()
                               ? QString("%1 saknas. Ange ett datum som ÅÅÅÅ-MM-DD.").arg(field)
                               : QString("%1 \"%2\" är inget giltigt datum. Ange ett datum som ÅÅÅÅ-MM-DD.").arg(field, text.trimmed()));
        GotoCtrl(id);
        return false;
    }
    // A year that ends before it starts, or runs longer than the law allows, would make a closing that no report can be filed for.
    for (const auto& [id, year] : {std::pair{End, 0}, std::pair{PreviousEnd, 1}}) {
        // Both dates of the previous year may be empty at this point, so FiscalYearFault is also
        // asked about unset dates.
        const QString fault = FiscalYearFault(DateOf(starts[year]), DateOf(ends[year]));
        if (fault.isEmpty())
            continue;
        PMessageBoxWarning(fault);
        GotoCtrl(id);
        return false;
    }
    return true;
}

// Each check that fails returns with the page still open. The dates come first because the interim
// period further down is worked out from them.
void CStartGuide1::EndWithOK()
{
    if (!CheckTypedDates())
        return;
    const int rules = ruleSet.GetValue();
    const int chosen = submission.GetValue();
    // Only a limited company under K2 or K3 has to choose; for others the submission rightly stays
    // unset.
    if (IsLimitedCompany() && (rules == static_cast<int>(RuleSet::K2) || rules == static_cast<int>(RuleSet::K3)) && chosen != OnPaper &&
        chosen != Digital) {
        Beep();
        PMessageBoxInfo(
            u"Val av inlämning måste göras.\r\n\r\nDu kan senare byta val av inlämning under Grunduppgifter-Årsredovisning men tänk "
            u"på att årsredovisningen, balansräkning och resultaträkning då måste skapas om.");
        // The choice that is missing takes the keyboard, so that the arrow keys make it at once.
        GotoCtrl(DigitalButton);
        return;
    }
    name = name.trimmed();
    // Catches a 0 that OnCtrlCommitted left as typed, and a number for which no period end can be
    // worked out.
    if (IsInterim() && (!months.HasValue() || months.GetValue() < 1 || GetReportPeriodEnd().isEmpty())) {
        PMessageBoxWarning(u"Du måste ange hur många månader delårsrapporten skall omfatta.");
        GotoCtrl(Months);
        return;
    }
    // Reset on every attempt, or an answer from an earlier try that was then cancelled would still
    // count.
    recreateAnnualReport = recreateStatements = false;
    applyPreviousSettings = earlier.has_value();
    // Compares with the values kept in earlier and not with the closing, whose rule set
    // StoreInClosing overwrites when the page is passed.
    if (earlier && !ConfirmRuleSetChange(earlier->rules, static_cast<RuleSet>(rules), earlier->digitalSubmission, chosen == Digital))
        return;
    if (!ConfirmClosingKindChange())
        return;
    // Runs only when every question has been answered, so a cancelled one leaves the rule set and
    // submission in the closing untouched.
    StoreInClosing();
    CStartGuidePage::EndWithOK();
}
