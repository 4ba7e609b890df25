/*
 * Prints a two-page report in memory and compares its lines with the header that a reader should
 * see. TwoPages takes the place of a real report: printing calls its header override for each
 * page, which passes the books and a language on to the header function. One run thus covers both
 * the Swedish and the English wording. The first test pins the text and order of the header lines,
 * the second how a long company name shares its lines with the page number and the date.
 */
#include "closing/model/PageHeader.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "closing/model/fixtures/TestBooks.h"

namespace {

struct TwoPages : CPrintData {
    TestBooks books;

    // The page index starts at 0 while the printed number starts at 1: index 0 gives "Sida: 1" and
    // index 1 gives "Page: 2".
    void PrintPageHeader(int, int page) override
    {
        ::PrintPageHeader(*this, books.closing, "Kontoplan", page, page == 0 ? Language::Swedish : Language::English);
    }
    bool Print(int) override
    {
        PrintText("Ett", NewLine::Yes);
        NewPage();
        PrintText("Två", NewLine::Yes);
        return true;
    }
};

} // namespace

TEST(PageHeader, NamesTheReportTheCompanyAndThePeriod)
{
    TwoPages report;
    // The line break splits the name over two header lines, the first shared with the page number
    // and the second with the print date.
    report.books.company.PrintedName = u"Provbolaget AB\r\ni likvidation";
    report.books.closing.ThisYear().periodEnd = CPDate(2025, 6, 30);
    const QString today = CPDate().ToStringFullYear();
    const QString period = "Period: 2025-01-01 - 2025-06-30";
    EXPECT_EQ(PrintedLines(report),
              (PageLines{{"Kontoplan", "Provbolaget AB | Sida: 1", "i likvidation | Utskrivet: " + today, "559999-0016", period, "Ett"},
                         {"Kontoplan", "Provbolaget AB | Page: 2", "i likvidation | Printed: " + today, "559999-0016", period, "Två"}}));
    SavePagePictures(PrintedPages(report), "page-header");
}

// A registered name too long for its line breaks between words short of the page number and the date, which keep their lines
// beside it, and nothing of it runs over them or off the page.
TEST(PageHeader, BreaksALongCompanyNameShortOfThePageNumber)
{
    TwoPages report;
    report.books.company.PrintedName = u"Ekeskogs Mekaniska Verkstäder, Gjuteri och Fastighetsförvaltning i Södra Lidmårdens och Västra "
                                       u"Ekeskogs Härad Aktiebolag";
    const std::vector<RecordedPage> pages = PrintedPages(report);
    ASSERT_EQ(pages.size(), 2U);
    const QStringList lines = TextLines(pages.front());
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], "Ekeskogs Mekaniska Verkstäder, Gjuteri och Fastighetsförvaltning i Södra Lidmårdens och | Sida: 1");
    EXPECT_EQ(lines[2], "Västra Ekeskogs Härad Aktiebolag | Utskrivet: " + CPDate().ToStringFullYear());
    EXPECT_EQ(lines[3], "559999-0016");
    EXPECT_GT(ExpectGapsBetweenColumns(pages), 0);
    for (const RecordedPage& page : pages)
        for (const PageShape& shape : page.shapes) {
            if (const auto* text = std::get_if<TextShape>(&shape)) {
                // The right edge of a text is its left edge plus its width measured in its own
                // font.
                EXPECT_LE(text->topLeft.x() + TextWidth(*text->font, text->text), page.size.width()) << text->text.toStdString();
            }
        }
}
