/*
 * Provides input shared by the K3 tests. Small helpers print the nested XML of a template
 * definition, and constants hold one worked example whose parts are tied together by recurring
 * ids. ExampleInputs() turns the constants other than the definition into builder inputs in
 * memory, while WriteExampleInputs() puts the texts on disk and returns matching arguments. The
 * constants are initialised in the order they stand here, so one that uses another must come after
 * it.
 */
#include "K3Fixture.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"

#include <gtest/gtest.h>

QString DefinitionDocument(QStringView id, QStringView type, QStringView header, int level, const QString& parts)
{
    // Values are inserted without escaping, which parts needs because it is markup already. A
    // header containing an ampersand or angle bracket must therefore be escaped by the caller. The
    // header comes first here, unlike in the parameter list.
    return Format(u"<AnnualReportDocument><Header>%s</Header><DocumentType>%s</DocumentType><Level>%d</Level><Id>%s</Id>"
                  u"<Parts>%s</Parts></AnnualReportDocument>\n",
                  header, type, level, id, parts);
}

QString DefinitionFile(const QString& documents)
{
    return u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfAnnualReportDocument>\n"_qs + documents +
           u"</ArrayOfAnnualReportDocument>\n"_qs;
}

QString Cell(QStringView text, QStringView type, QStringView id)
{
    QString cell = u"<Cell>"_qs;
    // An empty argument leaves the element out altogether. Writing an empty Id element would be
    // different, since the reader lets it replace the id from an earlier cell.
    if (!text.isEmpty())
        cell += Format(u"<Text>%s</Text>", text);
    if (!type.isEmpty())
        cell += Format(u"<CellContentType>%s</CellContentType>", type);
    if (!id.isEmpty())
        cell += Format(u"<Id>%s</Id>", id);
    return cell + u"</Cell>"_qs;
}

QString Row(QStringView type, const QString& cells, QStringView id)
{
    // The row's own Id goes after the cells because the last id read wins. Placed before them, it
    // would lose to a cell with another id and leave the row without a single id.
    return Format(u"<Row><RowType>%s</RowType><Cells>%s</Cells>%s</Row>", type, cells,
                  id.isEmpty() ? QString() : Format(u"<Id>%s</Id>", id));
}

QString Columns(std::initializer_list<QStringView> periods)
{
    QString columns;
    for (const QStringView period : periods)
        columns += Format(u"<Column><ColumnPeriod>%s</ColumnPeriod></Column>", period);
    return u"<Columns>"_qs + columns + u"</Columns>"_qs;
}

QString TablePart(QStringView id, QStringView header, const QString& columns, const QString& rows)
{
    return Format(u"<Part><Header>%s</Header><Id>%s</Id><Table>%s<Rows>%s</Rows></Table></Part>", header, id, columns, rows);
}

QString TextPart(QStringView id, QStringView header)
{
    return Format(u"<Part><Header>%s</Header><Id>%s</Id><TextBlock/></Part>", header, id);
}

QString HeadingPart(QStringView id, QStringView header)
{
    return Format(u"<Part><Header>%s</Header><Id>%s</Id></Part>", header, id);
}

// Must stay above exampleDefinition, which uses it during initialisation. The three slots match
// the text cell and two year cells of AmountRow().
const QString yearColumns = Columns({u"NoPeriod", u"YearZero", u"YearMinusOne"});

QString AmountRow(QStringView text, QStringView id, QStringView type, QStringView rowType)
{
    // Both year cells get the same id and the text cell has none, so the row ends up with one
    // single id.
    return Row(rowType, Cell(text) + Cell({}, type, id) + Cell({}, type, id));
}

// K3DefinitionTest.cpp relies on the number and positions of these documents. The rows get their
// ids in different ways: Ackumulerade anskaffningsvärden has it on the row, as its only cell has
// none, while the DataWithAddRemove row has three different cell ids and so no single id. The sum
// row after it has two cells under four columns, with its id in the second.
const QString exampleDefinition = DefinitionFile(
    DefinitionDocument(u"_Forsattsblad", u"CoverPage", u"Försättsblad", 1, {}) +
    DefinitionDocument(u"Faststallelseintyg", u"Certificate", u"Fastställelseintyg", 1, {}) +
    DefinitionDocument(u"ForvaltningsberattelseAbstract", u"ManagementReport", u"Förvaltningsberättelse", 1,
                       TextPart(u"AllmantVerksamheten", u"Verksamheten") +
                           TablePart(u"Flerarsoversikt", u"Flerårsöversikt", yearColumns,
                                     Row(u"Header", Cell(u"Belopp i kr") + Cell(u"#YEAR_PERIOD#") + Cell(u"#YEAR_PERIOD-1#")) +
                                         AmountRow(u"Nettoomsättning", u"Nettoomsattning") +
                                         AmountRow(u"Soliditet (%)", u"Soliditet", u"DecimalValue"))) +
    DefinitionDocument(u"BalansrakningAbstract", u"BalanceSheet", u"Balansräkning", 1, {}) +
    DefinitionDocument(u"ResultatrakningKostnadsslagsindeladAbstract", u"IncomeStatement", u"Resultaträkning", 1, {}) +
    DefinitionDocument(u"NoterAbstract", u"Notes", u"Noter", 1, {}) +
    DefinitionDocument(
        u"RedovisningsprinciperAbstract", u"Text", u"Redovisningsprinciper", 2,
        HeadingPart(u"RedovisningsprinciperForsaljningVaror", u"Försäljning av varor") +
            TextPart(u"RedovisningsprinciperVarulager", u"Varulager") +
            HeadingPart(u"AvskrivningsprincipMateriellaAnlaggningstillgangarInventarierVerktygInstallationerTuple", u"Inventarier")) +
    DefinitionDocument(u"NotInventarierVerktygInstallationer", u"Note", u"Inventarier, verktyg och installationer", 2,
                       TablePart(u"InventarierVerktygInstallationerAbstract", {}, yearColumns,
                                 Row(u"Header", Cell({}) + Cell(u"#YEAR_LONG_END#") + Cell(u"#YEAR_LONG_END-1#")) +
                                     Row(u"Data", Cell(u"Ackumulerade anskaffningsvärden"),
                                         u"InventarierVerktygInstallationerAnskaffningsvardenAbstract") +
                                     AmountRow(u"Vid årets början", u"InventarierVerktygInstallationerAnskaffningsvarden_Ingaende") +
                                     AmountRow(u"Vid årets slut", u"InventarierVerktygInstallationerAnskaffningsvarden_Utgaende") +
                                     AmountRow(u"Årets avskrivningar", u"InventarierVerktygInstallationerAvskrivningar") +
                                     AmountRow(u"Redovisat värde", u"InventarierVerktygInstallationer", u"Sum", u"Sum"))) +
    DefinitionDocument(
        u"NotErsattningRevisorer", u"Note", u"Ersättning till revisorer", 2,
        TablePart(u"ErsattningRevisorerTuple", {}, Columns({u"NoPeriod", u"NoPeriod", u"YearZero", u"YearMinusOne"}),
                  Row(u"Header", Cell(u"Revisor") + Cell(u"Uppdrag") + Cell(u"#YEAR_PERIOD#") + Cell(u"#YEAR_PERIOD-1#")) +
                      Row(u"DataWithAddRemove",
                          Cell({}, u"Text", u"ErsattningRevisorerNamn") + Cell({}, u"SelectBox", u"ErsattningRevisorerUppdrag") +
                              Cell({}, u"Amount", u"ErsattningRevisorerBelopp") + Cell({}, u"Amount", u"ErsattningRevisorerBelopp")) +
                      Row(u"Sum", Cell(u"Summa") + Cell({}, u"Sum", u"ErsattningRevisorer")))) +
    DefinitionDocument(u"Resultatdisposition_Not", u"Note", u"Resultatdisposition", 2,
                       TextPart(u"ResultatdispositionText", u"Resultatdisposition")) +
    DefinitionDocument(u"UndertecknandeForetradareRevisionspateckningAbstract", u"Signatures", u"Underskrifter", 1, {}) +
    DefinitionDocument(u"_ForvaltningsberattelseInledning", u"Text", u"Inledning", 1, {}));

// The text before the first #START lies outside every section, and the first section has no
// \DOCID. Some \DOCID values, such as BalansrakningAbstract, are ids in exampleDefinition; others,
// such as _Arsstammoprotokoll, are not. The Inventarier section has the same name as a document
// header there but a different id.
const QString exampleSections = QStringLiteral(
    "Text före det första avsnittet\r\n"
    "#START \"Försättsblad\"\r\n"
    "\\FÖRSIDA \"Årsredovisning?\" \\INHTEXT \"Innehåll\" \"Sida\"\r\n"
    "#END\r\n"
    "#START \"Innehållsförteckning\"\r\n"
    "\\RUB1 \"Innehåll\" \"Innehåll\" \\DOCID \"_Innehall\"\r\n"
    "\\ALT \"Innehåll\"\r\n"
    "#END\r\n"
    "#START \"Fastställelseintyg\"\r\n"
    "\\RUB1 \"Fastställelseintyg\" \"Fastställelseintyg\" \\DOCID \"Faststallelseintyg\"\r\n"
    "\\ALT \"Fastställelseintyg\"\r\n"
    "#END\r\n"
    "#START \"Balansräkning\"\r\n"
    "\\RUB1 \"Balansräkning\" \"Balansräkning\" \\FF \\DOCID \"BalansrakningAbstract\"\r\n"
    "\\ALT \"Balansräkning\"\r\n"
    "#END\r\n"
    "#START \"Resultaträkning\"\r\n"
    "\\RUB1 \"Resultaträkning\" \"Resultaträkning\" \\FF \\DOCID \"ResultatrakningKostnadsslagsindeladAbstract\"\r\n"
    "\\ALT \"Resultaträkning\"\r\n"
    "#END\r\n"
    "#START \"Inventarier, verktyg och installationer\"\r\n"
    "\\RUB3 \"Inventarier\" \"Inventarier\" \\DOCID \"AvskrivningsprincipInventarier\"\r\n"
    "\\ALT \"Inventarier\"\r\n"
    "#END\r\n"
    "#START \"Underskrifter\"\r\n"
    "\\RUB1 \"Underskrifter\" \"Underskrifter\" \\DOCID \"UndertecknandeForetradareRevisionspateckningAbstract\"\r\n"
    "\\ALT \"Underskrifter\"\r\n"
    "#END\r\n"
    "#START \"Årsstämmoprotokoll\"\r\n"
    "\\RUB1 \"Årsstämmoprotokoll\" \"Årsstämmoprotokoll\" \\DOCID \"_Arsstammoprotokoll\"\r\n"
    "\\ALT \"Årsstämmoprotokoll\"\r\n"
    "#END\r\n"
    "#START \"Rapport om årsredovisningen\"\r\n"
    "\\RUB1 \"Rapport om årsredovisningen\" \"Rapport om årsredovisningen\" \\DOCID \"_RapportOmArsredovisningen\"\r\n"
    "\\ALT \"Rex - svensk standard\"\r\n"
    "#END\r\n"
    "#START \"Rapport från auktoriserad FAR-konsult\"\r\n"
    "\\RUB1 \"Rapport från auktoriserad FAR-konsult\" \"Rapport från auktoriserad FAR-konsult\" \\DOCID \"_RapportFarKonsult\"\r\n"
    "\\ALT \"Rapport\"\r\n"
    "#END\r\n");

// Empty fields count: the two tabs before 41 put it under NotKopplingar, and with a single tab it
// would land under Grunduppgifter.
const QString exampleMeta = QStringLiteral("Elementnamn\tGrunduppgifter\tNotKopplingar\r\n"
                                           "NotInventarierVerktygInstallationer\t\t41\r\n"
                                           "NotErsattningRevisorer\t\t\r\n");

// A title line precedes the column names. Each account row has seven fields, so empty ones appear
// as consecutive tabs. Accounts 1220 and 1221 share one element, as do 3010 and 3011, which have
// no note criterion.
const QString exampleAccountPlan = QStringLiteral(
    "Referenskontoplan för aktiebolag\n"
    "Ref Account\tBenämning\tAnnualReportK3\tAnnualReportChangesInEquityK3\tAnnualReportAppropriationOfProfitK3\t"
    "Cash flow statementK3\tAnnualReportNoteCriteriaK3\n"
    "1220\tInventarier\tInventarierVerktygInstallationerAnskaffningsvarden\t\t\t\tNotInventarierVerktygInstallationer\n"
    "1221\tInventarier, tillägg\tInventarierVerktygInstallationerAnskaffningsvarden\t\t\t\tNotInventarierVerktygInstallationer\n"
    "1229\tAckumulerade avskrivningar\tInventarierVerktygInstallationerAvskrivningar\t\t\t\tNotInventarierVerktygInstallationer\n"
    "3010\tFörsäljning\tNettoomsattning\t\t\t\t\n"
    "3011\tFörsäljning, tjänster\tNettoomsattning\t\t\t\t\n"
    "6420\tRevision\tErsattningRevisorerBelopp\t\t\t\tNotErsattningRevisorer\n");

// Holds the six accounts of exampleAccountPlan plus 1010, 1230 and 3020, which that plan does not
// list.
const QList<int> exampleBaseChart = {1010, 1220, 1221, 1229, 1230, 3010, 3011, 3020, 6420};

K3BuilderInputs ExampleInputs()
{
    K3BuilderInputs inputs;
    inputs.sections = K3SectionFile(exampleSections);
    // The lambda owns the table through its init capture, so lookups still work after this
    // function has returned.
    inputs.meta = [table = DigitalMetaTable(exampleMeta)](const QString& key, const QString& column) { return table.Lookup(key, column); };
    QString message;
    // EXPECT rather than ASSERT, because the fatal form needs a function that returns void. On
    // failure the message is printed and the inputs are still returned.
    EXPECT_TRUE(ReadReferenceAccountPlan(exampleAccountPlan, inputs.elementAccounts, inputs.noteCriteriaAccounts, message)) << message;
    inputs.baseChart = [] { return exampleBaseChart; };
    return inputs;
}

QList<CK3Dokument> ReadDefinition(const TempFolder& folder, const QString& xml)
{
    QList<CK3Dokument> documents;
    // A failed read is reported without stopping the test and leaves the list empty, so callers
    // check the size or use value(). The bytes are UTF-8 to agree with the declaration
    // DefinitionFile() writes.
    EXPECT_TRUE(ReadK3Template(folder.Write(u"Template-K3.xml", xml.toUtf8()), documents));
    return documents;
}

QStringList WriteExampleInputs(const TempFolder& folder)
{
    // The two txt files go through EncodeText(), while the XML and the account plan are written as
    // UTF-8. The returned list pairs each option with a folder, not a file.
    folder.Write(u"mall/TemplateK3Digital.txt", EncodeText(exampleSections));
    folder.Write(u"mall/Template-K3.xml", exampleDefinition.toUtf8());
    folder.Write(u"mall/Digital_AR_K3_Meta.txt", EncodeText(exampleMeta));
    folder.Write(u"plan/Reference account plan_Aktiebolag_SE_2020 - Reference account plan.tsv", exampleAccountPlan.toUtf8());
    return {u"--mall"_qs, folder.Path(u"mall"), u"--referenskontoplan"_qs, folder.Path(u"plan")};
}
