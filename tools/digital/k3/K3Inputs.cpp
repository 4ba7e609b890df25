/*
 * Splits the input texts into lines once, when the objects are built, so that sections are later
 * searched by TemplateSection and metadata fields are found by hash and header position.
 */
#include "digital/k3/K3Inputs.h"

#include "common/TemplateLine.h"
#include "digital/k3/K3Definition.h"
#include "digital/k3/K3Text.h"

using namespace k3;

QStringList SplitLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // A line end at the end of the text leaves one empty piece, which is no line: "a\r\n" gives
    // "a" alone, and an empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

K3SectionFile::K3SectionFile(const QString& text) : lines(SplitLines(text)) {}

QString K3SectionFile::ReadSection(const QString& name, bool* found) const
{
    return TemplateSection(lines, name, found);
}

DigitalMetaTable::DigitalMetaTable(const QString& text)
{
    const QStringList lines = SplitLines(text);
    if (lines.isEmpty())
        return;
    header = lines.first().split(u'\t');
    for (const QString& line : lines.sliced(1)) {
        const QString content = TrimmedLeft(line);
        if (content.isEmpty())
            continue;
        const QStringList fields = content.split(u'\t');
        // A repeated key keeps its last line.
        lineOfKey.insert(TrimmedRight(fields.first()), fields);
    }
}

QString DigitalMetaTable::Lookup(const QString& key, const QString& column) const
{
    const auto line = lineOfKey.constFind(key);
    if (line == lineOfKey.constEnd())
        return {};
    // The key must match in case, the column name need not.
    const auto position = std::ranges::find_if(header, [&column](const QString& name) { return EqualsNoCase(name, column); });
    return position == header.end() ? QString() : TextAt(*line, int(position - header.begin()));
}
