// The commands that open, save and delete closings, update their balances and export them, as they work with the main window.
#pragma once

#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "closing/store/lifecycle/SieExport.h"

class FrameServices;

/// What the exports ask of the main window: the edit of the closing transactions, the closing check and the refresh of the pages.
SieExportWindows ExportWindows();

/// Adds the commands and starts the autosave.
void RegisterSession(FrameServices& frame);

/// The argument of the request Cmd::OpenClosing, whose server shows the open dialog (standalone) or the client's closings (bureau).
struct OpenChoice {
    enum class Button { Cancel, Open, New };

    Button button = Button::Cancel;
    QString closingFolder{};
    // Standalone only.
    QString companyFolder{};
    QString signature{};
};

/// The argument of the request Cmd::Welcome, whose server shows the welcome dialog.
enum class WelcomeChoice { None, Open, New, Receive, Restore, OpenLast };

/// Closes the pages and saves. False when either is refused, and the closing stays as it is.
bool LeaveOpenClosing();
/// Another closing, or none, is open: brings the navigation, the title and the status bar up to date.
void ShowClosingChange();

/// Leaves the open closing and opens another.
bool DoFileOpen(const QString& closingFolder, const OpenOptions& options);
/// As the open command does, once the user has chosen. The closing becomes the one last opened.
bool OpenClosingFolder(const QString& closingFolder, const QString& companyFolder, const QString& signature);

/// The argument of the request Cmd::DeleteClosing, whose server shows the dialog in which the user removes closings or companies
/// (through DeleteClosingOrCompany) until it is closed.
struct ClosingToDelete {
    QString startFolder{}; ///< The company folder for closings, the data folder for companies.
    FolderKind kind = FolderKind::Closing;
};

/// Closes the open closing first, and asks.
bool DeleteClosingOrCompany(const QString& folder, FolderKind kind);

/// Starts the timer anew by the setting "AutoSave", in minutes; 0 is off.
void ApplyAutoSaveSetting();
