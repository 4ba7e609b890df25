// The application: owns the open closing, the help and the main window, and carries out the start and the end of a run.
//
//     CVallkorApp vallkor(arguments);
//     if (vallkor.InitInstance())
//         QApplication::exec();
//     return vallkor.ExitInstance();
#pragma once

#include "app/main/RunningInstance.h"

#include <QStringList>

#include <memory>

class CBokBaseApp;
class CBokfData;
class CClosingWindows;
class CDesktopPrintHost;
class CMainFrame;
class HelpSystem;
class SessionEnd;

class CVallkorApp {
public:
    /// The words of the command line, without the program's own name.
    explicit CVallkorApp(QStringList arguments, QString instanceName = CRunningInstance::DefaultName());
    ~CVallkorApp();
    Q_DISABLE_COPY_MOVE(CVallkorApp)

    /// False ends the run before the event loop: a registration start, a refused start or a second start that the user declined.
    bool InitInstance();
    /// Serves another program's requests on the standard input and output until it ends them.
    void ServeAutomationCaller();
    /// Removes the temporary PDF files and answers the exit code.
    int ExitInstance();

    CBokfData& Data() const { return *data; }
    /// Whether "Min sida" opens only once a day.
    bool ShowInfoLineOnceADay() const { return showInfoLineOnceADay; }
    /// Stores whether the value is 1.
    void SetShowInfoLineOnceADay(int value);
    /// The setting "DeklKollWarning".
    bool DeclarationCheckWarning() const { return declarationCheckWarning; }
    CMainFrame* MainFrame() const { return frame.get(); }

private:
    /// The main window, not shown yet, with every topic's commands and pages.
    void MakeFrame();
    void ReadStartSettings();
    bool ShouldEndForRunningInstance() const;
    void UseDataFolder(const QString& folder) const;
    /// The program settings, the first page, and the socket for later starts.
    void FinishStart(const QString& openPath);
    /// A later start brings this program's window to the front instead.
    void ListenForLaterStarts();
    /// Once the start's first dialog is drawn, or at the end: the web services' own settings file waits for the disk.
    void WriteLibraryLogSwitch();

    QStringList arguments;
    CRunningInstance instance;
    std::unique_ptr<CBokfData> data;
    std::unique_ptr<HelpSystem> help;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CBokBaseApp> programSettings; ///< Reads and writes frame->settings.
    std::unique_ptr<CDesktopPrintHost> printHost;
    std::unique_ptr<CClosingWindows> closingWindows;
    std::unique_ptr<SessionEnd> sessionEnd; ///< A logout or a shutdown closes the window as the user would.
    bool registrationOnly = false;
    bool libraryLogSwitchDue = false;
    bool settingsLoaded = false;
    bool showInfoLineOnceADay = false;
    bool declarationCheckWarning = true;
};
