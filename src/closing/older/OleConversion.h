#pragma once

// The embedded documents of closings older than format version 139 were to become linked documents. Their objects belong to a
// system that this program cannot read, so each stays an embedded document, as the current reader keeps it, and the user is told
// which ones should be saved anew as external documents.

class CBokfData;

inline constexpr int firstVersionWithoutOleAppendices = 139;

void ConvertOleBilagor(CBokfData& data);
