/*
 * Ties a QLineEdit to the shared field logic of CPEditCtrl, which sees events first and works on
 * the text through the overrides here. Focus events reach the line edit before that logic, so the
 * selection made by the latter is the one that stands. Painting draws either a shortened text or
 * the ordinary field, and the corner marks on top.
 */
#include "Util/PUtil/controls/PEdit.h"

#include "Util/PUtil/values/StrUtil.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

CPEdit::CPEdit(QWidget* parent) : QLineEdit(parent), CPEditCtrl(static_cast<QWidget&>(*this))
{
    connect(this, &QLineEdit::textChanged, this, [this] { OnTextEdited(); });
}

bool CPEdit::event(QEvent* event)
{
    return InterceptEvent(*event) || QLineEdit::event(event);
}

void CPEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Qt gives the focus before it delivers the press, so mousePressEvent finds this set and
    // clears it.
    focusCameWithClick = event->reason() == Qt::MouseFocusReason;
    OnFocusIn(*event);
}

void CPEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    OnFocusOut(*event);
}

void CPEdit::mousePressEvent(QMouseEvent* event)
{
    // The click that brings the focus leaves the whole text selected.
    if (!std::exchange(focusCameWithClick, false) || !SelectsAllOnFocus())
        QLineEdit::mousePressEvent(event);
}

void CPEdit::paintEvent(QPaintEvent* event)
{
    if (!PaintElided())
        QLineEdit::paintEvent(event);
    PaintCornerMarks(*this);
}

bool CPEdit::PaintElided()
{
    // In other echo modes the real text must not be drawn.
    if (!elidedWhileIdle || hasFocus() || echoMode() != Normal || !(QLineEdit::alignment() & Qt::AlignLeft))
        return false;
    // The room that the line edit gives its text: its contents less its own margins of two and one pixels.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    const QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(margins).adjusted(2, 1, -2, -1);
    const QString shown = QLineEdit::text();
    if (fontMetrics().horizontalAdvance(shown) <= room.width())
        return false;
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, FitTextWithEllipsis(shown, room.width(), fontMetrics()));
    return true;
}

void CPEdit::ShowText(const QString& shown)
{
    setText(shown);
    // The beginning of a long text is what identifies it.
    if (!hasFocus())
        setCursorPosition(0);
}

CPEdit::Selection CPEdit::GetSelection() const
{
    const int caret = cursorPosition();
    if (!hasSelectedText())
        return {caret, caret};
    // The anchor is the end where the caret is not: 2 to 5 with the caret at 2 gives anchor 5.
    return {caret == selectionStart() ? selectionEnd() : selectionStart(), caret};
}

void CPEdit::SetSelection(Selection selection)
{
    setCursorPosition(selection.anchor);
    // Counted from where the cursor landed, as Qt keeps it within the text.
    if (selection.Length() > 0)
        setSelection(cursorPosition(), selection.caret - cursorPosition());
}
