#pragma once

// The columns that all printed statements share, the heading above them, and texts of several lines.

#include "Util/PUtil/print/layout/LayoutTypes.h"
#include "report/statements/ReportUnit.h"

class CPrintData;
class CPrintDataRTF;
class Statements;
struct StatementFonts;

// Right edges, in per cent of the printable width.
namespace StatementColumn {
constexpr int note = 60;
constexpr int text = 66;
constexpr int firstAmount = 81; // this year's, when there are two
constexpr int lastAmount = 98;
constexpr int page = 100;
} // namespace StatementColumn

// Where a printout in two columns ends its note numbers, its row texts and this year's amounts. They move left from their usual places
// only as far as the widest amounts of the printout need to stand clear of the column to their left (FitColumnEdges); the note numbers
// keep their distance to the texts' end.
struct ColumnEdges {
    int note = StatementColumn::note;
    int text = StatementColumn::text;
    int firstAmount = StatementColumn::firstAmount;
};

// A balance sheet is headed by its balance dates. An income statement by its periods, which may have a further text under their dates,
// or by the year alone.
enum class PeriodTexts { BalanceDates, WithExtraTexts };

// Of the flags (StatementPrintFlags.h), ReportUnits, English and SingleColumn count. The fonts are those that the printout read once for
// all its pages (Statements::fonts).
void PrintStatementColumnHeading(CPrintDataRTF& out, const Statements& statements, const StatementFonts& fonts, int flags,
                                 PeriodTexts texts, const QString& title, UnitChoice unit = UnitChoice::Report,
                                 const ColumnEdges& edges = {});

// Cut at each CR or CR LF; none for an empty text.
QStringList SplitTextLines(const QString& text);

// These answer with the number of lines. A centred text lies between x and the right edge.
int PrintTextLines(CPrintData& out, int x, const QString& text, HorizontalAlign align, int rightEdge = StatementColumn::page);
// Each is right-aligned at its column. Ends below the taller one.
void PrintTwoTextColumns(CPrintData& out, const QString& left, const QString& right, int xLeft, int xRight);
