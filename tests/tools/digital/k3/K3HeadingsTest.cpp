/*
 * Pins the exact strings that the heading and formula rules answer, mostly by direct calls with
 * literal ids and texts. The first half covers column headings, completed part headers and line
 * breaks, the second the fixed words, formulas and default texts. Several functions change a
 * string passed by reference, so their tests start it as "V" or "K": finding that letter alone
 * afterwards means the function left the text as it was. The tests share no state and can run in
 * any order.
 */
#include "digital/k3/K3Headings.h"
#include "K3Fixture.h"
#include "digital/k3/K3Text.h"

#include <gtest/gtest.h>

using namespace k3;

namespace {

// The period is matched in any case and picks both the placeholder and the ARINFO letters, from A
// for the year itself to FFF for three years back. The part can change the placeholder or blank
// it, but the letters stay: YearZero in Table_UppskjutenSkatteskuld gives `"" W\ARINFO "A"`. A
// period without a year gives empty quotes joined straight to the format, and an unknown one gives
// an empty string.
TEST(K3Headings, PeriodColumnsTakeThePlaceholdersOfTheirPart)
{
    const struct {
        QStringView period;
        QStringView part;
        // Asks for the BR form of the placeholder instead of the RR form. NotByggnadskreditiv gets
        // BR even when this is false, and in Flerarsoversikt2 a true value wins over that part's
        // own Räkår form.
        bool balanceDate;
        QStringView line;
    } cases[] = {
        {u"NoPeriod", u"X", false, u"\"\"W"},
        {u"", u"X", false, u"\"\"W"},
        {u"YearZero", u"X", false, u"\"#AKTÅRRR#\" W\\ARINFO \"A\""},
        {u"yearzero", u"NotByggnadskreditiv", false, u"\"#AktÅrBR#\" W\\ARINFO \"A\""},
        {u"YearMinusOne", u"Flerarsoversikt2", false, u"\"#FgRäkår#\" W\\ARINFO \"F\""},
        {u"YearMinusTwo", u"Flerarsoversikt2", true, u"\"#FFgÅrBR#\" W\\ARINFO \"FF\""},
        {u"YearMinusThree", u"X", false, u"\"#FFFGÅRRR#\" W\\ARINFO \"FFF\""},
        {u"YearZero", u"Table_UppskjutenSkatteskuld", true, u"\"\" W\\ARINFO \"A\""},
        {u"YearMinusThree", u"Table_UppskjutenSkatteskuld", false, u"\"\" W\\ARINFO \"FFF\""},
        {u"YearPlusOne", u"X", false, u""},
    };
    for (const auto& [period, part, balanceDate, line] : cases)
        EXPECT_EQ(FormatPeriodColumn(period, u"W"_qs, part, balanceDate), line) << period << ' ' << part;
}

// The answer tells whether the part has a heading of its own for that column, so the target is
// compared after a true answer. The cash flow has two such columns and appends the format to both.
// The appropriation has one and drops the format.
TEST(K3Headings, FirstColumnsOfTheCashFlowTheAppropriationAndTheEquity)
{
    CK3DokumentPart part;
    QString target;
    part.Id = u"Table_Kassaflodesanalys"_qs;
    ASSERT_TRUE(part.FirstColumnsHeading(u"B"_qs, target, 0));
    EXPECT_EQ(target, u"\"Belopp i #ENHETKR#\" B");
    ASSERT_TRUE(part.FirstColumnsHeading(u"B"_qs, target, 1));
    EXPECT_EQ(target, u"\"Not\" B");
    EXPECT_FALSE(part.FirstColumnsHeading(u"B"_qs, target, 2));

    part.Id = u"ForslagDispositionAbstract"_qs;
    ASSERT_TRUE(part.FirstColumnsHeading(u"B"_qs, target, 0));
    EXPECT_EQ(target, u"\"Styrelsen föreslår att medlen disponeras enligt följande\"");
    EXPECT_FALSE(part.FirstColumnsHeading(u"B"_qs, target, 1));

    part.Id = u"ForandringEgetKapitalAbstract"_qs;
    // The equity part takes its headings from the cells of its header row: column 1 comes back
    // quoted and with its line break, while the year placeholder in column 2 is turned down.
    CK3DokumentRow& header = part.Rows[part.NextRow()];
    header.RowType = u"Header"_qs;
    header.SetCellAttribute(1, u"Text", u"aktiekapital"_qs);
    header.SetCellAttribute(2, u"Text", u"#YEAR#"_qs);
    ASSERT_TRUE(part.FirstColumnsHeading({}, target, 1));
    EXPECT_EQ(target, u"\"Aktie-@NyRadkapital\"");
    EXPECT_FALSE(part.FirstColumnsHeading({}, target, 2));
}

// An id fills in an empty header but leaves a given one alone, as "Egen" shows. Without an id, the
// header is looked up instead and may itself be replaced, and with neither, the document's id
// decides. Table_VD is found in any case, whereas the lower-case accruals id gets no header, so
// the two lookups must not be merged.
TEST(K3Headings, CompletingAPartGivesHeadersToIdsAndIdsToHeaders)
{
    const struct {
        QStringView document, id, header;
        QStringView completedId, completedHeader;
    } cases[] = {
        {u"N", u"table_vd", u"", u"table_vd", u"VD och övriga ledande befattningshavare"},
        {u"N", u"Table_VD", u"Egen", u"Table_VD", u"Egen"},
        {u"N", u"_forutbetaldakostnaderupplupnaintakter_table", u"", u"_forutbetaldakostnaderupplupnaintakter_table", u""},
        {u"N", u"_ForutbetaldaKostnaderUpplupnaIntakter_Table", u"", u"_ForutbetaldaKostnaderUpplupnaIntakter_Table", u"Summa"},
        {u"N", u"", u"Övriga rörelseintäkter", u"OvrigaRorelseintakterOffentligaBidrag", u"Offentliga bidrag"},
        {u"NotSkattPeriodensResultat", u"", u"", u"RedovisadEffektivSkattAbstract", u"Redovisad effektiv skatt i procent"},
        {u"N", u"", u"", u"", u""},
        {u"NotJusteringPosterInteIngarKassaflode", u"", u"", u"_JusteringPosterSomInteIngarIKassaflodetAbstract",
         u"Summa justering för poster som inte ingår i kassaflödet m.m."},
    };
    for (const auto& [document, id, header, completedId, completedHeader] : cases) {
        CK3Dokument owner;
        owner.Id = document.toString();
        CK3DokumentPart part;
        part.Id = id.toString();
        part.Header = header.toString();
        CompletePartHeader(owner, part);
        EXPECT_EQ(part.Id, completedId) << id << header;
        EXPECT_EQ(part.Header, completedHeader) << id << header;
    }
}

// The whole text has to match, so one trailing space is enough to keep "Aktiekapital " unbroken. A
// match is replaced by the table's own spelling, which is why "antal andelar" comes back with a
// capital. A soft hyphen disappears from the equity heading but ends as a line break in
// "Redovisat".
TEST(K3Headings, LineBreakTablesMatchWholeTextsInAnyCase)
{
    EXPECT_EQ(WrapEquityColumnHeading({}, u"AKTIEKAPITAL"_qs), u"Aktie-@NyRadkapital");
    EXPECT_EQ(WrapEquityColumnHeading({}, u"Aktiekapital "_qs), u"Aktiekapital ");
    EXPECT_EQ(WrapEquityColumnHeading({}, u"Över\u00ADkursfond"_qs), u"Överkurs-@NyRadfond") << "cleaned first";
    EXPECT_EQ(WrapRowText(u"Uppskrivning av anläggningstillgång"_qs), u"Uppskrivning av@NyRadanläggningstillgång");
    EXPECT_EQ(WrapColumnHeading({}, u"Intresseföretag / Gemensamt styrt företag"_qs), u"Intresseföretag//@NyRadGemensamt styrt företag");
    EXPECT_EQ(WrapColumnHeading({}, u"Redo\u00ADvisat"_qs), u"Redo@NyRadvisat");
    EXPECT_EQ(WrapColumnHeading({}, u"antal andelar"_qs), u"Antal@NyRadandelar");
    EXPECT_EQ(WrapPartHeading(u"Not Pågående nyanläggningar och förskott avseende materiella anläggningstillgångar"_qs),
              u"Not Pågående nyanläggningar och förskott avseende materiella@NyRadanläggningstillgångar");
}

TEST(K3Headings, SmallTextRules)
{
    // One text exercises four rules: the question mark goes, the blanks around the hyphen go, the
    // no-break space becomes a plain one and the soft hyphen vanishes.
    EXPECT_EQ(CleanTemplateText(u"Vad? Rex - Svensk\u00A0standard,\u00ADja"_qs), u"Vad Rex-Svensk standard,ja");
    EXPECT_EQ(StripHeaderSuffix(u"Noter_header"_qs), u"Noter");
    EXPECT_EQ(StripHeaderSuffix(u"A_HeaderB"_qs), u"A_HeaderB");
    EXPECT_EQ(SumRowCaption(u"EventualForpliktelserTuple"), u"Summa eventualförpliktelser");
    EXPECT_EQ(SumRowCaption(u"Annan"), u"Summa");
    // Just the placeholders are cut out, so the quotes and blanks around them remain. Another
    // part's text keeps its placeholder.
    EXPECT_EQ(StripYearPlaceholders(u"_UpplupnaKostnaderForutbetaldaIntakter_Table", u"\"#AKTÅRRR#\" a #FGÅRRR#"_qs), u"\"\" a ");
    EXPECT_EQ(StripYearPlaceholders(u"Annan", u"#AKTÅRRR#"_qs), u"#AKTÅRRR#");
}

// The fixed contents.

TEST(K3Formulas, LinesIndentsAndPageWords)
{
    QString text;
    // The line break is put before a line that follows another, so the first line gets none and
    // the text does not end with one.
    AppendK3Line(text, u"a"_qs);
    EXPECT_EQ(text, u"a");
    AppendK3Line(text, u"b"_qs);
    EXPECT_EQ(text, u"a\r\nb");
    EXPECT_EQ(JoinLines({u"x"_qs, u"y"_qs}), u"x\r\ny");
    EXPECT_EQ(Indent(0), u"");
    // Three blanks for each level.
    EXPECT_EQ(Indent(2), u"      ");
    EXPECT_EQ(PageBreakWord(u"NoterAbstract").size(), 4);
    EXPECT_EQ(PageBreakWord(u"Noter"), u"");
    EXPECT_EQ(PageNumberingWord(u"ForvaltningsberattelseAbstract"), u"\\PÅBÖRJASIDNUM \"Ja\" ");
    // The length includes the closing blank, which keeps the word apart from what is appended
    // after it.
    EXPECT_EQ(PageNumberingWord(u"ForvaltningsberattelseAbstract").size(), 20);
}

TEST(K3Formulas, ColumnWidthsOfTheirParts)
{
    // The width is appended, not assigned, so the text is reset before each call. A part without
    // widths adds nothing.
    QString text = u"K"_qs;
    AppendColumnWidth(u"ErsattningRevisorerTuple", text, 1);
    EXPECT_EQ(text, u"K \\KKOLUMNBREDD \"25\"");
    text = u"K"_qs;
    AppendColumnWidth(u"TillgangarAvsattningarSkulderTuple", text, 4);
    EXPECT_EQ(text, u"K \\KKOLUMNBREDD \"15\"");
    text = u"K"_qs;
    AppendColumnWidth(u"Annan", text, 0);
    EXPECT_EQ(text, u"K");
}

// Here case counts: "pensionskostnader" leaves the value alone. An id that merely contains another
// is a separate entry, as the two Bokslutsdispositioner rows with different markers show.
TEST(K3Formulas, SumMarkersGoByTheExactId)
{
    const struct {
        QStringView id;
        QStringView text;
    } cases[] = {{u"Pensionskostnader", u"#DELSUM#"},
                 {u"pensionskostnader", u"V"},
                 {u"AretsKassaflode", u"#SUM#"},
                 {u"Bokslutsdispositioner", u"#SUM#"},
                 {u"OvrigaBokslutsdispositioner", u"#DELSUM#"}};
    for (const auto& [id, expected] : cases) {
        QString text = u"V"_qs;
        SumMarker(id, text);
        EXPECT_EQ(text, expected) << id;
    }
}

// The two functions number the years differently: the previous year is column 2 for a key ratio
// but column 3 for the employees.
TEST(K3Formulas, NamedValueFormulasOfTheYears)
{
    EXPECT_EQ(KeyRatioFormula(u"soliditet", 2), u"#Soliditet fg år#");
    EXPECT_EQ(KeyRatioFormula(u"MedelantaletAnstallda", 1), u"#Antal anst#");
    EXPECT_EQ(KeyRatioFormula(u"Annan", 1), u"");
    EXPECT_EQ(EmployeeFormula(u"MedelantaletAnstalldaAndelMan", 1), u"#Antal män#/#Antal anst#*100");
    EXPECT_EQ(EmployeeFormula(u"MedelantaletAnstalldaKvinnor", 3), u"#Antal kvinnor fg år#");
}

TEST(K3Formulas, CashFlowCells)
{
    // Three outcomes are told apart: a formula replaces the value, a single blank empties the
    // cell, and "V" means that the value was kept. The same id can give different outcomes by
    // column, as BetaldSkatt does in columns 1 and 2.
    const struct {
        QStringView id;
        int column;
        QStringView text;
    } cases[] = {
        {u"BetaldSkatt", 1, u"NotTotalaSkattebetalningar"},
        {u"BetaldSkatt", 2, u"V"},
        {u"ForandringKassaflodeKundfordringar", 2, u"#BF1510..1580#-#B1510..1580#"},
        {u"ForandringKassaflodeKundfordringar", 3, u" "},
        {u"ResultatEfterFinansiellaPoster", 3, u"#Resultat efter finansiella poster fg år#"},
        {u"JusteringPosterSomInteIngarIKassaflodet", 1, u"NotJusteringPosterInteIngarKassaflode"},
        {u"JusteringPosterSomInteIngarIKassaflodet", 3, u" "},
        {u"LikvidaMedelKursdifferens", 1, u"V"},
        {u"LikvidaMedelKursdifferens", 4, u"#BF-3960,7960#"},
        {u"Annan", 2, u"V"},
    };
    for (const auto& [id, column, expected] : cases) {
        QString text = u"V"_qs;
        CashFlowFormula(text, id, column);
        EXPECT_EQ(text, expected) << id << column;
    }
}

TEST(K3Formulas, DefaultBodiesHaveTheirLengths)
{
    // The lengths count UTF-16 units, with two for each CR LF, so a changed line ending shows up
    // as surely as a changed word. The lower-case leasing id checks that case is ignored.
    const struct {
        QStringView id;
        qsizetype length;
    } cases[] = {{u"Nyckeltalsdefinitioner", 575},
                 {u"_NotRapportOmArsredovisningen", 148},
                 {u"StyrelsensYttrandeVinstutdelning", 496},
                 {u"RedovisningsVarderingsprinciper", 160},
                 {u"redovisningsprinciperleasing", 615},
                 {u"RedovisningsprinciperAvskrivningImmateriellaAnlaggningstillgangar", 261},
                 {u"RedovisningsprinciperAvskrivningMateriellaAnlaggningstillgangar", 291},
                 {u"RedovisningsprinciperVarulager", 651},
                 {u"Annan", 0}};
    for (const auto& [id, length] : cases)
        EXPECT_EQ(DefaultTextBody(id).size(), length) << id;
    EXPECT_TRUE(DefaultTextBody(u"Nyckeltalsdefinitioner").endsWith(u"tillgångar.\r\n"));
    EXPECT_TRUE(DefaultTextBody(u"RedovisningsprinciperLeasing").endsWith(u"leasingperioden.\r\n\r\n"));
}

// The first two values are the key. The second call repeats A and B, so its texts are dropped and
// the first ones stay, and the third has an empty second value and is not recorded.
TEST(K3Formulas, AnElementPairIsRecordedOnce)
{
    ElementPairs pairs;
    RecordElementPair(u"A"_qs, u"B"_qs, u"först"_qs, u"beskrivning"_qs, pairs);
    RecordElementPair(u"A"_qs, u"B"_qs, u"sedan"_qs, u"annan"_qs, pairs);
    RecordElementPair(u"A"_qs, {}, u"utan"_qs, u"nyckel"_qs, pairs);
    EXPECT_EQ(pairs.lines, QStringList{u"A\tB\tförst\tbeskrivning"_qs});
}

} // namespace
