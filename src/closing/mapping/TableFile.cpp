#include "closing/mapping/TableFile.h"

#include "Util/PUtil/files/StoredText.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/SafeFile.h"

#include <QStringTokenizer>

#include <algorithm>

QString ShippedChartFolder()
{
    return ShippedDataPath(u"charts");
}

std::optional<QList<QStringList>> ReadTableFile(const QString& path, int columns)
{
    const QString text = QString::fromUtf8(ReadWholeFile(path).value_or(QByteArray()));
    QList<QStringList> rows;
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        if (IsBlank(line) || line.startsWith(u'#'))
            continue;
        const QString cells = TrimmedRight(line);
        QStringList& row = rows.emplace_back();
        row.reserve(columns);
        // The cells past the last column are left out.
        for (const QStringView cell : QStringTokenizer(cells, u'\t')) {
            if (row.size() == columns)
                break;
            row.append(cell.toString());
        }
        row.resize(columns);
        // A name that the closing could not store refuses the table, as a row that cannot be read does.
        if (!std::ranges::all_of(row, [](const QString& cell) { return FitsStoredText(cell); }))
            return std::nullopt;
    }
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}
