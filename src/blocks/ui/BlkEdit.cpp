/*
 * Routes keys, focus changes and clicks from the floating field and the page buttons to the view,
 * its document and its block. Keys are offered to the view first, and those it declines fall back
 * to Qt's handling, though Enter on a push button and Space on any button act on the button
 * itself. A field that loses focus commits through the document, except on a window switch, a
 * popup or an open block message box. Push buttons call the block when clicked, while check boxes
 * ask it for consent before they change. Painting picks a shape from the caption's first
 * characters.
 */
#include "blocks/ui/BlkEdit.h"

#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionButton>

namespace {

// One flag for all fields, raised only while the base class handles a focus loss in focusOutEvent.
bool losingFocus = false;

bool IsTabOrEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Any key but Tab and Backtab becomes Enter, so test with IsTabOrEnter first. Backtab also gives a
// tab character; callers pass the modifiers along to tell the direction.
QChar CharacterOf(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab ? QChar(u'\t') : QChar(u'\r');
}

const QColor darkGreen(0, 128, 0);

} // namespace

// "£a1" gives "1" and ">Next" gives "Next", but "£" followed by anything other than a or b stays
// whole.
QString StripButtonPrefix(const QString& caption)
{
    if (caption.startsWith(u"£a") || caption.startsWith(u"£b"))
        return caption.mid(2);
    if (caption.startsWith(u'>') || caption.startsWith(u'§') || caption.startsWith(u'¤'))
        return caption.mid(1);
    return caption;
}

CPBlkEdit::CPBlkEdit(CBlkView& owner) : CPEdit(nullptr), view(owner)
{
    setFrame(false);
    setObjectName(QStringLiteral("blockEdit"));
}

bool CPBlkEdit::IsLosingFocus()
{
    return losingFocus;
}

void CPBlkEdit::SetZoomFont(int zoomPercent)
{
    if (!cellFont)
        return;
    QFont shown(cellFont->face);
    // The height is in twips: 200 at 96 dpi is 13.3 pixels, and at 150 % zoom 20. The floor of 1
    // is there because Qt refuses a pixel size of zero or less.
    shown.setPixelSize(std::max(1, qRound(cellFont->height * logicalDpiY() / double(twipsPerInch) * zoomPercent / 100)));
    shown.setBold(cellFont->style.testFlag(FontStyle::Bold));
    shown.setItalic(cellFont->style.testFlag(FontStyle::Italic));
    setFont(shown);
}

bool CPBlkEdit::event(QEvent* event)
{
    // Ctrl+A selects the cell's text; once it has selected all of it, or in an empty cell, it is the menu's "Kontoplan och saldon"
    // again. A text that a click or the cursor's arrival selected is selected by Ctrl+A once more, so that the page stays.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent&>(*event).matches(QKeySequence::SelectAll) &&
        (QLineEdit::text().isEmpty() || (selectedAllIn == cellId && QLineEdit::selectedText() == QLineEdit::text()))) {
        // Ignoring the override lets Qt match the key against the menu's shortcut; returning true
        // keeps the line edit from claiming it first.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
        selectedAllIn = noCell;
    if (event->type() == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(*event);
        // The second Ctrl+A begins with a press of Ctrl alone. If that cleared the mark, the menu
        // command would never be reached.
        const bool modifierAlone =
            key.key() == Qt::Key_Control || key.key() == Qt::Key_Shift || key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta;
        if (!modifierAlone)
            selectedAllIn = key.matches(QKeySequence::SelectAll) ? cellId : noCell;
        if (IsTabOrEnter(key)) {
            if (view.HandleCharacter(CharacterOf(key), key.modifiers()))
                return true;
        } else if (view.HandleNavigationKey(key.key(), key.modifiers())) {
            return true;
        }
    }
    // The view's menu, with the row commands, in place of the field's own.
    if (event->type() == QEvent::ContextMenu) {
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return CPEdit::event(event);
}

void CPBlkEdit::focusOutEvent(QFocusEvent* event)
{
    {
        // The inner block ends before the commit below, so the flag is already back to its former
        // value when CommitEdit runs.
        QScopedValueRollback mark(losingFocus, true);
        CPEdit::focusOutEvent(event);
    }
    // Switching to another program, or opening a menu, leaves the edit where it is.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (CBlkDocument::BlockMessageBoxes() == 0)
        view.GetDocument().CommitEdit(view, CBlkDocument::Ask::No);
}

void CPBlkEdit::Commit()
{
    if (cellId != noCell && CBlkDocument::BlockMessageBoxes() == 0)
        view.GetDocument().CommitEdit(view, CBlkDocument::Ask::No);
}

bool CPBlkEdit::ResumeEditing()
{
    // An edit in progress is left untouched. The answer is read from cellId after the call, so it
    // tells whether a cell really is being edited.
    if (cellId == noCell && view.GetCurrentCell() != noCell)
        view.GetDocument().FocusCell(view, view.GetCurrentCell(), false);
    return cellId != noCell;
}

void CPBlkEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu opened by key has no useful mouse position, so it opens at the field's corner.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? QPoint(1, 1) : event->pos();
    // mapTo requires the page area to be an ancestor of the field.
    view.ShowRowMenuAt(mapTo(&view.PageArea(), at));
}

void CPBlkEdit::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent widget instead of ending in the field.
    event->ignore();
}

CBlkButton::CBlkButton(CBlkView& owner, CellId id, const QString& caption, bool isCheckBox) : view(owner), cellId(id), checkBox(isCheckBox)
{
    // Must precede the accessible name and the cursor choice, which both read text().
    setText(caption == u"#" || caption == u"#-" ? enterArrowCaption.toString() : caption);
    setCheckable(checkBox);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("cell%1").arg(id));
    setAccessibleName(StripButtonPrefix(text()));
    if (!checkBox)
        connect(this, &QAbstractButton::clicked, this, [this] {
            // The block is looked up at each click, as the view may have none. A true answer from
            // the preview ends the click there.
            if (CBlkData* block = view.GetBlock(); block && !block->OnCellButtonPreview(cellId))
                block->OnCellButton(cellId);
        });
    if (!checkBox && (text().startsWith(u'>') || text().startsWith(u'§') || text().startsWith(u'¤') || text().startsWith(u'£')))
        setCursor(Qt::PointingHandCursor);
}

QSize CBlkButton::sizeHint() const
{
    return size();
}

void CBlkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = rect();
    const CBlkData* block = view.GetBlock();
    const QColor back = block ? block->GetBackColor() : QColor(Qt::white);
    painter.fillRect(box, back);
    if (checkBox) {
        QStyleOptionButton option;
        option.initFrom(this);
        const int side = std::min(box.width(), box.height());
        // A square as large as fits, at the bottom left: a box 12 wide and 20 high gets a 12 by 12
        // mark starting at y 8.
        option.rect = QRect(0, box.height() - side, side, side);
        option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
        return;
    }
    const QString caption = text();
    if (IsEnterArrow()) {
        painter.setPen(QPen(hasFocus() ? Qt::black : darkGreen, 2));
        const int mid = box.height() / 2;
        painter.drawPolyline(QPolygon({QPoint(box.width() - 3, 3), QPoint(box.width() - 3, mid), QPoint(4, mid)}));
        painter.drawPolyline(QPolygon({QPoint(8, mid - 4), QPoint(4, mid), QPoint(8, mid + 4)}));
        return;
    }
    const QString shown = StripButtonPrefix(caption);
    painter.setRenderHint(QPainter::Antialiasing);
    if (caption.startsWith(u'£')) {
        const bool red = caption.startsWith(u"£b");
        painter.setPen(QPen(red ? QColor(255, 0, 0) : QColor(Qt::black), red ? 2 : 1));
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        painter.drawText(box, Qt::AlignCenter, shown);
        return;
    }
    // Black replaces green on the light green background, and also marks focus.
    const QColor ink = back == QColor(128, 255, 128) || hasFocus() ? QColor(Qt::black) : darkGreen;
    painter.setPen(ink);
    if (caption.startsWith(u'>')) {
        // The tip is half the height: at 60 by 20 the slope starts at x 49 and meets at (59, 10).
        // The text gives up the same 10 on the right.
        const int point = box.height() / 2;
        painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(box.width() - point - 1, 0), QPoint(box.width() - 1, point),
                                      QPoint(box.width() - point - 1, box.height() - 1), QPoint(0, box.height() - 1)}));
        painter.drawText(box.adjusted(2, 0, -point, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
    } else if (caption.startsWith(u'§') || caption.startsWith(u'¤')) {
        QFont underlined = font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom, shown);
        if (hasFocus())
            painter.drawLine(0, box.height() - 1, box.width(), box.height() - 1);
    } else {
        QStyleOptionButton option;
        option.initFrom(this);
        option.text = shown;
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }
}

void CBlkButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on a check box does not toggle it but goes on to the view below, like Tab.
    if (enter && !checkBox) {
        click();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    if (IsTabOrEnter(*event)) {
        if (view.HandleCharacter(CharacterOf(*event), event->modifiers()))
            return;
    } else if (view.HandleNavigationKey(event->key(), event->modifiers())) {
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void CBlkButton::focusInEvent(QFocusEvent* event)
{
    view.OnControlFocused(cellId);
    QAbstractButton::focusInEvent(event);
}

void CBlkButton::nextCheckState()
{
    // Qt calls this on every click; a push button has no check state to change.
    CBlkData* block = view.GetBlock();
    if (!isCheckable() || !block)
        return;
    // A refusal leaves both the mark and the cell's value as they were.
    if (!block->ConfirmEdit(cellId))
        return;
    // The flip comes first because the next line stores isChecked(): an empty box becomes checked,
    // and true is what the block receives.
    setChecked(!isChecked());
    block->SetCellCheck(cellId, isChecked());
    view.OnControlChanged(cellId);
}
