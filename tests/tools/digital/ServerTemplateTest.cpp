// The server-template generator: labels, document statements and table methods, on the digital template of the fixtures and the
// example company's statements.

#include "ServerTemplate.h"
#include "DigitalInputs.h"

#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

class ServerTemplate : public testing::Test {
protected:
    void SetUp() override
    {
        ResetServerTemplateState();
        closing.books.closing.SetDigitalClosing(true);
    }

    ExampleClosing closing;
    const DigitalInputs inputs;
};

QStringList Lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

TEST_F(ServerTemplate, Labels)
{
    CVisitorServerTemplate generator(closing);
    EXPECT_EQ(generator.GetLabelReference(u"Omsättning"_qs), "TemplateK2.Diar_lbl_NetSales");
    EXPECT_EQ(generator.GetLabelReference(u"Omsättning"_qs), "TemplateK2.Diar_lbl_NetSales") << "the same text, the same label";
    EXPECT_EQ(generator.GetLabelReference(u"Försäljning"_qs), "TemplateK2.Diar_lbl_NetSalesX");
    EXPECT_EQ(generator.GetLabelReference(u"Övriga rörelseintäkter"_qs), "TemplateK2.Diar_lbl_OvrigaRorelseintakter");
    EXPECT_EQ(generator.GetLabelReference(u"Text1\r\nText2"_qs), "TemplateK2.Diar_lbl_FirstSecond");
    EXPECT_EQ(generator.GetLabelReference(u"Övriga\r\nrörelseintäkter"_qs), "TemplateK2.Diar_lbl_OvrigaRorelseintakter")
        << "an untranslated text's line break stays out of its name";
    EXPECT_EQ(generator.GetLabelReference(u"  "_qs), "TemplateK2.Diar_lbl_EmptyString");
    EXPECT_EQ(generator.GetLabelReference(u"#AKTÅRRR#"_qs), "TemplateK2.Diar_lbl_Financialyearzeroperiod");
    EXPECT_EQ(generator.GetLabelReference(u"Företagsnamn"_qs), "TemplateK2.Diar_lbl_Foretagsnamn");
    EXPECT_EQ(
        Lines(generator.GetSwedishLabelList()),
        (QStringList{"Diar_lbl_EmptyString\t", "Diar_lbl_Year\tÅr", "Diar_lbl_NetSales\tOmsättning", "Diar_lbl_NetSalesX\tFörsäljning",
                     "Diar_lbl_OvrigaRorelseintakter\tÖvriga rörelseintäkter", "Diar_lbl_FirstSecond\tText1 Text2",
                     "Diar_lbl_Financialyearzeroperiod\t#FinancialYearZeroPeriod#", "Diar_lbl_Foretagsnamn\t#CompanyName#"}));
    EXPECT_EQ(Lines(generator.GetEnglishLabelList())[3], "Diar_lbl_NetSalesX\tNet sales");
    EXPECT_EQ(Lines(generator.GetEnglishLabelList())[4], "Diar_lbl_OvrigaRorelseintakter\t");
    EXPECT_EQ(SanitizeLabelText(u"(Å-ä:ö, #1/2.) [x%]+?"_qs), "Aao 12 x");
    EXPECT_EQ(CapitalizeWords(u"net\tsales of  goods"_qs), "Net\tSalesOfGoods");
}

TEST_F(ServerTemplate, TheDocuments)
{
    const QStringList documents = Lines(GenerateServerTemplate(1, closing));
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    EXPECT_EQ(documents.mid(0, 10),
              (QStringList{"template.Documents.Add(AnnualReportTemplateManager.CreateDocument(", "\"S0010\",",
                           "AnnualReportDocumentType.CoverPage,", "TemplateK2.Diar_lbl_ForsattsbladArsredovisning, ", "string.Empty,",
                           "new AnnualReportDocumentPart[]", "{", "this.GetTableS0010()", "}));", ""}));
    // The contents are left out; a sub-document names its parent; the texts join the parts.
    EXPECT_FALSE(documents.contains(u"\"S0040\","_qs));
    const qsizetype general = documents.indexOf(u"\"AllmantVerksamheten\","_qs);
    ASSERT_GE(general, 0);
    EXPECT_EQ(documents[general + 3], "\"ForvaltningsberattelseAbstract\",");
    EXPECT_EQ(documents[general + 6], "AnnualReportTemplateManager.GetTextBlockPart(\"AllmantVerksamheten\", string.Empty, string.Empty)");
    const qsizetype disposition = documents.indexOf(u"\"ForslagDispositionAbstract\","_qs);
    EXPECT_EQ(documents.mid(disposition + 6, 3),
              (QStringList{"this.GetTableForslagDispositionAbstract(),",
                           "AnnualReportTemplateManager.GetTextBlockPart(\"StyrelsensYttrandeVinstutdelning\", string.Empty, string.Empty)",
                           "}));"}));
    const qsizetype empty = documents.indexOf(u"\"ForvaltningsberattelseAbstract\","_qs);
    EXPECT_EQ(documents.mid(empty + 4, 4), (QStringList{"new AnnualReportDocumentPart[]", "{", "", "}));"})) << "a document without parts";
}

TEST_F(ServerTemplate, TheTableMethods)
{
    const QString methods = GenerateServerTemplate(2, closing);
    const QStringList lines = Lines(methods);
    const auto method = [&lines](QStringView name) {
        return lines.indexOf(QStringLiteral("private AnnualReportDocumentPart GetTable") + name.toString() + QStringLiteral("()"));
    };

    const qsizetype note = method(u"NotMateriellaAnlaggningstillgangar");
    ASSERT_GE(note, 0);
    EXPECT_EQ(
        lines.mid(note, 11),
        (QStringList{
            "private AnnualReportDocumentPart GetTableNotMateriellaAnlaggningstillgangar()", "{",
            "List<NoteTableRowHelper> texts = new List<NoteTableRowHelper>", "{",
            "new NoteTableRowHelper(TemplateK2.Diar_lbl_AckumuleradeAnskaffningsvarden, \"\"),",
            "new NoteTableRowHelper(TemplateK2.Diar_lbl_IngaendeAnskaffningsvarden, \"AnskaffningsvardenIngaende\", true),",
            "new NoteTableRowHelper(TemplateK2.Diar_lbl_Inkop, \"ForandringAnskaffningsvardenInkop\"),",
            "new NoteTableRowHelper(ContentType.GrandSum, TemplateK2.Diar_lbl_RedovisatVarde, \"MateriellaAnlaggningstillgangar\")", "};",
            "return AnnualReportTemplateManager.GetStandardTable3Column(\"NotMateriellaAnlaggningstillgangar\", texts, string.Empty);",
            "}"}));
    const qsizetype tuple = method(u"InnehavAndelarKoncernforetagTuple");
    EXPECT_EQ(lines.mid(tuple + 4, 3),
              (QStringList{"new TupleColumnHelper(ContentType.Text, TemplateK2.Diar_lbl_ForetagetsNamn, \"ForetagetsNamn\"),",
                           "new TupleColumnHelper(ContentType.Text, TemplateK2.Diar_lbl_Sate, \"ForetagetsSate\"),",
                           "new TupleColumnHelper(ContentType.Amount, TemplateK2.Diar_lbl_BokfortVarde, \"BokfortVarde\")"}));
    // The change in equity: its columns, then its rows with the element names of their cells.
    const qsizetype equity = method(u"ForandringEgetKapitalAbstract");
    ASSERT_GE(equity, 0);
    const QString closingRow = "new ChangeEquityRowHelper(ContentType.GrandSum, TemplateK2.Diar_lbl_BeloppVidAretsUtgang, "
                               "\"Aktiekapital\", null, null, null, null, null, null)";
    EXPECT_EQ(
        lines.mid(equity + 2, 17),
        (QStringList{
            "List<ChangeEquityColumnHelper> columns = new List<ChangeEquityColumnHelper>", "{",
            "new ChangeEquityColumnHelper(ContentType.Text, TemplateK2.Diar_lbl_EmptyString),",
            "new ChangeEquityColumnHelper(ContentType.Amount, TemplateK2.Diar_lbl_Aktiekapital),",
            "new ChangeEquityColumnHelper(ContentType.Amount, TemplateK2.Diar_lbl_Reservfond),",
            "new ChangeEquityColumnHelper(ContentType.Amount, TemplateK2.Diar_lbl_Uppskrivningsfond),",
            "new ChangeEquityColumnHelper(ContentType.Amount, TemplateK2.Diar_lbl_Overkursfond),",
            "new ChangeEquityColumnHelper(ContentType.Amount, TemplateK2.Diar_lbl_BalanseratResultat),",
            "new ChangeEquityColumnHelper(ContentType.Amount, TemplateK2.Diar_lbl_ProfitForTheYear),",
            "new ChangeEquityColumnHelper(ContentType.Amount, TemplateK2.Diar_lbl_Totalt)", "};", "",
            "List<ChangeEquityRowHelper> rows = new List<ChangeEquityRowHelper>", "{",
            "new ChangeEquityRowHelper(TemplateK2.Diar_lbl_IngaendeEgetKapital, \"Aktiekapital\", null, null, null, null, null, null, true),",
            closingRow, "};"}));
    // A layout that the server does not know.
    const qsizetype unknown = method(u"FyraKolumner");
    EXPECT_EQ(lines.mid(unknown, 4), (QStringList{"private AnnualReportDocumentPart GetTableFyraKolumner()", "{", "return null;", "}"}));
    EXPECT_TRUE(methods.contains(u"return AnnualReportTemplateManager.GetMultiyearReviewTable(\"Flerarsoversikt\", texts, string.Empty);"));
    EXPECT_TRUE(methods.contains(
        u"return AnnualReportTemplateManager.GetStandardTable2Column(\"ForslagDispositionAbstract\", texts, string.Empty);"));
    EXPECT_TRUE(methods.contains(u"return AnnualReportTemplateManager.GetStandardTable1Column(\"S0010\", texts, string.Empty);"));

    // The income statement from the closing's statement: the first sum after data rows is a sum, the one right after it a sum of sums.
    const qsizetype income = method(u"ResultatrakningKostnadsslagsindeladAbstract");
    ASSERT_GE(income, 0);
    EXPECT_EQ(lines[income + 2], "List<BSISRowHelper> rows = new List<BSISRowHelper>");
    EXPECT_EQ(
        lines[income + 4],
        "new BSISRowHelper(TableRowType.Data, TemplateK2.Diar_lbl_Resultatrakning, \"ResultatrakningKostnadsslagsindeladAbstract\"),");
    EXPECT_TRUE(methods.contains(u"TableRowType.Sum, "));
    EXPECT_TRUE(methods.contains(u"new BSISRowHelper(TableRowType.Data, TemplateK2.Diar_lbl_NetTurnover, \"Nettoomsattning\"),"));
    EXPECT_FALSE(methods.contains(u"\"RorelseresultatAbstract\""));
    EXPECT_TRUE(methods.contains(u", \"AretsResultat\", OverridePrintProperty.BoldWithSumLine)\r\n};"));
}

TEST_F(ServerTemplate, TheWholeFileAndItsListing)
{
    const QString file = GenerateServerTemplate(3, closing);
    EXPECT_TRUE(
        file.startsWith(u"//------------------------------------------------------------------------------\r\n// <auto-generated>\r\n"));
    EXPECT_TRUE(file.contains(u"[global::System.CodeDom.Compiler.GeneratedCodeAttribute(\"Kelvo Vallkor 2026.1  "));
    EXPECT_TRUE(file.contains(u"\", \"2026-03-16 K2(2017-09-30)\")]\r\npublic class TemplateGenerator2018K2\r\n"));
    // Two empty lines before the end of the main method, and one after it.
    EXPECT_TRUE(file.contains(u"}));\r\n\r\n\r\nreturn template;\r\n}\r\n\r\nprivate AnnualReportDocumentPart GetTableS0010()"));
    EXPECT_TRUE(file.endsWith(u"}\r\n}\r\n}"));

    const QString listing = GenerateServerTemplate(4, closing);
    EXPECT_TRUE(listing.startsWith(
        u"\r\nFörsättsblad årsredovisning\r\n\r\nstring[] resourceNames =\r\n{\r\n\"Diar_lbl_Arsredovisning\", \"Diar_lbl_Foretagsnamn\"\r\n};\r\n"));
    EXPECT_TRUE(listing.contains(u"string[] diarElementIds =\r\n{\r\nnull, \"AnskaffningsvardenIngaende\", "));
    EXPECT_TRUE(listing.contains(
        u"\r\nFyra kolumner\r\n\r\nstring[] resourceNames =\r\n{\r\n\r\n};\r\n\r\n\r\nstring[] diarElementIds =\r\n{\r\n\r\n};\r\n"));
    EXPECT_EQ(GenerateServerTemplate(5, closing), "Felvärde på inparam");
    EXPECT_EQ(GenerateServerTemplateList(2, closing), GenerateServerTemplate(-2, closing));
}

TEST_F(ServerTemplate, NeedsDigitalSubmissionChosen)
{
    // Paper chosen after the report was built on the digital template: the flag of that template stays set.
    closing.books.closing.digitalSubmission = false;
    ASSERT_TRUE(closing.books.closing.digitalClosing);
    EXPECT_EQ(GenerateServerTemplate(3, closing), "");
    EXPECT_EQ(User().LastText(), "Måste vara ett digitalt valklor. Annars får man fel BrRr fil.");
}
