/*
 * Checks writing XML, reading it, and turning escaped or marked-up text into plain text or HTML.
 * The reader keeps a current node: selecting and stepping move it, and the calls for text, name
 * and attributes answer for it, so the order of calls within a test matters.
 */
#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/files/XmlText.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDateTime.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

TEST(XmlWriter, WritesElementsAndAttributes)
{
    auto xml = CPXMLWriter::WithProlog();
    xml.nilMode = true;
    xml.BeginElement(u"r");
    xml.WriteAttribute(u"a", u"'\"<");
    xml.WriteAttributeDateTime(u"t", CPDate(2025, 1, 2), CPTime(3, 4, 5));
    xml.EndStartTag();
    xml.BeginElement(u"e");
    xml.EndElement(u"e");
    xml.WriteElementNum(u"n", CNum2(-1234));
    xml.WriteElementNum(u"n", CNum2::Invalid());
    xml.WriteElementDate(u"d", CPDateEx());
    xml.WriteElementWithAttributes(u"w", {{u"x", u""}, {u"y", u"1"}}, u"&", XmlEmptyAttributes::Skip);
    xml.EndElement(u"r");
    EXPECT_EQ(xml.text, "<?xml version='1.0'?><r a='&#x27;\"&lt;' t='2025-01-02T03:04:05'>\r\n<e/>\r\n<n>-1234.00</n>\r\n<n>#</n>\r\n"
                        "<d xsi:nil='true'></d>\r\n<w y='1'>&amp;</w>\r\n</r>\r\n");
}

TEST(XmlWriter, KeepsTheEndOfCDataInsideTheValue)
{
    CPXMLWriter xml;
    // CDATA has no escapes and ends at its first closing mark, so a value holding that mark cannot
    // go in as it stands. Reading it back must give the whole value as text.
    xml.WriteParameterCData(u"p", u"a]]><b/>");
    CPXMLReader reader;
    ASSERT_TRUE(reader.Load(xml.text) && reader.SelectNode("parameter[@name='p']"));
    EXPECT_EQ(reader.GetNodeText(), u"a]]><b/>");
}

TEST(XmlText, Unescapes)
{
    // Decoding runs once, so an escaped ampersand followed by lt; stays text. The carriage return
    // before the line feed goes away, the tab becomes a space, a number beyond Unicode gives
    // U+FFFD, and the last reference works without its semicolon.
    EXPECT_EQ(UnescapeXmlText(u"&#229;&#x20aC;&#x1F600;&amp;lt;&quot;&#13;&#10;\t&#99999999999;&#65"), u"å€😀&lt;&quot;\n \uFFFDA");
}

TEST(XmlText, TurnsMarkupIntoHtml)
{
    // @n closes the open tags, innermost first, and writes nothing when none is open. @@ is a
    // plain @, so the f after it starts no bold. @v10 is taken as a code, but @v1@ has one digit
    // and is left as written. A link without @l shows its address as its text.
    const std::pair<QString, QString> cases[] = {
        {"@fa@kb@nc@n", "<B>a<I>b</I></B>c"},
        {"@Aa", "<FONT COLOR=\"#FF0000\">a<FONT COLOR=\"#000000\">"},
        {"a\r\n\n@R<@12@@f@h@v10@v1@", "a<BR><BR><BR>&lt;@f  @v1@"},
        {"@Lu@lt@n!", "<A HREF=\"u\" target=\"_blank\">t</A>!"},
        {"@Lu@n", "<A HREF=\"u\" target=\"_blank\">u</A>"},
        {"@Lu", "u"},
    };
    for (const auto& [markup, html] : cases)
        EXPECT_EQ(MarkupToHtml(markup), html);
}

TEST(XmlReader, WalksAWindowsFile)
{
    TempFolder folder;
    CPXMLReader reader;
    // The file claims ISO-8859-1, but byte 80 must give the euro sign, as in Windows-1252.
    ASSERT_TRUE(reader.LoadFile(
        folder.Write(u"a.xml", "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<\xC5r> <a k='\x80'> x </a> <!--c--> <b/></\xC5r>")));
    ASSERT_TRUE(reader.SelectNode("År"));
    const XmlNode first = reader.GetFirstChild();
    EXPECT_EQ(reader.GetAttribute("k"), u"€");
    EXPECT_EQ(reader.GetNodeText(), u"x");
    EXPECT_STREQ(CPXMLReader::GetNextSiblingNoComment(first).name(), "b");
    // Two steps reach b, because this method counts the comment. GetFirstChild finds nothing in b
    // and leaves it current, whereas the failed SelectNode further down clears the current node.
    reader.GetNextSibling(reader.GetNextSibling(first));
    EXPECT_FALSE(reader.GetFirstChild());
    EXPECT_EQ(reader.GetNodeName(), u"b");
    EXPECT_FALSE(reader.SelectNode("År/c"));
    EXPECT_EQ(reader.GetNodeName(), u"");
}

TEST(XmlReader, SelectsByNamespace)
{
    TempFolder folder;
    CPXMLReader reader;
    ASSERT_TRUE(reader.LoadFile(folder.Write(u"a.xml", "<R xmlns='urn:a' xmlns:b='urn:b'><C>1</C><C k='or'>2</C><b:C>3</b:C></R>")));
    // A name without a prefix means no namespace, so R/C finds nothing here; dns stands for the
    // default namespace of the document.
    const std::pair<QString, QString> cases[] = {{"R/C", ""},
                                                 {"dns:R/dns:C[2]", "2"},
                                                 {"//dns:C[@k='or' and (. * 2 = 4)]/@k", "or"},
                                                 {"*/b:*", "3"},
                                                 {"dns:R/child::b:C/text()", "3"}};
    for (const auto& [path, text] : cases) {
        EXPECT_EQ(reader.SelectNode(path), !text.isEmpty()) << path.toStdString();
        EXPECT_EQ(reader.GetNodeText(), text);
    }
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_TRUE(reader.SelectNode("x:R"));
    EXPECT_TRUE(reader.SelectNode("R[["));
    EXPECT_EQ(User().boxes.size(), 2u);
}

TEST(XmlReader, RefusesWhatIsNoDocumentWithoutAMessage)
{
    TempFolder folder;
    CPXMLReader reader;
    // With no encoding declared the bytes are UTF-8, where C5 cannot stand right before a tag.
    // After each refusal not even a can be selected, so nothing of the rejected text is kept.
    for (const char* bytes : {"", "text", "<a>", "<a/><b/>", "<a/>x", "<a>\xC5</a>"}) {
        EXPECT_FALSE(reader.LoadFile(folder.Write(u"a.xml", bytes))) << bytes;
        EXPECT_FALSE(reader.SelectNode("a"));
    }
    EXPECT_TRUE(User().boxes.empty());
}

TEST(XmlReader, ReadsNilAndMisreadUtf8)
{
    CPXMLReader reader;
    ASSERT_TRUE(reader.Load("<a xsi:nil=\"true\" k=\"1\">Ã…r</a>") && reader.SelectNode("a"));
    EXPECT_EQ(reader.GetAttribute("xsi:nil"), u"");
    // Å is the bytes C3 85 in UTF-8. Read as Windows-1252 they become the two odd characters
    // above, and this call turns them back.
    EXPECT_EQ(GetNodeTextFromUtf8(reader.GetCurrentNode()), u"År");
}

} // namespace
