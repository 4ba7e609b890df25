/*
 * Adds up, from the last column of a table of equity changes, the rows whose element names count
 * under the report's rule set, and keeps the resulting text in the context's carriedForward.
 * PrepareChangesInEquityTotal has to run before the table's cells are computed, and
 * ClearChangesInEquityTotal after them, because the same context goes on to other tables.
 */
#include "report/annual/compute/ChangesInEquity.h"

#include "closing/model/ClosingSettings.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/model/RepTabell.h"

namespace {

constexpr QStringView resultElement = u"AretsResultatEgetKapital";

bool CountsInTotal(QStringView element, RuleSet rules)
{
    // Outside K2 and K3 every row counts. K3 leaves out the row of resultElement and counts the
    // one ending in _Ingaende, so the restart of the sum below never happens there.
    if (rules != RuleSet::K2 && rules != RuleSet::K3)
        return true;
    if (IsOneOfIds(element, {u"ForandringEgetKapitalAretsResultatUtdelning", u"ForandringEgetKapitalAretsResultatReservfond",
                             u"ForandringEgetKapitalAretsResultatAterbetalningAktieagartillskott",
                             u"ForandringEgetKapitalAretsResultatFondemission"}))
        return true;
    if (rules == RuleSet::K2)
        return SameId(element, resultElement);
    return IsOneOfIds(element, {u"AretsResultatEgetKapital_Ingaende", u"ForandringEgetKapitalAretsResultatEffektByteRedovisningsprincip",
                                u"ForandringEgetKapitalAretsResultatEffektRattelseFel", u"ForandringEgetKapitalJusteradAretsResultat",
                                u"ForandringEgetKapitalAretsResultatTackningForlust",
                                u"ForandringEgetKapitalAretsResultatAktiveringUtvecklingsutgifter"});
}

} // namespace

QString ComputeChangesInEquityTotal(FormulaContext& formulas, const CRepTabell& table)
{
    CNum0 total = 0;
    for (const CRepTabellRad& row : table.Rows()) {
        const CRepTabellCell* cell = row.GetCell(table.GetColumnCount() - 1);
        // Sum rows are passed over, or their amounts would be counted twice.
        if (!cell || cell->text.swedish.isEmpty() || SameId(cell->text.swedish, sumMarker) ||
            !CountsInTotal(cell->elementName, formulas.closing.framework))
            continue;
        const QString text = formulas.ExpandFields(cell->text.swedish);
        const CNum0 amount = SameId(text, partSumMarker) ? CNum0(0) : CNum0::FromText(EvaluateExpressionText(text));
        // The result row replaces whatever the rows above it gave: -50, then a result of 200, then
        // -80 makes 120.
        total = SameId(cell->elementName, resultElement) ? amount : total + amount;
    }
    return total.ToText(NumberMode::Grouped);
}

void PrepareChangesInEquityTotal(FormulaContext& formulas, const CRepTabell& table)
{
    if (formulas.closing.digitalClosing && SameId(formulas.docId, changesInEquityDocId))
        formulas.carriedForward = ComputeChangesInEquityTotal(formulas, table);
}

void ClearChangesInEquityTotal(FormulaContext& formulas)
{
    formulas.carriedForward.clear();
}
