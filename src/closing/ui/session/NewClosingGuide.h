// The command that creates a closing: it shows the guide's pages in turn, and has the closing store build the closing from what they
// hold. Abandoning the guide leaves nothing behind.
#pragma once

/// The command Cmd::NewClosing.
void RunNewClosingGuide();
/// The company folder that the open dialog had chosen when the user asked for a new closing there: the guide starts with it.
void SetNewClosingHint(const QString& companyFolderName);
