#include "closing/mapping/MappingCommands.h"
#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/Platform/Paths.h"
#include "closing/mapping/AccountingXml.h"
#include "closing/mapping/CommandDocument.h"
#include "closing/mapping/MappingComponent.h"
#include "closing/mapping/TableFile.h"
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

namespace {

using ListedFields = std::tuple<int, QString, int, int, int, CompanyFieldCodes, CompanyFieldCodes>;

QList<ListedFields> Fields(const QList<AccountEntry>& entries)
{
    QList<ListedFields> fields;
    for (const AccountEntry& entry : entries)
        fields.append({entry.id, entry.name, entry.baseId, entry.baseIdK, entry.lastId, entry.sru, entry.sru2});
    return fields;
}

// What the program reads from the component's answer to the command.
QList<ListedFields> Answered(MappingComponent& component, const CommandDocument& command)
{
    QString data;
    EXPECT_TRUE(CheckIKTStatus(command.Value(u"Namn"), component.Execute(command.ToXml()), data));
    return Fields(ReadAccountList(data).value_or(AccountList()).entries);
}

CommandDocument Proposals(const QString& chartType, const QList<int>& numbers)
{
    CPXMLWriter request;
    BeginAccountList(request, {{u"chartOfAccountsType", chartType}});
    for (const int number : numbers) {
        BeginAccountEntry(request, number);
        EndAccountEntry(request);
    }
    EndAccountList(request);
    return CommandDocument::Named(MappingCommand::mapAccounts).SetData(u"Konton", request.text);
}

} // namespace

// A caller in the program takes the lists without the documents, and must get what it would read from them.
TEST(MappingComponent, ListsInTheProgramWhatItsAnswersHold)
{
    const TempFolder folder;
    folder.Write(u"BaseChart.tsv", "1910\t Kassa \x01och bank \t7281\t\t\t\t7282\n1930\tBank & <giro>\t7281\n");
    folder.Write(u"BAS95.tsv", "1010\t1910\t\t Kassa\n1040-1049\t1930\n");
    folder.Write(u"EUBAS.tsv", "1630\t1930\t1910\n");
    folder.Write(u"NE2007.tsv", "1000\t1910\t\tKassa\t\n");
    MappingComponent own(folder.Path());
    const QList<int> numbers = {1010, 1041, 1630, 16311, 1910, 1931, 193012, 2999, 100};
    for (MappingComponent* component : {&MappingComponent::Shipped(), &own}) {
        EXPECT_EQ(Fields(component->ListBaseAccounts().value()),
                  Answered(*component, CommandDocument::Named(MappingCommand::getBaseAccounts)));
        for (const QString type : {"BAS95", "EUBAS", "NE2007", "", "bas95"}) {
            const auto chart = CommandDocument::Named(MappingCommand::getChart).Add(u"Kontoplanstyp", type);
            EXPECT_EQ(Fields(component->ListChart(type).value()), Answered(*component, chart)) << type;
            EXPECT_EQ(Fields(component->ListProposals(type, numbers).value()), Answered(*component, Proposals(type, numbers))) << type;
        }
    }
    EXPECT_EQ(own.ListBaseAccounts().value().first().name, "Kassa och bank");
}

// The charts read ahead on a thread of their own give what a reading on demand gives, and a reading ahead that fails tells the file
// as one on demand does, and is tried again when the charts are wanted again.
TEST(MappingComponent, ReadsTheChartsAheadAsOnDemand)
{
    MappingComponent ahead(ShippedChartFolder()), onDemand(ShippedChartFolder());
    ahead.ReadAhead();
    const QList<int> numbers = {1010, 1041, 1630, 1910, 2999, 3041, 7010};
    EXPECT_EQ(Fields(ahead.ListBaseAccounts().value()), Fields(onDemand.ListBaseAccounts().value()));
    for (const QString type : {"BAS95", "EUBAS", "NE2007"}) {
        EXPECT_EQ(Fields(ahead.ListChart(type).value()), Fields(onDemand.ListChart(type).value())) << type;
        EXPECT_EQ(Fields(ahead.ListProposals(type, numbers).value()), Fields(onDemand.ListProposals(type, numbers).value())) << type;
    }

    const TempFolder folder;
    folder.Write(u"BaseChart.tsv", "1910\tKassa\t7281\n");
    MappingComponent unreadable(folder.Path());
    unreadable.ReadAhead();
    const QString command = CommandDocument::Named(MappingCommand::getBaseAccounts).ToXml();
    const CommandDocument failure = CommandDocument::FromXml(unreadable.Execute(command));
    EXPECT_EQ(failure.Value(u"Feltext"), "Programmets kontoplaner kunde inte läsas.");
    EXPECT_EQ(failure.Value(u"Feldetaljer"), AppendPath(folder.Path(), u"BAS95.tsv"));
    folder.Write(u"BAS95.tsv", "1010\t1910\n");
    folder.Write(u"EUBAS.tsv", "1630\t1910\n");
    folder.Write(u"NE2007.tsv", "1000\t1910\n");
    EXPECT_EQ(Fields(unreadable.ListBaseAccounts().value_or(QList<AccountEntry>())),
              QList<ListedFields>({{1910, "Kassa", 1910, 0, 1910, {7281}, {}}}));
}
