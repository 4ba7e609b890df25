#include "files/Damages.h"

#include <algorithm>
#include <set>

namespace {

QString Shown(const QByteArray& line)
{
    QString text = QString::fromLatin1(line.trimmed().left(40));
    return text;
}

// The line numbers to damage.
std::vector<qsizetype> Chosen(qsizetype count, Thoroughness thoroughness)
{
    std::vector<qsizetype> chosen;
    if (thoroughness == Thoroughness::Every) {
        for (qsizetype line = 0; line < count; ++line)
            chosen.push_back(line);
        return chosen;
    }
    std::set<qsizetype> picked;
    for (const qsizetype line : {qsizetype(0), qsizetype(1), count / 3, count / 2, count - 3, count - 2, count - 1}) {
        if (line >= 0 && line < count)
            picked.insert(line);
    }
    return {picked.begin(), picked.end()};
}

// The places in a line where a flipped byte means something different to the reader.
struct Place {
    const char* name;
    qsizetype at;
};

std::vector<Place> PlacesOf(const QByteArray& line)
{
    std::vector<Place> places{{"the mark", 0}};
    qsizetype keywordEnd = 1;
    while (keywordEnd < line.size() && line[keywordEnd] != ' ' && line[keywordEnd] != '\t' && line[keywordEnd] != '\r' &&
           line[keywordEnd] != '\n')
        ++keywordEnd;
    if (keywordEnd > 1) {
        places.push_back({"the keyword's first byte", 1});
        places.push_back({"the keyword's last byte", keywordEnd - 1});
    }
    if (keywordEnd < line.size() && line[keywordEnd] == ' ') {
        places.push_back({"the blank after the keyword", keywordEnd});
        const qsizetype value = keywordEnd + 1;
        if (value < line.size() && line[value] != '\r' && line[value] != '\n')
            places.push_back({"the value's first byte", value});
        if (const qsizetype quote = line.indexOf('"', value); quote >= 0)
            places.push_back({"a quote", quote});
        const qsizetype valueEnd = line.endsWith("\r\n") ? line.size() - 3 : line.size() - 2;
        if (valueEnd > value)
            places.push_back({"the value's last byte", valueEnd});
    }
    if (line.endsWith("\r\n"))
        places.push_back({"the carriage return", line.size() - 2});
    if (line.endsWith('\n'))
        places.push_back({"the line feed", line.size() - 1});
    return places;
}

QByteArray Joined(const std::vector<QByteArray>& lines)
{
    QByteArray joined;
    for (const QByteArray& line : lines)
        joined += line;
    return joined;
}

} // namespace

std::vector<QByteArray> LinesOf(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lineFeed = bytes.indexOf('\n', start);
        const qsizetype end = lineFeed < 0 ? bytes.size() : lineFeed + 1;
        lines.push_back(bytes.sliced(start, end - start));
        start = end;
    }
    return lines;
}

std::vector<DamagedBytes> DamagesOfTaggedFile(const QByteArray& sound, Thoroughness thoroughness)
{
    const std::vector<QByteArray> lines = LinesOf(sound);
    std::vector<DamagedBytes> damages{{QStringLiteral("empty"), {}}};
    const auto count = qsizetype(lines.size());
    qsizetype offset = 0;
    std::vector<qsizetype> starts;
    for (const QByteArray& line : lines) {
        starts.push_back(offset);
        offset += line.size();
    }
    for (const qsizetype index : Chosen(count, thoroughness)) {
        const QByteArray& line = lines[size_t(index)];
        const QString where = QStringLiteral("line %1 (%2): ").arg(index + 1).arg(Shown(line));
        for (const Place& place : PlacesOf(line)) {
            for (const char flip : {char(0x01), char(0x20), char(0x5A)}) {
                QByteArray bytes = sound;
                bytes[starts[size_t(index)] + place.at] = char(bytes[starts[size_t(index)] + place.at] ^ flip);
                damages.push_back(
                    {where + QString::fromLatin1(place.name) + QStringLiteral(" ^ 0x%1").arg(int(flip), 2, 16, QChar(u'0')), bytes});
            }
        }
        // Cut at the record's edges: before it, and inside it before its line break.
        damages.push_back({where + QStringLiteral("cut before it"), sound.first(starts[size_t(index)])});
        if (line.size() > 2)
            damages.push_back({where + QStringLiteral("cut inside it"), sound.first(starts[size_t(index)] + line.size() / 2)});
        std::vector<QByteArray> changed = lines;
        changed.erase(changed.begin() + index);
        damages.push_back({where + QStringLiteral("record missing"), Joined(changed)});
        changed = lines;
        changed.insert(changed.begin() + index, line);
        damages.push_back({where + QStringLiteral("record doubled"), Joined(changed)});
        if (index + 1 < count) {
            changed = lines;
            std::swap(changed[size_t(index)], changed[size_t(index + 1)]);
            if (changed != lines)
                damages.push_back({where + QStringLiteral("swapped with the next"), Joined(changed)});
        }
        changed = lines;
        if (const qsizetype blank = line.indexOf(' '); blank > 0) {
            changed[size_t(index)] = "#XYZZY" + line.sliced(blank);
            damages.push_back({where + QStringLiteral("keyword changed"), Joined(changed)});
        }
        changed = lines;
        changed[size_t(index)] = line.trimmed() + QByteArray(" \"") + QByteArray(200'000, 'A') + "\"\r\n";
        damages.push_back({where + QStringLiteral("a huge field added"), Joined(changed)});
        changed = lines;
        changed.insert(changed.begin() + index, "#" + QByteArray(1'000'000, 'B') + "\r\n");
        damages.push_back({where + QStringLiteral("a huge record before it"), Joined(changed)});
    }
    return damages;
}

std::vector<DamagedBytes> DamagesOfRecordFile(const QByteArray& sound, Thoroughness thoroughness)
{
    std::vector<DamagedBytes> damages{{QStringLiteral("empty"), {}, true}};
    const qsizetype places = thoroughness == Thoroughness::Every ? std::min<qsizetype>(sound.size(), 400) : 12;
    for (qsizetype step = 0; step < places && !sound.isEmpty(); ++step) {
        const qsizetype at = sound.size() * step / places;
        damages.push_back({QStringLiteral("cut at byte %1").arg(at), sound.first(at), true});
        for (const char flip : {char(0x01), char(0x80)}) {
            QByteArray bytes = sound;
            bytes[at] = char(bytes[at] ^ flip);
            damages.push_back({QStringLiteral("byte %1 ^ 0x%2").arg(at).arg(int(uchar(flip)), 2, 16, QChar(u'0')), bytes});
        }
    }
    damages.push_back({QStringLiteral("the last byte cut"), sound.first(std::max<qsizetype>(sound.size() - 1, 0)), true});
    damages.push_back(
        {QStringLiteral("a block of zeros"), QByteArray(sound).replace(sound.size() / 2, std::min<qsizetype>(512, sound.size() / 4),
                                                                       QByteArray(std::min<qsizetype>(512, sound.size() / 4), '\0'))});
    return damages;
}
