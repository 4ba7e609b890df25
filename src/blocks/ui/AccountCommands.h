// Choosing or creating an account into the current account cell of the active appendix. The dialogs are the chart of accounts'; it
// serves them as the requests Cmd::ChooseAccount and Cmd::CreateAccount, a QString that holds the cell's text on the way in and the
// chosen account on the way out. They are the appendix view's own, so that elsewhere the menu's commands keep their usual meaning.
#pragma once

class CBlkView;
class CBlkData;
class CommandTable;
class QString;

/// Writes the account into the cell, recalculates and goes back to the cell; nothing while the closing cannot be changed.
bool PutAccountIntoCell(CBlkView& view, CBlkData& block, int cell, const QString& account);

/// Enabled on an account cell of the appendix that the active view shows.
void AddAccountCommands(CommandTable& commands);
