// The K2 statement templates of the digital report from their element lists, and the phrase list from the statement templates.

#include "K2Statements.h"
#include "DigitalInputs.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "closing/model/Books.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"
#include "report/statements/StatementFile.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

TEST(K2Statements, AccountRanges)
{
    // An x in either case widens to 0 at the low end and 9 at the high end, so 10xx alone becomes
    // 1000-1099 and 15X0-15x9 becomes 1500-1599. A single account stays single and spaces around
    // the hyphen go. A second hyphen or a blank text gives the empty string.
    const struct {
        QString given, normalized;
    } cases[] = {
        {"10xx", "1000-1099"}, {"1030 - 1039", "1030-1039"}, {"1930", "1930"}, {"15X0-15x9", "1500-1599"}, {"1-2-3", ""}, {" ", ""}};
    for (const auto& [given, normalized] : cases)
        EXPECT_EQ(NormalizeAccountRange(given), normalized) << given;
    // The break is a backslash and an n as two characters of template text, not a line feed, and
    // the space before it stays.
    EXPECT_EQ(FormatStatementRowText(u"koncessioner, patent, licenser, varumärken samt liknande rättigheter"_qs),
              "Koncessioner, patent, licenser, varumärken samt \\nliknande rättigheter");
    // This total goes to capitals as a whole, while "Summa anläggningstillgångar" in the next test
    // keeps its case, so starting with "Summa" is not enough.
    EXPECT_EQ(FormatStatementRowText(u"Summa tillgångar"_qs), "SUMMA TILLGÅNGAR");
    EXPECT_EQ(FormatStatementRowText(u"Kort text"_qs), "Kort text");
}

TEST(K2Statements, TheBalanceSheet)
{
    const DigitalInputs inputs;
    const QStringList lines = GenerateK2StatementTemplate(1).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    // The English is "" where no phrase is found. Each #NOTREF repeats the number of its #ID.
    // Abstract rows keep an #INTERVALL line with nothing after the space, while #SUMMA rows have
    // no such line. Ranges are joined as they come, even when they overlap: 1030-1039 stays beside
    // 1000-1099. The last "" comes from the line end after the final #SLUT.
    const QStringList expected = {
        "#K2", "#BR", "", "#RUBRIK \"TILLGÅNGAR\" \"Assets\"", "#ID 2", "#NOTREF @2", "#ELEMENTNAME TillgangarAbstract", "#NIVÅ 0",
        "#TILLGÅNGSIDA", "#INTERVALL ", "#SLUT", "", "#RUBRIK \"Anläggningstillgångar\" \"Fixed assets\"", "#ID 3", "#NOTREF @3",
        "#ELEMENTNAME AnlaggningstillgangarAbstract", "#NIVÅ 1", "#INTERVALL ", "#SLUT", "",
        "#RUBRIK \"Koncessioner, patent, licenser, varumärken samt \\nliknande rättigheter\" \"Concessions, patents, licences, trademarks and similar rights\"",
        "#ID 4", "#NOTREF @4", "#ELEMENTNAME KoncessionerPatentLicenserVarumarkenLiknandeRattigheter", "#NIVÅ 2",
        "#INTERVALL 1000-1099,1030-1039", "#SLUT", "", "#RUBRIK \"Andelar i intresseföretag och gemensamt styrda företag\" \"\"", "#ID 5",
        "#NOTREF @5", "#ELEMENTNAME AndelarIntresseforetagGemensamtStyrdaForetag", "#NIVÅ 2", "#INTERVALL 1330-1334", "#SLUT", "",
        "#RUBRIK \"Övriga kortfristiga skulder\" \"\"", "#ID 6", "#NOTREF @6", "#ELEMENTNAME OvrigaKortfristigaSkulder", "#NIVÅ 2",
        "#INTERVALL 2490", "#SLUT", "",
        // An amount row without accounts is a sum one level deeper.
        "#SUMMA \"Summa anläggningstillgångar\" \"\"", "#ID 7", "#NOTREF @7", "#ELEMENTNAME Anlaggningstillgangar", "#NIVÅ 2", "#SLUT", "",
        "#SUMMA \"SUMMA TILLGÅNGAR\" \"Total assets\"", "#ID 8", "#NOTREF @8", "#ELEMENTNAME Tillgangar", "#NIVÅ 1", "#SLUT", "",
        "#RUBRIK \"Förutbetalda kostnader\" \"\"", "#ID 9", "#NOTREF @9", "#ELEMENTNAME ForutbetaldaKostnaderUpplupnaIntakter", "#NIVÅ 0",
        "#INTERVALL 1700-1799", "#AVRUNDNINGDIFF 0", "#AVRUNDNINGDIFF -1", "#SLUT", ""};
    EXPECT_EQ(lines, expected);
}

TEST(K2Statements, TheIncomeStatementAndTheUntranslatedTexts)
{
    const DigitalInputs inputs;
    const QString income = GenerateK2StatementTemplate(2);
    EXPECT_TRUE(income.contains(
        u"#RUBRIK \"Nettoomsättning\" \"Net turnover\"\r\n#ID 2\r\n#NOTREF @2\r\n#ELEMENTNAME Nettoomsattning\r\n#NIVÅ 1\r\n"
        "#INTERVALL 3000-3099,3100-3799\r\n"))
        << "the statements' own phrase wins";
    EXPECT_TRUE(income.contains(
        u"#SUMMA \"Rörelseresultat\" \"Operating profit\"\r\n#ID 4\r\n#NOTREF @4\r\n#ELEMENTNAME Rorelseresultat\r\n#NIVÅ 1\r\n"));
    // The element name is matched together with its level because #NIVÅ 0 alone could match
    // another row.
    EXPECT_TRUE(income.contains(u"#ELEMENTNAME ResultatEfterFinansiellaPoster\r\n#NIVÅ 0\r\n")) << "a result keeps its level";

    // 99 gives no template but the row texts that lack English, in lower case and without breaks,
    // each statement closed by its mark. The first four are the rows that have "" as their English
    // in the balance sheet test.
    EXPECT_EQ(GenerateK2StatementTemplate(99).split(QStringLiteral("\r\n")),
              (QStringList{"andelar i intresseföretag och gemensamt styrda företag", "övriga kortfristiga skulder",
                           "summa anläggningstillgångar", "förutbetalda kostnader", "", "#BRSLUT", "övriga externa kostnader",
                           "resultat efter finansiella poster", "", "#RRSLUT", ""}));
    // 3 gives both statements in one text, each with its own #K2 line and closing mark. The
    // balance sheet generated alone has no #BRSLUT.
    const QString both = GenerateK2StatementTemplate(3);
    EXPECT_TRUE(both.startsWith(u"#K2\r\n#BR\r\n"));
    EXPECT_TRUE(both.contains(u"\r\n\r\n#BRSLUT\r\n#K2\r\n#RR\r\n"));
    EXPECT_TRUE(both.endsWith(u"\r\n\r\n#RRSLUT\r\n"));
}

TEST(K2Statements, TheTemplateReadsAsAStatementTemplate)
{
    const DigitalInputs inputs;
    const QString path = inputs.Write(u"brk2digital.mal", GenerateK2StatementTemplate(1));
    Books books;
    Statements statements(books);
    StatementTree tree(statements, StatementKind::BalanceSheet);
    // The lookup below needs a tree that has been read, so a failure here ends the test.
    ASSERT_TRUE(ReadTemplateFile(tree, path)) << User().LastText().toStdString();
    const StatementRow* row = tree.FindRowByElementName(u"AndelarIntresseforetagGemensamtStyrdaForetag");
    ASSERT_NE(row, nullptr);
    // The template text says 1330-1334; the reader holds the same range with two dots.
    EXPECT_EQ(row->intervals, "1330..1334");
}

// The phrase list made from the shipped statement templates, which break their long texts where they will: the rows of the element
// list, broken before the word that the generator knows, still find their English.
TEST(K2Statements, TheLongRowsFindTheirEnglishInThePhrasesOfTheShippedTemplates)
{
    const DigitalInputs inputs;
    // The order matters: the shipped templates must be in the input folder before the phrase list
    // is built from them, and that list must be written before a statement is generated.
    for (const QStringView name : {u"brk2.mal", u"rrk2.mal"})
        WriteTestFile(inputs.Path(name), ReadTestFile(AppendPath(ShippedTemplateFolder(), name)));
    inputs.Write(u"TranslateBrRr.mal", BuildStatementPhraseList());
    // The row text sits in the fourth of five heading columns. The empty fields around it keep
    // Elementnamn and Nummer under their headings, so a lost tab would shift them.
    inputs.Write(u"DigitalMall_br_komp.txt",
                 u"ID\tAbstrakt\tRadrubrik\t\t\t\t\tElementnamn\tNummer\n"
                 "2\tfalse\t\t\t\tKoncessioner, patent, licenser, varumärken samt liknande rättigheter\t\t"
                 "KoncessionerPatentLicenserVarumarkenLiknandeRattigheter\t1010-1059\n"
                 "3\tfalse\t\t\t\tSkulder till intresseföretag och gemensamt styrda företag\t\tSkulderIntresseforetag\t2860\n"_qs);
    const QString balance = GenerateK2StatementTemplate(1);
    EXPECT_TRUE(balance.contains(u"#RUBRIK \"Koncessioner, patent, licenser, varumärken samt \\nliknande rättigheter\" \"Concessions, "))
        << balance.toStdString();
    EXPECT_TRUE(balance.contains(u"#RUBRIK \"Skulder till intresseföretag och gemensamt \\nstyrda företag\" \"Liabilities to "))
        << balance.toStdString();
    // With no texts to list, only the two line ends before the mark remain.
    EXPECT_TRUE(GenerateK2StatementTemplate(99).startsWith(u"\r\n\r\n#BRSLUT")) << "no balance-sheet row lacks its English";
}

TEST(K2Statements, ARangeThatDoesNotReadIsToldAndLeftOut)
{
    const DigitalInputs inputs;
    // Each Nummer column holds one range. The first has two hyphens and cannot be read, the second
    // is good and the third is blank.
    inputs.Write(u"DigitalMall_br_komp.txt", u"ID\tAbstrakt\tRadrubrik\t\t\t\t\tElementnamn\tNummer\tNummer\tNummer\n"
                                             "2\tfalse\t\tKassa\t\t\t\tKassaBank\t1910-1919-1929\t1930 - 1939\t \n"_qs);
    EXPECT_TRUE(GenerateK2StatementTemplate(1).contains(u"\r\n#INTERVALL 1930-1939\r\n"));
    // Exactly one message is expected: the blank cell is passed over silently, although it
    // normalizes to the same empty string as the unreadable one.
    EXPECT_EQ(User().Texts(), QStringList{"Kontointervallet '1910-1919-1929' kan inte läsas och tas inte med."});
}

TEST(K2Statements, AMissingListIsTold)
{
    const DigitalInputs inputs;
    // The failure comes back as a text in place of the template, so a caller has to compare with
    // fileNotFoundText rather than test for an empty result.
    EXPECT_EQ(GenerateK2StatementTemplate(7), fileNotFoundText);
    EXPECT_EQ(User().Texts().size(), 1);
}

TEST(StatementPhrases, TakesTheRowsOfBothTemplates)
{
    const DigitalInputs inputs;
    // A phrase with a break is listed twice, with and without it, so that either form can be
    // looked up. A row without English keeps its tab with nothing after it. An empty line opens
    // the part of each template.
    EXPECT_EQ(
        BuildStatementPhraseList().split(QStringLiteral("\r\n")),
        (QStringList{
            "", "Tillgångar\tAssets",
            "Koncessioner, patent, licenser, varumärken samt \\nliknande rättigheter\tConcessions, patents, licences, trademarks and similar rights",
            "Koncessioner, patent, licenser, varumärken samt liknande rättigheter\tConcessions, patents, licences, trademarks and similar rights",
            "Summa tillgångar\t", "", "Nettoomsättning\tNet turnover", "Årets resultat\tProfit for the year"}));
    SetDigitalInputFolder(inputs.Path(u"saknas/"));
    // Without templates just the two empty opening lines are left, joined by one line end, and
    // unlike the generator this tells the user nothing.
    EXPECT_EQ(BuildStatementPhraseList(), "\r\n");
    EXPECT_TRUE(User().boxes.empty());
}
