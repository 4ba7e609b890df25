/*
 * Lays printouts out through a job, sends the recorded pages to a printer, a preview, a PDF file,
 * a joined PDF or a metafile stream, and compares what comes out with what was laid out. Small
 * print items supply the pages: a job's Print() records them, and the print, preview and save
 * calls then work on those records. FakePrintHost stands in for printer and mail program, while
 * User() holds the scripted answers and the texts shown to the user. PDF results are read back
 * with the external tools pdffonts, pdfinfo and qpdf. Settings, the module folder, file faults and
 * the report font are shared by the process, so the order of steps within a test matters.
 */
#include "Util/PUtil/print/LogMessage.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/print/drawing/DrawingModule.h"
#include "Util/PUtil/print/drawing/PagePlayer.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/metafile/MetaFileCreater.h"
#include "Util/PUtil/print/pdf/OfficeApp.h"
#include "Util/PUtil/print/pdf/PPdfMerge.h"
#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "support/Printers.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// One page for each text.
class TextPages : public CPrintData {
public:
    explicit TextPages(QStringList texts) : texts(std::move(texts)) {}

    // With begins set to false the item refuses to start, and a job that holds it gets no page
    // from it.
    bool BeginPrint(int) override { return begins; }
    // The settings are ignored here, so an item added with settings of its own lays out the same
    // pages as one added without.
    bool PrintWithSettings(CPrintInfoStruct*) override { return Print(0); }
    void EndPrint() override { ++ends; }
    bool Print(int) override
    {
        for (const QString& text : texts) {
            // Two texts double as commands: "fram" asks for a front side and "bred" turns its page
            // to landscape. Both are given before the text is printed, so that they apply to the
            // page that holds it.
            if (text == "fram")
                StartOnFrontPage();
            SetOrientation(text == "bred" ? Orientation::Landscape : Orientation::Portrait);
            PrintText(text);
            // This ends the page after the last text too, and the expected results show that no
            // empty page follows from it.
            NewPage();
        }
        return true;
    }

    QStringList texts;
    bool begins = true;
    // Counts the calls of EndPrint, which shows whether a job let its item go.
    int ends = 0;
};

// The job owns its item and so may outlive this function. It is returned with the layout already
// done, ready to be printed or saved.
std::unique_ptr<CPrintHandler> JobOf(const QStringList& texts)
{
    auto job = std::make_unique<CPrintHandler>();
    job->AddOwnedPrintData(std::make_unique<TextPages>(texts));
    job->Print();
    return job;
}

// Each document's sides, with "-" for a blank one.
QStringList Documents(FakePrintHost& host)
{
    // Takes the documents out of the host, so that each call tells only of what was printed since
    // the one before. A side is described by its first line alone.
    QStringList documents;
    for (const auto& document : std::exchange(host.documents, {})) {
        QStringList sides;
        for (const QStringList& side : document.sides)
            sides << side.value(0, "-");
        documents << sides.join(u' ');
    }
    return documents;
}

// Page numbers count from 1 through the whole job: the items give 1, 2, 3 and 4, and the range 2
// to 9 leaves out the first and may reach beyond the end. Neither the refusing item nor the second
// adding of the first item brings a page.
TEST(PrintJob, RecordsItsRangeAndReleasesItsItems)
{
    // The job borrows these items by reference, so they are declared before it and destroyed after
    // it.
    TextPages first({"1", "2"}), second({"3", "4"}), refusing({"x"});
    refusing.begins = false;
    CPrintHandler job;
    // A job without items has nothing to lay out and says so by returning false.
    EXPECT_FALSE(job.Print());
    for (TextPages* item : {&first, &second, &refusing, &first})
        job.AddPrintData(*item);
    EXPECT_TRUE(job.Print(2, 9));
    EXPECT_EQ(PrintedLines(job), (PageLines{{"2"}, {"3"}, {"4"}}));
    EXPECT_EQ(second.ends, 1);
    // Once the job is done the item is no longer tied to what it printed on.
    EXPECT_EQ(second.GetLinePrint(), nullptr);
}

TEST(PrintJob, RecordsNothingWhenAborted)
{
    // The page already holds a text when the abort comes, so this shows that pages begun before it
    // are dropped as well.
    Printable<> item([](CPrintData& out) {
        out.PrintText("a");
        out.AbortPrint();
    });
    EXPECT_THAT(PrintedPages(item), IsEmpty());
}

TEST(PrintJob, LaysAKeptPreviewOutAgainWithTheItemsSettings)
{
    // The duplex and scale belong to the item and must survive the first layout, whose pages are
    // freed. The selection's scale is applied on top of the item's: 90 and 80 percent at 50
    // percent give 45 and 40.
    TextPages item({"a"});
    auto settings = std::make_unique<CPrintInfoStruct>();
    settings->duplex = Duplex::Vertical;
    settings->scale = {90, 80};
    CPrintHandler job(PlayMode::Preview);
    // Without the items kept, the second Print() below would have nothing to lay out.
    job.keepItems = true;
    job.AddPrintDataWithSettings(item, std::move(settings));
    ASSERT_TRUE(job.Print());
    // Lets the preview's pages go, so that what is printed further down comes from the second
    // layout.
    job.EndLayout(CPrintHandler::Pages::Free);
    job.mode = PlayMode::Print;
    ASSERT_TRUE(job.Print());

    FakePrintHost host;
    ASSERT_TRUE(job.PrintRecordedPages({.scalePercent = 50}));
    EXPECT_EQ(host.documents.at(0).printer.duplex, Duplex::Vertical);
    EXPECT_THAT(host.documents.at(0).scales, ElementsAre(PageScale{45, 40}));
}

TEST(PrintJob, SplitsPagesIntoPrinterDocuments)
{
    FakePrintHost host;
    // Each case gives the page texts, the printer's duplex, the selection and the expected
    // documents. A page that turns the paper starts a new document, so "a", "bred", "c" become
    // three. With duplex, "fram" must land on a front: after "a" on the first front comes a blank
    // back, then "fram" in front and "b" behind it, and the last "fram" is on a front already. In
    // simplex every side is a front, and no blank is put in.
    const struct {
        QStringList pages;
        Duplex duplex;
        CPageSelection selection;
        QStringList documents;
    } cases[] = {
        {{"a", "b"}, Duplex::Simplex, {.copies = 2}, {"a b", "a b"}},
        {{"a", "b", "c", "d"}, Duplex::Simplex, {.first = 1, .oddPages = false}, {"b d"}},
        {{"a", "bred", "c"}, Duplex::Simplex, {}, {"a", "bred", "c"}},
        {{"a", "fram", "b", "fram"}, Duplex::Vertical, {}, {"a - fram b fram"}},
        {{"a", "fram"}, Duplex::Simplex, {}, {"a fram"}},
    };
    for (const auto& [pages, duplex, selection, documents] : cases) {
        host.printer->duplex = duplex;
        EXPECT_TRUE(JobOf(pages)->PrintRecordedPages(selection));
        EXPECT_EQ(Documents(host), documents);
    }
    // The copies asked for in the print dialog, on top of the selection's; the default printer has none of its own.
    host.printer = PrinterSettings{.name = "Kontoret", .copies = 2};
    // Two pages, two copies from the dialog and two from the selection make 2 * 2 * 2 = 8 printed
    // pages, spread over four documents.
    EXPECT_EQ(JobOf({"a", "b"})->GetPages().PrintPages(PrintDialog::Shown, {.copies = 2}), 8);
    EXPECT_EQ(Documents(host), QStringList({"a b", "a b", "a b", "a b"}));
    // With the dialog hidden, the two copies set on the host's printer do not count: one document
    // of two pages.
    EXPECT_EQ(JobOf({"a", "b"})->GetPages().PrintPages(PrintDialog::Hidden), 2);
    EXPECT_EQ(Documents(host), QStringList({"a b"}));
    host.printer = PrinterSettings{"Kontoret"};
    // With this setting on, each page becomes a document of its own, while the count returned is
    // still the number of pages.
    WriteSettingInt(u"ONEPAGEPERDOC", 1);
    EXPECT_EQ(JobOf({"a", "b"})->GetPages().PrintPages(PrintDialog::Hidden), 2);
    EXPECT_THAT(Documents(host), ElementsAre("a", "b"));
}

namespace {

// One page of every kind of shape, drawn when the page is played, as an appendix draws its pages.
class ShapesPage : public CPrintData {
public:
    explicit ShapesPage(bool adjusted) : adjusted(adjusted) {}

    bool TakesPrinterAdjustment() const override { return adjusted; }
    bool Print(int) override
    {
        // Adds one page without content; the shapes come from PrintPart when the page is played.
        AddBlockPage(*this, 1, 0);
        return true;
    }
    void PrintPart(CCanvas& canvas, int, int) override
    {
        // The order of the calls below is the order in which Corners() lists the shapes. The clip
        // comes first, and the "-" at the end of the expected lists is its lifting after the
        // drawing.
        canvas.ClipTo({100, 100, 9000, 9000});
        canvas.DrawRun({1000, 1000}, u"Bilaga"_s);
        canvas.DrawLine({1000, 2000}, {5000, 2000});
        canvas.DrawRect({1000, 3000, 5000, 4000});
        canvas.DrawEllipse({1000, 5000, 2000, 6000});
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        canvas.DrawImage({1000, 7000, 2000, 8000}, picture);
    }

    const bool adjusted;
};

// Where each shape of the side lies: the point of a text or a line, the top left corner of the others, and "-" for a clip that is lifted.
QStringList Corners(const RecordedPage& side)
{
    QStringList corners;
    const auto corner = [](QPoint point) { return QString("%1,%2").arg(point.x()).arg(point.y()); };
    for (const PageShape& shape : side.shapes) {
        if (const auto* text = std::get_if<TextShape>(&shape))
            corners << corner(text->topLeft);
        else if (const auto* line = std::get_if<PolylineShape>(&shape))
            corners << corner(line->points.at(0));
        else if (const auto* rect = std::get_if<RectShape>(&shape))
            corners << corner({rect->rect.left, rect->rect.top});
        else if (const auto* ellipse = std::get_if<EllipseShape>(&shape))
            corners << corner({ellipse->rect.left, ellipse->rect.top});
        else if (const auto* image = std::get_if<ImageShape>(&shape))
            corners << corner({image->rect.left, image->rect.top});
        else if (const auto* clip = std::get_if<ClipShape>(&shape))
            corners << (clip->rect ? corner({clip->rect->left, clip->rect->top}) : u"-"_s);
    }
    return corners;
}

} // namespace

// The adjustment saved under a printer's name moves the pages that take it, every shape of them, on that printer's paper, at the
// page's scale; the other pages, those on a printer without an adjustment and a PDF file are drawn where they were laid out.
TEST(PrintJob, MovesThePagesThatTakeItByTheAdjustmentSavedForThePrinter)
{
    FakePrintHost host;
    // The value is in millimetres, and a millimetre is 1440 / 25.4 = 56.7 twips: -3 gives -170
    // across and 2 gives 113 down. The clip's corner at 100,100 thus moves to -70,213.
    WriteSettingString(u"Kontoret", u"-3,2, 0"_s); // -170 and 113 twips
    WriteSettingString(u"Ekonomi", u""_s);
    const QStringList laidOut{"100,100", "1000,1000", "1000,2000", "1000,3000", "1000,5000", "1000,7000", "-"};
    const QStringList moved{"-70,213", "830,1113", "830,2113", "830,3113", "830,5113", "830,7113", "-"};
    // The adjustment is a distance on the paper, so on a scaled page it must grow in the page's
    // own units. At 50 percent -170 becomes -340 and 113 becomes 226, which takes 100,100 to
    // -240,326 and 1000,1000 to 660,1226.
    const struct {
        const char* printer;
        bool adjusted;
        int scalePercent;
        QStringList corners;
    } cases[] = {
        {"Kontoret", true, 100, moved},
        {"Kontoret", true, 50, {"-240,326", "660,1226", "660,2226", "660,3226", "660,5226", "660,7226", "-"}},
        {"Kontoret", false, 100, laidOut},
        {"Ekonomi", true, 100, laidOut},
        {"Lagret", true, 100, laidOut},
    };
    for (const auto& [printer, adjusted, scalePercent, corners] : cases) {
        host.printer = PrinterSettings{printer};
        // The job is laid out anew for each case, after the printer has been chosen.
        CPrintHandler job;
        ShapesPage page(adjusted);
        job.AddPrintData(page);
        ASSERT_TRUE(job.Print());
        EXPECT_EQ(job.GetPages().PrintPages(PrintDialog::Hidden, {.scalePercent = scalePercent}), 1);
        ASSERT_EQ(host.documents.size(), 1u);
        EXPECT_EQ(Corners(host.documents[0].drawings.at(0)), corners) << printer << " " << adjusted << " " << scalePercent;
        // The move is made on what goes to the printer and not on the recorded page, or a second
        // printing would move it twice.
        EXPECT_EQ(Corners(job.GetPages().GetPage(0)->drawing), laidOut) << "the job's page, which a PDF file draws, stays";
        // The next case expects to find exactly one document.
        host.documents.clear();
    }
}

// The first job is printed before there is a host and so finds no printer; the second finds one
// that fails. The texts are compared in that order.
TEST(PrintJob, TellsOfAMissingOrFailingPrinter)
{
    EXPECT_EQ(JobOf({"a"})->GetPages().PrintPages(PrintDialog::Hidden), 0);
    FakePrintHost host;
    host.printerWorks = false;
    EXPECT_FALSE(JobOf({"a"})->PrintRecordedPages());
    EXPECT_THAT(User().Texts(), ElementsAre("Hittar ej uppgifter om aktuell skrivare.", "Utskriften avbröts pga fel i skrivardrivrutinen"));
}

// An item without pages opens no preview, so the one preview that the host holds is that of the
// second item.
TEST(PrintJob, PreviewsOnlyWhatHasPages)
{
    FakePrintHost host;
    TextPages empty({}), item({"a"});
    PrintOrPreview(empty, OutputMode::Preview);
    PrintOrPreview(item, OutputMode::Preview);
    ASSERT_EQ(host.previews.size(), 1U);
    EXPECT_EQ(PrintedLines(*host.previews[0]), PageLines{{"a"}});
}

TEST(Pdf, HoldsRealTextAndEmbeddedFontsAtAnyLengthOfPath)
{
    const TempFolder folder;
    // The path exceeds 300 characters while each name within it stays below the usual limit of
    // 255. The file exists beforehand, so the save also has to replace an older one.
    const QString path = folder.Write(QString(200, u'm') + "/" + QString(100, u'n') + ".pdf", "gammal");
    ASSERT_TRUE(JobOf({"Årets räntor för året -1\u00A0234,50 €", "bred"})->SaveAsPdf(path));
    EXPECT_THAT(PdfPageTexts(path), ElementsAre("Årets räntor för året -1 234,50 €", "bred"));
    // The three columns of pdffonts tell that the font is embedded, that it is a subset and that
    // it maps to Unicode, which is what lets the text be searched and copied.
    EXPECT_THAT(ToolOutput("pdffonts", {path}).toStdString(), testing::ContainsRegex("LiberationSans.* yes yes yes"));
    // The second page is "bred", and 841.9 x 595.3 points is A4 in landscape.
    EXPECT_TRUE(ToolOutput("pdfinfo", {"-f", "2", "-l", "2", path}).contains("841.9 x 595.3"));
}

// A printout of some 120 pages with what moves lines between pages: page numbers with their section's total in the header (unless
// it is left without), rows kept together across a page break, lines pulled back onto a new page, a rule drawn back on the line
// above, an empty page left between and sections numbered afresh. It may hold a text that another item fills in later. It counts
// the rows that it lays out, and stops when the job needs no more.
class LongPrintout : public CPrintData {
public:
    bool BeginPrint(int) override
    {
        // BeginPrint runs once for each layout of the job, so this counts the layouts.
        ++begins;
        return true;
    }
    void PrintPageHeader(int, int page) override
    {
        PrintTextAt(0, QStringLiteral("Lång utskrift"));
        // The page is counted from 0, hence the added 1. The number is printed together with its
        // section's total, and that total is not known until the section has been laid out.
        if (numbered)
            PrintPageNumber(100, page + 1, PositionUnit::Column, PageNumberStyle::Always);
        LineFeed();
    }
    bool Print(int) override
    {
        // Prints a reference to the text and not its content: the text is filled in by an item
        // that runs after this one, so the string must stay alive until the job is done.
        if (lateText)
            PrintStringRef(100, lateText);
        for (int section = 0; section < 3; ++section) {
            if (section > 0) {
                RestartPageNumbering();
                // Section 1 starts on an ordinary new page. Section 2 forces one, which leaves the
                // empty page that the test looks for among the texts.
                section == 2 ? ForceNewPage() : NewPage();
                BeginKeepTogether(-2);
            }
            // The sections have 1500, 1913 and 2326 rows, 5739 in all for a full layout.
            for (int row = 0; row < 1500 + section * 413; ++row) {
                // Asked before every row, so that the count of rows stays close to what the job
                // needed. Returning true makes the stop an ordinary end and not a failure.
                if (IsLayoutStopped())
                    return true;
                ++rows;
                // Rows are kept in groups of five, opened where the remainder is 0 and closed
                // where it is 4: rows 0 to 4, 9 to 13 and so on, with four free rows in between.
                const CPCBlock* block = row % 9 == 0 ? BeginKeepTogether(5) : nullptr;
                PrintTextAt(0, QStringLiteral("Rad %1.%2").arg(section).arg(row));
                if (row % 11 == 0) {
                    // The rule is drawn half a line further down, and then the position is put
                    // back, so that the line feed below counts from the row and not from the rule.
                    const PrintPosition kept = GetPosition();
                    LineFeed(50);
                    PrintHorizontalLine(0, 100);
                    SetPosition(kept);
                }
                LineFeed(row % 13 == 0 ? 200 : 100);
                if (row % 9 == 4)
                    EndKeepTogether(block);
            }
        }
        return true;
    }

    const QString* lateText = nullptr;
    bool numbered = true;
    int begins = 0, rows = 0;
};

// What a PDF printout gave, with the number of layouts and of rows it took. Rows are added up over
// all layouts of the same job.
struct WrittenPdf {
    int pages;
    QStringList texts;
    int layouts, rows;
};

enum class Late { No, Yes };
enum class Numbers { WithTotals, None };

// Writes the long printout to a PDF file and reads its texts back. The limit holdWholeUpToPages
// decides how it is done: INT_MAX holds the whole job in memory, while 3 is far below its length
// and makes it go out page by page. The range counts pages from 1, both ends included.
WrittenPdf PrintLong(const QString& path, int holdWholeUpToPages, int first = 1, int last = INT_MAX, Late late = Late::No,
                     Numbers numbers = Numbers::WithTotals)
{
    // The printout, the text and the filler are declared before the job that refers to them, and
    // so outlive it.
    LongPrintout printout;
    printout.numbered = numbers == Numbers::WithTotals;
    QString text;
    Printable<> filler([&text](CPrintData&) { text = QStringLiteral("Ifylld senare"); });
    if (late == Late::Yes)
        printout.lateText = &text;
    CPrintHandler job;
    job.holdWholeUpToPages = holdWholeUpToPages;
    // The same object serves as header provider and as item, and the filler comes last so that its
    // text is set after the printout has referred to it.
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    job.AddPrintData(filler);
    const int pages = job.PrintToPdf(path, first, last);
    return {pages, PdfPageTexts(path), printout.begins, printout.rows};
}

// Compares the ways of writing one and the same job. The texts must agree page by page, and the
// counts of layouts and rows show how much work each way took.
TEST(Pdf, WritesALongJobPageByPageWithTheSamePagesAsAWholeLayout)
{
    const TempFolder folder;
    const WrittenPdf whole = PrintLong(folder.Path(u"hel.pdf"), INT_MAX), settled = PrintLong(folder.Path(u"löpande.pdf"), 3);
    ASSERT_GT(whole.pages, 100);
    EXPECT_EQ(whole.layouts, 1);
    // Once to count the pages, and again to write each as it settles.
    EXPECT_EQ(settled.layouts, 2);
    EXPECT_EQ(settled.pages, whole.pages);
    EXPECT_EQ(settled.texts, whole.texts);
    EXPECT_TRUE(whole.texts.front().startsWith(u"Lång utskrift 1(")) << whole.texts.front().toStdString();
    EXPECT_TRUE(whole.texts.contains(QString())) << "the empty page left between sections";

    // The range's pages show their section's total: the job is counted whole, and laid out again only up to the range's last page.
    const WrittenPdf range = PrintLong(folder.Path(u"urval.pdf"), 3, 40, 52);
    EXPECT_EQ(range.pages, 13);
    EXPECT_EQ(range.texts, whole.texts.mid(39, 13));
    EXPECT_EQ(range.layouts, 2);
    // The rows of a range cover two layouts. Taking away those of the whole job, which equal the
    // first of them, leaves the rows of the second.
    EXPECT_LT(range.rows - whole.rows, whole.rows * 2 / 3) << "the second layout stops about halfway";

    // Pages that show no total need nothing of the whole: the layout stops after the range's last page, however long the job.
    const WrittenPdf plain = PrintLong(folder.Path(u"utan.pdf"), INT_MAX, 1, INT_MAX, Late::No, Numbers::None);
    ASSERT_EQ(plain.pages, whole.pages);
    // The first two cases differ only in the limit, and the third has its range further into the
    // job. Since no total is shown, one layout is enough in each.
    for (const auto& [holdWhole, first, last] : {std::tuple{INT_MAX, 2, 4}, {3, 2, 4}, {INT_MAX, 60, 62}}) {
        const WrittenPdf part = PrintLong(folder.Path(u"början.pdf"), holdWhole, first, last, Late::No, Numbers::None);
        EXPECT_EQ(part.texts, plain.texts.mid(first - 1, last - first + 1)) << first;
        EXPECT_EQ(part.layouts, 1) << first;
        // The layout may run three pages beyond the range, reckoned by the average number of rows
        // to a page. For pages 2 to 4 that allows the rows of 7 pages.
        EXPECT_LT(part.rows, plain.rows * (last + 3) / plain.pages) << first;
    }
    // So too for the pages that a job records for the printer or the preview.
    LongPrintout recorded;
    recorded.numbered = false;
    CPrintHandler job;
    job.AddHeaderProvider(recorded);
    job.AddPrintData(recorded);
    ASSERT_TRUE(job.Print(2, 4));
    EXPECT_EQ(job.GetPageCount(), 3);
    // The same allowance as above: the last page is 4, and three more may be laid out.
    EXPECT_LT(recorded.rows, plain.rows * 7 / plain.pages);

    // A text filled in after the layout is only known once it is done: such a job is held whole.
    const WrittenPdf late = PrintLong(folder.Path(u"sen.pdf"), 3, 1, INT_MAX, Late::Yes);
    EXPECT_EQ(late.pages, whole.pages);
    EXPECT_TRUE(late.texts.front().contains(u"Ifylld senare")) << late.texts.front().toStdString();
}

// A job that holds every page until its layout is done, as one that changes its pages afterwards must.
class WholeLayoutJob : public CPrintHandler {
    bool ChangesPagesAfterLayout() const override { return true; }
};

// The pages of a job, and how many of them were already recorded when its last item ran.
struct RecordedLong {
    PageLines pages;
    int recordedDuringLayout;
};

RecordedLong RecordLong(CPrintHandler& job, Late late, Numbers numbers)
{
    LongPrintout printout;
    printout.numbered = numbers == Numbers::WithTotals;
    QString text;
    int recordedDuringLayout = 0;
    // Runs after the long printout but before the layout is done, so the page count it reads is
    // what had been recorded on the way. It is added in every case, also where nothing refers to
    // the text.
    Printable<> filler([&](CPrintData&) {
        text = QStringLiteral("Ifylld senare");
        recordedDuringLayout = job.GetPageCount();
    });
    if (late == Late::Yes)
        printout.lateText = &text;
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    job.AddPrintData(filler);
    EXPECT_TRUE(job.Print());
    return {PrintedLines(job), recordedDuringLayout};
}

TEST(PrintJob, RecordsALongJobPageByPageWithTheSamePagesAsAWholeLayout)
{
    // A page is recorded as soon as it is settled, unless a page so far shows its section's total or a text filled in later.
    const struct {
        Late late;
        Numbers numbers;
        bool byPage;
    } cases[] = {{Late::No, Numbers::None, true}, {Late::No, Numbers::WithTotals, false}, {Late::Yes, Numbers::None, false}};
    for (const auto& [late, numbers, byPage] : cases) {
        // The two jobs get the same printout and differ only in whether pages may be recorded
        // before the layout ends.
        CPrintHandler job;
        WholeLayoutJob wholeJob;
        const RecordedLong recorded = RecordLong(job, late, numbers), whole = RecordLong(wholeJob, late, numbers);
        ASSERT_GT(whole.pages.size(), 100U);
        EXPECT_EQ(whole.recordedDuringLayout, 0);
        EXPECT_EQ(recorded.pages, whole.pages) << byPage;
        // Page by page means that more than 100 pages were recorded before the last item. Where a
        // total or a late text holds the pages back, the count must not reach that.
        EXPECT_EQ(recorded.recordedDuringLayout > 100, byPage);
    }
}

TEST(PrintJob, HoldsAPagesTextsInOneBlockThatEachTextLeavesWhenChanged)
{
    CCanvas canvas;
    // Texts put together while running, so that they own memory, unlike the literal further down.
    // The empty one and the one of 300 characters are the edge cases.
    const QStringList made = {QString::number(1019) + QLatin1String(",00"), QLatin1Char('A') + QString::number(12), QString(),
                              QString(300, u'x')};
    for (int line = 0; line < made.size(); ++line)
        canvas.DrawRun({0, line * 200}, made[line]);
    canvas.DrawRun({0, 1000}, QStringLiteral("Summa")); // a literal owns no memory, and stays as it is
    CMetaHandleStorage storage;
    storage.AddPage({canvas.TakePage(), {}});
    const RecordedPage& page = storage.GetPage(0)->drawing;
    // Five texts are drawn but four shapes remain, as the empty one leaves none. In the checks
    // below, shape 2 is therefore the long text and shape 3 is "Summa".
    ASSERT_EQ(page.shapes.size(), 4U);
    const auto text = [&](int shape) -> const QString& { return std::get<TextShape>(page.shapes[shape]).text; };
    EXPECT_EQ(TextLines(page), (QStringList{"1019,00", "A12", QString(300, u'x'), "Summa"}));
    // Two strings with the same data header share one allocation, which shows that the page's
    // texts lie in a single block.
    for (int shape : {1, 2})
        EXPECT_EQ(text(shape).data_ptr().d, text(0).data_ptr().d) << shape;

    // A copy starts out in the shared block. Changing it must move it to memory of its own, and
    // "1019,00" becomes "9019,00 kr" without touching its neighbours.
    QString changed = text(0);
    changed += QLatin1String(" kr");
    changed.replace(0, 1, u'9');
    QString outliving = text(1);
    // The copy of "A12" still points into the block when the page goes away, so the block has to
    // live for as long as any text uses it. The references given by text() end here.
    storage.Clear();
    outliving.append(QString(50, u'y'));
    EXPECT_EQ(changed, "9019,00 kr");
    EXPECT_EQ(outliving, "A12" + QString(50, u'y'));
}

TEST(Pdf, TellsOfEachFailureAndKeepsTheOlderFile)
{
    const TempFolder folder;
    const QString path = folder.Write(u"a.pdf", "gammal");
    const auto job = JobOf({"a"});
    // The job has one page, which is odd, so a request for even pages only selects nothing and
    // fails.
    PdfRequest evenPages{PdfTarget::GivenPath, path, {}, false, {.oddPages = false}};
    EXPECT_FALSE(job->SaveAsPdf(evenPages));
    EXPECT_FALSE(job->SaveAsPdf(folder.Path(u"saknas/a.pdf")));
    // A hook that returns true makes that step of writing a file fail. First the file cannot be
    // opened, and then it fails when closed, after its content has been written.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Open; });
    EXPECT_FALSE(job->SaveAsPdf(path));
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Close; });
    EXPECT_FALSE(job->SaveAsPdf(path));
    EXPECT_THAT(
        User().Texts(),
        ElementsAre("Utskrift till PDF-fil misslyckades",
                    "Det gick inte att spara " + folder.Path(u"saknas/a.pdf") + ". Mappen " + folder.Path(u"saknas/") + " finns inte.",
                    "Det gick inte att öppna " + path + ". Filen används förmodligen av ett annat program.", "Fel, kan ej skapa PDF-fil."));
    EXPECT_EQ(folder.Read(u"a.pdf"), "gammal");
    // No half-written file is left beside the older one after four failures.
    EXPECT_THAT(folder.Files(), ElementsAre("a.pdf"));
}

TEST(Pdf, AsksForTheFileAndWhatToDoNext)
{
    const TempFolder folder;
    const auto job = JobOf({"a"});
    // The request is reused in all three calls, and the save writes back into it.
    PdfRequest request{.defaultName = "Balans", .notify = true};
    EXPECT_FALSE(job->SaveAsPdf(request));
    // No file has been picked for the first call, which counts as the user changing their mind:
    // false is returned and no message is shown.
    EXPECT_THAT(User().Texts(), IsEmpty());
    User().Pick(folder.Path(u"a.pdf")).Answer(u"Förhandsgranska");
    // Choosing the preview returns false although the file was written, as the list of files at
    // the end shows. The request then remembers the folder of the file that was picked.
    EXPECT_FALSE(job->SaveAsPdf(request));
    EXPECT_EQ(request.path, folder.Path());
    User().Pick(folder.Path(u"b.pdf")).Answer(u"Stäng");
    EXPECT_TRUE(job->SaveAsPdf(request));
    EXPECT_THAT(folder.Files(), ElementsAre("a.pdf", "b.pdf"));
}

TEST(Pdf, KeepsEachMailedFileForTheMailProgram)
{
    FakePrintHost host;
    PdfRequest request{PdfTarget::Mail};
    EXPECT_TRUE(JobOf({"a"})->SaveAsPdf(request));
    host.mailWorks = false;
    EXPECT_FALSE(JobOf({"b"})->SaveAsPdf(request));
    // The host notes the file even when the mailing fails. That file is removed again, while the
    // one that was handed over stays, since the mail program may read it later.
    EXPECT_EQ(User().LastText(), "Det gick inte att starta något e-postprogram.");
    EXPECT_TRUE(host.mailed.at(0).endsWith("/Utskrift.pdf"));
    EXPECT_THAT(PdfPageTexts(host.mailed.at(0)), ElementsAre("a"));
    EXPECT_FALSE(QFile::exists(host.mailed.at(1)));
}

// Writes the bookmarks as text, "[title page children]", and calls itself for the children until a
// bookmark has none. The page is its position in the file, counted from 1.
QString DescribeOutlines(const QJsonValue& items)
{
    QString text;
    for (const QJsonValue item : items.toArray())
        text +=
            QString("[%1 %2%3]").arg(item["title"].toString()).arg(item["destpageposfrom1"].toInt()).arg(DescribeOutlines(item["kids"]));
    return text;
}

TEST(PdfMerge, JoinsFilesUnderABookmarkTree)
{
    const TempFolder folder;
    const QString target = folder.Path(u"alla.pdf");
    {
        CPPdfMerge merge(folder.Path(u"delar"));
        const auto part = [&](const QStringList& texts) {
            const QString path = merge.NextTempFileName();
            JobOf(texts)->SaveAsPdf(path);
            return path;
        };
        // A level can be entered only beneath a bookmark, and here there is none yet. For the same
        // reason the second IncLevel further down fails: nothing has been added on the new level.
        EXPECT_FALSE(merge.IncLevel());
        EXPECT_TRUE(merge.AddFile(part({"a", "b"}), "Års\tbokslut"));
        // The current level is 0 and level 2 would skip one, so the file is refused and logged,
        // and its page "x" is absent from the result.
        EXPECT_FALSE(merge.AddFile(part({"x"}), "För djupt", 2));
        EXPECT_FALSE(merge.AddFile(folder.Path(u"saknas.pdf"), "Saknas"));
        // A bookmark without a file leads to the page that is added next, here "c" on page 3.
        // "Slut" has nothing after it and leads to the last page, 4. Tabs and line breaks in a
        // title turn into a single space.
        EXPECT_TRUE(merge.AddBookmark("Bilagor;\r\nalla"));
        EXPECT_TRUE(merge.IncLevel());
        EXPECT_FALSE(merge.IncLevel());
        EXPECT_TRUE(merge.AddFile(part({"c"}), "Kassa"));
        EXPECT_TRUE(merge.AddFile(part({"d"}), "Bank"));
        EXPECT_TRUE(merge.DecLevel());
        EXPECT_TRUE(merge.AddBookmark("Slut"));
        ASSERT_TRUE(merge.DoMerge(target));
    }
    EXPECT_THAT(folder.Files(), ElementsAre("alla.pdf"));
    EXPECT_THAT(PdfPageTexts(target), ElementsAre("a", "b", "c", "d"));
    const QJsonDocument json = QJsonDocument::fromJson(ToolOutput("qpdf", {"--json", "--json-key=outlines", target}).toUtf8());
    EXPECT_EQ(DescribeOutlines(json["outlines"]), "[Års bokslut 1][Bilagor; alla 3[Kassa 3][Bank 4]][Slut 4]");
    EXPECT_TRUE(LoggedText().contains("CPPdfMerge::AddFile: Error in level. Current level 0 trying to add level 2."));
}

// Each part is opened only while it is read, as a process may hold only so many files open.
TEST(PdfMerge, JoinsMorePartsThanItKeepsOpen)
{
    const TempFolder folder;
    const QString target = folder.Path(u"alla.pdf");
    CPPdfMerge merge(folder.Path(u"delar"));
    QStringList texts;
    for (int part = 1; part <= 201; ++part) {
        const QString path = merge.NextTempFileName();
        texts.append(QString::number(part));
        JobOf({texts.back()})->SaveAsPdf(path);
        ASSERT_TRUE(merge.AddFile(path, texts.back()));
    }
    ASSERT_TRUE(merge.DoMerge(target));
    // The texts count up from "1", so a part that was lost, doubled or moved would show.
    EXPECT_EQ(PdfPageTexts(target), texts);
}

// A document from outside whose pages inherit their size, turn and font from the page tree, and whose second page links to its first.
QByteArray OutsideDocument()
{
    const QByteArray page = "BT /F1 12 Tf 40 40 Td (utifran %1) Tj ET";
    // The place in the list gives the object its number, from 1 upwards, and the references inside
    // the objects rely on it: 2 is the page tree, 3 and 4 are the pages, 5 is the font, 6 and 7
    // are the contents. An object put in between would shift them all.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 400] /Rotate 90 /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 7 0 R /Annots [<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest [3 0 R /Fit] >>] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length 37 >>\nstream\n" + QByteArray(page).replace("%1", "1") + "\nendstream",
        "<< /Length 37 >>\nstream\n" + QByteArray(page).replace("%1", "2") + "\nendstream"};
    QByteArray pdf = "%PDF-1.6\n";
    QList<qsizetype> offsets;
    for (qsizetype index = 0; index < objects.size(); ++index) {
        // The cross-reference table needs the byte position of each object, so it is noted before
        // the object is appended.
        offsets.append(pdf.size());
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    // The table has one entry more than there are objects, for the free entry 0. The trailer's
    // /Size is that same number, 7 + 1 = 8, and is written by hand.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // The format requires entries of exactly 20 bytes, hence the ten digits padded with zeros and
    // the space before the line break.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    return pdf + "trailer\n<< /Size 8 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
}

// The joined file is written as the parts are read, a long part a group of pages at a time; a page keeps what it inherited and its
// links, and a font shared by a long part's pages is written once.
TEST(PdfMerge, JoinsALongPartAndADocumentFromOutsideIntoAWholeFile)
{
    const TempFolder folder;
    const QString target = folder.Path(u"alla.pdf");
    QStringList longPart;
    for (int page = 1; page <= 2'005; ++page)
        longPart.append(QString::number(page));
    qsizetype fonts = 0;
    {
        CPPdfMerge merge(folder.Path(u"delar"));
        // The names are taken before anything is saved, so the merge must hand out different ones
        // even while no file exists.
        const QString first = merge.NextTempFileName(), last = merge.NextTempFileName();
        ASSERT_TRUE(JobOf({"först"})->SaveAsPdf(first));
        ASSERT_TRUE(JobOf(longPart)->SaveAsPdf(last));
        // Counts the embedded fonts of the two parts before they are joined. The document from
        // outside uses Helvetica and does not enter into the count, so the joined file must show
        // the same number.
        fonts = ToolOutput("pdffonts", {first}).count("LiberationSans") + ToolOutput("pdffonts", {last}).count("LiberationSans");
        ASSERT_TRUE(merge.AddFile(first, "Först"));
        ASSERT_TRUE(merge.AddFile(folder.Write(u"utifrån.pdf", OutsideDocument()), "Utifrån"));
        ASSERT_TRUE(merge.AddFile(last, "Lång"));
        ASSERT_TRUE(merge.DoMerge(target));
    }
    // The first part has one page and the outside document two, so the long part begins on page 4,
    // which is where its bookmark leads.
    EXPECT_EQ(PdfPageTexts(target), QStringList({"först", "utifran 1", "utifran 2"}) + longPart);
    EXPECT_TRUE(ToolOutput("qpdf", {"--check", target}).contains("No syntax or stream encoding errors found"));
    const QString pages = ToolOutput("pdfinfo", {"-f", "1", "-l", "3", target});
    // The outside pages have neither size nor turn of their own, so these values can only be right
    // if what they inherited was carried over. Page 1 shows that the turn has not spread to the
    // other parts.
    EXPECT_THAT(pages.toStdString(), testing::ContainsRegex("Page +2 size: +300 x 400 pts"));
    EXPECT_THAT(pages.toStdString(), testing::ContainsRegex("Page +3 rot: +90"));
    EXPECT_THAT(pages.toStdString(), testing::ContainsRegex("Page +1 rot: +0"));
    EXPECT_THAT(ToolOutput("pdfinfo", {target}).toStdString(), testing::ContainsRegex("PDF version: +1.6"));
    const QJsonDocument json = QJsonDocument::fromJson(ToolOutput("qpdf", {"--json", "--json-key=outlines", target}).toUtf8());
    EXPECT_EQ(DescribeOutlines(json["outlines"]), "[Först 1][Utifrån 2][Lång 4]");
    // The link on the third page leads to the second.
    const QJsonDocument pageObjects = QJsonDocument::fromJson(ToolOutput("qpdf", {"--json", "--json-key=pages", target}).toUtf8());
    // The list counts from 0, so index 1 is the second page. The reference reads like "12 0 R":
    // the link holds it in full, while qpdf is asked for the object by its first number.
    const QString linked = pageObjects["pages"][1]["object"].toString(), linking = pageObjects["pages"][2]["object"].toString();
    EXPECT_TRUE(ToolOutput("qpdf", {"--show-object=" + linking.section(' ', 0, 0), target}).contains("/Dest [ " + linked + " /Fit ]"));
    EXPECT_EQ(ToolOutput("pdffonts", {target}).count("LiberationSans"), fonts);
}

TEST(PdfMerge, FailsOnADamagedPartAndKeepsTheOlderFile)
{
    const TempFolder folder;
    const QString target = folder.Write(u"alla.pdf", "gammal");
    CPPdfMerge merge(folder.Path());
    // A merge without any part fails, and it must not touch the target.
    EXPECT_FALSE(merge.DoMerge(target));
    merge.AddFile(folder.Write(u"trasig.pdf", "ingen pdf"), "Trasig");
    EXPECT_FALSE(merge.DoMerge(target));
    EXPECT_EQ(folder.Read(u"alla.pdf"), "gammal");
}

// The joining lives in a module beside the program; without it a merge fails, says why, and leaves the older file.
TEST(PdfMerge, FailsWithoutItsModuleAndJoinsOnceTheModuleIsThere)
{
    const TempFolder folder;
    const QString target = folder.Write(u"alla.pdf", "gammal");
    CPPdfMerge merge(folder.Path(u"delar"));
    const QString part = merge.NextTempFileName();
    ASSERT_TRUE(JobOf({"a"})->SaveAsPdf(part));
    ASSERT_TRUE(merge.AddFile(part, "Del"));
    // Puts the module folder back even if an assertion leaves the test early, as the tests that
    // follow in the process depend on it.
    const auto restore = qScopeGuard([] { SetProgramModuleFolder({}); });
    SetProgramModuleFolder(folder.Path(u"tom"));
    EXPECT_FALSE(merge.DoMerge(target));
    EXPECT_EQ(folder.Read(u"alla.pdf"), "gammal");
    EXPECT_EQ(CPPdfMerge::UnavailableText(), "Sammanslagning av PDF-filer går inte att använda: programdelen libvallkorpdf.so saknas eller "
                                             "kan inte läsas in. Installera om programmet.");
    EXPECT_TRUE(LoggedText().contains("libvallkorpdf.so"));

    SetProgramModuleFolder({});
    // The same merge is tried again without adding its part anew, so a failed attempt must keep
    // the parts.
    ASSERT_TRUE(merge.DoMerge(target));
    EXPECT_THAT(PdfPageTexts(target), ElementsAre("a"));
    EXPECT_EQ(CPPdfMerge::UnavailableText(), "");
}

// The page drawing lives in a module beside the program too. Without it a text still has a width, a page shows as bare paper and no
// PDF file is written: the user is told why once for the drawing, and again where a file was asked for, and the older file stays.
TEST(PageDrawing, WithoutItsModuleDrawsNothingWritesNoFileAndSaysWhy)
{
    const TempFolder folder;
    const QString target = folder.Write(u"sida.pdf", "gammal");
    ASSERT_TRUE(JobOf({"a"})->SaveAsPdf(folder.Path(u"förut.pdf")));
    // The number of messages shown so far; the checks below count from it.
    const size_t boxes = User().boxes.size();
    const auto restore = qScopeGuard([] { SetProgramModuleFolder({}); });
    SetProgramModuleFolder(folder.Path(u"tom"));
    const QString why = "Utskrift och förhandsgranskning går inte att använda: programdelen libvallkordrawing.so saknas eller kan inte "
                        "läsas in. Installera om programmet.";
    // A face that nothing else measures, as a typeface made without the module stays without it.
    const PrintFont missing{"Saknad", 2000};
    // Without the module the width is reckoned at half the font size per character: two characters
    // at 2000 give 2000.
    EXPECT_EQ(TextWidth(missing, u"00"), 2000);
    EXPECT_EQ(User().LastText(), why);
    CCanvas canvas;
    // 1500 twips are 100 pixels at 96 dots per inch, so the pixel at 10,10 lies inside the black
    // square whenever the page is really drawn.
    canvas.FillRect({0, 0, 1500, 1500}, Qt::black);
    const QImage picture = RenderPage(canvas.Page(), 96);
    ASSERT_EQ(picture.size(), a4Size * 96 / twipsPerInch);
    EXPECT_EQ(picture.pixelColor(10, 10), Qt::white);
    // Measuring and rendering both need the module, but together they bring up one message. Asking
    // for a file brings up one more.
    EXPECT_EQ(User().boxes.size(), boxes + 1);
    EXPECT_FALSE(JobOf({"a"})->SaveAsPdf(target));
    EXPECT_EQ(User().boxes.size(), boxes + 2);
    EXPECT_EQ(User().LastText(), why);
    EXPECT_EQ(folder.Read(u"sida.pdf"), "gammal");
    EXPECT_EQ(PageDrawingUnavailableText(), why);
    EXPECT_TRUE(LoggedText().contains("libvallkordrawing.so"));

    SetProgramModuleFolder({});
    ASSERT_TRUE(JobOf({"a"})->SaveAsPdf(target));
    EXPECT_THAT(PdfPageTexts(target), ElementsAre("a"));
    // The same canvas now gives a black pixel, so the shapes were kept in it although they could
    // not be drawn before.
    EXPECT_EQ(RenderPage(canvas.Page(), 96).pixelColor(10, 10), Qt::black);
    EXPECT_EQ(PageDrawingUnavailableText(), "");
}

TEST(OfficeApp, FailsQuietlyWhenNotInstalledAndLogsAMissingResult)
{
    const TempFolder folder;
    const QString source = folder.Write(u"avtal.doc", "text"), target = folder.Write(u"avtal.pdf", "gammal");
    const QByteArray searchPath = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", searchPath); });
    // The search path is only the test's own folder, so no office program installed on the machine
    // can be found.
    qputenv("PATH", QFile::encodeName(folder.Path()));
    CPExcelApp excel;
    EXPECT_FALSE(excel.ConvertToPdf(source, target));
    EXPECT_EQ(LoggedText(), "");

    // A program that starts, does nothing and reports success. Its interpreter has a full path and
    // is found in spite of the changed search path.
    QFile::setPermissions(folder.Write(u"soffice", "#!/bin/sh\n"), QFile::ReadOwner | QFile::ExeOwner);
    // An older target file already exists, and it must not be mistaken for the result of the
    // conversion.
    EXPECT_FALSE(excel.ConvertToPdf(source, target));
    EXPECT_TRUE(LoggedText().contains("CPExcelApp::ConvertToPdf: Can't open the file " + source));
    EXPECT_EQ(folder.Read(u"avtal.pdf"), "gammal");
}

TEST(PageStream, HoldsWellFormedMetafiles)
{
    QByteArray file;
    // A stream without pages is a count of 0 followed by the end mark -1. The last offset points
    // at the end mark, here at 4, just after the count.
    EXPECT_THAT(CMetaFileCreater::WritePageStream(file, {}), ElementsAre(4));
    EXPECT_EQ(file.toHex(), "00000000ffffffff");

    TextPages item({"Åre", "bred"});
    // The stream is appended after the 8 bytes already written: the count lies at 8, the length of
    // the first page at 12 and its metafile at 16.
    const std::vector<int> offsets = CMetaFileCreater::WritePages(file, item, 0);
    // Reads a 32-bit little-endian number. Padding to four bytes keeps the read within the data,
    // even at the end of the file.
    const auto word = [&](int offset) { return qFromLittleEndian<qint32>(file.mid(offset, 4).leftJustified(4).constData()); };
    ASSERT_THAT(offsets, ElementsAre(16, testing::_, file.size() - 4));
    EXPECT_EQ(word(8), 2);
    EXPECT_EQ(word(offsets[2]), -1);
    EXPECT_EQ(item.ends, 1);

    const int start = offsets[0], length = word(start - 4);
    // The next page starts after this one's bytes and the 4 bytes that hold its own length.
    EXPECT_EQ(start + length + 4, offsets[1]);
    EXPECT_EQ(file.mid(start + 40, 4), " EMF");
    EXPECT_EQ(word(start + 48), length);
    // The right edge of the frame in the EMF header, in hundredths of a millimetre: 210 mm for the
    // portrait page and 297 mm for the landscape one.
    EXPECT_EQ(word(start + 32), 21000);
    EXPECT_EQ(word(offsets[1] + 32), 29700);
    std::vector<int> types;
    // Every record begins with its type and its size, and the size leads to the next record. The
    // assertion on it comes first, as a size of 0 would keep the loop from ending.
    for (int record = start; record < start + length; record += word(record + 4)) {
        ASSERT_TRUE(word(record + 4) >= 8 && word(record + 4) % 4 == 0);
        types.push_back(word(record));
        // Type 84 is a text output in the EMF format. It holds the number of characters and where
        // they start, counted from the record; "Åre" is three characters of two bytes each.
        if (types.back() == 84) {
            EXPECT_EQ(file.mid(record + word(record + 48), 2 * word(record + 44)).toHex(), "c50072006500");
        }
    }
    EXPECT_THAT(types, ElementsAre(1, 17, 9, 11, 18, 82, 37, 24, 84, 14));
    EXPECT_EQ(word(start + 52), std::ssize(types));
}

TEST(LogMessage, ComposesItsText)
{
    CLogMessage log;
    log.header = "@fa@@b@n";
    log.footer = "slut@";
    // Stripping removes "@f" and "@n", turns "@@" into a single "@" and leaves the lone "@" at the
    // end of the footer. A log without lines says so in place of its body.
    EXPECT_EQ(log.GetText(CLogMessage::Codes::Strip), "a@b\r\n\r\n<ingenting registrerat>\r\n\r\nslut@");
    for (const auto& [separator, body] : {std::pair{"\r\n", "1\r\n2\r\n..."}, {", ", "1, 2, ..."}}) {
        // Also clears the header and the footer from above, so only the blank lines around the
        // body remain.
        log = {};
        // Five lines with a limit of 2 give the first two and "..." in place of the rest, joined
        // by the chosen separator.
        log.limit = 2;
        log.separator = separator;
        for (int line = 1; line <= 5; ++line)
            log.AddLine(QString::number(line));
        EXPECT_EQ(log.GetText(), QString("\r\n\r\n%1\r\n\r\n").arg(body));
    }
}

TEST(LogMessage, IsPrintedFromItsBoxSavedAndShownAgain)
{
    FakePrintHost host;
    CLogMessage log;
    log.title = "Import";
    log.AddLine("Lån");
    // Both answers are used up by one call: printing leaves the box open, and "Avbryt" then closes
    // it with false.
    User().Answer(u"Skriv ut ...").Answer(u"Avbryt");
    EXPECT_FALSE(log.ShowMessageBox(CLogMessage::CancelButton::Shown));
    EXPECT_THAT(Documents(host), ElementsAre("Lån"));
    // Without "Avbryt" there is nothing for Esc to answer.
    User().Answer(u"OK");
    EXPECT_TRUE(log.ShowMessageBox());
    EXPECT_EQ(User().boxes.back().cancelButton, NoCancelButton);

    const TempFolder folder;
    // The folder "ny" is not made beforehand, so saving has to create it.
    ASSERT_TRUE(log.SaveToFile(folder.Path(u"ny/logg.txt"), CLogMessage::Codes::Keep));
    // Loading into a new log shows the text in a dialog, which the host records.
    CLogMessage().LoadFromFile(folder.Path(u"ny/logg.txt"));
    EXPECT_TRUE(host.textDialogs.at(0).text.contains("Lån"));
}

TEST(ReportFont, IsStoredAsItIsAndCheckedWhenRead)
{
    SetReportFont({"Courier New", 2});
    WriteReportFont();
    SetReportFont({"", 12});
    WriteReportFont();
    ReadReportFont();
    EXPECT_EQ(GetReportFontName(), "Courier New");
    EXPECT_EQ(GetReportFont().points, 10);
    // The font is shared by the whole process, so it is set back for the tests that follow.
    SetReportFont({});
}

} // namespace
