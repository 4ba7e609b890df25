#include "Util/Platform/IniFile.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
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

// What tells that the names in a folder changed: adding, removing or renaming one gives the folder a new time.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FolderIdentity&) const = default;
};

std::optional<FolderIdentity> IdentifyFolder(const QString& folder)
{
    struct stat status {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino, std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec,
                          std::int64_t{status.st_ctim.tv_sec} * 1'000'000'000 + status.st_ctim.tv_nsec};
}

// The system's clock in the steps in which it stamps the files that change.
std::int64_t CoarseNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Whether a folder that had this time before `lookedAtNs` shows every later change by a new time. A change stamps the folder with
// the clock's time then, which is at least `lookedAtNs`; but a file system that keeps whole seconds, or two of them, cuts the stamp
// down, and so does not tell a change within the same two seconds.
bool IsSettledAt(const FolderIdentity& folder, std::int64_t lookedAtNs)
{
    constexpr std::int64_t coarsestStepNs = 2'000'000'000;
    const bool wholeSeconds = folder.modifiedNs % 1'000'000'000 == 0;
    return folder.modifiedNs + (wholeSeconds ? coarsestStepNs : 0) < lookedAtNs;
}

QString FolderOfWritten(const QString& written)
{
    const qsizetype separator = written.lastIndexOf(u'/');
    return separator < 0 ? QString() : separator == 0 ? QStringLiteral("/") : written.first(separator);
}

// Where a file that is asked for lies, and what is there.
struct FileLocation {
    QString spelling;
    std::optional<FileIdentity> identity;
    // Of a file that is missing in every letter case: its folder as it was when that was seen, while no change can pass unseen.
    std::optional<FolderIdentity> missingIn;
};

// Settings are read again and again, and the case-blind lookup reads the folder: a file that was missing in every spelling is
// still missing while its folder has not changed; else the file is taken as written when it is there so, as the program writes it;
// else in the spelling found last time, while that is there; and only else looked for again.
FileLocation LocateFile(const QString& path, const FileLocation& last)
{
    const QString written = IsAbsolutePath(path) && !path.contains(QChar()) ? NormalizePath(path) : QString();
    if (last.missingIn && last.spelling == written && IdentifyFolder(FolderOfWritten(written)) == last.missingIn)
        return last;
    if (std::optional<FileIdentity> identity = IdentifySpelling(written))
        return {written, identity};
    if (!last.spelling.isEmpty() && last.spelling != written) {
        if (std::optional<FileIdentity> identity = IdentifySpelling(last.spelling))
            return {last.spelling, identity};
    }
    // The folder is noted before it is read, so that a name added while it is read shows as a change.
    const std::int64_t lookedAtNs = CoarseNowNs();
    const std::optional<FolderIdentity> folder = IdentifyFolder(FolderOfWritten(written));
    QString found = ResolvePath(written);
    if (found == written) {
        struct stat status {};
        const bool noEntry = !written.isEmpty() && ::lstat(QFile::encodeName(written).constData(), &status) != 0 && errno == ENOENT;
        const bool unchanging = noEntry && folder && IsSettledAt(*folder, lookedAtNs);
        return {std::move(found), std::nullopt, unchanging ? folder : std::nullopt};
    }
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
    std::optional<FolderIdentity> missingIn; // as FileLocation's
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
        const FileLocation location = LocateFile(path, LastLocation(path));
        const FileIdentity identity = location.identity.value_or(FileIdentity{});
        const std::lock_guard lock(mutex);
        if (const auto found = Find(path); found != entries.end() && found->second->settled && found->second->identity == identity &&
                                           found->second->spelling == location.spelling && found->second->missingIn == location.missingIn) {
            std::rotate(entries.begin(), found, found + 1);
            return entries.front().second;
        }
        auto parsed = std::make_shared<ParsedIni>();
        parsed->spelling = location.spelling;
        parsed->identity = identity;
        parsed->missingIn = location.missingIn;
        // A file's time has the coarse steps of the system's clock, so a file changed in the same step as it was read would look
        // unchanged: one changed that recently is read again next time, as one that is missing is unless its folder tells.
        parsed->settled = identity.exists ? identity.modifiedNs + unsettledNs < readAtNs : location.missingIn.has_value();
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

    FileLocation LastLocation(const QString& path)
    {
        const std::lock_guard lock(mutex);
        const auto found = Find(path);
        if (found == entries.end())
            return {};
        return {found->second->spelling, std::nullopt, found->second->missingIn};
    }

    std::vector<Entry>::iterator Find(const QString& path) { return std::ranges::find(entries, path, &Entry::first); }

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

bool IsIniFileReadable(QStringView file)
{
    return !IniLines(file).unreadable;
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

namespace {

// Whether the lines changed.
bool SetValue(IniLines& ini, QStringView section, QStringView key, QStringView value)
{
    const qsizetype index = ini.FindKey(section, key);
    if (index < 0)
        ini.AddLine(section, QStringLiteral("%1=%2").arg(key, StoredValue(value)));
    else if (ValueOf(ini.lines[index]) == value)
        return false;
    else
        ini.Edited()[index] = QStringLiteral("%1=%2").arg(KeyOf(ini.lines[index]), StoredValue(value));
    return true;
}

} // namespace

bool WriteIniString(QStringView section, QStringView key, QStringView value, QStringView file)
{
    return WriteIniStrings(section, {{key, value}}, file);
}

bool WriteIniStrings(QStringView section, std::initializer_list<std::pair<QStringView, QStringView>> values, QStringView file)
{
    if (!std::ranges::all_of(values, [section](const auto& value) { return IsStorable(section, value.first); }))
        return false;
    IniLines ini(file);
    bool changed = false;
    for (const auto& [key, value] : values)
        changed = SetValue(ini, section, key, value) || changed;
    return !changed || ini.Save();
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
