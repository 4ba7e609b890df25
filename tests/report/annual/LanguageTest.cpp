/*
 * Holds the report language to its rules in both directions. A text is parsed into the document or
 * the template, checked there through rubrics, alternatives and tables, and in two tests saved
 * again and compared or reread. Faults come back as a failed read plus the message boxes that the
 * scripted user collects. The chosen rule set is part of the input, as it steers what a template
 * read keeps. The last test needs no document and converts between the report's @ codes and RTF.
 */
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/language/ReportText.h"
#include "report/annual/model/RepTabell.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

struct ReportLanguage : testing::Test, TestReport {};

// Every attribute that a data file can hold, exactly as it is written; a line too long for one literal is two.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const char* const fullFile[] = {
    R"(\FORMATVERSION "7")",
    R"(\DATAFIL "17" "Vallkor 2025")",
    "",
    R"(\K2VALLKOR)",
    "",
    R"(\SIDFOT)",
    R"(Fot\TEXTSLUT)",
    "",
    R"(\SIDRUBRIK)",
    R"(\TEXTSLUT)",
    "",
    "",
    "",
    R"(\RUB1 "Noter" "Två\nrader^^Two" \TYPSNITT "Arial" \STORLEK "12" \FET "Ja" \KURSIV "Nej" \UNDERSTRUKEN \TTEXTPLACERING "HÖGER" \FF )"
    R"(\VISASIDHUVUD "Nej" \VISASIDNUM "Ja" \PÅBÖRJASIDNUM "Ja" \DOCID "S1000" \KOPPLINGALTIX "2" \KOPPLINGRADNIVA "Nej" \STATUS "1" \K2DEFAULT )",
    R"(\HJÄLPTEXT)",
    R"(Hjälp\TEXTSLUT)",
    "",
    R"(\ALT* "Egen \"text\"" \XBRLALT \XBRLNOEXPORT \K2ALT \K2NODEFAULT \K2ONLY \VERSIONALT "3" )",
    R"(\BRÖDTEXT)",
    R"( Rad ett)",
    R"(rad två^^Line\TEXTSLUT)",
    R"(\ELEMENTNAMN "Elem" \TYPSNITT "Courier New" \STORLEK "9" )",
    R"(\ALT* "Förra" \K2ALT \INAKTIV \VERSIONALT "0" )",
    "",
    "",
    R"(\RUB2 "Kassa" "" \NOTDEF "12, 2000000001" \KOPPLINGRADNIVA "Ja" \STATUS "0" )",
    "",
    R"(\ALT "Tabell" \K2ALT \VERSIONALT "0" )",
    R"(\TABELL \INGENLINJE)",
    R"(\XBRLTUPLE "T" \XBRLPERIOD "P" \KOLUMN \TEXT "")",
    "",
    R"(\KOLUMN \BELOPPSUMMA "I@NyRadår^^Now")",
    R"(\FET "Ja" \KKOLUMNBREDD "20" \XBRLTAX "X" \XBRLINSTANT \XBRLANDELAR \XBRLPROCENT \XBRLCREDIT \TUPLEKOLUMNELEMENTNAMN "C" \ARINFO "FF" )",
    R"(\RAD \ELEMENTNAMN "R" \KURSIV "Ja" \RRADAVSTÅND "150" \INGÅREJISUMMA \DELRUBRIK \UNDERDELRUBRIK \NYSUMMA \KOPPLINGSREF "k" "a\b" )"
    R"("1000" \CELLELEMENTNAMN "E" \UNDERSTRUKEN \STÄMAVNOT \FGSTÄMAVNOT \CELLAVRUNDDIFF \KOPPLINGSRADREF "r" \TAL2 )",
    R"(\FÄLTDEF "Ort" "Mora")",
    ""};
// NOLINTEND(bugprone-suspicious-missing-comma)

TEST_F(ReportLanguage, WritesBackEveryAttributeThatItReads)
{
    // The empty last entry gives the text its closing line break, which the final comparison
    // needs, as it is made character by character.
    const QString text = QStringList(std::begin(fullFile), std::end(fullFile)).join("\r\n");
    ASSERT_TRUE(ctrl.ReadData(WriteFile(u"full.bin", text))) << User().LastText();

    CReportRub& notes = *Data().GetRubricAt(0);
    // In a quoted string \n stands for a line break and ^^ parts the Swedish from the English; the
    // column heading further down writes its break as @NyRad. Body text keeps its real line breaks
    // and its leading blank.
    EXPECT_EQ(notes.heading, (Bilingual{"Två\r\nrader", "Two"}));
    EXPECT_EQ(notes.GetCurrentAlt()->name, "Egen \"text\"");
    EXPECT_EQ(notes.GetCurrentAlt()->GetText(0)->text, (Bilingual{" Rad ett\r\nrad två", "Line"}));
    // Both alternatives carry the star, and \INAKTIV tells the inactive one from the current.
    EXPECT_EQ(notes.GetInactiveAlt()->name, "Förra");
    const CRepTabell& table = *notes.GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    EXPECT_EQ(table.GetColumnYear(1), "FFöregående");
    EXPECT_EQ(table.GetColumnHeading(1, Language::Swedish), "I\r\når");
    EXPECT_EQ(table.GetCellKind(1, 0), CellKind::Number2);
    // The text gives Ort the value Mora through \FÄLTDEF. That is kept for writing back, as the
    // last check shows, but does not reach the company.
    EXPECT_EQ(books.company.Ort.GetText(), "") << "reading must leave the closing alone";
    EXPECT_FALSE(ctrl.IsDataModified());

    EXPECT_EQ(WrittenText(), text);
}

TEST_F(ReportLanguage, BackslashesSurviveSaving)
{
    const struct {
        QString typed, cell, body;
    } cases[] = {{"C:\\", "C:\\ ", "C:\\"},
                 {"a\\TEXTSLUT b", "a\\TEXTSLUT b", "a\\TEXTSLUT b"},
                 {"a\\\\TEXTSLUT", "a\\\\TEXTSLUT", "a\\\\TEXTSLUT"},
                 {"x\\\"y", "x\\\"y", "x\\\"y"}};
    for (const auto& [typed, cell, body] : cases) {
        // Rubric B stands last as a guard: if a string or a body ran past its end, B would be
        // swallowed and the outline would no longer be A B.
        ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" \BRÖDTEXT x\TEXTSLUT \TABELL \KOLUMN \TEXT "" \RAD "" \RUB1 "B" \STATUS "0")"));
        CReportAlt* alt = Data().GetRubricAt(0)->GetCurrentAlt();
        alt->GetText(0)->SetText(typed, Language::Swedish);
        alt->GetTable(1)->SetCellText(0, 0, typed, books.closing);
        const QString path = WriteFile(u"again.bin", WrittenText());
        // Emptied so that what is checked next comes from the saved text alone. The pointer alt
        // led into the deleted document and has to be fetched again.
        ctrl.DeleteData();

        ASSERT_TRUE(ctrl.ReadData(path)) << typed;
        alt = Data().GetRubricAt(0)->GetCurrentAlt();
        EXPECT_EQ(alt->GetText(0)->text.swedish, body);
        EXPECT_EQ(alt->GetTable(1)->GetCellText(0, 0), cell);
        EXPECT_EQ(Outline(Data()), "A B");
    }
}

TEST_F(ReportLanguage, AStringOverLinesIsReadAsOneLine)
{
    // The line break becomes one blank, also after escaped quotes. The one-line row and rubric B
    // show that reading picks up again in the right place.
    ASSERT_TRUE(ReadData("\\RUB1 \"A\" \\ALT \"a\" \\TABELL \\KOLUMN \\TEXT \"\" \\RAD \"två\r\nrader\" \\RAD \"ett \\\"ord\\\"\r\ntill\" "
                         "\\RAD \"en rad\" \\RUB1 \"B\" \\STATUS \"0\""));
    const CRepTabell* table = Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    EXPECT_EQ(table->GetRow(0)->GetCellText(0), "två rader");
    EXPECT_EQ(table->GetRow(1)->GetCellText(0), "ett \"ord\" till");
    EXPECT_EQ(table->GetRow(2)->GetCellText(0), "en rad");
}

TEST_F(ReportLanguage, FaultsFailTheParseAndNameTheirLine)
{
    const QString start = QString(10, u'\n') + R"(\RUB1 "A" \ALT "a" )";
    const std::pair<QString, QString> cases[] = {
        {"ord", "Syntax fel i data eller mall fil, på rad 12\nFörsta tecknet"},
        {"\n\\OKÄNT", "på rad 13\nEtt reserverat ord förväntades efter '\\', men fanns ej:\nInbuffer: <OKÄNT>\n"},
        {R"(\TABELL \RADx)", "Inbuffer: <x>"},
        {R"(\BRÖDTEXT utan slut)", "Parse fel på rad 12.\nOväntat slut på datafil\nSenaste token: BRÖDTEXT\n"},
        {R"(\TABELL \RAD "utan slut)", "Oväntat slut på datafil"},
        {R"(\RUB1 "B" \DOCID "S1")", "Oväntat slut på datafil"},
        {R"(\TABELL \TABELL)", "Max antal tabeller (2 st)"},
        {QString(R"(\BRÖDTEXT a\TEXTSLUT)").repeated(3), "Max antal texter (3 st)"},
        {R"(\TABELL \KOLUMN "x")", "En kolumntyp förväntades.\nSenaste token: <\">, Värde: <x>\n"},
        {R"(\FÄLTDEF "a" "b" \RUB2)", "filslut förväntades.\n\nSenaste token: <RUB2>, Värde: <2>\n"}};
    for (const auto& [fault, message] : cases) {
        // Emptied for each case, because the check looks at the first box. With no box at all,
        // value(0) gives an empty string, so the check fails without reading out of range.
        User().boxes.clear();
        EXPECT_FALSE(ReadData(start + fault)) << fault;
        EXPECT_TRUE(User().Texts().value(0).contains(message)) << fault << User().Texts().join('|');
    }

    User().boxes.clear();
    // An empty text fails too, but without a message.
    EXPECT_FALSE(ReadData(""));
    EXPECT_TRUE(User().boxes.empty());
}

TEST_F(ReportLanguage, NestsRubricsByLevel)
{
    // The digits are levels in document order. In 12321, d comes back beside b and e returns to
    // the top. A level may be passed over: 133 puts b and c side by side right under a. A text
    // that opens on level 2 still has its first rubric at the top, as 21 shows.
    const std::pair<QString, QString> cases[] = {{"12321", "a(b(c) d) e"}, {"133", "a(b c)"}, {"1544", "a(b(c d))"}, {"21", "a b"}};
    for (const auto& [levels, outline] : cases) {
        QString body;
        for (int index = 0; index < levels.size(); ++index)
            body += QString(R"(\RUB%1 "%2" \STATUS "0" )").arg(levels[index]).arg(QChar('a' + index));
        ASSERT_TRUE(LoadTemplate(body));
        EXPECT_EQ(Outline(Template()), outline);
    }
}

TEST_F(ReportLanguage, TheRuleSetDecidesRubricsRowsAndConditions)
{
    // K3 takes the name Tre and the row "tre" and drops "två". The last rubric is for K2 alone:
    // K2AnnualAccounts reads the same row as K2 but leaves that rubric out and keeps the page
    // break. Empty names are filled in by number, as Rubrik 1 and Alternativ 1, and a row with one
    // cell is filled out to the table's two columns.
    const QString body = R"(\FÖRSIDA "F" \TITELTEXT "t" \ALLMTEXT "a" \INHTEXT "Innehåll" "Sida"
        \RUB1 "Alla" \PAGEBREAKEJK2 \DEFAULT "STORT" \K3RUB "Tre" "Rubrik"
        \ALT "" \K2ALT \K3ALT \TABELL \KOLUMN \TEXT "" \KOLUMN \TAL "" \RAD \K3RADSKIP "två" \RAD \K3RADONLY "tre"
        \RUB1 "" \K2ONLY \ALT "Bara K2" \K2ALT)";
    const struct {
        RuleSet rules;
        QString outline, condition, cell;
        bool pageBreak;
    } cases[] = {{RuleSet::K2, "Alla Rubrik 1", "STORT ", "två", false},
                 {RuleSet::K3, "Tre", "KTRE STORT ", "tre", true},
                 {RuleSet::K2AnnualAccounts, "Alla", "STORT", "två", true}};
    for (const auto& expected : cases) {
        // Set before the load, because the choices are made while reading; afterwards the template
        // holds just one of the two rows.
        books.closing.framework = expected.rules;
        ASSERT_TRUE(LoadTemplate(body));
        const CReportRub& rubric = *Template().GetRubricAt(0);
        EXPECT_EQ(Outline(Template()), expected.outline);
        EXPECT_EQ(rubric.defaultCondition, expected.condition);
        EXPECT_EQ(rubric.pageBreak, expected.pageBreak);
        ASSERT_EQ(rubric.GetAltCount(), 1) << "a skipped rubric takes its alternatives with it";
        EXPECT_EQ(rubric.GetAlternative(0)->name, "Alternativ 1");
        const CRepTabell& table = *rubric.GetAlternative(0)->GetTable(0);
        ASSERT_EQ(table.GetRowCount(), 1);
        EXPECT_EQ(table.GetCellText(0, 0), expected.cell);
        EXPECT_EQ(table.GetRow(0)->GetCellCount(), 2);
        EXPECT_EQ(Template().contentsHeadingRight, "Sida");
    }
}

TEST_F(ReportLanguage, MendsWhatOlderFilesHold)
{
    const QString path = WriteFile(u"old.bin", R"(\FORMATVERSION "1" \DATAFIL "" ""
        \RUB1 "Revisionsberättelse" \NOTDEF "12,4000000001,-1" \VISASIDNUM "Ja"
        \RUB1 "Resultaträkning, funktionsindelad" \ALT "Förkortad resultaträkning" \K2ALT)");
    // With Pending, the read takes the form of the income statement from the rubric's name:
    // funktionsindelad reaches the closing as ByFunction, and rubric and alternative are both left
    // with the plain name Resultaträkning.
    ASSERT_TRUE(ctrl.ReadData(path, CReportCtrl::IncomeStatementForm::Pending));

    const CReportRub& audit = *Data().GetRubricAt(0);
    // 12 is kept, 4000000001, which is too large for a signed 32-bit number, comes out as
    // -2000000001, and -1 is dropped.
    EXPECT_EQ(audit.noteDef.GetIdText(), "12, -2000000001");
    // The old text gives \VISASIDNUM and nothing else about the page, yet numbering also starts at
    // this rubric and the page header is off.
    EXPECT_EQ(std::tuple(audit.showPageHeader, audit.showPageNumber, audit.startPageNumbering), std::tuple(false, true, true));
    EXPECT_EQ(Data().FindRubricByName(u"Resultaträkning")->GetCurrentAlt()->name, "Resultaträkning");
    EXPECT_EQ(books.closing.incomeStatementType, IncomeStatementType::ByFunction);
}

} // namespace

namespace {

TEST(ReportTextAndRtf, ConvertEffectsTabsAndSpecialCharacters)
{
    // The blank after a control word belongs to it, so \b0 needs two blanks before 2019 to keep
    // one in the text. Braces and backslashes are escaped, @@ becomes a plain @, and @n with no
    // effect turned on adds nothing.
    const std::pair<QString, QString> toRtf[] = {{"Resultat @fnetto@n 2019", R"(Resultat \b netto\b0  2019)"},
                                                 {"a@@b {c} \\d", R"(a@b \{c\} \\d)"},
                                                 {"x\r\ny", R"(x\r\n\par y)"},
                                                 {"@nvanlig", "vanlig"},
                                                 {"@v10kolumn", R"(\tab kolumn)"},
                                                 {"", ""}};
    for (const auto& [text, rtf] : toRtf)
        EXPECT_EQ(ReportTextToRtfBody(text), rtf) << text;
    EXPECT_EQ(ReportTextToRtf(u"a"), R"({\rtf1 a})");

    // RTF can end bold and keep italics, but @n ends both, so \b0 becomes @n followed by a new @k.
    // The font table, raw line breaks and what follows the last brace are left out, \tab turns
    // into five blanks and \'e5 into å.
    const std::pair<QString, QString> fromRtf[] = {
        {R"({\rtf1 Resultat \b netto\b0  2019})", "Resultat @fnetto@n 2019"},
        {R"({\rtf1 a@b \{c\} \\d})", "a@@b {c} \\d"},
        {R"({\rtf1 \b\i fet\b0 kursiv})", "@f@kfet@n@kkursiv"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\r\n\\f0\\fs20 x\\tab y\\par\r\nz\\'e5} efter", "x     y\r\nzå"},
        {"{\\rtf1 \\ul under\\ulnone  \\super 2\\nosupersub}", "@Uunder@n @u2@n"}};
    for (const auto& [rtf, text] : fromRtf)
        EXPECT_EQ(RtfToReportText(rtf), text) << rtf;

    // The effect codes go, while the doubled @ and the tab code stay as written.
    EXPECT_EQ(StripReportTextCodes("@fFet@n och @kkursiv@n, @@ och @v10"), "Fet och kursiv, @@ och @v10");
}

} // namespace
