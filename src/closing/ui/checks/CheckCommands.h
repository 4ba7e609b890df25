#pragma once

// The closing check's part of the main window: its pages, the menu commands for the check, the lock, the control balance sheet's
// export and the exports of the finished closing, and the requests by which the start pages sum the check up.

class FrameServices;
struct ExportWindows;

// How the exports close the pages, save, and open the closing check.
ExportWindows GetExportWindows();

void RegisterClosingChecks(FrameServices& frame);
