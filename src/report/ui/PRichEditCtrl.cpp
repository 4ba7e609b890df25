#include "report/ui/PRichEditCtrl.h"

#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "report/ui/ReportRichText.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace {

// The face and size of body texts in print.
constexpr QStringView bodyFace = u"Arial";
constexpr int bodyPoints = 9;

bool ChangesText(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll))
        return false;
    if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut) || event.matches(QKeySequence::Undo) ||
        event.matches(QKeySequence::Redo))
        return true;
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: return true;
    default: break;
    }
    return !event.text().isEmpty() && event.text().front().isPrint() && !(event.modifiers() & Qt::ControlModifier);
}

// Whether every character of the selection has the effect, or none has it; nothing when they differ or none is selected.
std::optional<bool> SelectionAgreesOn(const QTextCursor& cursor, const std::function<bool(const QTextCharFormat&)>& has)
{
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<bool> seen;
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end; block = block.next())
        for (auto each = block.begin(); !each.atEnd(); ++each) {
            const QTextFragment fragment = each.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const bool value = has(fragment.charFormat());
            if (seen && *seen != value)
                return std::nullopt;
            seen = value;
        }
    return seen;
}

// Ctrl+Y redoes, as in the editors that the users know, besides the desktop's own key for it.
bool IsRedoKey(const QKeyEvent& event)
{
    return event.matches(QKeySequence::Redo) || (event.key() == Qt::Key_Y && event.modifiers() == Qt::ControlModifier);
}

// A letter typed after a blank begins a word.
bool BeginsWord(const QTextEdit& edit, const QKeyEvent& event)
{
    if (event.text().size() != 1 || !event.text().front().isPrint() || event.text().front().isSpace() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int at = edit.textCursor().selectionStart();
    return at > 0 && edit.document()->characterAt(at - 1).isSpace();
}

// Where the text holds a character that a closing cannot store; -1 where it holds none.
qsizetype FirstUnstorable(const QString& text)
{
    const auto found = std::ranges::find_if(text, [](QChar character) { return !EncodeChar(character); });
    return found != text.end() ? found - text.begin() : -1;
}

} // namespace

CPRichEditCtrl::CPRichEditCtrl(QWidget* parent) : QTextEdit(parent), CPCtrl(static_cast<QWidget&>(*this))
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(false);
    QFont font{bodyFace.toString()};
    font.setPointSize(bodyPoints);
    document()->setDefaultFont(font);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!settingText)
            NotifyChanged();
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &CPRichEditCtrl::TypeBesideHiddenCodes);
}

void CPRichEditCtrl::TypeBesideHiddenCodes()
{
    // With a selection, the format would change what is selected; what replaces a selection takes the format of its start.
    if (const QTextCursor cursor = textCursor(); !cursor.hasSelection() && HoldsHiddenCode(cursor.charFormat()))
        setCurrentCharFormat(WithoutHiddenCode(cursor.charFormat()));
}

void CPRichEditCtrl::SetReportText(const QString& text)
{
    const QScopedValueRollback quiet(settingText, true);
    ReportTextToDocument(text, *document());
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    TypeBesideHiddenCodes();
}

QString CPRichEditCtrl::GetReportText() const
{
    return DocumentToReportText(*document());
}

bool CPRichEditCtrl::QueryChange(ChangeKind kind)
{
    return Host() ? CPCtrl::QueryChange(kind) : !isReadOnly();
}

bool CPRichEditCtrl::AllowChange()
{
    return !isReadOnly() && MayChange();
}

void CPRichEditCtrl::keyPressEvent(QKeyEvent* event)
{
    // Shift+F10 opens the menu as the menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(1, 1), mapToGlobal(QPoint(1, 1)));
        contextMenuEvent(&fromKeyboard);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_L && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        ToggleList();
        event->accept();
        return;
    }
    // At the start of a list item, Tab takes it a level further in and Shift+Tab back.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && textCursor().currentList() && textCursor().atBlockStart() && !textCursor().hasSelection()) {
        IndentList(event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1);
        event->accept();
        return;
    }
    if ((ChangesText(*event) || IsRedoKey(*event)) && !AllowChange()) {
        event->accept();
        return;
    }
    // A character that a closing cannot store is refused where it is typed, not found when the closing is saved.
    if (ChangesText(*event) && !CanEncodeText(event->text())) {
        NotifyChangeDenied();
        event->accept();
        return;
    }
    if (IsRedoKey(*event)) {
        redo();
        event->accept();
        return;
    }
    // The document runs the letters typed in a row into one step of its undo; a word typed begins a step of its own, so that
    // Ctrl+Z takes back the last word, as in a text editor.
    if (BeginsWord(*this, *event) && !isReadOnly() && !overwriteMode()) {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.insertText(event->text());
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CPRichEditCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    // A letter composed with a dead key arrives here, not as a key: it asks first, and is refused where a closing cannot store it,
    // as a typed one. A text in the making already takes the place of the selection.
    const QString typed = event->commitString();
    const bool removes = event->replacementLength() > 0 || (!event->preeditString().isEmpty() && textCursor().hasSelection());
    const auto endComposing = [this] {
        QInputMethodEvent end;
        QTextEdit::inputMethodEvent(&end);
    };
    if ((!typed.isEmpty() || removes) && !AllowChange())
        return endComposing();
    if (!CanEncodeText(typed)) {
        NotifyChangeDenied();
        return endComposing();
    }
    QTextEdit::inputMethodEvent(event);
}

bool CPRichEditCtrl::event(QEvent* event)
{
    // Ctrl+Y is also a command of the program's menu: while the text has the keyboard, the key is the text's.
    if (event->type() == QEvent::ShortcutOverride && IsRedoKey(static_cast<QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

bool CPRichEditCtrl::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void CPRichEditCtrl::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText() || !AllowChange())
        return;
    const QString text = source->text();
    if (const qsizetype at = FirstUnstorable(text); at >= 0) {
        // A character beyond U+FFFF is two units of the text; its number names it also where it shows nothing, as a zero-width space.
        const QString character = text.mid(at, text.at(at).isHighSurrogate() ? 2 : 1);
        const QString number = QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
        WarningBox(QStringLiteral("Texten innehåller tecknet '%1' (U+%2), som inte kan sparas i ett vallkor, och har inte klistrats in.")
                       .arg(character, number));
        return;
    }
    textCursor().insertText(text);
}

void CPRichEditCtrl::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    NotifyFocusChange(*event);
}

void CPRichEditCtrl::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    if (IsRealFocusChange(*event))
        NotifyCommitted();
    NotifyFocusChange(*event);
}

void CPRichEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard, at the top left corner.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(1, 1)) : event->globalPos();
    if (!hasFocus())
        setFocus();
    const bool editable = !isReadOnly();
    const bool selected = textCursor().hasSelection();
    CRButtonMenu menu(*this, at);
    const auto changing = [this](std::function<void()> change) {
        return [this, change] {
            if (AllowChange())
                change();
        };
    };
    menu.AddCommand(u"&Klipp ut ...\tCtrl+X", changing([this] { cut(); }), editable && selected);
    menu.AddCommand(
        u"K&opiera ...\tCtrl+C", [this] { copy(); }, selected);
    menu.AddCommand(
        u"K&listra in ...\tCtrl+V", [this] { paste(); }, editable && canPaste());
    menu.AddCommand(u"&Radera ...\tDelete", changing([this] { textCursor().removeSelectedText(); }), editable && selected);
    menu.AddCommand(u"&Ångra ...\tCtrl+Z", changing([this] { undo(); }), editable && document()->isUndoAvailable());
    menu.RequestParentMenuItems();
    menu.Track();
}

void CPRichEditCtrl::MergeEffect(const std::function<bool(const QTextCharFormat&)>& has,
                                 const std::function<void(QTextCharFormat&, bool)>& set)
{
    if (!AllowChange())
        return;
    const QTextCursor cursor = textCursor();
    // A selection that is partly in the effect gets it throughout; one that agrees, and what is typed next, switch.
    const std::optional<bool> agreed = cursor.hasSelection() ? SelectionAgreesOn(cursor, has) : std::optional(has(cursor.charFormat()));
    QTextCharFormat format;
    set(format, !agreed.value_or(false));
    textCursor().mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

void CPRichEditCtrl::ToggleBold()
{
    MergeEffect([](const QTextCharFormat& now) { return now.fontWeight() >= QFont::Bold; },
                [](QTextCharFormat& format, bool on) { format.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void CPRichEditCtrl::ToggleItalic()
{
    MergeEffect([](const QTextCharFormat& now) { return now.fontItalic(); },
                [](QTextCharFormat& format, bool on) { format.setFontItalic(on); });
}

void CPRichEditCtrl::ToggleUnderline()
{
    MergeEffect([](const QTextCharFormat& now) { return now.fontUnderline(); },
                [](QTextCharFormat& format, bool on) { format.setFontUnderline(on); });
}

void CPRichEditCtrl::ToggleSuperscript()
{
    MergeEffect([](const QTextCharFormat& now) { return now.verticalAlignment() == QTextCharFormat::AlignSuperScript; },
                [](QTextCharFormat& format, bool on) {
                    format.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
                });
}

void CPRichEditCtrl::ToggleList()
{
    if (!AllowChange())
        return;
    QTextCursor cursor = textCursor();
    if (QTextList* list = cursor.currentList()) {
        // Every selected paragraph leaves its list.
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = document()->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
            if (QTextList* own = block.textList())
                own->remove(block);
            QTextBlockFormat plain = block.blockFormat();
            plain.setIndent(0);
            QTextCursor(block).setBlockFormat(plain);
            if (block == last)
                break;
        }
        Q_UNUSED(list);
        return;
    }
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDisc);
    format.setIndent(1);
    cursor.createList(format);
}

void CPRichEditCtrl::IndentList(int step)
{
    QTextList* list = textCursor().currentList();
    if (!list || !AllowChange())
        return;
    const int level = std::clamp(list->format().indent() + step, 1, deepestListLevel);
    QTextListFormat format = list->format();
    format.setIndent(level);
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    // Leaving a list indents the paragraph by the list's level, which the new list would add to its own.
    list->remove(block);
    QTextBlockFormat plain = block.blockFormat();
    plain.setIndent(0);
    cursor.setBlockFormat(plain);
    cursor.createList(format);
}
