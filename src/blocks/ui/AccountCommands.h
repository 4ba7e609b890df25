// Choosing or creating an account into the current account cell of the active appendix. The dialogs are the chart of accounts'; it
// serves them as the requests Cmd::ChooseAccount and Cmd::CreateAccount, a QString that holds the cell's text on the way in and the
// chosen account on the way out. While nobody serves them the commands are disabled.
#pragma once

class CBlkView;
class CBlkData;
class FrameServices;
class QString;

/// Writes the account into the cell, recalculates and goes back to the cell; nothing while the closing cannot be changed.
bool PutAccountIntoCell(CBlkView& view, CBlkData& block, int cell, const QString& account);

void RegisterAccountCommands(FrameServices& frame);
