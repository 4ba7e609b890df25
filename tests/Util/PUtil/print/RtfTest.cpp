/*
 * Checks the RTF that CPrintDataRTF writes, and that a report still prints on paper afterwards.
 * Body opens a file, notes its length, prints and returns the bytes added since, so the
 * expectations leave out the document head. Columns become tab stops, or table cells while table
 * columns are set, as shares of a text width of 9026 twips: column 60 is 5416. The last tests
 * export whole files, convert one to PDF and force failures.
 */
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/pdf/OfficeApp.h"
#include "Util/PUtil/print/rtf/PRTFFile.h"
#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "support/Printers.h"
#include "support/TestFiles.h"

namespace {

using Report = Printable<CPrintDataRTF>;
using Result = CPrintDataRTF::RtfResult;

// What the content writes, without the document around it.
QByteArray Body(const std::function<void(CPrintDataRTF&)>& content)
{
    const TempFolder folder;
    Report report(content);
    // A failing ASSERT returns without a value, which this function cannot do, hence EXPECT.
    EXPECT_TRUE(report.OpenRtf(folder.Path(u"a.rtf")));
    const qsizetype start = report.GetRtfFile()->GetBytes().size();
    report.Print(0);
    return report.GetRtfFile()->GetBytes().mid(start).replace("\r\n", "|");
}

void PrintTable(CPrintDataRTF& out)
{
    out.SetTableColumns({0, 60, 100});
    out.PrintTextAt(0, "Kassa");
    out.PrintTextRight(100, "10", NewLine::Yes);
    out.PrintTextAt(0, "Bank", NewLine::Yes);
    // The empty list ends the table, so that what is printed next becomes ordinary paragraphs
    // again.
    out.SetTableColumns({});
}

TEST(Rtf, WritesALineAsAParagraphWithTabStops)
{
    // The unknown font name gets Arial's number. Size 12 is written as \fs24, in half points, and
    // both lines after SetFont carry bold and italic, hence two matches.
    EXPECT_EQ(Body([](CPrintDataRTF& out) {
                  out.PrintTextAt(0, "a");
                  out.PrintTextAt(60, "b");
                  out.SetFont("Finns Inte", 12, FontStyle::Bold | FontStyle::Italic);
                  out.PrintTextRight(100, "c", NewLine::Yes);
                  out.PrintTextCentered(0, 100, "d", NewLine::Yes);
                  EXPECT_EQ(out.GetFontNumber("Finns Inte"), out.GetFontNumber("arial"));
              }).count(R"(\fs24 {\b\i )"),
              2);
    EXPECT_EQ(Body([](CPrintDataRTF& out) {
                  out.PrintTextAt(0, "{å\\}\t\r\nΩ\r\n");
                  out.PrintTextAt(60, "b");
                  out.PrintTextRight(100, "c", NewLine::Yes);
              }),
              R"({\tx5416\tqr\tx9026 {\f0\fs20 \'7b\'e5\'5c\'7d\'09\par |\u937?\tab b\tab c\par }}|)");
}

// A font set after a text opens the next cell at the same column, so that the text that follows stands there, not at the margin.
TEST(Rtf, ACellOpenedByAFontKeepsTheColumn)
{
    const QByteArray body = Body([](CPrintDataRTF& out) {
        out.PrintTextAt(60, "a");
        out.SetFont("Arial", 12, FontStyle::Bold);
        out.PrintText("b", NewLine::Yes);
    });
    EXPECT_TRUE(body.startsWith(R"({\tx5416\tx5416 \tab {\f0\fs20 a\tab })")) << body.constData();
}

TEST(Rtf, AWrappedTextCellKeepsItsOwnFontAfterOtherCells)
{
    const QByteArray body = Body([](CPrintDataRTF& out) {
        out.PrintTextAt(0, "Not");
        out.AddTextCell("Fordringar", "Arial", 12, 60, 100, FontStyle::Bold);
    });
    EXPECT_TRUE(body.contains(R"(\fs24 {\b Fordringar)")) << body.constData();
}

TEST(Rtf, WritesTablesUnlessTheyAreSwitchedOff)
{
    // The row layout is written once and serves both rows. "Bank" has no amount but still gets a
    // second \cell, so that its cells match the layout.
    EXPECT_EQ(Body(PrintTable), R"(\trowd \cellx5416 \cellx9026 \intbl|{{\f0\fs20 \ql Kassa\cell \qr 10\cell }{\row}|)"
                                R"({}{\f0\fs20 \ql Bank\cell \cell }{\row}|}\pard{|)");
    // Without tables the same columns fall back to tab stops, with a right-aligned one for the
    // amount.
    WriteSettingInt(u"RTFTable", 0);
    EXPECT_EQ(Body(PrintTable), R"({\tqr\tx9026 {\f0\fs20 Kassa\tab 10\par }}|{\f0\fs20 Bank\par }|)");
}

TEST(Rtf, OpensInLibreOfficeAndPrintsOnPaperAgain)
{
    Report table(PrintTable);
    Report report([&](CPrintDataRTF& out) {
        out.PrintTextCentered(0, 100, "Årsredovisning");
        out.NewPage();
        // Opening and closing a table without any text in it must not upset the braces or the
        // pages.
        out.SetTableColumns({0, 100});
        out.SetTableColumns({});
        // Lends the report's output to the table for one Print call, so that its rows land in the
        // middle of the report.
        table.AttachOutput(out);
        table.Print(0);
        table.DetachOutput();
        out.PrintTextAt(0, "Summa");
        out.PrintTextRight(100, "10", NewLine::Yes);
    });
    const TempFolder folder;
    ASSERT_EQ(report.ExportRtf(folder.Path(u"-år.rtf"), "Ö {&} \\ AB", "559999-0016"), Result::Written);
    const QByteArray rtf = folder.Read(u"-år.rtf");
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));

    ASSERT_TRUE(CPWordApp().ConvertToPdf(folder.Path(u"-år.rtf"), folder.Path(u"år.pdf"))) << LoggedText();
    // The page head with name, page number and organisation number is left out on the title page,
    // and the page after it counts as 1.
    EXPECT_THAT(PdfPageTexts(folder.Path(u"år.pdf")),
                testing::ElementsAre("Årsredovisning", "Ö {&} \\ AB 1 559999-0016 Kassa 10 Bank Summa 10"));
    // The same object prints on paper after the export and without the page head, so the export
    // must not leave it in RTF mode.
    EXPECT_EQ(PrintedLines(report), (PageLines{{"Årsredovisning"}, {"Kassa | 10", "Bank", "Summa | 10"}}));
}

TEST(Rtf, ReportsFailuresAndKeepsTheOlderFile)
{
    const TempFolder folder;
    Report report(PrintTable);
    EXPECT_EQ(report.ExportRtf(folder.Path(u"saknas/a.rtf"), "AB", {}), Result::CannotCreate);
    const QString path = folder.Write(u"a.rtf", "gammal");
    // Makes the write steps fail. The older text has to survive that, so new bytes must not
    // replace it before they have all been written.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    EXPECT_EQ(report.ExportRtf(path, "AB", {}), Result::WriteFailed);
    EXPECT_EQ(folder.Read(u"a.rtf"), "gammal");
    EXPECT_FALSE(report.IsRtf());
}

} // namespace
