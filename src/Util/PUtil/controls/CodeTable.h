// A table of codes with the texts that the user sees for them.
#pragma once

#include <QList>
#include <QString>

struct CodeEntry {
    int code;
    QStringView text;
};
using CodeTable = QList<CodeEntry>;

/// "?" for a code that the table lacks.
QString CodeTableText(const CodeTable& table, int code);
/// -1 for a text that the table lacks.
int CodeTableCode(const CodeTable& table, QStringView text);
/// The codes, and the entries as "code|text", separated by tabs.
QString CodeTableCodeList(const CodeTable& table);
QString CodeTableItemList(const CodeTable& table);
