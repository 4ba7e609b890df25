#include "files/Damages.h"

#include <algorithm>
#include <set>

namespace {

QString Shown(const QByteArray& line)
{
    QString text = QString::fromLatin1(line.trimmed().left(40));
    return text;
}

// The lines that get every damage of every place: the first, the middle and the last ones.
std::set<qsizetype> Sampled(qsizetype count)
{
    std::set<qsizetype> picked;
    for (const qsizetype line : {qsizetype(0), qsizetype(1), count / 3, count / 2, count - 3, count - 2, count - 1}) {
        if (line >= 0 && line < count)
            picked.insert(line);
    }
    return picked;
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

// Where the fields of a record lie: after its keyword, split at blanks, a quoted text and a list in braces each one field.
struct Field {
    qsizetype start;
    qsizetype end; // past its last byte
};

std::vector<Field> FieldsOf(const QByteArray& line)
{
    std::vector<Field> fields;
    qsizetype at = 0;
    const auto isBlank = [&line](qsizetype i) { return line[i] == ' ' || line[i] == '\t'; };
    const auto isEnd = [&line](qsizetype i) { return i >= line.size() || line[i] == '\r' || line[i] == '\n'; };
    while (!isEnd(at) && !isBlank(at))
        ++at;
    while (true) {
        while (!isEnd(at) && isBlank(at))
            ++at;
        if (isEnd(at))
            return fields;
        const qsizetype start = at;
        if (line[at] == '"' || line[at] == '{') {
            const char close = line[at] == '"' ? '"' : '}';
            ++at;
            while (!isEnd(at) && line[at] != close)
                at += line[at] == '\\' && !isEnd(at + 1) ? 2 : 1;
            if (!isEnd(at))
                ++at;
        } else {
            while (!isEnd(at) && !isBlank(at))
                ++at;
        }
        fields.push_back({start, at});
    }
}

void AddRecordEdits(std::vector<DamagedBytes>& damages, const QByteArray& sound, const std::vector<QByteArray>& lines, qsizetype index,
                    qsizetype start, const QString& where);

// The damages that each record of a file gets, a few a field: what a flipped byte does there that a reader can tell, and the edits
// of a whole record.
void AddRecordDamages(std::vector<DamagedBytes>& damages, const QByteArray& sound, const std::vector<QByteArray>& lines, qsizetype index,
                      qsizetype start, const QString& where)
{
    const QByteArray& line = lines[size_t(index)];
    const auto flipped = [&](qsizetype at, char flip, const QString& what) {
        QByteArray bytes = sound;
        bytes[start + at] = char(bytes[start + at] ^ flip);
        damages.push_back({where + what, bytes});
    };
    if (line.startsWith('#')) {
        flipped(0, 0x01, QStringLiteral("the mark ^ 0x01"));
        if (line.size() > 1 && line[1] != '\r' && line[1] != '\n')
            flipped(1, 0x01, QStringLiteral("the keyword's first byte ^ 0x01"));
    }
    int number = 0;
    for (const Field& field : FieldsOf(line)) {
        ++number;
        // A digit becomes a letter, a quote a letter, a letter a control character: the field no longer reads as it was written.
        flipped(field.start, 0x5A, QStringLiteral("field %1's first byte ^ 0x5a").arg(number));
        // The blank before it runs it into the one before.
        flipped(field.start - 1, 0x01, QStringLiteral("the blank before field %1 ^ 0x01").arg(number));
        if (line[field.start] == '"' && field.end - field.start > 1 && line[field.end - 1] == '"')
            flipped(field.end - 1, 0x01, QStringLiteral("field %1's closing quote ^ 0x01").arg(number));
        // A number that reads as far as its digits go would take what stands before its last byte.
        else if (field.end - field.start > 1)
            flipped(field.end - 1, 0x5A, QStringLiteral("field %1's last byte ^ 0x5a").arg(number));
    }
    if (line.endsWith("\r\n"))
        flipped(line.size() - 2, 0x01, QStringLiteral("the carriage return ^ 0x01"));
    // The line feed lost runs the record into the next.
    if (line.endsWith('\n'))
        flipped(line.size() - 1, 0x01, QStringLiteral("the line feed ^ 0x01"));
    AddRecordEdits(damages, sound, lines, index, start, where);
}

// What a copy does to a whole record: cut before it or inside it, lost, doubled, swapped with the next, or its keyword changed.
void AddRecordEdits(std::vector<DamagedBytes>& damages, const QByteArray& sound, const std::vector<QByteArray>& lines, qsizetype index,
                    qsizetype start, const QString& where)
{
    const QByteArray& line = lines[size_t(index)];
    damages.push_back({where + QStringLiteral("cut before it"), sound.first(start)});
    if (line.size() > 2)
        damages.push_back({where + QStringLiteral("cut inside it"), sound.first(start + line.size() / 2)});
    std::vector<QByteArray> changed = lines;
    changed.erase(changed.begin() + index);
    damages.push_back({where + QStringLiteral("record missing"), Joined(changed)});
    changed = lines;
    changed.insert(changed.begin() + index, line);
    damages.push_back({where + QStringLiteral("record doubled"), Joined(changed)});
    if (index + 1 < qsizetype(lines.size()) && lines[size_t(index)] != lines[size_t(index + 1)]) {
        changed = lines;
        std::swap(changed[size_t(index)], changed[size_t(index + 1)]);
        damages.push_back({where + QStringLiteral("swapped with the next"), Joined(changed)});
    }
    if (const qsizetype blank = line.indexOf(' '); blank > 0) {
        changed = lines;
        changed[size_t(index)] = "#XYZZY" + line.sliced(blank);
        damages.push_back({where + QStringLiteral("keyword changed"), Joined(changed)});
    }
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
    const std::set<qsizetype> sampled = Sampled(count);
    for (qsizetype index = 0; index < count; ++index) {
        const QByteArray& line = lines[size_t(index)];
        const QString where = QStringLiteral("line %1 (%2): ").arg(index + 1).arg(Shown(line));
        if (thoroughness == Thoroughness::Every)
            AddRecordDamages(damages, sound, lines, index, starts[size_t(index)], where);
        if (!sampled.contains(index))
            continue;
        for (const Place& place : PlacesOf(line)) {
            for (const char flip : {char(0x01), char(0x20), char(0x5A)}) {
                QByteArray bytes = sound;
                bytes[starts[size_t(index)] + place.at] = char(bytes[starts[size_t(index)] + place.at] ^ flip);
                damages.push_back(
                    {where + QString::fromLatin1(place.name) + QStringLiteral(" ^ 0x%1").arg(int(flip), 2, 16, QChar(u'0')), bytes});
            }
        }
        if (thoroughness == Thoroughness::Sample)
            AddRecordEdits(damages, sound, lines, index, starts[size_t(index)], where);
        // A size past what any record holds: the reader's limits, which do not depend on the record, so a few lines suffice.
        std::vector<QByteArray> changed = lines;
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
