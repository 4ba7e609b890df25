#pragma once

// What every part of the printed report writes with during one run: the output, the typography and the values of placeholders.

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/style/ArTextStyle.h"

class Books;
class CBaseBokfData;

class ReportPen {
public:
    static constexpr int fullWidth = 100;

    ReportPen(CPrintDataRTF& output, CReportCtrl& report, Statements& statements, Language printed);

    CPrintDataRTF& out;
    const Books& books;
    const CBaseBokfData& closing;
    const Language language;
    const CArTypography typography = CArTypography::FromSettings();
    FormulaContext formulas;

    QString Choose(const QString& swedish, const QString& english) const { return language == Language::Swedish ? swedish : english; }
    // Whether the rubric being printed has one of the ids.
    bool IsAt(std::initializer_list<QStringView> docIds) const;
    bool IsDigitalK3() const;

    CArTextStyle GetStyle(TextKind kind) const;
    // The row may be CRepTabell::headingRow.
    CArTextStyle GetRowStyle(const CRepTabell& table, int row) const;
    void SetFont(const CArTextStyle& style);
    void SetHeadingFont(int points, FontStyles style = {});

    // Empty room, in per cent of a line. None is left at the top of a page, so it never starts one.
    void Space(int percent = 100);
    // A wrapped report text over the whole width.
    void PrintParagraph(const QString& reportText, const CArTextStyle& style);
};

// Lays out with margins of an inch for as long as it lives.
class InchMargins {
public:
    explicit InchMargins(CPrintData& out);
    ~InchMargins();
    Q_DISABLE_COPY_MOVE(InchMargins)

private:
    CLinePrint* layout;
    QMargins saved;
};

// Such as "Belopp i Tkr", for a table in unit of a report in reportUnit.
QString FormatAmountUnitCaption(const QString& caption, AmountUnit unit, AmountUnit reportUnit, Language language);
