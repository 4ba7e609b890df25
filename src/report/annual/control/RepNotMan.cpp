/*
 * Renumber walks the document once and fills the note list and two lookups, by row id and by
 * case-folded document id, which the getters then read without returning to the document. The list
 * holds bare pointers to rubrics, so it must be renumbered after rubrics are removed.
 */
#include "report/annual/control/RepNotMan.h"

#include "report/annual/control/ReportCtrl.h"

namespace {

void AddNoteChoices(const CReportDoc* doc, QList<NoteChoice>& choices)
{
    if (!doc)
        return;
    for (const CReportRub* rubric : doc->GetAllRubrics())
        if (rubric->isNote && !rubric->docId.isEmpty())
            choices.append({rubric->GetTitle(CReportRub::Title::Numbered), rubric->docId});
}

} // namespace

void CRepNotMan::Renumber(CReportDoc* doc)
{
    *this = {};
    if (!doc)
        return;
    for (CReportRub* rubric : doc->GetAllRubrics()) {
        if (!rubric->isNote)
            continue;
        notes.append(rubric);
        const int number = int(notes.size());
        // Only a number that differs marks the rubric as modified, so renumbering an unchanged
        // document does not make it count as edited.
        if (std::exchange(rubric->noteNumber, number) != number)
            rubric->SetModified();
        for (int rowId : rubric->noteDef.GetRowIds())
            numbersByRow[rowId].append(number);
        if (!rubric->docId.isEmpty())
            numbersByDocId.insert(rubric->docId.toCaseFolded(), number);
    }
}

QList<int> CRepNotMan::GetNoteNumbersReferencing(int rowId) const
{
    return numbersByRow.value(rowId);
}

QString CRepNotMan::GetNoteNumberText(const QString& docId) const
{
    // An unknown id gives 0, which no note has, as numbering starts at 1.
    const int number = numbersByDocId.value(docId.toCaseFolded());
    return number > 0 ? QString::number(number) : QString();
}

QList<NoteChoice> GetNoteChoices(const CReportCtrl& ctrl)
{
    QList<NoteChoice> choices;
    AddNoteChoices(ctrl.GetDataDoc(), choices);
    choices.append({QStringLiteral("-----------------"), {}});
    AddNoteChoices(ctrl.GetTemplateDoc(), choices);
    return choices;
}
