#include "closing/model/PageHeader.h"

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "closing/model/fixtures/TestBooks.h"

namespace {

struct TwoPages : CPrintData {
    TestBooks books;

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
    report.books.company.PrintedName = u"Provbolaget AB\r\ni likvidation";
    report.books.closing.ThisYear().periodEnd = CPDate(2025, 6, 30);
    const QString today = CPDate().ToStringFullYear();
    const QString period = "Period: 2025-01-01 - 2025-06-30";
    EXPECT_EQ(PrintedLines(report),
              (PageLines{{"Kontoplan", "Provbolaget AB | Sida: 1", "i likvidation | Utskrivet: " + today, "559999-0016", period, "Ett"},
                         {"Kontoplan", "Provbolaget AB | Page: 2", "i likvidation | Printed: " + today, "559999-0016", period, "Två"}}));
    SavePagePictures(PrintedPages(report), "page-header");
}
