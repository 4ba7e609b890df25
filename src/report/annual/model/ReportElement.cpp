/*
 * Sets the modified marks of elements and, through the tracker, the file flags of the shared
 * context.
 */
#include "report/annual/model/ReportElement.h"

void CReportElement::SetModified()
{
    if (!tracker)
        return;
    (dataElement ? tracker->dataFileModified : tracker->templateFileModified) = true;
    modified = true;
}

void CReportElement::MarkModified()
{
    if (tracker)
        modified = true;
}

void CReportElement::PassMarksTo(CReportElement& part) const
{
    part.dataElement = dataElement;
    if (tracker)
        part.TrackIn(*tracker);
}

QString CReportItem::GetDisplayName()
{
    // Qualified to read the item's own mark: an override such as the alternative's also looks at
    // its parts.
    return CReportElement::IsModified() ? name + u'*' : name;
}

bool IsOneOfIds(QStringView id, std::initializer_list<QStringView> ids)
{
    return std::ranges::any_of(ids, [id](QStringView known) { return SameId(id, known); });
}
