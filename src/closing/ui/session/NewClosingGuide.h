// The command that creates a closing: it shows the guide's pages in turn, and has the closing store build the closing from what they
// hold. Abandoning the guide leaves nothing behind.
#pragma once

struct LastOpened;

/// The command Cmd::NewClosing.
void RunNewClosingGuide();
/// The company folder that the open dialog had chosen when the user asked for a new closing there: the guide starts with it. The
/// dialog stores the data folder that it shows, and the closing opened last there; a guide that makes no closing puts back those
/// from before the dialog.
void SetNewClosingHint(const QString& companyFolderName, const QString& dataFolderBefore, const LastOpened& recentBefore);
