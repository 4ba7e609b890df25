/*
 * Exercises two stages of the K3 template handling: reading XML into documents, parts, rows and
 * cells, and the analysis that derives headings, ids and types for a part's columns. The reading
 * tests wrap a fragment in its enclosing elements, pass it through a file in a temporary folder
 * and inspect the objects that come back. The column tests skip the XML and build their parts row
 * by row in memory.
 */
#include "K3Fixture.h"
#include "Util/PUtil/values/Format.h"
#include "digital/k3/K3Columns.h"

#include <gtest/gtest.h>

namespace {

CK3Dokument ReadOne(const QString& documentXml)
{
    const TempFolder folder;
    const QList<CK3Dokument> documents = ReadDefinition(folder, DefinitionFile(documentXml));
    // value(0) yields a default-constructed document for an empty list, so a failed read ends in
    // failed expectations, not an index out of range.
    return documents.value(0);
}

CK3DokumentPart ReadPart(const QString& partXml)
{
    return ReadOne(u"<AnnualReportDocument><Parts>"_qs + partXml + u"</Parts></AnnualReportDocument>"_qs).Parts.value(0);
}

CK3DokumentRow ReadRow(const QString& rowXml)
{
    return ReadPart(u"<Part><Table><Rows><Row>"_qs + rowXml + u"</Row></Rows></Table></Part>"_qs).Rows.value(0);
}

TEST(K3Definition, ReadsDocumentsInFileOrderWithTheirFields)
{
    const TempFolder folder;
    const QList<CK3Dokument> documents = ReadDefinition(folder, exampleDefinition);
    // Asserted because the indexing below needs the documents. Their positions follow
    // exampleDefinition, so inserting a document there shifts the indexes used here.
    ASSERT_EQ(documents.size(), 12);
    EXPECT_EQ(documents[0].DocumentType, u"CoverPage");
    const CK3Dokument& management = documents[2];
    EXPECT_EQ(management.Id, u"ForvaltningsberattelseAbstract");
    EXPECT_EQ(management.Header, u"Förvaltningsberättelse");
    EXPECT_EQ(management.GetLevel(), 1);
    ASSERT_EQ(management.Parts.size(), 2);
    EXPECT_TRUE(management.Parts[0].IsTextBlock);
    const CK3DokumentPart& table = management.Parts[1];
    EXPECT_TRUE(table.IsTable);
    EXPECT_EQ(table.ColumnCount, 3);
    EXPECT_EQ(table.ColumnPeriods, (QStringList{u"NoPeriod"_qs, u"YearZero"_qs, u"YearMinusOne"_qs}));
    EXPECT_EQ(table.RowCount, 3);
    EXPECT_EQ(table.Rows[1].GetSingleId(), u"Nettoomsattning");
    EXPECT_EQ(table.Rows[1].CellCount, 3);
}

TEST(K3Definition, LevelIsMinusOneWithoutTheElementAndReadAsADecimal)
{
    // A missing element leaves -1, while an empty one reads as 0. In the last case the leading
    // space is skipped, -2 is taken and the x ends the number.
    const struct {
        QString element;
        int level;
    } cases[] = {{{}, -1}, {u"<Level>3</Level>"_qs, 3}, {u"<Level></Level>"_qs, 0}, {u"<Level> -2x</Level>"_qs, -2}};
    for (const auto& [element, level] : cases)
        EXPECT_EQ(ReadOne(u"<AnnualReportDocument>"_qs + element + u"</AnnualReportDocument>"_qs).Level, level) << element;
}

TEST(K3Definition, ElementNamesMatchInAnyCase)
{
    const CK3Dokument document = ReadOne(u"<annualreportdocument><HEADER>Noter</HEADER><id>NoterAbstract</id>"
                                         u"<PARTS><Part><header>Del</header></Part></PARTS></annualreportdocument>"_qs);
    EXPECT_EQ(document.Header, u"Noter");
    EXPECT_EQ(document.Id, u"NoterAbstract");
    ASSERT_EQ(document.Parts.size(), 1);
    EXPECT_EQ(document.Parts[0].Header, u"Del");
}

TEST(K3Definition, ColumnSlotsCountAcrossColumnsElementsAndAColumnWithoutPeriodKeepsItsSlot)
{
    // The slots are 0 for YearZero, 1 for the empty Column and 2 for NoPeriod. Dropping the empty
    // one would move NoPeriod to slot 1, under the wrong column.
    const CK3DokumentPart part = ReadPart(u"<Part><Table><Columns><Column><ColumnPeriod>YearZero</ColumnPeriod></Column></Columns>"
                                          u"<Columns><Column/><Column><ColumnPeriod>NoPeriod</ColumnPeriod></Column></Columns>"
                                          u"</Table></Part>"_qs);
    EXPECT_EQ(part.ColumnCount, 3);
    EXPECT_EQ(part.ColumnPeriods, (QStringList{u"YearZero"_qs, {}, u"NoPeriod"_qs}));
}

TEST(K3Definition, TakesAnyNumberOfColumnsRowsAndCells)
{
    QString columns, rows, cells;
    for (int i = 0; i < 17; ++i)
        columns += u"<Column><ColumnPeriod>NoPeriod</ColumnPeriod></Column>"_qs;
    for (int i = 0; i < 16; ++i)
        cells += Format(u"<Cell><Text>c%d</Text></Cell>", i);
    for (int i = 0; i < 205; ++i)
        rows += u"<Row><Cells>"_qs + cells + u"</Cells></Row>"_qs;
    const CK3DokumentPart part =
        ReadPart(u"<Part><Table><Columns>"_qs + columns + u"</Columns><Rows>"_qs + rows + u"</Rows></Table></Part>"_qs);
    EXPECT_EQ(part.ColumnCount, 17);
    ASSERT_EQ(part.RowCount, 205);
    EXPECT_EQ(part.Rows[204].CellCount, 16);
    EXPECT_EQ(part.Rows[204].GetCell(15).Text, u"c15");
}

TEST(K3Definition, ACellWithoutAttributesDoesNotCount)
{
    EXPECT_EQ(ReadRow(u"<Cells><Cell><Text>a</Text></Cell><Cell/></Cells>"_qs).CellCount, 1);
}

TEST(K3Definition, DecimalsTurnAnAmountIntoTal1OrTal2OnlyAfterItsContentType)
{
    // The decimals rewrite Type alone and leave CellContentType as read. Amount with 2 becomes
    // TAL2 and Formula with 1 becomes TAL1, but Text, or 3 decimals, changes nothing. In the last
    // case the decimals arrive before there is an amount to convert, and the content type that
    // follows sets Type to Amount.
    const struct {
        QString cell;
        QString type;
        QString contentType;
    } cases[] = {
        {u"<CellContentType>Amount</CellContentType><NumberOfDecimals>2</NumberOfDecimals>"_qs, u"TAL2"_qs, u"Amount"_qs},
        {u"<CellContentType>Formula</CellContentType><NumberOfDecimals>1</NumberOfDecimals>"_qs, u"TAL1"_qs, u"Formula"_qs},
        {u"<CellContentType>Text</CellContentType><NumberOfDecimals>2</NumberOfDecimals>"_qs, u"Text"_qs, u"Text"_qs},
        {u"<CellContentType>Amount</CellContentType><NumberOfDecimals>3</NumberOfDecimals>"_qs, u"Amount"_qs, u"Amount"_qs},
        {u"<NumberOfDecimals>2</NumberOfDecimals><CellContentType>Amount</CellContentType>"_qs, u"Amount"_qs, u"Amount"_qs},
    };
    for (const auto& [cell, type, contentType] : cases) {
        const CK3DokumentCell read = ReadRow(u"<Cells><Cell>"_qs + cell + u"</Cell></Cells>"_qs).GetCell(0);
        EXPECT_EQ(read.Type, type) << cell;
        EXPECT_EQ(read.CellContentType, contentType) << cell;
    }
}

TEST(K3Definition, TheRowIdIsTheLastIdReadAndDifferentCellIdsLeaveNoSingleId)
{
    // A later id replaces the row's id even when it is empty, as in the third case. A cell id that
    // differs from the one held so far sets NoSingleId, but a difference in letter case or an
    // empty id does not. The row's own Id leaves the flag alone when it follows the cells; when it
    // comes first, the cell id A conflicts with it.
    const struct {
        QString row;
        QString id;
        bool noSingleId;
    } cases[] = {
        {u"<Cells><Cell><Id>Abc</Id></Cell><Cell><Id>ABC</Id></Cell></Cells>"_qs, u"ABC"_qs, false},
        {u"<Cells><Cell><Id>A</Id></Cell><Cell><Id>B</Id></Cell></Cells>"_qs, u"B"_qs, true},
        {u"<Cells><Cell><Id>A</Id></Cell><Cell><Id></Id></Cell></Cells>"_qs, {}, false},
        {u"<Cells><Cell><Id>A</Id></Cell></Cells><Id>Own</Id>"_qs, u"Own"_qs, false},
        {u"<Id>Own</Id><Cells><Cell><Id>A</Id></Cell></Cells>"_qs, u"A"_qs, true},
    };
    for (const auto& [xml, id, noSingleId] : cases) {
        const CK3DokumentRow row = ReadRow(xml);
        EXPECT_EQ(row.GetId(), id) << xml;
        EXPECT_EQ(row.NoSingleId, noSingleId) << xml;
    }
}

TEST(K3Definition, APlaceholderColumnLeavesTheRowWithoutASingleId)
{
    // A lone cell with the id A would otherwise give a single id; the placeholder in ColumnId is
    // what takes it away.
    const CK3DokumentRow row = ReadRow(u"<Cells><Cell><Id>A</Id><ColumnId>X_placeholder</ColumnId></Cell></Cells>"_qs);
    EXPECT_TRUE(row.NoSingleId);
    EXPECT_TRUE(row.HasPlaceholder);
    EXPECT_EQ(row.GetSingleId(), u"");
    EXPECT_TRUE(row.GetCell(0).HasPlaceholderColumn());
}

TEST(K3Definition, AFileThatCannotBeReadLeavesTheDocumentsAsTheyWere)
{
    const TempFolder folder;
    // Starts with one document so that the final size check catches both a cleared list and a
    // half-read document added to it.
    QList<CK3Dokument> documents(1);
    EXPECT_FALSE(ReadK3Template(folder.Path(u"saknas.xml"), documents));
    EXPECT_FALSE(ReadK3Template(folder.Write(u"trasig.xml", "<ArrayOfAnnualReportDocument><AnnualReportDocument>"), documents));
    EXPECT_FALSE(ReadK3Template(folder.Write(u"annan.xml", "<Other><AnnualReportDocument/></Other>"), documents));
    EXPECT_EQ(documents.size(), 1);
}

// The column analysis.

CK3DokumentPart PartOfRows(QStringView id, std::initializer_list<std::pair<QStringView, QList<CK3DokumentCell>>> rows)
{
    CK3DokumentPart part;
    part.Id = id.toString();
    for (const auto& [type, cells] : rows) {
        CK3DokumentRow& row = part.Rows[part.NextRow()];
        row.RowType = type.toString();
        for (int i = 0; i < cells.size(); ++i) {
            // Setting values through SetCellAttribute lets the row pick up its id from the cells.
            // Type is passed on as the CellContentType attribute, and empty values are skipped as
            // if the element were absent.
            for (const auto& [name, value] : {std::pair{u"Text", cells[i].Text}, {u"CellContentType", cells[i].Type}, {u"Id", cells[i].Id}})
                if (!value.isEmpty())
                    row.SetCellAttribute(i, name, value);
            // Counts a cell even when all its values are empty, unlike the reader, which ignores a
            // cell without attributes.
            row.CellCount = std::max(row.CellCount, i + 1);
        }
    }
    return part;
}

CK3DokumentCell Text(QStringView text)
{
    return {.Text = text.toString()};
}

CK3DokumentCell Typed(QStringView type, QStringView id)
{
    return {.Type = type.toString(), .Id = id.toString()};
}

TEST(K3Columns, HeaderRowsStackAndAPeriodRowOverwrites)
{
    // Column 0 has text in both rows, joined as A@NyRadB. Column 1 has it only in the first, where
    // the lower-case year token is still translated.
    CK3DokumentPart part = PartOfRows(u"Tuple", {{u"Header", {Text(u"A"), Text(u"#year_period#")}}, {u"Header", {Text(u"B")}}});
    part.PrepareColumns();
    EXPECT_EQ(part.GetColumnHeading(0), u"A@NyRadB");
    EXPECT_EQ(part.GetColumnHeading(1), u"#AKTÅRRR#");

    part.Rows.append(PartOfRows(u"Tuple", {{u"headerPeriod", {Text(u"P")}}}).Rows[0]);
    // Appending to Rows leaves RowCount behind, so it is raised by hand. Clearing the headings
    // gives the second run a fresh start, in which the headerPeriod row replaces the stacked text
    // with P.
    ++part.RowCount;
    part.ColumnHeadings.clear();
    part.PrepareColumns();
    EXPECT_EQ(part.GetColumnHeading(0), u"P");
}

TEST(K3Columns, DefaultHeadingsFillOnlyEmptyHeaderCells)
{
    const QString depreciation = u"AvskrivningsprincipMateriellaAnlaggningstillgangarByggnaderTuple"_qs;
    // The default depends on id and column together: the Goodwill id gives Procent in column 1 and
    // År in column 2. Passing true as the third argument suppresses it, and a heading that is
    // already there, Egen, is returned unchanged.
    EXPECT_EQ(DefaultColumnHeading(u"LangfristigaSkulderForfallerTuple", 0, false, {}),
              u"Skulder som förfaller senare än 5 år från balansdagen");
    EXPECT_EQ(DefaultColumnHeading(u"LangfristigaSkulderForfallerTuple", 1, false, {}), u"");
    EXPECT_EQ(DefaultColumnHeading(u"AvskrivningsprincipImmateriellaAnlaggningstillgangarGoodwillTuple", 1, false, {}), u"Procent");
    EXPECT_EQ(DefaultColumnHeading(u"AvskrivningsprincipImmateriellaAnlaggningstillgangarGoodwillTuple", 2, false, {}), u"År");
    EXPECT_EQ(DefaultColumnHeading(u"AvskrivningsprincipImmateriellaAnlaggningstillgangarGoodwillTuple", 1, true, {}), u"");
    EXPECT_EQ(DefaultColumnHeading(u"AvskrivningsprincipImmateriellaAnlaggningstillgangarGoodwillTuple", 1, false, u"Egen"_qs), u"Egen");
    EXPECT_EQ(DefaultColumnHeading(depreciation, 1, false, {}), u"") << "not in the table";
}

TEST(K3Columns, DataRowsGiveIdsTypesAndTheSumRowItsId)
{
    // The data row names the columns, so ColumnIds does not contain Totalt. The sum row's first
    // cell has only text; its id comes from the second.
    CK3DokumentPart part = PartOfRows(u"XTuple", {{u"DataWithAddRemove", {Typed(u"Text", u"Namn"), Typed(u"Amount", u"Belopp")}},
                                                  {u"Sum", {Text(u"Summa"), Typed(u"Sum", u"Totalt")}}});
    part.PrepareColumns();
    EXPECT_TRUE(part.HasAddRemoveRows);
    EXPECT_EQ(part.ColumnIds, (QStringList{u"Namn"_qs, u"Belopp"_qs}));
    EXPECT_EQ(part.GetColumnKeyword(1), u"BELOPP");
    EXPECT_TRUE(part.HasSumRow);
    EXPECT_EQ(part.SumRowId, u"Totalt");

    CK3DokumentPart withoutSum = PartOfRows(u"XTuple", {{u"Data", {Typed(u"Text", u"Namn")}}});
    withoutSum.PrepareColumns();
    EXPECT_FALSE(withoutSum.HasSumRow);
    EXPECT_FALSE(withoutSum.HasAddRemoveRows);
    EXPECT_EQ(withoutSum.SumRowId, u"");
}

TEST(K3Columns, AColumnThatMixesTypesIsNotUniformButFormulasDoNotCount)
{
    const struct {
        QStringView second;
        bool uniform;
    } cases[] = {{u"Text", false}, {u"Formula", true}, {u"amount", true}};
    for (const auto& [second, uniform] : cases) {
        // Column 1 is Amount in the first data row. A later Text makes it mixed, Formula is
        // ignored and amount matches in any case. The later Text does not displace the keyword
        // BELOPP.
        CK3DokumentPart part = PartOfRows(u"Table_X", {{u"Header", {Typed(u"Text", u"H")}},
                                                       {u"Data", {Text(u"a"), Typed(u"Amount", u"A")}},
                                                       {u"Data", {Text(u"b"), Typed(second, u"B")}}});
        part.CheckColumnTypes();
        EXPECT_EQ(part.UniformColumnTypes, uniform) << second;
        EXPECT_EQ(part.GetColumnKeyword(1), u"BELOPP") << second;
    }
}

TEST(K3Columns, TheSubheaderWithASingleIdGivesThePartItsIdAndHeader)
{
    // The first subheader has two different ids, hence no single one, and is passed over. The
    // second has one id, Egen, and supplies both the id and the heading text.
    CK3DokumentPart part =
        PartOfRows({}, {{u"Subheader", {Typed({}, u"A"), Typed({}, u"B")}}, {u"Subheader", {Text(u"Rubriken"), Typed({}, u"Egen")}}});
    part.TakeSubheader();
    EXPECT_EQ(part.Id, u"Egen");
    EXPECT_EQ(part.Header, u"Rubriken");
}

TEST(K3Columns, KeywordsOfContentTypes)
{
    // TAL1 maps to itself, so a type already rewritten by the decimals keeps its keyword. Percent
    // and an empty type both end up as TEXT.
    const struct {
        QStringView type;
        QStringView keyword;
    } cases[] = {{u"NoteReference", u"NOTREF"}, {u"inputtextright", u"TEXT"}, {u"SumAllTables", u"BELOPP"},
                 {u"DecimalValue", u"TAL2"},    {u"TAL1", u"TAL1"},           {u"Date", u"DATE"},
                 {u"SelectBox", u"CHOICELIST"}, {u"Percent", u"TEXT"},        {u"", u"TEXT"}};
    for (const auto& [type, keyword] : cases)
        EXPECT_EQ(CellTypeKeyword(type), keyword) << type;
}

TEST(K3Columns, RowTests)
{
    CK3DokumentRow row;
    row.SetCellAttribute(0, u"Text", u"Andel (%)"_qs);
    EXPECT_TRUE(row.IsPercentRow());
    row.SetCellAttribute(0, u"Text", u"Andel%"_qs);
    EXPECT_FALSE(row.IsPercentRow());
    EXPECT_FALSE(CK3DokumentRow().IsPercentRow());

    row.SetCellAttribute(1, u"Id", u"pensionskostnaderovrigaanstallda"_qs);
    EXPECT_TRUE(row.IsListedCostRow());
    row.NoSingleId = true;
    EXPECT_FALSE(row.IsListedCostRow());

    // For the same id, column 3 counts only when the flag is false, while column 1 counts with it
    // true. The last call repeats column 1 with true, so there the id alone decides.
    EXPECT_TRUE(IsSplitPeriodCell(1, true, u"UppskjutenSkattSkillnaderSkatteskuldTemporarSkillnad"));
    EXPECT_TRUE(IsSplitPeriodCell(3, false, u"UppskjutenSkattSkillnaderSkatteskuldTemporarSkillnad"));
    EXPECT_FALSE(IsSplitPeriodCell(3, true, u"UppskjutenSkattSkillnaderSkatteskuldTemporarSkillnad"));
    EXPECT_TRUE(IsSplitPeriodCell(4, false, u"LanderfordelningMedelantaletAnstalldaMan"));
    EXPECT_FALSE(IsSplitPeriodCell(1, true, u"Annat"));
}

} // namespace
