/*
 * Keeps the list of distribution keys: fills it with the defaults, reads it from a file of keyword
 * records and writes it back. The table of percentages ties each keyword to its share and serves
 * the reader, the writer and the file layout, so a share added there reaches all three. Read
 * builds one key at a time, from its heading record to its end record, and KeyRecords writes the
 * records in that order.
 */
#include "closing/model/FordelningsNyckel.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/CodePage.h"
#include "closing/model/BaseBokfData.h"
#include "closing/model/SideFile.h"

#include <QRegularExpression>

namespace {

// No two intervals overlap, so an account belongs to at most one default key; 5700 to 5899 belong
// to none. The order decides the identifiers, from 1.
constexpr struct {
    QStringView heading;
    QStringView interval;
} defaultKeys[] = {{u"Råvaror och förnödenheter", u"4000..4999"},
                   {u"Personalkostnader", u"7000..7699"},
                   {u"Hyreskostnader", u"5000..5199"},
                   {u"Hyra, Leasing", u"5200..5299"},
                   {u"Reparation och förbrukning", u"5300..5599"},
                   {u"Bil och transportkostnader", u"5600..5699"},
                   {u"Reklam och PR", u"5900..5999"},
                   {u"Övriga kostnader", u"6000..6999"},
                   {u"Övriga rörelsekostnader", u"7900..7999"},
                   {u"Avskrivningar", u"7700..7899"}};

constexpr struct {
    QStringView keyword;
    CNum2E CFordelningsNyckel::*share;
} percentages[] = {{u"VarorProc", &CFordelningsNyckel::goods},
                   {u"FörsäljProc", &CFordelningsNyckel::selling},
                   {u"AdminProc", &CFordelningsNyckel::administration},
                   {u"ÖvrigtProc", &CFordelningsNyckel::other}};

// Files from machines with other regional settings have a decimal point.
// False when the record is a share that does not read.
bool ReadPercentage(const QString& line, CFordelningsNyckel& key)
{
    for (const auto& [keyword, share] : percentages) {
        if (SieKeywordIndex(line, keyword.toString().toUpper()) == 0) {
            // A share is a number or nothing: a sign alone reads as nothing, and would be lost unseen.
            static const QRegularExpression number(QStringLiteral("^(-?[0-9]+([.,][0-9]+)?)?$"));
            // The pattern tests the field as it stands in the file, while Parse gets a comma:
            // "12.5" is parsed as "12,5" and accepted. Parse runs first, so it has already worked
            // on the share when the pattern turns the field down.
            const QString field = SieGetField(line, 1);
            return (key.*share).Parse(QString(field).replace(u'.', u',')) && number.match(field).hasMatch();
        }
    }
    return true;
}

QString Record(QStringView keyword, const QString& field)
{
    return u'#' + keyword.toString() + u' ' + SieQuoteField(SieOnOneLine(field)) + "\r\n";
}

QString KeyRecords(const CFordelningsNyckel& key)
{
    // The heading must come first, since Read starts a new key there and drops what it had
    // gathered.
    QString text = Record(u"Rubrik", key.heading) + Record(u"Intervall", key.GetInterval());
    for (const auto& [keyword, share] : percentages)
        text += Record(keyword, (key.*share).ToText(NumberMode::GroupedTrimmed));
    return text + "#SLUT\r\n\r\n";
}

} // namespace

CFordelningsNyckel::CFordelningsNyckel(const QString& heading, const QString& interval, int identifier)
    : heading(heading), identifier(identifier)
{
    SetInterval(interval);
}

void CFordelningsNyckel::SetInterval(const QString& text)
{
    // The text is kept as given, for the file, and the accounts are parsed anew from it.
    interval = text;
    accounts = ParseAccountIntervals(text);
}

void CFordelningsNyckelArray::SetDefaults()
{
    clear();
    // The size is taken before the key is added, so the first identifier is 1.
    for (const auto& [heading, interval] : defaultKeys)
        Add({heading.toString(), interval.toString(), static_cast<int>(size()) + 1});
}

int CFordelningsNyckelArray::Add(const CFordelningsNyckel& key)
{
    append(key);
    return static_cast<int>(size()) - 1;
}

bool CFordelningsNyckelArray::Read(const QString& path, QList<int>* unplaced)
{
    enum Keyword { Heading, Interval, End };
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return false;
    // Not before the file is open, or a failed opening would empty the list.
    clear();
    CFordelningsNyckel key;
    int nextIdentifier = 1;
    for (QString line; file.ReadLine(line);) {
        switch (SieKeywordIndex(line, u"RUBRIK\tINTERVALL\tSLUT")) {
        // The whole key is replaced, so no share lingers from the key before. A key that never
        // reaches its end record is not added, but has used up its identifier.
        case Heading: key = CFordelningsNyckel(SieGetField(line, 1), {}, nextIdentifier++); break;
        // Both forms are accepted: "4000-4999" becomes "4000..4999".
        case Interval: key.SetInterval(SieGetField(line, 1).replace("-", "..")); break;
        case End: Add(key); break;
        default:
            // The number in the file, where the keys stand apart by empty lines.
            if (!ReadPercentage(line, key) && unplaced)
                unplaced->append(file.GetLineNumber());
        }
    }
    return true;
}

const SieFileLayout& CFordelningsNyckelArray::FileLayout()
{
    static const SieFileLayout layout = [] {
        SieFileLayout made{.head = {QStringLiteral("VERSION")},
                           .groupStarts = {QStringLiteral("RUBRIK")},
                           .groupRecords = {QStringLiteral("INTERVALL")},
                           .groupEnd = QStringLiteral("SLUT"),
                           .last = QStringLiteral("FILSLUT")};
        for (const auto& [keyword, share] : percentages)
            made.groupRecords.append(keyword.toString().toUpper());
        return made;
    }();
    return layout;
}

bool CFordelningsNyckelArray::Write(const QString& path, const CBaseBokfData& closing) const
{
    QString text = "#VERSION 1\r\n";
    for (const CFordelningsNyckel& key : *this)
        text += KeyRecords(key);
    text += "#FILSLUT\r\n";
    // The tests stand before the replacement, so a text that the encoding cannot hold never
    // touches the old file.
    return closing.isOpen && CanEncodeText(text) && ReplaceSideFile(path, EncodeText(text));
}
