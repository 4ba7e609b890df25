/*
 * Prints a statement template as two columns, row text to the left and base-account intervals to
 * the right. Print walks the tree once and writes each row straight to the page; intervals too
 * long for one line go through WrapAtCommas first. Both methods only read the tree, which the
 * listing holds by reference, so the tree must outlive it.
 */
#include "closing/ui/statements/TemplateListing.h"

#include "Util/PUtil/lists/PTreeList.h"
#include "Util/PUtil/print/ReportFont.h"
#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"

namespace {

constexpr int textRight = 60;
constexpr int intervalRight = 100;
// Longer interval lists are wrapped between the columns.
constexpr int longestOnOneLine = 40;

// The comma is added after the width test, so a full line of 40 characters ends up with 41. An
// item longer than the width stays whole on its own line.
QStringList WrapAtCommas(const QString& text, int width)
{
    QStringList lines{QString()};
    for (const QString& item : text.split(u',')) {
        const QString piece = lines.back().isEmpty() ? item : u',' + item;
        if (!lines.back().isEmpty() && lines.back().size() + piece.size() > width) {
            lines.back() += u',';
            lines.append(item);
        } else {
            lines.back() += piece;
        }
    }
    return lines;
}

} // namespace

void TemplateListing::PrintPageHeader(int, int page)
{
    ::PrintPageHeader(*this, tree.GetBooks().closing, tree.IsBalanceSheet() ? "Balansräkningsmall" : "Resultaträkningsmall", page);
}

bool TemplateListing::Print(int)
{
    if (tree.GetCount() <= 1)
        return true;
    const ReportFont& font = GetReportFont();
    // Nine tenths in whole points, but at least 6: 10 gives 9, while 6 would give 5 and stays 6.
    const int points = std::max(6, font.points * 9 / 10);
    SetFont(font.face, points);
    LineFeed(300);
    EnsureLinesFit(10);
    PrintTextAt(0, "Rad");
    PrintTextRight(intervalRight, "Baskontointervall", NewLine::Yes);
    PrintHorizontalLine(0, intervalRight, NewLine::Yes);
    for (const StatementRow& row : tree.Nodes()) {
        if (row.IsAccountRow() || row.kind == NodeKind::End)
            continue;
        PrintFittedTextAt(0, textRight, FlattenLineBreaks(row.text));
        if (row.intervals.size() <= longestOnOneLine) {
            PrintTextRight(intervalRight, row.intervals, NewLine::Yes);
        } else {
            // Broken after a comma, as the list has no blanks to wrap at.
            for (const QString& line : WrapAtCommas(row.intervals, longestOnOneLine))
                PrintTextAt(textRight, line, NewLine::Yes);
        }
    }
    return true;
}
