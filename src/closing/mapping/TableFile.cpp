/*
 * Reads tab-separated tables line by line and gives each row a fixed number of cells.
 * ReadTableRows does the parsing and hands out views, while ReadTableFile copies them into strings
 * that outlive the file's text.
 */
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
    QList<QStringList> rows;
    const bool read = ReadTableRows(path, columns, [&rows](std::span<const QStringView> row) {
        QStringList& cells = rows.emplace_back();
        cells.reserve(std::ssize(row));
        for (const QStringView cell : row)
            cells.append(cell.toString());
        return true;
    });
    // Rows gathered before a refusal are dropped, so a caller gets the whole table or nothing.
    return read ? std::optional(rows) : std::nullopt;
}

bool ReadTableRows(const QString& path, int columns, const std::function<bool(std::span<const QStringView> row)>& take)
{
    // A file that cannot be read becomes an empty text, which has no rows and so gives false.
    const QString text = QString::fromUtf8(ReadWholeFile(path).value_or(QByteArray()));
    QList<QStringView> row;
    bool any = false;
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        if (IsBlank(line) || line.startsWith(u'#'))
            continue;
        row.clear();
        // This string must live until take returns, since the cells are views into it.
        const QString cells = TrimmedRight(line);
        // The cells past the last column are left out.
        for (const QStringView cell : QStringTokenizer(cells, u'\t')) {
            if (row.size() == columns)
                break;
            row.append(cell);
        }
        // Fills up short rows, including those whose empty last cells were trimmed away: "1910", a
        // tab and "Kassa" in a table of four columns gets two empty cells.
        row.resize(columns);
        // A name that the closing could not store refuses the table, as a row that cannot be read does.
        if (!std::ranges::all_of(row, FitsStoredText) || !take(row))
            return false;
        any = true;
    }
    return any;
}
