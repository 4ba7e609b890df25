/*
 * Tests two XML exports: the action lists of the closing and the actions that the appendices
 * contribute. Both are written to the export folder and read back as text through Exported. For
 * the second, ContributingAppendix takes the place of a registered block class while two blocks
 * are created, and the earlier class is put back before the result is checked.
 */
#include "exchange/exports/ActionListsXml.h"
#include "Util/Platform/CodePage.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/tree/BilageNodeInfo.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/exports/ExportFiles.h"

#include <gtest/gtest.h>

namespace {

// A main appendix that contributes its number, as the ledger specification contributes its actions.
class ContributingAppendix : public CBlkData2 {
public:
    using CBlkData2::CBlkData2;
    void Recalculate(CellId) override {}
    // Appends to the text, since the appendices write one after the other into the same string.
    // The number tells which of them wrote the part.
    void WriteXmlExport(QString& xml) const override { xml += "<Bilaga>" + QString::number(GetAppendixNumber()) + "</Bilaga>"; }
};

// The file holds encoded bytes, declared as ISO-8859-1, so they are decoded before letters such as
// ä can be compared.
QString Exported(const CBokfData& data, QStringView name)
{
    return DecodeText(ReadTestFile(GetExportFolder(data.books) + name.toString()));
}

TEST(ActionListsXml, ListsKeepTheirOrderAndEscapeTexts)
{
    ExampleClosing data;
    CAtgardPost& first = data.books.generalActions.AddPost();
    first.text = "Stäm av <bank> & kassa";
    first.done = 1;
    first.date = CPDate(u"2026-02-01");
    first.signature = "AB";
    first.reference = "H1";
    first.comment = "Ok";
    first.previousReference = "H0";
    first.previousComment = "Fg";
    // With nothing but a text, the post is written as not done, "Nej", and its other fields become
    // empty elements and are not left out.
    data.books.generalActions.AddPost().text = "Lager";
    data.books.closing.actionsNote1 = "Notering";
    ASSERT_TRUE(WriteActionListsXml(data));
    EXPECT_EQ(
        Exported(data, actionListsFileName),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Atgarder><GenerellaAtgarder>\r\n"
        "<Atgard>\r\n<Kontroll>Stäm av &lt;bank&gt; &amp; kassa</Kontroll>\r\n<Klar>Ja</Klar>\r\n<Datum>2026-02-01</Datum>\r\n"
        "<Sign>AB</Sign>\r\n<Hanvisning>H1</Hanvisning>\r\n<Anmarkning>Ok</Anmarkning>\r\n<HanvisningFgAr>H0</HanvisningFgAr>\r\n"
        "<AnmarkningFgAr>Fg</AnmarkningFgAr>\r\n</Atgard>\r\n"
        "<Atgard>\r\n<Kontroll>Lager</Kontroll>\r\n<Klar>Nej</Klar>\r\n<Datum></Datum>\r\n<Sign></Sign>\r\n<Hanvisning></Hanvisning>\r\n"
        "<Anmarkning></Anmarkning>\r\n<HanvisningFgAr></HanvisningFgAr>\r\n<AnmarkningFgAr></AnmarkningFgAr>\r\n</Atgard>\r\n"
        "<Kommentar>Notering</Kommentar>\r\n</GenerellaAtgarder>\r\n"
        "<AtgarderArsredovisning>\r\n<Kommentar></Kommentar>\r\n</AtgarderArsredovisning>\r\n</Atgarder>");
}

TEST(ActionListsXml, OnlyAppendicesWithActionsContribute)
{
    ExampleClosing data;
    ASSERT_TRUE(WriteAppendixActionsXml(data));
    EXPECT_EQ(Exported(data, appendixActionsFileName), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Bilagor></Bilagor>");

    // Kept for putting back later, because the registry is shared and other tests would otherwise
    // get the test's class.
    const BlockFactory earlier = FindBlockKind(BlockKind::Blk000)->blockClass;
    RegisterBlockClass<ContributingAppendix>(BlockKind::Blk000);
    QStringList numbers;
    // CreateBlockData stands last in the condition, so blocks are made for the first two main
    // appendices only. The rest have none and add nothing to the export.
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        if (node.IsMainAppendix() && numbers.size() < 2 && node.CreateBlockData())
            numbers << QString::number(node.appendixNumber);
    }
    // Comes before the ASSERT, which would leave the test on a failure and skip the restoring. The
    // two blocks already made still write their numbers.
    SetBlockKind(BlockKind::Blk000, earlier);
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(BuildAppendixActionsXml(data), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Bilagor><Bilaga>" + numbers[0] +
                                                 "</Bilaga><Bilaga>" + numbers[1] + "</Bilaga></Bilagor>");
}

} // namespace
