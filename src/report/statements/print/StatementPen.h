#pragma once

// Puts the pieces of a statement's rows in their columns: texts, note numbers, amounts and the rules above sums.

#include "report/statements/Statements.h"
#include "report/statements/print/ColumnHeading.h"
#include "report/statements/print/RowFormat.h"

class CPrintDataRTF;

QString GetBalanceSideText(BalanceSide side, Language language);
// An amount that is not zero, as every statement prints it: in kronor and öre, or in report units as a whole number. "#" when invalid,
// nothing when empty.
QString StatementAmountText(const CNum2& amount, bool inReportUnits);
// The columns of a printout in two columns: moved left where its widest amounts as printed (nine digits with öre, or a large company's
// twelve in whole kronor, in the bold body font) would run into the column to their left; otherwise, and in an RTF document, the usual
// places.
ColumnEdges FitColumnEdges(CPrintDataRTF& out, const StatementTree& tree, const StatementFonts& fonts, int flags);

class StatementPen {
public:
    // Of the flags (StatementPrintFlags.h), ReportUnits counts. There are two columns when the closing has a previous year.
    StatementPen(CPrintDataRTF& out, const Statements& statements, int flags, const ColumnEdges& edges = {});

    bool HasColumn(Year year) const { return year == Year::Current || twoColumns; }
    // As the user's typography had them when the pen was made.
    const StatementFonts& GetFonts() const { return fonts; }

    void SelectFont(const RowFormat& format);
    void SelectBodyFont(FontStyles style = {});

    // None of these ends the line. A text may have several lines; the last is left open.
    // The last line of the text ends at lastRight, in per cent of the width.
    void PrintRowText(const QString& text, int lastRight = StatementColumn::page);
    void PrintNoteReference(const QString& numbers);
    // The text ends clear of the note numbers that follow it on its last line.
    void PrintRowTextAndNotes(const QString& text, const QString& numbers);
    void PrintInColumn(Year year, const QString& text);
    // In report units, as a whole number or the zero text.
    void PrintAmount(Year year, const CNum2& amount);
    // In the body font, bold for a row with a bold sum.
    void PrintAmounts(const YearAmounts& amounts, const RowStyle& style);

    // Above the amounts of the next line. Not in an RTF document.
    void PrintSumRules();
    // A whole line, with its rules.
    void PrintSumLine(const QString& text, const YearAmounts& amounts, const QString& noteNumbers, const RowFormat& format);

private:
    QStringList RowTextLines(const QString& text, int lastRight) const;
    void SelectNoteFont();
    int NoteNumbersLeft(const QString& numbers);

    CPrintDataRTF& out;
    StatementFonts fonts;
    QString zeroText;
    ColumnEdges edges;
    bool reportUnits;
    bool twoColumns;
};
