#include "digital/k3/K3Inputs.h"

#include "Util/PUtil/values/Format.h"
#include "digital/k3/K3Definition.h"
#include "digital/k3/K3Text.h"

using namespace k3;

QStringList SplitLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

K3SectionFile::K3SectionFile(const QString& text) : lines(SplitLines(text)) {}

QString K3SectionFile::ReadSection(const QString& name, bool* found) const
{
    const QString startLine = Format(u"#START \"%s\"", name);
    bool inside = false;
    QString section;
    for (const QString& line : lines) {
        // A start line repeated within the section is dropped.
        if (EqualsNoCase(line, startLine)) {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        if (EqualsNoCase(line, u"#END"))
            break;
        section += line + QStringLiteral("\r\n");
    }
    if (found)
        *found = inside;
    return section;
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
        lineOfKey.insert(TrimmedRight(fields.first()), fields);
    }
}

QString DigitalMetaTable::Lookup(const QString& key, const QString& column) const
{
    const auto line = lineOfKey.constFind(key);
    if (line == lineOfKey.constEnd())
        return {};
    const auto position = std::ranges::find_if(header, [&column](const QString& name) { return EqualsNoCase(name, column); });
    return position == header.end() ? QString() : TextAt(*line, int(position - header.begin()));
}
