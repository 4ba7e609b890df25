#include "app/main/VallkorApp.h"

#include "Util/PUtil/controls/UserInterface.h"
#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/grid/GridTypes.h"
#include "Util/PUtil/preview/DesktopPrintHost.h"
#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Heaps.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "app/base/BokBaseApp.h"
#include "app/base/VallkorColor.h"
#include "app/base/help/HelpSystem.h"
#include "app/main/ClosingWindows.h"
#include "app/main/DisplayChecks.h"
#include "app/main/FrameCommands.h"
#include "app/main/MainFrame.h"
#include "app/main/PrintRunDesktop.h"
#include "app/main/Registration.h"
#include "app/main/SessionEnd.h"
#include "app/main/StartArguments.h"
#include "app/main/Updater.h"
#include "closing/mapping/MappingComponent.h"
#include "closing/store/BokfData.h"
#include "closing/ui/program/MyPage.h"
#include "closing/ui/web/UpdateInstallDlg.h"
#include "closing/ui/web/WebServiceDialogs.h"
#include "exchange/automation/AutomationApplication.h"
#include "exchange/web/SvcLinkHelper.h"
#include "print/reports/PrintRun.h"
#include "report/annual/control/ReportTranslation.h"

#include <QDir>
#include <QGuiApplication>
#include <QTimer>

#include <iostream>

namespace {

// How long a window that is not drawn at once, such as a minimised one, waits for its first page.
constexpr int firstPageAtLatestMs = 300;

// Whose first paint AfterFirstPaint waits for: the window's own, or that of the next window besides it, such as the dialog that
// the start shows over it.
enum class Drawn { Window, NextWindow };

// Calls `run` once from the event loop, after the first paint or at the latest after a short while.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, Drawn which, std::function<void()> run)
        : QObject(&window), window(window), which(which), run(std::move(run))
    {
        if (which == Drawn::Window)
            window.installEventFilter(this);
        else
            qApp->installEventFilter(this);
        QTimer::singleShot(firstPageAtLatestMs, this, &AfterFirstPaint::Run);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The application's filter sees the paints of every widget.
        if (event->type() == QEvent::Paint &&
            (which == Drawn::Window || (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() != &window)))
            QTimer::singleShot(0, this, &AfterFirstPaint::Run);
        return QObject::eventFilter(watched, event);
    }

private:
    void Run()
    {
        if (auto once = std::exchange(run, {})) {
            deleteLater();
            once();
        }
    }

    QWidget& window;
    const Drawn which;
    std::function<void()> run;
};

void RunAfterFirstPaint(QWidget& window, Drawn which, std::function<void()> run)
{
    new AfterFirstPaint(window, which, std::move(run));
}

// Kept in the section named by the program's title, not in its usual one.
constexpr QStringView infoLineKey = u"ShowInfoLineOnceADay";

} // namespace

CVallkorApp::CVallkorApp(QStringList arguments, QString instanceName)
    : arguments(std::move(arguments)), instance(std::move(instanceName)), data(std::make_unique<CBokfData>()),
      help(std::make_unique<HelpSystem>())
{
    SetUpHeaps();
    FailWritesPastTheFileSizeLimit();
}

CVallkorApp::~CVallkorApp()
{
    data->windows = nullptr;
    sessionEnd.reset();
    programSettings.reset();
    frame.reset();
    if (printHost)
        SetPrintHost(nullptr);
}

bool CVallkorApp::ShouldEndForRunningInstance() const
{
    if (IsAutomationMode() || !instance.FindRunningMainFrame() || HasOpenArgument(JoinCommandLine(arguments)))
        return false;
    const int answer = PMessageBoxQuestion(
        u"Programmet Kelvo Vallkor är redan startat. Vill du starta programmet?\r\n(Programmet öppnas i ett nytt fönster)", u"&Ja;&Nej", 1,
        2);
    if (answer == 1)
        return false;
    instance.ActivateRunningInstance();
    return true;
}

void CVallkorApp::UseDataFolder(const QString& folder) const
{
    if (!folder.isEmpty() && !CreateFolderPath(folder) && !IsAutomationMode())
        PMessageBoxWarning(u"Kan ej välja in datakatalogen. Fel sökväg.");
}

void CVallkorApp::ReadStartSettings()
{
    showInfoLineOnceADay = ReadIniInt(ApplicationTitle(), infoLineKey, 0, SettingsFilePath()) == 1;
    declarationCheckWarning = ReadSettingInt(u"DeklKollWarning", 1) != 0;
    CPCacheFile::AllowCaching(ReadSettingInt(u"CacheFile", 1) != 0);
    // A date typed with six digits falls within the hundred years that end with 2050: 51 is 1951, 50 is 2050.
    SetTwoDigitYearMode(TwoDigitYearMode::BeforePivot, 2051);
    // Every second row of a grid is shaded, and a check box stands in the middle of its cell.
    CurrentGridSettings() = {.alternateShading = true, .centerCheckBoxes = true};
}

void CVallkorApp::SetShowInfoLineOnceADay(int value)
{
    showInfoLineOnceADay = value == 1;
    WriteIniInt(ApplicationTitle(), infoLineKey, showInfoLineOnceADay ? 1 : 0, SettingsFilePath());
}

bool CVallkorApp::InitInstance()
{
    if (IsAutomationStart(arguments)) {
        ServeAutomationCaller();
        return false;
    }
    if (IsRegistrationStart(arguments)) {
        registrationOnly = true;
        return false;
    }
    SetHelpViewer([this](int context, int pageContext) { help->ShowContext(context, pageContext); });

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!CheckScreenSize(screen))
        return false;
    CheckColorDepth(screen);
    EnsureColorScheme().LoadSettings();
    if (ShouldEndForRunningInstance())
        return false;

    CKHAppData startData;
    const StartPlan plan = ReadStartArguments(arguments, startData);
    if (plan.outcome == StartPlan::Outcome::Refused)
        return false;
    UseDataFolder(startData.DataFolder);
    data->books.UseStartData(startData);
    ReadStartSettings();
    RegisterBlockKinds();
    printHost = std::make_unique<CDesktopPrintHost>();
    SetPrintHost(printHost.get());
    static PrintRunDesktop printRunDesktop;
    SetPrintRunDesktop(&printRunDesktop);

    MakeFrame();
    StartWebServices();
    libraryLogSwitchDue = true;
    frame->updater = std::make_unique<ProgramUpdater>();
    CInfolineDialogView::CompanyGuidLookup() = [](const QString& email) { return SvcLinkHelper::GetRelatedCustomerGuid({}, email); };
    frame->RestoreWindowSettings();
    frame->UpdateCommandStates();

    // Without an updater, updates are not in use and nothing is asked.
    if (frame->updater && ShouldCheckForUpdates(true) && RunUpdateCheck(*frame->updater, true) && frame->updater->IsReadyToInstall() &&
        frame->updater->Install())
        return false;

    data->books.ReadActionTemplates();
    frame->SetNavigateBarPinned(CheckNavigateBarPinned(screen));
    frame->show();
    sessionEnd = std::make_unique<SessionEnd>([this] { return frame->EndSession(); });
    if (plan.openPath.isEmpty()) {
        // Min sida's page is made before the window is first drawn, so that the window is drawn once, with it, and not empty first
        // and again with the page under the welcome dialog.
        FinishStart({});
        return true;
    }
    // The window is drawn before the opening, which takes a while and tells of its own progress.
    RunAfterFirstPaint(*frame, Drawn::Window, [this, openPath = plan.openPath] { FinishStart(openPath); });
    return true;
}

void CVallkorApp::ServeAutomationCaller()
{
    // Everything is set up as for a user, but no window is shown and nobody is asked anything.
    SetAutomationMode(true);
    EnsureColorScheme().LoadSettings();
    data->books.UseStartData(CKHAppData());
    ReadStartSettings();
    RegisterBlockKinds();
    MakeFrame();
    data->books.ReadActionTemplates();
    ServeAutomation(*data, std::cin, std::cout);
}

void CVallkorApp::MakeFrame()
{
    frame = std::make_unique<CMainFrame>(*data, *help);
    closingWindows = std::make_unique<CClosingWindows>(data->books, *frame);
    data->windows = closingWindows.get();
    programSettings = std::make_unique<CBokBaseApp>(frame->settings);
    RegisterFrameCommands(*frame, *help);
    RegisterAllTopics(*frame, *programSettings, *help);
}

void CVallkorApp::FinishStart(const QString& openPath)
{
    programSettings->LoadSettings();
    settingsLoaded = true;
    // The file is left as it stands, and every write to it fails, so the user hears of it once, before anything is set.
    if (!IsIniFileReadable(SettingsFilePath()))
        WarningBox(QStringLiteral("Programinställningarna i %1 kan inte läsas. Programmet startar med standardinställningarna, och "
                                  "ändringar av dem kan inte sparas förrän filen går att läsa.")
                       .arg(QDir::toNativeSeparators(SettingsFilePath())));
    if (openPath.isEmpty())
        frame->HoldUnseenWorkUntilStartDrawn();
    frame->NavigateToPage(Page::MyPage);
    if (openPath.isEmpty()) {
        frame->PostCommand(Cmd::Welcome);
        // None of it is seen, and the welcome dialog is drawn without waiting for it. While it waits for the user, the shipped
        // charts, which a new closing maps its accounts by, and the phrase list, which translates its annual report's template, are
        // read on threads of their own: a click is answered at once.
        RunAfterFirstPaint(*frame, Drawn::NextWindow, [this] {
            ListenForLaterStarts();
            WriteLibraryLogSwitch();
            frame->StartDrawn();
            MappingComponent::Shipped().ReadAhead();
            ReadPhraseListAhead();
        });
        return;
    }
    ListenForLaterStarts();
    WriteLibraryLogSwitch();
    QString path = openPath;
    // The opening tells of its own failures.
    frame->commands.Request(Cmd::OpenNamedClosing, path);
}

void CVallkorApp::ListenForLaterStarts()
{
    instance.Listen([this] { frame->OnBringToFront(); });
}

void CVallkorApp::WriteLibraryLogSwitch()
{
    if (std::exchange(libraryLogSwitchDue, false))
        SvcLinkHelper::WriteLibraryLogSwitch();
}

int CVallkorApp::ExitInstance()
{
    // Also when the start ended before its welcome dialog was drawn, as at an update.
    WriteLibraryLogSwitch();
    if (frame)
        frame->StartDrawn();
    if (!registrationOnly) {
        // The print centre's copies in the closing's "bin/PdfLager" are made again when next needed.
        ClearPdfStore(data->books);
        // Never the defaults over what the user has set.
        if (programSettings && settingsLoaded)
            programSettings->SaveSettings();
        // Only a start that made the window has read them.
        if (frame)
            EnsureColorScheme().SaveSettings();
    }
    programSettings.reset();
    frame.reset();
    return 0;
}
