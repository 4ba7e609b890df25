#pragma once

// The submission document of the digital annual report on the clipboard, made exactly as the submission would make it, so that
// support can look at it without anything being sent. The editor's table menu offers it when the settings ask for it.

class CBokfData;

// Copies also a document whose checks failed, and says so.
void CopySubmissionJsonToClipboard(CBokfData& data);
// Serves the editor's command of that name while the closing is submitted digitally.
void AddSubmissionDataFileCommand();
