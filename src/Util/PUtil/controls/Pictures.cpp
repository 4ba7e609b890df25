/*
 * Finds icons by picture name in a table that is read from the shipped text files at first use and
 * then kept. Names are stored in upper case, so PictureIcon converts its argument before the
 * lookup, and PictureNames returns them in upper case and sorted.
 */
#include "Util/PUtil/controls/Pictures.h"

#include "Util/PUtil/controls/ThemeIcon.h"
#include "Util/PUtil/values/StringTable.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"

#include <QMap>
#include <QStringTokenizer>

#include <array>

namespace {

// The blank-separated words of a line before its comment, up to three: a line of the table has two.
int SplitWords(QStringView line, std::array<QStringView, 3>& words)
{
    if (const qsizetype comment = line.indexOf(u'#'); comment >= 0)
        line = line.first(comment);
    int count = 0;
    // Stops at a third word, which is enough to show that the line is no entry: "a b c d" gives 3.
    for (qsizetype at = 0; at < line.size() && count < int(words.size());) {
        if (line[at].isSpace()) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < line.size() && !line[end].isSpace())
            ++end;
        words[count++] = line.sliced(at, end - at);
        at = end;
    }
    return count;
}

// A line is a name and an icon, separated by blanks. '#' begins a comment.
QMap<QString, QString> ReadPictureTable()
{
    QMap<QString, QString> table;
    for (const QString& path : ListFiles(ShippedDataPath(u"pictures"), u"*.txt")) {
        for (const QStringView line : QStringTokenizer(GetTextResource("pictures/" + GetFileNameOfPath(path)), u'\n')) {
            // Empty lines and lines with only a comment give 0 words and are skipped, as is any
            // line without exactly two. A name that occurs again replaces the earlier entry.
            if (std::array<QStringView, 3> words; SplitWords(line, words) == 2)
                table.insert(words[0].toString().toUpper(), words[1].toString());
        }
    }
    return table;
}

const QMap<QString, QString>& PictureTable()
{
    static const QMap<QString, QString> table = ReadPictureTable();
    return table;
}

} // namespace

QIcon PictureIcon(QStringView name)
{
    const QString icon = PictureTable().value(name.toString().toUpper());
    if (icon.isEmpty()) {
        qWarning("Unknown picture: %s", qPrintable(name.toString()));
        return {};
    }
    // The ending is matched in lower case only; any other entry is taken as a theme icon's name.
    return icon.endsWith(".svg") ? SvgIcon(ShippedDataPath(QString("pictures/" + icon))) : ThemeIcon(icon);
}

QStringList PictureNames()
{
    return PictureTable().keys();
}
