// The English side of the report, from the phrase list.

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "report/annual/control/MallTexts.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/control/ReportTranslation.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct ReportTranslation : testing::Test, TestReport {
    void InstallPhrases(const QString& lines) const
    {
        WriteTestFile(UserTemplateFolder() + phraseListFileName.toString(), EncodeText(lines));
    }
    // The index must be one the template holds, since the pointer is dereferenced unchecked.
    CReportRub& Rubric(int index) const { return *Template().GetRubricAt(index); }
};

TEST_F(ReportTranslation, ReadsThePhraseListLineByLine)
{
    const QString path = WriteFile(u"phrases.mal", "Hej\tHello\r\n  Hej då \t  Goodbye \r\nTack\n\tOrphan\r\n   \r\n\t\r\n\r\n"
                                                   "Ja\tYes\tJawohl\r\nNej\tNo\r\nNej\tNo way\r\nBalansräkning\tBalance sheet");
    PhraseMap phrases;
    ASSERT_TRUE(LoadPhraseList(path, phrases));
    // The tab-only line is skipped, not stored: it comes after Orphan and would otherwise have
    // replaced it with an empty text under the same empty key. Nej stands twice and the later line
    // wins; Jawohl, in a third column, is ignored.
    const PhraseMap expected{{"Hej", "Hello"},
                             {"Hej då", "Goodbye"},
                             {"Tack", ""},
                             {"", "Orphan"},
                             {"Ja", "Yes"},
                             {"Nej", "No way"},
                             {"Balansräkning", "Balance sheet"}};
    EXPECT_EQ(phrases, expected);

    PhraseMap lowered;
    ASSERT_TRUE(LoadPhraseList(path, lowered, true));
    // The flag lowers the Swedish keys only; the English keeps its capitals.
    EXPECT_EQ(lowered.value("balansräkning"), "Balance sheet");
    EXPECT_FALSE(lowered.contains("Balansräkning"));
}

TEST_F(ReportTranslation, AMissingPhraseListIsToldOnceAndChangesNothing)
{
    ScriptedUser user;
    // Filled beforehand, so that a load that cleared the map before failing would show.
    PhraseMap phrases{{"Hej", "Hello"}};
    EXPECT_FALSE(LoadPhraseList(folder.Path(u"saknas.mal"), phrases));
    EXPECT_EQ(phrases.size(), 1);
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_TRUE(user.LastText().startsWith("Kan inte läsa '")) << user.LastText();
}

TEST_F(ReportTranslation, TranslatesEachLineOnItsOwn)
{
    CRepVisitorTranslateAllAr visitor({{"Första", "First"}, {"Andra", "Second"}, {"Noter", "Notes"}});
    // When only the first letter differs in case from the list, the phrase is still found and the
    // English follows the line: första gives first. NOTER differs in more than that and is not
    // found. A line that is nothing but a reference needs no phrase: #SUM# stays as it is and
    // #ENHETKR# becomes its English counterpart. With words around it, a reference counts as
    // ordinary text.
    const std::pair<QString, QString> cases[] = {{"Första\r\n\r\nAndra", "First\r\n\r\nSecond"},
                                                 {"första", "first"}, // the list has it capitalised
                                                 {"NOTER", ""},
                                                 {"#ENHETKR#", "#ENHETKRENG#"},
                                                 {"#enhetkr#", "#ENHETKRENG#"},
                                                 {"#SUM#", "#SUM#"},
                                                 {"#B1910# kronor", ""},
                                                 {"Okänd\r\nAndra", "\r\nSecond"},
                                                 {"", ""}};
    for (const auto& [swedish, english] : cases)
        EXPECT_EQ(visitor.TranslateText(swedish), english) << swedish;
    // Gathered over all the calls above, in their order; blank lines and lines that got an English
    // text are not in it.
    EXPECT_EQ(visitor.GetUntranslatedText(), "NOTER\r\n#B1910# kronor\r\nOkänd");

    CRepVisitorTranslateAllAr reversed({{"andra", "second"}});
    EXPECT_EQ(reversed.TranslateText("Andra"), "Second");
}

TEST_F(ReportTranslation, OpeningFillsTheTemplatesEnglish)
{
    InstallPhrases("Noter\tNotes\r\nKassa\tCash\r\nI år@NyRadkr\tThis year@NyRadSEK\r\nText\tText in English\r\nÖppen\tOpen\r\n");
    InstallTemplate(R"(\RUB1 "N" "Noter" \RUB2 "K" "Kassa" \NOTDEF "5"
        \ALT "ett" \K2ALT \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "I år@NyRadkr" \RAD "Kassa" "#B1910#" "Kassa" \RAD "Okänd"
        \ALT "två" \K2ALT \BRÖDTEXT Text\TEXTSLUT
        \RUB1 "X" "Öppen" \ALT "digital" \XBRLALT)");
    ASSERT_TRUE(ctrl.Open());

    CReportRub& note = *Rubric(0).GetRubricAt(0);
    EXPECT_EQ(Rubric(0).heading.english, "Notes");
    EXPECT_EQ(note.heading.english, "Cash");
    const CRepTabell& table = *note.GetAlternative(0)->GetTable(0);
    // The phrase list holds this heading with its @NyRad code; in the result the code has become a
    // line break.
    EXPECT_EQ(table.GetColumn(1)->heading.english, "This year\r\nSEK");
    // The indices are column, then row: (1, 0) is the reference beside Kassa and (0, 1) is Okänd,
    // which the list lacks. The first row's third text is in the list but has no column to stand
    // in.
    EXPECT_EQ(table.GetCellEnglishText(0, 0), "Cash");
    EXPECT_EQ(table.GetCellEnglishText(1, 0), "#B1910#");
    EXPECT_EQ(table.GetCellEnglishText(2, 0), ""); // beyond the columns
    EXPECT_EQ(table.GetCellEnglishText(0, 1), "");
    EXPECT_EQ(note.GetAlternative(1)->GetText(0)->text.english, "Text in English");
    EXPECT_EQ(Rubric(1).heading.english, ""); // only for the digital report

    const QString translated = Rubric(0).heading.english;
    TranslateAnnualReport(ctrl, true);
    EXPECT_EQ(Rubric(0).heading.english, translated);
}

// What was read while the welcome dialog waited is taken only while the file is the one read; after the first translation, or a change of
// the file, the file is read again.
TEST_F(ReportTranslation, TakesThePhraseListReadAheadOnlyWhileTheFileIsAsRead)
{
    InstallTemplate(R"(\RUB1 "N" "Noter" \ALT "ett" \K2ALT)");
    // The literals decay to char pointers, which gives the three tuples the one type the list
    // needs. The rounds share a fixture and build on each other: the third reads nothing ahead, so
    // phrases kept from an earlier round would give the wrong heading.
    for (const auto& [readAhead, installed, english] :
         {std::tuple{"Noter\tNotes\r\n", "Noter\tNotes\r\n", "Notes"}, std::tuple{"Noter\tNotes\r\n", "Noter\tThe notes\r\n", "The notes"},
          std::tuple{"", "Noter\tOur notes\r\n", "Our notes"}}) {
        if (!QString(readAhead).isEmpty()) {
            InstallPhrases(readAhead);
            ReadPhraseListAhead();
        }
        // One side is made a QString so that the texts are compared, not the addresses of two
        // literals. In the second round this replaces the file after it was read ahead.
        if (QString(installed) != readAhead)
            InstallPhrases(installed);
        ASSERT_TRUE(ctrl.Open());
        EXPECT_EQ(Rubric(0).heading.english, english) << installed;
    }
}

TEST_F(ReportTranslation, AReportOfAClosingWrittenBeforeEnglishTextsGetsThemOnce)
{
    InstallPhrases("Noter\tNotes\r\nKassa\tCash\r\n");
    // Version 132 lies on the side that is filled in, 133 on the side left alone. The data is read
    // anew in each round, so the second does not see the English of the first.
    for (const auto& [version, english] : {std::pair{132, "Notes"}, std::pair{133, ""}}) {
        ASSERT_TRUE(ReadData(R"(\RUB1 "N" "Noter" \ALT "a" \TABELL \KOLUMN \TEXT "" \RAD "Kassa")"));
        ASSERT_TRUE(ConvertReportFromVersion(ctrl, version));
        CReportRub& rubric = *Data().GetRubricAt(0);
        EXPECT_EQ(rubric.heading.english, english) << version;
        EXPECT_EQ(rubric.GetCurrentAlt()->GetTable(0)->GetCellEnglishText(0, 0), version == 132 ? "Cash" : "") << version;
    }
}

TEST_F(ReportTranslation, ADigitalK3ReportKeepsItsEnglish)
{
    books.closing.framework = RuleSet::K3;
    books.closing.digitalClosing = true;
    InstallPhrases("Noter\tNotes\r\n");
    // The text after ^^ is the heading's own English. The list offers Notes for the same word, so
    // a lookup that overwrote it would show.
    InstallTemplate(R"(\RUB1 "N" "Noter^^Our notes" \ALT "ett" \K3ALT)");
    ASSERT_TRUE(ctrl.Open());
    EXPECT_EQ(Rubric(0).heading.english, "Our notes");
}

} // namespace

namespace {

struct StatementRowTexts : testing::Test, TestReport {};

TEST_F(StatementRowTexts, AreFoundByElementNameAndTextKey)
{
    // The first two fields of a line form the key and the next two the value, each pair joined by
    // a tab again. C and D have nothing after them and get two empty fields, hence the lone tab
    // below; the repeated A and B take the later line.
    const QString path = WriteFile(u"texts.mal", "A\tB\tS\tE \t \r\n\r\nC\tD\r\nA\tB\tLater\tWins\r\n");
    MallTextsHandler::Table table;
    ASSERT_TRUE(LoadMallTexts(path, table));
    // The inner parentheses keep the commas between the braces from being read as further macro
    // arguments.
    EXPECT_EQ(table, (MallTextsHandler::Table{{"A\tB", "Later\tWins"}, {"C\tD", "\t"}}));

    const StandardText shipped = LookupStandardText("Nettoomsattning", "");
    EXPECT_EQ(shipped.text, "Nettoomsättning");
    EXPECT_TRUE(shipped.meaning.contains("3000-3799")) << shipped.meaning;
    // Seeded so that a failed lookup that wrote to either of them shows; joining them checks both
    // at once.
    QString text = "kvar", meaning = "kvar";
    EXPECT_FALSE(LookupMallText("Nettoomsattning", "Annan", text, meaning));
    EXPECT_EQ(text + meaning, "kvarkvar");
}

// The dialog that changes a row's text looks its row up at each opening: while the file is missing, each says which file and what to
// do, and once the file is there the texts come.
TEST_F(StatementRowTexts, AMissingFileIsNamedAtEachLookupUntilItIsThere)
{
    ScriptedUser user;
    // One object serves all three lookups, so a failure it remembered would make the last one fail
    // even with the file in place.
    MallTextsHandler::CMallTexts texts(u"radtexter.mal");
    QString text = "kvar", meaning = "kvar";
    EXPECT_FALSE(texts.Lookup("A", "B", text, meaning));
    EXPECT_FALSE(texts.Lookup("A", "B", text, meaning));
    EXPECT_EQ(text + meaning, "kvarkvar");
    const QString told = "Kan inte läsa mallfilen radtexter.mal, som ska finnas i programmets mallmapp:\n" +
                         ShippedTemplateFolder().chopped(1) + "\n\nInstallera om programmet.";
    EXPECT_EQ(user.Texts(), QStringList(2, told));

    // The message names the shipped template folder, but a file in the user's folder is found as
    // well.
    WriteTestFile(UserTemplateFolder() + "radtexter.mal", EncodeText(u"A\tB\tStandard\tInnebörd\r\n"));
    EXPECT_TRUE(texts.Lookup("A", "B", text, meaning));
    EXPECT_EQ(text + u'|' + meaning, "Standard|Innebörd");
    EXPECT_EQ(user.Texts().size(), 2);
}

} // namespace
