#pragma once

// The report's contents: its top-level rubrics, and their pages. The contents are laid out before those pages are known, so the
// layout refers to the page texts here and reads them when a page is played.

#include <QString>

#include <list>

class CReportDoc;
class CReportRub;
class ReportPen;
struct ClosingSettings;

// From 2016 the notes to the statements follow the notes' document without headings of their own, and the contents list that one.
bool IsUnheadedNoteSection(const CReportRub& rubric, const ClosingSettings& closing);

class CRepTableOfContents {
public:
    enum class Heading { Printed, Omitted };

    CRepTableOfContents() = default;
    // The document may be null.
    explicit CRepTableOfContents(const CReportDoc* doc);

    static bool IsContentsEntry(const CReportRub& rubric);
    void AddRubric(const CReportRub& rubric) { entries.push_back({&rubric, {}}); }
    void RemoveRubric(const CReportRub& rubric);

    // Both ignore a rubric that is not listed. Under K2 the entry "Noter" also takes in the pages of the two sections of notes.
    void SetPageRange(const CReportRub& rubric, int first, int last);
    void SetPageText(const CReportRub& rubric, const QString& text);
    QString GetPageText(const CReportRub& rubric) const;

    void Print(ReportPen& pen, Heading heading) const;

private:
    struct Entry {
        const CReportRub* rubric;
        QString pageText;
    };

    // The entry that stands for the rubric, when that is a section of the notes. Otherwise null.
    const CReportRub* FindNotesEntryFor(const CReportRub& rubric) const;

    std::list<Entry> entries; // the page texts must stay where they are
    int notesFirstPage = 0;
};
