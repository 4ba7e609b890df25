/*
 * Adapts Qt's plain text editor to CPEditCtrl. Events are offered to InterceptEvent first and
 * reach QPlainTextEdit only when it declines them. The document counts a line break as one
 * character, while the text exchanged with CPEditCtrl holds \r\n, so selections are converted in
 * both directions. An edit is reported through OnTextEdited once the converted text differs from
 * lastText.
 */
#include "Util/PUtil/controls/PMultiLineEdit.h"

#include <QTextBlock>

namespace {

constexpr int fewestLines = 2;

// The document holds one character for a line break, and QTextDocument::toPlainText would lose no-break spaces.
QString WithStoredLineBreaks(QString raw)
{
    return raw.replace(QChar::ParagraphSeparator, "\r\n").replace(QChar::LineSeparator, "\r\n");
}

} // namespace

CPMultiLineEdit::CPMultiLineEdit(QWidget* parent) : QPlainTextEdit(parent), CPEditCtrl(static_cast<QWidget&>(*this))
{
    setTabChangesFocus(true);
    // lastText is replaced before OnTextEdited runs, so a change made inside that call is compared
    // with the newer text.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // The signal also comes while an input method composes.
        if (const QString shown = ShownText(); std::exchange(lastText, shown) != shown)
            OnTextEdited();
    });
}

void CPMultiLineEdit::SetVisibleLines(int count)
{
    visibleLines = count;
    // Without this the layout would keep the height of the old size hint.
    updateGeometry();
}

int CPMultiLineEdit::HeightOfLines(int count) const
{
    // With a line spacing of 16, a frame of 1 and a document margin of 4, four lines take 4 * 16 +
    // 2 * (1 + 4) + 1 = 75 pixels.
    return count * fontMetrics().lineSpacing() + 2 * (frameWidth() + qCeil(document()->documentMargin())) + 1;
}

QSize CPMultiLineEdit::sizeHint() const
{
    return {QPlainTextEdit::sizeHint().width(), HeightOfLines(visibleLines)};
}

QSize CPMultiLineEdit::minimumSizeHint() const
{
    return {QPlainTextEdit::minimumSizeHint().width(), HeightOfLines(fewestLines)};
}

bool CPMultiLineEdit::event(QEvent* event)
{
    return InterceptEvent(*event) || QPlainTextEdit::event(event);
}

// A scroll area receives the mouse and paint events of its viewport here and not in event(), so
// both need the hook.
bool CPMultiLineEdit::viewportEvent(QEvent* event)
{
    return InterceptEvent(*event) || QPlainTextEdit::viewportEvent(event);
}

void CPMultiLineEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    OnFocusIn(*event);
}

void CPMultiLineEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    OnFocusOut(*event);
}

void CPMultiLineEdit::mousePressEvent(QMouseEvent* event)
{
    // Without a selection to grab, no text can be dragged away unasked.
    if (event->button() == Qt::LeftButton && !event->modifiers().testFlag(Qt::ShiftModifier))
        setTextCursor(cursorForPosition(event->position().toPoint()));
    QPlainTextEdit::mousePressEvent(event);
}

void CPMultiLineEdit::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    // The marks come after the base class has painted, or the text would cover them.
    PaintCornerMarks(*viewport());
}

QString CPMultiLineEdit::ShownText() const
{
    return WithStoredLineBreaks(document()->toRawText());
}

void CPMultiLineEdit::ShowText(const QString& shown)
{
    // setPlainText also resets the undo history, unlike ReplaceSelection.
    setPlainText(shown);
}

CPMultiLineEdit::Selection CPMultiLineEdit::GetSelection() const
{
    // Each earlier block adds one for its \r: in "ab", "cd" the start of the second line is 3 in
    // the document and 3 + 1 = 4 in the shown text.
    const auto inShownText = [this](int position) { return position + document()->findBlock(position).blockNumber(); };
    return {inShownText(textCursor().anchor()), inShownText(textCursor().position())};
}

void CPMultiLineEdit::SetSelection(Selection selection)
{
    // The way back: the first 4 characters of "ab\r\ncd" without \r are 3. A position past the end
    // gives the end of the text.
    const auto inDocument = [shown = ShownText()](int position) { return static_cast<int>(shown.left(position).remove(u'\r').size()); };
    QTextCursor cursor = textCursor();
    // The first call moves anchor and caret together, so the anchor must be set before the caret
    // leaves it.
    cursor.setPosition(inDocument(selection.anchor));
    cursor.setPosition(inDocument(selection.caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString CPMultiLineEdit::SelectedText() const
{
    return WithStoredLineBreaks(textCursor().selectedText());
}

bool CPMultiLineEdit::CanUndo() const
{
    return document()->isUndoAvailable();
}
