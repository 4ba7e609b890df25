#pragma once

// The closing check's part of the main window: its pages, the menu commands for the check, the lock and the control balance sheet's
// export, and the requests by which the start pages sum the check up.

class FrameServices;

void RegisterClosingChecks(FrameServices& frame);
