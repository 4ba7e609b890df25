/*
 * Finds out from the report itself whether a dividend is proposed, going from the appropriation
 * documents through their current alternative to its tables, rows and cells, and stopping at the
 * first amount found. The test of the board's statement builds on that answer. Nothing is stored,
 * so each call reads the report as it stands.
 */
#include "report/annual/model/DividendProposal.h"

#include "Util/PUtil/values/Num.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportElement.h"
#include "report/annual/model/ReportRub.h"

#include <algorithm>

namespace {

// The appropriation of K2 before and from 2016, of K3 and K3's note, and the digital templates' proposal and the note that repeats it.
constexpr QStringView appropriationDocIds[] = {u"S1998",
                                               u"S0260",
                                               u"S3098",
                                               u"ForslagDispositionAbstract",
                                               u"Resultatdisposition",
                                               u"Resultatdisposition_Forvaltningsberattelse",
                                               u"Resultatdisposition_Not"};

// A formula counts as an amount: only a typed 0, or nothing, proposes none.
bool HasAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // A text that does not read as a number is invalid and so counts as an amount, while a typed 0
    // is valid and zero and does not.
    const CNum2 amount = CNum2::FromText(trimmed);
    return amount.IsInvalid() || !amount.IsZero();
}

bool TableProposesDividend(const CRepTabell& table)
{
    // Column 0 is the caption, so amounts are looked for from column 1.
    for (const CRepTabellRad& row : table.Rows())
        if (IsDividendRow(row))
            for (int column = 1; column < row.GetCellCount(); ++column)
                if (HasAmount(row.GetCellText(column)))
                    return true;
    return false;
}

} // namespace

bool IsDividendRow(const CRepTabellRad& row)
{
    // Either sign is enough. A row captioned "Utdelas till aktieägarna" counts without an element
    // name, and an element name with "Utdelning" anywhere in it counts whatever the caption says.
    return row.elementName.contains(u"Utdelning", Qt::CaseInsensitive) ||
           row.GetCellText(0).trimmed().startsWith(u"Utdela", Qt::CaseInsensitive);
}

bool IsAppropriationDocId(QStringView docId)
{
    return std::ranges::any_of(appropriationDocIds, [docId](QStringView id) { return SameId(docId, id); });
}

bool IsCarriedForwardRow(const CRepTabellRad& row)
{
    return SameId(row.elementName, u"ForslagDispositionBalanserasINyRakning") ||
           row.GetCellText(0).trimmed().startsWith(u"Balanseras i ny räkning", Qt::CaseInsensitive);
}

bool ProposesDividend(const CReportDoc& doc)
{
    for (const CReportRub* rubric : doc.GetAllRubrics()) {
        if (!IsAppropriationDocId(rubric->docId))
            continue;
        // A dividend in an alternative that is not the current one is ignored. A rubric without a
        // current alternative, and items that are not tables, are passed over.
        const CReportAlt* alt = rubric->PeekCurrentAlt();
        for (int index = 0; alt && index < alt->GetItemCount(); ++index)
            if (const CRepTabell* table = alt->GetTable(index); table && TableProposesDividend(*table))
                return true;
    }
    return false;
}

bool IsDividendStatementDocId(QStringView docId)
{
    return IsOneOfIds(docId, {u"S0270", u"StyrelsensYttrandeVinstutdelning"});
}

bool IsDividendStatementWithoutDividend(const CReportDoc& doc, QStringView docId)
{
    // The id is tested first, which spares other documents the walk through the report.
    return IsDividendStatementDocId(docId) && !ProposesDividend(doc);
}
