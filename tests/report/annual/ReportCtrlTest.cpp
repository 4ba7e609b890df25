/*
 * Runs the report controller against files: choosing and loading a template, saving and opening
 * the data file, importing and exporting, and bringing template rubrics into a report. Tests of
 * failure compare the file and the modified mark before and after, and read the message from a
 * scripted user, whose answer must be set before the call that asks. Later tests cover what the
 * controller works out from the report, its note numbers and field values, and what it stores back
 * into the company details.
 */
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "report/annual/control/StatementLink.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/statements/fixtures/TestStatements.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

const QString twoWordings = R"(\RUB1 "A" \HJÄLPTEXT Hjälp\TEXTSLUT
    \ALT "ett" \K2ALT \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \RAD "Kassa" "#B1910#"
    \ALT "två" \K2ALT \BRÖDTEXT Text\TEXTSLUT)";

struct ReportCtrl : testing::Test, TestReport {
    // The hook is not part of the fixture's own state. Cleared here, also after an ASSERT that
    // ended the test early, it cannot make file steps fail in the tests that follow.
    ~ReportCtrl() override { SetFileFaultHook({}); }

    // Leaves a saved report without a modified mark. Opening a closing that has no data file
    // succeeds but gives no document; ticking the first compared rubric and synchronising creates
    // it.
    void CreateReport()
    {
        InstallTemplate(twoWordings);
        ASSERT_TRUE(ctrl.Open());
        ASSERT_EQ(ctrl.GetDataDoc(), nullptr);
        ctrl.Compare().Rows().front().selected = true;
        ctrl.SyncWithTemplate();
        ASSERT_TRUE(ctrl.SaveIfModified());
    }
    CRepTabell& Table() { return *Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0); }

    const QString dataPath = books.closing.MakeBinFolderPath("ArDok.bin");
};

TEST_F(ReportCtrl, ChoosesTheTemplate)
{
    EXPECT_EQ(GetTemplateFileName(books.closing, RuleSet::K2), "ardokk2from2016.mal");
    EXPECT_EQ(GetTemplateFileName(books.closing, RuleSet::K3), "ardokk3.mal");
    EXPECT_EQ(GetTemplateFileName(books.closing, RuleSet(1)), "ardokk.mal");
    // A K2 year that begins in 2015 takes the older template although it ends in 2016. The digital
    // flag then gives K2 another template, but not K2AnnualAccounts.
    books.SetYear(0, u"2015-07-01", u"2016-06-30");
    EXPECT_EQ(GetTemplateFileName(books.closing, RuleSet::K2), "ardokk2.mal");
    books.closing.digitalClosing = true;
    EXPECT_EQ(GetTemplateFileName(books.closing, RuleSet::K2), "ardokk2digital.mal");
    EXPECT_EQ(GetTemplateFileName(books.closing, RuleSet::K2AnnualAccounts), "ardokk2from2016.mal");
}

TEST_F(ReportCtrl, AnEditIsSavedAndOpenedAgain)
{
    CreateReport();
    EXPECT_FALSE(ctrl.IsDataModified());
    Table().GetRow(0)->SetCellText(1, "500", books.closing);
    ASSERT_TRUE(CReportCtrl(books).LoadTemplateWithNewData());
    EXPECT_TRUE(ctrl.IsDataModified()) << "another controller must not clear the mark";
    ASSERT_TRUE(ctrl.SaveIfModified());

    // A second controller has only the file to go by. It finds the typed 500, the wording still
    // known as edited and both alternatives, and opening alone marks nothing as modified.
    CReportCtrl again(books);
    ASSERT_TRUE(again.Open());
    CReportRub& rubric = *again.GetDataDoc()->GetRubricAt(0);
    EXPECT_EQ(rubric.GetCurrentAlt()->GetTable(0)->GetCellText(1, 0), "500");
    EXPECT_TRUE(rubric.IsCurrentAltModified());
    EXPECT_EQ(rubric.GetAltCount(), 2);
    EXPECT_FALSE(again.IsDataModified());
}

TEST_F(ReportCtrl, AFailedSaveKeepsTheOldFileAndTheMark)
{
    CreateReport();
    const QByteArray before = ReadTestFile(dataPath);
    Table().SetCellText(0, 0, "Ω", books.closing);
    EXPECT_FALSE(ctrl.SaveIfModified());
    EXPECT_TRUE(User().LastText().contains("Ω"));

    // Bank can be stored where Ω could not, so this time only the hook, which makes the write step
    // fail, stops the save.
    Table().SetCellText(0, 0, "Bank", books.closing);
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    EXPECT_FALSE(ctrl.SaveIfModified());
    EXPECT_EQ(User().LastText(), "Datafil kunde ej skrivas ut p g a full disk.");
    EXPECT_EQ(ReadTestFile(dataPath), before);
    EXPECT_TRUE(ctrl.IsDataModified());
}

TEST_F(ReportCtrl, ADamagedFileIsKeptOrSetAside)
{
    InstallTemplate(twoWordings);
    // An empty data file counts as damaged. Nej leaves it in place and the opening fails; Ja sets
    // it aside under the next free number, ArDok2.bi_ because ArDok1.bi_ is taken, and opens
    // without a report.
    WriteTestFile(dataPath, "");
    WriteTestFile(books.closing.MakeBinFolderPath("ArDok1.bi_"), "old");

    User().Answer(u"Nej");
    EXPECT_FALSE(ctrl.Open());
    EXPECT_TRUE(FileExists(dataPath));

    User().Answer(u"Ja");
    EXPECT_TRUE(ctrl.Open());
    EXPECT_FALSE(FileExists(dataPath));
    EXPECT_TRUE(FileExists(books.closing.MakeBinFolderPath("ArDok2.bi_")));
    EXPECT_EQ(ctrl.GetDataDoc(), nullptr);
}

TEST_F(ReportCtrl, ARefusedImportLeavesTheReport)
{
    CreateReport();
    books.company.Ort = u"Falun";
    // One text for each ground of refusal: a rule set other than the closing's, rubrics that
    // cannot be parsed, and a template in place of a data file.
    const std::pair<QString, QString> cases[] = {{R"(\DATAFIL "" "" \K3VALLKOR \FÄLTDEF "Ort" "Mora")", "är inte anpassad för K2"},
                                                 {R"(\DATAFIL "" "" \K2VALLKOR \RUB1 \RUB1)", "Fel i mallfilen."},
                                                 {R"(\MALLFIL \K2VALLKOR \FÄLTDEF "Ort" "Mora")", "av fel typ"}};
    for (const auto& [text, message] : cases) {
        EXPECT_FALSE(ctrl.ImportData(WriteFile(u"in.usr", R"(\FORMATVERSION "1" )" + text)).imported);
        EXPECT_TRUE(User().LastText().contains(message)) << User().LastText();
    }
    EXPECT_FALSE(ctrl.ImportData(folder.Path(u"missing.usr")).imported);
    EXPECT_EQ(User().LastText(), "Importfilen hittades inte.");
    EXPECT_EQ(Outline(Data()), "A");
    EXPECT_EQ(books.company.Ort.GetText(), "Falun"); // reading a file sets no company field
}

TEST_F(ReportCtrl, AnExportCarriesWordingAndNoteLinksButNoAmountsOrCompanyFields)
{
    Statements statements(books);
    LoadOutline(statements.balanceSheet, {"1 R Kassa"});
    StatementRow& cash = *statements.FindRowByText(u"Kassa");
    cash.noteReference = "@kassa";
    const StatementLink link(ctrl, statements);
    // %1 becomes the id of the cash row. On export that id goes out as the row's reference,
    // @kassa, while 999 stays a plain number.
    ASSERT_TRUE(ReadData(QString(R"(\RUB1 "A" \NOTDEF "%1,2000000001,999" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP ""
        \RAD "Summa" "1000" \RAD "#Bild1j#,100" "#B1910#" \FÄLTDEF "Ort" "Mora" \FÄLTDEF "Antal anst" "99")")
                             .arg(cash.GetId())));

    const auto exported = ctrl.ExportData(folder.Path(u"out.usr"));
    EXPECT_TRUE(exported.written && exported.picturesLeftOut);
    EXPECT_TRUE(folder.Read(u"out.usr").contains(R"("@kassa, @2000000001, 999")"));

    // The row gets another id before the import, so the 77 found in the note can only come from
    // looking up @kassa.
    cash.id = 77;
    books.company.Ort = u"Falun";
    books.company.KvinnorNuv = u"2";
    books.company.ManNuv = u"3";
    ASSERT_TRUE(ctrl.ImportData(folder.Path(u"out.usr")).imported);
    EXPECT_EQ(Table().GetCellText(0, 0), "Summa");
    // The typed 1000 did not travel with the file, whereas the formula in the row below did.
    EXPECT_EQ(Table().GetCellText(1, 0), "");
    EXPECT_EQ(Table().GetCellText(1, 1), "#B1910#");
    EXPECT_EQ(Data().GetRubricAt(0)->noteDef.GetIdText(), "77, 2000000001, 999");
    EXPECT_EQ(statements.notes->GetNoteNumbersReferencing(77), QList{1});
    EXPECT_EQ(ctrl.RefreshFields().GetFieldValueByName("Ort"), "Falun");
    EXPECT_EQ(ctrl.RefreshFields().GetFieldValueByName("Antal anst"), "5") << "this company's employees, not the file's";
}

TEST_F(ReportCtrl, AddsSelectedRubricsInTheirTemplatePlaces)
{
    ASSERT_TRUE(LoadTemplate(R"(\RUB1 "A" \RUB1 "B" \RUB2 "b" \RUB1 "C" \HJÄLPTEXT h\TEXTSLUT \RUB3 "c" \RUB1 "D" \STATUS "0")"));
    ASSERT_TRUE(ReadData(R"(\RUB1 "Egen" \RUB1 "C" \RUB1 "d" \STATUS "0")"));
    for (CRepDiffRub& row : ctrl.Compare().Rows())
        row.selected = true;
    // GetComparison gives the comparison that already holds the ticks set above. The child b is
    // not ticked, so B arrives without it.
    ctrl.GetComparison().Rows()[2].children.At(0)->selected = true;

    // With TemplateParts the missing A, B and D come in, and c waits for the full call, which
    // returns it. D is added beside the report's own d: here names that differ in case are
    // different rubrics.
    EXPECT_EQ(ctrl.SyncWithTemplate(AddScope::TemplateParts), nullptr);
    EXPECT_EQ(Outline(Data()), "A B Egen C D d");
    EXPECT_EQ(ctrl.SyncWithTemplate()->name, "c");
    EXPECT_EQ(Outline(Data()), "A B Egen C(c) D d");
    EXPECT_EQ(Data().FindRubricByName(u"C")->helpText, "h");
}

TEST_F(ReportCtrl, NumbersNotesInDocumentOrder)
{
    ASSERT_TRUE(ReadData(
        R"(\RUB1 "N" \RUB2 "Not Skatt" \NOTDEF "5" \DOCID "S1" \RUB3 "b" \NOTDEF \RUB2 "c" \NOTDEF "6,5" \DOCID "S3" \STATUS "0")"));
    // The three rubrics with NOTDEF are numbered 1, 2 and 3 as they stand, also b, which names no
    // row. Row 5 is named by the first and the last.
    EXPECT_EQ(ctrl.RefreshNotes().GetNoteNumbersReferencing(5), (QList{1, 3}));
    // The rubric's name begins with Not itself, which is dropped so that the title does not say it
    // twice.
    EXPECT_EQ(GetNoteChoices(ctrl).front().title, "Not 1  Skatt");
    EXPECT_EQ(GetNoteChoices(ctrl).size(), 3);
    EXPECT_FALSE(ctrl.IsDataModified());

    // Deleting the first note takes its child b along, so c goes from 3 to 1. Ids are looked up
    // without regard to case, and one that is gone gives an empty text.
    Data().GetRubricAt(0)->DeleteRubricAt(0);
    EXPECT_EQ(ctrl.RefreshNotes().GetNoteNumberText("s3"), "1");
    EXPECT_EQ(ctrl.RefreshNotes().GetNoteNumberText("S1"), "");
}

TEST_F(ReportCtrl, ResolvesAndStoresFields)
{
    for (const char16_t* name : {u"Berg", u"Dal"}) {
        CStyrelseKontakt& member = books.company.Board.Add({});
        member.firstName = u"Eva";
        member.lastName = name;
        member.role = BoardRole::Member;
    }
    // Of two definitions whose names differ only in case the first holds, and the company's real
    // name goes before the Fel given here.
    ASSERT_TRUE(ReadData(R"(\FÄLTDEF "Ort" "Mora" \FÄLTDEF "ORT" "Sala" \FÄLTDEF "Företagsnamn" "Fel")"));
    CArFieldMan& fields = ctrl.RefreshFields();
    EXPECT_EQ(fields.GetFieldValueByName("ort"), "Mora");
    EXPECT_EQ(fields.GetFieldValueByName("Företagsnamn"), "Provbolaget AB");
    EXPECT_EQ(fields.GetFieldValueByName("Styrelseledamot 2"), "Eva Dal");
    EXPECT_EQ(fields.GetFieldValueByName("Styrelseledamot 3"), std::nullopt);
    EXPECT_FALSE(fields.IsDocumentField(u"Adress"));

    fields.SetDocumentFieldValueByName(u"Ort", "Falun");
    // Storing writes the value both to the report's field table and to the company details.
    EXPECT_EQ(ctrl.StoreFields(), 2);
    EXPECT_EQ(Data().fieldTable.GetValue(u"Ort"), "Falun");
    EXPECT_EQ(books.company.Ort.GetText(), "Falun");

    // An imported report's field becomes the closing's, which cannot hold a longer text than its data file stores.
    fields.SetDocumentFieldValueByName(u"Ort", "Falun" + QString(70'000, u'x'));
    ctrl.StoreFields();
    // The limit holds for the whole text: Falun takes 5 of the 65 535 characters, which leaves 65
    // 530 for the rest.
    EXPECT_EQ(books.company.Ort.GetText(), "Falun" + QString(65'535 - 5, u'x'));
    EXPECT_TRUE(User().LastText().startsWith("En text var längre än de 65\u00A0535 tecken som ett vallkor kan spara och har kortats:\n\n"
                                             "Ort: \"Falunxxx"));
}

} // namespace
namespace {

// A report whose every rubric has been removed is saved and exported as a file that reads again, where the next opening called it
// damaged and offered to empty it, and its import stopped with "Fel i mallfilen.".
TEST_F(ReportCtrl, AReportOfNoRubricsOpensAndImportsAgain)
{
    ASSERT_TRUE(ctrl.Open());
    ASSERT_TRUE(ctrl.LoadTemplateWithNewData()) << "the shipped template";
    ctrl.Compare().Rows().front().selected = true;
    ctrl.SyncWithTemplate();
    // The footer outlives the rubric deleted below, so the later checks can tell this report, read
    // back, from a new and empty one.
    Data().pageFooter = QStringLiteral("Sidfot");
    ASSERT_TRUE(Data().DeleteRubricAt(0));
    ASSERT_EQ(Data().GetRubricCount(), 0);
    ASSERT_TRUE(ctrl.SaveIfModified());

    CReportCtrl again(books);
    ASSERT_TRUE(again.Open());
    EXPECT_TRUE(User().boxes.empty()) << User().LastText();
    ASSERT_NE(again.GetDataDoc(), nullptr);
    EXPECT_EQ(again.GetDataDoc()->pageFooter, "Sidfot");

    ASSERT_TRUE(again.ExportData(folder.Path(u"out.usr")).written);
    EXPECT_TRUE(ctrl.ImportData(folder.Path(u"out.usr")).imported) << User().LastText();
    EXPECT_EQ(Data().pageFooter, "Sidfot");
}

} // namespace
