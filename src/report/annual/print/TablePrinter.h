#pragma once

// Prints one computed table: its period, column headings, rows and sum lines. In an RTF document it becomes a table.

#include "report/annual/print/ReportPen.h"
#include "report/annual/print/TableLayout.h"

class TablePrinter {
public:
    TablePrinter(ReportPen& pen, const CRepTabell& table);

    bool IsEmpty() const { return layout.columns.empty() || table.GetRowCount() == 0; }
    // How many lines must fit on the page where the table starts, given those of a heading above it.
    int GetKeepLines(int headingLines) const;
    // The lines of the whole table: its period, column headings, rule and rows.
    int GetLineCount() const;
    void Print();
    // At the top of a page that the table's rows go on to, the column heads again; nothing before they were first printed or after the
    // last row.
    void PrintContinuedHeadings();

private:
    using Column = TableLayout::Column;

    // What the cells of a line have needed so far.
    struct Line {
        std::optional<CArTextStyle> largest{};
        int pictureHeight = 0;
    };

    QStringList GetCaptionLines(int column);
    CArTextStyle GetCellStyle(int column, int row) const;
    // What the cell prints: none for a picture, which is drawn instead.
    QString GetPrintedText(int column, int row) const;
    bool IsPictureCell(int column, int row) const;
    // Widens the columns where their amounts need it, and answers with the points by which the whole table is made smaller.
    int FitColumns();
    // Of each column, in per cent, with the table's type made smaller by the points. None below the smallest type.
    std::optional<std::vector<TableLayout::Need>> GetNeededWidths(int reduction) const;
    // In twips.
    int MeasureText(const CArTextStyle& style, const QString& text) const;
    bool HasDeferredTaxDates() const;
    bool IsContingentLiabilities() const;
    bool IsSentZero(int column, int row, const QString& text) const;
    // Contingent liabilities without amounts are stated as none.
    bool StatesNone(int column) const;
    bool StatesNoCommitments() const;
    void PrintNoCommitments();

    void PrintPeriod();
    void PrintDeferredTaxDates();
    void PrintColumnHeadings();
    // The points by which every caption is made smaller, so that the widest fits its column and the heading keeps one size.
    int GetCaptionReduction() const;
    void PrintNoteReferenceCaption(const QString& text);
    bool PrintSumLines(int row);
    // Whether the rule over a sum of the row is drawn in the column.
    bool IsRuledAbove(const Column& column, int row) const;
    void PrintRow(int row);
    void PrintPicture(Line& line, const Column& column, int row);
    void PrintCell(Line& line, const Column& column, int row, const QString& text);
    void FitAmount(CArTextStyle& style, const Column& column, const QString& text) const;
    // The text in lines that fit its column, broken between words where it would run into the next text of the row.
    QString WrapToColumn(const CArTextStyle& style, const Column& column, int row, const QString& text) const;
    QString WrapCentred(const CArTextStyle& style, int room, const QString& text) const;
    void EndLine(const Line& line);

    ReportPen& pen;
    CPrintDataRTF& out;
    const CRepTabell& table;
    TableLayout layout;
    const int fontReduction;
    int fitReduction = 0;
    QHash<int, QStringList> captions; // by column
    int captionLineCount = 1;
    int captionReduction = 0;
    bool printingRows = false; // between the column heads and the last row
};

enum class PeriodForm { LastDay, Duration };
// The period "0" is this fiscal year, and any other the previous one.
QString FormatTablePeriod(PeriodForm form, const QString& period, const ClosingSettings& closing);
