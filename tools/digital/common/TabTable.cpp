/*
 * Turns a text file into lines, a line into TAB-parted fields, and supplies the text tests that
 * the template tools share. ReadTableFile builds on ReadTextFileLines: it makes a header from the
 * first line and hands that header with each non-empty further line to a callback, which does its
 * own splitting. An unreadable file comes back as an empty optional or as false, whereas a missing
 * required field is thrown as TableFormatError.
 */
#include "common/TabTable.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "common/ElementListHeader.h"

#include <QStringDecoder>

std::optional<QStringList> ReadTextFileLines(const QString& path, QStringView warning)
{
    // An empty path counts as a failed read, so it gives the same warning.
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : ReadWholeFile(path);
    if (!bytes) {
        PMessageBoxWarning(Format(warning, path));
        return std::nullopt;
    }
    // The inputs are Windows-1252; one saved as UTF-8, as a table exported from a spreadsheet may be, is read as such, so that its
    // letters do not come out as pairs of others.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(*bytes);
    // The decoder knows of an error only once the bytes have gone through it, so the decoding
    // above must come first.
    QStringList lines = (utf8.hasError() ? DecodeText(*bytes) : decoded).split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty text; just that one goes, so a blank line before
    // the end is kept. An empty file ends up with no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

QStringList SplitTabFields(QStringView line)
{
    QStringList fields;
    for (const QStringView field : line.tokenize(u'\t'))
        fields.append(field.toString());
    return fields;
}

QString TabField(const QStringList& fields, int index)
{
    return index >= 0 && index < fields.size() ? fields[index] : QString();
}

QString RequiredField(const QStringList& fields, int index, QStringView column)
{
    // A negative index stands for a column that the header lacks.
    if (index < 0 || index >= fields.size())
        throw TableFormatError(Format(u"Kolumnen '%s' saknas på raden: %s", column, fields.join(u'\t')));
    return fields[index];
}

bool IsWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

QString TrimTrailingWhiteSpace(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1]))
        --end;
    return text.left(end).toString();
}

QString TrimLeadingWhiteSpace(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && IsWhiteSpace(text[start]))
        ++start;
    return text.mid(start).toString();
}

QString TrimWhiteSpace(QStringView text)
{
    // The inner call's temporary string lives until the outer call has copied from it, so the view
    // stays valid.
    return TrimLeadingWhiteSpace(TrimTrailingWhiteSpace(text));
}

bool EqualsNoCase(QStringView a, QStringView b)
{
    return CompareTextNoCase(a, b) == 0;
}

bool StartsWithNoCase(QStringView text, QStringView start)
{
    // Qt's case folding is used here and in the next two, not CompareTextNoCase, so V and W differ
    // although EqualsNoCase takes them as equal.
    return text.startsWith(start, Qt::CaseInsensitive);
}

bool EndsWithNoCase(QStringView text, QStringView end)
{
    return text.endsWith(end, Qt::CaseInsensitive);
}

bool ContainsIgnoringCase(QStringView text, QStringView part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

bool IsOneOfNoCase(QStringView text, std::initializer_list<QStringView> texts)
{
    return std::any_of(texts.begin(), texts.end(), [text](QStringView each) { return EqualsNoCase(text, each); });
}

int LeadingDecimal(QStringView text)
{
    // "12a" gives 12. isDigit also accepts the digits of other scripts, which the comparison with
    // '9' shuts out.
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

void AppendTemplateLine(QString& target, QStringView line)
{
    if (!target.isEmpty())
        target += u"\r\n";
    target += line;
}

bool ReadTableFile(const QString& path, const std::function<void(const CElementListHeader& header, const QString& line)>& eachLine)
{
    const std::optional<QStringList> lines = ReadTextFileLines(path);
    if (!lines)
        return false;
    // value(0) gives an empty text for an empty file, where at(0) would be out of range.
    const CElementListHeader header(lines->value(0));
    for (qsizetype index = 1; index < lines->size(); ++index)
        if (const QString line = TrimTrailingWhiteSpace(lines->at(index)); !line.isEmpty())
            eachLine(header, line);
    return true;
}
