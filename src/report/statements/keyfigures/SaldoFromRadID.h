#pragma once

// The values of the annual report that do not come from accounts: key figures and the rows of equity, as texts by name. An object
// serves one piece of work. It computes at the first question and then keeps its answers.

#include "report/statements/PerYear.h"

#include <QHash>

class Statements;

// Whether a value that differs from its last one marks the rubrics that use it as changed.
enum class ChangeMarking { Mark, Quiet };

// Amount fields with a K in their prefix read a table of their own.
enum class RowTable { Ordinary, K };

class CSaldoFromRadID {
public:
    explicit CSaldoFromRadID(Statements& statements);

    // Nothing for an unknown name; case counts. Per cent has one decimal and equity two; amounts are kronor, not grouped.
    std::optional<QString> GetKeyFigureText(const QString& name);
    // Recalculates the closing's statements. Opening a closing runs it quietly, so that later changes are told from that state.
    void ComputeKeyFigures(ChangeMarking marking = ChangeMarking::Mark);
    // Reads the equity rows again and empties the key figures.
    void RefreshKeyFigureNames();

    // Amounts by row id. The tables are empty, so that a report's fields fall through to the accounts.
    bool GetRowBalance(const QString& rowId, CNum2& amount) const;
    std::optional<YearAmounts> LookupRowAmounts(const QString& rowId, RowTable table) const;
    // The field is a prefix, a full stop and ids with tabs between. True when the last id is known.
    bool SumRowField(const QString& field, YearAmounts& sums) const;
    bool HasNonzeroRowBalance(const QString& commaSeparatedFields) const;

private:
    void UpdateEquityRows(ChangeMarking marking);
    void UpdateEquityRow(const QString& name, const YearAmounts& amounts, ChangeMarking marking);
    void Track(const QString& name, const CNum& value, ChangeMarking marking);
    void MarkFieldChanged(const QString& name);

    Statements& statements;
    QHash<QString, YearAmounts> kRowAmounts;
    QHash<QString, YearAmounts> rowAmounts;
    QHash<QString, QString> keyFigureTexts;
    bool computed = false;
};

using CNyckeltalsHandler = CSaldoFromRadID;

// In the order in which they are offered as fields; no text after the last.
QString GetKeyFigureName(int index);
// A key figure or a row of equity, of either year, in any case: a report's text that names it gets its value.
bool IsKeyFigureName(QStringView name);
