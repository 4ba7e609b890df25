/*
 * Walks a report in the order of its data file and calls the builder for each construct: settings
 * first, then rubrics with their alternatives, texts and tables, and the field definitions last.
 * VisitRub recurses into sub-rubrics and shares inactiveAlt with VisitAlt. The export visitor
 * replaces only two steps, the filtering of cell text and the form of the note list.
 */
#include "report/annual/language/RepVisitorData.h"

#include "closing/model/Books.h"
#include "report/annual/language/RepAbstractBuilder.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"

void CRepVisitorData::VisitDoc(CReportDoc& doc)
{
    out.BeginDocument(doc.name);
    out.SetFormatVersion(doc.formatVersion);
    // Must come before the rubrics: CReportBuilder marks its document as data here, and later
    // stores note lists and places alternatives by that mark.
    out.SetFileType(doc.IsDataElement() ? ReportFileKind::Data : ReportFileKind::Template, doc.customerNumber, doc.closingName);
    out.SetRuleSetMark(RuleSetMark(doc.GetContext().books.closing.framework));
    out.SetPageFooter(doc.pageFooter);
    out.SetPageHeading(doc.pageHeading);
    // A file that ends after its page heading does not read, so a report of nothing else carries its front page.
    if (doc.GetRubricCount() == 0 && doc.fieldTable.Fields().empty())
        out.SetContentsHeadings(doc.contentsHeadingLeft, doc.contentsHeadingRight);
    CRepVisitorAllData::VisitDoc(doc);
    for (const CompanyField& field : doc.fieldTable.Fields())
        out.AddFieldDef(field.label, field.value);
}

void CRepVisitorData::VisitRub(CReportRub& rubric)
{
    out.BeginRubric({rubric, rubric.name, {}, GetNoteList(rubric), rubric.defaultCondition, rubric.hasDefault, rubric.status.GetValue()});
    if (!rubric.helpText.isEmpty())
        out.SetHelpText(rubric.helpText);

    // Before the sub-rubrics, since an alternative belongs to the rubric that was read last.
    inactiveAlt = rubric.GetInactiveAlt();
    for (CReportAlt* alt : {rubric.GetCurrentAlt(), rubric.GetInactiveAlt()})
        if (alt)
            VisitAlt(*alt);
    // Each sub-rubric overwrites inactiveAlt, so this rubric's own alternatives have to be visited
    // by now.
    for (CReportRub& subRubric : rubric.Rubrics())
        VisitRub(subRubric);
}

void CRepVisitorData::VisitAlt(CReportAlt& alt)
{
    out.BeginAlternative({alt, alt.name, alt.defaultCondition, alt.hasDefault, alt.IsModified(), &alt == inactiveAlt});
    if (!alt.helpText.isEmpty())
        out.SetHelpText(alt.helpText);
    CRepVisitorAllData::VisitAlt(alt);
}

void CRepVisitorData::VisitTable(CRepTabell& table)
{
    out.BeginTable(table);
    for (const CRepTabellKol& column : table.Columns())
        out.AddColumn(column);
    for (const CRepTabellRad& row : table.Rows()) {
        out.AddRow(row);
        // AddCell is given no column number, so a column without a cell still sends an empty one.
        // Otherwise the cells after it would move one column to the left.
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            CellAttributes cell = row.GetCell(column) ? *row.GetCell(column) : CRepTabellCell();
            cell.text = {FilterCellText(cell.text.swedish), FilterCellText(cell.text.english)};
            out.AddCell(cell);
        }
    }
}

void CRepVisitorData::VisitText(CRepText& text)
{
    out.AddBodyText(text);
}

QString CRepVisitorData::GetNoteList(const CReportRub& rubric) const
{
    return rubric.noteDef.GetIdText();
}

QString CRepVisitorExportDataDoc::FilterCellText(const QString& text)
{
    // Looks for a picture before the text can be dropped, and a picture once found stays noted. A
    // text that reads as a number becomes empty.
    picturesFound = picturesFound || IsPictureReference(text);
    return CNum2::FromText(text).IsInvalid() ? text : QString();
}

QString CRepVisitorExportDataDoc::GetNoteList(const CReportRub& rubric) const
{
    // Matches ReportReading::Import, for which CReportBuilder stores the list as reference text.
    return rubric.noteDef.GetReferenceText();
}
