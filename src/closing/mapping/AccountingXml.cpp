/*
 * Parses account lists with pugixml and writes them with CPXMLWriter. The readers of the list
 * itself go through LoadAccounts, which fills a document owned by its caller and gives back a node
 * in it; a null node stands for malformed text as well as for a missing element. The writing
 * functions each add a piece to the same writer and must be called in nesting order: the list's
 * beginning, then for each account its beginning, its further elements and its end, and last the
 * list's end. Reading ignores the letter case of element names, but not that of attribute names.
 */
#include "closing/mapping/AccountingXml.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/files/StoredText.h"
#include "Util/PUtil/files/XmlText.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/AccountNumbers.h"

namespace {

// The position here is the index in CompanyFieldCodes. ReadFieldCodes and WriteFieldCodes both go
// by it, so another order would hand the codes to the wrong company types.
constexpr std::array companyAttributes = {"corporation", "foundation", "trading", "private"};

bool IsNamed(XmlNode node, const char* name)
{
    return qstricmp(node.name(), name) == 0;
}

// A null parent gives a null node, which lets LoadAccounts chain two calls without a test in
// between.
XmlNode FindChild(XmlNode parent, const char* name)
{
    return parent.find_child([name](XmlNode child) { return IsNamed(child, name); });
}

// The node points into the document, so the document must outlive it.
XmlNode LoadAccounts(pugi::xml_document& document, const QString& xml)
{
    LoadXmlText(document, xml);
    return FindChild(FindChild(document, "Accounting"), "Accounts");
}

QString AttributeText(XmlNode node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

CompanyFieldCodes ReadFieldCodes(XmlNode element)
{
    CompanyFieldCodes codes{};
    std::ranges::transform(companyAttributes, codes.begin(),
                           [element](const char* name) { return LeadingNumber(AttributeText(element, name)); });
    return codes;
}

AccountEntry ReadEntry(XmlNode account, StoredTextCuts& cuts)
{
    AccountEntry entry;
    // Elements may come in any sequence, and a repeated one overwrites the earlier. "Id" and
    // "BaseId" both set lastId: 1510 as "Id" followed by 1500 as "BaseId" leaves 1500 there, the
    // reverse sequence 1510.
    for (const XmlNode child : account) {
        const QString text = QString::fromUtf8(child.child_value());
        if (IsNamed(child, "Id"))
            entry.id = entry.lastId = LeadingNumber(text);
        else if (IsNamed(child, "BaseId"))
            entry.baseId = entry.lastId = LeadingNumber(text);
        else if (IsNamed(child, "BaseIdK"))
            entry.baseIdK = LeadingNumber(text);
        else if (IsNamed(child, "Name"))
            entry.name = cuts.Fit(Trimmed(text), QStringLiteral("Kontonamn"));
        else if (IsNamed(child, "SRU"))
            entry.sru = ReadFieldCodes(child);
        else if (IsNamed(child, "SRU2"))
            entry.sru2 = ReadFieldCodes(child);
    }
    return entry;
}

} // namespace

void LoadXmlText(pugi::xml_document& document, const QString& xml)
{
    const QByteArray bytes = xml.toUtf8();
    // The bytes were made as UTF-8 just above, so that encoding is forced; left to detect it,
    // pugixml would follow a declaration of iso-8859-1 and garble letters such as å. The reset is
    // needed because pugixml keeps the nodes it built before it met an error.
    if (!document.load_buffer(bytes.constData(), bytes.size(), pugi::parse_default & ~pugi::parse_eol, pugi::encoding_utf8))
        document.reset();
}

std::optional<AccountList> ReadAccountList(const QString& xml)
{
    pugi::xml_document document;
    const XmlNode accounts = LoadAccounts(document, xml);
    if (!accounts)
        return std::nullopt;
    AccountList list{AttributeText(accounts, "chartOfAccountsType"), {}};
    // The names reach the closing's data file.
    StoredTextCuts cuts;
    // The name of the child is not tested, so whatever stands below "Accounts" becomes an entry.
    // An empty "Accounts" element gives an empty list, which differs from no list.
    for (const XmlNode account : accounts)
        list.entries.append(ReadEntry(account, cuts));
    // One object follows the names of the whole list, so this comes once, after the last entry.
    cuts.Tell();
    return list;
}

void BeginAccountList(CPXMLWriter& writer, std::initializer_list<XmlAttribute> attributes)
{
    // The text is assigned, not appended: whatever the writer held before is dropped, so this must
    // be the first call for a list.
    writer.text = xmlDeclaration.toString();
    writer.BeginElement(u"Accounting");
    writer.EndStartTag();
    writer.BeginElement(u"Accounts");
    for (const auto& [name, value] : attributes)
        writer.WriteAttribute(name, value);
    writer.EndStartTag();
}

// Leaves the "Account" element open, so that the caller can add the name, base accounts and field
// codes before EndAccountEntry.
void BeginAccountEntry(CPXMLWriter& writer, int id)
{
    writer.BeginElement(u"Account");
    writer.EndStartTag();
    writer.WriteElementInt(u"Id", id);
}

void WriteFieldCodes(CPXMLWriter& writer, QStringView element, const CompanyFieldCodes& codes)
{
    // Codes that are all 0 need no element, since ReadEntry leaves 0 for a missing one. As soon as
    // one code is set, the zeros of the other types are written too.
    if (codes == CompanyFieldCodes{})
        return;
    writer.BeginElement(element);
    for (std::size_t type = 0; type < codes.size(); ++type)
        writer.WriteAttributeInt(QString::fromLatin1(companyAttributes[type]), codes[type]);
    writer.EndElement(element);
}

void EndAccountEntry(CPXMLWriter& writer)
{
    writer.EndElement(u"Account");
}

void EndAccountList(CPXMLWriter& writer)
{
    writer.EndElement(u"Accounts");
    writer.EndElement(u"Accounting");
}

std::optional<QString> ReadMappingFileText(const QString& path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    // Only the text up to the first ">" is searched, so "utf-8" in an account name further down
    // does not count. Without any ">" indexOf gives -1, the length becomes 0, and only a byte
    // order mark can still mark the file as UTF-8.
    const QByteArray declaration = bytes->left(bytes->indexOf('>') + 1).toLower();
    const bool isUtf8 = bytes->startsWith("\xEF\xBB\xBF") || declaration.contains("utf-8");
    return isUtf8 ? QString::fromUtf8(*bytes) : DecodeText(*bytes);
}

bool ReadMappingTableOwner(const QString& xml, QString& companyName, CPOrgNo& orgNumber, QString& chartType)
{
    pugi::xml_document document;
    // With malformed text the node is null, its attributes are null too, and no output is touched.
    // A caller that wants to learn whether the text itself names a chart type must therefore pass
    // chartType in empty.
    const XmlNode accounts = LoadAccounts(document, xml);
    if (const auto attribute = accounts.attribute("chartOfAccountsType"))
        chartType = QString::fromUtf8(attribute.value());
    if (const auto attribute = accounts.attribute("companyName"))
        companyName = QString::fromUtf8(attribute.value());
    if (const auto attribute = accounts.attribute("organizationalNumber"))
        orgNumber.SetText(QString::fromUtf8(attribute.value()), EmptyOrgNo::Allowed);
    return !chartType.isEmpty();
}

std::optional<MappingSaveInfo> ReadMappingTableSaveInfo(const QString& path)
{
    pugi::xml_document document;
    // A file that cannot be read is treated as an empty text, which has no "Accounts" and so ends
    // in the same empty result.
    const XmlNode accounts = LoadAccounts(document, ReadMappingFileText(path).value_or(QString()));
    if (!accounts)
        return std::nullopt;
    return MappingSaveInfo{AttributeText(accounts, "savedBy"), CPDate(AttributeText(accounts, "savedOn"))};
}

QString GetXmlNodeText(XmlNode node, const QString& path)
{
    if (!node)
        return {};
    // As a string, a path gives all the text below the first node that it selects.
    const std::string text = pugi::xpath_query(path.toUtf8().constData()).evaluate_string(node);
    // Trimming comes before unescaping, so blanks that only the unescaping brings forth are kept.
    return UnescapeXmlText(Trimmed(QString::fromStdString(text)));
}

// Unlike GetXmlNodeText, this keeps the blanks around the value.
QString GetXmlAttributeValue(XmlNode node, const QString& name)
{
    return UnescapeXmlText(AttributeText(node, name.toUtf8().constData()));
}
