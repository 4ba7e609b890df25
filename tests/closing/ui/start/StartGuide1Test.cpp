#include "closing/ui/start/StartGuide1.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "report/annual/control/ReportCtrl.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

enum Control { Start = 1959, End = 1968, PreviousEnd = 1304, Months = 2751, DigitalButton = 2939, SubmissionGroup = 8192 };

QStringList ItemsOf(const CStartGuide1& page, int id)
{
    QStringList items;
    const auto* combo = page.GetItem<CPCombo>(id);
    for (int index = 0; combo && index < combo->count(); ++index)
        items.append(combo->itemText(index));
    return items;
}

// Types the text over what the date field holds, as the user does, and leaves the field.
void TypeInto(CStartGuide1& page, int id, const QString& text)
{
    auto* field = page.GetDlgItem(id)->findChild<QLineEdit*>();
    if (!field)
        field = page.GetItem<QLineEdit>(id);
    ASSERT_NE(field, nullptr) << id;
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// A partnership's first step of 2026, shown, with the text typed into the field and "Nästa >>" pressed.
void TypeAndGoOn(CStartGuide1& page, int id, const QString& typed)
{
    page.baseYear = 2026;
    page.companyType = CompanyType::Partnership;
    ShowActive(page);
    TypeInto(page, id, typed);
    User().boxes.clear();
    page.accept(); // as "Nästa >>" does
}

// The first step of a limited company's 2026, shown for a closing carried over from 2025.
struct CarriedOver {
    explicit CarriedOver(const PreviousClosing& earlier)
    {
        data.books.closing.years[0].start = CPDate(2025, 1, 1);
        data.books.closing.years[0].end = CPDate(2025, 12, 31);
        page.earlier = earlier;
        page.baseYear = 2026;
        page.companyType = CompanyType::LimitedCompany;
        ShowActive(page);
    }

    ExampleClosing data;
    CStartGuide1 page{data};
};

} // namespace

TEST(StartGuide1, ProposesTheBrokenYearAroundTheBaseYear)
{
    ExampleClosing data;
    CStartGuide1 page(data);
    page.startMonthDay = "05-01";
    page.endMonthDay = "04-30";
    page.baseYear = 2021;
    page.companyType = CompanyType::LimitedCompany;
    ShowActive(page);
    EXPECT_EQ(ItemsOf(page, End), QStringList({"2020-04-30", "2021-04-30", "2022-04-30", "2023-04-30"}));
    EXPECT_TRUE(ItemsOf(page, Start).isEmpty());
    EXPECT_EQ(page.GetFiscalYearStartText(), "2020-05-01");
    EXPECT_EQ(page.GetFiscalYearEndText(), "2021-04-30");
    EXPECT_EQ(page.GetPrevYearStartText(), "2019-05-01");
    EXPECT_EQ(page.GetPrevYearEndText(), "2020-04-30");
}

TEST(StartGuide1, EarlierYearsEndTheDayBeforeTheFollowingYear)
{
    ExampleClosing data;
    CStartGuide1 page(data);
    page.baseYear = 2021;
    ShowActive(page);
    const struct {
        QString start;
        QStringList expected; // start and end of the year and of the three before
    } cases[] = {
        {"2021-07-01", {"2021-07-01", "2022-06-30", "2020-07-01", "2021-06-30", "2019-07-01", "2020-06-30", "2018-07-01", "2019-06-30"}},
        // 29 February 2020 belongs to the year that ends then.
        {"2021-03-01", {"2021-03-01", "2022-02-28", "2020-03-01", "2021-02-28", "2019-03-01", "2020-02-29", "2018-03-01", "2019-02-28"}}};
    for (const auto& [start, expected] : cases) {
        page.starts[0] = start;
        page.OnCtrlCommitted(Start);
        const QStringList years = {page.GetFiscalYearStartText(), page.GetFiscalYearEndText(),   page.GetPrevYearStartText(),
                                   page.GetPrevYearEndText(),     page.GetYearMinus2StartText(), page.GetYearMinus2EndText(),
                                   page.GetYearMinus3StartText(), page.GetYearMinus3EndText()};
        EXPECT_EQ(years, expected) << start;
    }
}

TEST(StartGuide1, TheProposedNameFollowsTheYearEndUntilTheUserNamesTheClosing)
{
    ExampleClosing data;
    CStartGuide1 page(data);
    page.baseYear = 2026;
    page.name = QString("2026-12-31");
    ShowActive(page);
    page.starts[0] = QString("2025-01-01");
    page.OnCtrlCommitted(Start);
    EXPECT_EQ(page.GetFiscalYearEndText(), "2025-12-31");
    EXPECT_EQ(QString(page.name), "2025-12-31");

    page.name = QString("Bokslut 2025");
    page.starts[0] = QString("2024-01-01");
    page.OnCtrlCommitted(Start);
    EXPECT_EQ(page.GetFiscalYearEndText(), "2024-12-31");
    EXPECT_EQ(QString(page.name), "Bokslut 2025");
}

TEST(StartGuide1, KeepsTheMonthsOfAnInterimReportWithinEighteen)
{
    ExampleClosing data;
    CStartGuide1 page(data);
    page.baseYear = 2021;
    page.companyType = CompanyType::Partnership;
    ShowActive(page);
    EXPECT_FALSE(page.GetDlgItem(SubmissionGroup)->isVisible());
    page.reportType = CStartGuide1::InterimReport;
    page.OnCtrlCommitted(CStartGuide1::InterimReport);
    EXPECT_EQ(page.months.GetValue(), 6);
    EXPECT_EQ(page.GetReportPeriodEnd(), "2021-06-30");
    page.months = 25;
    page.OnCtrlCommitted(Months);
    EXPECT_EQ(page.months.GetValue(), 18);
    EXPECT_EQ(page.GetReportPeriodEnd(), "2021-12-31");
    page.EndWithOK();
    EXPECT_EQ(page.result(), IdOk);
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_EQ(page.GetBasicData().kind, ClosingKind::Interim);
}

// A count that names no month is not made one in silence: "Nästa >>" says what is missing and leaves the cursor on what was typed.
TEST(StartGuide1, AnInterimReportOfNoMonthsIsNamedAndKeptAsTyped)
{
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("-3")}) {
        ExampleClosing data;
        CStartGuide1 page(data);
        page.reportType = CStartGuide1::InterimReport;
        page.OnCtrlCommitted(CStartGuide1::InterimReport);
        TypeAndGoOn(page, Months, typed);
        EXPECT_EQ(User().LastText(), "Du måste ange hur många månader delårsrapporten skall omfatta.") << typed.toStdString();
        EXPECT_NE(page.result(), IdOk);
        EXPECT_EQ(page.GetItem<QLineEdit>(Months)->text(), typed);
        EXPECT_EQ(QApplication::focusWidget(), page.GetItem<QLineEdit>(Months));
    }
}

// The strip beside the months steps them within 1 to 18, and only for an interim report.
TEST(StartGuide1, TheMonthsOfAnInterimReportStepByTheStripBesideThem)
{
    ExampleClosing data;
    CStartGuide1 page(data);
    page.baseYear = 2021;
    page.companyType = CompanyType::Partnership;
    ShowActive(page);
    auto* strip = page.findChild<CPMScroll*>();
    ASSERT_TRUE(strip);
    const auto click = [strip](int step) {
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, step > 0 ? 2 : strip->height() - 3));
    };
    click(1);
    EXPECT_FALSE(page.months.HasValue()) << "an annual closing has no months";
    page.reportType = CStartGuide1::InterimReport;
    page.OnCtrlCommitted(CStartGuide1::InterimReport);
    const struct {
        int before, step, after;
    } cases[] = {{6, 1, 7}, {6, -1, 5}, {18, 1, 18}, {1, -1, 1}, {2, -1, 1}};
    for (const auto& [before, step, after] : cases) {
        page.months = before;
        click(step);
        EXPECT_EQ(page.months.GetValue(), after) << before << " " << step;
    }
}

TEST(StartGuide1, ALimitedCompanyMustChooseItsSubmission)
{
    ExampleClosing data;
    data.books.closing.framework = RuleSet::K2;
    CStartGuide1 page(data);
    page.baseYear = 2025;
    page.companyType = CompanyType::LimitedCompany;
    ShowActive(page);
    // "Nästa" from the year's last field, and the missing choice takes the keyboard.
    page.GetItem<QWidget>(End)->setFocus();
    page.EndWithOK();
    EXPECT_TRUE(User().LastText().startsWith("Val av inlämning måste göras.")) << User().LastText();
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), page.GetItem<QWidget>(DigitalButton));

    page.submission = CStartGuide1::Digital;
    EXPECT_FALSE(page.OnCtrlQueryChange(CStartGuide1::InterimReport, ChangeKind::Editing));
    EXPECT_EQ(User().LastText(), "Denna inställning får inte ändras vid digital inlämning");
    page.EndWithOK();
    EXPECT_EQ(page.result(), IdOk);
    EXPECT_TRUE(data.books.closing.digitalClosing);
}

TEST(StartGuide1, DigitalSubmissionIsChosenOnlyPastTheServiceVersionCheck)
{
    const struct {
        StartMode start;
        QStringView answer;
        bool chosen;
    } cases[] = {{StartMode::Standalone, u"&Nej", false}, {StartMode::Standalone, u"&Ja", true}, {StartMode::Bureau, u"&Ja", true}};
    for (const auto& [start, answer, chosen] : cases) {
        ExampleClosing data;
        data.books.closing.framework = RuleSet::K2;
        // A start from the bureau product without a company on my page is told that it must log in.
        data.books.startData.startMode = start;
        data.books.settings.SetMyPageCompanyGuid({});
        CStartGuide1 page(data);
        page.baseYear = 2025;
        page.companyType = CompanyType::LimitedCompany;
        ShowActive(page);
        User().boxes.clear();
        if (start == StartMode::Bureau)
            User().Answer(u"OK");
        User().Answer(u"OK").Answer(answer); // the address lookup's failure, then the question whether to go on
        EXPECT_EQ(page.OnCtrlQueryChange(DigitalButton, ChangeKind::Editing), chosen) << answer.toString().toStdString();
        const QString said = User().Texts().join(u'\n');
        EXPECT_TRUE(said.contains(u"Anropet till Kelvos server misslyckades.")) << said.toStdString();
        EXPECT_EQ(said.contains(u"Du måste vara inloggad på Kelvo Online"), start == StartMode::Bureau) << said.toStdString();
    }
}

// A closing carried over from an interim report is an interim report of the same months, and one from an annual closing has none.
TEST(StartGuide1, AClosingCarriedOverFromAnInterimReportProposesItsMonths)
{
    const struct {
        ClosingKind kind;
        int months;
        bool interim;
        QString periodEnd;
    } cases[] = {{ClosingKind::Interim, 8, true, "2026-08-31"}, {ClosingKind::Annual, 12, false, "2026-12-31"}};
    for (const auto& [kind, months, interim, periodEnd] : cases) {
        CarriedOver carried(PreviousClosing{.name = "2025-08-31", .kind = kind, .months = months, .rules = RuleSet::K2});
        CStartGuide1& page = carried.page;
        EXPECT_EQ(page.IsInterim(), interim) << months;
        EXPECT_EQ(page.GetReportPeriodEnd(), periodEnd) << months;
        EXPECT_EQ(page.GetPrevYearReportPeriodEnd(), QString(interim ? "2025-08-31" : "2025-12-31")) << months;
    }
}

// An interim report sets last year's same months beside its own, also where the closing carried over was a whole year or covered
// other months: the first half of 2026 beside the first half of 2025, never beside the whole year.
TEST(StartGuide1, AnInterimReportComparesTheSameMonthsOfLastYearWhateverTheClosingCarriedOver)
{
    const struct {
        ClosingKind earlier;
        int earlierMonths, months;
        QString periodEnd, lastYearsEnd;
    } cases[] = {{ClosingKind::Annual, 12, 6, "2026-06-30", "2025-06-30"},
                 {ClosingKind::Interim, 8, 9, "2026-09-30", "2025-09-30"},
                 {ClosingKind::Interim, 8, 8, "2026-08-31", "2025-08-31"}};
    for (const auto& [earlier, earlierMonths, months, periodEnd, lastYearsEnd] : cases) {
        SCOPED_TRACE(testing::Message() << earlierMonths << " " << months);
        CarriedOver carried(PreviousClosing{.name = "2025", .kind = earlier, .months = earlierMonths, .rules = RuleSet::K2});
        CStartGuide1& page = carried.page;
        page.reportType = CStartGuide1::InterimReport;
        page.months = months;
        EXPECT_EQ(page.GetReportPeriodEnd(), periodEnd);
        EXPECT_EQ(page.GetPrevYearReportPeriodEnd(), lastYearsEnd);
        EXPECT_EQ(page.GetBasicData().years[1].periodEnd.ToString(), lastYearsEnd);
    }
}

// A closing carried over after a shortened year: the year typed in keeps the earlier closing's own years behind it as long as it
// follows that closing, since the statements, the multi-year overview and the import's check of last year read them.
TEST(StartGuide1, AYearThatFollowsACarriedOverClosingKeepsItsShortenedYearBehindIt)
{
    ExampleClosing data;
    std::array<FiscalYear, 4>& years = data.books.closing.years;
    const std::pair<QString, QString> earlierYears[] = {
        {"2027-01-01", "2027-06-30"}, {"2026-01-01", "2026-12-31"}, {"2025-01-01", "2025-12-31"}, {"2024-01-01", "2024-12-31"}};
    for (size_t year = 0; year < years.size(); ++year) {
        years[year].start = CPDate(earlierYears[year].first);
        years[year].end = CPDate(earlierYears[year].second);
    }
    CStartGuide1 page(data);
    page.earlier = PreviousClosing{.name = "2027-06-30", .rules = RuleSet::K2};
    page.baseYear = 2028;
    page.companyType = CompanyType::LimitedCompany;
    ShowActive(page);
    const auto years4 = [&page] {
        return QStringList{page.GetFiscalYearStartText(), page.GetFiscalYearEndText(),   page.GetPrevYearStartText(),
                           page.GetPrevYearEndText(),     page.GetYearMinus2StartText(), page.GetYearMinus2EndText(),
                           page.GetYearMinus3StartText(), page.GetYearMinus3EndText()};
    };
    const QStringList carried = {"2027-07-01", "2028-06-30", "2027-01-01", "2027-06-30",
                                 "2026-01-01", "2026-12-31", "2025-01-01", "2025-12-31"};
    ASSERT_EQ(years4(), carried);

    const struct {
        QString typed;
        QStringList expected;
    } cases[] = {
        {"2027-07-01", carried},
        // A year that does not follow the earlier closing has no years of its own behind it: they go back by whole years.
        {"2027-09-01", {"2027-09-01", "2028-08-31", "2026-09-01", "2027-08-31", "2025-09-01", "2026-08-31", "2024-09-01", "2025-08-31"}},
        {"2027-07-01", carried}};
    auto* field = page.GetDlgItem(Start)->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    for (const auto& [typed, expected] : cases) {
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(years4(), expected) << typed;
    }
}

// A report carried over keeps the templates it was built from; the submission is the one chosen now.
TEST(StartGuide1, TheSubmissionIsTheChoiceAndACarriedOverReportKeepsItsTemplates)
{
    const struct {
        bool earlier, earlierDigital;
        CStartGuide1::SubmissionChoice chosen;
        bool templates, submission;
    } cases[] = {{true, true, CStartGuide1::OnPaper, true, false},
                 {true, false, CStartGuide1::Digital, true, true},
                 {true, false, CStartGuide1::OnPaper, false, false},
                 {false, true, CStartGuide1::OnPaper, false, false}};
    for (const auto& [earlier, earlierDigital, chosen, templates, submission] : cases) {
        ExampleClosing data;
        ClosingSettings& closing = data.books.closing;
        closing.framework = RuleSet::K2;
        closing.SetDigitalClosing(earlierDigital);
        CStartGuide1 page(data);
        if (earlier)
            page.earlier = PreviousClosing{.name = "2024-12-31", .rules = RuleSet::K2, .digitalSubmission = earlierDigital};
        page.baseYear = 2025;
        page.companyType = CompanyType::LimitedCompany;
        ShowActive(page);
        page.submission = chosen;
        if (chosen == CStartGuide1::Digital && !earlierDigital)
            User().Answer(u"&OK"); // the report and the statements are made anew
        page.EndWithOK();
        ASSERT_EQ(page.result(), IdOk) << User().Texts().join('|');
        EXPECT_EQ(closing.digitalClosing, templates) << earlier << earlierDigital << chosen;
        EXPECT_EQ(closing.digitalSubmission, submission) << earlier << earlierDigital << chosen;
    }
}

TEST(StartGuide1, AK3ReportOnTheDigitalTemplatesHasNoEnglishChoice)
{
    ExampleClosing data;
    ClosingSettings& closing = data.books.closing;
    closing.framework = RuleSet::K3;
    closing.SetDigitalClosing(true);
    closing.digitalSubmission = false; // carried over for paper
    closing.annualReportInEnglish = 1;
    CStartGuide1 page(data);
    page.earlier = PreviousClosing{.name = "2024-12-31", .rules = RuleSet::K3};
    page.baseYear = 2025;
    page.companyType = CompanyType::LimitedCompany;
    ShowActive(page);
    EXPECT_EQ(closing.annualReportInEnglish.GetValue(), 0);
    EXPECT_FALSE(page.GetItem<QWidget>(9610)->isEnabled());
}

// The year's dates are typed in every form the field takes; a text that is no date stops the guide at its field, where it would
// otherwise make a closing without a year.
TEST(StartGuide1, TakesTheYearEndAsTypedAndStopsAtOneThatIsNoDate)
{
    const struct {
        int id;
        QString typed;
        QString stored; // empty when the page stays open
    } cases[] = {{End, "261231", "2026-12-31"},     {End, "20261231", "2026-12-31"}, {End, "2026-12-31", "2026-12-31"},
                 {End, "2026/12/31", "2026-12-31"}, {End, "2026-12-3", {}},          {End, "2026-13-31", {}},
                 {End, "2026-02-29", {}},           {End, "20261-231", {}},          {End, "", {}},
                 {Start, "2026-1-01", {}},          {PreviousEnd, "2025-12-32", {}}, {PreviousEnd, "", "2026-12-31"}};
    for (const auto& [id, typed, stored] : cases) {
        ExampleClosing data;
        CStartGuide1 page(data);
        TypeAndGoOn(page, id, typed);
        if (stored.isEmpty()) {
            EXPECT_NE(page.result(), IdOk) << typed;
            EXPECT_TRUE(User().LastText().contains("ÅÅÅÅ-MM-DD")) << typed << ": " << User().LastText();
            QWidget* const focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == page.GetDlgItem(id) || page.GetDlgItem(id)->isAncestorOf(focus)) << typed;
        } else {
            EXPECT_EQ(page.result(), IdOk) << typed;
            EXPECT_TRUE(User().boxes.empty()) << typed;
            EXPECT_EQ(page.GetBasicData().years[0].end, CPDate(stored)) << typed;
        }
    }
}

// A first year that is longer than twelve months: the end proposed from the start is typed over, and passing through the start's
// field again, without changing it, keeps what was typed.
TEST(StartGuide1, KeepsATypedYearEndWhenTheStartIsPassedOverUnchanged)
{
    ExampleClosing data;
    CStartGuide1 page(data);
    page.baseYear = 2026;
    page.companyType = CompanyType::Partnership;
    page.name = QString("2026-12-31");
    ShowActive(page);
    const auto type = [&page](int id, const QString& text) {
        QWidget* const item = page.GetDlgItem(id);
        auto* field = item->findChild<QLineEdit*>() ? item->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(item);
        field->setFocus(Qt::OtherFocusReason);
        if (!text.isNull()) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(field, Qt::Key_Tab);
    };
    type(Start, "2025-09-15");
    EXPECT_EQ(page.GetFiscalYearEndText(), "2026-09-14");
    type(End, "2026-12-31");
    type(PreviousEnd, "2025-09-14");
    type(Start, QString());
    EXPECT_EQ(page.GetFiscalYearStartText(), "2025-09-15");
    EXPECT_EQ(page.GetFiscalYearEndText(), "2026-12-31");
    EXPECT_EQ(QString(page.name), "2026-12-31");
    page.accept();
    EXPECT_EQ(page.result(), IdOk);
    EXPECT_EQ(page.GetBasicData().years[0].end, CPDate(2026, 12, 31));

    // A start that is changed proposes its year again.
    CStartGuide1 again(data);
    again.baseYear = 2026;
    ShowActive(again);
    again.GetDlgItem(Start)->findChild<QLineEdit*>()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(again.GetDlgItem(Start)->findChild<QLineEdit*>(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(again.GetDlgItem(Start)->findChild<QLineEdit*>(), "20260301");
    QTest::keyClick(again.GetDlgItem(Start)->findChild<QLineEdit*>(), Qt::Key_Tab);
    EXPECT_EQ(again.GetFiscalYearStartText(), "2026-03-01");
    EXPECT_EQ(again.GetFiscalYearEndText(), "2027-02-28");
}

// A year that ends before it starts, or that runs past the 18 months that the law allows, stops the guide at its end, as a closing
// of it could not be filed; eighteen months go on.
TEST(StartGuide1, StopsAtAYearThatEndsBeforeItStartsOrRunsLongerThan18Months)
{
    const struct {
        int id;
        QString typed;
        QString message; // empty when the page goes on
    } cases[] = {
        {End, "2027-06-30", {}},
        {End, "2027-07-01",
         "Räkenskapsåret 2026-01-01 - 2027-07-01 omfattar 19 månader. Ett räkenskapsår får vara högst 18 månader (bokföringslagen 3 "
         "kap.): ändra datumen."},
        {End, "2025-12-31", "Räkenskapsåret 2026-01-01 - 2025-12-31 slutar före den dag det börjar: ändra datumen."},
        {PreviousEnd, "2024-12-31", "Räkenskapsåret 2025-01-01 - 2024-12-31 slutar före den dag det börjar: ändra datumen."},
        {PreviousEnd, "2026-12-31",
         "Räkenskapsåret 2025-01-01 - 2026-12-31 omfattar 24 månader. Ett räkenskapsår får vara högst 18 månader (bokföringslagen 3 "
         "kap.): ändra datumen."}};
    for (const auto& [id, typed, message] : cases) {
        ExampleClosing data;
        CStartGuide1 page(data);
        TypeAndGoOn(page, id, typed);
        if (message.isEmpty()) {
            EXPECT_EQ(page.result(), IdOk) << typed;
            EXPECT_TRUE(User().boxes.empty()) << typed << ": " << User().LastText();
        } else {
            EXPECT_NE(page.result(), IdOk) << typed;
            EXPECT_EQ(User().LastText(), message) << typed;
            QWidget* const focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == page.GetDlgItem(id) || page.GetDlgItem(id)->isAncestorOf(focus)) << typed;
        }
    }
}

// A year that ends on the last day of February ends on it every year: no 29 February that does not exist, none left out.
TEST(StartGuide1, AYearThatEndsInFebruaryEndsOnItsLastDayEveryYear)
{
    const struct {
        QString yearEnd;
        int year;
        QStringList ends;
    } cases[] = {{"02-29", 2028, {"2027-02-28", "2028-02-29", "2029-02-28", "2030-02-28"}},
                 {"02-28", 2029, {"2028-02-29", "2029-02-28", "2030-02-28", "2031-02-28"}},
                 {"06-15", 2028, {"2027-06-15", "2028-06-15", "2029-06-15", "2030-06-15"}}};
    for (const auto& [yearEnd, year, ends] : cases) {
        ExampleClosing data;
        CStartGuide1 page(data);
        page.startMonthDay = yearEnd == u"06-15" ? "06-16" : "03-01";
        page.endMonthDay = yearEnd;
        page.baseYear = year;
        page.companyType = CompanyType::LimitedCompany;
        ShowActive(page);
        EXPECT_EQ(ItemsOf(page, End), ends) << yearEnd;
        EXPECT_EQ(page.GetFiscalYearEndText(), ends[1]) << yearEnd;
    }
}

// A report carried over from an interim report into a whole year, or the other way, is made anew for the new kind of closing once the
// user agrees, and the page stays open when the user does not. The same kind keeps its report, and nothing is asked.
TEST(StartGuide1, ACarriedOverReportOfAnotherKindOfClosingIsMadeAnewOnceTheUserAgrees)
{
    const QString toWholeYear =
        QString::fromUtf16(u"Vallkoret du baserar på är en delårsrapport. Årsredovisningen kommer att skapas om för helåret.");
    const QString toInterim =
        QString::fromUtf16(u"Vallkoret du baserar på gäller helåret. Årsredovisningen kommer att skapas om som delårsrapport.");
    const struct {
        ClosingKind earlier;
        CStartGuide1::ReportChoice chosen;
        QStringView answer;
        QString asked;
        bool goesOn, madeAnew;
    } cases[] = {{ClosingKind::Interim, CStartGuide1::AnnualClosing, u"&OK", toWholeYear, true, true},
                 {ClosingKind::Interim, CStartGuide1::AnnualClosing, u"&Avbryt", toWholeYear, false, false},
                 {ClosingKind::Annual, CStartGuide1::InterimReport, u"&OK", toInterim, true, true},
                 {ClosingKind::Interim, CStartGuide1::InterimReport, {}, {}, true, false},
                 {ClosingKind::Annual, CStartGuide1::AnnualClosing, {}, {}, true, false}};
    for (const auto& [earlier, chosen, answer, asked, goesOn, madeAnew] : cases) {
        SCOPED_TRACE(testing::Message() << int(earlier) << " " << int(chosen));
        ExampleClosing data;
        data.GetReport().Open();
        data.GetReport().CreateDataFromTemplate();
        ASSERT_NE(data.GetReport().GetDataDoc(), nullptr);
        CStartGuide1 page(data);
        page.earlier =
            PreviousClosing{.name = "2025", .kind = earlier, .months = earlier == ClosingKind::Interim ? 6 : 12, .rules = RuleSet::K2};
        page.baseYear = 2026;
        page.companyType = CompanyType::LimitedCompany;
        ShowActive(page);
        page.reportType = chosen;
        page.months = 6;
        page.submission = CStartGuide1::OnPaper;
        User().boxes.clear();
        if (!answer.isEmpty())
            User().Answer(answer);
        page.EndWithOK();
        EXPECT_EQ(User().Texts().join(u'|'), asked);
        EXPECT_EQ(page.result() == IdOk, goesOn);
        EXPECT_EQ(page.GetBasicData().recreateAnnualReport, madeAnew);
    }
}
