#include "Util/PUtil/controls/Pictures.h"

#include "Util/PUtil/controls/ThemeIcon.h"
#include "Util/PUtil/values/StringTable.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"

#include <QMap>

namespace {

// A line is a name and an icon, separated by blanks. '#' begins a comment.
QMap<QString, QString> ReadPictureTable()
{
    QMap<QString, QString> table;
    for (const QString& path : ListFiles(ShippedDataPath(u"pictures"), u"*.txt")) {
        for (const QString& line : GetTextResource("pictures/" + GetFileNameOfPath(path)).split(u'\n')) {
            if (const QStringList fields = line.section(u'#', 0, 0).simplified().split(u' '); fields.size() == 2)
                table.insert(fields[0].toUpper(), fields[1]);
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
    return icon.endsWith(".svg") ? SvgIcon(ShippedDataPath(QString("pictures/" + icon))) : ThemeIcon(icon);
}

QStringList PictureNames()
{
    return PictureTable().keys();
}
