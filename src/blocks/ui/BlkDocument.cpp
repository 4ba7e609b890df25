/*
 * Joins the field the user types in with the block that holds the values of an appendix page.
 * FocusCell loads a cell into the view's one edit field, CommitEdit checks the typed text and
 * stores it in the block, and the Tab, Enter and row commands are built on these two. The field's
 * cellId is the shared state: noCell means that there is nothing to commit, so code that moves or
 * drops cells has to settle it first. The count of open message boxes is shared by all documents
 * and keeps one failure from raising a second box. In the other direction the block reports
 * changes through the Invalidate methods, which redraw the view and reload the field.
 */
#include "blocks/ui/BlkDocument.h"

#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/Prompt.h"
#include "app/base/views/PMDIChildWnd.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/ui/BlkView.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"

#include <QMdiArea>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {

// An answer is the button's place in this text, counted from one, so the constants below have to
// follow its order.
constexpr QStringView continueOrCancel = u"Fortsätt ändå;Avbryt";
constexpr int continueAnswer = 1;
constexpr int cancelAnswer = 2;
constexpr int deleteAnswerNo = 2;

// Counts a box as open for as long as the object lives. CommitEdit raises no failure message while
// the count is above zero, and FocusCell then leaves the text unselected. Declare it before the
// box is shown.
class BlockMessageBox {
public:
    BlockMessageBox() { ++CBlkDocument::BlockMessageBoxes(); }
    ~BlockMessageBox() { --CBlkDocument::BlockMessageBoxes(); }
    Q_DISABLE_COPY_MOVE(BlockMessageBox)
};

// Escape, the window's close button and the end of the session answer "Avbryt": the typing stays in the cell, and a box that only
// a click could leave would hold the program open.
int AskContinueOrCancel(QStringView message)
{
    return PMessageBoxQuestion(message, continueOrCancel, continueAnswer, cancelAnswer);
}

// Relies on the order of the enumerators from Num0 to Num4. Num5 is not counted as a number here.
bool IsNumber(TypeId type)
{
    return (type >= TypeId::Num0 && type <= TypeId::Num4) || type == TypeId::Num6;
}

bool IsIntegerOrNumber(TypeId type)
{
    return type == TypeId::Int || type == TypeId::Long || IsNumber(type);
}

// An empty result means that the type has no message; CommitEdit then lets a failure pass without
// asking.
QString FailureMessage(TypeId type)
{
    if (IsIntegerOrNumber(type))
        return QStringLiteral("Felaktigt tal.");
    if (type == TypeId::Date)
        return QStringLiteral("Felaktigt datum.\n\nAnge datum i formatet År-Månad-Dag.");
    return {};
}

// Takes out spaces and no-break spaces first, so "1 250" reads as 1250. Empty text, a decimal sign
// or a value beyond 64 bits gives nullopt.
std::optional<qint64> ParseInteger(const QString& text)
{
    QString digits = text;
    digits.remove(QChar(0xA0)).remove(u' ');
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

bool ReadsAsInteger(const QString& text)
{
    QString digits = text;
    digits.remove(QChar(0xA0)).remove(u' ');
    bool ok = false;
    digits.toLongLong(&ok);
    return ok;
}

} // namespace

// Text that does not make a row count as filled: nothing, "#", or a zero such as "0" or "0,00".
// "0,50" and "00" do count as content. Blanks are not trimmed here, so the callers do that first.
bool IsEmptyRowValue(const QString& text)
{
    static const QRegularExpression zero(QStringLiteral("^0(,0*)?$"));
    return text.isEmpty() || text == u"#" || zero.match(text).hasMatch();
}

// The block is not owned; it is told to drop its link to this document before the document is
// gone.
CBlkDocument::~CBlkDocument()
{
    if (block)
        block->ForgetDocument();
}

int& CBlkDocument::BlockMessageBoxes()
{
    static int open = 0;
    return open;
}

QString CBlkDocument::GetTitle() const
{
    if (!block)
        return {};
    // An appendix without a name of its own goes by the code of its form.
    const BlockRegistryEntry* kind = FindBlockKind(block->GetKind());
    QString title = !block->GetName().isEmpty() ? InCompanyFormWords(block->GetBooks().company, block->GetName())
                                                : QStringLiteral("Bilaga %1").arg(kind ? kind->code : u"");
    block->AppendNumberToTitle(title);
    return title;
}

void CBlkDocument::SetBlock(CBlkData& shown)
{
    block = &shown;
}

void CBlkDocument::AttachView(CBlkView* shownIn)
{
    view = shownIn;
}

// Clearing the pointer makes a second call harmless, which Close relies on. The methods that test
// the block do nothing from here on.
void CBlkDocument::OnViewClosed()
{
    if (block)
        block->ForgetDocument();
    block = nullptr;
}

void CBlkDocument::Activate()
{
    if (!view)
        return;
    if (CPMDIChildWnd* frame = view->GetParentFrame()) {
        frame->show();
        if (frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
    }
    view->UpdateAll();
}

// Closing the window may already have led to OnViewClosed; the call below then finds no block and
// does nothing.
void CBlkDocument::Close()
{
    if (view)
        CloseOwningMDIChild(*view);
    OnViewClosed();
}

void CBlkDocument::OnLayoutChanged()
{
    if (view)
        view->RelayoutBlock();
}

void CBlkDocument::GoToCell(CellId id)
{
    if (view)
        FocusCell(*view, id, true);
}

CellId CBlkDocument::GetCurrentCell() const
{
    return view ? view->GetCurrentCell() : noCell;
}

// Moves to a cell and returns false when there is no block, no such element, or an element of a
// class that takes no focus. With noCell it goes to the first cell that the search finds, or
// failing that to the first element of the page.
bool CBlkDocument::FocusCell(CBlkView& onView, CellId id, bool scrollIntoView)
{
    if (!block)
        return false;
    const CBlkDescr& descr = block->GetDescr();
    if (id == noCell) {
        id = descr.FindCell(block, noCell, CellSearch::First);
        if (id == noCell && !descr.GetPageRecord(0).elements.empty())
            id = descr.GetPageRecord(0).elements.front().cellId;
    }
    CPBlkEdit& edit = onView.GetEdit();
    // The field already stands in this cell: only the focus is set, so that half-typed text is not
    // replaced by the stored value.
    if (edit.cellId != noCell && edit.cellId == id) {
        edit.setFocus();
        return true;
    }
    // The old cell has to be stored before the field is loaded with another one. HandleTabEnter
    // has committed before it comes here, so the field then holds no cell and this is skipped.
    if (edit.cellId != noCell)
        CommitEdit(onView, Ask::No);
    const CBlkPageElement* element = descr.FindElement(id);
    if (!element)
        return false;
    if (element->elementClass == ElementClass::Text && !element->isCheckBox) {
        edit.pageRect = element->rect.Inset(15, 15);
        edit.bottomAligned = element->alignY == AlignY::Unset || element->alignY == AlignY::Bottom;
        edit.cellFont = descr.GetFonts().Get(element->font);
        const auto value = block->GetCellValue(id);
        EditFlags flags;
        if (value) {
            QString text = value->text;
            // These two types are edited without no-break spaces: a stored "1 250" written with
            // one stands in the field as "1250".
            if (value->type == TypeId::Num0 || value->type == TypeId::Num2)
                text.remove(QChar(0xA0));
            flags.type = value->type;
            edit.SetTextValue(text);
            edit.LimitText(value->width);
        } else {
            // The block has no value for the cell: dashes stand in the field, which also becomes
            // read-only below.
            edit.SetTextValue(QStringLiteral("---"));
            edit.LimitText(0);
        }
        // Typing needs all three: an input element, a value from the block, and a value in its
        // normal state. Otherwise the text can be read but not changed.
        const bool editable = element->IsInput() && value && value->state == CellState::Normal;
        flags.mode = editable ? EditMode::Editable : EditMode::ReadOnly;
        edit.SetEditFlags(flags);
        edit.setReadOnly(!editable);
        edit.setAlignment((value && IsNumberType(value->type) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        SetCtrlId(edit, id);
        edit.cellId = id;
        edit.selectedAllIn = noCell;
        onView.SetCurrentCell(id);
        onView.PositionEdit();
        edit.setFocus(Qt::OtherFocusReason);
        // From here on, the modified flag tells CommitEdit whether the user has typed anything in
        // this cell.
        edit.setModified(false);
        // With everything selected, the first key replaces the old value. While a message box is
        // open the cursor goes to the end instead, so that the text is not replaced by the next
        // key.
        if (BlockMessageBoxes() == 0)
            edit.selectAll();
        else
            edit.end(false);
    } else if (element->elementClass == ElementClass::Button || element->isCheckBox || element->elementClass == ElementClass::Stop) {
        // These cells do not use the edit field. The cell becomes the current one even when it has
        // no control that can take the focus.
        onView.SetCurrentCell(id);
        if (CBlkButton* control = onView.FindCellControl(id))
            control->setFocus(Qt::OtherFocusReason);
    } else {
        return false;
    }
    onView.SetCurrentCell(id);
    if (scrollIntoView)
        EnsureCellVisible(onView);
    // Reached only when the focus has moved to the cell; the early return for a cell that the
    // field already stands in does not tell the block again.
    block->OnCellFocused(id);
    return true;
}

// Undoes the start of CommitEdit: the field gets back its cell and the text as typed. The modified
// flag is set after the text, because QLineEdit clears it when a program sets the text, and
// without it the next commit would not check the typing again.
void CBlkDocument::ReturnToCell(CBlkView& onView, CellId id, const QString& typed)
{
    CPBlkEdit& edit = onView.GetEdit();
    edit.cellId = id;
    edit.SetTextValue(typed);
    edit.setModified(true);
    edit.setFocus();
}

// Stores the field's text and lets go of the cell. False means that the typing is back in the
// field and the caller should stay there. True does not promise that the value was stored: it is
// also returned when there was nothing to commit, and when the user chose to go on after a
// failure.
bool CBlkDocument::CommitEdit(CBlkView& onView, Ask ask)
{
    CPBlkEdit& edit = onView.GetEdit();
    if (!block || edit.cellId == noCell)
        return true;
    // The cell is taken out of the field before any box can open. If the box moves the focus and
    // that starts another commit, it finds noCell and returns at once.
    const CellId id = std::exchange(edit.cellId, noCell);
    const bool modified = edit.isModified();
    const QString typed = edit.QLineEdit::text();
    const Edit change = modified ? Edit::Modified : Edit::Unmodified;

    // The block may refuse before anything is stored. A refusal that cannot be overridden only
    // warns; the other kind lets the user go on to the checks below.
    if (const auto refusal = block->CanEditCell(id, typed, change)) {
        BlockMessageBox counted;
        if (!refusal->mayContinue) {
            WarningBox(refusal->message);
            ReturnToCell(onView, id, typed);
            return false;
        }
        if (AskContinueOrCancel(refusal->message) != continueAnswer) {
            ReturnToCell(onView, id, typed);
            return false;
        }
    }

    const auto value = block->GetCellValue(id);
    const TypeId type = value ? value->type : TypeId::Text;
    bool failed = false;
    bool stored = true;
    // An integer cell holds 16 bits in the closing: a value outside them is never stored, so that it cannot come back cut.
    const std::optional<qint64> integer = type == TypeId::Int && modified ? ParseInteger(typed) : std::nullopt;
    // Nor is a number that does not read, such as "100.25" with a point for the comma: the cell keeps its amount whether the user
    // goes on or goes back to the typing, where the cell would hold "#" in its place.
    // A count with a point, such as "1.5", is refused in the same way.
    // A date that does not read, such as "2025-13-01", keeps the date that the cell held in the same way, where it would be emptied.
    const bool unreadable = IsNumber(type)         ? !CNum6().Parse(typed)
                            : type == TypeId::Date ? !CPDate().ParseDateText(typed)
                                                   : IsIntegerOrNumber(type) && !ReadsAsInteger(typed);
    // Emptied text is not counted as unreadable, so clearing a cell goes on to SetCellText.
    const bool unreadableNumber = modified && !typed.trimmed().isEmpty() && unreadable;
    // In an integer cell "70 000" is read as 70000, which does not fit in 16 bits: failed is set,
    // stored is cleared, and the block keeps its old value.
    if ((integer && (*integer < smallestInt || *integer > largestInt)) || unreadableNumber) {
        failed = true;
        // Text the user has not touched is also passed on when it differs from the stored text, as
        // it can when FocusCell has taken out no-break spaces. Edit::Unmodified tells the block
        // so.
        stored = false;
    } else if (modified || !value || value->text != typed) {
        failed = !block->SetCellText(id, typed, change);
        // A value within the storable range but beyond the warning limit has been stored by now;
        // it is marked as failed so that the user still gets the message.
        if (!failed && integer && (*integer < -warnedInt || *integer > warnedInt))
            failed = true;
    }

    // Empty while another box is open, so a commit set off by that box adds none of its own.
    const QString message = failed && BlockMessageBoxes() == 0 ? FailureMessage(type) : QString();
    if (!message.isEmpty()) {
        if (ask == Ask::Yes) {
            BlockMessageBox counted;
            if (AskContinueOrCancel(message) == cancelAnswer) {
                ReturnToCell(onView, id, typed);
                return false;
            }
        } else {
            BlockMessageBox counted;
            WarningBox(message);
        }
    }
    // The block hears of a change only when the user made one and it was handed over for storing,
    // not for a value turned away above.
    if (modified && stored)
        block->CellChanged(id);
    // The field now belongs to no cell, so it is parked in a tiny rectangle outside the page, and
    // the cell is redrawn from the stored value.
    edit.pageRect = {-10, -10, 1, 1};
    edit.setModified(false);
    onView.PositionEdit();
    block->RedrawCell(id);
    return true;
}

// True means that the key has been dealt with, even when the focus stays where it is. The current
// cell is scrolled into view first, whatever the key.
bool CBlkDocument::HandleTabEnter(CBlkView& onView, QChar character, bool shift)
{
    if (!block)
        return false;
    EnsureCellVisible(onView);
    if (character != u'\t' && character != u'\r')
        return false;
    const CBlkDescr& descr = block->GetDescr();
    const CPBlkEdit& edit = onView.GetEdit();
    const CellId current = onView.GetCurrentCell();
    const auto& elements = descr.GetPageRecord(0).elements;

    // Enter in an untouched field presses the arrow button that comes next, if there is one.
    // Static elements are passed over, but the first real cell after them settles it: if that is
    // not an Enter arrow, the loop stops and Enter moves on like Tab.
    if (character == u'\r' && edit.cellId != noCell && !edit.isModified()) {
        const int index = descr.FindElementIndex(current);
        for (int next = index + 1; index >= 0 && next < int(elements.size()); ++next) {
            const CBlkPageElement& element = elements[next];
            if (element.cellId == noCell || element.type == ElementType::Static)
                continue;
            const CBlkPageElement* first = descr.FindElement(element.cellId);
            const CBlkButton* control = onView.FindCellControl(element.cellId);
            if (first && first->elementClass == ElementClass::Button && control && control->IsEnterArrow()) {
                block->OnCellButton(element.cellId);
                return true;
            }
            break;
        }
    }

    const CellSearch direction = shift ? CellSearch::Previous : CellSearch::Next;
    // Searches from cell to cell, passing over link buttons, which are known by the signs in their
    // text. It stops when the search comes back to the current cell or no longer gets any further,
    // so a page with nothing but links cannot make it loop for ever.
    auto findTarget = [&](bool& passedOver) {
        CellId from = current;
        for (;;) {
            const CellId found = descr.FindCell(block, from, direction);
            const CBlkPageElement* element = descr.FindElement(found);
            const bool linkButton = element && element->elementClass == ElementClass::Button && element->rect.left != 0 &&
                                    (element->text.contains(u'¤') || element->text.contains(u'§') || element->text.contains(u'>'));
            if (!linkButton || found == from)
                return found;
            passedOver = true;
            if (found == current)
                return found;
            from = found;
        }
    };
    bool passedOver = false;
    CellId target = findTarget(passedOver);
    // Beyond the links there was only the current cell: the key is used up, and nothing is
    // committed or moved.
    if (passedOver && target == current)
        return true;
    if (!CommitEdit(onView, Ask::Yes))
        return true;
    // The commit may have changed the block, so the target is looked for again in its new state. A
    // target found by passing over links is kept.
    if (!passedOver) {
        bool ignored = false;
        target = findTarget(ignored);
    }
    FocusCell(onView, target, true);
    return true;
}

// Looks through the elements in page order from the first for page up and from the last for page
// down, and takes the first one in sight that can be used. A read-only text cell is the fallback.
bool CBlkDocument::FocusVisibleCell(CBlkView& onView, bool pageUp)
{
    if (!block)
        return false;
    const PageRect client = onView.GetClientPageRect();
    const auto& elements = block->GetDescr().GetPageRecord(0).elements;
    CellId fallback = noCell;
    const int count = int(elements.size());
    for (int step = 0; step < count; ++step) {
        const CBlkPageElement& element = elements[pageUp ? step : count - 1 - step];
        // The cell has to be wholly in sight vertically; one whose bottom just touches the
        // window's lower edge is left out.
        if (element.cellId == noCell || element.rect.top < client.top || element.rect.bottom >= client.bottom)
            continue;
        if (element.elementClass == ElementClass::Text && element.type == ElementType::ReadOnlyCell && fallback == noCell)
            fallback = element.cellId;
        const bool candidate =
            (element.elementClass == ElementClass::Text && (element.IsInput() || element.type == ElementType::Control)) ||
            (element.elementClass == ElementClass::Button && element.type == ElementType::Control);
        const auto value = block->GetCellValue(element.cellId);
        if (candidate && (!value || value->state == CellState::Normal))
            return FocusCell(onView, element.cellId, false);
    }
    return fallback != noCell && FocusCell(onView, fallback, false);
}

void CBlkDocument::EnsureCellVisible(CBlkView& onView)
{
    if (!block)
        return;
    const CBlkPageElement* element = block->GetDescr().FindElement(onView.GetCurrentCell());
    if (!element)
        return;
    const PageRect client = onView.GetClientPageRect();
    const PageRect& rect = element->rect;
    const auto inside = [&](int x, int y) { return client.left <= x && x <= client.right && client.top <= y && y <= client.bottom; };
    if (inside(rect.left, rect.top) && inside(rect.right, rect.bottom))
        return;
    // With a window from 0 to 1000 and a cell starting at 1400, left becomes 1400 - 500 = 900,
    // which puts the cell mid-window. A cell that already fits sideways gives 0, the page's left
    // edge.
    const int left = rect.left < client.left || rect.right > client.right ? std::max(0, rect.left - client.Width() / 2) : 0;
    const int top = std::max(0, rect.top - client.Height() / 2);
    // The scroll position is added to both sides and cancels out, so the view is scrolled to the
    // distance in device units between the page's origin and the wanted corner.
    const QPoint origin = onView.PageToDevice(QPoint(0, 0)) + onView.GetScrollPosition();
    onView.ScrollTo(onView.PageToDevice(QPoint(left, top)) + onView.GetScrollPosition() - origin);
}

void CBlkDocument::ShowRowMenu(CBlkView& onView, QPoint pagePoint)
{
    CRButtonMenu menu(onView.PageArea(), onView.PageArea().mapToGlobal(onView.PageToDevice(pagePoint)));
    CellId id = noCell;
    if (block) {
        id = block->GetDescr().HitTestCell(pagePoint);
        if (id != noCell) {
            const auto value = block->GetCellValue(id);
            // Computed and hidden cells get no menu at all, not even the block's own items.
            if (block->IsCellInHiddenGroup(id) || (value && (value->state == CellState::Computed || value->state == CellState::Hidden)))
                return;
            // The focus goes first, as it loads the field whose read-only state and selection
            // decide the edit commands.
            FocusCell(onView, id, false);
            CPBlkEdit& edit = onView.GetEdit();
            menu.AddEditCommands(edit, {.editable = !edit.isReadOnly(), .hasSelection = edit.hasSelectedText()});
            if (FindRow(id)) {
                menu.AppendSeparator();
                menu.AddCommand(u"&Skjut in rad ...\tCtrl+Ins", CBlkView::InsertRow, true, &onView);
                menu.AddCommand(u"&Ta bort rad ...\tCtrl+Delete", CBlkView::DeleteRow, true, &onView);
            }
        }
        for (const BlockMenuItem& item : block->BuildContextMenu(id))
            menu.AddCommand(item.text, item.command, true, &onView);
    }
    menu.Track();
}

// Finds the row range that holds the cell and the cell's row in it. The row is the place in tab
// order divided by the cells per row: place 7 with three cells per row is row 2, counted from
// zero. Needs a block, which the callers have checked.
std::optional<CBlkDocument::RowPlace> CBlkDocument::FindRow(CellId id) const
{
    for (const RowRange& range : block->GetRowRanges()) {
        if (range.cellsPerRow <= 0)
            continue;
        std::vector<CellId> order = block->GetTabOrder(range.first, range.last);
        const auto found = std::ranges::find(order, id);
        if (found != order.end()) {
            // Worked out before the order is moved into the result, since the iterator points into
            // it.
            const int row = int(found - order.begin()) / range.cellsPerRow;
            return RowPlace{range, std::move(order), row};
        }
    }
    return {};
}

bool CBlkDocument::IsRowEmpty(const std::vector<CellId>& order, int row, int cellsPerRow) const
{
    for (int column = 0; column < cellsPerRow; ++column) {
        const auto value = block->GetCellValue(order[row * cellsPerRow + column]);
        if (value && !IsEmptyRowValue(value->text.trimmed()))
            return false;
    }
    return true;
}

// A row that holds something, stored or being typed, goes only when the user says so; an empty one goes at once.
bool CBlkDocument::MayDeleteRow(CBlkView& onView, const RowPlace& place) const
{
    const CPBlkEdit& edit = onView.GetEdit();
    const auto first = place.order.begin() + place.row * place.range.cellsPerRow;
    // Text that has not been committed is missing from the block, so the field is looked at too,
    // but only if its cell is one of this row's.
    const bool typing = edit.cellId != noCell && edit.isModified() && !IsEmptyRowValue(edit.QLineEdit::text().trimmed()) &&
                        std::find(first, first + place.range.cellsPerRow, edit.cellId) != first + place.range.cellsPerRow;
    if (!typing && IsRowEmpty(place.order, place.row, place.range.cellsPerRow))
        return true;
    return ConfirmDeleteFilledRow();
}

bool CBlkDocument::ConfirmDeleteFilledRow() const
{
    // The field keeps its cell and its text while the box has the focus.
    BlockMessageBox counted;
    // The second button is both the default and the answer to Escape, so a row is deleted only by
    // an active "Ja".
    return PMessageBoxQuestion(u"Raden innehåller uppgifter. Ska den tas bort?", u"&Ja;&Nej", deleteAnswerNo, deleteAnswerNo) == 1;
}

// Copies the texts and leaves the source row as it was; the caller overwrites or empties it
// afterwards. A cell without a value empties its target.
void CBlkDocument::MoveRow(const std::vector<CellId>& order, int from, int to, int cellsPerRow)
{
    for (int column = 0; column < cellsPerRow; ++column) {
        const CellId target = order[to * cellsPerRow + column];
        const auto value = block->GetCellValue(order[from * cellsPerRow + column]);
        block->SetCellText(target, value ? value->text : QString(), Edit::Modified);
        block->RedrawCell(target);
    }
}

void CBlkDocument::EmptyRow(const std::vector<CellId>& order, int row, int cellsPerRow)
{
    for (int column = 0; column < cellsPerRow; ++column) {
        const CellId target = order[row * cellsPerRow + column];
        block->SetCellText(target, {}, Edit::Modified);
        block->RedrawCell(target);
    }
}

void CBlkDocument::InsertOrDeleteRow(CBlkView& onView, CellId id, RowChange change)
{
    if (!block)
        return;
    if (block->GetRowRanges().empty() || !block->ConfirmEdit(id)) {
        Beep();
        return;
    }
    // What is being typed has to be in the block before rows are copied, or it would stay behind
    // in the field. Deleting does not commit, as MayDeleteRow asks about the typing itself.
    if (change == RowChange::Inserted) {
        CommitEdit(onView, Ask::No);
        FocusCell(onView, id, false);
    }
    std::optional<RowPlace> place = FindRow(id);
    if (!place || int(place->order.size()) < place->range.cellsPerRow) {
        Beep();
        return;
    }
    const int perRow = place->range.cellsPerRow;
    if (change == RowChange::Deleted) {
        if (!MayDeleteRow(onView, *place))
            return;
        // The field's text would otherwise go back into the cell after the rows have moved.
        onView.GetEdit().cellId = noCell;
    }
    // Counts whole rows only: 14 cells with three per row give four rows, so lastRow is 3 and the
    // two cells left over are not touched.
    int lastRow = int(place->order.size()) / perRow - 1;
    if (change == RowChange::Inserted) {
        // Inserting pushes the last row out, so it has to be empty. If it is not, the block may
        // offer a new page; the range is then looked up again, as its cells may be more. A refusal
        // ends the command before any row has moved.
        while (!IsRowEmpty(place->order, lastRow, perRow)) {
            if (!block->OfferNewPage()) {
                Beep();
                return;
            }
            place = FindRow(id);
            if (!place) {
                Beep();
                return;
            }
            lastRow = int(place->order.size()) / perRow - 1;
        }
        // Works from the bottom up so that no row is overwritten before it is copied. Inserting at
        // row 1 with lastRow 4 copies 3 to 4, 2 to 3 and 1 to 2, and then empties row 1.
        for (int row = lastRow; row > place->row; --row)
            MoveRow(place->order, row - 1, row, perRow);
        EmptyRow(place->order, place->row, perRow);
    } else {
        // Works from the top down for the same reason: deleting row 1 with lastRow 4 copies 2 to
        // 1, 3 to 2 and 4 to 3, and then empties row 4.
        for (int row = place->row; row < lastRow; ++row)
            MoveRow(place->order, row + 1, row, perRow);
        EmptyRow(place->order, lastRow, perRow);
    }
    block->AnnounceMovedRows(place->range, place->row, change);
    block->InvalidateAllViews();
    // After a deletion the field has no cell, so this loads the text that has moved into place.
    FocusCell(onView, id, false);
}

// Replaces whatever the field holds, typing included. No-break spaces are taken out of the same
// types as in FocusCell, so that both put the same text in the field.
void CBlkDocument::RefreshEditText(CBlkView& onView)
{
    CPBlkEdit& edit = onView.GetEdit();
    if (!block || edit.cellId == noCell)
        return;
    const auto value = block->GetCellValue(edit.cellId);
    QString text = value ? value->text : QStringLiteral("---");
    if (value && (value->type == TypeId::Num0 || value->type == TypeId::Num2))
        text.remove(QChar(0xA0));
    edit.SetTextValue(text);
}

void CBlkDocument::InvalidateAllViews()
{
    if (!view || !block)
        return;
    view->UpdateAll();
    RefreshEditText(*view);
    for (const CBlkPageElement& element : block->GetDescr().GetPageRecord(0).elements)
        if (element.isCheckBox && element.cellId != noCell) {
            // Check boxes are controls of their own, so their tick and whether they are shown are
            // brought up to date one by one.
            InvalidateCell(element.cellId);
            if (CBlkButton* control = view->FindCellControl(element.cellId))
                control->setVisible(block->IsCellControlShown(element));
        }
}

void CBlkDocument::InvalidateCell(CellId id)
{
    if (!view || !block)
        return;
    if (const CBlkPageElement* element = block->GetDescr().FindElement(id))
        view->PageArea().update(view->PageToDevice(element->rect).adjusted(-1, -1, 1, 1));
    // Text that the user is typing is left alone when its cell is redrawn.
    if (view->GetEdit().cellId == id && !view->GetEdit().isModified())
        RefreshEditText(*view);
    // A box is ticked when the cell's text starts with J or j, as in "Ja"; other text, and empty
    // text, clears it. Without a value the tick stays as it was.
    if (CBlkButton* control = view->FindCellControl(id); control && control->IsCheckBox())
        if (const auto value = block->GetCellValue(id))
            control->setChecked(value->text.startsWith(u'J', Qt::CaseInsensitive));
}
