/*
 * Holds the behaviour of a text field apart from its widget: what may be typed, pasted, composed
 * or dropped, the edit commands, focus, colours and marks. The widget hands its events to
 * InterceptEvent, where true means that the widget must not act on them itself. The member text is
 * the value at rest; between OnFocusIn and OnFocusOut, while editing is set, its edit form is
 * shown instead. Texts set by the program go through RefreshText, which raises settingText so that
 * OnTextEdited can tell them from the user's changes.
 */
#include "Util/PUtil/controls/PEditCtrl.h"

#include "Util/PUtil/controls/PColor.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/controls/TextKeys.h"
#include "Util/PUtil/files/PCacheFile.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int cornerMarkSize = 7;
constexpr QColor greenMark{0, 192, 0};
constexpr QColor redMark{255, 0, 0};
constexpr int markTipWidth = 800;

// A tip that may wrap is laid out by Qt in a narrow column of a few lines. The message of a marked field runs on instead, and is broken
// only where a line would grow wider than the tip's 800 pixels.
QString MarkTipText(const QString& message)
{
    const QFontMetrics metrics(QToolTip::font());
    QStringList lines;
    for (const QString& paragraph : QString(message).remove(u'\r').split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            // A line is broken only when it already has a word, so a single word wider than the
            // limit gets a line to itself.
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > markTipWidth) {
                // Escaped only after measuring, since the escaped form of a character such as <
                // would be counted too wide.
                lines << line.toHtmlEscaped();
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line.toHtmlEscaped();
    }
    // The pre style keeps Qt from wrapping, so the breaks are those made here.
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(u"<br>") + QStringLiteral("</p>");
}

// Copy is absent because it changes nothing; that key goes on to the widget.
std::optional<EditCommand> CommandOfKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Cut))
        return EditCommand::Cut;
    if (event.matches(QKeySequence::Paste))
        return EditCommand::Paste;
    if (event.matches(QKeySequence::Undo))
        return EditCommand::Undo;
    return std::nullopt;
}

// Keys with which the widget itself changes the text.
bool IsChangingKey(const QKeyEvent& event)
{
    constexpr QKeySequence::StandardKey sequences[] = {QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteEndOfWord,
                                                       QKeySequence::DeleteStartOfWord, QKeySequence::Redo};
    // The two keys are also tested by themselves, so that they count with modifiers that no
    // standard sequence covers.
    return event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete ||
           std::ranges::any_of(sequences, [&](auto sequence) { return event.matches(sequence); });
}

bool IsComboKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Up || event.key() == Qt::Key_Down || event.key() == Qt::Key_F4;
}

// Escape and Ctrl with a letter can carry a control character as their text and fall out at the
// first test. The comparison at the end lets through neither or both of Ctrl and Alt, but not one
// alone.
bool IsTypedText(const QKeyEvent& event)
{
    if (event.text().isEmpty() || event.text().front().category() == QChar::Other_Control)
        return false;
    // Ctrl together with Alt is the AltGr key.
    return event.modifiers().testFlag(Qt::ControlModifier) == event.modifiers().testFlag(Qt::AltModifier);
}

} // namespace

EditSettings& CurrentEditSettings()
{
    // There is one object, made at the first call. Callers get a reference, so a change counts for
    // all fields the next time they read it.
    static EditSettings settings;
    return settings;
}

EditFlags CPEditCtrl::SetEditFlags(const EditFlags& newFlags)
{
    const EditFlags previous = std::exchange(flags, newFlags);
    // A read-only field is passed over by Tab but can still be clicked, to select and copy its
    // text.
    GetCtrlWnd()->setFocusPolicy(IsReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);
    RefreshLook();
    return previous;
}

void CPEditCtrl::SetReadOnly(bool readOnly)
{
    SetEditFlags({flags.type, readOnly ? EditMode::ReadOnly : EditMode::Editable, flags.options});
    if (QWidget* button = GetCompanionButton())
        button->setEnabled(!readOnly);
}

void CPEditCtrl::SetAlignment(EditAlignment newAlignment)
{
    alignment = newAlignment;
    RefreshLook();
}

int CPEditCtrl::GetEnterTarget() const
{
    // A negative target counts whatever the field holds, a positive one only while it is empty:
    // -12 gives 12 at all times, 12 gives 12 or, once there is text, 0.
    if (enterTarget < 0)
        return -enterTarget;
    return ShownText().isEmpty() ? enterTarget : 0;
}

void CPEditCtrl::SetCompanionButton(QWidget* button)
{
    companionButton = button;
}

QWidget* CPEditCtrl::GetCompanionButton() const
{
    return static_cast<QWidget*>(companionButton.data());
}

void CPEditCtrl::SetTextValue(const QString& newText)
{
    text = newText;
    modified = false;
    RefreshText();
}

void CPEditCtrl::SetText(const QString& newText)
{
    SetTextValue(newText);
    if (editing && CurrentEditSettings().EnterMovesFocus)
        SelectEditTextOnFocus();
}

QString CPEditCtrl::GetEditText() const
{
    return EditFormOf(flags.type, text);
}

int CPEditCtrl::GetInt() const
{
    // Reads what stands in the field, which during editing may be newer than text.
    return ParseGroupedInt(ShownText());
}

void CPEditCtrl::RefreshText()
{
    const QString wanted = editing ? GetEditText() : text;
    // Setting the same text again would needlessly move the caret and clear the undo history.
    if (wanted == ShownText())
        return;
    // Makes OnTextEdited ignore the change signal that ShowText sets off. The old value comes back
    // when the function is left.
    const QScopedValueRollback whileSetting(settingText, true);
    ShowText(wanted);
}

bool CPEditCtrl::SelectsAllOnFocus() const
{
    return WantsReturn() ? CurrentEditSettings().SelectAllInMultiline : CurrentEditSettings().SelectOnFocus;
}

void CPEditCtrl::SelectEditTextOnFocus()
{
    const EditSettings& settings = CurrentEditSettings();
    const int end = static_cast<int>(ShownText().size());
    // A button that happens to be down while the program moves the focus does not count as a
    // click.
    const bool clicking = QGuiApplication::mouseButtons().testAnyFlags(Qt::LeftButton | Qt::RightButton) && !settings.FocusSetByProgram;
    // Both choices select everything and differ in where the caret ends up: for five characters
    // {5, 0} puts it at the front and {0, 5} at the end. Otherwise the caret goes to the end,
    // except when SelectOnFocus is on and a click brought the focus to a multi-line field; there
    // the mouse places it.
    if (settings.SelectOnFocus && SelectsAllOnFocus())
        SetSelection(settings.EnterMovesFocus ? Selection{end, 0} : Selection{0, end});
    else if (!settings.SelectOnFocus || !clicking)
        SetSelection({end, end});
}

void CPEditCtrl::RunEditCommand(EditCommand command)
{
    // Copying is the one command that a field closed to changes still carries out.
    if (command != EditCommand::Copy && !MayChange())
        return;
    // With nothing selected the clipboard keeps its content. CPEdit also answers an empty text in
    // echo modes other than Normal, so hidden text is not copied here.
    if ((command == EditCommand::Copy || command == EditCommand::Cut) && !SelectedText().isEmpty())
        QGuiApplication::clipboard()->setText(SelectedText());
    switch (command) {
    case EditCommand::Copy: break;
    case EditCommand::Cut:
    case EditCommand::Delete: ReplaceSelection({}); break;
    case EditCommand::Paste: InsertForeignText(QGuiApplication::clipboard()->text()); break;
    case EditCommand::Undo: Undo(); break;
    }
}

void CPEditCtrl::AddEditMenuItems(CRButtonMenu& menu)
{
    menu.AddEditCommands(*this, {.editable = !IsReadOnly(), .hasSelection = GetSelection().Length() > 0, .canUndo = CanUndo()});
}

void CPEditCtrl::UpdateControl()
{
    SetText(GetConnectorText());
}

void CPEditCtrl::UpdateValue()
{
    text = ShownText();
    SetConnectorText(text);
}

bool CPEditCtrl::IsContentValid() const
{
    return IsEditTextValid(flags, ShownText());
}

// False means only that the field may not be changed. A text that cannot be stepped, or would
// exceed the limit, stays as it is, yet the commit is still reported and the answer is true.
bool CPEditCtrl::Step(int count)
{
    if (!MayChange())
        return false;
    const std::optional<QString> stepped = SteppedEditText(flags, ShownText(), count);
    if (stepped && (textLimit <= 0 || stepped->size() <= textLimit)) {
        SetText(*stepped);
        // SetText clears modified and silences the change signal, so the change is reported here
        // by hand.
        OnTextEdited();
        // With the focus, the final form waits for OnFocusOut.
        if (!editing)
            SettleText();
    }
    NotifyCommitted();
    return true;
}

void CPEditCtrl::Commit()
{
    SettleText();
    NotifyCommitted();
}

bool CPEditCtrl::QueryChange(ChangeKind kind)
{
    // The question may run code that moves the selection, while the text about to be entered
    // belongs where the user had it.
    const Selection before = GetSelection();
    const bool allowed = CPCtrl::QueryChange(kind);
    if (GetSelection() != before)
        SetSelection(before);
    return allowed;
}

void CPEditCtrl::SetErrorMark(const QString& message)
{
    errorMessage = message;
    RefreshLook();
}

void CPEditCtrl::ClearErrorMark()
{
    errorMessage.reset();
    RefreshLook();
}

bool CPEditCtrl::InterceptEvent(QEvent& event)
{
    switch (event.type()) {
    case QEvent::ShortcutOverride:
        // A widget that accepts this event gets the key instead of the shortcut. The line edit
        // accepts editing keys of its own, so it must not see this one.
        if (!IsLineCuttingKey(static_cast<QKeyEvent&>(event)))
            return false;
        // Left to the window's shortcuts.
        event.ignore();
        return true;
    case QEvent::KeyPress: return InterceptKey(static_cast<QKeyEvent&>(event));
    case QEvent::InputMethod: return InterceptComposedText(event);
    case QEvent::Drop: return InterceptDrop(event);
    case QEvent::ToolTip: return InterceptToolTip(event);
    case QEvent::ContextMenu: ShowContextMenu(static_cast<QContextMenuEvent&>(event).globalPos()); return true;
    case QEvent::MouseButtonRelease:
        // On platforms with a primary selection the middle button pastes it. It is done here so
        // that the text passes the same checks as other pasted text, and the release is kept from
        // the widget, which would insert it by itself.
        if (static_cast<QMouseEvent&>(event).button() != Qt::MiddleButton)
            return false;
        if (QGuiApplication::clipboard()->supportsSelection() && MayChange())
            InsertForeignText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    // Answers false so that the widget also reacts to the change.
    case QEvent::EnabledChange: RefreshLook(); return false;
    default: return false;
    }
}

bool CPEditCtrl::InterceptKey(QKeyEvent& event)
{
    if (IsLineCuttingKey(event)) {
        // An ignored key goes on to the parent widget, although true keeps this field from acting
        // on it.
        event.ignore();
        return true;
    }
    if (const std::optional<EditCommand> command = CommandOfKey(event)) {
        RunEditCommand(*command);
        return true;
    }
    // Tab alone is left to move the focus; with Ctrl it enters a tab in a multi-line field.
    const bool isTab = event.key() == Qt::Key_Tab && event.modifiers().testFlag(Qt::ControlModifier);
    if (WantsReturn() && (isTab || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
        if (MayChange())
            InsertForeignText(isTab ? "\t" : "\n");
        // A refused key is used up as well, or the widget would insert the line break itself.
        return true;
    }
    const bool opensList = event.key() == Qt::Key_Down && event.modifiers().testFlag(Qt::AltModifier);
    // The widget carries out these keys itself, so the key is held back only when the change is
    // refused.
    if (IsChangingKey(event) || opensList || (comboKeys && IsComboKey(event)))
        return !MayChange();
    if (IsTypedText(event)) {
        // Accepted text is inserted here and not by the widget, so the key is used up either way.
        if (AcceptsTyped(event.text()))
            InsertTyped(event.text());
        return true;
    }
    // The widget would insert the letter of an Alt shortcut that nothing has taken.
    if (!event.modifiers().testFlag(Qt::AltModifier) || event.text().isEmpty())
        return false;
    event.ignore();
    return true;
}

// Dead keys and input methods.
bool CPEditCtrl::InterceptComposedText(QEvent& event)
{
    auto& composed = static_cast<QInputMethodEvent&>(event);
    const QString typed = composed.commitString();
    // A text in the making already takes the place of the selection.
    const bool removes = composed.replacementLength() > 0 || (!composed.preeditString().isEmpty() && GetSelection().Length() > 0);
    // Nothing is being entered yet, so permission is asked only if the composing would take text
    // away.
    if (typed.isEmpty())
        return removes && !MayChange();
    if (AcceptsTyped(typed))
        return false;
    // An empty event ends the composing and clears the unfinished text. It passes through this
    // function too, but commits and removes nothing, so it reaches the widget.
    QInputMethodEvent endOfComposing;
    QCoreApplication::sendEvent(GetCtrlWnd(), &endOfComposing);
    return true;
}

bool CPEditCtrl::InterceptDrop(QEvent& event)
{
    auto& drop = static_cast<QDropEvent&>(event);
    if (!drop.mimeData()->hasText() || !MayChange()) {
        drop.ignore();
        return true;
    }
    InsertForeignText(drop.mimeData()->text());
    // A move would delete the text from a field that has not been asked.
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
    GetCtrlWnd()->setFocus();
    return true;
}

bool CPEditCtrl::InterceptToolTip(QEvent& event)
{
    const QPoint where = static_cast<QHelpEvent&>(event).globalPos();
    // The error message goes before the owner's tip.
    if (errorMessage) {
        QToolTip::showText(where, MarkTipText(*errorMessage), GetCtrlWnd());
        return true;
    }
    const std::optional<QString> tip = RequestOwnerToolTip();
    // Converted from plain text, so that a < in the tip is not read as markup. Without a tip the
    // widget handles the event itself.
    if (tip)
        QToolTip::showText(where, Qt::convertFromPlainText(*tip, Qt::WhiteSpaceNormal), GetCtrlWnd());
    return tip.has_value();
}

// What typed text takes the place of: the selection, or the separator of an organisation number that a typed sign replaces.
CPEditCtrl::Selection CPEditCtrl::TypedSelection(const QString& typed) const
{
    const Selection selection = GetSelection();
    // With nothing selected and the caret at 7, the character from 6 to 7 becomes the selection,
    // and the typed sign takes its place.
    if (selection.Length() == 0 && typed.size() == 1 &&
        ReplacesOrgNoSeparator(flags.type, QStringView(ShownText()).first(selection.caret), typed.front()))
        return {.anchor = selection.caret - 1, .caret = selection.caret};
    return selection;
}

bool CPEditCtrl::AcceptsTyped(const QString& typed)
{
    // What is selected is about to go, so a hyphen in it does not count.
    const Selection selection = TypedSelection(typed);
    const QString rest = ShownText().remove(qMin(selection.anchor, selection.caret), selection.Length());
    const auto isAllowed = [&](QChar character) { return IsEditCharAllowed(flags, character, rest); };
    // RoomLeft already counts the real selection as free, so only what TypedSelection adds to it
    // is taken off. In a full field with nothing selected, a sign that replaces a separator needs
    // 1 - (1 - 0) = 0 characters and fits; any other sign needs 1 and does not.
    if (QueryChange() && std::ranges::all_of(typed, isAllowed) && CanStore(typed) &&
        typed.size() - (selection.Length() - GetSelection().Length()) <= RoomLeft())
        return true;
    CtrlHost* host = Host();
    // A host that answers true has dealt with the character, and no refusal is reported.
    if (host && !host->OnCtrlRejectedChar(GetCtrlId(), typed.front()))
        NotifyChangeDenied();
    return false;
}

void CPEditCtrl::InsertTyped(const QString& typed)
{
    const Selection replaced = TypedSelection(typed);
    // Differs only when a separator is to be replaced, which must then be selected first.
    if (replaced != GetSelection())
        SetSelection(replaced);
    ReplaceSelection(typed);
    const QString shown = ShownText();
    // The hyphen follows only a digit typed at the very end, so corrections inside the number do
    // not add one.
    if (typed.front().isDigit() && GetSelection().caret == shown.size() && NeedsOrgNoHyphen(flags.type, shown))
        ReplaceSelection("-");
}

// Pasted and dropped text is not filtered by the field's type; validation finds what is wrong with it.
void CPEditCtrl::InsertForeignText(QString foreign)
{
    // Cells copied together from a spreadsheet would run into one number, 100 and 200 into 100 200.
    if (!WantsReturn() && (IsNumericEditType(flags.type) || flags.options.testFlag(EditOption::PastesOneNumber))) {
        const std::optional<QString> number = PastedNumber(foreign);
        // The whole paste is refused and the field stays as it was.
        if (!number) {
            WarningBox(QStringLiteral("Det som klistras in innehåller flera värden, åtskilda av tabbar eller radbrytningar, men fältet tar "
                                      "ett tal. Kopiera ett värde i taget."));
            return;
        }
        foreign = *number;
    }
    // This also turns the tab from Ctrl+Tab into four blanks, and has to come before the length is
    // measured.
    foreign.replace(u'\t', "    ");
    if (WantsReturn()) {
        // All breaks are first made into single line feeds, so that no pair is doubled: a CR LF b
        // CR c becomes a LF b LF c, and then each LF becomes CR LF.
        foreign.replace("\r\n", "\n").replace(u'\r', u'\n').replace(u'\n', "\r\n");
    } else {
        // The line break that ends a copied spreadsheet cell or line of text is no part of it: as blanks after the text it would be
        // stored with it, and a search for the text would find nothing.
        while (foreign.endsWith(u'\n') || foreign.endsWith(u'\r'))
            foreign.chop(1);
        foreign = SingleLineText(flags.type, foreign);
    }
    if (!CanStore(foreign)) {
        NotifyChangeDenied();
        return;
    }
    // A field without a limit of its own still holds no more than the closing can store. (A one-line field holds far less.)
    if (textLimit <= 0 && HasStoredLimit() && foreign.size() > RoomLeft())
        WarningBox(QStringLiteral("Den inklistrade texten har kortats till %1 tecken, eftersom ett vallkor inte kan spara längre texter.")
                       .arg(CNum0(static_cast<int>(CPCacheFile::longestStoredText)).ToText(NumberMode::Grouped)));
    foreign.truncate(RoomLeft());
    // The cut may fall inside a CR LF pair: with room for 4, abc CR LF is cut to abc CR, and the
    // lone CR is removed.
    if (foreign.endsWith(u'\r'))
        foreign.chop(1);
    // When nothing is left to insert, the selected text stays instead of being deleted.
    if (!foreign.isEmpty())
        ReplaceSelection(foreign);
}

bool CPEditCtrl::CanStore(QStringView entered) const
{
    return flags.options.testFlag(EditOption::AnyUnicode) || CanEncodeText(entered);
}

// Selected text counts as room because it is about to be replaced: a limit of 10 with 8
// characters, 3 of them selected, leaves 5. The field's own limit goes before that of the storage,
// and a text already over the limit gives 0, not a negative number.
qsizetype CPEditCtrl::RoomLeft() const
{
    if (textLimit <= 0 && !HasStoredLimit())
        return std::numeric_limits<qsizetype>::max();
    const qsizetype limit = textLimit > 0 ? textLimit : CPCacheFile::longestStoredText;
    return qMax<qsizetype>(0, limit - ShownText().size() + GetSelection().Length());
}

void CPEditCtrl::ShowContextMenu(QPoint screenPosition)
{
    CRButtonMenu menu(*GetCtrlWnd(), screenPosition);
    // Gaining the focus may change the selection, which decides what the menu offers, so it comes
    // before the items are added.
    GetCtrlWnd()->setFocus();
    AddEditMenuItems(menu);
    menu.RequestParentMenuItems(ContextMenuCell());
    menu.Track();
}

void CPEditCtrl::OnFocusIn(const QFocusEvent& event)
{
    // The test of editing ignores a repeated event, so NotifySetFocus and NotifyKillFocus come in
    // turns.
    if (editing || !IsRealFocusChange(event))
        return;
    // Set first, because the two refreshes read it. The selection follows them, since the edit
    // form may differ in length from the text shown before.
    editing = true;
    RefreshText();
    RefreshLook();
    SelectEditTextOnFocus();
    NotifySetFocus();
}

void CPEditCtrl::OnFocusOut(const QFocusEvent& event)
{
    if (!editing || !IsRealFocusChange(event))
        return;
    // Cleared first, so that SettleText shows the value and not its edit form. The commit is
    // reported last, when the entry is settled.
    editing = false;
    SettleText();
    RefreshLook();
    NotifyKillFocus();
    NotifyCommitted();
}

void CPEditCtrl::OnTextEdited()
{
    if (settingText)
        return;
    modified = true;
    NotifyChanged();
}

// Shows the entry in its final form.
void CPEditCtrl::SettleText()
{
    // A valid connector gives back the entry as it is stored; otherwise text stays as it was.
    if (IsConnectorValid())
        text = GetConnectorText();
    if (flags.type == TypeId::Date)
        text = NormalizedDateText(text);
    RefreshText();
}

void CPEditCtrl::RefreshLook()
{
    QWidget& field = *GetCtrlWnd();
    const bool right = alignment == EditAlignment::Right || (alignment == EditAlignment::ByType && IsNumericEditType(flags.type));
    // Right-aligned fields turn to the left while they are edited.
    AlignText(right && !editing ? Qt::AlignRight : Qt::AlignLeft);

    // Starts out empty, so no colour from an earlier state lingers. The first matching state wins:
    // an error shows even in a read-only field, and read-only goes before focus.
    QPalette palette;
    if (errorMessage) {
        palette.setColor(QPalette::Base, ErrorBackColor);
        palette.setColor(QPalette::Text, Qt::black);
    } else if (IsReadOnly() || flags.options.testFlag(EditOption::ReadOnlyLook) || !field.isEnabled()) {
        palette.setColor(QPalette::Base, CurrentColorProvider().GetColor(ColorId::DialogBack));
    } else if (editing || flags.options.testFlag(EditOption::Highlighted)) {
        palette.setColor(QPalette::Base, CurrentColorProvider().GetColor(ColorId::FocusedEdit));
    }
    field.setPalette(palette);
}

void CPEditCtrl::PaintCornerMarks(QWidget& surface) const
{
    const CtrlHost* host = Host();
    const CtrlMark mark = host ? host->GetCtrlMark(GetCtrlId()) : CtrlMark::None;
    if (mark == CtrlMark::None)
        return;
    QPainter painter(&surface);
    painter.setPen(Qt::NoPen);
    // A negative width mirrors the triangle. On a surface 100 wide, the right corner has the
    // points (99, 1), (92, 1) and (99, 8).
    const auto paintCorner = [&](int x, int width, QColor color) {
        painter.setBrush(color);
        painter.drawPolygon(QPolygon({{x, 1}, {x + width, 1}, {x, 1 + cornerMarkSize}}));
    };
    // Each test excludes only the other colour, so a mark that is neither Red nor Green paints
    // both corners.
    if (mark != CtrlMark::Red)
        paintCorner(1, cornerMarkSize, greenMark);
    if (mark != CtrlMark::Green)
        paintCorner(surface.width() - 1, -cornerMarkSize, redMark);
}
