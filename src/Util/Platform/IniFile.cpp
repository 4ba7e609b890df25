#include "Util/Platform/IniFile.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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

// What tells that a file changed: a safe replace gives it a new inode, a write in place a new time or size.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Nothing when nothing is at the path as the system spells it; a file that is not a regular one does not exist.
std::optional<FileIdentity> IdentifySpelling(const QString& spelling)
{
    struct stat status {};
    if (spelling.isEmpty() || ::stat(QFile::encodeName(spelling).constData(), &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.st_mode))
        return FileIdentity{};
    return FileIdentity{true, status.st_dev, status.st_ino, status.st_size,
                        std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// Where a file that is asked for lies, and what is there.
struct FileLocation {
    QString spelling;
    std::optional<FileIdentity> identity;
};

// Settings are read again and again, and the case-blind lookup reads the folder: the file is taken as written when it is there so,
// as the program writes it; else in the spelling found last time, while that is there; and only else looked for again.
FileLocation LocateFile(const QString& path, const QString& lastSpelling)
{
    const QString written = IsAbsolutePath(path) && !path.contains(QChar()) ? NormalizePath(path) : QString();
    if (std::optional<FileIdentity> identity = IdentifySpelling(written))
        return {written, identity};
    if (!lastSpelling.isEmpty() && lastSpelling != written) {
        if (std::optional<FileIdentity> identity = IdentifySpelling(lastSpelling))
            return {lastSpelling, identity};
    }
    QString found = ResolvePath(written);
    if (found == written)
        return {std::move(found), std::nullopt};
    std::optional<FileIdentity> identity = IdentifySpelling(found);
    return {std::move(found), identity};
}

QStringList ParseLines(const QByteArray& bytes)
{
    const auto marked = QStringDecoder::encodingForData(bytes);
    const QString text = marked ? QString(QStringDecoder(*marked).decode(bytes)) : DecodeText(bytes);
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        line.chop(line.endsWith(u'\r') ? 1 : 0);
    return lines;
}

QString IndexName(QStringView section, QStringView key = {})
{
    return (TrimBlanks(section).toString() + u'\n' + TrimBlanks(key).toString()).toCaseFolded();
}

// A file as it was last read, with where its first sections and their first keys stand.
struct ParsedIni {
    QString spelling; // as the system spells the path
    FileIdentity identity;
    QStringList lines;
    bool unreadable = false;
    bool settled = false;
    QHash<QString, qsizetype> index;

    void BuildIndex()
    {
        QStringView section;
        bool firstOfName = false;
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (const auto name = SectionOf(lines[line])) {
                section = *name;
                firstOfName = !index.contains(IndexName(section));
                if (firstOfName)
                    index.insert(IndexName(section), line);
            } else if (const QStringView key = KeyOf(lines[line]); firstOfName && !key.isEmpty()) {
                if (QString name = IndexName(section, key); !index.contains(name))
                    index.insert(std::move(name), line);
            }
        }
    }
};

// Settings are read far more often than they are written, and a file may be large: each file is parsed once and again only after
// it changed on the disk. The few files last used are kept.
class ParsedIniCache {
public:
    std::shared_ptr<const ParsedIni> Get(const QString& path)
    {
        const std::int64_t readAtNs = NowNs();
        const FileLocation location = LocateFile(path, LastSpelling(path));
        const FileIdentity identity = location.identity.value_or(FileIdentity{});
        const std::lock_guard lock(mutex);
        if (const auto found = Find(path); found != entries.end() && found->second->settled && found->second->identity == identity &&
                                           found->second->spelling == location.spelling) {
            std::rotate(entries.begin(), found, found + 1);
            return entries.front().second;
        }
        auto parsed = std::make_shared<ParsedIni>();
        parsed->spelling = location.spelling;
        parsed->identity = identity;
        // A file's time has the coarse steps of the system's clock, so a file changed in the same step as it was read would look
        // unchanged: one changed that recently is read again next time, as one that is missing is.
        parsed->settled = identity.exists && identity.modifiedNs + unsettledNs < readAtNs;
        if (location.identity) {
            const std::optional<QByteArray> bytes = ReadWholeFile(location.spelling);
            parsed->unreadable = !bytes && FileExists(location.spelling);
            if (bytes)
                parsed->lines = ParseLines(*bytes);
        }
        parsed->BuildIndex();
        Put(path, parsed);
        return parsed;
    }

    // The file that this process has just written, as a read of it would find it. It is trusted at once, though it changed in this
    // step of the clock: the writing put a new file in place of the old one, so another writer's file, put in place the same way,
    // has another identity.
    void Remember(const QString& path, const QByteArray& bytes)
    {
        auto parsed = std::make_shared<ParsedIni>();
        parsed->spelling = ResolvePath(path);
        parsed->identity = IdentifySpelling(parsed->spelling).value_or(FileIdentity{});
        parsed->settled = parsed->identity.exists;
        parsed->lines = ParseLines(bytes);
        parsed->BuildIndex();
        const std::lock_guard lock(mutex);
        Put(path, std::move(parsed));
    }

    void Forget(const QString& path)
    {
        const std::lock_guard lock(mutex);
        if (const auto found = Find(path); found != entries.end())
            entries.erase(found);
    }

private:
    static constexpr std::size_t filesKept = 8;
    static constexpr std::int64_t unsettledNs = 2'000'000'000;

    static std::int64_t NowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    using Entry = std::pair<QString, std::shared_ptr<const ParsedIni>>;

    QString LastSpelling(const QString& path)
    {
        const std::lock_guard lock(mutex);
        const auto found = Find(path);
        return found == entries.end() ? QString() : found->second->spelling;
    }

    std::vector<Entry>::iterator Find(const QString& path)
    {
        return std::ranges::find(entries, path, &Entry::first);
    }

    void Put(const QString& path, std::shared_ptr<const ParsedIni> parsed)
    {
        if (const auto found = Find(path); found != entries.end())
            entries.erase(found);
        entries.emplace(entries.begin(), path, std::move(parsed));
        if (entries.size() > filesKept)
            entries.pop_back();
    }

    std::mutex mutex;
    std::vector<Entry> entries;
};

ParsedIniCache& Cache()
{
    static ParsedIniCache cache;
    return cache;
}

// The lines of one file. Of sections or keys with the same name, the first counts.
class IniLines {
public:
    explicit IniLines(QStringView file) : path(file.toString())
    {
        if (path.isEmpty())
            return;
        parsed = Cache().Get(path);
        lines = parsed->lines;
        unreadable = parsed->unreadable;
    }

    // The lines to change; what was found in them before no longer counts.
    QStringList& Edited()
    {
        parsed.reset();
        return lines;
    }

    // The index of the section's heading, or -1.
    qsizetype FindSection(QStringView section) const
    {
        if (parsed)
            return section.contains(u'\n') ? -1 : parsed->index.value(IndexName(section), -1);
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
        if (TrimBlanks(key).isEmpty())
            return -1;
        if (parsed)
            return section.contains(u'\n') || key.contains(u'\n') ? -1 : parsed->index.value(IndexName(section, key), -1);
        const qsizetype heading = FindSection(section);
        if (heading < 0)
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
        Edited();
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
        const QByteArray bytes = CanEncodeText(text) ? EncodeText(text) : text.toUtf8().prepend(utf8Mark);
        const bool saved = !unreadable && WriteFileSafely(path, bytes);
        if (saved)
            Cache().Remember(path, bytes);
        else
            Cache().Forget(path);
        return saved;
    }

    QString path;
    QStringList lines;
    bool unreadable = false;

private:
    std::shared_ptr<const ParsedIni> parsed;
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
        ini.Edited()[index] = QStringLiteral("%1=%2").arg(KeyOf(ini.lines[index]), StoredValue(value));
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
    ini.Edited().removeAt(index);
    return ini.Save();
}

bool DeleteIniSection(QStringView file, QStringView section)
{
    IniLines ini(file);
    const qsizetype heading = ini.FindSection(section);
    if (heading < 0)
        return !file.isEmpty() && !ini.unreadable;
    ini.Edited().remove(heading, ini.SectionEnd(heading) - heading);
    return ini.Save();
}
