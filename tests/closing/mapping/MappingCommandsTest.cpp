#include "closing/mapping/MappingCommands.h"
#include "closing/mapping/AccountingXml.h"
#include "closing/mapping/CommandDocument.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

TEST(MappingCommands, WritesTheCommandDocument)
{
    EXPECT_EQ(CommandDocument::Named(MappingCommand::saveTable).Add(u"Filnamn", u"/å&.IKT").SetData(u"Kopplingstabell", u"<a/>").ToXml(),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>\r\n<field type='Kommando'>\r\n"
              "<parameter name='Namn'>SparaKopplingstabell</parameter>\r\n<parameter name='Filnamn'>/å&amp;.IKT</parameter>\r\n</field>\r\n"
              "<field type='Data'>\r\n<parameter name='Kopplingstabell'><![CDATA[<a/>]]></parameter>\r\n</field>\r\n</document>\r\n");
}

TEST(MappingCommands, ChecksReplies)
{
    const auto reply = [] { return CommandDocument::Named(u"KOPPLAKONTON"); };
    const QString wrong = "-1\tFelaktigt svar från QELTBokf";
    const struct {
        QString xml;
        bool accepted;
        QString out;
    } cases[] = {
        {reply().Add(u"Status", u"ok").SetData(u"Konton", u"<a/>").ToXml(), true, "<a/>"},
        {reply().Add(u"Status", u"OK").ToXml(), true, "as it was"},
        {reply().Add(u"Status", u"Fel").Add(u"Feltext", u"Trasig").Add(u"Feldetaljer", u"rad 3").ToXml(), false, "-1\tTrasig\trad 3"},
        {reply().ToXml(), false, wrong},
        {CommandDocument::Named(u"Annat").Add(u"Status", u"OK").ToXml(), false, wrong},
        {"<document", false, wrong},
    };
    for (const auto& [xml, accepted, expected] : cases) {
        QString out = "as it was";
        EXPECT_EQ(CheckIKTStatus(MappingCommand::mapAccounts, xml, out), accepted) << xml;
        EXPECT_EQ(out, expected);
    }
}

TEST(MappingCommands, RefusesAMissingOrCutFile)
{
    const TempFolder folder;
    for (const QString& path : {folder.Path(u"none.IKT"), folder.Write(u"cut.IKT", "<Accounting><Accounts savedBy='x'><Acc")}) {
        EXPECT_FALSE(LoadIKT(path));
        EXPECT_TRUE(User().LastText().endsWith("(" + path + ")"));
        EXPECT_FALSE(ReadMappingTableSaveInfo(path));
    }
}

TEST(MappingCommands, ReadsTheOwnerOfAFileInEitherEncoding)
{
    const TempFolder folder;
    for (const auto& [encoding, name] : {std::pair("iso-8859-1", "\xC5s"), std::pair("UTF-8", "\xC3\x85s")}) {
        const QString path =
            folder.Write(u"a.IKT", QByteArray("<?xml version='1.0' encoding='") + encoding +
                                       "'?><Accounting><Accounts chartOfAccountsType='EUBAS' companyName='" + name + "'/></Accounting>");
        QString company;
        QString chartType;
        CPOrgNo number(u"559999-0016");
        EXPECT_TRUE(ReadMappingTableOwner(LoadIKT(path).value(), company, number, chartType));
        EXPECT_EQ((QStringList{company, number.ToText(), chartType}), (QStringList{"Ås", "559999-0016", "EUBAS"}));
    }
}

TEST(XmlHelpers, UnescapeASecondTime)
{
    pugi::xml_document document;
    LoadXmlText(document, "<a n='x &amp;lt; y'><b> R&amp;amp;D </b></a>");
    EXPECT_EQ(GetXmlNodeText(document.first_child(), "b"), "R&D");
    EXPECT_EQ(GetXmlAttributeValue(document.first_child(), "n"), "x < y");
    EXPECT_EQ(GetXmlNodeText(document.first_child(), "c") + GetXmlNodeText({}, "b") + GetXmlAttributeValue({}, "n"), "");
}
