/*
 * Decides whether a document may be deleted and whether a place in a digital report may be edited
 * directly. GetDigitalEditRule is a plain decision from settings, document and place;
 * MayChangeDigitalReport collects that place from the editor window, asks for the rule and opens
 * the row-text dialog when the rule calls for it. AddDigitalEditRules hands this function and the
 * heading check to the editor, which therefore has to be given them before the rules take effect.
 */
#include "report/editor/DocumentRules.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ElementNames.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/ChangeTextDlg.h"
#include "report/ui/ArDlg.h"
#include "report/ui/PTranslateEdit.h"

void CVisitorHasDocumnet::VisitRub(CReportRub& rubric)
{
    ids.insert(rubric.docId);
    // The base class carries the visit on; without this call the ids further down would be
    // missing.
    CRepVisitorAllData::VisitRub(rubric);
}

bool ConfirmDocumentDeletion(CReportCtrl& report, const CReportRub& document)
{
    const ClosingSettings& closing = report.GetBooks().closing;
    // The note depends on this document, so the document cannot go while the note is there. This
    // comes before the mandatory test because its message tells the user what to do first.
    if (IsDigitalK3Report(closing) && SameId(document.docId, u"Resultatdisposition_Forvaltningsberattelse")) {
        CVisitorHasDocumnet found;
        if (CReportDoc* doc = report.GetDataDoc())
            found.VisitDoc(*doc);
        if (found.HasDocument(QStringLiteral("Resultatdisposition_Not"))) {
            InfoBox(u"\"Resultatdisposition\" får inte tas bort om \"Not Resultatdisposition\" finns.\r\n\r\nTa bort noten först. ");
            return false;
        }
    }
    if (closing.digitalSubmission && IsMandatoryDocument(document.docId, closing)) {
        InfoBox(u"Dokumentet är obligatoriskt och får inte tas bort.");
        return false;
    }
    const QString title = document.GetTitle(CReportRub::Title::Numbered);
    const QString question = title.isEmpty() ? QStringLiteral("Ska aktuell rad tas bort?") : QString("Ska '%1' tas bort?").arg(title);
    // Only the first button, "Ja", gives true; every other answer keeps the document.
    return PMessageBoxQuestion(question, u"&Ja;&Nej", 2, 2) == 1;
}

DigitalEdit GetDigitalEditRule(const ClosingSettings& closing, const CReportRub& document, const EditPlace& place)
{
    // A report on paper is free of them, whichever templates it was made from.
    if (!closing.digitalSubmission || IsSpecialDocId(document.docId))
        return DigitalEdit::Allowed;
    if (closing.framework == RuleSet::K2) {
        // Under K2 a heading is refused, and so is a text without an element name. Table cells are
        // allowed whatever their column.
        const bool refused = place.part == EditPart::Heading || (place.part == EditPart::Text && !place.textHasElementName);
        return refused ? DigitalEdit::Refused : DigitalEdit::Allowed;
    }
    if (closing.framework != RuleSet::K3 || IsSigningSectionDocId(document.docId, closing))
        return DigitalEdit::Allowed;
    switch (place.part) {
    case EditPart::Heading: return DigitalEdit::RowTextDialog;
    case EditPart::Cell:
        // Rows that the user adds need their first column free, so the whole table is open, except
        // in the depreciation principle tuple, which falls through to the column test.
        if (place.variableRows && !IsDepreciationPrincipleTuple(document.docId))
            return DigitalEdit::Allowed;
        // Column 0 leads to the dialog and column 2 is free. The -1 of a missing current cell
        // counts as the first column.
        return place.column <= 0 ? DigitalEdit::RowTextDialog : DigitalEdit::Allowed;
    case EditPart::Text: return DigitalEdit::Allowed;
    }
    return DigitalEdit::Allowed;
}

bool IsRowTextReadOnly(const QString& elementName, const CBaseBokfData& closing, std::optional<int> level)
{
    // A missing level and level 1 or less both mean read-only: in an open, unlocked closing an
    // ordinary element at level 2 can be edited, the same element at level 1 only read.
    return elementName.endsWith(u"Abstract", Qt::CaseInsensitive) || IsProtectedTableElement(elementName) || !closing.isOpen ||
           closing.IsLocked(LockScope::AnnualReport) || !level || *level <= 1;
}

namespace {

// The element is the text's own, or else the selected document.
void OpenRowTextDialog(CArDlg& editor, CReportRub& document, CTranslatableReportText& text)
{
    const QString marker = text.GetMarkerText();
    const QString elementName = marker.isEmpty() ? document.docId : marker;
    const bool readOnly = IsRowTextReadOnly(elementName, Frame().GetBooks().closing, document.level);
    RunChangeTextDialog(elementName, readOnly, &text, &editor);
}

bool MayChangeDigitalReport(CArDlg& editor, int control)
{
    CReportRub* document = editor.GetSelectedDocument();
    // Without a selected document there is nothing to protect.
    if (!document)
        return true;
    CTranslateAltGridData& table = editor.GetTableModel();
    auto* heading = editor.GetItem<CPTranslateEdit>(CArDlg::Heading);
    EditPlace place;
    CTranslatableReportText* text = nullptr;
    if (control == CArDlg::Heading) {
        place.part = EditPart::Heading;
        // The field gets the document's English heading first, since the dialog may read the texts
        // through this field.
        if (heading)
            heading->SetEnglishText(document->heading.english);
        text = heading;
    } else if (control == CArDlg::Table) {
        place.part = EditPart::Cell;
        place.variableRows = table.IsTupleDocument();
        place.column = table.GetCurrentCell() ? table.GetCurrentCell()->col : -1;
        text = &table;
    } else {
        const CRepText* shown = editor.GetShownText(control);
        // The part keeps its default, Text, and no text is set for the dialog: the rule never
        // sends a text field there.
        place.textHasElementName = shown && !shown->elementName.isEmpty();
    }
    const DigitalEdit rule = GetDigitalEditRule(Frame().GetBooks().closing, *document, place);
    if (rule == DigitalEdit::RowTextDialog && text)
        OpenRowTextDialog(editor, *document, *text);
    // False also after the dialog has been shown, because the change was made there and the direct
    // edit must not follow.
    return rule == DigitalEdit::Allowed;
}

// The element names pair with the template's headings, which the front page and the parts of the disposition print apart from their
// names ("Årsredovisning" on "Försättsblad årsredovisning"): a document that keeps the name that the template gives its id is asked
// for by the template's heading, and one that was renamed, or took an id from elsewhere, by its own name.
bool IdMatchesHeading(CArDlg&, const CReportRub& document)
{
    CReportCtrl& report = Frame().Data().GetReport();
    const CReportDoc* templateDoc = report.GetTemplateDoc();
    // An empty id is not looked up. Without a template, or without the id in it, the document's
    // own title is used.
    const CReportRub* original = templateDoc && !document.docId.isEmpty() ? templateDoc->FindRubricByDocId(document.docId) : nullptr;
    const QString title = document.GetTitle(CReportRub::Title::Plain);
    const bool templateName = original && CompareTextNoCase(original->name, title) == 0;
    return ElementNameMatchesHeading(report, document.docId, templateName ? original->heading.swedish : title);
}

} // namespace

void AddDigitalEditRules()
{
    SetDigitalEditRules({.mayChange = &MayChangeDigitalReport, .idMatchesHeading = &IdMatchesHeading});
}
