/*
 * Linear searches and tab-joined lists over a code table, all in table order, so a code or text
 * that occurs twice resolves to its first entry.
 */
#include "Util/PUtil/controls/CodeTable.h"

#include "Util/PUtil/values/StrUtil.h"

#include <algorithm>

QString CodeTableText(const CodeTable& table, int code)
{
    const auto found = std::ranges::find(table, code, &CodeEntry::code);
    return found == table.end() ? "?" : found->text.toString();
}

int CodeTableCode(const CodeTable& table, QStringView text)
{
    const auto found = std::ranges::find_if(table, [&](const CodeEntry& entry) { return CompareTextNoCase(entry.text, text) == 0; });
    return found == table.end() ? -1 : found->code;
}

QString CodeTableCodeList(const CodeTable& table)
{
    QStringList codes;
    for (const CodeEntry& entry : table)
        codes << QString::number(entry.code);
    return codes.join(u'\t');
}

QString CodeTableItemList(const CodeTable& table)
{
    QStringList items;
    // An empty text becomes "-", so code 3 without a text gives "3|-". Both places are filled in
    // one pass, so a "%1" within a text survives.
    for (const auto& [code, text] : table)
        items << QStringLiteral("%1|%2").arg(QString::number(code), text.isEmpty() ? u"-" : text);
    return items.join(u'\t');
}
