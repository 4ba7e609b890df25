#pragma once

// Numbers the notes of the annual report, and tells which of them explain a statement row.

#include <QHash>
#include <QList>
#include <QString>

class CReportCtrl;
class CReportDoc;
class CReportRub;

class CRepNotMan {
public:
    // 1, 2, 3 ... in document order. Everything below answers for the document as it was then. It may be null.
    void Renumber(CReportDoc* doc);

    const QList<CReportRub*>& GetNotes() const { return notes; }
    QList<int> GetNoteNumbersReferencing(int rowId) const;
    // What a note-reference cell shows: the number of the last note with that id, or nothing.
    QString GetNoteNumberText(const QString& docId) const;

private:
    QList<CReportRub*> notes;
    QHash<int, QList<int>> numbersByRow;
    QHash<QString, int> numbersByDocId;
};

struct NoteChoice {
    QString title;
    QString docId;
};

// The choices of a note-reference cell: the report's notes, a separator without id, and the template's notes.
QList<NoteChoice> GetNoteChoices(const CReportCtrl& ctrl);
