/*
 * Prints the lines at the top of a report page: a centred bold title, then the company's lines on
 * the left with page number and date on the right, then the period. The sizes are derived from the
 * points of the font passed in, and the smaller font is still set when the function returns.
 */
#include "closing/model/PageHeader.h"

#include "Util/PUtil/print/PrintData.h"
#include "closing/model/BaseBokfData.h"

namespace {

constexpr int titlePercent = 120;
constexpr int textPercent = 80;
constexpr int halfLine = 50;
constexpr int rightEdge = 100;
// Where the company name breaks, short of the page number and the date beside it.
constexpr int nameRightEdge = 75;

int Scaled(int points, int numerator, int denominator = 100)
{
    // Half the denominator is added so that the division rounds to the nearest: 11 points at 80
    // percent give (880 + 50) / 100 = 9, where plain division would give 8.
    return (points * numerator + denominator / 2) / denominator;
}

} // namespace

ReportFont AnnualReportHeaderFont(const ReportFont& annualReportFont)
{
    return {annualReportFont.face, Scaled(annualReportFont.points, 10, 14)};
}

void PrintPageHeader(CPrintData& printout, const CBaseBokfData& closing, const QString& title, int page, Language language,
                     const ReportFont& font)
{
    const bool english = language == Language::English;
    printout.SetFont(font.face, Scaled(font.points, titlePercent), FontStyle::Bold);
    printout.PrintTextCentered(0, rightEdge, title, NewLine::Yes);

    printout.SetFont(font.face, Scaled(font.points, textPercent));
    QStringList left;
    for (const QString& line : closing.GetCompanyNameLines().split("\r\n"))
        left << printout.BreakText(line, 0, nameRightEdge);
    left << closing.GetOrgNumber();
    const QStringList right = {(english ? "Page: " : "Sida: ") + QString::number(page + 1),
                               (english ? "Printed: " : "Utskrivet: ") + CPDate().ToStringFullYear()};
    for (qsizetype line = 0; line < left.size(); ++line) {
        printout.PrintTextAt(0, left[line]);
        // The left column can be longer than the right; value gives an empty text past the two
        // right-hand ones, and the line is still ended.
        printout.PrintTextRight(rightEdge, right.value(line), NewLine::Yes);
    }

    printout.LineFeed(halfLine);
    const FiscalYear& year = closing.ThisYear();
    printout.PrintTextAt(0, "Period: " + FormatFiscalPeriod(year.start, year.periodEnd, CalendarYear::InFull, PeriodEnds::Dates),
                         NewLine::Yes);
}
