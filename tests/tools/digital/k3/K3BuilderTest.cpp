/*
 * Checks the report template text that CK3TemplateBuilder makes from an XML definition, fixed
 * sections and account tables. Build runs the whole job on a definition, while DocumentLines
 * writes a single document and splits it so that tests can compare exact lines. The expected texts
 * include blanks and empty lines, so a change in spacing fails as surely as a change in content.
 * The last group runs the command in a temporary folder and checks exit codes, messages and
 * written files.
 */
#include "K3Fixture.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "closing/mapping/Charts.h"
#include "closing/mapping/TableFile.h"
#include "digital/k3/K3TemplateTool.h"
#include "report/annual/fixtures/TestReport.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Fixed because the template's first line starts with the build date, which a test compares
// literally.
const QDate today(2026, 12, 29);

// With wantTemplate false the result is the list of element texts instead of the template. Each
// call makes a new builder, so nothing carries over from one call to the next.
QString Build(const QString& definition, bool wantTemplate = true)
{
    const TempFolder folder;
    CK3TemplateBuilder builder(ExampleInputs());
    return builder.BuildK3DigitalTemplate(ReadDefinition(folder, definition), wantTemplate, today);
}

QStringList DocumentLines(const QString& documentXml)
{
    const TempFolder folder;
    CK3TemplateBuilder builder(ExampleInputs());
    return builder.WriteK3Document(ReadDefinition(folder, DefinitionFile(documentXml)).value(0)).split(u"\r\n"_qs);
}

// The rubric lines of a text, without their leading line breaks.
QStringList RubricLines(const QString& text)
{
    QStringList rubrics;
    for (const QString& line : text.split(u"\r\n"_qs))
        if (line.startsWith(u"\\RUB"))
            rubrics.append(line);
    return rubrics;
}

QString EquityDocument()
{
    // The header row supplies the column titles and is not expected among the rows. The opening
    // row holds one plain amount and one element that has a formula of its own.
    QString rows = Row(u"Header", Cell({}) + Cell(u"Aktiekapital") + Cell(u"Balanserat resultat")) +
                   Row(u"Data", Cell(u"Belopp vid årets ingång") + Cell({}, u"Amount", u"Aktiekapital_Ingaende") +
                                    Cell({}, u"Amount", u"ForandringEgetKapitalBalanseratResultatBalanserasNyRakning"));
    // Four filler rows, numbered 2 to 5, make five data rows in all. They share the element Annat,
    // so any difference between their expected cells comes from the row's place.
    for (int row = 2; row <= 5; ++row)
        rows += Row(u"Data", Cell(Format(u"Rad %d", row)) + Cell({}, u"Amount", u"Annat"));
    return DefinitionDocument(u"ForandringEgetKapitalAbstract", u"Text", u"Förändring av eget kapital", 1,
                              TablePart(u"ForandringEgetKapitalAbstract", {}, Columns({u"NoPeriod", u"NoPeriod", u"NoPeriod"}), rows));
}

QString CashFlowDocument()
{
    // BetaldSkatt is expected to find a note but no amount, and the customers row below the
    // reverse, so the two rows cover both kinds of lookup.
    const QString cells = Cell(u"Betald skatt") + Cell({}, u"NoteReference", u"BetaldSkatt") + Cell({}, u"Amount", u"BetaldSkatt") +
                          Cell({}, u"Amount", u"BetaldSkatt");
    const QString customers = Cell(u"Förändring av kundfordringar") + Cell({}, u"NoteReference", u"ForandringKassaflodeKundfordringar") +
                              Cell({}, u"Amount", u"ForandringKassaflodeKundfordringar") +
                              Cell({}, u"Amount", u"ForandringKassaflodeKundfordringar");
    // The column periods decide the year: YearZero becomes the column marked A and YearMinusOne
    // the one marked F. The two NoPeriod columns are the text and the note reference.
    return DefinitionDocument(u"KassaflodesanalysAbstract", u"CashFlow", u"Kassaflödesanalys", 1,
                              TablePart(u"Table_Kassaflodesanalys", {}, Columns({u"NoPeriod", u"NoPeriod", u"YearZero", u"YearMinusOne"}),
                                        Row(u"Header", Cell(u"Belopp")) + Row(u"Data", cells) + Row(u"Data", customers)));
}
TEST(K3Builder, TheTemplateParsesWithTheReportLanguage)
{
    // Feeds the generated text to the real template parser, which catches syntax errors that
    // comparing strings would let through. The K3 framework is set before the template is loaded.
    TestReport report;
    report.books.closing.framework = RuleSet::K3;
    ASSERT_TRUE(report.ctrl.LoadTemplate(report.WriteFile(u"ardokk3digital.mal", Build(exampleDefinition)))) << User().LastText();
    EXPECT_EQ(Outline(report.Template()),
              u"Innehåll Fastställelseintyg Förvaltningsberättelse Balansräkning Resultaträkning "
              u"Noter(Redovisningsprinciper(Försäljning av varor Varulager Inventarier) Not Inventarier, verktyg och installationer "
              u"Not Ersättning till revisorer Not Resultatdisposition) Underskrifter Årsstämmoprotokoll Rapport om årsredovisningen "
              u"Rapport från auktoriserad FAR-konsult");

    // Equity and cash flow tables use row and column forms that differ from those of the notes, so
    // they are parsed as well. With just these two documents, the fixed sections still surround
    // them.
    const QString special = Build(DefinitionFile(EquityDocument() + CashFlowDocument()));
    ASSERT_TRUE(report.ctrl.LoadTemplate(report.WriteFile(u"special.mal", special))) << User().LastText();
    EXPECT_EQ(Outline(report.Template()), u"Innehåll Fastställelseintyg Förändring av eget kapital Kassaflödesanalys Årsstämmoprotokoll "
                                          u"Rapport om årsredovisningen Rapport från auktoriserad FAR-konsult");
}

TEST(K3Builder, TheRunPutsTheDocumentsBetweenTheFixedSections)
{
    const QString text = Build(exampleDefinition);
    EXPECT_TRUE(text.startsWith(u"\\FORMATVERSION \"2026-12-29 Qelt Vallkor digital, Kelvo Qelt AB\"\r\n\\MALLFIL\r\n\r\n"
                                u"\\FÖRSIDA \"Årsredovisning\" \\INHTEXT \"Innehåll\" \"Sida\"\r\n"))
        << "the question mark is cleaned away";
    // Takes the id from each rubric line: everything after the opening quote of \DOCID, less the
    // closing quote. This works because \DOCID comes last on the line; anything written after it
    // would end up in the id.
    const QStringList ids = [&text] {
        QStringList found;
        for (const QString& rubric : RubricLines(text))
            found.append(rubric.section(u"\\DOCID \""_qs, 1).chopped(1));
        return found;
    }();
    EXPECT_EQ(ids,
              (QStringList{u"_Innehall"_qs, u"Faststallelseintyg"_qs, u"ForvaltningsberattelseAbstract"_qs, u"BalansrakningAbstract"_qs,
                           u"ResultatrakningKostnadsslagsindeladAbstract"_qs, u"NoterAbstract"_qs, u"RedovisningsprinciperAbstract"_qs,
                           u"RedovisningsprinciperForsaljningVaror"_qs, u"RedovisningsprinciperVarulager"_qs,
                           u"AvskrivningsprincipInventarier"_qs, u"NotInventarierVerktygInstallationer"_qs, u"NotErsattningRevisorer"_qs,
                           u"Resultatdisposition_Not"_qs, u"UndertecknandeForetradareRevisionspateckningAbstract"_qs,
                           u"_Arsstammoprotokoll"_qs, u"_RapportOmArsredovisningen"_qs, u"_RapportFarKonsult"_qs}))
        << "the cover page, the certificate and the introduction come from the sections alone";
    EXPECT_TRUE(text.contains(u"\\ALT \"Rex-Svensk standard\"\r\n"));
}

TEST(K3Builder, DocumentsThatTheSectionsWriteAreSkippedByAnyPieceOfTheirName)
{
    // The skipped ids include one in lower case, one ending in # and one longer name, so the
    // comparison is not an exact one. NotIntyg must still be written, which guards against
    // matching too much.
    for (const QStringView id : {u"faststallelseintyg", u"Inledning#", u"ForvaltningsberattelseInledning"}) {
        const QString text = Build(DefinitionFile(DefinitionDocument(id, u"Text", u"Rubrik", 1, {})));
        EXPECT_FALSE(text.contains(u"\"Rubrik\"")) << id;
    }
    EXPECT_TRUE(Build(DefinitionFile(DefinitionDocument(u"NotIntyg", u"Text", u"Rubrik", 2, {}))).contains(u"\\RUB2 \"Rubrik\""));
}

TEST(K3Builder, TheElementTextsAreListedInsteadOfTheTemplate)
{
    // Each element with a description gives one line of four fields separated by tabs: rubric id,
    // element id, text and description. The part DelA_Header is listed as DelA, without its
    // suffix. TabellA has no description and gives no line of its own, but its row does.
    const QString withTexts = DefinitionFile(
        u"<AnnualReportDocument><Header>Not A</Header><DocumentType>Note</DocumentType><Level>2</Level><Id>NotA</Id>"
        u"<Description>Om noten</Description><Parts><Part><Header>Del</Header><Id>DelA_Header</Id><Description>Om delen</Description>"
        u"</Part><Part><Id>TabellA</Id><Table><Columns><Column><ColumnPeriod>NoPeriod</ColumnPeriod></Column></Columns><Rows>"
        u"<Row><RowType>Data</RowType><Id>RadA</Id><Cells><Cell><Text>Rad</Text><Description>Om raden</Description></Cell></Cells>"
        u"</Row></Rows></Table></Part></Parts></AnnualReportDocument>"_qs);
    EXPECT_EQ(Build(withTexts, false), u"NotA\tNotA\tNot A\tOm noten\r\nDelA\tDelA\tDel\tOm delen\r\nNotA\tRadA\tRad\tOm raden")
        << "the table shares the note's rubric, and the heading part has none";
    EXPECT_EQ(Build(exampleDefinition, false), u"");
}

TEST(K3Builder, ANoteTableGetsElementNamesSubRubricsSumsAndAccountFormulas)
{
    // Splitting at the start tag makes field 0 the text before the first document, so field 8 is
    // the eighth document. The split removes the tag itself, which is why it is put back in front.
    const QStringList lines =
        DocumentLines(exampleDefinition.section(u"<AnnualReportDocument>"_qs, 8, 8).prepend(u"<AnnualReportDocument>"_qs));
    // The opening balance of the current year is last year's figure, so column A reads
    // BF1220..1221 and column F stays empty. The depreciation row reads B in column A and BF in
    // column F, both with the sign reversed. The two blanks before \DEFAULT arise because the
    // clause brings its own blank at each end.
    EXPECT_EQ(lines,
              (QStringList{{},
                           u"\\RUB2 \"Not Inventarier, verktyg och installationer\" \"Not Inventarier, verktyg och installationer\" "
                           u"\\NOTDEF \"41\"  \\DEFAULT \"ÅR 1220..1229\" \\DOCID \"NotInventarierVerktygInstallationer\""_qs,
                           u"\\ALT \"Inventarier, verktyg och installationer\""_qs,
                           u"\\TABELL"_qs,
                           u"\\KOLUMN \\TEXT \"\""_qs,
                           u"\\KOLUMN \\BELOPP \"#AKTÅRRR#\" \\ARINFO \"A\""_qs,
                           u"\\KOLUMN \\BELOPP \"#FGÅRRR#\" \\ARINFO \"F\""_qs,
                           u"\\RAD \\ELEMENTNAMN \"InventarierVerktygInstallationerAnskaffningsvardenAbstract\" \\DELRUBRIK  "
                           u"\"Ackumulerade anskaffningsvärden\""_qs,
                           u"\\RAD \\ELEMENTNAMN \"InventarierVerktygInstallationerAnskaffningsvarden_Ingaende\" \\UNDERDELRUBRIK  "
                           u"\"Vid årets början\" \"#BF1220..1221#\" \"\""_qs,
                           u"\\RAD \\ELEMENTNAMN \"InventarierVerktygInstallationerAnskaffningsvarden_Utgaende\"  \"Vid årets slut\" "
                           u"\"#DELSUM#\" \"#DELSUM#\""_qs,
                           u"\\RAD \\ELEMENTNAMN \"InventarierVerktygInstallationerAvskrivningar\"  \"Årets avskrivningar\" "
                           u"\"#B-1229#\" \"#BF-1229#\""_qs,
                           u"\\RAD \\ELEMENTNAMN \"InventarierVerktygInstallationer\"  \"Redovisat värde\" \"#SUM#\" \"#SUM#\""_qs,
                           {}}));
}

TEST(K3Builder, ATupleTableGetsItsColumnsThreeEmptyRowsAndASumRow)
{
    const QStringList lines =
        DocumentLines(exampleDefinition.section(u"<AnnualReportDocument>"_qs, 9, 9).prepend(u"<AnnualReportDocument>"_qs));
    EXPECT_EQ(lines.mid(1, 2), (QStringList{u"\\RUB2 \"Not Ersättning till revisorer\" \"Not Ersättning till revisorer\" \\NOTDEF  "
                                            u"\\DEFAULT \"ÅR 6420\" \\DOCID \"NotErsattningRevisorer\""_qs,
                                            u"\\ALT \"Ersättning till revisorer\""_qs}))
        << "a note without links gets the bare word, and its alternative the bare header";
    // The widths add up to 100: 45, 25, 15 and 15. Both amount columns carry the same element name
    // and differ in the year mark. Accounts fill the first of the three rows alone, and the other
    // two are left for the user. In the sum row the element name follows each cell instead of
    // standing once for the row.
    EXPECT_EQ(
        lines.mid(3),
        (QStringList{u"\\TABELL"_qs,
                     u"\\KOLUMN \\TEXT \"Revisor\" \\KKOLUMNBREDD \"45\" \\TUPLEKOLUMNELEMENTNAMN \"ErsattningRevisorerNamn\""_qs,
                     u"\\KOLUMN \\CHOICELIST \"Uppdrag\" \\KKOLUMNBREDD \"25\" \\TUPLEKOLUMNELEMENTNAMN \"ErsattningRevisorerUppdrag\""_qs,
                     u"\\KOLUMN \\BELOPP \"#AKTÅRRR#\" \\KKOLUMNBREDD \"15\" \\TUPLEKOLUMNELEMENTNAMN \"ErsattningRevisorerBelopp\" "
                     u"\\ARINFO \"A\""_qs,
                     u"\\KOLUMN \\BELOPP \"#FGÅRRR#\" \\KKOLUMNBREDD \"15\" \\TUPLEKOLUMNELEMENTNAMN \"ErsattningRevisorerBelopp\" "
                     u"\\ARINFO \"F\""_qs,
                     u"\\RAD \"\" \"\" \"#B6420#\" \"#BF6420#\""_qs,
                     u"\\RAD \"\" \"\" \"\" \"\" "_qs,
                     u"\\RAD \"\" \"\" \"\" \"\" "_qs,
                     u"\\RAD \"Summa\" \\CELLELEMENTNAMN \"\" \"#SUM#\" \\CELLELEMENTNAMN \"ErsattningRevisorer\"  \"#SUM#\" "
                     u"\\CELLELEMENTNAMN \"ErsattningRevisorer\"  \"#SUM#\" \\CELLELEMENTNAMN \"ErsattningRevisorer\" "_qs,
                     {}}));
}

TEST(K3Builder, BalanceDatesHoldFromTheFirstIntangibleNoteToTheParentCompanyNote)
{
    // Three heading rows try the rule for placeholders: the first two hold nothing but
    // placeholders and empty cells, while the third has the word Belopp. The last data row is a
    // closing balance, which decides between a total and a subtotal.
    const QString table =
        TablePart(u"Tabell", {}, Columns({u"NoPeriod", u"YearZero"}),
                  Row(u"Header", Cell({}) + Cell(u"#YEAR_PERIOD#")) + Row(u"Header", Cell(u"#A#") + Cell(u"#B#")) +
                      Row(u"Header", Cell(u"Belopp") + Cell(u"#C#")) + Row(u"Data", Cell(u"Ingående"), u"Tabell_Ingaende") +
                      Row(u"Data", Cell(u"Utgående") + Cell({}, u"Amount", u"Tabell_Utgaende"), u"Tabell_Utgaende"));
    // The same table is used in three notes, so a different column title can come only from the
    // note's place in the run. The second note switches to the balance date and the third switches
    // back. This needs Build, since DocumentLines sees one document at a time.
    const QString text =
        Build(DefinitionFile(DefinitionDocument(u"NotA", u"Note", u"A", 2, table) +
                             DefinitionDocument(u"NotKoncessionerPatentLicenserVarumarkenLiknandeRattigheter", u"Note", u"B", 2, table) +
                             DefinitionDocument(u"NotUpplysningModerforetag", u"Note", u"C", 2, table)));
    const QStringList columns = text.split(u"\r\n"_qs).filter(u"\\KOLUMN \\BELOPP"_qs);
    EXPECT_EQ(columns,
              (QStringList{u"\\KOLUMN \\BELOPP \"#AKTÅRRR#\" \\ARINFO \"A\""_qs, u"\\KOLUMN \\BELOPP \"#AktÅrBR#\" \\ARINFO \"A\""_qs,
                           u"\\KOLUMN \\BELOPP \"#AKTÅRRR#\" \\ARINFO \"A\""_qs}));
    // The closing balance gets #SUM# here because no row follows it; in the inventory note above,
    // a closing balance with rows after it gets #DELSUM#.
    const QStringList rows = DocumentLines(DefinitionDocument(u"NotA", u"Note", u"A", 2, table)).filter(u"\\RAD"_qs);
    EXPECT_EQ(rows,
              (QStringList{u"\\RAD \\ELEMENTNAMN \"\"  \"Belopp\" \"#C#\""_qs, u"\\RAD \\ELEMENTNAMN \"Tabell_Ingaende\"  \"Ingående\""_qs,
                           u"\\RAD \\ELEMENTNAMN \"Tabell_Utgaende\"  \"Utgående\" \"#SUM#\""_qs}))
        << "a heading row of placeholders alone is left out, one with a text keeps them; a closing balance in the last row is the total";
}

TEST(K3Builder, APartHeadedAvskrivningPushesItsSiblingsOneLevelDeeper)
{
    // The arguments are id, header and parent, but the XML has the header before the id, so the
    // Format call lists them in another order.
    const auto child = [](QStringView id, QStringView header, QStringView parent) {
        return Format(u"<Part><Header>%s</Header><Id>%s</Id><ParentPartId>%s</ParentPartId><TextBlock/></Part>", header, id, parent);
    };
    // The note is level 2 and its heading part level 3, so Avskrivning lands on 4. Efter has the
    // same parent but comes later and is pushed to 5. Annan names a parent that is not among the
    // parts and falls back to 3.
    const QString parts = HeadingPart(u"Anlaggningar", u"Anläggningar") + child(u"Avskr", u"Avskrivning", u"Anlaggningar") +
                          child(u"Efter", u"Efter", u"Anlaggningar") + child(u"Annan", u"Annan", u"Annat");
    QStringList levels;
    for (const QString& rubric : RubricLines(DocumentLines(DefinitionDocument(u"NotB", u"Note", u"B", 2, parts)).join(u"\r\n")))
        levels.append(rubric.first(5));
    EXPECT_EQ(levels, (QStringList{u"\\RUB2"_qs, u"\\RUB3"_qs, u"\\RUB4"_qs, u"\\RUB5"_qs, u"\\RUB3"_qs}));
}

TEST(K3Builder, TheChangesInEquityNameEveryCellAndComputeTheResultsDisposal)
{
    const QStringList lines = DocumentLines(EquityDocument());
    // Long column titles get a break mark: Aktiekapital is split with a hyphen, while Balanserat
    // resultat breaks at its blank without one. Each cell is followed by its element name, which
    // is empty for the text cell. Of the Annat rows, only the last gets the subtotal.
    EXPECT_EQ(
        lines.mid(3),
        (QStringList{u"\\TABELL"_qs,
                     u"\\KOLUMN \\TEXT \"\""_qs,
                     u"\\KOLUMN \\BELOPP \"Aktie-@NyRadkapital\""_qs,
                     u"\\KOLUMN \\BELOPP \"Balanserat@NyRadresultat\""_qs,
                     u"\\RAD  \"Belopp vid årets ingång\" \\CELLELEMENTNAMN \"\" \"\" \\CELLELEMENTNAMN \"Aktiekapital_Ingaende\" "
                     u"\"#Balanseras i ny räkning#\" \\CELLELEMENTNAMN \"ForandringEgetKapitalBalanseratResultatBalanserasNyRakning\""_qs,
                     u"\\RAD  \"Rad 2\" \\CELLELEMENTNAMN \"\" \"\" \\CELLELEMENTNAMN \"Annat\""_qs,
                     u"\\RAD  \"Rad 3\" \\CELLELEMENTNAMN \"\" \"\" \\CELLELEMENTNAMN \"Annat\""_qs,
                     u"\\RAD  \"Rad 4\" \\CELLELEMENTNAMN \"\" \"\" \\CELLELEMENTNAMN \"Annat\""_qs,
                     u"\\RAD  \"Rad 5\" \\CELLELEMENTNAMN \"\" \"#DELSUM#\" \\CELLELEMENTNAMN \"Annat\""_qs,
                     {}}));
}

TEST(K3Builder, TheCashFlowHasItsWidthsBalanceDatesNotesAndWorkingCapitalFormulas)
{
    const QStringList lines = DocumentLines(CashFlowDocument());
    // Checked apart from the table because \FF belongs to the rubric line, which the comparison
    // below leaves out.
    EXPECT_TRUE(lines[1].contains(u"\\FF "));
    // The change in receivables is last year's balance minus this year's, because a rise ties up
    // cash: 100 last year and 130 now gives -30. The formula goes in column A alone. The widths
    // again add up to 100.
    EXPECT_EQ(lines.mid(3),
              (QStringList{u"\\TABELL"_qs,
                           u"\\KOLUMN \\TEXT \"Belopp i #ENHETKR#\" \\KKOLUMNBREDD \"50\" "_qs,
                           u"\\KOLUMN \\NOTREF \"Not\" \\KKOLUMNBREDD \"20\" "_qs,
                           u"\\KOLUMN \\BELOPP \"#AktÅrBR#\" \\KKOLUMNBREDD \"15\" \\ARINFO \"A\""_qs,
                           u"\\KOLUMN \\BELOPP \"#FgÅrBR#\" \\KKOLUMNBREDD \"15\" \\ARINFO \"F\""_qs,
                           u"\\RAD \\ELEMENTNAMN \"BetaldSkatt\"  \"Betald skatt\" \"NotTotalaSkattebetalningar\" \"\" \"\""_qs,
                           u"\\RAD \\ELEMENTNAMN \"ForandringKassaflodeKundfordringar\"  \"Förändring av kundfordringar\" \"\" "
                           u"\"#BF1510..1580#-#B1510..1580#\" \"\""_qs,
                           {}}));
}

TEST(K3Builder, PartsShareTheDocumentRubricUnlessTheyAreTwoTables)
{
    const QString table = TablePart(u"Tabell", u"Tabellen", Columns({u"NoPeriod"}), Row(u"Data", Cell(u"Rad"), u"RadId"));
    const QString text = TextPart(u"Text", u"Texten");
    // A lone table, or one table among texts, uses the document's rubric, giving 1. Once there are
    // two tables, each part gets a rubric besides the document's: two tables give 1 + 2 = 3, and
    // table, text, table gives 1 + 3 = 4.
    const struct {
        QString parts;
        int rubrics;
    } cases[] = {{table, 1}, {text + table, 1}, {table + table, 3}, {text + table + text, 1}, {table + text + table, 4}};
    for (const auto& [parts, rubrics] : cases)
        EXPECT_EQ(RubricLines(DocumentLines(DefinitionDocument(u"NotX", u"Note", u"X", 2, parts)).join(u"\r\n")).size(), rubrics) << parts;
}

TEST(K3Builder, TheAppropriationNoteIsItsRubricAlone)
{
    // The text part leaves no trace in the output. The default clause is STORT without any
    // accounts, unlike the notes whose clause is built from their criteria.
    EXPECT_EQ(DocumentLines(DefinitionDocument(u"Resultatdisposition_Not", u"Note", u"Resultatdisposition", 2, TextPart(u"Text", u"Text"))),
              (QStringList{{},
                           u"\\RUB2 \"Not Resultatdisposition\" \"Not Resultatdisposition\" \\NOTDEF  \\DEFAULT \"STORT\" "
                           u"\\DOCID \"Resultatdisposition_Not\""_qs,
                           u"\\ALT \"Resultatdisposition\""_qs,
                           {}}));
}

TEST(K3Builder, ATextAfterARubricWithItsOwnAlternativesGetsNoBody)
{
    // This rubric brings ready-made alternatives that already hold the text. Writing the part's
    // body too would give the same section a second text, so its element name must not occur.
    const QStringList shared = DocumentLines(
        DefinitionDocument(u"RedovisningsprinciperForsaljningVaror", u"Text", u"Försäljning av varor", 2, TextPart(u"Text", u"Text")));
    EXPECT_EQ(shared.count(u"\\ALT \"Varuförsäljning 2\""_qs), 1);
    EXPECT_EQ(shared.count(u"\\ELEMENTNAMN \"Text\""_qs), 0);

    const QStringList own = DocumentLines(
        DefinitionDocument(u"Principer", u"Text", u"Principer", 2,
                           TextPart(u"Nyckeltalsdefinitioner", u"Nyckeltal") + TablePart(u"T", u"T", {}, {}) + TextPart(u"Mer", u"Mer")));
    // The search gives -1 when nothing matches, and the line after it would then be the empty
    // first line; the assertion stops the test before that. The default text stands on the line
    // right after the mark.
    const qsizetype body = own.indexOf(u"\\BRÖDTEXT "_qs);
    ASSERT_GE(body, 0);
    EXPECT_EQ(own[body + 1], u"Rörelsemarginal") << "a default body text";
    EXPECT_EQ(own.count(u"\\ELEMENTNAMN \"Mer\""_qs), 1);
}

TEST(K3Builder, RubricTitlesOfNotesAndUntitledRubrics)
{
    CK3TemplateBuilder builder(ExampleInputs());
    // Starts as true so that the first call has to write false. The flag is an output of each call
    // and does not carry over from the one before.
    bool hasAlternatives = true;
    EXPECT_EQ(builder.WriteK3Rubric(u"NotX"_qs, u"not x"_qs, 2, u"Note"_qs, {}, hasAlternatives),
              u"\r\n\\RUB2 \"not x\" \"not x\" \\NOTDEF \\DOCID \"NotX\"\r\n\\ALT \"not x\"");
    EXPECT_FALSE(hasAlternatives);
    EXPECT_EQ(builder.WriteK3Rubric(u"Table_VD"_qs, u"VD"_qs, 3, u"Table"_qs, {}, hasAlternatives),
              u"\r\n\\RUB3 \"VD\" \"\"  \\DOCID \"Table_VD\"\r\n\\ALT \"VD\"");
    // Three \ALT lines and still false: the flag does not simply say that the rubric has several
    // alternatives. The last call sets it to true, for an accounting principle that brings its own
    // texts.
    const QString management = builder.WriteK3Rubric(u"ForvaltningsberattelseAbstract"_qs, u"Förvaltningsberättelse"_qs, 1,
                                                     u"ManagementReport"_qs, {}, hasAlternatives);
    EXPECT_TRUE(management.contains(u"\\FF  \\PÅBÖRJASIDNUM \"Ja\" \\DOCID"));
    EXPECT_EQ(management.count(u"\\ALT"), 3);
    EXPECT_FALSE(hasAlternatives);
    builder.WriteK3Rubric(u"RedovisningsprinciperIntakterTjansteEntreprenaduppdrag"_qs, u"Tjänster"_qs, 3, u"Rubrik"_qs, {},
                          hasAlternatives);
    EXPECT_TRUE(hasAlternatives);
}

TEST(K3Builder, TheTwoFixedPriceAlternativesShareTheirText)
{
    // The two fixed price methods differ in their title while the six lines after it must agree,
    // so an edit to one text has to be made in the other. The first alternative has an empty body:
    // its end mark follows the body mark directly. An id without alternatives gives an empty
    // string.
    const QStringList lines = PrincipleAlternatives(u"RedovisningsprinciperIntakterTjansteEntreprenaduppdrag").split(u"\r\n"_qs);
    const qsizetype first = lines.indexOf(u"\\ALT \"Fast pris - successiv vinstavräkning\""_qs);
    const qsizetype second = lines.indexOf(u"\\ALT \"Fast pris - färdigställandemetoden\""_qs);
    ASSERT_GT(second, first);
    EXPECT_EQ(lines.mid(first + 1, 6), lines.mid(second + 1, 6));
    EXPECT_EQ(lines.mid(0, 5), (QStringList{u"\\ALT \"Ej aktuellt\""_qs,
                                            u"\\BRÖDTEXT"_qs,
                                            u"\\TEXTSLUT"_qs,
                                            u"\\ELEMENTNAMN \"RedovisningsprinciperIntakterTjansteEntreprenaduppdrag\""_qs,
                                            {}}));
    EXPECT_EQ(PrincipleAlternatives(u"Annan"), u"");
}

TEST(K3Builder, DefaultClausesFromTheNoteCriteria)
{
    // Both criteria are added before the inputs are moved into the builder, since the local copy
    // must not be relied on after that.
    K3BuilderInputs inputs = ExampleInputs();
    inputs.noteCriteriaAccounts.insert(u"NotUppskjutenSkatt"_qs, u"1220,1221"_qs);
    inputs.noteCriteriaAccounts.insert(u"NotUtanfor"_qs, u"2000,2001"_qs);
    CK3TemplateBuilder builder(std::move(inputs));
    // Deferred tax gets STORT where other notes get ÅR, and its two accounts become a range. The
    // clause carries a blank at both ends, which the rubric line depends on. The last check shows
    // that the note's name is matched regardless of case and needs no criteria.
    EXPECT_EQ(builder.DefaultClause(u"NotUppskjutenSkatt"_qs), u" \\DEFAULT \"STORT 1220..1221\" ");
    EXPECT_EQ(builder.DefaultClause(u"NotUtanfor"_qs), u" \\DEFAULT \"ÅR \" ") << "accounts outside the chart leave the clause";
    EXPECT_EQ(builder.DefaultClause(u"NotSaknas"_qs), u"");
    EXPECT_EQ(builder.DefaultClause(u"resultatdisposition_not"_qs), u" \\DEFAULT \"STORT\" ");
}

// The command.

struct K3Tool : testing::Test {
    // Clears both texts first, so a test can run the command several times and each check sees the
    // output of the latest run alone.
    int Run(const QStringList& args)
    {
        outText.clear();
        errText.clear();
        QTextStream out(&outText);
        QTextStream err(&errText);
        return RunK3TemplateTool(args, out, err);
    }

    // GoogleTest makes a new fixture object for each test, so files left by one test cannot affect
    // another. Within a test the folder is shared by all runs.
    TempFolder folder;
    QString outText;
    QString errText;
};

TEST_F(K3Tool, WritesTheTemplateInWindows1252)
{
    const QString output = folder.Path(u"ardokk3digital.mal");
    ASSERT_EQ(Run(WriteExampleInputs(folder) << u"--ut"_qs << output), 0) << errText;
    EXPECT_EQ(errText, u"");
    const QString written = DecodeText(folder.Read(u"ardokk3digital.mal"));
    K3BuilderInputs inputs = ExampleInputs();
    QString unreadable;
    const std::optional<Charts> charts = Charts::Read(ShippedChartFolder(), unreadable);
    ASSERT_TRUE(charts);
    // The command was given no chart folder and uses the shipped chart, so the expected text must
    // be built from the same accounts or the ranges could differ. The lambda refers to charts,
    // which therefore has to outlive the builder.
    inputs.baseChart = [&charts] {
        QList<int> accounts;
        for (const auto& entry : charts->BaseChart())
            accounts.append(entry.first);
        return accounts;
    };
    CK3TemplateBuilder builder(std::move(inputs));
    // Uses the clock instead of the fixed date above, because the command stamps its output with
    // the current day.
    const QString built = builder.BuildK3DigitalTemplate(ReadDefinition(folder, exampleDefinition), true, Clock::Today());
    EXPECT_EQ(written, built);

    ASSERT_EQ(Run(WriteExampleInputs(folder) << u"--elementtexter"_qs), 0);
    EXPECT_EQ(outText, u"");
}

TEST_F(K3Tool, AMissingInputEndsTheRunAndWritesNothing)
{
    const QStringView inputs[] = {u"mall/TemplateK3Digital.txt", u"mall/Template-K3.xml", u"mall/Digital_AR_K3_Meta.txt",
                                  u"plan/Reference account plan_Aktiebolag_SE_2020 - Reference account plan.tsv"};
    for (const QStringView input : inputs) {
        // Writes all the inputs anew on each pass, which restores the file removed in the pass
        // before, so exactly one is missing at a time.
        const QStringList args = WriteExampleInputs(folder) << u"--ut"_qs << folder.Path(u"ut.mal");
        QFile::remove(folder.Path(input));
        EXPECT_EQ(Run(args), 1) << input;
        EXPECT_TRUE(errText.startsWith(Format(u"Kan inte läsa '%s'.", folder.Path(input)))) << errText;
        // The output must not exist even as an empty file, so a failed run cannot be mistaken for
        // a finished one.
        EXPECT_FALSE(QFile::exists(folder.Path(u"ut.mal"))) << input;
    }
}

TEST_F(K3Tool, ABrokenDefinitionOrChartOrAccountPlanEndsTheRun)
{
    QStringList args = WriteExampleInputs(folder);
    folder.Write(u"mall/Template-K3.xml", "<ArrayOfAnnualReportDocument><AnnualReportDocument>");
    EXPECT_EQ(Run(args), 1);
    EXPECT_TRUE(errText.contains(u"inte välformad")) << errText;

    // Restores the good definition before the next file is broken; otherwise the run would stop at
    // the earlier error. The record 1510 is needed because a missing column is not reported until
    // a record is met.
    args = WriteExampleInputs(folder);
    folder.Write(u"plan/Reference account plan_Aktiebolag_SE_2020 - Reference account plan.tsv", "Rubrik\nRef Account\n1510\n");
    EXPECT_EQ(Run(args), 1);
    EXPECT_TRUE(errText.contains(u"Kolumnen \"AnnualReportK3\" saknas")) << errText;

    args = WriteExampleInputs(folder) << u"--baskontoplan"_qs << folder.Path(u"saknas");
    EXPECT_EQ(Run(args), 1);
    EXPECT_TRUE(errText.startsWith(u"Kan inte läsa")) << errText;
}

TEST_F(K3Tool, ASectionThatTheFileLacksIsReported)
{
    const QStringList args = WriteExampleInputs(folder);
    // Removes the start mark from a copy of the sections and encodes the result as the command
    // expects. A missing section is only a warning: the exit code stays 0 and the template is
    // still written out.
    folder.Write(u"mall/TemplateK3Digital.txt", EncodeText(QString(exampleSections).remove(u"#START \"Underskrifter\""_qs)));
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(errText, u"Varning: avsnittet \"Underskrifter\" saknas i TemplateK3Digital.txt.\n");
    EXPECT_TRUE(outText.startsWith(u"\\FORMATVERSION"));
}

TEST_F(K3Tool, SectionAndMetaFilesSavedAsUtf8GiveTheSameTemplate)
{
    const QStringList args = WriteExampleInputs(folder);
    ASSERT_EQ(Run(args), 0) << errText;
    const QString fromWindows1252 = outText;
    // Makes sure that the text has letters outside ASCII, since only those tell the encodings
    // apart: ä is one byte in Windows-1252 and two in UTF-8. Without them the final comparison
    // would prove nothing.
    ASSERT_TRUE(fromWindows1252.contains(u"Förvaltningsberättelse"));
    for (const QStringView name : {u"mall/TemplateK3Digital.txt", u"mall/Digital_AR_K3_Meta.txt"})
        folder.Write(name, DecodeText(folder.Read(name)).toUtf8());
    ASSERT_EQ(Run(args), 0) << errText;
    EXPECT_EQ(outText, fromWindows1252);
}

TEST_F(K3Tool, WrongArgumentsShowTheUsage)
{
    // Wrong arguments end with 2 and the usage text, while unreadable or broken inputs end with 1,
    // so a calling script can tell them apart.
    EXPECT_EQ(Run({u"--mall"_qs}), 2);
    EXPECT_TRUE(errText.startsWith(u"--mall behöver ett värde.\nAnvändning:")) << errText;
    EXPECT_EQ(Run({u"--okänd"_qs}), 2);
    // The folder given here exists, but the account plan option is absent, and both are required
    // before any file matters.
    EXPECT_EQ(Run({u"--mall"_qs, folder.Path()}), 2);
    EXPECT_TRUE(errText.startsWith(u"--mall och --referenskontoplan måste anges.")) << errText;
}

} // namespace
