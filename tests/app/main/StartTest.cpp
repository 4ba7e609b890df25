/*
 * Checks the start of the program from its command line to its end. The first group feeds words to
 * the argument reader and looks at the plan and the start data it fills in. The application tests
 * then build a CVallkorApp, call InitInstance, look at what the start has set up, and call
 * ExitInstance, which does the writing back and clearing that several of them check. Settings,
 * date mode, grid settings and the recorded message boxes outlive a single application object, so
 * tests that change them put them back or clear them.
 */
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/grid/PGridData.h"
#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "app/base/VallkorColor.h"
#include "app/main/FrameCommandIds.h"
#include "app/main/MainFrame.h"
#include "app/main/RunningInstance.h"
#include "app/main/StartArguments.h"
#include "app/main/Updater.h"
#include "app/main/VallkorApp.h"
#include "closing/model/KHAppData.h"
#include "closing/store/BokfData.h"
#include "closing/ui/program/AppSetup.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/start/WelcomeDlg.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Twelve hex digits of a fresh UUID keep each application from meeting another instance: a start
// whose name is already listened to stops to ask the user.
QString UniqueInstanceName()
{
    return "vallkor-test-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

TEST(StartArguments, SimulationIsReadBeforeTheStartDataAndRunsAsTheBureauProduct)
{
    CKHAppData start;
    // The word after -sim becomes the data folder and gets the closing slash it lacked:
    // "/data/sim" is kept as "/data/sim/".
    const StartPlan plan = ReadStartArguments({"-sim", "/data/sim", "/data/sim/Testab/2024"}, start);
    EXPECT_EQ(plan.outcome, StartPlan::Outcome::Run);
    EXPECT_FALSE(start.IsStandalone());
    EXPECT_EQ(QString(start.DataFolder), "/data/sim/");
    EXPECT_EQ(QString(start.FtgNamn), "Testab");
    EXPECT_EQ(QString(start.Rakar), "0101-1231");
    // Both words are the switch's; only what follows names a closing.
    EXPECT_EQ(plan.openPath, "/data/sim/Testab/2024");

    CKHAppData alone;
    // With no folder word after the switch nothing is opened, and the slash added to an empty
    // folder leaves "/" alone.
    EXPECT_TRUE(ReadStartArguments({"-sim"}, alone).openPath.isEmpty());
    EXPECT_EQ(QString(alone.DataFolder), "/");
}

// The simulated start brings no signature, and every choice of the welcome asks for one: the welcome offers the field to type it in.
TEST(VallkorApp, ASimulatedStartLetsTheWelcomeTakeTheSignature)
{
    TempFolder data;
    // Empty until the welcome has been seen, so it serves both as the result and as the mark of
    // the first call.
    std::optional<bool> hadField;
    ModalScript script({{306, [&hadField](CPDialog& welcome) {
                             // Once: a welcome that comes back after the choice is closed.
                             if (hadField)
                                 return welcome.reject();
                             QWidget* field = welcome.GetDlgItem(2844);
                             hadField = field && field->isVisible();
                             if (!field || !field->isVisible())
                                 return welcome.reject();
                             // TypeText is given no widget, so the field needs the focus before
                             // the signature is typed.
                             field->setFocus();
                             TypeText(u"KH");
                             welcome.GetItem<QPushButton>(CWelcomeDlg::Open)->click();
                         }}});
    CVallkorApp app({"-sim", data.Path()}, UniqueInstanceName());
    ASSERT_TRUE(app.InitInstance());
    // Keeps events running until a second dialog has been shown and no modal one is left; checking
    // earlier would read the signature before the welcome has handed it on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.shown.size() >= 2 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(hadField, true);
    EXPECT_EQ(QString(app.Data().books.company.Signatur), "KH");
    EXPECT_FALSE(User().Texts().join(u" ").contains(u"Signatur")) << User().LastText().toStdString();
    ASSERT_TRUE(app.MainFrame());
    app.MainFrame()->close();
    app.ExitInstance();
}

TEST(StartArguments, WithoutSwitchesTheStartIsStandaloneAndTheWordsNameAClosing)
{
    // A pair of quotes round the word is taken off, a single opening quote stays as part of the
    // path, and several words are joined with a space, so an unquoted path with a blank in it
    // survives.
    const struct {
        QStringList arguments;
        QString openPath;
    } cases[] = {{{}, ""}, {{"\"/hem/Bolag AB/2024\""}, "/hem/Bolag AB/2024"}, {{"\"/hem/a"}, "\"/hem/a"}, {{"/hem/b", "c"}, "/hem/b c"}};
    for (const auto& [arguments, openPath] : cases) {
        CKHAppData start;
        const StartPlan plan = ReadStartArguments(arguments, start);
        EXPECT_EQ(plan.outcome, StartPlan::Outcome::Run) << arguments.join(' ');
        EXPECT_TRUE(start.IsStandalone());
        EXPECT_EQ(plan.openPath, openPath);
    }
}

TEST(StartArguments, AClosingFolderNamedFromWhereTheProgramStartedIsTakenWhole)
{
    const QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("556812-3458/2025-12-31"));
    // The working directory belongs to the whole process. It is put back right after the call, or
    // later tests would run from a folder that QTemporaryDir deletes.
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    CKHAppData start;
    const StartPlan plan = ReadStartArguments({"556812-3458/2025-12-31"}, start);
    QDir::setCurrent(started);
    // The relative words come back as a full path, so the plan still holds once the working
    // directory has changed.
    EXPECT_EQ(plan.openPath, QDir(home.path()).filePath("556812-3458/2025-12-31"));
}

TEST(StartArguments, ABureauStartWithoutItsStartFileIsRefused)
{
    CKHAppData start;
    // The folder after the token does not exist, so there is no start file to read; the plan is
    // Refused and the user is told where to start from.
    EXPECT_EQ(ReadStartArguments({"-k", "token", "/no/such/folder/"}, start).outcome, StartPlan::Outcome::Refused);
    EXPECT_EQ(User().LastText(), "Programmet måste startas från Kelvo Kontorsnav.");
}

TEST(StartArguments, RegistrationSwitchesAreKnownInAnyCase)
{
    for (const QString word : {"/RegServer", "/regserver", "-Register", "/Unregister", "-UNREGSERVER", "-Embedding"})
        EXPECT_TRUE(IsRegistrationSwitch(word)) << word;
    // The whole word must match and the leading sign is required: a trailing X or a missing slash
    // or dash makes it an ordinary word.
    for (const QString word : {"-k", "-sim", "/RegServerX", "Register"})
        EXPECT_FALSE(IsRegistrationSwitch(word)) << word;
}

TEST(StartArguments, AnOpenArgumentIsAWordThatIsNoSwitch)
{
    // Spacing and the switch both count: "-x -y" with one space gives false and with two gives
    // true, while a path opens after -sim but not after -k.
    const struct {
        const char* commandLine;
        bool opens;
    } cases[] = {{"", false},     {"-okund", true},         {"/hem/bolag", true}, {"-x -y", false},
                 {"..@x", false}, {"-k /hem/bolag", false}, {"-x  -y", true},     {"-sim /hem", true}};
    for (const auto& [commandLine, opens] : cases)
        EXPECT_EQ(HasOpenArgument(commandLine), opens) << commandLine;
}

TEST(VallkorApp, ARegistrationStartEndsWithoutAWindow)
{
    // InitInstance returns false here although nothing failed: the exit code is still 0 and no
    // message box has appeared.
    CVallkorApp app({"/RegServer"}, UniqueInstanceName());
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.MainFrame(), nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(User().boxes.empty());
}

TEST(VallkorApp, ASecondStartAsksAndTheFirstComesToTheFront)
{
    const QString name = UniqueInstanceName();
    // Plays the first start: it listens under the name before the second application is made.
    CRunningInstance running(name);
    int activations = 0;
    ASSERT_TRUE(running.Listen([&] { ++activations; }));
    // A name can have one listener at a time; the refused Listen is what tells a later start that
    // the program is running.
    EXPECT_FALSE(CRunningInstance(name).Listen([] {}));

    CVallkorApp second({}, name);
    // The answer has to be ready beforehand, because the question is asked inside InitInstance.
    User().Answer(u"Nej");
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(User().LastText(),
              "Programmet Kelvo Vallkor är redan startat. Vill du starta programmet?\r\n(Programmet öppnas i ett nytt fönster)");
    QElapsedTimer waited;
    waited.start();
    // The activation reaches the listener through the event loop, so events are handled in turns
    // of up to 20 ms until it arrives or two seconds have passed.
    while (activations == 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(activations, 1);

    // A start that names a closing goes on without asking.
    CVallkorApp opening({"/hem/bolag/2024"}, name);
    // Drops the second start's question, so that the count below speaks of this start alone.
    User().boxes.clear();
    EXPECT_TRUE(opening.InitInstance());
    EXPECT_EQ(User().Texts().filter("redan startat").size(), 0);
    opening.ExitInstance();
}

// A date typed with six digits lies within the hundred years that end with 2050, whatever year it is today.
TEST(VallkorApp, ReadsSixDigitDatesWithinTheHundredYearsThatEndWith2050)
{
    CVallkorApp app({}, UniqueInstanceName());
    ASSERT_TRUE(app.InitInstance());
    // The limit lies between 50 and 51: 501231 is read as 2050 and 510101 as 1951. A year written
    // with four digits is taken as it stands, even past 2050.
    const struct {
        QStringView text;
        int year;
    } cases[] = {{u"510101", 1951}, {u"991231", 1999}, {u"000101", 2000}, {u"501231", 2050}, {u"20991231", 2099}};
    for (const auto& [text, year] : cases) {
        CPDate date;
        ASSERT_TRUE(date.ParseDateText(text)) << text;
        EXPECT_EQ(date.GetYear(), year) << text;
    }
    app.ExitInstance();
    // The start changed this mode for the whole process; later tests expect the century mode.
    SetTwoDigitYearMode(TwoDigitYearMode::ThisCentury);
}

// The program's grids shade every second row, where the window is white, and centre their check boxes.
TEST(VallkorApp, ShadesEverySecondRowOfAGridAndCentresItsCheckBoxes)
{
    CVallkorApp app({}, UniqueInstanceName());
    ASSERT_TRUE(app.InitInstance());
    // The smallest grid that shows both settings: two rows for the shading and one check box
    // column for the centring.
    struct Rows : CPGridData {
        Rows() { SetColumns({{u"Klar", TypeId::Text, 10, GridColumn::Editable, CellControl::Check}}); }
        int GetRowCount() const override { return 2; }
        QString GetCellText(int, int) const override { return QStringLiteral("1"); }
    } rows;
    EXPECT_EQ(rows.GetCellBackColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(rows.GetCellBackColor(1, 0), QColor(0xF4, 0xF4, 0xF4));
    EXPECT_TRUE(rows.CentersCheckBoxes(0, 0));
    app.ExitInstance();
    // The grid settings are shared by all grids in the process, so the start's choices are reset
    // for the tests that follow.
    CurrentGridSettings() = {};
}

// The copies of printouts and documents that the print centre keeps in the closing's "bin/PdfLager" go when the program ends; what
// else lies there or beside the closing stays.
TEST(VallkorApp, EmptiesTheClosingsPdfStoreAtTheEnd)
{
    TempFolder closing;
    closing.Write(u"bin/PdfLager/Avtal.docx.pdf", "%PDF");
    closing.Write(u"bin/PdfLager/Avtal.docx", "doc");
    closing.Write(u"Kvitto.pdf", "%PDF");
    CVallkorApp app({}, UniqueInstanceName());
    ASSERT_TRUE(app.InitInstance());
    // The folder is set directly, without opening a closing; ExitInstance finds the store through
    // it.
    app.Data().books.closing.closingFolder = closing.Path();
    app.ExitInstance();
    // Of the two files in the store only the PDF goes, and the PDF outside it stays.
    EXPECT_EQ(closing.Files(), QStringList({"Kvitto.pdf", "bin/PdfLager/Avtal.docx"}));
}

// The colours are the program's: its default scheme with a stored scheme 0 over it, the scheme that the settings choose, or the
// desktop's. The choice is written back at the end.
TEST(VallkorApp, TakesItsColoursFromTheChosenScheme)
{
    WriteColorSetting(u"ColorScheme 0", u"ViewTextColor", QColor(0, 0, 128));
    WriteColorSetting(u"ColorScheme 3", u"DlgBkColor", QColor(255, 0, 0));
    // Usage 2 lays scheme 3 over the others: its red dialog back wins, while the view text still
    // comes from scheme 0. Usage 1 takes text and header from the desktop but keeps the program's
    // own dialog back.
    const struct {
        int usage;
        QColor dialogBack, viewText, headerBack;
    } cases[] = {{0, {245, 246, 248}, {0, 0, 128}, {217, 223, 228}},
                 {2, {255, 0, 0}, {0, 0, 128}, {217, 223, 228}},
                 {1, {245, 246, 248}, CPColor().GetColor(ColorId::FieldText), CPColor().GetColor(ColorId::Window)}};
    for (const auto& [usage, dialogBack, viewText, headerBack] : cases) {
        // Both settings must be written before InitInstance, which picks the colours.
        WriteSettingInt(u"ColorUsage", usage);
        WriteSettingInt(u"ColorScheme", 3);
        CVallkorApp app({}, UniqueInstanceName());
        ASSERT_TRUE(app.InitInstance());
        const CPColor& colors = CurrentColorProvider();
        EXPECT_EQ(colors.GetColor(ColorId::DialogBack), dialogBack) << usage;
        EXPECT_EQ(DialogBackColor(), dialogBack) << usage;
        EXPECT_EQ(colors.GetColor(SchemeColor::ViewText), viewText) << usage;
        EXPECT_EQ(colors.GetColor(SchemeColor::HeaderBack), headerBack) << usage;
        // With the setting gone, the value read after ExitInstance can only be one the program
        // wrote itself; -9 would mean that it wrote none.
        DeleteSetting(u"ColorUsage");
        app.MainFrame()->close();
        app.ExitInstance();
        EXPECT_EQ(ReadSettingInt(u"ColorUsage", -9), usage);
        EXPECT_EQ(ReadSettingInt(u"ColorScheme", -9), 3);
    }
    DeleteSetting(u"ColorUsage");
    DeleteSetting(u"ColorScheme");
    WriteIniString(u"ColorScheme 0", u"ViewTextColor", {}, SettingsFilePath());
    // With the choice and the stored view text cleared, a start shows the default dialog colour
    // again.
    CVallkorApp plain({}, UniqueInstanceName());
    ASSERT_TRUE(plain.InitInstance());
    EXPECT_EQ(CurrentColorProvider().GetColor(ColorId::DialogBack), QColor(245, 246, 248));
    plain.ExitInstance();
}

// The pages of the three action lists offer the standard actions of their templates from the start, before any closing is opened.
TEST(VallkorApp, ReadsTheStandardActionsOfTheThreeListsAtStart)
{
    CVallkorApp app({}, UniqueInstanceName());
    ASSERT_TRUE(app.InitInstance());
    const Books& books = app.Data().books;
    EXPECT_GT(books.generalActions.GetStandardCount(), 0);
    EXPECT_GT(books.annualReportActions.GetStandardCount(), 0);
    EXPECT_GT(books.appendixActions.GetStandardCount(), 0);
    // A template that could not be read would be reported in a message box, so the absence of that
    // text is checked beside the counts.
    EXPECT_EQ(User().Texts().filter("Kan inte läsa").size(), 0);
    app.ExitInstance();
}

// A settings file that cannot be read, here a folder in its place: the program starts with its defaults and says so, the settings
// dialog says that what it was given is not kept, and the end of the program leaves the place as it found it.
TEST(VallkorApp, StartsAndSaysSoWhenItsSettingsFileCannotBeRead)
{
    constexpr int settingsDialog = 101;
    const QString settingsFile = SettingsFilePath();
    // Kept so that the settings can be restored at the end; a missing file counts as empty.
    const QByteArray before = ReadWholeFile(settingsFile).value_or(QByteArray());
    // A folder cannot be made where a file of the same name lies, so the file has to go first.
    QFile::remove(settingsFile);
    ASSERT_TRUE(QDir().mkpath(settingsFile));
    User().boxes.clear();
    CVallkorApp app({}, UniqueInstanceName());
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(User().Texts().filter("Programinställningarna i").filter("kan inte läsas").size(), 1)
        << User().Texts().join(" | ").toStdString();
    User().boxes.clear();
    {
        // The script answers the dialog while RunCommand is showing it, so it has to exist before
        // the command runs. The cast relies on the id 101 belonging to CAppSetup.
        ModalScript script({{settingsDialog, [](CPDialog& dialog) {
                                 auto& settings = static_cast<CAppSetup&>(dialog);
                                 settings.checkBeforePrint = 0;
                                 settings.EndWithOK();
                             }}});
        app.MainFrame()->RunCommand(Cmd::ProgramSettings);
        EXPECT_TRUE(script.shown.contains(settingsDialog)) << script.shown.size();
    }
    EXPECT_EQ(User().Texts().filter("Programinställningarna kunde inte sparas").size(), 1) << User().Texts().join(" | ").toStdString();
    app.MainFrame()->close();
    app.ExitInstance();
    EXPECT_TRUE(QFileInfo(settingsFile).isDir());
    // Hidden entries are counted too, so a temporary file left by a failed save would show up
    // here.
    EXPECT_TRUE(QDir(settingsFile).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // rmdir takes only an empty folder, and the place must be free before the old file can be
    // written back.
    ASSERT_TRUE(QDir().rmdir(settingsFile));
    if (!before.isEmpty())
        WriteFileSafely(settingsFile, before);
    User().boxes.clear();
}

// The web services' own settings file is written after the start's first dialog is drawn, or at the end when no dialog came.
TEST(VallkorApp, WritesTheWebServicesLogSwitchOnceTheStartIsDrawn)
{
    const QString libraryIni = AppendPath(GetIniFolder(), u"SvcLink.ini");
    // A file left by an earlier start would make the check after InitInstance fail.
    QFile::remove(libraryIni);
    CVallkorApp app({}, UniqueInstanceName());
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(QFile::exists(libraryIni)) << "the window is shown without waiting for the disk";
    app.ExitInstance();
    // The test handles no events between start and end, so it is ExitInstance that writes the
    // switch; -1 would mean that it is missing.
    EXPECT_EQ(ReadIniInt(u"SvcLinkDll", u"Logg", -1, libraryIni), 1);
}

TEST(Updater, ALaterYearIsKnownByItsProgramPath)
{
    using enum RegistryRoot;
    constexpr QStringView paths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
    // The name has to match whole but in any case: "vallkor2022.EXE" counts and "Vallkor2022x.exe"
    // does not. Of the years tried, 2022 and 2099 are later ones, 2021 and 2100 are not.
    const struct {
        QStringView program;
        bool later;
    } cases[] = {{u"Vallkor2021.exe", false}, {u"Vallkor2020.exe", false}, {u"Vallkor2022x.exe", false},
                 {u"vallkor2022.EXE", true},  {u"Vallkor2099.exe", true},  {u"Vallkor2100.exe", false}};
    for (const auto& [program, later] : cases) {
        const QString key = paths.toString() + u'\\' + program.toString();
        // The empty value name writes the key's default value, where App Paths keeps a program's
        // path.
        ASSERT_TRUE(WriteRegistryString(LocalMachine, key, {}, u"/opt/vallkor"));
        EXPECT_EQ(IsALaterYearVersionInstalled(), later) << program;
        // The registry is a file here; removing it after each row keeps a later year found in one
        // row from answering for the next.
        ASSERT_TRUE(QFile::remove(RegistryFilePath()));
    }
    EXPECT_FALSE(IsALaterYearVersionInstalled());
}
