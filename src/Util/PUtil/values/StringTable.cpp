/*
 * Reads shipped texts from disk and keeps most of them in memory. Numbered strings come from one
 * table filled at the first request, and named documents from a cache filled file by file, while
 * HTML files are read anew at each call. A file that cannot be opened gives no error, only the
 * fallback its caller chooses.
 */
#include "Util/PUtil/values/StringTable.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Folders.h"

#include <QDir>
#include <QFile>

#include <cstdarg>

namespace {

constexpr QStringView endOfFileMarker = u"##END OF FILE##";

// No value means that the file could not be opened; an empty file gives an empty text.
std::optional<QString> ReadUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QString Unescaped(QStringView text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The position in this list is also the index into the characters below, so both must keep
        // the same order. A backslash before another letter, or at the very end, stays as it is.
        const qsizetype escape = text[i] == u'\\' && i + 1 < text.size() ? QStringView(u"rnt\\").indexOf(text[i + 1]) : -1;
        if (escape < 0) {
            result += text[i];
        } else {
            result += u"\r\n\t\\"[escape];
            ++i;
        }
    }
    return result;
}

/// Each line is a number, a tab and the text. Other lines are comments.
QHash<int, QString> ReadStringTable()
{
    QHash<int, QString> table;
    for (const QFileInfo& file : QDir(ShippedDataPath(u"strings")).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        const QString content = ReadUtf8File(file.filePath()).value_or(QString()).remove(u'\r');
        for (const QStringView line : content.tokenize(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            // toInt gives 0 for anything but a number, which is how comments drop out; 0 can
            // therefore not serve as an id. A number met twice keeps the text read last.
            if (const int id = tab < 0 ? 0 : line.first(tab).toInt())
                table.insert(id, Unescaped(line.sliced(tab + 1)));
        }
    }
    return table;
}

QString WithoutEndOfFileMarker(const QString& text)
{
    QStringView body = text;
    // Takes off one line end at most, LF before CR as they stand in reverse. Without a marker the
    // text is returned with its line end intact.
    for (const char16_t lineEnd : {u'\n', u'\r'}) {
        if (body.endsWith(lineEnd))
            body.chop(1);
    }
    return body.endsWith(endOfFileMarker, Qt::CaseInsensitive) ? body.chopped(endOfFileMarker.size()).toString() : text;
}

} // namespace

QString LoadResString(int stringId)
{
    static const QHash<int, QString> table = ReadStringTable();
    return table.value(stringId);
}

QString LoadResStringFormatted(int stringId, ...)
{
    va_list arguments;
    va_start(arguments, stringId);
    // The arguments must match the conversions in the stored text, which the compiler cannot check
    // here.
    QString text = QString::vasprintf(LoadResString(stringId).toUtf8().constData(), arguments);
    va_end(arguments);
    return text;
}

const QString& GetTextResource(const QString& name)
{
    static std::map<QString, QString> cache;
    // A map's entries stay in place as others are added, so references handed out earlier remain
    // valid. A missing file is cached as empty and not tried again.
    const auto [entry, isNew] = cache.try_emplace(name);
    if (isNew)
        entry->second = WithoutEndOfFileMarker(ReadUtf8File(ShippedDataPath(name)).value_or(QString()));
    return entry->second;
}

QString LoadHtmlResource(const QString& name)
{
    return ReadUtf8File(ShippedDataPath(name)).value_or(QStringLiteral("about:blank"));
}

int FindEndOfFileMarker(QStringView text)
{
    return FindNoCase(text, endOfFileMarker);
}
