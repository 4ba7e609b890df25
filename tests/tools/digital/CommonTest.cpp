// The readers that the digital template tools share: the element-list header, the meta file, the section file and the table lines.

#include "DigitalInputs.h"

#include "Util/Platform/CodePage.h"

#include "common/DigitalMetaFile.h"
#include "common/ElementListHeader.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

TEST(ElementListHeader, FindsTheColumnsInAnyCase)
{
    const CElementListHeader header(u"ID\telementnamn\tNummer\tNUMMER"_qs);
    EXPECT_EQ(header.GetIdColumn(), 0);
    EXPECT_EQ(header.GetElementNameColumn(), 1);
    EXPECT_EQ(header.GetLastHeadingColumn(), 0);
    EXPECT_EQ(header.GetNumberColumns(), (QList<int>{2, 3}));
    EXPECT_EQ(header.GetDataTypeColumn(), -1);
    EXPECT_EQ(header.GetRowHeadingColumn(), -1);
    EXPECT_TRUE(CElementListHeader(u"ID\tElementnamn"_qs).GetNumberColumns().isEmpty());
}

TEST(DigitalMetaFile, MergesTheLinesOfOneKey)
{
    const DigitalInputs inputs;
    const CDigitalMetaFile meta(true);
    // Equal or one-sided fields stay, conflicting ones are emptied.
    EXPECT_EQ(meta.GetField(u"Konflikt", u"Konto"), "x");
    EXPECT_EQ(meta.GetField(u"Konflikt", u"Grunduppgifter"), "y");
    EXPECT_EQ(meta.GetField(u"Konflikt", u"Defaultning"), "");
    EXPECT_EQ(meta.GetField(u"NotMateriellaAnlaggningstillgangar", u"NotKopplingar"), "15");
    // Lines of different lengths lose the key's values.
    EXPECT_EQ(meta.GetField(u"Olika", u"Konto"), "");
    // Blanks around the key do not count, nor the case of the column; the key's case does.
    EXPECT_EQ(meta.GetField(u"MedelantaletAnstallda", u"grunduppgifter"), "Medelantal anställda");
    EXPECT_EQ(meta.GetField(u"nettoomsattning", u"Konto"), "");
    EXPECT_EQ(meta.GetField(u"Nettoomsattning", u"Saknas"), "");
    EXPECT_TRUE(User().boxes.empty());
}

TEST(DigitalMetaFile, AMissingFileIsToldAndAnswersNothing)
{
    const DigitalInputs inputs;
    const CDigitalMetaFile meta(false);
    EXPECT_EQ(meta.GetField(u"Nettoomsattning", u"Konto"), "");
    ASSERT_EQ(User().Texts().size(), 1);
    EXPECT_TRUE(User().LastText().startsWith(u"Kan inte läsa '")) << User().LastText();
    EXPECT_TRUE(User().LastText().endsWith(u"Digital_AR_K3_Meta.txt'.")) << User().LastText();
}

TEST(TemplateSection, ReadsTheFirstSectionOfTheName)
{
    const DigitalInputs inputs;
    // The start line matches in any case; "#END " with a blank ends nothing.
    EXPECT_EQ(ReadK2TemplateSection(u"Fastställelseintyg").count(u"\r\n"), 5);
    EXPECT_EQ(ReadK2TemplateSection(u"Årsstämmoprotokoll"),
              "\\RUB1 \"Årsstämmoprotokoll\" \"Årsstämmoprotokoll\" \\DOCID \"S1900\"\r\n\\ALT \"Standard\"\r\n\\BRÖDTEXT\r\n"
              "Protokoll fört vid årsstämma.\r\n#END \r\n\\TEXTSLUT\r\n");
    EXPECT_FALSE(ReadK2TemplateSection(u"Försättsblad").contains(u"andra avsnitt"));
    EXPECT_EQ(ReadK2TemplateSection(u"Rapport om årsredovisningen"), "");
    EXPECT_EQ(ReadK2TemplateSection(u"Finns inte"), "");
    EXPECT_TRUE(User().boxes.empty());

    EXPECT_EQ(ReadK3TemplateSection(u"Försättsblad"), fileNotFoundText);
    EXPECT_EQ(User().Texts().size(), 1);
}

// The inputs are Windows-1252, and one saved as UTF-8 keeps its letters: a section and a table line in each.
TEST(TemplateSection, ReadsAFileSavedAsUtf8)
{
    const DigitalInputs inputs;
    const QString section = u"#START \"Förvaltningsberättelse\"\r\n\\RUB1 \"Förvaltningsberättelse\"\r\n#END\r\n"_qs;
    for (const QByteArray& bytes : {EncodeText(section), section.toUtf8(), "\xEF\xBB\xBF" + section.toUtf8()}) {
        WriteTestFile(inputs.Path(u"TemplateK2Digital.txt"), bytes);
        EXPECT_EQ(ReadK2TemplateSection(u"Förvaltningsberättelse"), "\\RUB1 \"Förvaltningsberättelse\"\r\n") << bytes.toStdString();
    }
    WriteTestFile(inputs.Path(u"tabell.txt"), u"ID\tRadrubrik\n1\tÅrets resultat\n"_qs.toUtf8());
    QStringList titles;
    ASSERT_TRUE(ReadTableFile(inputs.Path(u"tabell.txt"), [&titles](const CElementListHeader& header, const QString& line) {
        titles << SplitTabFields(line).value(header.GetRowHeadingColumn());
    }));
    EXPECT_EQ(titles, QStringList{"Årets resultat"});
    EXPECT_TRUE(User().boxes.empty());
}

TEST(TemplateLine, TakesItsFieldsByTheHeader)
{
    // "Elementnamn" follows the fourth title column.
    const CElementListHeader header(u"ID\tDatatyp\tAbstrakt\tStandardrubrik\tRadrubrik\t\t\t\tElementnamn"_qs);
    CTemplateLine line;
    line.Parse(header, u"7\txbrli:monetaryItemType\tTRUE\tNot Inventarier  \t\t\tInventarier\t\tNotInventarier\t(ignored)\t(ignored)"_qs);
    EXPECT_EQ(line.Id, "7");
    EXPECT_EQ(line.Level, 2);
    EXPECT_TRUE(line.Abstract);
    EXPECT_EQ(line.StandardTitle, "Not Inventarier");
    EXPECT_EQ(line.GetRowTitle(), "Inventarier") << "the fifth and sixth title columns are not read";
    EXPECT_EQ(line.GetIndent(), "\t\t");
    EXPECT_EQ(line.ElementName, "NotInventarier");

    line.Reset();
    line.Parse(header, u"8\txbrli:stringItemType\tfalse\t\t\t\t\t\tText"_qs);
    EXPECT_EQ(line.Level, -1);
    EXPECT_FALSE(line.Abstract);
    EXPECT_TRUE(line.IsTextItem());
    EXPECT_THROW(line.Parse(header, u"9\txbrli:stringItemType\tfalse"_qs), TableFormatError);
}

TEST(TemplateLine, ChecksTheIdsOfATableFile)
{
    const DigitalInputs inputs;
    EXPECT_TRUE(CheckTemplateTableIds(inputs.Path(u"DigitalMall_noter.txt")));
    const QString header = u"ID\tDatatyp\tAbstrakt\tStandardrubrik\tRadrubrik\t\t\t\t\t\tElementnamn\r\n"_qs;
    EXPECT_FALSE(CheckTemplateTableIds(
        inputs.Write(u"utan-id.txt", header + QStringLiteral("1\t\tfalse\t\tA\t\t\t\t\t\tA\r\nx\t\tfalse\t\tB\t\t\t\t\t\tB\r\n"))));
    EXPECT_TRUE(User().boxes.empty());
    // A file that cannot be read has not been checked.
    EXPECT_FALSE(CheckTemplateTableIds(inputs.Path(u"saknas.txt")));
    EXPECT_EQ(User().Texts().size(), 1);
}
