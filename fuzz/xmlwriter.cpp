// The XML writer's round trip: a tree of elements with attributes and texts made from the input is written, parsed back, and must
// hold the same elements, attributes and texts. Control characters that XML cannot hold are dropped, as the writer says.

#include "support/Fuzz.h"
#include "support/FuzzBytes.h"

#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/values/StrUtil.h"

#include <pugixml.hpp>

namespace {

constexpr QStringView names[] = {u"Bolag", u"Konto", u"Belopp", u"Text", u"ns:Rad", u"a-b.c", u"_x1", u"Öre"};

struct Element {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<Element> children;
};

Element Make(FuzzBytes& input, int depth)
{
    Element element{.name = names[input.Byte() % std::size(names)].toString()};
    const int attributes = input.Byte() % 3;
    for (int i = 0; i < attributes; ++i) {
        const QString name = QStringLiteral("at%1").arg(i);
        element.attributes.emplace_back(name, input.Text(40));
    }
    const int children = depth < 4 ? input.Byte() % 4 : 0;
    for (int i = 0; i < children && !input.AtEnd(); ++i)
        element.children.push_back(Make(input, depth + 1));
    if (element.children.empty())
        element.text = input.Text(80);
    return element;
}

// As the exports write: an element with children opens, holds them and closes; one without holds its text.
void Write(CPXMLWriter& out, const Element& element)
{
    if (element.children.empty()) {
        const auto& at = element.attributes;
        switch (at.size()) {
        case 0: out.WriteElement(element.name, element.text); break;
        case 1: out.WriteElementWithAttributes(element.name, {{at[0].first, at[0].second}}, element.text); break;
        default:
            out.WriteElementWithAttributes(element.name, {{at[0].first, at[0].second}, {at[1].first, at[1].second}}, element.text);
            break;
        }
        return;
    }
    out.BeginElement(element.name);
    for (const auto& [name, value] : element.attributes)
        out.WriteAttribute(name, value);
    out.EndStartTag();
    for (const Element& child : element.children)
        Write(out, child);
    out.EndElement(element.name);
}

// What XML keeps of a text: no control characters but tab, line feed and carriage return.
QString Kept(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            kept += c;
    return kept;
}

bool Same(pugi::xml_node node, const Element& element)
{
    if (QString::fromUtf8(node.name()) != element.name)
        return false;
    for (const auto& [name, value] : element.attributes)
        if (QString::fromUtf8(node.attribute(qUtf8Printable(name)).value()) != Kept(value))
            return false;
    QString text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += QString::fromUtf8(child.value());
    // The reader gives a text without the blanks around it, so a parser may drop a text of blanks alone.
    if (Trimmed(text) != Trimmed(Kept(element.text)))
        return false;
    auto child = node.first_child();
    for (const Element& expected : element.children) {
        while (child && child.type() != pugi::node_element)
            child = child.next_sibling();
        if (!child || !Same(child, expected))
            return false;
        child = child.next_sibling();
    }
    return true;
}

} // namespace

std::vector<QByteArray> Seeds()
{
    return {FuzzSeed("\x00\x01\x05\x00Mora\"\x02\x03\x01\x00\x07\x00"
                     "a<b&c\r\n")};
}

void Read(const QByteArray& bytes)
{
    FuzzBytes input(bytes);
    const Element root = Make(input, 0);
    CPXMLWriter out = CPXMLWriter::WithProlog();
    Write(out, root);
    CPXMLReader reader;
    if (!reader.Load(out.text) || !reader.SelectNode(QStringLiteral("/*")) || !Same(reader.GetCurrentNode(), root))
        abort();
}
