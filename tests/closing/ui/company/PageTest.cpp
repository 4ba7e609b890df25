#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/model/CompanyForm.h"
#include "closing/ui/company/ForetagsUppgAR.h"
#include "closing/ui/company/StyrelseKontaktDlg.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/Pictures.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Uppg = CForetagsUppgAR;

struct CompanyFrame : TestFrame {
    explicit CompanyFrame(RuleSet rules = RuleSet::K2) : TestFrame(rules) { RegisterCompanyPages(*this); }
    Uppg& OpenPage() { return Open<Uppg>(Page::ReportBasicData); }
    Books& books = GetBooks();
};

QStringList Items(const CPCombo& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

QString WritePicture(const QString& folder, QStringView name)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString path = AppendPath(folder, name);
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

TEST(CompanyPage, SumsTheEmployeesAsNumbers)
{
    const struct {
        QString women, men, sum;
    } cases[] = {{"3", "4,5", "7,5"}, {"", "", "0"}, {"1200", "34", "1\u00A0234"}, {"tre", "4", "#"}};
    for (const auto& [women, men, sum] : cases)
        EXPECT_EQ(SumOfNumberTexts(women, men), sum) << women << " " << men;
}

// The numbers of employees take decimals with the comma. One typed with a point, as "2.5", does not read: it is refused, the field
// keeps its number and has the focus again, where the sum showed "#" and the closing file gave it back as 2,5. A point that groups
// thousands is written out, as the file would read it back as a decimal point.
TEST(CompanyPage, ANumberOfEmployeesThatDoesNotReadKeepsTheNumberAndTheSum)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    CKHAppData& company = frame.books.company;
    const struct {
        int field;
        QString typed, kept, sum;
    } cases[] = {{Uppg::Women, "2,5", "2,5", "6,5"},           {Uppg::Women, "2.5", "2,5", "6,5"},    {Uppg::Men, "4.25", "4", "6,5"},
                 {Uppg::Men, "1.500", "1500", "1\u00A0502,5"}, {Uppg::WomenPrevious, "3.5", "", "0"}, {Uppg::MenPrevious, "7", "7", "7"}};
    company.KvinnorNuv = company.KvinnorFg = company.ManFg = u"";
    company.ManNuv = u"4";
    page.OnCtrlCommitted(0);
    for (const auto& [field, typed, kept, sum] : cases) {
        User().boxes.clear();
        const bool thisYear = field == Uppg::Women || field == Uppg::Men;
        CDString& count = field == Uppg::Women           ? company.KvinnorNuv
                          : field == Uppg::Men           ? company.ManNuv
                          : field == Uppg::WomenPrevious ? company.KvinnorFg
                                                         : company.ManFg;
        page.GotoCtrl(field);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeText(typed);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(count, kept) << typed;
        EXPECT_EQ(page.GetItemText(thisYear ? Uppg::Sum : Uppg::SumPrevious), sum) << typed;
        const bool refused = typed.contains(u'.') && kept != "1500";
        EXPECT_EQ(User().Texts(), refused ? QStringList{InvalidNumberText()} : QStringList{}) << typed;
        // Back to the field whose number was refused, rather than on to the next one.
        EXPECT_EQ(QApplication::focusWidget() == page.GetDlgItem(field), refused) << typed;
    }
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    const CArFieldMan& fields = frame.Data().GetReport().GetFieldManager();
    EXPECT_EQ(fields.GetFieldValueByName("Antal anst"), "1502,5");
    EXPECT_EQ(fields.GetFieldValueByName("Antal kvinnor"), "2,5");
}

// A number of shares is whole: "Vinst per aktie" divides the year's result by it. One that does not read as a whole number is refused
// with the field focused again, where "1,2,3" was taken as one share; a point that groups thousands is written out.
TEST(CompanyPage, ANumberOfSharesMustBeWhole)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    CKHAppData& company = frame.books.company;
    company.AntalA = u"500";
    company.AntalB = u"";
    page.OnCtrlCommitted(0);
    const struct {
        int field;
        QString typed, kept;
        bool refused;
    } cases[] = {{Uppg::SharesA, "1,2,3", "500", true},   {Uppg::SharesA, "2,5", "500", true},      {Uppg::SharesB, "-5", "", true},
                 {Uppg::SharesA, "1.000", "1000", false}, {Uppg::SharesB, "1 000", "1 000", false}, {Uppg::SharesA, "abc", "1000", true}};
    for (const auto& [field, typed, kept, refused] : cases) {
        User().boxes.clear();
        page.GotoCtrl(field);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeText(typed);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(field == Uppg::SharesA ? company.AntalA : company.AntalB, kept) << typed;
        EXPECT_EQ(User().Texts(), refused ? QStringList{"Felaktigt angivet heltal."} : QStringList{}) << typed;
        EXPECT_EQ(QApplication::focusWidget() == page.GetDlgItem(field), refused) << typed;
    }
}

TEST(CompanyPage, OffersTheUnitsOfTheRuleSetAndSubmission)
{
    EXPECT_EQ(AmountUnitChoices(RuleSet::K2, true), (QStringList{"kr", "SEK", "kkr", "Tkr"}));
    EXPECT_EQ(AmountUnitChoices(RuleSet::K2, false), (QStringList{"kr", "SEK", "kkr", "Tkr", "Euro", "H Euro"}));
    EXPECT_EQ(AmountUnitChoices(RuleSet::K3, false), (QStringList{"kr", "SEK", "kkr", "Tkr", "Mkr", "Euro", "H Euro", "T Euro"}));
    EXPECT_EQ(AmountUnitChoices(RuleSet::K2AnnualAccounts, false), (QStringList{"kr", "SEK", "kkr", "Tkr", "Mkr", "Euro", "H Euro"}));
    EXPECT_EQ(PlacementCodeOfText("vänster"), 0);
    EXPECT_EQ(PlacementCodeOfText("Skriv inte ut"), 2);
    EXPECT_EQ(PlacementCodeOfText("Mitten"), 1);

    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    EXPECT_EQ(Items(*page.GetItem<CPCombo>(Uppg::ReportUnit)), AmountUnitChoices(RuleSet::K2, false));
}

// A K3 report in thousands of euro: K2 has no "T Euro", and its units become "Euro" while "H Euro" stays; back under K3 they stay as
// they are. Digital submission takes kronor alone, and every euro unit becomes "kr".
TEST(CompanyPage, TurnsTheEuroUnitsAsTheRuleSetAndTheSubmissionAllow)
{
    CompanyFrame frame(RuleSet::K3);
    frame.books.company.KundTyp = CompanyType::LimitedCompany;
    ClosingSettings& closing = frame.books.closing;
    closing.amountUnit = closing.dispositionUnit = AmountUnit::ThousandEuro;
    closing.overviewUnit = AmountUnit::HundredEuro;
    const struct {
        Uppg::Control button;
        QList<QStringView> answers;
        AmountUnit report, other, overview;
    } steps[] = {{Uppg::RulesK2, {u"&Fortsätt ändå"}, AmountUnit::Euro, AmountUnit::Euro, AmountUnit::HundredEuro},
                 {Uppg::RulesK3, {u"&Fortsätt ändå"}, AmountUnit::Euro, AmountUnit::Euro, AmountUnit::HundredEuro},
                 {Uppg::Digital, {u"OK", u"&Ja", u"OK"}, AmountUnit::Kr, AmountUnit::Kr, AmountUnit::Kr}};
    for (const auto& [button, answers, report, disposition, overview] : steps) {
        SCOPED_TRACE(button);
        Uppg& page = frame.OpenPage();
        for (const QStringView answer : answers)
            User().Answer(answer);
        page.GetItem<QAbstractButton>(button)->click();
        ASSERT_EQ(page.SaveChanges(), SaveResult::Saved);
        EXPECT_EQ(closing.amountUnit, report);
        EXPECT_EQ(closing.dispositionUnit, disposition);
        EXPECT_EQ(closing.overviewUnit, overview);
    }
    EXPECT_EQ(Items(*frame.OpenPage().GetItem<CPCombo>(Uppg::ReportUnit)), (QStringList{"kr", "SEK", "kkr", "Tkr"}));
}

TEST(CompanyPage, AMeetingOnTheLastDayOfTheYearIsCleared)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    CDDate& meeting = frame.books.closing.agmDate;
    const CPDate end = frame.books.closing.ThisYear().end;
    meeting = end;
    page.OnCtrlCommitted(Uppg::MeetingDate);
    EXPECT_TRUE(meeting.IsEmpty());
    EXPECT_EQ(User().LastText(), "Datum måste ligger efter räkenskapsåret slut.");
    const CPDate next = CPDate(end).AddDays(1);
    meeting = next;
    page.OnCtrlCommitted(Uppg::MeetingDate);
    EXPECT_EQ(meeting, next);
}

// The meeting's date is typed into its field: a text that is no date is refused and the date that stood comes back, an emptied field
// stays empty, and each form of a date that the program reads is stored.
TEST(CompanyPage, AMeetingDateThatIsNoDateIsRefusedAndTheDateKept)
{
    CompanyFrame frame;
    ClosingSettings& closing = frame.books.closing;
    closing.ThisYear().start = CPDate(2026, 1, 1);
    closing.ThisYear().end = CPDate(2026, 12, 31);
    closing.agmDate = CPDate(2027, 3, 15);
    Uppg& page = frame.OpenPage();
    auto* field = page.GetItem<QLineEdit>(Uppg::MeetingDate);
    ASSERT_NE(field, nullptr);
    const auto type = [field](const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        return field->text();
    };
    const struct {
        QString typed, stored;
        bool refused;
    } cases[] = {{"2027-02-30", "2027-03-15", true}, {"270230", "2027-03-15", true},      {"2027-3-1x", "2027-03-15", true},
                 {"270316", "2027-03-16", false},    {"20270317", "2027-03-17", false},   {"", "", false},
                 {"2027-13-01", "", true},           {"2027-03-18", "2027-03-18", false}, {"20270231", "2027-03-18", true}};
    for (const auto& [typed, stored, refused] : cases) {
        User().boxes.clear();
        const QString shown = type(typed);
        EXPECT_EQ(closing.agmDate.HasDate() ? closing.agmDate.ToString() : QString(), stored) << typed;
        EXPECT_EQ(shown, stored) << typed;
        EXPECT_EQ(User().Texts().contains(QStringLiteral("Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.")), refused) << typed;
    }
}

// On paper the auditor's settings lie folded away. An accountant who opens them to tick "Bolaget har revisor", choose the firm and type
// its name keeps them open while doing so.
TEST(CompanyPage, TheAuditorAreaThatTheUserOpensStaysOpenWhileItIsFilledIn)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    ASSERT_FALSE(page.IsAreaOpen(Uppg::AuditorArea));
    page.GetArea(Uppg::AuditorArea)->findChild<QToolButton*>()->click();
    ASSERT_TRUE(page.IsAreaOpen(Uppg::AuditorArea));
    page.GetItem<QAbstractButton>(Uppg::HasAuditor)->click();
    EXPECT_TRUE(page.IsAreaOpen(Uppg::AuditorArea));
    page.GetItem<QAbstractButton>(Uppg::AuditorFirm)->click();
    EXPECT_TRUE(page.IsAreaOpen(Uppg::AuditorArea));
    ASSERT_TRUE(page.GetItem<QLineEdit>(Uppg::AuditFirmName)->isEnabled());
    page.GotoCtrl(Uppg::AuditFirmName);
    TypeText(u"Revisionsbyrån Väst AB");
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(page.IsAreaOpen(Uppg::AuditorArea));
    EXPECT_EQ(frame.books.closing.hasAuditor.GetValue(), 1);
    EXPECT_EQ(frame.books.closing.auditorChoice.GetValue(), 1);
    EXPECT_EQ(QString(frame.books.closing.auditFirmName), QStringLiteral("Revisionsbyrån Väst AB"));
}

// A company's further fields are typed into the empty row below them. With a field or two, the grid shows them and that row whole.
TEST(CompanyPage, TheFurtherFieldsGridShowsTheRowForANewFieldWhole)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    page.FieldGridData().SetCellText(page.FieldGridData().GetRowCount() - 1, 0, "Bankgiro");
    page.FieldGridData().SetCellText(page.FieldGridData().GetRowCount() - 1, 0, "Plusgiro");
    auto* grid = page.GetItem<CPGrid>(Uppg::FieldGrid);
    page.FieldGridData().InvalidateGrid();
    QApplication::processEvents();
    const int newRow = page.FieldGridData().GetRowCount() - 1;
    ASSERT_EQ(newRow, 2);
    const QRect shown = grid->viewport()->rect();
    EXPECT_TRUE(shown.contains(grid->visualRect(grid->model()->index(newRow, 0)))) << shown.height();
}

TEST(CompanyPage, SwitchingToK3AsksAndCancelKeepsK2)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    auto* k3 = page.GetItem<QAbstractButton>(Uppg::RulesK3);
    User().Answer(u"Avbryt");
    k3->click();
    EXPECT_TRUE(User().LastText().startsWith("Om du byter regelverk kommer balans- och resultaträkningen att skapas om."));
    EXPECT_FALSE(k3->isChecked());
    EXPECT_TRUE(page.GetItem<QAbstractButton>(Uppg::RulesK2)->isChecked());
    EXPECT_EQ(frame.books.closing.framework, RuleSet::K2);
}

// An economic association has members' contributions, not shares: the group of A and B shares goes while the association is chosen.
TEST(CompanyPage, AnAssociationIsAskedForNoShares)
{
    for (const bool association : {false, true}) {
        SCOPED_TRACE(association);
        CompanyFrame frame;
        frame.books.company.FtgTyp = association ? QStringLiteral("Ekonomisk förening") : QStringLiteral("Aktiebolag");
        Uppg& page = frame.OpenPage();
        const auto* shares = page.GetItem<QWidget>(Uppg::SharesGroup);
        ASSERT_NE(shares, nullptr);
        EXPECT_EQ(shares->isHidden(), association);
        page.GetItem<QAbstractButton>(association ? Uppg::FormLimitedCompany : Uppg::FormAssociation)->click();
        EXPECT_EQ(shares->isHidden(), !association);
    }
}

// A partnership and a sole trader have neither shares nor a general meeting: the page asks for neither, and keeps what the closing holds.
TEST(CompanyPage, APartnershipOrASoleTraderIsAskedForNoSharesNorMeeting)
{
    const struct {
        CompanyType company;
        bool shares, meeting;
    } cases[] = {{CompanyType::LimitedCompany, true, true},
                 {CompanyType::NonProfit, false, true},
                 {CompanyType::Partnership, false, false},
                 {CompanyType::SoleTrader, false, false}};
    for (const auto& [company, shares, meeting] : cases) {
        SCOPED_TRACE(int(company));
        CompanyFrame frame(RuleSet::K2AnnualAccounts);
        frame.books.company.KundTyp = company;
        frame.books.company.AntalA = QStringLiteral("1000");
        Uppg& page = frame.OpenPage();
        EXPECT_EQ(page.GetItem<QWidget>(Uppg::SharesGroup)->isHidden(), !shares);
        EXPECT_EQ(page.GetItem<QWidget>(Uppg::MeetingDate)->isHidden(), !meeting);
        EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
        EXPECT_EQ(frame.books.company.AntalA, "1000");
    }
}

// Each company form's members meet under the name that the law gives their meeting, and the page asks for the date of that one.
TEST(CompanyPage, NamesTheMeetingAsTheCompanyFormDoes)
{
    const struct {
        CompanyType company;
        const char* form;
        const char* label;
        const char* auditor;
    } cases[] = {{CompanyType::LimitedCompany, "Aktiebolag", "Datum årsstämma:", "Bolaget har revisor"},
                 {CompanyType::LimitedCompany, "Ekonomisk förening", "Datum föreningsstämma:", "Föreningen har revisor"},
                 {CompanyType::NonProfit, "Ideell förening", "Datum årsmöte:", "Föreningen har revisor"},
                 {CompanyType::NonProfit, "S", "Datum styrelsemöte:", "Stiftelsen har revisor"}};
    for (const auto& [company, form, label, auditor] : cases) {
        SCOPED_TRACE(form);
        CompanyFrame frame;
        frame.books.company.KundTyp = company;
        frame.books.company.FtgTyp = QString::fromUtf8(form);
        const QWidget& page = frame.OpenPage();
        QStringList meetings, auditors;
        for (const QLabel* shown : page.findChildren<QLabel*>())
            if (shown->text().startsWith(u"Datum ") && (shown->text().contains(u"stämma") || shown->text().contains(u"möte")))
                meetings << shown->text();
        for (const QAbstractButton* shown : page.findChildren<QAbstractButton*>())
            if (shown->text().endsWith(u"har revisor"))
                auditors << shown->text();
        EXPECT_EQ(meetings, QStringList{QString::fromUtf8(label)});
        EXPECT_EQ(auditors, QStringList{QString::fromUtf8(auditor)});
    }
}

// Choosing the form on the page names the meeting and the auditor at once, as the page of a closing of that form opens.
TEST(CompanyPage, ChoosingTheFormRenamesTheMeetingAndTheAuditor)
{
    CompanyFrame frame;
    frame.books.company.FtgTyp = QStringLiteral("Aktiebolag");
    Uppg& page = frame.OpenPage();
    const auto shownTexts = [&] {
        QStringList texts;
        for (const QLabel* shown : page.findChildren<QLabel*>())
            if (shown->buddy() == page.GetItem<QWidget>(Uppg::MeetingDate))
                texts << shown->text();
        texts << page.GetItem<QAbstractButton>(Uppg::HasAuditor)->text();
        return texts;
    };
    page.GetItem<QAbstractButton>(Uppg::FormAssociation)->click();
    EXPECT_EQ(shownTexts(), QStringList({"Datum föreningsstämma:", "Föreningen har revisor"}));
    page.GetItem<QAbstractButton>(Uppg::FormLimitedCompany)->click();
    EXPECT_EQ(shownTexts(), QStringList({"Datum årsstämma:", "Bolaget har revisor"}));
}

// The tree offers the control balance sheet to a limited company alone: a form chosen and saved on the page builds it again.
TEST(CompanyPage, SavingAnotherFormRebuildsTheNavigationTree)
{
    CompanyFrame frame;
    frame.books.company.FtgTyp = QStringLiteral("Aktiebolag");
    Uppg& page = frame.OpenPage();
    const int before = frame.treeRefreshes;
    page.GetItem<QAbstractButton>(Uppg::FormAssociation)->click();
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    EXPECT_EQ(frame.books.company.FtgTyp, "Ekonomisk förening");
    EXPECT_EQ(frame.treeRefreshes, before + 1);
    page.GetItem<QAbstractButton>(Uppg::FormLimitedCompany)->click();
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    EXPECT_EQ(frame.books.company.FtgTyp, "Aktiebolag");
    EXPECT_EQ(frame.treeRefreshes, before + 2);
}

// A SIE file tells a foundation from a non-profit association by its #FTYP alone, which many files leave out. The page offers the
// choice to a closing of that type, where a foundation read without it was taken for an association for good: its report spoke of
// the annual meeting and its tax took the association's basic deduction.
TEST(CompanyPage, ANonProfitClosingIsChosenAsAnAssociationOrAFoundation)
{
    CompanyFrame frame;
    CKHAppData& company = frame.books.company;
    company.KundTyp = CompanyType::NonProfit;
    company.FtgTyp = QString();
    Uppg& page = frame.OpenPage();
    EXPECT_TRUE(page.GetItem<QWidget>(Uppg::FormGroup)->isHidden());
    const auto* choice = page.GetItem<QWidget>(Uppg::NonProfitFormGroup);
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->isHidden());
    EXPECT_TRUE(page.GetItem<QAbstractButton>(Uppg::FormNonProfit)->isChecked());
    const auto shownTexts = [&] {
        QStringList texts;
        for (const QLabel* shown : page.findChildren<QLabel*>())
            if (shown->buddy() == page.GetItem<QWidget>(Uppg::MeetingDate))
                texts << shown->text();
        return texts << page.GetItem<QAbstractButton>(Uppg::HasAuditor)->text();
    };
    EXPECT_EQ(shownTexts(), QStringList({"Datum årsmöte:", "Föreningen har revisor"}));

    const int before = frame.treeRefreshes;
    page.GetItem<QAbstractButton>(Uppg::FormFoundation)->click();
    EXPECT_EQ(shownTexts(), QStringList({"Datum styrelsemöte:", "Stiftelsen har revisor"}));
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    EXPECT_EQ(company.FtgTyp, "Stiftelse");
    EXPECT_TRUE(IsFoundation(company));
    EXPECT_EQ(BasicDeductionOf(company), 0);
    EXPECT_EQ(frame.treeRefreshes, before + 1);

    page.GetItem<QAbstractButton>(Uppg::FormNonProfit)->click();
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    EXPECT_FALSE(IsFoundation(company));
    EXPECT_EQ(BasicDeductionOf(company), 15'000);
    EXPECT_EQ(shownTexts(), QStringList({"Datum årsmöte:", "Föreningen har revisor"}));

    // A limited company's page asks for its own form, not this one.
    CompanyFrame limited;
    EXPECT_TRUE(limited.OpenPage().GetItem<QWidget>(Uppg::NonProfitFormGroup)->isHidden());
}

// A report that is made keeps the words of the form it was made for: another form chosen on the page asks whether to keep it or to
// make it anew in the new form's words, where the report went on speaking of the old form's meeting without a word. A foundation's
// report has no certificate of adoption, which a non-profit association's meeting signs.
TEST(CompanyPage, AnotherFormWithAReportMadeAsksWhetherToMakeItAnew)
{
    const auto certificate = [](const CReportCtrl& report) {
        return report.GetDataDoc() && report.GetDataDoc()->FindRubricByDocId(u"S1890") != nullptr;
    };
    const struct {
        QStringView answer;
        bool foundation, certificate;
    } cases[] = {{u"Avbryt", false, true}, {u"Behåll årsredovisning", true, true}, {u"Skapa om", true, false}};
    for (const auto& [answer, foundation, kept] : cases) {
        SCOPED_TRACE(answer.toString().toStdString());
        CompanyFrame frame;
        frame.books.company.KundTyp = CompanyType::NonProfit;
        frame.books.company.FtgTyp = QString();
        CReportCtrl& report = frame.Data().GetReport();
        CompleteAnnualReport(frame.Data());
        ASSERT_TRUE(certificate(report));
        Uppg& page = frame.OpenPage();
        User().Answer(answer);
        page.GetItem<QAbstractButton>(Uppg::FormFoundation)->click();
        EXPECT_TRUE(
            User().LastText().startsWith("Årsredovisningen är redan skapad. Om du byter företagsform till stiftelse har du dessa val:"));
        EXPECT_EQ(page.GetItem<QAbstractButton>(Uppg::FormFoundation)->isChecked(), foundation);
        ASSERT_EQ(page.SaveChanges(), SaveResult::Saved);
        EXPECT_EQ(IsFoundation(frame.books.company), foundation);
        CompleteAnnualReport(frame.Data());
        EXPECT_EQ(certificate(report), kept);
    }
}

// Out of the box the submission service lies at an address that cannot be reached: the user is told so and decides, and is then
// asked whether the report may be made anew from the digital templates.
TEST(CompanyPage, DigitalSubmissionIsChosenOnlyWhenTheUserGoesOnPastTheServiceAndTheRecreation)
{
    const std::tuple<QStringView, QStringView, bool> cases[] = {{u"&Nej", u"", false}, {u"&Ja", u"Avbryt", false}, {u"&Ja", u"OK", true}};
    for (const auto& [service, recreate, chosen] : cases) {
        CompanyFrame frame;
        frame.books.company.KundTyp = CompanyType::LimitedCompany;
        Uppg& page = frame.OpenPage();
        User().Answer(u"OK").Answer(service); // the address lookup's failure, then the question whether to go on
        if (!recreate.isEmpty())
            User().Answer(recreate);
        EXPECT_EQ(page.OnCtrlQueryChange(Uppg::Digital, ChangeKind::Editing), chosen) << service.toString().toStdString();
        const QString said = User().Texts().join(u'\n');
        EXPECT_TRUE(said.contains(u"Anropet till Kelvos server misslyckades.")) << said.toStdString();
        EXPECT_EQ(said.contains(u"kommer årsredovisning och balans- och resultaträkning att skapas om"), !recreate.isEmpty());
        EXPECT_FALSE(said.contains(u"finns inte i denna version"));
    }
}

TEST(CompanyPage, GoingDigitalClosesTheTemplatesWindowOnlyWhenTheUserGoesOn)
{
    struct Templates : CDialogView {
        Templates() : CDialogView(PageView::Templates) {}
    };
    for (const bool goesOn : {false, true}) {
        SCOPED_TRACE(goesOn);
        CompanyFrame frame;
        frame.books.company.KundTyp = CompanyType::LimitedCompany;
        frame.pages.Register<Templates>(PageView::Templates);
        Uppg& page = frame.OpenPage();
        ASSERT_TRUE(frame.pages.OpenPageView(PageView::Templates));
        User().Answer(u"OK").Answer(u"&Ja").Answer(goesOn ? u"OK" : u"Avbryt");
        EXPECT_EQ(page.OnCtrlQueryChange(Uppg::Digital, ChangeKind::Editing), goesOn);
        EXPECT_EQ(frame.pages.GetView(PageView::Templates) == nullptr, goesOn);
    }
}

TEST(CompanyPage, OffersTheTransferOnlyFromABureauProductThatExportsClients)
{
    const struct {
        StartMode mode;
        QString program, product, connection;
        bool shown;
    } cases[] = {{StartMode::Standalone, "", "", "", false},
                 {StartMode::Bureau, "KONTORSNAV.EXE", "Kelvo Kontorsnav", "", true},
                 {StartMode::Bureau, "KELVO OSTROM", "Kelvo Kontorsnav", "", false},
                 {StartMode::Bureau, "", "qelt ostrom", "", false},
                 {StartMode::ConnectedBureau, "", "Kelvo Kontorsnav", "2.0", false}};
    for (const auto& [mode, program, product, connection, shown] : cases) {
        SCOPED_TRACE(program.toStdString() + product.toStdString());
        CompanyFrame frame;
        CKHAppData& start = frame.books.startData;
        start.startMode = mode;
        start.KlientExe = program;
        start.Produktnamn = product;
        start.BrantelConnectVer = connection;
        Uppg& page = frame.OpenPage();
        EXPECT_EQ(!page.GetItem<QWidget>(Uppg::Transfer)->isHidden(), shown);
        EXPECT_EQ(page.GetItemText(Uppg::Transfer), "Överför uppgifter från Kelvo Kontorsnav");
    }
}

TEST(CompanyPage, SavingCopiesTheCompanyDetailsIntoTheReport)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    frame.books.company.Adress = u"Storgatan 1";
    frame.books.company.KvinnorNuv = u"3";
    frame.books.company.ManNuv = u"4";
    page.FieldGridData().SetCellText(page.FieldGridData().GetRowCount() - 1, 0, "Bankgiro");
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    const CArFieldMan& fields = frame.Data().GetReport().GetFieldManager();
    EXPECT_EQ(fields.GetFieldValueByName("Adress"), "Storgatan 1");
    EXPECT_EQ(fields.GetFieldValueByName("Antal anst"), "7");
    EXPECT_EQ(frame.books.company.UserValues, (QList<CUserValue>{{"Bankgiro", ""}}));
    EXPECT_TRUE(frame.books.closing.IsModified());
}

// Leaving the page stores nothing in a closing that holds no change: one opened for reading is not written, whatever its report
// holds unsaved, and a locked one is not marked changed.
TEST(CompanyPage, LeavingTheReadOnlyOrLockedClosingsPageWritesNothing)
{
    CompanyFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    CompleteAnnualReport(frame.Data());
    ASSERT_TRUE(report.SaveIfModified());
    report.GetFieldManager().SetFieldValue(QStringLiteral("Adress"), QStringLiteral("Storgatan 1"));
    report.StoreFields();
    ASSERT_TRUE(report.IsDataModified());
    const QString path = frame.books.closing.MakeBinFolderPath(reportDataFileName.toString());
    const QByteArray saved = ReadWholeFile(path).value_or(QByteArray());
    ASSERT_FALSE(saved.isEmpty());

    frame.books.company.LasSkriv = false;
    Uppg& page = frame.OpenPage();
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    EXPECT_EQ(ReadWholeFile(path), saved);
    EXPECT_TRUE(report.IsDataModified());
    EXPECT_TRUE(User().boxes.empty());

    frame.books.company.LasSkriv = true;
    frame.books.closing.closingLocked = 1;
    frame.books.closing.SetModified(false);
    EXPECT_EQ(frame.OpenPage().SaveChanges(), SaveResult::Saved);
    EXPECT_FALSE(frame.books.closing.IsModified());
    EXPECT_TRUE(frame.books.closing.IsLocked(LockScope::Closing));
}

TEST(CompanyPage, BoardCommandsNeedACurrentRow)
{
    CompanyFrame frame;
    frame.books.company.Board.RemoveAll();
    Uppg& page = frame.OpenPage();
    for (const auto command : {&Uppg::ChangeBoardContact, &Uppg::RemoveBoardContact}) {
        (page.*command)();
        EXPECT_EQ(User().LastText(), "Markera först en styrelsekontakt i fältet nedanför.");
    }
    EXPECT_EQ(frame.books.company.Board.GetCount(), 0);
}

TEST(CompanyLogo, IsCopiedIntoTheClosingAndRemoved)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    const QString source = WritePicture(frame.example.dataFolder.Path(), u"märke.jpg");
    User().Pick(source);
    page.FetchLogo();
    EXPECT_EQ(User().LastText(), "Inläsningen av 'märke.jpg' är klar.");
    EXPECT_EQ(QString(frame.books.company.LogoSuffix), ".jpg");
    const QString logo = GetCompanyLogoPath(frame.books);
    EXPECT_TRUE(FileExists(logo));

    User().Answer(u"Nej");
    page.DeleteLogo();
    EXPECT_TRUE(FileExists(logo));
    User().Answer(u"Ja, ta bort");
    page.DeleteLogo();
    EXPECT_FALSE(FileExists(logo));
    EXPECT_TRUE(frame.books.company.LogoSuffix.isEmpty());
}

// The logo is a file in the closing's folder, copied in or removed at once: on a locked closing both buttons first ask to unlock, and
// "Nej" leaves the folder and the closing as they were, where the picture was copied in and the logo removed from a locked closing.
TEST(CompanyLogo, ALockedClosingKeepsItsLogo)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    const QString source = WritePicture(frame.example.dataFolder.Path(), u"märke.jpg");
    User().Pick(source);
    page.GetItem<QAbstractButton>(Uppg::GetLogo)->click();
    const QString logo = GetCompanyLogoPath(frame.books);
    ASSERT_TRUE(FileExists(logo));

    CBaseBokfData& closing = frame.books.closing;
    closing.closingLocked = 1;
    closing.SetModified(false);
    const QString other = WritePicture(frame.example.dataFolder.Path(), u"annat.png");
    for (const int button : {Uppg::GetLogo, Uppg::RemoveLogo}) {
        User().boxes.clear();
        User().Pick(other).Answer(u"Nej");
        page.GetItem<QAbstractButton>(button)->click();
        ASSERT_EQ(User().boxes.size(), 1U) << button;
        EXPECT_EQ(User().LastText(), "Vallkoret är låst. Vill du låsa upp och börja ändra?");
        EXPECT_EQ(QString(frame.books.company.LogoSuffix), ".jpg");
        EXPECT_TRUE(FileExists(logo));
        EXPECT_FALSE(FileExists(closing.GetClosingFolderPath(QStringLiteral("Logo.png"))));
        EXPECT_TRUE(closing.IsLocked(LockScope::Closing));
        EXPECT_FALSE(closing.IsModified());
    }

    User().Answer(u"&Ja").Answer(u"Ja, ta bort");
    page.GetItem<QAbstractButton>(Uppg::RemoveLogo)->click();
    EXPECT_FALSE(FileExists(logo));
    EXPECT_FALSE(closing.IsLocked(LockScope::Closing));
}

// A picture in the closing's folder whose name differs from the logo's only in a letter's accent is another file, and is copied.
TEST(CompanyLogo, APictureBesideTheLogoIsCopied)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    const QString source = WritePicture(frame.books.closing.GetClosingFolderPath({}), u"Lógo.jpg");
    User().Pick(source);
    page.FetchLogo();
    EXPECT_EQ(User().LastText(), "Inläsningen av 'Lógo.jpg' är klar.");
    const QString logo = GetCompanyLogoPath(frame.books);
    ASSERT_FALSE(logo.isEmpty());
    EXPECT_NE(logo, source);
    EXPECT_TRUE(FileExists(logo));
}

TEST(CompanyLogo, AnUnreadablePictureKeepsTheLogoThatIsStillThere)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    frame.books.company.LogoSuffix = u".bmp"; // its file is gone
    const QString broken = AppendPath(frame.example.dataFolder.Path(), u"trasig.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ingen bild");
    file.close();
    User().Pick(broken);
    page.FetchLogo();
    EXPECT_EQ(User().LastText(), QString("Kan ej hämta bild från fil '%1'.").arg(broken));
    EXPECT_TRUE(frame.books.company.LogoSuffix.isEmpty());
}

// The extension comes from the closing file, which may have been received from someone else.
TEST(CompanyLogo, AnExtensionWithAPathIsNoLogo)
{
    CompanyFrame frame;
    const QString outside = WritePicture(frame.example.dataFolder.Path(), u"utanför.jpg");
    for (const QString suffix : {"/../../utanför.jpg", "\\..\\utanför.jpg"}) {
        frame.books.company.LogoSuffix = suffix;
        EXPECT_TRUE(GetCompanyLogoPath(frame.books).isEmpty()) << suffix;
        Uppg& page = frame.OpenPage();
        User().Answer(u"Ja, ta bort");
        page.DeleteLogo();
        EXPECT_TRUE(FileExists(outside)) << suffix;
        EXPECT_TRUE(frame.books.company.LogoSuffix.isEmpty()) << suffix;
    }
}

TEST(CompanyPage, TheBoardReachesTheReportAndSurvivesSavingAndLoading)
{
    CompanyFrame frame;
    CStyrelseKontaktArray& board = frame.books.company.Board;
    board.RemoveAll();
    CStyrelseKontakt director;
    director.firstName = u"Anna";
    director.lastName = u"Berg";
    director.role = BoardRole::Member;
    director.SetFlag(BoardTask::ManagingDirector);
    board.Add(director);
    Uppg& page = frame.OpenPage();
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    CReportCtrl& report = frame.Data().GetReport();
    EXPECT_EQ(ExpandTextWithOwnBuffers(report, frame.Data().statements, "VD: #VD#, ledamot: #Styrelseledamot 1#"),
              "VD: Anna Berg, ledamot: Anna Berg");

    ASSERT_TRUE(frame.Data().Save());
    ASSERT_TRUE(frame.example.Reopen().IsOpened());
    ASSERT_EQ(frame.GetBooks().company.Board.GetCount(), 1);
    EXPECT_TRUE(frame.GetBooks().company.Board.GetAt(0)->HasFlag(BoardTask::ManagingDirector));
}

// The report lives in the closing's "bin" folder. Switching between paper and digital removes it there, so that the report is made anew
// of the chosen kind's documents, and the check finds no document whose id the submission document does not know.
TEST(CompanyPage, SwitchingBetweenPaperAndDigitalMakesTheReportOfTheChosenKind)
{
    CompanyFrame frame;
    frame.books.company.KundTyp = CompanyType::LimitedCompany;
    CReportCtrl& report = frame.Data().GetReport();
    CompleteAnnualReport(frame.Data());
    ASSERT_TRUE(report.SaveIfModified());
    const QString file = frame.books.closing.MakeBinFolderPath(reportDataFileName.toString());
    ASSERT_TRUE(FileExists(file));
    const struct {
        Uppg::Control button;
        QList<QStringView> answers;
        bool digital;
    } switches[] = {{Uppg::Digital, {u"OK", u"&Ja", u"OK"}, true}, {Uppg::OnPaper, {u"Skapa om"}, false}};
    for (const auto& [button, answers, digital] : switches) {
        SCOPED_TRACE(digital);
        Uppg& page = frame.OpenPage();
        for (const QStringView answer : answers)
            User().Answer(answer);
        page.GetItem<QAbstractButton>(button)->click();
        ASSERT_EQ(page.SaveChanges(), SaveResult::Saved);
        EXPECT_EQ(frame.books.closing.digitalClosing, digital);
        EXPECT_FALSE(FileExists(file)) << "the other kind's report is not read back";
        EXPECT_EQ(report.GetDataDoc(), nullptr);
        CompleteAnnualReport(frame.Data());
        ASSERT_NE(report.GetDataDoc(), nullptr);
        for (const CReportRub* rubric : report.GetDataDoc()->GetAllRubrics()) {
            if (!rubric->docId.isEmpty()) {
                EXPECT_NE(report.GetTemplateDoc()->FindRubricByDocId(rubric->docId), nullptr) << rubric->docId.toStdString();
            }
        }
        if (digital) {
            ClosingCheck check(frame.Data());
            check.RunChecks(CheckScope::DigitalSubmissionOnly);
            for (const CCheck* finding : check.GetFindings().AllFindings())
                EXPECT_FALSE(finding->text.contains(u"Felaktigt dokument")) << finding->detailText.toStdString();
        }
        ASSERT_TRUE(report.SaveIfModified());
    }
}

// Back to paper, the question names the template that the report would be made anew of: a K3 closing's is no K2 template.
TEST(CompanyPage, TheQuestionOnGoingBackToPaperNamesTheTemplateOfTheClosingsRules)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        const bool k3 = rules == RuleSet::K3;
        SCOPED_TRACE(k3);
        CompanyFrame frame;
        frame.books.company.KundTyp = CompanyType::LimitedCompany;
        frame.books.closing.framework = rules;
        frame.books.closing.digitalSubmission = true;
        frame.books.closing.SetDigitalClosing(true);
        Uppg& page = frame.OpenPage();
        User().Answer(u"Avbryt");
        page.GetItem<QAbstractButton>(Uppg::OnPaper)->click();
        EXPECT_TRUE(User().LastText().contains(k3 ? u"enligt vanlig K3-mall" : u"enligt vanlig K2-mall"))
            << User().LastText().toStdString();
        EXPECT_TRUE(page.GetItem<QAbstractButton>(Uppg::Digital)->isChecked()) << "Avbryt keeps the digital submission";
    }
}

// The user picks "Digitalt" and goes on to the board on the same page, before anything is saved: the new member can be the signer of
// the certificate, and as such needs what the submission needs. Back on paper, neither is asked.
TEST(CompanyPage, TheBoardFollowsTheSubmissionChosenOnThePageBeforeItIsSaved)
{
    for (const bool digital : {true, false}) {
        SCOPED_TRACE(digital);
        CompanyFrame frame;
        frame.books.company.KundTyp = CompanyType::LimitedCompany;
        frame.books.closing.digitalSubmission = false;
        frame.books.closing.SetDigitalClosing(false);
        Uppg& page = frame.OpenPage();
        if (digital) {
            User().Answer(u"OK").Answer(u"&Ja").Answer(u"OK");
            page.GetItem<QAbstractButton>(Uppg::Digital)->click();
            ASSERT_TRUE(page.GetItem<QAbstractButton>(Uppg::Digital)->isChecked());
            ASSERT_FALSE(frame.books.closing.digitalClosing) << "the page saves the choice when it is left";
        }
        bool offered = false;
        QString refusal;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CStyrelseKontaktDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            offered = !dialog->GetItem<QWidget>(CStyrelseKontaktDlg::CertificateSigner)->isHidden();
            dialog->contact.firstName = u"Cia";
            dialog->contact.lastName = u"Ås";
            dialog->contact.role = BoardRole::Member;
            dialog->contact.SetFlag(BoardTask::CertificateSigner);
            const qsizetype boxes = User().Texts().size();
            dialog->EndWithOK();
            refusal = User().Texts().size() > boxes ? User().LastText() : QString();
            if (!refusal.isEmpty())
                dialog->EndDialog(IdCancel);
        });
        const int before = frame.books.company.Board.GetCount();
        page.NewBoardContact();
        EXPECT_EQ(offered, digital);
        EXPECT_EQ(refusal, digital ? QStringLiteral("Följande uppgifter saknas på kontakten:\n- Personnummer\n- E-postadress") : QString());
        EXPECT_EQ(frame.books.company.Board.GetCount(), before + (digital ? 0 : 1));
    }
}

TEST(CompanyPage, AChangeClearsTheFindingsOfTheView)
{
    CompanyFrame frame;
    Uppg& page = frame.OpenPage();
    page.Checks().AddErrorForControl(Uppg::SharesA, u"Antal aktier saknas.");
    ASSERT_FALSE(page.Checks().GetChecks().empty());
    page.OnCtrlCommitted(Uppg::SharesA);
    EXPECT_TRUE(page.Checks().GetChecks().empty());
}

// The templates of K2 and K3 number some of their rows apart: a linked appendix follows its row by text into the new templates, and
// of two rows of one text (the long- and short-term claims on group companies) it keeps to the one that it had.
TEST(CompanyPage, AnotherRuleSetLinksTheAppendicesToTheRowsOfItsTemplates)
{
    CompanyFrame frame;
    CBokfData& data = frame.Data();
    const auto nthOfText = [&data](const StatementRow& wanted) {
        int n = 0;
        for (const StatementRow& row : data.statements.balanceSheet.Nodes()) {
            if (&row == &wanted)
                return n;
            n += row.text == wanted.text ? 1 : 0;
        }
        return -1;
    };
    struct Link {
        CBilageNodeInfo* node;
        QString text;
        int n;
        int oldId;
    };
    std::vector<Link> linked;
    for (CBilageNodeInfo& node : data.appendixTree.Nodes())
        for (const int id : node.rowIds)
            if (const StatementRow* row = data.statements.balanceSheet.FindRowById(id))
                linked.push_back({&node, row->text, nthOfText(*row), id});
    ASSERT_FALSE(linked.empty());

    Uppg& page = frame.OpenPage();
    User().AlwaysAnswer(u"Om du byter regelverk", u"Fortsätt ändå");
    page.GetItem<QAbstractButton>(Uppg::RulesK3)->click();
    ASSERT_EQ(page.SaveChanges(), SaveResult::Saved);
    ASSERT_EQ(frame.books.closing.framework, RuleSet::K3);
    int renumbered = 0;
    for (const auto& [node, text, n, oldId] : linked) {
        const StatementRow* now = nullptr;
        for (const StatementRow& row : data.statements.balanceSheet.Nodes())
            if (row.text == text && nthOfText(row) == n)
                now = &row;
        if (!now || text.startsWith(u"Aktiekapital"))
            continue;
        EXPECT_TRUE(node->HasRowId(now->id)) << text.toStdString();
        renumbered += now->id != oldId ? 1 : 0;
    }
    EXPECT_GT(renumbered, 0) << "no row of the appendices has another id under K3";
}
