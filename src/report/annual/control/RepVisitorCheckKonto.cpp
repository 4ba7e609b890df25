/*
 * The visitor looks for account references in the current alternative of each finished rubric it
 * reaches, going from items to table cells or text, and from there to the terms between marks.
 * Each term is computed for the trace of accounts it used, and the first hit ends the search in
 * that rubric.
 */
#include "report/annual/control/RepVisitorCheckKonto.h"

#include "closing/model/Books.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"

#include <QRegularExpression>

bool CRepVisitorCheckKonto::TermRefersToAccounts(const QString& term)
{
    CNum2 amount;
    AccountTermTrace trace;
    // The amount itself is not used. A term that GetAmount fails on counts as referring to no
    // account.
    return terms.GetAmount(term, amount, SignFilter::All, &trace) &&
           std::ranges::any_of(trace.accounts, [this](const CARSparaKontoInfo& used) { return accounts.contains(used.account); });
}

// A formula leaves no trace, so its parts are asked as terms.
bool CRepVisitorCheckKonto::FormulaRefersToAccounts(const QString& formula)
{
    static const QRegularExpression part(R"(([KB]F?)?\s*(\d[\d. ]*))", QRegularExpression::CaseInsensitiveOption);
    // In "=K3010+3020" the second number has no letter of its own, so the terms asked are "K3010"
    // and "K3020".
    QString source; // holds until another is named
    for (const QRegularExpressionMatch& match : part.globalMatch(formula)) {
        if (match.hasCaptured(1))
            source = match.captured(1);
        if (TermRefersToAccounts(source + match.captured(2).trimmed()))
            return true;
    }
    return false;
}

bool CRepVisitorCheckKonto::TextRefersToAccounts(const QString& text)
{
    // Every second piece stands between two marks.
    const QStringList pieces = text.split('#');
    // "Sum #K3010# kr" splits into three pieces, and index 1 is asked. In "No #5" the last piece
    // has no closing mark, so the bound leaves it out.
    for (qsizetype index = 1; index + 1 < pieces.size(); index += 2) {
        if (const QString& name = pieces[index]; name.startsWith('=') ? FormulaRefersToAccounts(name) : TermRefersToAccounts(name))
            return true;
    }
    return false;
}

bool CRepVisitorCheckKonto::TableRefersToAccounts(const CRepTabell& table)
{
    for (const CRepTabellRad& row : table.Rows()) {
        for (int column = 0; column < row.GetCellCount(); ++column) {
            if (TextRefersToAccounts(row.GetCellText(column)))
                return true;
        }
    }
    return false;
}

bool CRepVisitorCheckKonto::AltRefersToAccounts(const CReportAlt& alt)
{
    return std::ranges::any_of(alt.Items(), [this](CRepAltItem& item) {
        return item.IsTable() ? TableRefersToAccounts(*item.AsTable()) : TextRefersToAccounts(item.AsText()->text.swedish);
    });
}

void CRepVisitorCheckKonto::VisitRub(CReportRub& rubric)
{
    // A rubric without an id, or not marked as done, is not examined itself, but the walk still
    // goes on to its sub-rubrics.
    const bool isReady = !rubric.docId.isEmpty() && rubric.status.GetValue() == CStatus::Done;
    // The user reviews a changed rubric with all that lies under it, so its sub-rubrics keep their marks.
    if (const CReportAlt* alt = isReady ? rubric.GetCurrentAlt() : nullptr; alt && AltRefersToAccounts(*alt)) {
        rubric.status.SetChanged();
        rubric.GetContext().dataFileModified = true;
        return;
    }
    for (CReportRub& subRubric : rubric.Rubrics())
        VisitRub(subRubric);
}

// With an empty list of accounts no term can match, so no rubric loses its mark.
void MarkReportRubricsForAccounts(CReportCtrl& report, const QList<int>& accounts)
{
    CRepVisitorCheckKonto(report.GetBooks().accounts, accounts).VisitCtrl(report);
}
