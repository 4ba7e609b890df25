#include "report/statements/print/TemplatePrinter.h"

#include "Util/PUtil/print/ReportFont.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "closing/model/PageHeader.h"
#include "report/statements/print/ColumnHeading.h"
#include "report/statements/print/StatementPrintFlags.h"

namespace {

constexpr int intervalColumn = 60;
constexpr int longestSingleLine = 40;
constexpr int fontPercent = 90;
constexpr int gapAbove = 300;
constexpr int linesAtStart = 10;

} // namespace

bool TemplatePrinter::Print(int)
{
    if (tree.IsEmpty())
        return false;
    // It starts on a page of its own, with its own head, and counts its pages from 1 also where it follows another printout in one
    // print job.
    RestartPageNumbering();
    EnsureLinesFit(wholePage);
    const QString face = GetReportFont().face;
    const int points = GetReportFont().points * fontPercent / 100;
    SetFont(face, points);
    LineFeed(gapAbove);
    EnsureLinesFit(linesAtStart);
    PrintTextAt(0, "Rad");
    PrintTextRight(StatementColumn::page, "Baskontointervall", NewLine::Yes);
    PrintHorizontalLine(0, StatementColumn::page);

    for (StatementRow& row : tree.Nodes()) {
        if (row.IsAccountRow() || row.IsEnd() || (onlyUsedRows && !row.IsInUse(&tree, UseScope::Selection)))
            continue;
        PrintFittedTextAt(0, intervalColumn - 1, InCompanyFormWords(tree.GetBooks().company, row.text).simplified());
        // Short intervals stand on the row's line where they fit after the text's column, and break between their intervals where a
        // large report font or wide margins would carry them left into the text.
        if (row.intervals.size() <= longestSingleLine && GetTextStartColumn(row.intervals, StatementColumn::page) >= intervalColumn) {
            PrintTextRight(StatementColumn::page, row.intervals, NewLine::Yes);
        } else {
            // The blanks let the text break between its intervals.
            PrintMultiLineText(QString(row.intervals).replace(u',', QLatin1String(", ")), face, points, intervalColumn,
                               StatementColumn::page);
            LineFeed();
        }
    }
    return true;
}

void TemplatePrinter::PrintPageHeader(int flags, int page)
{
    const QString title = tree.IsBalanceSheet() ? "Balansräkningsmall" : "Resultaträkningsmall";
    ::PrintPageHeader(*this, tree.GetBooks().closing, title, page, LanguageOf(flags));
}
