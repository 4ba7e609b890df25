#include "Util/PUtil/controls/PEdit.h"

#include <QMouseEvent>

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
    QLineEdit::paintEvent(event);
    PaintCornerMarks(*this);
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
    return {caret == selectionStart() ? selectionEnd() : selectionStart(), caret};
}

void CPEdit::SetSelection(Selection selection)
{
    setCursorPosition(selection.anchor);
    if (selection.Length() > 0)
        setSelection(cursorPosition(), selection.caret - cursorPosition());
}
