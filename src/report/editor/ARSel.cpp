/*
 * Lists the report's top-level rubrics by pointers to the report's own objects, which must outlive
 * the entries; without a report the list is empty.
 */
#include "report/editor/ARSel.h"

#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"

// Sub-documents are not listed.
int CARSel::CountDocuments() const
{
    const CReportDoc* doc = report.GetDataDoc();
    return doc ? doc->GetRubricCount() : 0;
}

bool CARSel::BuildDocumentList()
{
    entries.clear();
    if (CReportDoc* doc = report.GetDataDoc())
        for (CReportRub& rubric : doc->Rubrics())
            entries.append({&rubric, false});
    return true;
}
