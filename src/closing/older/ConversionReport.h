#pragma once

// The lines of the report that the user sees after an older closing was converted: findings of the template checks as plain text,
// and the appendices whose forms have changed since the format that the closing was saved in.

#include <QStringList>

class CBokfData;
class CCheckList;
struct CCheck;

QString MakeTabSpaces();
// Each tab becomes three blanks.
QString ExpandTabs(const QString& text);

// The finding's text (trimmed) as a heading when wanted, then its detail and those of its chain.
void AppendFindingLines(const CCheck& finding, QStringList& report, bool withHeading);
// The heading, when wanted, only for the first finding that is no header.
void AppendFindingsAsText(QStringList& report, const CCheckList& findings, bool withHeading);

// `formatVersion` is that of the file as it was read. Each list has its heading only when an appendix follows it. Both answer true.
bool ListAppendicesWithNewLayout(QStringList& report, const CBokfData& data, int formatVersion);
bool ListAppendicesWithMinorChanges(QStringList& report, const CBokfData& data, int formatVersion);
