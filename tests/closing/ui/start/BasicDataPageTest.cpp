#include "closing/ui/start/BasicDataPage.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/mapping/MappingTable.h"
#include "closing/store/lifecycle/SourceFiles.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

TEST(BasicDataPage, CountsTheMonthsOfAPeriodAndDerivesYears)
{
    const struct {
        CPDate start, end;
        int months;
    } cases[] = {{{2021, 1, 1}, {2022, 6, 30}, 18},
                 {{2021, 1, 1}, {2022, 7, 31}, 0},
                 {{2021, 5, 1}, {2021, 4, 30}, 0},
                 {{2021, 1, 15}, {2021, 3, 1}, 3}};
    for (const auto& [start, end, months] : cases)
        EXPECT_EQ(CForetagsUppg::MonthsInPeriod(start, end), months) << start.ToString() << " " << end.ToString();
    EXPECT_EQ(CForetagsUppg::YearEndFromStart({2021, 7, 1}).ToString(), "2022-06-30");
    EXPECT_FALSE(CForetagsUppg::YearEndFromStart({2024, 2, 29}).HasDate());
    EXPECT_FALSE(CForetagsUppg::SameDateYearBefore({2024, 2, 29}).HasDate());
}

TEST(BasicDataPage, RenamesTheClosingFolderOnlyToAFreeProperName)
{
    TestFrame frame;
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    CBaseBokfData& closing = frame.GetBooks().closing;
    const QString before = closing.closingName;
    QDir().mkpath(frame.example.CompanyFolder() + "2024");

    for (const auto& [name, message] :
         {std::pair{QString("2025.1"), QString("Namnet får inte innehålla följande tecken /\\:*?\"<>|.")},
          std::pair{QString("2024"), QString("Namnet som du angav är redan upptaget.")},
          std::pair{QString("  "), QString("Ange ett namn på vallkoret.")},
          std::pair{QString("~tmp #1"), QString("Namn som börjar med \"~tmp #\" och ett nummer använder "
                                                "programmet medan ett nytt vallkor skapas. Välj ett annat namn.")}}) {
        closing.closingName = name;
        page.OnCtrlCommitted(1697);
        EXPECT_EQ(User().LastText(), message);
        EXPECT_EQ(QString(closing.closingName), before);
    }
    closing.closingName = QString("Bokslut 2025");
    page.OnCtrlCommitted(1697);
    EXPECT_EQ(closing.closingFolder, frame.example.CompanyFolder() + "Bokslut 2025/");
    EXPECT_TRUE(QFileInfo::exists(closing.closingFolder + "bin"));
    EXPECT_TRUE(closing.IsLockHeld());

    // Other capitals only: the folder takes them too, where the name kept them until the closing was next opened under its folder's.
    User().boxes.clear();
    closing.closingName = QString("bokslut 2025");
    page.OnCtrlCommitted(1697);
    EXPECT_EQ(User().Texts(), QStringList());
    EXPECT_EQ(closing.closingFolder, frame.example.CompanyFolder() + "bokslut 2025/");
    EXPECT_EQ(QDir(frame.example.CompanyFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"2024", "bokslut 2025"}));
    EXPECT_TRUE(QFileInfo::exists(closing.closingFolder + "bin"));
    EXPECT_TRUE(closing.IsLockHeld());
}

// A name that the system refuses for a folder, as one too long, is told of once, at once, and the closing stays where it was: the
// notice and the waits for a new closing's folder are not the page's.
TEST(BasicDataPage, TellsAtOnceOfAClosingFolderThatCannotTakeTheName)
{
    TestFrame frame;
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    CBaseBokfData& closing = frame.GetBooks().closing;
    const QString before = closing.closingName;
    User().boxes.clear();
    closing.closingName = QString(300, u'a');
    page.OnCtrlCommitted(1697);
    EXPECT_EQ(User().Texts(), QStringList{"Kan inte döpa om katalog till angivet namn. Namnet måste vara ett tillåtet katalognamn."});
    EXPECT_EQ(QString(closing.closingName), before);
    EXPECT_EQ(closing.closingFolder, frame.example.ClosingFolder());
    EXPECT_TRUE(QFileInfo::exists(closing.closingFolder + "bin"));
    EXPECT_TRUE(closing.IsLockHeld());
}

TEST(BasicDataPage, KeepsTheVoucherSeriesApartAndChecksTheStartNumber)
{
    TestFrame frame;
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    CBaseBokfData& closing = frame.GetBooks().closing;
    const QString second = closing.unbookedSeries;
    closing.unbookedSeries = QString(closing.voucherSeries);
    page.OnCtrlCommitted(1787);
    EXPECT_EQ(User().LastText(), "Verifikationsserierna måste ha olika namn.");
    EXPECT_EQ(QString(closing.unbookedSeries), second);

    closing.voucherStartNumber = 0;
    page.EndWithOK();
    EXPECT_EQ(User().LastText(), "Felaktigt tal angivet.");

    page.ShowNumberSeries();
    EXPECT_TRUE(User().LastText().startsWith("Senaste använda verifikation i serier: ")) << User().LastText();
}

// A company name given here with blanks around it is saved without them, so that the title and the printouts show the name alone.
TEST(BasicDataPage, SavesTheCompanyNameWithoutTheBlanksTypedAroundIt)
{
    TestFrame frame;
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    auto* name = page.GetItem<CPEdit>(2654);
    name->setText("  Kvarnstugan AB ");
    name->UpdateValue();
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    EXPECT_EQ(QString(frame.GetBooks().company.FtgNamn), "Kvarnstugan AB");
}

TEST(BasicDataPage, SavingAnAnnualClosingEndsEachPeriodWithItsYear)
{
    TestFrame frame;
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    CBaseBokfData& closing = frame.GetBooks().closing;
    ASSERT_EQ(closing.closingKind, ClosingKind::Annual);
    closing.years[1].periodEnd = CPDate(2024, 6, 30);
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    for (const FiscalYear& year : closing.years)
        EXPECT_TRUE(year.periodEnd == year.end || (!year.end.HasDate() && !year.periodEnd.HasDate()));
    EXPECT_TRUE(closing.IsModified());
}

// A fiscal year longer than 18 months is named as it is typed, and kept: the closing check names it until it is mended.
TEST(BasicDataPage, NamesAFiscalYearLongerThan18MonthsOrEndingBeforeItStartsWhereItIsTyped)
{
    TestFrame frame;
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    CBaseBokfData& closing = frame.GetBooks().closing;
    closing.years[0].start = CPDate(2025, 1, 1);
    closing.years[0].end = CPDate(2026, 6, 30);
    page.OnCtrlCommitted(1968);
    EXPECT_TRUE(User().boxes.empty());
    closing.years[0].end = CPDate(2026, 12, 31);
    page.OnCtrlCommitted(1968);
    EXPECT_EQ(User().LastText(), "Räkenskapsåret 2025-01-01 - 2026-12-31 omfattar 24 månader. Ett räkenskapsår får vara högst 18 månader "
                                 "(bokföringslagen 3 kap.): ändra datumen.");
    EXPECT_EQ(closing.years[0].end.ToString(), "2026-12-31");
    // Last year's end typed before its start, as a year's digits slipped.
    closing.years[1].start = CPDate(2024, 1, 1);
    closing.years[1].end = CPDate(2023, 12, 31);
    page.OnCtrlCommitted(1304);
    EXPECT_EQ(User().LastText(), "Räkenskapsåret 2024-01-01 - 2023-12-31 slutar före den dag det börjar: ändra datumen.");
    EXPECT_EQ(closing.years[1].end.ToString(), "2023-12-31");
}

// The paths of the SIE files read are shortened in their middle, so that the file and its folder stay in sight.
TEST(BasicDataPage, ShortensThePathsOfTheFilesReadSoThatTheFileShows)
{
    const QFontMetrics metrics(QApplication::font());
    const struct {
        QString path, shown;
    } cases[] = {{"/home/anna/Kunder/Bolaget/sie/bok.se", "/home/anna/.../sie/bok.se"},
                 {"C:\\Data\\Kunder\\Arkiv\\sie\\fil.se", "C:\\Data\\...\\sie\\fil.se"},
                 {"bok.se", "bok.se"}};
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(CForetagsUppg::ShortenPathToFit(path, metrics, metrics.horizontalAdvance(shown)), shown);
    EXPECT_EQ(CForetagsUppg::ShortenPathToFit(cases[0].path, metrics, metrics.horizontalAdvance(cases[0].path)), cases[0].path);

    TestFrame frame;
    RegisterBasicDataPage(frame);
    const QString sie2 = frame.example.CompanyFolder() + "SIE-Lager/Arkiv/2025/Inläst från ekonomiprogrammet/sie/Björkängens Cykel AB.se";
    frame.GetBooks().closing.sieSources = sie2 + "\t/sie4.se";
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    auto* label = page.GetItem<QLabel>(1954);
    label->resize(label->fontMetrics().horizontalAdvance(sie2) / 2, label->height());
    EXPECT_TRUE(label->text().endsWith("/.../sie/Björkängens Cykel AB.se")) << label->text();
    EXPECT_TRUE(label->text().startsWith("/")) << label->text();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_EQ(label->toolTip(), sie2);
    EXPECT_EQ(page.GetItem<QLabel>(1955)->text(), "/sie4.se");
}

// In an interim report each year's months are stepped by the strip beside them, and saved as the year's period end; in a closing of
// another kind they are only shown.
TEST(BasicDataPage, StepsTheMonthsOfAnInterimReportByTheirStrip)
{
    for (const auto& [kind, stepped, periodEnd] :
         {std::tuple{ClosingKind::Interim, 7, "2025-07-31"}, std::tuple{ClosingKind::None, 6, "2025-06-30"}}) {
        TestFrame frame;
        CBaseBokfData& closing = frame.GetBooks().closing;
        closing.closingKind = kind;
        closing.years[0].periodEnd = CPDate(2025, 6, 30);
        RegisterBasicDataPage(frame);
        auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
        ASSERT_EQ(page.months[0].GetValue(), kind == ClosingKind::Interim ? 6 : 0);
        page.months[0] = 6;
        const QList<CPMScroll*> strips = page.findChildren<CPMScroll*>();
        ASSERT_EQ(strips.size(), 4);
        CPMScroll& first = *strips.front();
        QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(first.width() / 2, first.height() / 2 - 6));
        EXPECT_EQ(page.months[0].GetValue(), stepped);
        EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
        EXPECT_EQ(closing.years[0].periodEnd.ToString(), periodEnd);
    }
}

// A counter that names no month is refused on saving, and "Fortsätt ändå" keeps the period that the report ends with: the balance
// date of the interim report, and last year's, stay where they were.
TEST(BasicDataPage, KeepsThePeriodEndWhereAMonthsCounterIsRefused)
{
    TestFrame frame;
    CBaseBokfData& closing = frame.GetBooks().closing;
    closing.closingKind = ClosingKind::Interim;
    closing.years[0].periodEnd = CPDate(2025, 6, 30);
    closing.years[1].periodEnd = CPDate(2024, 6, 30);
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    ASSERT_EQ(page.months[1].GetValue(), 6);
    for (const int year : {0, 1}) {
        page.months[year] = 0;
        EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
        ASSERT_EQ(page.Checks().GetChecks().size(), 1u);
        EXPECT_EQ(page.Checks().GetChecks().front().message,
                  year == 0 ? "Du måste ange hur många månader delårsrapporten ska omfatta."
                            : "Du måste ange hur många månader uppgifterna från föregående år omfattar.");
        EXPECT_EQ(closing.years[0].periodEnd.ToString(), "2025-06-30");
        EXPECT_EQ(closing.years[1].periodEnd.ToString(), "2024-06-30");
        page.months[year] = 6;
    }
    page.months[1] = 9;
    EXPECT_EQ(page.SaveChanges(), SaveResult::Saved);
    EXPECT_EQ(closing.years[1].periodEnd.ToString(), "2024-09-30");
}

// The message of a marked field shows over it as the field's tip, on as few lines as fit 800 pixels, rather than squeezed into a narrow
// column of four.
TEST(BasicDataPage, ShowsTheMessageOfAMarkedFieldAsItsTipOnOneLine)
{
    TestFrame frame;
    frame.GetBooks().closing.closingKind = ClosingKind::Interim;
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    page.months[0] = 0;
    ASSERT_EQ(page.SaveChanges(), SaveResult::Saved);
    QWidget* field = page.GetDlgItem(2752);
    ASSERT_TRUE(field);
    const auto shownTip = [field]() -> QSize {
        QHelpEvent event(QEvent::ToolTip, field->rect().center(), field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &event);
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget->size();
        return {};
    };
    const QFontMetrics metrics(QToolTip::font());
    const QSize tip = shownTip();
    EXPECT_GE(tip.width(), metrics.horizontalAdvance(QStringLiteral("Du måste ange hur många månader delårsrapporten ska omfatta.")));
    EXPECT_LT(tip.height(), 2 * metrics.lineSpacing()) << QToolTip::text().toStdString();
    // A long message takes the lines it needs within the width.
    page.Checks().ClearChecksAndMarks();
    page.Checks().AddErrorForControl(2752, QString(40, u'x').append(u' ').repeated(12));
    const QSize longTip = shownTip();
    EXPECT_LE(longTip.width(), 820);
    EXPECT_GT(longTip.height(), 2 * metrics.lineSpacing());
    EXPECT_LT(longTip.height(), 5 * metrics.lineSpacing());
    QToolTip::hideText();
}

// A refused organisation number is taken back in the field too, so that the page shows the number that stands.
TEST(BasicDataPage, ShowsTheOrganisationNumberThatStandsAfterARefusal)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.startData.DataFolder = frame.example.CompanyFolder(); // as opening the closing sets it
    QDir().mkpath(frame.example.CompanyFolder() + "../556677-8899");
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    const QString before = books.company.OrgNr.GetText();
    const std::pair<QString, QString> cases[] = {
        {u""_qs, u"Organisationsnummret kan ej vara tomt."_qs},
        {u"5566778899"_qs, u"Organisationsnummret som du angav är redan upptaget."_qs},
        // Too long to be kept as written: what was typed is named, not an empty field.
        {u"556677-8899123"_qs,
         u"556677-8899123 är inget giltigt organisations- eller personnummer. Ange det som tio siffror, till exempel 559999-0016."_qs}};
    for (const auto& [typed, message] : cases) {
        page.GotoCtrl(1264);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        TypeText(typed);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(User().LastText(), message);
        EXPECT_EQ(books.company.OrgNr.GetText(), before);
        EXPECT_EQ(page.GetItemText(1264), before) << typed;
    }
    EXPECT_EQ(books.closing.closingFolder, frame.example.ClosingFolder());
}

// A new number moves the company's folder with all its closings, and each of the others still holds the old number: typed there, the
// number of the folder it lies in is the company's own, and is taken without a move, where it was refused as taken.
TEST(BasicDataPage, TakesTheNumberOfTheCompanysOwnFolderInAClosingThatHeldAnother)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.startData.DataFolder = frame.example.CompanyFolder(); // as opening the closing sets it
    ASSERT_TRUE(frame.example.ClosingFolder().endsWith(u"/559999-0016/2025/")) << frame.example.ClosingFolder().toStdString();
    books.company.OrgNr.SetText(u"556677-8899");
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    ASSERT_EQ(page.GetItemText(1264), "556677-8899");

    User().boxes.clear();
    page.GotoCtrl(1264);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    TypeText(u"5599990016");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(User().Texts(), QStringList());
    EXPECT_EQ(books.company.OrgNr.GetText(), "559999-0016");
    EXPECT_EQ(books.closing.closingFolder, frame.example.ClosingFolder());
    EXPECT_TRUE(FileExists(frame.example.ClosingFolder() + "bin/BlkData.bin"));
    EXPECT_TRUE(books.closing.IsLockHeld());
}

// The welcome offers the closing opened last under the names that its folders have after the page renamed them.
TEST(BasicDataPage, TheClosingOpenedLastFollowsItsFoldersNewNames)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.startData.DataFolder = frame.example.CompanyFolder(); // as opening the closing sets it
    frame.opening.recent = {"559999-0016", "2025"};
    books.settings.SetLastOpened(frame.opening.recent);
    ASSERT_TRUE(frame.example.ClosingFolder().endsWith(u"/559999-0016/2025/")) << frame.example.ClosingFolder().toStdString();
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);

    books.closing.closingName = QString("Bokslut 2025");
    page.OnCtrlCommitted(1697);
    ASSERT_TRUE(books.closing.closingFolder.endsWith(u"/559999-0016/Bokslut 2025/")) << books.closing.closingFolder.toStdString();
    EXPECT_EQ(frame.opening.recent.closing, "Bokslut 2025");

    page.GotoCtrl(1264);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    TypeText(u"5566778899");
    PressKey(Qt::Key_Tab);
    ASSERT_TRUE(books.closing.closingFolder.endsWith(u"/556677-8899/Bokslut 2025/")) << books.closing.closingFolder.toStdString();
    EXPECT_EQ(frame.opening.recent.company, "556677-8899");
    EXPECT_EQ(frame.opening.recent.closing, "Bokslut 2025");
    const LastOpened saved = books.settings.GetLastOpened();
    EXPECT_EQ(saved.company, "556677-8899") << "and the next start finds it too";
    EXPECT_EQ(saved.closing, "Bokslut 2025");
}

// The company's folder is named after its number. Where another program has one of the company's other closings open, the folder
// stays as it is, as it must for that program to save where it read; the page says why and keeps the number that stands.
TEST(BasicDataPage, KeepsTheCompanysFolderWhileAnotherProgramHasOneOfItsClosingsOpen)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.startData.DataFolder = frame.example.CompanyFolder(); // as opening the closing sets it
    ASSERT_TRUE(QDir().mkpath(frame.example.CompanyFolder() + "2024/bin"));
    ASSERT_TRUE(WriteFileSafely(frame.example.CompanyFolder() + "2024/bin/BlkData.bin", "x"));
    FileLock elsewhere;
    ASSERT_EQ(elsewhere.TryLock(frame.example.CompanyFolder() + "2024/VkLock.dat"), FileLock::Result::Locked);
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    const QString before = books.company.OrgNr.GetText();

    page.GotoCtrl(1264);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    TypeText(u"5566778899");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(User().LastText(), "Kan inte ändra organisationsnummer. Inga filer i katalogen får vara öppna och namnet måste vara ett "
                                 "tillåtet katalognamn.");
    EXPECT_EQ(books.company.OrgNr.GetText(), before);
    EXPECT_EQ(books.closing.closingFolder, frame.example.ClosingFolder());
    EXPECT_TRUE(FileExists(frame.example.CompanyFolder() + "2024/bin/BlkData.bin"));
    EXPECT_FALSE(FileExists(frame.example.CompanyFolder() + "../556677-8899"));
    EXPECT_TRUE(books.closing.IsLockHeld());

    // Once that program has let go, the number is changed.
    elsewhere.Unlock();
    page.GotoCtrl(1264);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    TypeText(u"5566778899");
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(books.closing.closingFolder.endsWith(u"/556677-8899/2025/")) << books.closing.closingFolder.toStdString();
}

// The company's saved mapping tables are named after its organisation number: a new number takes them along, so that the next
// year's closing still finds the mapping the user saved.
TEST(BasicDataPage, TheSavedMappingTablesFollowANewOrganisationNumber)
{
    TestFrame frame;
    CBokfData& data = frame.Data();
    Books& books = data.books;
    books.startData.DataFolder = frame.example.CompanyFolder(); // as opening the closing sets it
    books.accounts.FindAccount(1930)->BASKONTO = 1510;
    MappingTable saved(books, data.GetMappingTable());
    saved.LoadRows();
    ASSERT_TRUE(saved.SaveMappingTable());
    const QString folder = books.settings.GetMappingTableFolder();
    const QString oldName = saved.MakeMappingFileName();
    ASSERT_TRUE(QFileInfo::exists(AppendPath(folder, oldName)));
    // An earlier year's file, named in small letters, goes along too; another company's stays.
    ASSERT_TRUE(QFile::copy(AppendPath(folder, oldName), AppendPath(folder, u"kopplingstabell_559999-0016_20240101-20241231.ikt")));
    ASSERT_TRUE(QFile::copy(AppendPath(folder, oldName), AppendPath(folder, u"Kopplingstabell_559999-0017_20250101-20251231.IKT")));
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);

    page.GotoCtrl(1264);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    TypeText(u"5566778899");
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(books.company.OrgNr.GetText(), "556677-8899");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Kopplingstabell_556677-8899_20240101-20241231.ikt", saved.MakeMappingFileName(),
                           "Kopplingstabell_559999-0017_20250101-20251231.IKT"}));

    books.accounts.FindAccount(1930)->BASKONTO = 1930;
    FiscalYear& thisYear = books.closing.ThisYear();
    const MappingOwner next{"5566778899", books.company.FtgNamn, CPDate(thisYear.start).AddMonths(DateDirection::Forward, 12),
                            CPDate(thisYear.end).AddMonths(DateDirection::Forward, 12)};
    books.closing.PreviousYear() = thisYear;
    thisYear.start = next.start;
    thisYear.end = next.end;
    ApplySavedMappingTable(data, next, SavedMappingUse::Accounts, AccountNames::Keep);
    EXPECT_EQ(books.accounts.FindAccount(1930)->BASKONTO, 1510);
}

// The year's dates are typed into their fields: leaving the start unchanged keeps an end typed over the derived one, as a first year
// longer than twelve months has, and a text that is no date is refused with the date put back, where it would empty the year.
TEST(BasicDataPage, KeepsTheTypedYearWhenItsFieldsArePassedOverOrGivenNoDate)
{
    TestFrame frame;
    CBaseBokfData& closing = frame.GetBooks().closing;
    closing.years[0].start = CPDate(2025, 9, 15);
    closing.years[0].end = CPDate(2026, 12, 31);
    closing.years[1].start = CPDate(2024, 9, 15);
    closing.years[1].end = CPDate(2025, 9, 14);
    RegisterBasicDataPage(frame);
    auto& page = frame.Open<CForetagsUppg>(Page::BasicData);
    const auto type = [&page](int id, const QString& text) {
        auto* field = qobject_cast<CPDialogCombo*>(page.GetDlgItem(id));
        EXPECT_NE(field, nullptr) << id;
        if (!field)
            return QString();
        field->setFocus();
        if (!text.isNull()) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(field, Qt::Key_Tab);
        return field->GetText();
    };
    constexpr int start = 1959;
    constexpr int end = 1968;
    type(start, QString());
    EXPECT_EQ(closing.years[0].end.ToString(), "2026-12-31");
    EXPECT_EQ(closing.years[1].start.ToString(), "2024-09-15");

    const struct {
        int id;
        QString typed;
        QString stored;
        bool refused;
    } cases[] = {{end, "2026-13-31", "2026-12-31", true},
                 {end, "2026-12-3", "2026-12-31", true},
                 {end, "261130", "2026-11-30", false},
                 {end, "20261231", "2026-12-31", false},
                 {1304, "2025-02-30", "2025-09-14", true}};
    for (const auto& [id, typed, stored, refused] : cases) {
        User().boxes.clear();
        const QString shown = type(id, typed);
        const FiscalYear& year = closing.years[id == end ? 0 : 1];
        EXPECT_EQ(year.end.ToString(), stored) << typed;
        EXPECT_EQ(shown, stored) << typed;
        EXPECT_EQ(User().Texts().contains(QStringLiteral("Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.")), refused) << typed;
    }

    // A changed start derives the year again.
    EXPECT_EQ(type(start, "20250901"), "2025-09-01");
    EXPECT_EQ(closing.years[0].end.ToString(), "2026-08-31");
}
