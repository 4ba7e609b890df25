// The lines at the top of the welcome and open dialogs: the program and its version, a notice, and the data folder.
#pragma once

#include "Util/PUtil/controls/Layout.h"

namespace AppInfo {
enum Control { Panel = 2908, ProgramName = 2901, Notice = 1908, DataFolderLine = 2905 };
}

/// "Kelvo Vallkor" and the file version.
QString ProgramNameLine();
QString DataFolderLineText(const QString& dataFolder);
/// The program line and the notice. The data folder has a line of its own, as the open dialog shows it alone.
ui::Item AppInfoHeader();
ui::Item DataFolderLine(const QString& dataFolder);
