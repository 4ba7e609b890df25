#pragma once

// The placeholders of the report's texts, such as "#B1910..1979#", "#Soliditet#" and "#Företagsnamn#", and what they stand for.

#include "closing/model/Bilingual.h"
#include "report/annual/model/NoteTotals.h"
#include "report/statements/KontoBuf.h"
#include "report/statements/ReportUnit.h"
#include "report/statements/keyfigures/SaldoFromRadID.h"

#include <functional>

class CReportCtrl;
class CReportRub;
class CRepTabell;
class CBrRrMallNodeInfo;

// One placeholder of a formula, for the account trace.
struct CARSparaInfo : AccountTermTrace {
    QString placeholder;
    QString name;
    QString operatorBefore; // "+", "-", "/", "*" or none
    bool isAccountTerm = true;
};

// Where a text goes, which decides how the values of fields are put into it.
enum class TextUse {
    OneLine,      // their lines part at a blank
    SeveralLines, // as they are
    BodyText,     // as OneLine, with at signs doubled; ".Belopp" after a key figure shows it in the report unit
};

struct Expansion {
    QString shown; // amounts in whole kronor
    QString exact; // amounts with two decimals
};

// What formulas are evaluated against. It keeps the balances and key figures that it first reads, so make one for each piece of work.
class FormulaContext {
public:
    // Brings the report's fields and note numbers up to date.
    FormulaContext(CReportCtrl& report, Statements& statements);

    CReportCtrl& report;
    const ClosingSettings& closing;
    Language language = Language::Swedish;
    // These five follow the walk over the report.
    UnitChoice unit = UnitChoice::Report;
    QString docId;
    const CReportRub* rubric = nullptr; // whose tables are computed
    NoteTotals noteTotals;
    QString carriedForward; // see ChangesInEquity.h
    // Where the last table computed had to put a krona of rounding on a movement so as to close on the balance sheet, for the note
    // under it (TableComputation).
    struct RoundingNote {
        Bilingual row, column;
        CNum6 amount;
    };
    QList<RoundingNote> roundingNotes;
    // What a zero is printed and held as, the setting read once for the piece of work.
    const WorkZeroText zeroText;

    // A placeholder that names nothing stays as it is written. A comment, from "//" on, is dropped.
    Expansion EvaluateAmountFormula(const QString& text, TextUse use = TextUse::OneLine, QList<CARSparaInfo>* trace = nullptr);
    QString ExpandFields(const QString& text, TextUse use = TextUse::OneLine) { return EvaluateAmountFormula(text, use).shown; }
    /// A body text for print. A clause that would only name an empty seat of the board is left out, so that no sentence ends in
    /// "säte i ." (LeaveOutClausesOfField). An at sign that starts no code prints as it stands (KeepLoneAtSigns).
    QString ExpandBodyText(const QString& text);
    ReportUnit GetReportUnit() const { return ReportUnit(closing, unit, zeroText); }
    AmountUnit GetAmountUnit() const;
    // The total of the statement rows that the rubric is a note to, as the statements print it in the report unit, with their
    // rounding differences. None when the rubric is no note, or the statements have none of its rows.
    std::optional<CNum6> GetNoteRowsAsPrinted(Year year);
    // The same rows' total before the statements round them, in the report unit.
    std::optional<CNum6> GetNoteRowsExact(Year year);
    // The same of the balance sheet's rows of the element names (parted by commas), for a table outside the notes that repeats them.
    std::optional<CNum6> GetBalanceRowsAsPrinted(QStringView elements, Year year);
    // The same of the income statement's rows, for a note that repeats a result, as the tax note's result before tax.
    std::optional<CNum6> GetIncomeRowsAsPrinted(QStringView elements, Year year);
    // A key figure of the multi-year overview that is a statement's row (net sales, the result after financial items, the balance
    // sheet total), as the statements print it in the unit of the work. None for other figures, and for the income statement's where it
    // is printed by function or abbreviated, whose rows are others.
    std::optional<CNum6> GetStatementFigureAsPrinted(QStringView figure, Year year);
    // The table whose cells a formula's cell references read ("FG[Utgående avskrivningar]"), and the column of the cell that is
    // computed; none outside a table. A reference takes the amount as the cell shows it, in kronor.
    void ReferToCells(const CRepTabell* table, int column = 0);

private:
    void CalculateStatementsInUnit();
    std::optional<CNum6> SumNoteRows(const std::function<CNum6(const CBrRrMallNodeInfo&)>& amountOf);
    // The date of signing as the paper report's table of signatures gives it, or a line to write it on.
    QString GetSigningDate();
    std::optional<QString> GetCarriedForward(const QString& text) const;
    std::optional<CNum2> GetCellAmount(QStringView caption, bool previousYear) const;
    Expansion Resolve(QString name, TextUse use, CARSparaInfo* record);
    // Whether an account term whose accounts hold nothing is a nil rather than empty: in a table of a note.
    bool StatesNil(QStringView term);

    Statements& statements;
    CKontoBuf accounts;
    CSaldoFromRadID rows;
    std::optional<UnitChoice> statementsUnit; // that the statements were last computed in here
    const CRepTabell* referredTable = nullptr;
    int referringColumn = 0;
};

// "#Datum för undertecknande#" stands for the date typed in the paper report's table of the signatures (its id below): the day that
// the report's contents were decided on, which ÅRL 2 kap. 7 § asks the report to give.
inline constexpr QStringView signingDateField = u"Datum för undertecknande";
inline constexpr QStringView signingTableDocId = u"S4308";
// Nothing or a line to write on: no date is given.
bool IsSigningDateBlank(QStringView date);

// The first "//" that is not part of a web address, or -1.
qsizetype FindFormulaComment(QStringView text, qsizetype start = 0);

// The unit of a rubric: the multi-year overview and the appropriation of profit have units of their own.
UnitChoice GetUnitOf(QStringView docId, const ClosingSettings& closing);

// Whether a cell's text names a figure that the multi-year overview must give in every year, beside the equity ratio, which prints as
// its text: its row is printed also where the company had none, as a zero balance prints.
bool NamesRequiredOverviewFigure(QStringView cellText);

// The text without the clauses that name the field: the part from the last "och", "and" or comma before it, when the field ends
// its sentence, or else the whole sentence. "... och har sitt säte i #Styrelsens säte#." keeps "...", and "Företaget har sitt säte i
// #Styrelsens säte#." goes altogether.
QString LeaveOutClausesOfField(const QString& text, QStringView placeholder);

// A text on its own, as plain text.
QString ExpandTextWithOwnBuffers(CReportCtrl& report, Statements& statements, const QString& text);

// Whether an account formula of the text refers to a cell of its table.
bool FormulaUsesCellReference(QStringView text);
// Without regard to case.
bool FormulaUsesAnyName(const QString& text, const QStringList& names);
// The numbers are base accounts to a "B" term, and the company's own to a "K" term.
bool FormulaUsesAnyAccount(const QString& text, const QList<int>& numbers, CKontoBuf& accounts);
