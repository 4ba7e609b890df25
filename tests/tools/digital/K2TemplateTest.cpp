// The K2 digital template generator, on the hand-written table and section files of the fixtures.

#include "K2Template.h"
#include "DigitalInputs.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "closing/model/ClosingSettings.h"
#include "common/ElementListHeader.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Checks the template generator from its small helpers up to the whole template, by comparing the
// text it writes with expected lines. Amount cells, titles and tuple tables are tested on lines
// built in memory; ProcessTemplateTable then turns one table file into rubrics, texts and tables,
// and BuildK2DigitalTemplate joins sections and tables into one template. The generator finds its
// files through a shared input folder, which must be set before it runs. A missing file or section
// does not stop it but is told in a message box, which User() records, so the tests on complete
// input also expect no boxes.
const ClosingSettings k2;

CTemplateLine Line(int level, QStringView element, QStringView title, QStringView type = u"xbrli:monetaryItemType", bool abstract = false,
                   QStringView id = u"50")
{
    CTemplateLine line;
    line.Id = id.toString();
    line.Level = level;
    // Titles are stored by level, so the title goes in the slot of the line's own level. A
    // negative level would index before the first slot and uses slot 0, while Level itself keeps
    // the negative value.
    line.RowTitle[qMax(level, 0)] = title.toString();
    line.ElementName = element.toString();
    line.DataType = type.toString();
    line.Abstract = abstract;
    return line;
}

// A text that ends in a line break gives an empty last string, and an empty text gives one empty
// string. Expected lists therefore show whether a trailing line break was written.
QStringList Lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

TEST(K2Template, AmountCells)
{
    // Declared for what its construction does: it sets the fixture folder, and must therefore come
    // before the meta table, which is given no path.
    const DigitalInputs inputs;
    const CDigitalMetaTable meta(true);
    // Element X has no accounts, so its title alone decides: "Utgående" needs a word after it to
    // become a subtotal. A known element wins over its title, as "Summa nettoomsättning" gives the
    // account range and not #SUM#. An opening value is last year's balance (#BF) in the current
    // column, with the previous column left empty. An abstract line gets no amount, even with a
    // known element.
    const struct {
        CTemplateLine line;
        QString current, previous;
    } cases[] = {
        {Line(3, u"X", u"Utgående anskaffningsvärden"), "#DELSUM#", "#DELSUM#"},
        {Line(3, u"X", u"Utgående "), "", ""},
        {Line(3, u"X", u"Kassaflöde från investeringar"), "#DELSUM#", "#DELSUM#"},
        {Line(3, u"X", u"summa"), "#SUM#", "#SUM#"},
        {Line(3, u"Nettoomsattning", u"Summa nettoomsättning"), "#B3000..3799#", "#BF3000..3799#"},
        {Line(3, u"AnskaffningsvardenIngaende", u"Ingående anskaffningsvärden"), "#BF1110..1299#", ""},
        {Line(3, u"Soliditet", u"Soliditet"), "#Soliditet#", "#Soliditet fg år#"},
        {Line(3, u"Nettoomsattning", u"Abstrakt", u"", true), "", ""},
        {Line(3, u"Okand", u"Okänd"), "", ""},
    };
    for (const auto& [line, current, previous] : cases) {
        // True asks for the current year's cell and false for the previous year's. The title is
        // printed on failure, since the loop otherwise does not tell which case broke.
        EXPECT_EQ(GetAmountCellText(line, meta, true), current) << line.GetRowTitle();
        EXPECT_EQ(GetAmountCellText(line, meta, false), previous) << line.GetRowTitle();
    }
}

TEST(K2Template, WrapsLongTitlesAtTheFirstBlankFromTheWidth)
{
    const QString title = QString(30, u'a') + u' ' + QString(24, u'b') + QStringLiteral(" slut");
    // The blanks stand at 30 and 55. The one at 30 lies before the width of 50 and is passed over;
    // the one at 55 is replaced by the break, so the first line may be longer than the width.
    EXPECT_EQ(WrapTitle(title, 50), title.left(55) + QStringLiteral("@NyRadslut"));
    // The blank at 4 lies before the width and there is none after it, so the title stays whole.
    EXPECT_EQ(WrapTitle(u"kort titel"_qs, 50), "kort titel");
    EXPECT_EQ(WrapKnownColumnTitle(u"Kapitalandel"_qs), "Kapital-@NyRadandel");
    // The known title is recognised in the form it has after a break at its first blank. It then
    // gets its capital and a second break.
    EXPECT_EQ(WrapKnownColumnTitle(u"intresseföretag@NyRadoch gemensamt styrda företag"_qs),
              "Intresseföretag@NyRadoch gemensamt@NyRadstyrda företag");
    // A decimal type gets a text column, while shares get a number column. The upper-case name
    // shows that case does not matter in the type.
    EXPECT_EQ(GetItemTypeColumnKind(u"xbrli:decimalItemType"), "TEXT");
    EXPECT_EQ(GetItemTypeColumnKind(u"XBRLI:SHARESITEMTYPE"), "TAL");
}

TEST(K2Template, TupleTables)
{
    TupleBuffer buffer;
    buffer.Reset();
    buffer.Add(Line(2, u"Namn", u"Intresseföretag och gemensamt styrda företag", u"xbrli:stringItemType"));
    // This element gives two amount columns, one for each year, each followed by its \ARINFO.
    // Their headings are year placeholders, and the title "Belopp" is not used.
    buffer.Add(Line(2, u"ExceptionellaIntakterBelopp", u"Belopp"));
    buffer.Add(Line(2, u"Kapitalandel", u"Kapitalandel", u"xbrli:pureItemType"));
    QString three;
    WriteTupleTable(buffer, three);
    EXPECT_EQ(
        Lines(three),
        (QStringList{"\\TABELL", "\\KOLUMN \\TEXT \"Intresseföretag och@NyRadgemensamt styrda företag\" \\TUPLEKOLUMNELEMENTNAMN \"Namn\"",
                     "\\KOLUMN \\BELOPP \"#AKTÅRRR#\" \\TUPLEKOLUMNELEMENTNAMN \"ExceptionellaIntakterBelopp\"", "\\ARINFO \"A\"",
                     "\\KOLUMN \\BELOPP \"#FGÅRRR#\" \\TUPLEKOLUMNELEMENTNAMN \"ExceptionellaIntakterBelopp\"", "\\ARINFO \"F\"",
                     "\\KOLUMN \\TAL \"Kapital-@NyRadandel\" \\TUPLEKOLUMNELEMENTNAMN \"Kapitalandel\"", "\\RAD \"\" \"\" \"\"",
                     "\\RAD \"\" \"\" \"\"", "\\RAD \"\" \"\" \"\""}));

    // From four members on every title breaks at its first blank; a sixteenth member is dropped.
    for (int member = 3; member < 16; ++member)
        buffer.Add(Line(2, Format(u"M%d", member), u"Eget namn"));
    // Writing the table left the buffer as it was: the three members from before and M3 to M15
    // make sixteen, of which fifteen are kept.
    EXPECT_EQ(buffer.Count(), 15);
    QString many;
    WriteTupleTable(buffer, many);
    // Two steps meet here: the title breaks at its first blank, which gives the known form, and
    // that form gets the second break. With three columns it broke after "och" instead, and so was
    // not recognised.
    EXPECT_TRUE(many.contains(u"\"Intresseföretag@NyRadoch gemensamt@NyRadstyrda företag\""));
    EXPECT_TRUE(many.contains(u"\"Eget@NyRadnamn\" \\TUPLEKOLUMNELEMENTNAMN \"M14\""));
    EXPECT_FALSE(many.contains(u"M15"));

    buffer.Reset();
    QString empty;
    WriteTupleTable(buffer, empty);
    // Without members the table still has its three rows, but no columns and no cells.
    EXPECT_EQ(Lines(empty), (QStringList{"\\TABELL", "\\RAD", "\\RAD", "\\RAD"}));
}

TEST(K2Template, TheManagementReport)
{
    const DigitalInputs inputs;
    const QStringList lines = Lines(ProcessTemplateTable(inputs.Path(u"DigitalMall_Förvaltningsberättelse.txt"), k2));
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    // The whole text is compared, so empty lines count too: the first entry means that the text
    // begins with a line break, the last that it ends with one.
    const QStringList expected = {
        "",
        "\\RUB1 \"Förvaltningsberättelse\" \"Förvaltningsberättelse\" \\FF  \\PÅBÖRJASIDNUM \"Ja\" \\DOCID \"ForvaltningsberattelseAbstract\"",
        "\\ALT \"Förvaltningsberättelse - Styrelsen\"", "\\ALT \"Förvaltningsberättelse - Styrelsen och verkställande direktören\"",
        "\\ALT \"Förvaltningsberättelse - Likvidatorn\"",
        "", // an abstract rubric has no text, but its place
        "", "\\RUB2 \"Allmänt om verksamheten\" \"Allmänt om verksamheten\"  \\DOCID \"AllmantVerksamheten\"",
        "\\ALT \"Allmänt om verksamheten\"", "\\BRÖDTEXT ", "\\TEXTSLUT", "\\ELEMENTNAMN \"AllmantVerksamheten\"", "",
        "\\RUB2 \"Flerårsöversikt\" \"Flerårsöversikt\"  \\DOCID \"FlerarsoversiktAbstract\"", "\\ALT \"Flerårsöversikt\"", "", "\\TABELL",
        "\\KOLUMN \\TEXT \"\"", "\\KOLUMN \\BELOPP \"#Räkår#\"", "\\ARINFO \"A\"", "\\KOLUMN \\BELOPP \"#FgRäkår#\"", "\\ARINFO \"F\"",
        "\\KOLUMN \\BELOPP \"#FFgRäkår#\"", "\\ARINFO \"FF\"", "\\KOLUMN \\BELOPP \"#FFFgRäkår#\"", "\\ARINFO \"FFF\"",
        "\\RAD \\ELEMENTNAMN \"Nettoomsattning\" \"Nettoomsättning\" \"#B3000..3799#\" \"#BF3000..3799#\"",
        "\\RAD \\ELEMENTNAMN \"Soliditet\" \"Soliditet %\" \"#Soliditet#\" \\TAL0 \"#Soliditet fg år#\" \\TAL0 \"\" \\TAL0 \"\" \\TAL0",
        // The key ratio with a low id has no row; the one with a high id has the two-year form.
        "\\RAD \\ELEMENTNAMN \"MedelantaletAnstallda\" \"Medelantalet anställda\" \"#Medelantal anställda#\" \\TAL0 \"#Medelantal anställda fg år#\" \\TAL0",
        "", "\\RUB2 \"Förslag till disposition\" \"Förslag till disposition\"  \\DOCID \"ForslagDispositionAbstract\"",
        "\\ALT \"Förslag till disposition\"", "", "\\TABELL", "\\KOLUMN \\TEXT \"\"", "\\KOLUMN \\BELOPP \"#AKTÅRRR#\"", "\\ARINFO \"A\"",
        "\\RAD \\ELEMENTNAMN \"BalanseratResultat\" \"Balanserat resultat\" \"#B2091#\"",
        "\\RAD \\ELEMENTNAMN \"_ForslagDispositionAktieutdelning\" \"Utdelning\" \"\"",
        "\\RAD \\ELEMENTNAMN \"_ForslagDispositionAterbetalningAvAktieagartillskott\" \"Återbetalning av aktieägartillskott\" \"\"",
        "\\RAD \\ELEMENTNAMN \"ForslagDispositionBalanserasINyRakning\" \"Balanseras i ny räkning\" \"\"",
        // The change in equity comes from the section file, as it stands, and its lines below are skipped.
        u"\\RAD \\ELEMENTNAMN \"ForslagDisposition\" \"Summa\" \"#SUM#\""_qs +
            u"\\RUB2 \"Förändring av eget kapital\" \"Förändring av eget kapital\" \\DOCID \"ForandringEgetKapitalAbstract\""_qs,
        "\\ALT \"Standard\"", ""};
    EXPECT_EQ(lines, expected);
}

TEST(K2Template, TheNotes)
{
    const DigitalInputs inputs;
    const QString text = ProcessTemplateTable(inputs.Path(u"DigitalMall_noter.txt"), k2);
    const QStringList lines = Lines(text);
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    // The principles from the section file, without their lines below.
    EXPECT_TRUE(text.contains(u"\\TEXTSLUT\r\n\r\n\\RUB2 \"Redovisningsprinciper\""));
    // The search covers the whole text, so the element may not turn up in any statement.
    EXPECT_FALSE(text.contains(u"RedovisningsprinciperTillampade"));
    EXPECT_TRUE(lines.contains(
        u"\\RUB2 \"Not Materiella anläggningstillgångar\" \"Not Materiella anläggningstillgångar\" \\NOTDEF \"15\" \\DEFAULT \"ÅR ÅB 1110..1299\" \\DOCID \"NotMateriellaAnlaggningstillgangar\""_qs));
    // The same rule as in AmountCells: last year's closing balance opens the current year, and the
    // previous year's cell is empty.
    EXPECT_TRUE(
        lines.contains(u"\\RAD \\ELEMENTNAMN \"AnskaffningsvardenIngaende\" \"Ingående anskaffningsvärden\" \"#BF1110..1299#\" \"\""_qs));
    EXPECT_TRUE(
        lines.contains(u"\\RAD \\ELEMENTNAMN \"AnskaffningsvardenUtgaende\" \"Utgående anskaffningsvärden\" \"#DELSUM#\" \"#DELSUM#\""_qs));
    // Each amount of the note's sum row carries its own mark, \STÄMAVNOT for the current year and
    // \FGSTÄMAVNOT for the previous.
    EXPECT_TRUE(lines.contains(
        u"\\RAD \\ELEMENTNAMN \"MateriellaAnlaggningstillgangar\" \"Redovisat värde\" \"#SUM#\" \\STÄMAVNOT \"#SUM#\" \\FGSTÄMAVNOT"_qs));
    EXPECT_FALSE(text.contains(u"NotAndelarKoncernforetagKommentar")) << "a comment note is left out";
    // The tuple's members become the columns of its table, written when the next line at its level comes.
    const qsizetype tuple = lines.indexOf(
        u"\\RUB2 \"Andelar i koncernföretag\" \"Andelar i koncernföretag\"  \\DOCID \"InnehavAndelarKoncernforetagTuple\""_qs);
    // Stops the test here, since an index of -1 would make the comparisons below read from the
    // start of the text.
    ASSERT_GE(tuple, 0) << text.toStdString();
    // Ten lines: the alternative, an empty line, the table head, four columns and three rows. The
    // text that follows therefore starts at tuple + 11.
    EXPECT_EQ(lines.mid(tuple + 1, 10),
              (QStringList{"\\ALT \"Andelar i koncernföretag\"", "", "\\TABELL",
                           "\\KOLUMN \\TEXT \"Företagets@NyRadnamn\" \\TUPLEKOLUMNELEMENTNAMN \"ForetagetsNamn\"",
                           "\\KOLUMN \\TEXT \"Säte\" \\TUPLEKOLUMNELEMENTNAMN \"ForetagetsSate\"",
                           "\\KOLUMN \\TAL \"Kapital-@NyRadandel\" \\TUPLEKOLUMNELEMENTNAMN \"Kapitalandel\"",
                           "\\KOLUMN \\BELOPP \"Bokfört@NyRadvärde\" \\TUPLEKOLUMNELEMENTNAMN \"BokfortVarde\"",
                           "\\RAD \"\" \"\" \"\" \"\"", "\\RAD \"\" \"\" \"\" \"\"", "\\RAD \"\" \"\" \"\" \"\""}));
    // In the information on the balance sheet a deep text joins the rubric before it, and levels are one less.
    EXPECT_EQ(lines.mid(tuple + 11, 3), (QStringList{"\\BRÖDTEXT ", "\\TEXTSLUT", "\\ELEMENTNAMN \"StalldaSakerheterKommentar\""}));
    EXPECT_TRUE(lines.contains(
        u"\\RUB2 \"Not Övriga upplysningar\" \"Not Övriga upplysningar\" \\NOTDEF \\DOCID \"NotOvrigaUpplysningarBalansrakningen\""_qs));
    // The notes end without a line break, unlike the management report.
    EXPECT_EQ(lines.last(), "\\ELEMENTNAMN \"NotOvrigaUpplysningarBalansrakningen\"");
}

TEST(K2Template, TheWholeTemplateParses)
{
    const DigitalInputs inputs;
    const QString text = BuildK2DigitalTemplate(2, k2);
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    EXPECT_TRUE(
        text.startsWith(u"\\FORMATVERSION \"2026-03-16 Qelt Vallkor digital, Kelvo Qelt AB\"\r\n\\MALLFIL\r\n\r\n\\RUB1 \"Försättsblad"));
    // A file that cannot be found leaves this mark in the text, so its absence shows that the
    // files were found.
    EXPECT_FALSE(text.contains(fileNotFoundText));
    // A group heading of the cash flow, and a row that it heads.
    EXPECT_TRUE(text.contains(
        u"\r\n\\RAD \\ELEMENTNAMN \"KassaflodesanalysLopandeVerksamhetenAbstract\" \\DELRUBRIK \"Den löpande verksamheten\" \"\" \"\"\r\n"
        "\\RAD \\ELEMENTNAMN \"KassaflodeLopandeVerksamheten\" \\UNDERDELRUBRIK \"Kassaflöde från den löpande verksamheten\" "
        "\"#DELSUM#\" \"#DELSUM#\"\r\n\\RAD \\ELEMENTNAMN \"AretsKassaflode\" \"Årets kassaflöde\" \"#SUM#\" \"#SUM#\"\r\n"));
    // The checks above see only pieces; this one has the complete text read as a template.
    EXPECT_TRUE(DigitalInputs::ParsesAsTemplate(text)) << User().LastText().toStdString() << text.toStdString();
}

TEST(K2Template, ASectionThatTheFileLacksIsTold)
{
    const DigitalInputs inputs;
    QString sections = DecodeText(ReadTestFile(inputs.Path(u"TemplateK2Digital.txt")));
    // The new name merely adds "en" to the old one, so the section must be looked up by its whole
    // name and not by how it begins.
    sections.replace(u"#START \"Balansräkning\""_qs, u"#START \"Balansräkningen\""_qs);
    sections.replace(u"#START \"Redovisningsprinciper\""_qs, u"#START \"Principer\""_qs);
    // Must be written before the build, which reads the sections from the input folder.
    inputs.Write(u"TemplateK2Digital.txt", sections);
    const QString text = BuildK2DigitalTemplate(2, k2);
    EXPECT_FALSE(text.contains(u"\\DOCID \"BalansrakningAbstract\""));
    // One message for each missing section, in this order, and the build goes on after the first.
    EXPECT_EQ(User().Texts(), (QStringList{"Avsnittet 'Balansräkning' saknas i TemplateK2Digital.txt.",
                                           "Avsnittet 'Redovisningsprinciper' saknas i TemplateK2Digital.txt."}));
}

TEST(K2Template, MissingFilesLeaveTheirPlaceMarked)
{
    const TempFolder empty;
    SetDigitalInputFolder(empty.Path());
    const QString text = BuildK2DigitalTemplate(3, k2);
    // Ten sections and three table files make 13 marks. A missing meta file is told but leaves no
    // mark, so the messages number three more, 16.
    EXPECT_EQ(text.count(fileNotFoundText), 13);
    // Ten sections, three table files, and the meta file for each of these.
    EXPECT_EQ(User().Texts().size(), 16);
    // The argument 3 in the build selects the K3 table files.
    EXPECT_TRUE(User().Texts().join(u'\n').contains(u"DigitalMall_noter_K3.txt"));
    // The folder setting outlives the test and would otherwise still name the empty folder. The
    // checks above are EXPECT, which go on after a failure, so this line is reached.
    SetDigitalInputFolder({});
}
