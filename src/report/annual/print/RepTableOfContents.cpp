/*
 * Keeps a list of the rubrics to show in the contents, prints their titles and fills in their
 * pages as the layout reaches them. Entries are found by the address of their rubric, so the
 * rubrics must outlive the list. Print hands out the address of each printed entry's page text,
 * and SetPageRange or SetPageText may write that text afterwards. FindNotesEntries serves both
 * sides: it tells Print to leave out the sections of notes, and SetPageRange to widen the pages of
 * "Noter" instead.
 */
#include "report/annual/print/RepTableOfContents.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/print/ReportPen.h"

namespace {

constexpr int titleColumn = 24, pageColumn = 86;
constexpr int roomBelowDigitalK3 = 300;

constexpr QStringView notesHeading = u"Noter";
constexpr QStringView incomeNotesHeading = u"Noter till resultaträkning";
constexpr QStringView balanceNotesHeading = u"Noter till balansräkning";

// The Swedish heading decides, also when the report is printed in English, so a section whose
// Swedish heading is reworded is no longer recognised.
bool IsHeaded(const CReportRub& rubric, QStringView heading)
{
    return SameId(rubric.heading.swedish, heading);
}

// K2, and the annual accounts under it, whose sections of notes are printed without headings of their own.
bool IsK2(const CReportRub& rubric)
{
    const RuleSet rules = rubric.GetContext().books.closing.framework;
    return rules == RuleSet::K2 || rules == RuleSet::K2AnnualAccounts;
}

} // namespace

// The year that counts is the one in which the financial year starts: under K2, a year from July
// 2015 to June 2016 gives false. A missing start date counts as a late one, and K2AnnualAccounts
// has no limit at all.
bool IsUnheadedNoteSection(const CReportRub& rubric, const ClosingSettings& closing)
{
    constexpr int firstYear = 2016;
    if (rubric.docId != u"S1000" && rubric.docId != u"S2010")
        return false;
    const CPDate& start = closing.ThisYear().start;
    return closing.framework == RuleSet::K2AnnualAccounts ||
           (closing.framework == RuleSet::K2 && (!start.HasDate() || start.GetYear() >= firstYear));
}

CRepTableOfContents::CRepTableOfContents(const CReportDoc* doc)
{
    if (!doc)
        return;
    for (const CReportRub& rubric : doc->Rubrics())
        if (IsContentsEntry(rubric))
            AddRubric(rubric);
}

bool CRepTableOfContents::IsContentsEntry(const CReportRub& rubric)
{
    return rubric.level == 1 && rubric.showPageNumber == true && !SameId(rubric.docId, u"S1900");
}

void CRepTableOfContents::RemoveRubric(const CReportRub& rubric)
{
    // Do this before Print: the address of a removed entry's page text is no longer valid, while
    // those of the other entries are unaffected in a std::list.
    entries.remove_if([&](const Entry& entry) { return entry.rubric == &rubric; });
}

void CRepTableOfContents::SetPageRange(const CReportRub& rubric, int first, int last)
{
    // The walk calls this for rubrics of lower levels too, with the first page of the top-level
    // rubric around them; they stop here.
    if (!IsContentsEntry(rubric))
        return;
    const bool firstOnly = IsDigitalK3Report(rubric.GetContext().books.closing);
    const auto rangeFrom = [&](int from) {
        // Pages 5 to 8 give "5-8" and 5 to 5 gives "5"; a digital K3 report shows "5" in both
        // cases.
        return firstOnly || from == last ? QString::number(from) : QString("%1-%2").arg(from).arg(last);
    };
    SetPageText(rubric, rangeFrom(first));
    if (!IsK2(rubric))
        return;
    // "Noter" must come before the notes to the balance sheet. If it begins on page 6 and those
    // notes end on page 9, its text is first set from its own pages and then replaced by "6-9".
    // While no first page is stored, the text is left alone.
    if (IsHeaded(rubric, notesHeading))
        notesFirstPage = first;
    else if (const auto notes = FindNotesEntries(); notes && IsHeaded(rubric, balanceNotesHeading) && notesFirstPage > 0)
        SetPageText(*notes->notes, rangeFrom(notesFirstPage));
}

void CRepTableOfContents::SetPageText(const CReportRub& rubric, const QString& text)
{
    for (Entry& entry : entries)
        if (entry.rubric == &rubric)
            entry.pageText = text;
}

QString CRepTableOfContents::GetPageText(const CReportRub& rubric) const
{
    const auto entry = std::ranges::find(entries, &rubric, &Entry::rubric);
    return entry == entries.end() ? QString() : entry->pageText;
}

std::optional<CRepTableOfContents::NotesEntries> CRepTableOfContents::FindNotesEntries() const
{
    // The test for an empty list must come first, since the framework is read through the first
    // entry.
    if (entries.empty() || !IsK2(*entries.front().rubric))
        return std::nullopt;
    NotesEntries found;
    // Where a heading occurs twice, the first entry is the one kept.
    const auto take = [](const CReportRub*& into, const CReportRub& rubric) {
        if (!into)
            into = &rubric;
    };
    for (const Entry& entry : entries) {
        if (IsHeaded(*entry.rubric, notesHeading))
            take(found.notes, *entry.rubric);
        else if (IsHeaded(*entry.rubric, incomeNotesHeading))
            take(found.incomeNotes, *entry.rubric);
        else if (IsHeaded(*entry.rubric, balanceNotesHeading))
            take(found.balanceNotes, *entry.rubric);
    }
    if (!found.notes || (!found.incomeNotes && !found.balanceNotes))
        return std::nullopt;
    return found;
}

void CRepTableOfContents::Print(ReportPen& pen, Heading heading) const
{
    CPrintDataRTF& out = pen.out;
    const InchMargins margins(out);
    if (heading == Heading::Printed) {
        pen.SetHeadingFont(pen.typography.table.size, FontStyle::Bold);
        out.PrintTextAt(titleColumn, pen.Choose("Innehållsförteckning:", "Table of contents:"));
        out.PrintTextRight(pageColumn, pen.Choose("Sida", "Page"), NewLine::Yes);
        out.LineFeed();
    }
    pen.SetHeadingFont(pen.typography.table.size);
    const bool notesGrouped = FindNotesEntries().has_value();
    for (const Entry& entry : entries) {
        const QString title = pen.formulas.ExpandFields(entry.rubric->heading.In(pen.language));
        const bool noteSection = IsHeaded(*entry.rubric, incomeNotesHeading) || IsHeaded(*entry.rubric, balanceNotesHeading);
        // A rubric without a title gets no line, but it keeps its entry and GetPageText still
        // answers for it.
        if (IsBlank(title) || (notesGrouped && noteSection))
            continue;
        out.PrintTextAt(titleColumn, title);
        out.PrintPageReference(pageColumn, &entry.pageText);
        out.LineFeed();
    }
    if (pen.IsDigitalK3())
        pen.Space(roomBelowDigitalK3);
    pen.Space();
}
