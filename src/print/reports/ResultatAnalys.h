#pragma once

// The result analysis: the income statement in 48 fixed lines of ranges of the standard chart, with subtotals, value added and the
// results before depreciation, financial items and appropriations. Each line has this year's outcome, the change against the previous
// year in percent, the previous year's outcome and, if asked, the budget. It is computed when it is made; printing lays it out.
//
// With the closing's statements at hand, the outcomes are the income statement's amounts as it prints them, rounding difference
// included: each account takes its share of its post's printed amount, so a line that holds whole posts shows what the statement does.

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/values/Num.h"
#include "closing/model/AccountNumbers.h"
#include "report/statements/ReportUnit.h"

#include <QHash>

#include <array>

class Books;
class Statements;

class CResultatAnalysRad {
public:
    void Set(const QString& caption, QStringView intervals, bool sum, bool rule, bool gap);
    void AddValues(const CNum& current, const CNum& previous, const CNum& budget);
    void Complete(const ReportUnit& unit);

    QString text;
    bool sum = true;
    AccountIntervals accounts;
    std::array<CNum0, 3> values{CNum0(0), CNum0(0), CNum0(0)}; // this year, the previous year, the budget
    QString changeText;
    bool ratio = false;
    bool rule = false;
    bool gap = false;
    std::vector<const CResultatAnalysRad*> operands;
};

class CResultatAnalys : public CPrintData {
public:
    static constexpr int lineCount = 48;

    CResultatAnalys(Books& books, bool withBudget, const Statements* statements = nullptr);

    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;

    const CResultatAnalysRad& GetLine(int index) const { return lines[size_t(index)]; }

private:
    void Build();
    void PrintLine(int index);
    std::array<QString, 4> CellTexts(const CResultatAnalysRad& line) const;
    static bool IsPrinted(const CResultatAnalysRad& line);
    void PlaceColumns(const std::array<QString, 4>& headings);

    Books& books;
    bool withBudget;
    const Statements* statements;
    ReportUnit unit;
    std::array<CResultatAnalysRad, lineCount> lines;
    // In per cent of the printable width: where each column of figures ends and how wide it is, and where the labels end.
    std::array<int, 4> columns{}, widths{};
    int labelEnd = 0;
    int points = 0; // of the analysis's lines
};

// The whole kronor of the amount, rounded half away from zero to the report's unit: in that unit, or back in kronor.
CNum0 RoundToAmountUnit(const CNum& amount, bool inUnits, const ReportUnit& unit);
QString AmountInUnitText(const CNum& amount, const ReportUnit& unit);
// The share of a in b in percent, two decimals; "*" where the signs make no share.
QString PercentText(const CNum& a, const CNum& b);
// The change from the previous value to the current one in percent, one decimal.
QString ChangePercentText(const CNum& current, const CNum& previous);
QString AppendPercentSign(const QString& text);

// Each account's part, in whole kronor and with the sign that the statement shows, of what the income statement prints for its post in
// the report's unit. Accounts that no post of the statement counts are missing.
struct StatementShares {
    std::array<QHash<int, qint64>, 2> kronor; // this year, the previous year; by account number
};
StatementShares ShareIncomeStatementPosts(const Statements& statements);
