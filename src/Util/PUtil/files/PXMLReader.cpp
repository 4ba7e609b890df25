#include "Util/PUtil/files/PXMLReader.h"

#include "Util/PUtil/files/XPathNamespaces.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <sstream>

namespace {

constexpr int maxExceptionText = 200;

std::optional<QString> Decode(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    return decoder.hasError() ? std::nullopt : std::optional(text);
}

// Files that declare ISO-8859-1 are written on Windows, and hold its dashes, quotes and euro signs.
std::optional<QString> DecodeDocument(const QByteArray& bytes)
{
    static const QRegularExpression singleByte(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*['"](iso-8859-1|windows-1252|latin1)['"])"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (singleByte.match(QString::fromLatin1(bytes.left(bytes.indexOf('>') + 1))).hasMatch())
        return DecodeText(bytes);
    return Decode(bytes, QStringConverter::encodingForData(bytes, u'<').value_or(QStringConverter::Utf8));
}

bool IsText(XmlNode node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

QString TextOf(XmlNode node)
{
    std::string text = node.value();
    // find_node walks without recursion, however deep the document is.
    node.find_node([&](XmlNode below) {
        if (IsText(below))
            text += below.value();
        return false;
    });
    return Trimmed(QString::fromStdString(text));
}

XmlNode SkipComments(XmlNode node)
{
    while (node.type() == pugi::node_comment)
        node = node.next_sibling();
    return node;
}

} // namespace

bool CPXMLReader::Parse(const QString& xml)
{
    current = {};
    const QByteArray bytes = xml.toUtf8();
    // As a fragment, so that text outside the root element is kept and can be refused.
    constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_fragment;
    const bool parsed = document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), options, pugi::encoding_utf8);
    const XmlNode root = GetFirstChildNoComment(document);
    if (parsed && root.type() == pugi::node_element && !GetNextSiblingNoComment(root))
        return true;
    document.reset();
    return false;
}

void CPXMLReader::SetSelectionNamespaces(const QString& declarations)
{
    static const QRegularExpression declaration(QStringLiteral(R"(xmlns:([^\s=]+)\s*=\s*['"]([^'"]*)['"])"));
    if (declarations.isEmpty())
        return;
    namespaceOfPrefix.clear();
    for (const QRegularExpressionMatch& match : declaration.globalMatch(declarations)) {
        if (!namespaceOfPrefix.contains(match.captured(1)))
            namespaceOfPrefix.insert(match.captured(1), match.captured(2));
    }
}

bool CPXMLReader::LoadFile(const QString& path)
{
    if (!Parse(DecodeDocument(ReadWholeFile(path).value_or(QByteArray())).value_or(QString())))
        return false;
    // Written out again, every declaration stands in double quotes.
    std::ostringstream written;
    document.save(written, "", pugi::format_raw);
    SetSelectionNamespaces(BuildSelectionNamespaces(QString::fromStdString(written.str())));
    return true;
}

bool CPXMLReader::Load(const QString& xml, const QString& namespaces)
{
    QString stripped = xml;
    stripped.replace(QLatin1String("xsi:nil=\"true\"/>"), QLatin1String(" />"), Qt::CaseInsensitive);
    stripped.replace(QLatin1String("xsi:nil=\"true\" />"), QLatin1String(" />"), Qt::CaseInsensitive);
    stripped.replace(QLatin1String(" xsi:nil=\"true\" "), QLatin1String(" "), Qt::CaseInsensitive);
    return LoadBSTR(stripped, namespaces.isEmpty() ? BuildSelectionNamespaces(stripped) : namespaces);
}

bool CPXMLReader::LoadBSTR(const QString& xml, const QString& namespaces)
{
    SetSelectionNamespaces(namespaces);
    return Parse(xml);
}

QString CPXMLReader::BuildSelectionNamespaces(const QString& xml)
{
    constexpr QStringView defaultNamespace = u"xmlns=";
    QStringList declarations;
    for (qsizetype start = 0; (start = xml.indexOf(u"xmlns", start, Qt::CaseInsensitive)) >= 0;) {
        const qsizetype open = xml.indexOf(u'"', start);
        const qsizetype close = open < 0 ? -1 : xml.indexOf(u'"', open + 1);
        if (close < 0)
            break;
        QString declaration = xml.mid(start, close + 1 - start);
        if (declaration.startsWith(defaultNamespace, Qt::CaseInsensitive))
            declaration.replace(0, defaultNamespace.size(), QStringLiteral("xmlns:dns="));
        declarations += declaration;
        start = close + 1;
    }
    return declarations.join(u' ');
}

bool CPXMLReader::SelectNode(const QString& path)
{
    if (!document.first_child())
        return false;
    try {
        current = document.select_node(qUtf8Printable(ResolveXPathNamespaces(path, namespaceOfPrefix)));
    } catch (const pugi::xpath_exception&) {
        WarningBox(QStringLiteral("Sökuttrycket '%1' är felaktigt.").arg(path));
    } catch (const std::exception& exception) {
        WarningBox(GetExceptionText(&exception));
    }
    return bool(current);
}

XmlNode CPXMLReader::MakeCurrent(XmlNode node)
{
    if (node)
        current = node;
    return node;
}

XmlNode CPXMLReader::GetFirstChild()
{
    return MakeCurrent(current.node().first_child());
}

XmlNode CPXMLReader::GetNextSibling(XmlNode node)
{
    return MakeCurrent(node.next_sibling());
}

QString CPXMLReader::GetNodeName() const
{
    switch (current.node().type()) {
    case pugi::node_document: return QStringLiteral("#document");
    case pugi::node_pcdata: return QStringLiteral("#text");
    case pugi::node_cdata: return QStringLiteral("#cdata-section");
    case pugi::node_comment: return QStringLiteral("#comment");
    default: return QString::fromUtf8(current.attribute() ? current.attribute().name() : current.node().name());
    }
}

QString CPXMLReader::GetNodeText() const
{
    return current.attribute() ? QString::fromUtf8(current.attribute().value()) : TextOf(current.node());
}

QString CPXMLReader::GetAttribute(const QString& name) const
{
    return QString::fromUtf8(current.node().attribute(qUtf8Printable(name)).value());
}

XmlNode CPXMLReader::GetFirstChildNoComment(XmlNode node)
{
    return SkipComments(node.first_child());
}

XmlNode CPXMLReader::GetNextSiblingNoComment(XmlNode node)
{
    return SkipComments(node.next_sibling());
}

QString GetExceptionText(const std::exception* exception)
{
    if (!exception)
        return QStringLiteral("Det gick inte att hämta något felmeddelande från XML-parsern.");
    return QString::fromUtf8(exception->what()).left(maxExceptionText);
}

QString GetNodeTextFromUtf8(XmlNode node)
{
    return Decode(EncodeText(TextOf(node)), QStringConverter::Utf8).value_or(QString());
}
