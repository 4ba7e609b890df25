#include "closing/mapping/TableFile.h"

#include "Util/PUtil/files/StoredText.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/SafeFile.h"

#include <algorithm>

QString ShippedChartFolder()
{
    return ShippedDataPath(u"charts");
}

std::optional<QList<QStringList>> ReadTableFile(const QString& path, int columns)
{
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(ReadWholeFile(path).value_or(QByteArray())).split(u'\n')) {
        if (IsBlank(line) || line.startsWith(u'#'))
            continue;
        rows.append(TrimmedRight(line).split(u'\t'));
        rows.last().resize(columns);
        // A name that the closing could not store refuses the table, as a row that cannot be read does.
        if (!std::ranges::all_of(rows.last(), [](const QString& cell) { return FitsStoredText(cell); }))
            return std::nullopt;
    }
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}
