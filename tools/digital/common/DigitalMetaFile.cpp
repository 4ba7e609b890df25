/*
 * Loads a TAB table into a hash of whole lines by key, and answers a lookup by finding the
 * column's position in the header and taking that field of the key's line. Lines that share a key
 * are merged during loading, so a lookup meets one line per key.
 */
#include "common/DigitalMetaFile.h"

#include "Util/PUtil/values/Tokens.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"

CDigitalMetaFile::CDigitalMetaFile(bool k2) : k2(k2)
{
    Load();
}

void CDigitalMetaFile::Load()
{
    const std::optional<QStringList> lines =
        ReadTextFileLines(GetDigitalTemplatePath(k2 ? u"Digital_AR_K2_Meta.txt" : u"Digital_AR_K3_Meta.txt"));
    if (!lines || lines->isEmpty())
        return;
    header = lines->first();
    for (qsizetype index = 1; index < lines->size(); ++index) {
        QString line = TrimLeadingWhiteSpace(lines->at(index));
        if (line.isEmpty())
            continue;
        const QString key = TrimTrailingWhiteSpace(line.section(u'\t', 0, 0));
        // The line stored so far is the earlier one in the merge; the insert below then replaces
        // it with the result.
        if (const auto stored = linesByKey.constFind(key); stored != linesByKey.cend())
            line = MergeMetaLines(line, *stored);
        linesByKey.insert(key, line);
    }
}

QString CDigitalMetaFile::GetField(QStringView key, QStringView columnName) const
{
    const auto line = linesByKey.constFind(key.toString());
    if (line == linesByKey.cend())
        return {};
    const int column = FindTokenIndexByChar(header, columnName, u'\t', Qt::CaseInsensitive);
    return column < 0 ? QString() : TabField(SplitTabFields(*line), column);
}

QString MergeMetaLines(const QString& later, const QString& earlier)
{
    if (later.isEmpty())
        return {};
    const QStringList laterFields = SplitTabFields(later);
    const QStringList earlierFields = SplitTabFields(earlier);
    if (laterFields.size() != earlierFields.size())
        return {};
    QStringList merged;
    for (qsizetype index = 0; index < laterFields.size(); ++index)
        merged.append(MergeMetaField(laterFields[index], earlierFields[index]));
    return merged.join(u'\t');
}

QString MergeMetaField(const QString& later, const QString& earlier)
{
    // Values that differ only in case count as equal, and the later spelling is kept.
    if (EqualsNoCase(later, earlier) || earlier.isEmpty())
        return later;
    if (later.isEmpty())
        return earlier;
    // With "A" against "B" neither wins; GetField then answers an empty text, just as for an
    // absent key.
    return {};
}
