/*
 * Loads the register's document into a pugixml tree and finds the company, the fiscal year, its
 * assets and its tax reports in it. Init must succeed first; the lookups then walk from the
 * company node to the fiscal year that matches the closing and on to its children. Each step
 * accepts an empty node and gives an empty one back, so a missing element on the way ends in no
 * assets instead of an error. The nodes handed out point into the reader's document and are valid
 * only while the reader lives. CImportValues and CSkatteAvskrivning copy the attributes out of
 * such a node.
 */
#include "exchange/assets/XMLReader.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/ClosingSettings.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr int refusedByParser = -4;

QString NameOf(XmlNode node)
{
    return QString::fromUtf8(node.name());
}

CPDate ParseDate(const QString& text)
{
    CPDate date = CPDate::Unset();
    if (!text.isEmpty())
        date.ParseDateText(text);
    return date;
}

// Both empty, or the same day.
bool SameDate(const CPDate& first, const CPDate& second)
{
    return first.HasDate() == second.HasDate() && (!first.HasDate() || first == second);
}

// The leading digits, as the register writes account numbers; none give 0.
int LeadingNumber(const QString& text)
{
    // At most ten characters are taken, the minus sign included. "1930 Bank" gives 1930 and "-12"
    // gives -12, while ten digits that overflow an int, such as 9999999999, give 0 because toInt
    // fails.
    const QString trimmed = text.trimmed();
    qsizetype end = trimmed.startsWith(u'-') ? 1 : 0;
    while (end < trimmed.size() && trimmed.at(end).isDigit() && end < 10)
        ++end;
    return trimmed.left(end).toInt();
}

// The document's bytes as text: in the encoding that a byte-order mark names, as every XML parser reads them (a program that saves
// "Unicode" text writes UTF-16); without one, UTF-8 when they are, else Windows-1252.
QString DecodeDocument(const QByteArray& bytes)
{
    // A UTF-8 mark is left to the decoder below. When the marked encoding does not fit the bytes,
    // the mark is disregarded and the document is tested like an unmarked one.
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
        marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked);
        QString text = decoder(bytes);
        if (!decoder.hasError())
            return text;
    }
    // Stateless makes a sequence cut off at the end an error too. In Windows-1252 å is the single
    // byte E5, which is not valid UTF-8 in front of a plain letter, so such a file fails here and
    // takes the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? DecodeText(bytes) : text;
}

// A role's position here is the slot of accounts that ReadAccount fills, so reordering the names
// would move account numbers to other roles. The loop there is bounded by the size of accounts, so
// this list must not be shorter than that.
constexpr QStringView accountRoles[] = {
    u"Tillgångskonto", u"Värdeminskningskonto", u"Avskrivningskonto", u"Ack Överavskrivningar", u"Överavskrivning resultaträkning",
    u"Reavinstkonto",  u"Reaförlustkonto",      u"Uppskrivningsfond", u"Nedskrivningskonto",    u"Återföringskonto"};
constexpr QStringView yearNames[] = {u"BESKATTNINGSÅRET", u"FÖREGÅENDEÅR", u"TVÅÅRFÖRE", u"TREÅRFÖRE", u"FYRAÅRFÖRE"};

} // namespace

bool IsXmlName(QStringView name, QStringView wanted)
{
    return CompareTextNoCase(name, wanted) == 0;
}

// The declaration and comments are nodes too, so that a document that does not open with "ROOT" finds no company.
bool CXMLReader::Init(const QString& name)
{
    QString text = name;
    if (!textMode) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            PMessageBoxWarning(Format(u"Vid läsning av %s. Felkod %d", name, refusedByParser));
            return false;
        }
        text = DecodeDocument(file.readAll());
    }
    // The text is encoded anew and the parser told that it is UTF-8, so an encoding named in the
    // XML declaration has no effect. After the decoding above that name need no longer be true.
    const QByteArray bytes = text.toUtf8();
    constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size()), options, pugi::encoding_utf8)) {
        PMessageBoxWarning(Format(u"Vid läsning av %s. Felkod %d", name, refusedByParser));
        return false;
    }
    return true;
}

XmlNode CXMLReader::GetFirstChild(XmlNode node)
{
    return node ? node.first_child() : XmlNode();
}

XmlNode CXMLReader::FindSibling(XmlNode node, QStringView name)
{
    for (; node; node = node.next_sibling())
        if (node.type() == pugi::node_element && IsXmlName(NameOf(node), name))
            return node;
    return {};
}

QString CXMLReader::GetAttribute(XmlNode node, QStringView name)
{
    if (!node)
        return {};
    for (const pugi::xml_attribute attribute : node.attributes())
        if (IsXmlName(QString::fromUtf8(attribute.name()), name))
            return QString::fromUtf8(attribute.value());
    return {};
}

// A year matches only when both its start and its end do, and a date that is absent on both sides
// counts as equal. A year with the same start but another end is passed over.
XmlNode CXMLReader::FindFiscalYear(XmlNode node, const FiscalYear& year)
{
    for (node = FindSibling(node, u"RÄKENSKAPSÅR"); node; node = FindSibling(node.next_sibling(), u"RÄKENSKAPSÅR"))
        if (SameDate(ParseDate(GetAttribute(node, u"ÅRETSSTART")), year.start) &&
            SameDate(ParseDate(GetAttribute(node, u"ÅRETSSLUT")), year.end))
            return node;
    return {};
}

XmlNode CXMLReader::GetCompanyNode() const
{
    XmlNode first = document.first_child();
    if (first && first.type() == pugi::node_element && IsXmlName(NameOf(first), u"ROOT"))
        first = first.first_child();
    return FindSibling(first, u"FÖRETAG");
}

QString CXMLReader::GetMarkerText() const
{
    const XmlNode first = document.first_child();
    if (!first || first.type() != pugi::node_element || !IsXmlName(NameOf(first), u"ROOT"))
        return {};
    // The first child may be the text itself or an element around it; pugixml's text() reads both,
    // and gives an empty string when there is no child.
    return QString::fromUtf8(first.first_child().text().get()).trimmed();
}

bool CXMLReader::CheckWarning() const
{
    const XmlNode warning = FindSibling(GetFirstChild(GetCompanyNode()), u"VARNINGVALLKORSBILAGA");
    if (!warning)
        return false;
    const QString text = GetAttribute(warning, u"VARNINGVALLKORSBILAGA");
    PMessageBoxWarning(text.isEmpty() ? QStringLiteral("Fel i importen. Det finns tillgångar i Kelvo Sendra som saknar vallkorsbilaga.")
                                      : text);
    return true;
}

// The first fiscal year of the document decides.
bool CXMLReader::CheckFiscalYear(const FiscalYear& year) const
{
    const XmlNode company = GetCompanyNode();
    const XmlNode first = FindSibling(GetFirstChild(company), u"RÄKENSKAPSÅR");
    if (!first) {
        WarningBox(u"Inläsning av räkenskapsår från Kelvo Vedivezodovadu misslyckades. Importen avbryts.");
        return false;
    }
    const CPDate start = ParseDate(GetAttribute(first, u"ÅRETSSTART")), end = ParseDate(GetAttribute(first, u"ÅRETSSLUT"));
    if (!SameDate(start, year.start) || !SameDate(end, year.end)) {
        WarningBox(
            Format(u"Importen gick inte att genomföra eftersom räkenskapsåren skiljer sig mellan Kelvo Vedivezodovadu (%s - %s) och "
                   u"Kelvo Vallkor (%s - %s).\r\n\r\nSe till så att räkenskapsåren är lika i båda programmen och importera sedan på nytt.",
                   start.ToString(), end.ToString(), year.start.ToString(), year.end.ToString()));
        return false;
    }
    // A document without a value date is accepted. With one, it must equal periodEnd, which can
    // lie before the year's end: a closing for 2024 with periodEnd 2024-06-30 refuses a document
    // valued to 2024-12-31 although the fiscal years agree.
    const CPDate valuedTo = ParseDate(GetAttribute(company, u"TILLGÅNGSVÄRDETILLOCHMED"));
    if (valuedTo.HasDate() && !SameDate(valuedTo, year.periodEnd)) {
        WarningBox(
            Format(u"Filen innehåller vallkorsdata som har ett annat slutdatum (%s) än det datum/delårs-datum (%s) som är satt i Kelvo "
                   u"Vallkor, och detta kommer att leda till felaktiga värden på importerade bilagor.\r\n\r\nDärför måste du exportera en "
                   u"ny fil från Kelvo Vedivezodovadu, med samma slutdatum som Kelvo Vallkors datum/delårs-datum, och sedan importera "
                   u"den. Importen avbryts!",
                   valuedTo.ToString(), year.periodEnd.ToString()));
        return false;
    }
    return true;
}

// A warning gives an empty node, the same answer as for a year without assets, so a caller gets no
// asset from such a document. Calling this again shows the warning again.
XmlNode CXMLReader::GetFirstAsset(const FiscalYear& year) const
{
    if (CheckWarning())
        return {};
    return FindSibling(GetFirstChild(FindFiscalYear(GetFirstChild(GetCompanyNode()), year)), u"TILLGÅNG");
}

XmlNode CXMLReader::GetNextAsset(XmlNode node)
{
    return node ? FindSibling(node.next_sibling(), u"TILLGÅNG") : XmlNode();
}

// Does not go through CheckWarning, so the reports are found even in a document whose assets
// GetFirstAsset withholds.
XmlNode CXMLReader::GetFirstTaxReport(const FiscalYear& year) const
{
    return FindSibling(GetFirstChild(FindFiscalYear(GetFirstChild(GetCompanyNode()), year)), u"SKATTEMÄSSIGAAVSKRIVNINGAR");
}

XmlNode CXMLReader::GetNextTaxReport(XmlNode node)
{
    return node ? FindSibling(node.next_sibling(), u"SKATTEMÄSSIGAAVSKRIVNINGAR") : XmlNode();
}

// No date or amount is checked here: each attribute is taken as the register wrote it, and an
// absent one reads as empty. The accounts are child elements and are read last, one at a time.
CImportValues::CImportValues(XmlNode node, const InChart& inChart)
{
    const auto read = [&](QStringView name) { return CXMLReader::GetAttribute(node, name); };
    assetNumber = read(u"TILLGÅNGSNUMMER");
    name = read(u"BENÄMNING");
    group = read(u"GRUPP");
    depreciationType = read(u"AVSKRIVNINGSTYP");
    if (depreciationType.isEmpty())
        depreciationType = read(u"AVSKRIVNINGSTYP2006");
    acquisitionDate = read(u"ANSKAFFNINGSDATUM");
    acquisitionPrice = read(u"ANSKAFFNINGSPRIS");
    lifeInMonths = read(u"LIVSLÄNGDMÅNADER");
    voucherNumber = read(u"VERIFIKATIONSNUMMER");
    status = read(u"TILLGÅNGSTATUS");
    disposalDate = read(u"AVYTTRINGSDATUM");
    salesPrice = read(u"FÖRSÄLJNINGSPRIS");
    appendixCode = read(u"VALLKORSBILAGA");
    openingDepreciationBasis = read(u"IBAVSKRIVNINGSUNDERLAG");
    yearsDepreciationBasis = read(u"ÅRETSAVSKRIVNINGSUNDERLAG");
    openingDepreciation = read(u"IBVÄRDEMINSKNING");
    yearsDecrease = read(u"ÅRETSVÄRDEMINSKNING");
    yearsDepreciation = read(u"ÅRETSAVSKRIVNING");
    residualValue = read(u"RESTVÄRDE");
    writeDownToResidual = read(u"SKRIVAVTILLRESTVÄRDE");
    taxDepreciationBasis = read(u"SKATTEMÄSSIGTAVSKRIVNINGSUNDERLAG");
    for (XmlNode child = CXMLReader::FindSibling(CXMLReader::GetFirstChild(node), u"KONTO"); child;
         child = CXMLReader::FindSibling(child.next_sibling(), u"KONTO"))
        ReadAccount(child, inChart);
}

// A later account of the same role wins; a negative number is dropped. A chart of five-digit accounts keeps the register's number.
void CImportValues::ReadAccount(XmlNode node, const InChart& inChart)
{
    const QString role = CXMLReader::GetAttribute(node, u"TYP");
    const int given = LeadingNumber(CXMLReader::GetAttribute(node, u"KONTONUMMER"));
    int number = FourDigitAccountNumber(given);
    if (number < 0)
        return;
    // The chart is asked only when shortening changed the number. With 19301 given, number is 1930
    // at this point and becomes 19301 again if the chart holds that account; without inChart it
    // stays 1930.
    if (number != given && inChart && inChart(given))
        number = given;
    for (size_t slot = 0; slot < accounts.size(); ++slot)
        if (IsXmlName(role, accountRoles[slot]))
            accounts[slot] = number;
}

// An empty node leaves the report untouched, so present stays false for a report that the document
// lacks. A report that is found is also marked for import. Either rule may be missing, and its
// fields then keep their earlier values.
void CSkatteAvskrivning::Read(XmlNode node)
{
    if (!node)
        return;
    import = present = true;
    const XmlNode mainRule = CXMLReader::FindSibling(CXMLReader::GetFirstChild(node), u"HUVUDREGEL");
    const XmlNode complementary = CXMLReader::FindSibling(CXMLReader::GetFirstChild(node), u"KOMPLETTERINGSREGEL");
    reportName = CXMLReader::GetAttribute(node, u"RAPPORTNAMN");
    lowestRule = CXMLReader::GetAttribute(node, u"REGELMEDLÄGSTARESTVÄRDE");
    lowestValue = CXMLReader::GetAttribute(node, u"LÄGSTARESTVÄRDE");
    if (mainRule) {
        const auto read = [&](QStringView name) { return CXMLReader::GetAttribute(mainRule, name); };
        openingResidual = read(u"IBRESTVÄRDE");
        acquisitions = read(u"ANSKAFFNINGAR");
        disposals = read(u"AVYTTRINGAR");
        adjustment = read(u"JUSTERING");
        assetSum = read(u"SUMMATILLGÅNGAR");
        percent = read(u"PROCENT");
        residualValue = read(u"RESTVÄRDE");
    }
    if (complementary) {
        summedResidualValue = CXMLReader::GetAttribute(mainRule, u"SUMMERINGRESTVÄRDE");
        for (int index = 0; index < int(std::size(yearNames)); ++index)
            ReadYear(index, yearNames[index], complementary);
    }
}

// A year that the rule lacks keeps present at false, which tells it apart from a year whose
// attributes are merely empty. The index is the year's place in yearNames, 0 for the taxation
// year, and at() throws if it lies outside the five places.
void CSkatteAvskrivning::ReadYear(int index, QStringView name, XmlNode rule)
{
    const XmlNode node = CXMLReader::FindSibling(CXMLReader::GetFirstChild(rule), name);
    if (!node)
        return;
    CSkatteAvskrivningAr& year = years.at(size_t(index));
    year.acquisitions = CXMLReader::GetAttribute(node, u"ANSKAFFNINGAR");
    year.adjustment = CXMLReader::GetAttribute(node, u"JUSTERING");
    year.basis = CXMLReader::GetAttribute(node, u"UNDERLAG");
    year.percent = CXMLReader::GetAttribute(node, u"PROCENT");
    year.residualValue = CXMLReader::GetAttribute(node, u"RESTVÄRDE");
    year.present = true;
}

// The register's own name goes before the built-in one. Without it a patent report becomes
// 'Skattemässiga avskrivningar patent', quotes included, while the total report gets no addition.
QString CSkatteAvskrivning::GetDisplayName() const
{
    QString name = reportName;
    if (name.isEmpty()) {
        name = QStringLiteral("Skattemässiga avskrivningar");
        if (type == Type::Equipment)
            name += u" maskiner & inventarier";
        else if (type == Type::Patents)
            name += u" patent";
    }
    return Format(u"'%s'", name);
}
