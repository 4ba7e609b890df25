#pragma once

// The report's contents: its top-level rubrics, and their pages. The contents are laid out before those pages are known, so the
// layout refers to the page texts here and reads them when a page is played.

#include <QString>

#include <list>
#include <optional>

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

    // Both ignore a rubric that is not listed. Under K2 the entry "Noter" also takes in the pages up to the end of the notes to the
    // balance sheet, when the contents list a section of notes beside it.
    void SetPageRange(const CReportRub& rubric, int first, int last);
    void SetPageText(const CReportRub& rubric, const QString& text);
    QString GetPageText(const CReportRub& rubric) const;

    void Print(ReportPen& pen, Heading heading) const;

private:
    struct Entry {
        const CReportRub* rubric;
        QString pageText;
    };

    // Under K2, the entries "Noter", "Noter till resultaträkning" and "Noter till balansräkning" by their headings, when "Noter" is
    // there with at least one of the two sections; the two sections are then not listed on their own.
    struct NotesEntries {
        const CReportRub* notes = nullptr;
        const CReportRub* incomeNotes = nullptr;
        const CReportRub* balanceNotes = nullptr;
    };
    std::optional<NotesEntries> FindNotesEntries() const;

    std::list<Entry> entries; // the page texts must stay where they are
    int notesFirstPage = 0;
};
