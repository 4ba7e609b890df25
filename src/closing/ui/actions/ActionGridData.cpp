/*
 * Edits the actions of a list in place, and ticks standard actions, straight in the ActionList
 * without a working copy. Cell calls first turn their row into a post or a standard action, which
 * is null for a row that has none. In the first grid the row after the last post is such a row,
 * and an accepted text there adds the post before filling it in. In the second, ApplyFilter
 * decides which standard actions have a row, and editing changes nothing but their choice mark.
 */
#include "closing/ui/actions/ActionGridData.h"

#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"

namespace {

const QColor carriedOverColor(192, 192, 192);
constexpr int doneColumnWidth = 40;
// Digits are equally wide, so this is as wide as any date.
constexpr QStringView widestDate = u"0000-00-00";
// The grid line in a cell's last pixel.
constexpr int gridLine = 1;

QString DateText(const CPDateEx& date)
{
    return date.HasDate() ? date.Format(u"%D") : QString();
}

// A date that cannot be read is refused with a word, so that neither the date already there nor what was typed goes without one.
bool IsReadableDate(const QString& text)
{
    // The text is tried on a date that is thrown away, so the post is untouched if it fails. An
    // empty text passes, since it is how a date is cleared.
    CPDateEx date;
    if (text.trimmed().isEmpty() || date.SetText(text.trimmed()))
        return true;
    PMessageBox(u"Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.", u"OK", BoxIcon::Warning);
    return false;
}

} // namespace

CAtgardsGridData::CAtgardsGridData(ActionList& list, std::optional<int> code, Weights weights) : list(&list), code(code)
{
    SetColumns({GridColumn(u"Kontroll", TypeId::Text, weights.text, GridColumn::Editable).MaxLength(textLength).MultiLine(),
                {u"Klar", TypeId::Text, weights.done, GridColumn::Editable, CellControl::Check},
                {u"Datum", TypeId::Text, weights.date, GridColumn::Editable},
                {u"Sign", TypeId::Text, weights.signature, GridColumn::Editable},
                GridColumn(u"Kommentar", TypeId::Text, weights.other, GridColumn::Editable).MultiLine(),
                GridColumn(u"Hänvisning", TypeId::Text, weights.other, GridColumn::Editable).MultiLine(),
                {u"Kommentar fg år", TypeId::Text, weights.other},
                {u"Hänvisning fg år", TypeId::Text, weights.other}});
}

int CAtgardsGridData::PostCount() const
{
    if (!code)
        return list->GetCount();
    // The cast is unchecked, here and in PostOfRow: a grid given a code must be given a
    // CBilageAtgardHanterare as its list, also through SetList.
    return static_cast<const CBilageAtgardHanterare*>(list)->GetCountForCode(*code);
}

int CAtgardsGridData::GetRowCount() const
{
    // With three posts there are four rows: rows 0 to 2 hold posts, and row 3 is the one where a
    // new action starts.
    return PostCount() + 1;
}

CAtgardPost* CAtgardsGridData::PostOfRow(int row) const
{
    if (row < 0 || row >= PostCount())
        return nullptr;
    if (!code)
        return list->GetPostAt(row);
    return static_cast<const CBilageAtgardHanterare*>(list)->GetPost(*code, row);
}

QString CAtgardsGridData::GetCellText(int row, int col) const
{
    const CAtgardPost* post = PostOfRow(row);
    if (!post)
        return {};
    switch (col) {
    case Text: return post->text;
    case Done: return post->IsDone() ? QStringLiteral("1") : QStringLiteral("0");
    case Date: return DateText(post->date);
    case Signature: return post->signature;
    case Comment: return post->comment;
    case Reference: return post->reference;
    case PreviousComment: return post->previousComment;
    default: return post->previousReference;
    }
}

// Esc gives back what the cell held before the edit, a refused text too, and the focus stays in the grid.
bool CAtgardsGridData::FilterKey(const QKeyEvent& event)
{
    CPGrid* grid = GetGrid();
    return grid && grid->UndoTypingOnEscape(event);
}

bool CAtgardsGridData::SetCellText(int row, int col, const QString& text)
{
    // Last year's two columns are refused by their place at the end of the enum, so a new editable
    // column must stand before PreviousComment. Without a mayChange every change is allowed.
    if (col >= PreviousComment || (mayChange && !mayChange()))
        return false;
    if (col == Date && !IsReadableDate(text)) {
        KeepRefusedText();
        return false;
    }
    if (IsNewActionRow(row)) {
        // A blank typed by mistake, as a space meant for the tick box, would leave an action without a word in every printout.
        if (text.trimmed().isEmpty() || (col == Done && text == u"0"))
            return false;
        // A new post gets its number and sort order from the list before it is added, and the
        // appendix code too when the grid shows one appendix, for PostOfRow finds its rows by that
        // code.
        CAtgardPost added;
        added.number = list->GetNextUserNumber();
        added.sortOrder = list->GetNextSortOrder();
        if (code)
            added.code = *code;
        list->AddPost(added);
    }
    // Looked up after the adding, so that a new action is found as well: with three posts row 3
    // gave null, but it is within range once the list counts four.
    CAtgardPost* post = PostOfRow(row);
    if (!post)
        return false;
    // An edit in whichever column clears the mark, and with it the grey of both comment and
    // reference.
    post->carriedOver = 0;
    switch (col) {
    case Text: post->text = CDString(text.left(textLength)); break;
    case Done:
        // Ticking fills in today's date and the company's signature only where these are empty, so
        // a date entered earlier stays. Taking the tick away leaves both as they are.
        if (text == u"1") {
            post->done = 1;
            if (!post->date.HasDate())
                post->date.SetToday();
            if (post->signature.isEmpty())
                post->signature = CDString(Frame().GetBooks().company.Signatur);
        } else {
            post->done = 0;
        }
        break;
    case Date:
        if (text.trimmed().isEmpty())
            post->date.SetEmpty();
        else
            post->date.SetText(text.trimmed());
        break;
    case Signature: post->signature = CDString(text); break;
    case Comment: post->comment = CDString(text); break;
    default: post->reference = CDString(text); break;
    }
    if (changed)
        changed();
    InvalidateGrid();
    return true;
}

int CAtgardsGridData::GetMinColumnWidth(int col) const
{
    if (col == Done)
        return doneColumnWidth;
    // Without a grid there is no edit control to measure the date with, so the column then gets no
    // minimum.
    if (col != Date || !GetGrid())
        return 0;
    CellStyle widest;
    widest.text = widestDate.toString();
    return GetGrid()->GetControl(CellControl::Edit).MeasureContent(widest, AutoSize).width() + gridLine;
}

QColor CAtgardsGridData::GetCellTextColor(int row, int col) const
{
    if (const CAtgardPost* post = PostOfRow(row); post && post->carriedOver.GetValue() != 0 && (col == Comment || col == Reference))
        return carriedOverColor;
    return CPGridData::GetCellTextColor(row, col);
}

void CAtgardsGridData::BuildContextMenu(CRButtonMenu& menu, int row, int)
{
    menu.AppendSeparator();
    menu.AddCommand(u"Ta bort åtgärd ...", Cmd::Delete, !IsNewActionRow(row));
}

CStandardActionGridData::CStandardActionGridData(ActionList& list, std::optional<int> code) : list(list), code(code)
{
    SetColumns(
        {{u"Ingår", TypeId::Text, 10, GridColumn::Editable, CellControl::Check}, GridColumn(u"Kontroll", TypeId::Text, 90).MultiLine()});
    ApplyFilter({}, false);
}

// Must be run again when the standard actions change, since the rows are kept as positions among
// them.
void CStandardActionGridData::ApplyFilter(const QString& search, bool rex)
{
    const QString wanted = search.trimmed();
    rows.clear();
    for (int position = 0; position < list.GetStandardCount(); ++position) {
        const StandardAction& action = *list.GetStandardPostAt(position);
        // With a code, the search and rex count for nothing. Without one, rex must match and the
        // text must hold the trimmed search, whatever its case; a blank search lets every text
        // through.
        const bool shown =
            code ? action.code == *code : action.rex == rex && (wanted.isEmpty() || action.text.contains(wanted, Qt::CaseInsensitive));
        if (shown)
            rows.push_back(position);
    }
    InvalidateGrid();
}

StandardAction* CStandardActionGridData::ActionOfRow(int row) const
{
    // With rows holding 4 and 7, row 1 gives the standard action at position 7.
    return row >= 0 && row < GetRowCount() ? list.GetStandardPostAt(rows[static_cast<size_t>(row)]) : nullptr;
}

QString CStandardActionGridData::GetCellText(int row, int col) const
{
    const StandardAction* action = ActionOfRow(row);
    if (!action)
        return {};
    if (col == Text)
        return action->text;
    // An action already in the list shows a tick as well, but a grey one that cannot be taken
    // away.
    return action->choice == ActionChoice::NotChosen ? QStringLiteral("0") : QStringLiteral("1");
}

bool CStandardActionGridData::IsCellReadOnly(int row, int col) const
{
    const StandardAction* action = ActionOfRow(row);
    return col == Text || !action || action->choice == ActionChoice::AlreadyInList;
}

bool CStandardActionGridData::SetCellText(int row, int col, const QString& text)
{
    StandardAction* action = ActionOfRow(row);
    // The same test as in IsCellReadOnly, so that a caller who does not ask there first cannot
    // change a locked choice either.
    if (col == Text || !action || action->choice == ActionChoice::AlreadyInList)
        return false;
    // This only marks the standard action; no post is added to the list here.
    action->choice = text == u"1" ? ActionChoice::Chosen : ActionChoice::NotChosen;
    InvalidateGrid();
    return true;
}

QColor CStandardActionGridData::GetCellTextColor(int row, int col) const
{
    if (const StandardAction* action = ActionOfRow(row); action && action->choice == ActionChoice::AlreadyInList)
        return carriedOverColor;
    return CPGridData::GetCellTextColor(row, col);
}
