#pragma once

// The closing check's part of the main window: its pages, the menu commands for the check, the lock and the control balance sheet's
// export, and the requests by which the start pages sum the check up.

class FrameServices;

// The pages of the finish group and their commands, and the print centre's printouts of the control balance sheet and of the check.
void RegisterClosingChecks(FrameServices& frame);
