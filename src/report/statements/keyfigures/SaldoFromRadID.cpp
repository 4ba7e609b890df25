/*
 * Answers questions about key figures and equity rows by name, and notices when their values
 * change. A table ties each key figure to a formula; the first question about a known name runs
 * the formulas and keeps their texts in the object. Values are also compared with the last ones in
 * a history that the statements hold and that other objects made for them share, and a difference
 * can mark the rubrics that use the field. Row amounts by id are a separate lookup.
 */
#include "report/statements/keyfigures/SaldoFromRadID.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/statements/Statements.h"
#include "report/statements/keyfigures/KeyFigureFormulas.h"
#include "report/statements/print/RowFormat.h"

#include <QScopedValueRollback>

namespace {

struct Result {
    CNum6 value;
    QString text;
};

using Results = std::optional<PerYear<Result>>;

// Each formula's own type knows how many decimals to show.
template <auto formula>
Results Evaluate(const KeyFigureFormulas& formulas)
{
    const auto values = (formulas.*formula)();
    if (!values)
        return {};
    // The text is made from the formula's own number, before the value is widened for comparison,
    // so a percentage of 12.5 keeps its single decimal.
    return PerYear<Result>{{values->current, values->current.ToText()}, {values->previous, values->previous.ToText()}};
}

struct KeyFigure {
    const char* name;
    Results (*evaluate)(const KeyFigureFormulas&);
    YearsShown years = YearsShown::Both;
    std::optional<RuleSet> absentUnder{};
};

using Formulas = KeyFigureFormulas;

// The order decides the index in GetKeyFigureName, where a figure for both years takes two places:
// 0 and 1 are the profit margin, 2 the earnings per share, 4 and 5 the equity ratio. An entry
// added in the middle shifts those after it.
constexpr KeyFigure keyFigures[] = {
    {"Vinstmarginal i %", Evaluate<&Formulas::ComputeProfitMargin>},
    {"Vinst per aktie", Evaluate<&Formulas::ComputeEarningsPerShare>, YearsShown::CurrentOnly},
    // Stored reports name this field with two blanks.
    {"Räntabilitet på sysselsatt kapital i  %", Evaluate<&Formulas::ComputeReturnOnEmployedCapitalPercent>, YearsShown::CurrentOnly,
     RuleSet::K2},
    {"Soliditet", Evaluate<&Formulas::ComputeEquityRatio>},
    {"Rörelseresultat", Evaluate<&Formulas::GetOperatingProfitFigure>},
    {"Resultat efter finansiella poster", Evaluate<&Formulas::GetProfitAfterFinancialItemsFigure>},
    {"Balansomslutning", Evaluate<&Formulas::GetBalanceSheetTotalFigure>},
    {"Nettoomsättning", Evaluate<&Formulas::GetNetSalesFigure>},
    {"Rörelsemarginal", Evaluate<&Formulas::ComputeOperatingMargin>},
    {"Avkastning totalt kapital", Evaluate<&Formulas::ComputeReturnOnTotalCapital>},
    {"Avkastning sysselsatt kapital", Evaluate<&Formulas::ComputeReturnOnEmployedCapital>},
    {"Avkastning på eget kapital", Evaluate<&Formulas::ComputeReturnOnEquity>},
    {"Kassalikviditet", Evaluate<&Formulas::ComputeQuickRatio>},
};

QString EntryName(const QString& name, Year year)
{
    return year == Year::Current ? name : PreviousYearCaption(name);
}

QList<Year> YearsOf(const KeyFigure& figure)
{
    return figure.years == YearsShown::Both ? QList{Year::Current, Year::Previous} : QList{Year::Current};
}

QStringList ListKeyFigureNames()
{
    QStringList names;
    for (const KeyFigure& figure : keyFigures)
        for (const Year year : YearsOf(figure))
            names << EntryName(figure.name, year);
    return names;
}

// Each name is both the text by which the row is found in the balance sheet and the key under
// which its amount is kept.
QStringList ListEquityRows(bool isDigitalK3)
{
    return {"Aktiekapital",
            isDigitalK3 ? "Pågående ny- och fondemission" : "Ej registrerat aktiekapital",
            "Uppskrivningsfond",
            "Reservfond",
            isDigitalK3 ? "Fri överkursfond" : "Överkursfond",
            "Balanserat resultat",
            "Årets resultat"};
}

QStringList ListEquityRows(const ClosingSettings& closing)
{
    return ListEquityRows(IsDigitalK3(closing));
}

} // namespace

QString GetKeyFigureName(int index)
{
    return ListKeyFigureNames().value(index);
}

bool IsKeyFigureName(QStringView name)
{
    QStringList names = ListKeyFigureNames();
    // No closing is at hand to tell which layout applies, so the names of both are accepted.
    for (const bool isDigitalK3 : {false, true})
        for (const QString& row : ListEquityRows(isDigitalK3))
            names << row << PreviousYearCaption(row);
    return std::ranges::any_of(names, [name](const QString& known) { return CompareTextNoCase(known, name) == 0; });
}

CSaldoFromRadID::CSaldoFromRadID(Statements& statements) : statements(statements)
{
    RefreshKeyFigureNames();
}

void CSaldoFromRadID::RefreshKeyFigureNames()
{
    // The constructor comes this way before anything is computed, so merely making an object can
    // mark rubrics if the closing has been computed earlier.
    UpdateEquityRows(computed ? ChangeMarking::Quiet : ChangeMarking::Mark);
    for (const QString& name : ListKeyFigureNames())
        keyFigureTexts.insert(name, {});
}

std::optional<QString> CSaldoFromRadID::GetKeyFigureText(const QString& name)
{
    // Names are entered when the object is made, so an unknown one is refused without costing a
    // computation.
    if (!keyFigureTexts.contains(name))
        return {};
    if (!computed)
        ComputeKeyFigures();
    return keyFigureTexts.value(name);
}

void CSaldoFromRadID::ComputeKeyFigures(ChangeMarking marking)
{
    KeyFigureHistory& history = statements.keyFigures;
    // The flag lies in the shared history, so a question asked while rubrics are being marked
    // starts no second computation, from this object or another. It gets the texts as they stand.
    if (history.isComputing)
        return;
    {
        const QScopedValueRollback computing(history.isComputing, true);
        const KeyFigureFormulas formulas(statements);
        if (statements.books.closing.digitalSubmission)
            UpdateEquityRows(marking);
        for (const KeyFigure& figure : keyFigures) {
            // An empty absentUnder equals no rule set, so a figure without one is always
            // evaluated.
            const Results results = figure.absentUnder == statements.books.closing.framework ? Results() : figure.evaluate(formulas);
            if (!results)
                continue;
            for (const Year year : YearsOf(figure)) {
                // The text goes in before the value is tracked, because tracking may hand this
                // object to the annual report, which then finds the new text.
                keyFigureTexts.insert(EntryName(figure.name, year), (*results)[year].text);
                Track(EntryName(figure.name, year), (*results)[year].value, marking);
            }
        }
    }
    // Set after the loop, so that a closing's first computation records its values without marking
    // anything, and before the call below, so that questions from there are answered from the kept
    // texts.
    computed = history.hasBeenComputed = true;
    if (history.user)
        history.user->RefreshFields();
}

// From a copy: the closing's tree holds whatever unit it was last calculated in, and may be in the middle of a print.
void CSaldoFromRadID::UpdateEquityRows(ChangeMarking marking)
{
    StatementTree balanceSheet(statements, StatementKind::BalanceSheet);
    balanceSheet.CopyFrom(statements.balanceSheet);
    balanceSheet.CalculateAmounts(AmountMode::ReportUnit, UnitChoice::Whole);
    for (const QString& name : ListEquityRows(statements.books.closing)) {
        const StatementRow* row = balanceSheet.FindRowByText(name);
        // A row that the balance sheet lacks counts as 0, so a row of 500 that disappears shows as
        // a change.
        UpdateEquityRow(name, row ? row->amount : YearAmounts{0, 0}, marking);
    }
}

void CSaldoFromRadID::UpdateEquityRow(const QString& name, const YearAmounts& amounts, ChangeMarking marking)
{
    for (const Year year : bothYears) {
        keyFigureTexts.insert(EntryName(name, year), amounts[year].ToText());
        // Without a previous year its text is still kept, but its amount neither enters the
        // history nor marks anything.
        if (year == Year::Current || !statements.books.closing.HasNoPreviousYear())
            Track(EntryName(name, year), amounts[year], marking);
    }
}

void CSaldoFromRadID::Track(const QString& name, const CNum& value, ChangeMarking marking)
{
    KeyFigureHistory& history = statements.keyFigures;
    // A name not seen before counts as 0, so a first value of 0 is no change. Key figures arrive
    // with the decimals they show: a percentage that stays at 12.5 goes unnoticed even if the
    // amounts behind it have moved a little.
    if (value.IsInvalid() || history.lastMillionths.value(name) == value.Millionths())
        return;
    // Recorded even when quiet, so that the next comparison starts from this value.
    history.lastMillionths.insert(name, value.Millionths());
    if (marking == ChangeMarking::Mark && history.hasBeenComputed)
        MarkFieldChanged(name);
}

void CSaldoFromRadID::MarkFieldChanged(const QString& name)
{
    if (IKeyFigureUser* user = statements.keyFigures.user)
        user->MarkRubricsUsingField(*this, name);
}

bool CSaldoFromRadID::GetRowBalance(const QString& rowId, CNum2& amount) const
{
    // An unknown id leaves the amount as it was, while an empty one that the table lacks clears
    // it; both answer false.
    const std::optional<YearAmounts> amounts = LookupRowAmounts(rowId, RowTable::K);
    if (amounts)
        amount = amounts->current;
    else if (rowId.isEmpty())
        amount.SetEmpty();
    return amounts.has_value();
}

std::optional<YearAmounts> CSaldoFromRadID::LookupRowAmounts(const QString& rowId, RowTable table) const
{
    const auto& amounts = table == RowTable::K ? kRowAmounts : rowAmounts;
    return amounts.contains(rowId) ? std::optional(amounts.value(rowId)) : std::nullopt;
}

bool CSaldoFromRadID::SumRowField(const QString& field, YearAmounts& sums) const
{
    sums = {};
    const RowTable table = field.section(u'.', 0, 0).contains(u'K', Qt::CaseInsensitive) ? RowTable::K : RowTable::Ordinary;
    // Declared outside the loop because the answer rests on the last id alone. With 100 for id 12
    // and 50 for id 13 the two give 150; were 13 unknown, the sum would be 100 and the answer
    // false.
    std::optional<YearAmounts> amounts;
    for (const QString& rowId : field.section(u'.', 1).split(u'\t')) {
        amounts = LookupRowAmounts(rowId, table);
        if (amounts)
            sums = {sums.current + amounts->current, sums.previous + amounts->previous};
    }
    return amounts.has_value();
}

bool CSaldoFromRadID::HasNonzeroRowBalance(const QString& commaSeparatedFields) const
{
    for (const QString& field : commaSeparatedFields.split(u',')) {
        // A blank field ends the search: in "A,,B" the last field is not looked at.
        if (IsBlank(field))
            break;
        // Amounts cancel out within a field but not between fields: 100 and -100 count as zero in
        // one field, but not in two. A nonzero sum in either year is enough.
        if (YearAmounts sums; SumRowField(Trimmed(field), sums) && !(sums.current.IsZero() && sums.previous.IsZero()))
            return true;
    }
    return false;
}
