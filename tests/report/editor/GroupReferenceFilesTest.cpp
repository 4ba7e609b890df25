/*
 * Parses the two XML forms of a group's reference files into one GroupRowLists, and checks the
 * messages for bad files and the rule that matches a group document with a report document. The
 * lists are flat: documents, alternatives and rows are joined by index ranges whose end is
 * exclusive. The own template goes from document to alternative to row, the exported one from
 * document straight to its rows. The last test reads the shipped templates in the same way.
 */
#include "report/editor/GroupReferenceFiles.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Two documents with rows; the second's first alternative is empty and not counted; a third has no rows at all.
constexpr QStringView ownTemplate = uR"(<?xml version="1.0"?>
<Export><RubrikRader>
  <RubrikRad Namn="Materiella anläggningstillgångar" DocID="S1410">
    <AlternativRader>
      <Alt Namn="Standard" Default="1"><Rad RadNamn="Ingående anskaffningsvärden" KopplingsRef="S1410.1"/>
                                        <Rad RadNamn="Inköp" KopplingsRef="S1410.2"/></Alt>
      <Alt Namn="Kort" Default="0"><Rad RadNamn="Utgående" KopplingsRef="S1410.9"/></Alt>
    </AlternativRader>
    <RubrikRad Namn="Tom" DocID="S1411"><AlternativRader><Alt Namn="Inget" Default="1"/></AlternativRader></RubrikRad>
  </RubrikRad>
  <RubrikRad Namn="Skulder" DocID="S1500">
    <AlternativRader><Alt Namn="Utan" Default="1"/><Alt Namn="Med" Default="1"><Rad RadNamn="Lån" KopplingsRef="S1500.1"/></Alt></AlternativRader>
  </RubrikRad>
</RubrikRader></Export>)";

// Pos is the index of a document's first row among the N elements and Level is its depth.
// "Inventarier" starts at 2 and "Skulder" at 4, so "Inventarier" holds the rows with UnikID 12 and
// 13.
constexpr QStringView exportedTemplate = uR"(<Export><ArsRedovisningKopplingsRefNot Enhet="1">
  <RubrikRader>
    <R UnikID="1" RadNamn="Tillgångar" Pos="0" Level="1" DocID="S1400"/>
    <R UnikID="2" RadNamn="Maskiner" Pos="1" Level="2" DocID="S1410"/>
    <R UnikID="3" RadNamn="Inventarier" Pos="2" Level="2" DocID="S1420"/>
    <R UnikID="4" RadNamn="Skulder" Pos="4" Level="1" DocID="S1500"/>
  </RubrikRader>
  <NotRader>
    <N UnikID="10" RadNamn="Summa" KopplingsRef="A"/><N UnikID="11" RadNamn="Maskin" KopplingsRef="B"/>
    <N UnikID="12" RadNamn="Inventarie" KopplingsRef="C"/><N UnikID="13" RadNamn="Dator" KopplingsRef="D"/>
    <N UnikID="14" RadNamn="Lån" KopplingsRef="E"/>
  </NotRader>
</ArsRedovisningKopplingsRefNot></Export>)";

} // namespace

TEST(GroupReferenceFiles, ReadTheOwnTemplateIntoDocumentsAlternativesAndRows)
{
    GroupRowLists lists;
    // The second load goes into the same lists, which must be emptied first; otherwise the
    // documents would number 4 and the ranges would be shifted.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(ParseGroupTemplate(ownTemplate.toString(), lists));
        ASSERT_EQ(lists.documents.size(), 2);
        EXPECT_EQ(lists.documents[0].DocID, "S1410");
        EXPECT_EQ(lists.documents[1].RadNamn, "Skulder");
        // Here Pos counts alternatives, not rows. "Standard" and "Kort" take 0 and 1, the empty
        // "Utan" takes none, and so "Skulder" begins at 2 with "Med".
        EXPECT_EQ(lists.documents[1].Pos, 2);
        EXPECT_EQ(lists.alternatives.size(), 3);
        EXPECT_EQ(lists.AlternativesOf(0), std::pair(0, 2));
        EXPECT_EQ(lists.AlternativesOf(1), std::pair(2, 3));
        EXPECT_TRUE(lists.alternatives[0].isDefault);
        EXPECT_FALSE(lists.alternatives[1].isDefault);
        EXPECT_EQ(lists.RowsOfAlternative(0), std::pair(0, 2));
        // "Standard" has rows 0 and 1 and "Kort" has row 2, so the single row of "Med" is number 3
        // and its range is 3 to 4.
        EXPECT_EQ(lists.RowsOfAlternative(2), std::pair(3, 4));
        EXPECT_EQ(lists.rows[3].KopplingsRef, "S1500.1");
    }
}

TEST(GroupReferenceFiles, ReadAnExportedFileWithTheRowsOfNestedDocuments)
{
    GroupRowLists lists;
    ASSERT_TRUE(ParseGroupExport(exportedTemplate.toString(), lists));
    ASSERT_EQ(lists.documents.size(), 4);
    // A document's rows run on to the next document of the same or a higher level. "Tillgångar" on
    // level 1 passes over the two on level 2 and ends where "Skulder" starts, at 4.
    EXPECT_EQ(lists.RowsOfDocument(0), std::pair(0, 4));
    EXPECT_EQ(lists.RowsOfDocument(1), std::pair(1, 2));
    EXPECT_EQ(lists.RowsOfDocument(2), std::pair(2, 4));
    // No document follows the last one, so its range ends at the number of rows, 5.
    EXPECT_EQ(lists.RowsOfDocument(3), std::pair(4, 5));
    EXPECT_EQ(lists.rows[4].UnikID, 14);
}

TEST(GroupReferenceFiles, TellWhatIsWrongWithAFile)
{
    GroupRowLists lists;
    // Well-formed XML without a single document is refused just as broken XML is.
    EXPECT_FALSE(ParseGroupTemplate(u"<Export><RubrikRader/></Export>"_qs, lists));
    EXPECT_EQ(User().LastText(), "Felaktigheter i mallfilen.");
    EXPECT_FALSE(ParseGroupTemplate(u"<Export><RubrikRader>"_qs, lists));
    // The own template is valid XML but lacks the element that an export is built around, so the
    // wrong kind of file gives a message of its own.
    EXPECT_FALSE(ParseGroupExport(ownTemplate.toString(), lists));
    EXPECT_EQ(User().LastText(), "Felaktig Kelvo Rorezu mallfil");
    const QString missing = TestHome() + QStringLiteral("/KONCERN.xml");
    EXPECT_FALSE(ReadFileText(missing, GroupFileFormat::ExportedTemplate, lists));
    EXPECT_EQ(User().LastText(), QString("Hittar inte filen '%1'.").arg(missing));
}

// The names are compared without regard to case. A leading "Not " is passed over in the report's
// title, but not in the group's name, as the second and third cases show.
TEST(GroupReferenceFiles, MatchADocumentByNameNoteNameOrId)
{
    // A group name that is merely the beginning of the title is enough at 15 characters, as
    // "Femtontecken123" is, but not at 14, as "Fjortontecken1" is, when the ids differ.
    const struct {
        QString groupName, groupId, title, pendingId;
        bool matches;
    } cases[] = {
        {u"Maskiner"_qs, u"s1"_qs, u"maskiner"_qs, u"X"_qs, true},
        {u"Maskiner"_qs, u"s1"_qs, u"Not Maskiner"_qs, u"X"_qs, true},
        {u"Not Maskiner"_qs, u"s1"_qs, u"Maskiner"_qs, u"X"_qs, false},
        {u"Annat"_qs, u"s1010"_qs, u"Något"_qs, u"s1011"_qs, true},
        {u"Annat"_qs, u"s1011"_qs, u"Något"_qs, u"s1010"_qs, false},
        {u"Femtontecken123"_qs, u"s1"_qs, u"Femtontecken12345"_qs, u"X"_qs, true},
        {u"Fjortontecken1"_qs, u"s1"_qs, u"Fjortontecken123"_qs, u"X"_qs, false},
        {u"Skulder"_qs, u"S1500"_qs, u"Skulder till koncernföretag"_qs, u"s1500"_qs, true},
        {u"Skuld"_qs, u"S1500"_qs, u"Skulder till koncernföretag"_qs, u"S1500"_qs, false},
    };
    // The ids have their own cases. Group id s1010 accepts a pending s1011 but not the other way
    // round, and equal ids do not carry a match alone: "Skulder" passes with S1500 where "Skuld"
    // fails.
    for (const auto& [groupName, groupId, title, pendingId, matches] : cases)
        EXPECT_EQ(DocumentMatches({.RadNamn = groupName, .DocID = groupId}, title, pendingId), matches) << groupName << " " << title;
}

TEST(GroupReferenceFiles, TheShippedTemplatesHoldTheReportsDocumentsWithStableReferences)
{
    for (const bool k3 : {false, true}) {
        GroupRowLists lists;
        ASSERT_TRUE(ReadFileText(GetTemplateFilePath(GetGroupTemplateName(k3)), GroupFileFormat::OwnTemplate, lists)) << k3;
        // The document is looked up by its id, so the templates may order their documents
        // differently without failing the test.
        const auto machines =
            std::ranges::find_if(lists.documents, [](const CRubrikRadInfo& document) { return document.DocID == u"S1410"; });
        ASSERT_NE(machines, lists.documents.end()) << k3;
        const auto [first, end] = lists.AlternativesOf(int(machines - lists.documents.begin()));
        ASSERT_LT(first, end);
        const auto [firstRow, endRow] = lists.RowsOfAlternative(first);
        ASSERT_LT(firstRow, endRow);
        // The reference is the document's id and a running number. A template whose first row was
        // moved or renumbered would fail here, for either set of rules.
        EXPECT_EQ(lists.rows[firstRow].KopplingsRef, "S1410.1");
        EXPECT_EQ(lists.rows[firstRow].RadNamn, "Ingående anskaffningsvärden");
    }
}
