/*
 * Visits tables only under three document ids and takes cell 1 of the matching row, counting at
 * most one hit for each table.
 */
#include "report/ui/RepVisitorGetValues.h"

#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportRub.h"

void CRepVisitorGetValues::VisitRub(CReportRub& rubric)
{
    if (IsOneOfIds(rubric.docId, {u"S4300", u"S4307", u"S4308"}))
        CRepVisitorAllData::VisitRub(rubric);
}

void CRepVisitorGetValues::VisitTable(CRepTabell& table)
{
    for (const CRepTabellRad& row : table.Rows()) {
        if (!SameId(row.GetKey(), name))
            continue;
        if (count == 0)
            first = row.GetCellText(1);
        else if (count == 1)
            second = row.GetCellText(1);
        // From the third hit only the count grows; the kept values stay.
        ++count;
        return;
    }
}
