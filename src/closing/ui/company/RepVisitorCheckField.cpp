/*
 * Walks the report's document for one field name and sets a ready rubric to changed when its
 * current CReportAlt uses the field between two # marks. VisitRub looks at table cells first and
 * reads the texts only if no use was found there. MarkReportRubricsForField starts the walk from
 * the report's data document.
 */
#include "closing/ui/company/RepVisitorCheckField.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Status.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"

// A field is used as #name#: every second piece stands between two marks.
bool CRepVisitorCheckField::TextRefersToFields(const QString& text) const
{
    // "i #Ort# den" splits into three pieces, and piece 1 is the name. "i #Ort" gives two, and the
    // test index + 1 < size leaves out the piece whose closing mark is missing.
    const QStringList pieces = text.split(u'#');
    for (qsizetype index = 1; index + 1 < pieces.size(); index += 2)
        if (std::ranges::any_of(names, [&](const QString& name) { return SameId(pieces[index].trimmed(), name); }))
            return true;
    return false;
}

bool CRepVisitorCheckField::TableRefersToFields(const CRepTabell& table) const
{
    for (const CRepTabellRad& row : table.Rows())
        for (int column = 0; column < row.GetCellCount(); ++column)
            if (TextRefersToFields(row.GetCellText(column)))
                return true;
    return false;
}

void CRepVisitorCheckField::VisitRub(CReportRub& rubric)
{
    // Only a rubric that is Done has a mark to lose; the others go straight to the base visitor.
    const bool isReady = !rubric.docId.isEmpty() && rubric.status.GetValue() == CStatus::Done;
    if (CReportAlt* alt = isReady ? rubric.GetCurrentAlt() : nullptr) {
        bool refers = false;
        for (int index = 0; index < alt->GetItemCount() && !refers; ++index)
            if (const CRepTabell* table = alt->GetTable(index)) {
                refers = TableRefersToFields(*table);
                break;
            }
        for (CRepAltItem& item : alt->Items()) {
            if (refers)
                break;
            if (const CRepText* text = item.AsText())
                refers = TextRefersToFields(text->text.swedish);
        }
        if (refers) {
            rubric.status.SetChanged();
            rubric.GetContext().dataFileModified = true;
            return;
        }
    }
    CRepVisitorAllData::VisitRub(rubric);
}

void MarkReportRubricsForField(CReportCtrl& report, const QString& fieldName)
{
    if (CReportDoc* doc = report.GetDataDoc())
        CRepVisitorCheckField(fieldName).VisitDoc(*doc);
}
