/*
 * Prints an action list as a table of four columns with the list's note after it, and queues two
 * of the three kinds for the print centre. The kind decides the title and the note, the selection
 * which posts are printed. Each post's columns start at the same height, and the next post starts
 * below the longest of them. The list and the closing are held by reference, so they must outlive
 * the printout.
 */
#include "closing/ui/actions/ResAtgardsPrint.h"

#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "closing/model/AtgardHanterare.h"
#include "closing/model/BaseBokfData.h"
#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"
#include "closing/model/UserSettings.h"
#include "print/reports/PrintKinds.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"

namespace {

// Positions across the page, from 0 to 100. A column ends one short of where the next begins, as
// the text at 39 before the status at 40; the reference runs to the margin.
enum Column {
    TextColumn = 0,
    TextEnd = 39,
    Status = 40,
    StatusEnd = 59,
    CommentColumn = 60,
    CommentEnd = 79,
    ReferenceColumn = 80,
    End = 100
};
const QString bodyFace = QStringLiteral("Arial");
constexpr int bodyPoints = 10;
// Returns the print engine's text format to normal after a text that may hold codes of its own.
const QString normalFormat = QStringLiteral("@n");

// Empty without a date, so that a finished post signed AB then reads "Klar AB" with no date after
// it.
QString DateText(const CPDateEx& date)
{
    return date.HasDate() ? date.ToString(DateStyle::FullYear, u'-') : QString();
}

} // namespace

// The standard is read from the user's settings at each call. The title for an appendix names no
// standard.
QString CResAtgardsPrint::GetTitle() const
{
    const QString standard = UserSettings::IsRekoStandard() ? QStringLiteral("Reko") : QStringLiteral("Rex");
    switch (kind) {
    case ActionPrintKind::General: return "Generella åtgärder, " + standard;
    case ActionPrintKind::AnnualReport: return "Åtgärder årsredovisning, " + standard;
    default: return QStringLiteral("Åtgärder balans- och resultatkonton");
    }
}

void CResAtgardsPrint::PrintPageHeader(int, int page)
{
    ::PrintPageHeader(*this, closing, GetTitle(), page);
    LineFeed(100);
    LineFeed(100);
    PrintHorizontalLine(0, End);
    LineFeed(50);
}

bool CResAtgardsPrint::Print(int)
{
    const ReportFont& font = GetReportFont();
    RestartPageNumbering();
    EnsureLinesFit(100);
    PrintColumnHeadings(font);
    LineFeed(100);
    PrintHorizontalLine(0, End);
    for (const CAtgardPost& post : list.Posts()) {
        // All matches neither condition and lets each post through. The skip stands before any
        // feed or line, so a post left out leaves no gap.
        if ((selection == ActionSelection::NotDone && post.IsDone()) || (selection == ActionSelection::Done && !post.IsDone()))
            continue;
        SetFont(font.face, font.points);
        LineFeed(10);
        // `top` is where each column of the post begins, and `furthest` gathers the lowest point
        // that any of them reaches.
        const PrintPosition top = GetPosition();
        PrintPosition furthest = top;
        // What the user typed prints as typed: an at sign in an address, as "kund@foretag.se", is no code of the print engine.
        const auto column = [&](const QString& text, int left, int right, FontStyles style, const QString& codesAfter = {}) {
            SetPosition(top);
            // The codes are joined on after the escaping; escaped along with the text, "@n" would
            // print instead of acting.
            PrintMultiLineText(EscapeMarkup(text) + codesAfter, bodyFace, bodyPoints, left, right, style);
            UpdateMaxPosition(furthest);
        };
        column(post.text, TextColumn, TextEnd, {});
        SetFont(font.face, font.points, FontStyle::Italic);
        if (post.IsDone())
            column("Klar " + post.signature + u' ' + DateText(post.date), Status, StatusEnd, FontStyle::Italic);
        if (!post.comment.isEmpty())
            column(post.comment, CommentColumn, CommentEnd, FontStyle::Italic);
        if (!post.reference.isEmpty())
            column(post.reference, ReferenceColumn, End, FontStyle::Italic, normalFormat);
        // With a text of two lines and a comment of five, printing goes on below the fifth. Going
        // on from the last column printed could set the line and the next post on top of a longer
        // one.
        SetPosition(furthest);
        LineFeed(50);
        PrintHorizontalLine(0, End);
    }
    // The closing keeps the notes of the two general kinds. An appendix's note comes from the
    // `note` member, which the caller must set before printing.
    switch (kind) {
    case ActionPrintKind::General: PrintNote(QStringLiteral("Notering till generella åtgärder, Reko/Rex"), closing.actionsNote1); break;
    case ActionPrintKind::AnnualReport:
        PrintNote(QStringLiteral("Notering till åtgärder årsredovisning, Reko/Rex"), closing.actionsNote2);
        break;
    default: PrintNote(QStringLiteral("Notering till hela balans-/resultatposten"), note); break;
    }
    return true;
}

// The headings stand bold in the report font, each a blank and more before the next column and the last within the margin. A report
// font so large that one would reach further sets the row of headings as large as they all fit, where "Kommentar" ran into
// "Hänvisning" and "Hänvisning" past the margin.
void CResAtgardsPrint::PrintColumnHeadings(const ReportFont& font)
{
    const std::pair<QString, int> headings[] = {{QStringLiteral("Kontroller"), TextColumn},
                                                {QStringLiteral("Status"), Status},
                                                {QStringLiteral("Kommentar"), CommentColumn},
                                                {QStringLiteral("Hänvisning"), ReferenceColumn}};
    // Measures each heading with a blank after it, set to end where the next column begins. If
    // "Status" would then have to start at 38, left of its own column at 40, it is too wide; a
    // start at 45 fits. The font in force is the one measured, so it must be set before each call.
    const auto fit = [&] {
        for (size_t at = 0; at < std::size(headings); ++at) {
            const int end = at + 1 < std::size(headings) ? headings[at + 1].second : End;
            if (GetTextStartColumn(headings[at].first + u' ', end) < headings[at].second)
                return false;
        }
        return true;
    };
    int points = font.points;
    SetFont(font.face, points, FontStyle::Bold);
    // Stops at one point even if the headings still do not fit, so the loop ends for any font.
    while (points > 1 && !fit())
        SetFont(font.face, --points, FontStyle::Bold);
    for (const auto& [heading, column] : headings)
        PrintTextAt(column, heading);
    // Puts the report font's own size back, so that the smaller one serves the headings alone.
    SetFont(font.face, font.points, FontStyle::Bold);
}

void CResAtgardsPrint::PrintNote(const QString& heading, const QString& text)
{
    // An empty note prints no heading either.
    if (text.isEmpty())
        return;
    const ReportFont& font = GetReportFont();
    LineFeed(100);
    SetFont(font.face, font.points, FontStyle::Bold);
    PrintTextAt(TextColumn, heading, NewLine::Yes);
    SetFont(font.face, font.points);
    PrintMultiLineText(EscapeMarkup(text), bodyFace, bodyPoints, TextColumn, End);
}

namespace {

// The kind is a template argument because the queue takes a plain function pointer, which cannot
// carry it along.
template <ActionPrintKind kind>
void QueueActions(PrintRun& run)
{
    const bool general = kind == ActionPrintKind::General;
    const CAtgarderPrintInfoData& record = general ? run.list.generalActions : run.list.annualReportActions;
    // The record holds the selection as a number, 1 for NotDone, so the values of ActionSelection
    // must agree with what is stored there.
    const auto selection = static_cast<ActionSelection>(record[CAtgarderPrintInfoData::Selection].GetValue());
    const ActionList& list = general ? run.books.generalActions : run.books.annualReportActions;
    auto printout = std::make_unique<CResAtgardsPrint>(selection, list, kind, run.books.closing);
    // Taken before the move, which hands the printout to the run and leaves the pointer null.
    const QString title = printout->GetTitle();
    run.Queue(std::move(printout));
    run.FlushPart(title);
}

} // namespace

void QueueActionPrintouts()
{
    SetPrintoutQueue(PrintKind::GeneralActions, &QueueActions<ActionPrintKind::General>);
    SetPrintoutQueue(PrintKind::AnnualReportActions, &QueueActions<ActionPrintKind::AnnualReport>);
}
