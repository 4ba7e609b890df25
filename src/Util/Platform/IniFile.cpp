#include "Util/Platform/IniFile.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr QByteArrayView utf8Mark = "\xEF\xBB\xBF";

QStringView TrimBlanks(QStringView text)
{
    constexpr QStringView blanks = u" \t\r";
    while (!text.isEmpty() && blanks.contains(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blanks.contains(text.back()))
        text.chop(1);
    return text;
}

bool IsSameName(QStringView first, QStringView second)
{
    return first.compare(TrimBlanks(second), Qt::CaseInsensitive) == 0;
}

bool IsQuoted(QStringView value)
{
    return value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\'');
}

std::optional<QStringView> SectionOf(QStringView line)
{
    line = TrimBlanks(line);
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype end = line.lastIndexOf(u']');
    return TrimBlanks(end < 0 ? line.sliced(1) : line.sliced(1, end - 1));
}

// Empty for a line that holds no setting.
QStringView KeyOf(QStringView line)
{
    line = TrimBlanks(line);
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 || line.startsWith(u';') ? QStringView() : TrimBlanks(line.first(equals));
}

QStringView ValueOf(QStringView line)
{
    const QStringView value = TrimBlanks(line.sliced(line.indexOf(u'=') + 1));
    return IsQuoted(value) ? value.sliced(1, value.size() - 2) : value;
}

// Quoted when reading would otherwise change it.
QString StoredValue(QStringView value)
{
    QString text = value.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return IsQuoted(text) || TrimBlanks(text) != text ? u'"' + text + u'"' : text;
}

bool IsStorable(QStringView section, QStringView key)
{
    const QString line = key.toString() + u'=';
    const auto isOneLine = [](QStringView name) { return !name.contains(u'\n') && !name.contains(u'\r'); };
    return !section.isEmpty() && isOneLine(section) && isOneLine(key) && !KeyOf(line).isEmpty() && !key.contains(u'=') && !SectionOf(line);
}

// The lines of one file. Of sections or keys with the same name, the first counts.
class IniLines {
public:
    explicit IniLines(QStringView file) : path(file.toString())
    {
        const std::optional<QByteArray> bytes = ReadWholeFile(path);
        unreadable = !bytes && FileExists(path);
        if (!bytes)
            return;
        const auto marked = QStringDecoder::encodingForData(*bytes);
        const QString text = marked ? QString(QStringDecoder(*marked).decode(*bytes)) : DecodeText(*bytes);
        lines = text.split(u'\n');
        if (lines.last().isEmpty())
            lines.removeLast();
        for (QString& line : lines)
            line.chop(line.endsWith(u'\r') ? 1 : 0);
    }

    // The index of the section's heading, or -1.
    qsizetype FindSection(QStringView section) const
    {
        for (qsizetype index = 0; index < lines.size(); ++index) {
            if (const auto name = SectionOf(lines[index]); name && IsSameName(*name, section))
                return index;
        }
        return -1;
    }

    qsizetype SectionEnd(qsizetype heading) const
    {
        qsizetype end = heading + 1;
        while (end < lines.size() && !SectionOf(lines[end]))
            ++end;
        return end;
    }

    qsizetype FindKey(QStringView section, QStringView key) const
    {
        const qsizetype heading = FindSection(section);
        if (heading < 0 || TrimBlanks(key).isEmpty())
            return -1;
        for (qsizetype index = heading + 1, end = SectionEnd(heading); index < end; ++index) {
            if (IsSameName(KeyOf(lines[index]), key))
                return index;
        }
        return -1;
    }

    // After the section's last line that is not blank. Adds the section when it is missing.
    void AddLine(QStringView section, const QString& line)
    {
        if (FindSection(section) < 0)
            lines << QStringLiteral("[%1]").arg(section);
        qsizetype end = SectionEnd(FindSection(section));
        while (TrimBlanks(lines[end - 1]).isEmpty())
            --end;
        lines.insert(end, line);
    }

    // Never replaces a file that could not be read.
    bool Save() const
    {
        QString text;
        for (const QString& line : lines)
            text.append(line).append(u"\r\n");
        return !unreadable && WriteFileSafely(path, CanEncodeText(text) ? EncodeText(text) : text.toUtf8().prepend(utf8Mark));
    }

    QString path;
    QStringList lines;
    bool unreadable = false;
};

} // namespace

std::optional<QString> FindIniString(QStringView section, QStringView key, QStringView file)
{
    const IniLines ini(file);
    const qsizetype index = ini.FindKey(section, key);
    if (index < 0)
        return std::nullopt;
    return ValueOf(ini.lines[index]).toString();
}

QString ReadIniString(QStringView section, QStringView key, QStringView defaultValue, QStringView file)
{
    return file.isEmpty() ? QString() : FindIniString(section, key, file).value_or(defaultValue.toString());
}

int ReadIniInt(QStringView section, QStringView key, int defaultValue, QStringView file)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^[-+]?[0-9]+"));
    const QString text = ReadIniString(section, key, {}, file);
    // Colours and flags may be stored without a sign.
    return text.isEmpty() ? defaultValue : static_cast<int>(leadingNumber.match(text).captured().toLongLong());
}

QStringList ReadIniSections(QStringView file)
{
    const IniLines ini(file);
    QStringList sections;
    for (const QString& line : ini.lines) {
        if (const auto name = SectionOf(line))
            sections << name->toString();
    }
    return sections;
}

QStringList ReadIniKeys(QStringView section, QStringView file)
{
    const IniLines ini(file);
    QStringList keys;
    const qsizetype heading = ini.FindSection(section);
    if (heading < 0)
        return keys;
    for (qsizetype index = heading + 1, end = ini.SectionEnd(heading); index < end; ++index) {
        if (const QStringView key = KeyOf(ini.lines[index]); !key.isEmpty())
            keys << key.toString();
    }
    return keys;
}

bool WriteIniString(QStringView section, QStringView key, QStringView value, QStringView file)
{
    if (!IsStorable(section, key))
        return false;
    IniLines ini(file);
    const qsizetype index = ini.FindKey(section, key);
    if (index < 0)
        ini.AddLine(section, QStringLiteral("%1=%2").arg(key, StoredValue(value)));
    else if (ValueOf(ini.lines[index]) == value)
        return true;
    else
        ini.lines[index] = QStringLiteral("%1=%2").arg(KeyOf(ini.lines[index]), StoredValue(value));
    return ini.Save();
}

bool WriteIniInt(QStringView section, QStringView key, int value, QStringView file)
{
    return WriteIniString(section, key, QString::number(value), file);
}

bool DeleteIniKey(QStringView section, QStringView key, QStringView file)
{
    IniLines ini(file);
    const qsizetype index = ini.FindKey(section, key);
    if (index < 0)
        return !file.isEmpty() && !ini.unreadable;
    ini.lines.removeAt(index);
    return ini.Save();
}

bool DeleteIniSection(QStringView file, QStringView section)
{
    IniLines ini(file);
    const qsizetype heading = ini.FindSection(section);
    if (heading < 0)
        return !file.isEmpty() && !ini.unreadable;
    ini.lines.remove(heading, ini.SectionEnd(heading) - heading);
    return ini.Save();
}
