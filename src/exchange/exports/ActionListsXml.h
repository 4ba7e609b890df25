#pragma once

// The closing's action lists as the audit program reads them: "VKR_ATG.xml" with the actions of the appendices, and
// "VKR_Atgarder.xml" with the general and the annual-report actions. Both go into the export folder, declared as ISO-8859-1 and
// written in Windows-1252.

#include <QString>

class CBokfData;

inline constexpr QStringView appendixActionsFileName = u"VKR_ATG.xml";
inline constexpr QStringView actionListsFileName = u"VKR_Atgarder.xml";

// The documents as text. The appendices contribute their elements in the order of the appendix tree.
QString BuildAppendixActionsXml(const CBokfData& data);
QString BuildActionListsXml(const CBokfData& data);

// False, with an old file left as it was, when the file could not be written.
bool WriteAppendixActionsXml(const CBokfData& data);
bool WriteActionListsXml(const CBokfData& data);
