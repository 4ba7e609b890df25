// The commands that the main frame itself carries out: moving between pages, the navigation bar, the windows, the calculator and
// the help. What works on closings comes from the folders that build it (see Registration.h).
#pragma once

class CMainFrame;
class HelpSystem;

void RegisterFrameCommands(CMainFrame& frame, HelpSystem& help);

/// The page of the closing's income-statement template, or -1 when its form has none.
int GetIncomeTemplatePage();
