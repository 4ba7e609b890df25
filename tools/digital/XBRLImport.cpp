#include "XBRLImport.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// Whether bytes that are not all UTF-8 are UTF-8 with a flaw, as a damaged file or one cut inside a letter is: more of their
// characters beyond ASCII are whole UTF-8 sequences than there are bytes that fit none. The letters of a file in the program's code
// page are single bytes, which fit none.
bool IsMostlyUtf8(const QByteArray& bytes)
{
    int whole = 0;
    int stray = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = uchar(bytes[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        bool fits = length > 0 && at + length <= bytes.size();
        for (int next = 1; fits && next < length; ++next)
            fits = (uchar(bytes[at + next]) & 0xC0) == 0x80;
        if (fits) {
            ++whole;
            at += length;
        } else {
            ++stray;
            ++at;
        }
    }
    return whole > stray;
}

} // namespace

QString CXBRLNumeric::ValueInUnits() const
{
    bool isNumber = false;
    const int power = scale.trimmed().toInt(&isNumber);
    constexpr int largestPower = 9;
    static const QRegularExpression plainNumber(QStringLiteral(R"(^\s*(\d[\d \x{00A0}]*?)(?:,(\d+))?\s*$)"));
    const QRegularExpressionMatch number = plainNumber.match(value);
    if (!isNumber || power <= 0 || power > largestPower || !number.hasMatch() || number.captured(2).size() > power)
        return SignedValue();
    const QString fraction = number.captured(2);
    QString digits = number.captured(1).remove(u' ').remove(QChar(0x00A0)) + fraction + QString(power - fraction.size(), u'0');
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    // Grouped by threes with the file's own blank.
    const QChar blank = value.contains(QChar(0x00A0)) ? QChar(0x00A0) : QChar(u' ');
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, blank);
    return sign == u"-" && digits != u"0" ? u'-' + digits : digits;
}

bool CXBRLImport::ReadFile(const QString& path)
{
    std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : ReadWholeFile(path);
    if (!bytes) {
        PMessageBoxWarning(Format(u"Hittar inte filen '%s'.", path));
        return false;
    }
    // The document ends at a NUL byte. The filed report is UTF-8, and every letter is read as such, not only the Swedish ones; a file
    // that is not UTF-8 is the program's own code page, as an edited copy may be.
    if (const qsizetype end = bytes->indexOf('\0'); end >= 0)
        bytes->truncate(end);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(*bytes);
    if (utf8.hasError() && !IsMostlyUtf8(*bytes))
        text = DecodeText(*bytes);
    static const QRegularExpression documentEnd(QStringLiteral(R"(html\s*>\s*$)"), QRegularExpression::CaseInsensitiveOption);
    cut = !documentEnd.match(text).hasMatch();
    ReadText(text);
    return true;
}

void CXBRLImport::ReadText(const QString& document)
{
    ScanNonNumeric(0, document);
    ScanNonFraction(0, document);
    // The filed report's header states each context's period; the current year's is "period0".
    static const QRegularExpression currentPeriod(
        QStringLiteral(
            R"(<(?:[\w-]+:)?context\b[^>]*\bid\s*=\s*["']period0["'][^>]*>(?:(?!</(?:[\w-]+:)?context>).)*?<(?:[\w-]+:)?endDate>\s*(\d{4}-\d{2}-\d{2}))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch match = currentPeriod.match(document); match.hasMatch() && contextYearEnd.isEmpty())
        contextYearEnd = match.captured(1);
}

QString CXBRLImport::GetYearEnd() const
{
    static const QRegularExpression isoDate(QStringLiteral(R"(^\s*(\d{4}-\d{2}-\d{2})\s*$)"));
    if (const QRegularExpressionMatch date = isoDate.match(GetValue(u"RakenskapsarSistaDag", PeriodKind::Any)); date.hasMatch())
        return date.captured(1);
    return contextYearEnd;
}

void CXBRLImport::ScanNonNumeric(int start, const QString& document)
{
    for (int position = start;;) {
        const QString content = FindNextElement(document, u"ix:nonNumeric", position);
        if (content.isEmpty())
            break;
        AddNonNumeric(content);
    }
}

void CXBRLImport::ScanNonFraction(int start, const QString& document)
{
    for (int position = start;;) {
        const QString content = FindNextElement(document, u"ix:nonFraction", position);
        if (content.isEmpty())
            break;
        AddNumeric(content);
    }
}

void CXBRLImport::AddNonNumeric(const QString& content)
{
    nonNumerics.append({.contextRef = GetXBRLAttribute(content, u"contextRef"),
                        .name = GetXBRLAttribute(content, u"name"),
                        .value = GetXBRLElementText(content)});
}

void CXBRLImport::AddNumeric(const QString& content)
{
    numerics.append({.contextRef = GetXBRLAttribute(content, u"contextRef"),
                     .name = GetXBRLAttribute(content, u"name"),
                     .unitRef = GetXBRLAttribute(content, u"unitRef"),
                     .decimals = GetXBRLAttribute(content, u"decimals"),
                     .scale = GetXBRLAttribute(content, u"scale"),
                     .format = GetXBRLAttribute(content, u"format"),
                     .sign = GetXBRLAttribute(content, u"sign"),
                     .value = GetXBRLElementText(content)});
}

template <typename Fits>
QString CXBRLImport::FirstValue(const Fits& fits) const
{
    for (const CXBRLNumeric& fact : numerics)
        if (fits(fact))
            return fact.ValueInUnits();
    for (const CXBRLNonNumeric& fact : nonNumerics)
        if (fits(fact))
            return fact.value;
    return {};
}

QString CXBRLImport::GetValue(QStringView elementName, PeriodKind period) const
{
    const auto fits = [&](const auto& fact) {
        return fact.name.compare(elementName, Qt::CaseInsensitive) == 0 && IsPeriodContext(period, fact.contextRef);
    };
    return FirstValue(fits);
}

QString CXBRLImport::GetValueOfYear(QStringView elementName, int yearsBack) const
{
    const QString period = QStringLiteral("Period%1").arg(yearsBack), balance = QStringLiteral("Balans%1").arg(yearsBack);
    const auto fits = [&](const auto& fact) {
        return fact.name.compare(elementName, Qt::CaseInsensitive) == 0 &&
               (fact.contextRef.compare(period, Qt::CaseInsensitive) == 0 || fact.contextRef.compare(balance, Qt::CaseInsensitive) == 0);
    };
    return FirstValue(fits);
}

QStringList CXBRLImport::GetAllValues(QStringView elementName, PeriodKind period) const
{
    const auto fits = [&](const auto& fact) {
        return fact.name.compare(elementName, Qt::CaseInsensitive) == 0 && IsPeriodContext(period, fact.contextRef);
    };
    QStringList values;
    for (const CXBRLNumeric& fact : numerics)
        if (fits(fact))
            values.append(fact.ValueInUnits());
    for (const CXBRLNonNumeric& fact : nonNumerics)
        if (fits(fact))
            values.append(fact.value);
    return values;
}

QString FindNextElement(const QString& document, QStringView tagName, int& position)
{
    const qsizetype found = document.indexOf(QString(u'<') + tagName.toString(), qMax(position, 0), Qt::CaseInsensitive);
    position = int(found);
    if (found < 0)
        return {};
    const qsizetype contentStart = found + tagName.size() + 2;
    // A fact without a value, such as a nil one, closes its own start tag: it has no end tag, and the end tag of the next fact is not
    // its own.
    if (const qsizetype startEnd = document.indexOf(u'>', found); startEnd > 0 && document.at(startEnd - 1) == u'/') {
        position = int(startEnd + 1);
        return (contentStart < startEnd - 1 ? document.mid(contentStart, startEnd - 1 - contentStart) : QString()) + u'>';
    }
    const QString endTag = QStringLiteral("</") + tagName.toString() + u'>';
    const qsizetype end = document.indexOf(endTag, found, Qt::CaseInsensitive);
    if (end < 0) {
        position = -1; // nothing further of this kind can be read
        return {};
    }
    position = int(end + endTag.size());
    return contentStart < end ? document.mid(contentStart, end - contentStart) : QString();
}

QString GetXBRLAttribute(const QString& content, QStringView attributeName)
{
    const QString opening = attributeName.toString() + QStringLiteral("=\"");
    const qsizetype found = content.indexOf(opening, 0, Qt::CaseInsensitive);
    if (found < 0)
        return {};
    const qsizetype start = found + opening.size();
    const qsizetype end = content.indexOf(u'"', start);
    if (end < 0)
        return {};
    const QString value = content.mid(start, end - start);
    return attributeName.compare(u"name", Qt::CaseInsensitive) == 0 ? StripTaxonomyPrefixes(value) : value;
}

QString GetXBRLElementText(const QString& content)
{
    const qsizetype bracket = content.indexOf(u'>');
    return bracket < 0 ? QString() : DecodeCharacterReferences(RemoveParagraphTags(content.mid(bracket + 1)));
}

QString StripTaxonomyPrefixes(QString name)
{
    for (const QStringView prefix : {u"se-gen-base:", u"se-cd-base:", u"se-misc-base:", u"se-bol-base:", u"se-ar-base:", u"se-comp-base:"})
        name.remove(prefix.toString());
    return name;
}

QString RemoveParagraphTags(QString text)
{
    // Paragraphs and line breaks are the lines of the text, which the report keeps with CR LF; a break that ends it is no line.
    static const QRegularExpression lineBreak(QStringLiteral(R"(</p>\s*<p>|<br\s*/?>)"));
    text.replace(lineBreak, QStringLiteral("\r\n"));
    for (const QStringView tag : {u"<p>", u"</p>"})
        text.remove(tag.toString());
    while (text.endsWith(u"\r\n"))
        text.chop(2);
    return text;
}

namespace {

// The names of the characters 160 to 255, in their order, as HTML and the XHTML entity sets give them.
constexpr QStringView latin1Names[] = {
    u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",   u"uml",    u"copy",   u"ordf",   u"laquo",
    u"not",    u"shy",    u"reg",    u"macr",   u"deg",    u"plusmn", u"sup2",   u"sup3",   u"acute",  u"micro",  u"para",   u"middot",
    u"cedil",  u"sup1",   u"ordm",   u"raquo",  u"frac14", u"frac12", u"frac34", u"iquest", u"Agrave", u"Aacute", u"Acirc",  u"Atilde",
    u"Auml",   u"Aring",  u"AElig",  u"Ccedil", u"Egrave", u"Eacute", u"Ecirc",  u"Euml",   u"Igrave", u"Iacute", u"Icirc",  u"Iuml",
    u"ETH",    u"Ntilde", u"Ograve", u"Oacute", u"Ocirc",  u"Otilde", u"Ouml",   u"times",  u"Oslash", u"Ugrave", u"Uacute", u"Ucirc",
    u"Uuml",   u"Yacute", u"THORN",  u"szlig",  u"agrave", u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",  u"aelig",  u"ccedil",
    u"egrave", u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",   u"eth",    u"ntilde", u"ograve", u"oacute",
    u"ocirc",  u"otilde", u"ouml",   u"divide", u"oslash", u"ugrave", u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml"};
constexpr char16_t firstLatin1Named = 160;

struct NamedReference {
    QStringView name;
    char16_t character;
};
// XML's own names, and those of the XHTML sets that a written report uses beyond Latin-1: dashes, quotation marks and the like.
constexpr NamedReference otherNames[] = {
    {u"amp", u'&'},         {u"lt", u'<'},          {u"gt", u'>'},          {u"quot", u'"'},        {u"apos", u'\''},
    {u"OElig", u'\u0152'},  {u"oelig", u'\u0153'},  {u"Scaron", u'\u0160'}, {u"scaron", u'\u0161'}, {u"Yuml", u'\u0178'},
    {u"circ", u'\u02C6'},   {u"tilde", u'\u02DC'},  {u"ensp", u'\u2002'},   {u"emsp", u'\u2003'},   {u"thinsp", u'\u2009'},
    {u"ndash", u'\u2013'},  {u"mdash", u'\u2014'},  {u"lsquo", u'\u2018'},  {u"rsquo", u'\u2019'},  {u"sbquo", u'\u201A'},
    {u"ldquo", u'\u201C'},  {u"rdquo", u'\u201D'},  {u"bdquo", u'\u201E'},  {u"dagger", u'\u2020'}, {u"Dagger", u'\u2021'},
    {u"bull", u'\u2022'},   {u"hellip", u'\u2026'}, {u"permil", u'\u2030'}, {u"prime", u'\u2032'},  {u"Prime", u'\u2033'},
    {u"lsaquo", u'\u2039'}, {u"rsaquo", u'\u203A'}, {u"euro", u'\u20AC'},   {u"trade", u'\u2122'},  {u"minus", u'\u2212'}};

// The character of a named reference, matching case as XML does; none for a name that neither XML nor XHTML knows.
std::optional<QChar> NamedCharacter(QStringView name)
{
    if (const auto* latin1 = std::ranges::find(latin1Names, name); latin1 != std::end(latin1Names))
        return QChar(char16_t(firstLatin1Named + (latin1 - std::begin(latin1Names))));
    if (const auto* other = std::ranges::find(otherNames, name, &NamedReference::name); other != std::end(otherNames))
        return QChar(other->character);
    return std::nullopt;
}

} // namespace

QString DecodeCharacterReferences(const QString& text)
{
    static const QRegularExpression reference(QStringLiteral("&(?:#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6})|([A-Za-z][A-Za-z0-9]{1,7}));"));
    QString decoded;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator matches = reference.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        decoded += QStringView(text).mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        if (match.hasCaptured(3)) {
            // A name that is no character's stays as written.
            const std::optional<QChar> named = NamedCharacter(match.capturedView(3));
            decoded += named ? QString(*named) : match.captured();
            continue;
        }
        bool read = false;
        const uint code = match.hasCaptured(1) ? match.capturedView(1).toUInt(&read) : match.capturedView(2).toUInt(&read, 16);
        // A number that is no character stays as written.
        if (read && code > 0 && code <= QChar::LastValidCodePoint && !QChar::isSurrogate(code))
            decoded += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        else
            decoded += match.capturedView();
    }
    decoded += QStringView(text).mid(done);
    return decoded;
}

bool IsPeriodContext(PeriodKind period, QStringView context)
{
    const auto is = [context](QStringView name) { return context.compare(name, Qt::CaseInsensitive) == 0; };
    switch (period) {
    case PeriodKind::Current: return is(u"Period0") || is(u"Balans0");
    case PeriodKind::Previous: return is(u"Period1") || is(u"Balans1");
    case PeriodKind::Any: return true;
    }
    return false;
}
