/*
 * Runs a combo box, either a plain list or one with a text field, and ties it to a host and a
 * bound value. hasItemData decides what the bound value means: the data of an item once any item
 * with data was inserted, otherwise the text. A chosen item is reported as changed and committed
 * at once, while typed text is reported as changed and stays uncommitted until Commit, a choice or
 * the loss of focus. The combo may be bound before it is filled, because Insert selects the
 * waiting value when its item arrives.
 */
#include "Util/PUtil/controls/PCombo.h"

#include "Util/PUtil/controls/PColor.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/StringTable.h"
#include "Util/PUtil/values/Tokens.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QScopedValueRollback>
#include <QStylePainter>

namespace {

constexpr int visibleItems = 20;
constexpr int editChars = 18;

bool SameText(QStringView first, QStringView second)
{
    return CompareTextNoCase(first, second) == 0;
}

// From the item after `start`, round the list.
template <class Test>
int FindItem(const QComboBox& combo, int start, Test matches)
{
    // The item at start is tried last: with 4 items and start 2 the order is 3, 0, 1, 2. A
    // negative start begins at item 0, and an empty combo never reaches the division.
    for (int tried = 0; tried < combo.count(); ++tried)
        if (const int index = (qMax(start, -1) + 1 + tried) % combo.count(); matches(index))
            return index;
    return CPCombo::NoItem;
}

// Unlike the program's collation, this tells V from W.
int FindExact(const QComboBox& combo, int start, const QString& text)
{
    return FindItem(combo, start, [&](int index) { return combo.itemText(index).compare(text, Qt::CaseInsensitive) == 0; });
}

} // namespace

int FindItemNoCase(const QComboBox& combo, QStringView text)
{
    return FindItem(combo, CPCombo::NoItem, [&](int index) { return SameText(combo.itemText(index), text); });
}

// An empty text matches the first item, if there is one.
int FindItemByPrefix(const QComboBox& combo, QStringView text)
{
    return FindItem(combo, CPCombo::NoItem, [&](int index) { return SameText(combo.itemText(index).left(text.size()), text); });
}

int SelectExactText(QComboBox& combo, const QString& text)
{
    // The search begins at item 1 and comes to item 0 last. With "A", "B", "a" in the list, "A"
    // selects the third item.
    const int index = FindExact(combo, 0, text);
    combo.setCurrentIndex(index);
    if (index == CPCombo::NoItem)
        combo.setEditText(text);
    return index;
}

// completedLength carries the typed length, without the completed tail, from one call to the next.
// With "Stockholm" in the list, typing "st" shows "stockholm" with the last 7 characters selected
// and stores 2. Backspace then removes the tail and leaves "st", and as 2 is not more than 2,
// nothing is completed again. A text that already equals an item is left alone.
void AutoCompleteCombo(QComboBox& combo, int& completedLength)
{
    const QString typed = combo.currentText();
    const int length = static_cast<int>(typed.size());
    // Deleting never completes, or the completed tail could not be removed.
    if (length <= std::exchange(completedLength, length) || FindItemNoCase(combo, typed) != CPCombo::NoItem)
        return;
    const int index = FindItemByPrefix(combo, typed);
    if (index == CPCombo::NoItem || !combo.lineEdit())
        return;
    // The typed letters keep their case and only the rest comes from the item. The text is set
    // after the index, because selecting an item overwrites the field.
    const QString completed = typed + combo.itemText(index).sliced(length);
    combo.setCurrentIndex(index);
    combo.setEditText(completed);
    combo.lineEdit()->setSelection(length, static_cast<int>(completed.size()) - length);
}

CPCombo::CPCombo(ComboKind kind, QWidget* parent) : QComboBox(parent), CPCtrl(static_cast<QWidget&>(*this)), kind(kind)
{
    setMaxVisibleItems(visibleItems);
    setSizeAdjustPolicy(AdjustToContents);
    // Qt emits activated only for a choice by the user, so selections made by the program do not
    // reach OnItemChosen.
    connect(this, &QComboBox::activated, this, &CPCombo::OnItemChosen);
    if (kind != ComboKind::List) {
        edit = new CPEdit(this);
        edit->SetElidedWhileIdle(true);
        setLineEdit(edit);
        // setLineEdit() installs Qt's own completer, so it has to be removed after that call;
        // AutoCompleteCombo does the completing. NoInsert keeps Enter from adding the typed text
        // to the list.
        setCompleter(nullptr);
        setInsertPolicy(NoInsert);
        setMinimumContentsLength(editChars);
        setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
        connect(edit, &QLineEdit::textEdited, this, &CPCombo::OnTextEdited);
    }
    // StrongFocus leaves out the wheel, so scrolling over the combo does not give it the focus
    // that wheelEvent asks for.
    setFocusPolicy(Qt::StrongFocus);
}

int CPCombo::InsertItem(int position, const QString& text)
{
    return Insert(position, text, {});
}

int CPCombo::InsertItemWithData(int position, const QString& text, const QString& data)
{
    // The flag must be set before Insert, which uses it to decide whether the bound value is
    // compared with the text or the data.
    hasItemData = true;
    return Insert(position, text, data);
}

int CPCombo::InsertItemWithCode(int position, const QString& text, int code)
{
    return InsertItemWithData(position, text, QString::number(code));
}

// Adds an item without disturbing what is selected or typed. If nothing is selected and the item
// matches the current or waiting value, it becomes the selected one. A position outside the list
// appends.
int CPCombo::Insert(int position, const QString& text, const QVariant& data)
{
    const bool wasUnselected = currentIndex() == NoItem;
    // A combo that was bound before it was filled is still waiting for its value.
    const bool waiting = wasUnselected && GetConnector();
    const QString value = waiting && !hasItemData ? GetConnectorText() : GetText();
    const bool isValue = wasUnselected && !value.isEmpty() && SameText(text, value);
    const int index = position < 0 || position > count() ? count() : position;
    // The text is saved before insertItem(), because Qt selects the first item of an empty combo
    // and writes it into the field.
    const QString typed = GetText();
    // A matching item takes the spelling of the value, so that selecting it does not alter what
    // the field shows.
    insertItem(index, isValue ? value : text, data);
    if (isValue || (waiting && hasItemData && SameText(data.toString(), GetConnectorText()))) {
        setCurrentIndex(index);
    } else if (wasUnselected) {
        // Qt selects the first item by itself.
        setCurrentIndex(NoItem);
        // Removing the selection empties the field, so the typed text is put back after it.
        setEditText(typed);
    }
    return index;
}

void CPCombo::AddItems(const QStringList& texts)
{
    for (const QString& text : texts)
        AddItem(text);
    FitDroppedWidth();
}

void CPCombo::AddItemsFromText(QStringView items)
{
    AddItems(items.toString().split(u'\t', Qt::SkipEmptyParts));
}

void CPCombo::AddItemsWithDataFromText(QStringView items)
{
    // "Yes|1\tNo|0" gives the item "Yes" with data "1" and the item "No" with data "0". Empty
    // parts between tabs are skipped.
    for (const QStringView item : items.split(u'\t', Qt::SkipEmptyParts))
        AddItemWithData(GetTokenByChar(item, 0, u'|'), GetTokenByChar(item, 1, u'|'));
    FitDroppedWidth();
}

void CPCombo::AddItemsFromResource(int stringId)
{
    AddItemsFromText(LoadResString(stringId));
}

void CPCombo::AddItemsWithDataFromResource(int stringId)
{
    AddItemsWithDataFromText(LoadResString(stringId));
}

void CPCombo::AddItemsFromCodeTable(const CodeTable& table)
{
    for (const auto& [code, text] : table)
        AddItemWithCode(text.toString(), code);
    FitDroppedWidth();
}

// Answers the number of items left, or NoItem for an index outside the list. The item is
// unselected first, or Qt would select a neighbour in its place.
int CPCombo::DeleteItem(int index)
{
    if (index < 0 || index >= count())
        return NoItem;
    if (index == currentIndex())
        setCurrentIndex(NoItem);
    removeItem(index);
    return count();
}

void CPCombo::ResetContent(Reselect reselect)
{
    // The text is read before clear() wipes it. With Reselect::Yes a text field goes on showing
    // it, and Insert selects the matching item when the list is filled again. The combo counts as
    // one without data until such an item is added.
    const QString value = GetText();
    hasItemData = false;
    clear();
    SelectText(reselect == Reselect::Yes ? value : QString());
}

QAbstractItemView* CPCombo::view() const
{
    return const_cast<CPCombo*>(this)->DropList();
}

// The list view is replaced once, at first use. showPopup and keyPressEvent call this first, so
// that Qt already works with the new view.
QAbstractItemView* CPCombo::DropList()
{
    if (!std::exchange(listMade, true))
        setView(new QListView);
    return QComboBox::view();
}

void CPCombo::FitDroppedWidth()
{
    QAbstractItemView& list = *DropList();
    // Room for a scroll bar is always added, so that it does not cover the end of the widest item.
    // The lower limit of 0 catches the negative hint of a list without a column.
    list.setMinimumWidth(qMax(0, list.sizeHintForColumn(0)) + 2 * list.frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

QString CPCombo::GetItemData(int index) const
{
    return itemData(index).toString();
}

int CPCombo::FindItemByData(QStringView data) const
{
    return FindItem(*this, NoItem, [&](int index) { return SameText(GetItemData(index), data); });
}

QString CPCombo::GetSelectedData() const
{
    // Qt keeps the item selected while the user types something else over it.
    const bool typedOver = !SameText(GetText(), itemText(currentIndex()));
    // If "Yes" is selected and the user types "No" over it, the data of "No" is answered. A text
    // that matches no item gives an empty string.
    return GetItemData(typedOver ? FindItemNoCase(*this, GetText()) : currentIndex());
}

int CPCombo::SelectByData(QStringView data)
{
    setCurrentIndex(FindItemByData(data));
    return currentIndex();
}

void CPCombo::SelectText(const QString& text)
{
    completedLength = 0;
    // The index goes first, since it writes the item's spelling into the field; SetText then puts
    // back the exact text given, which may also match no item.
    setCurrentIndex(FindExact(*this, NoItem, text));
    if (edit)
        edit->SetText(text);
}

// Brings the selection in line with what was typed, so the answer is NoItem when the text is not
// in the list.
int CPCombo::GetCurSelAfterEdit()
{
    if (edit)
        SelectText(GetText());
    return currentIndex();
}

int CPCombo::FindAndSelect(int start, const QString& text)
{
    const int index = FindExact(*this, start, text);
    // A miss unselects only in a plain list. In a combo with a text field that would wipe out the
    // typed text.
    if (index != NoItem || !edit)
        setCurrentIndex(index);
    return index;
}

void CPCombo::UpdateControl()
{
    if (hasItemData)
        SelectByData(GetConnectorText());
    else
        SelectText(GetConnectorText());
}

void CPCombo::UpdateValue()
{
    // With item data, a typed text that matches no item stores an empty value.
    SetConnectorText(hasItemData ? GetSelectedData() : GetText());
}

bool CPCombo::IsContentValid() const
{
    return !edit || edit->IsContentValid();
}

void CPCombo::Commit()
{
    // The flag is cleared before the host is told, so a further Commit from within its handler
    // does nothing.
    if (std::exchange(uncommitted, false))
        NotifyCommitted();
}

void CPCombo::SetErrorMark(const QString& message)
{
    QPalette colors;
    colors.setColor(QPalette::Button, ErrorBackColor);
    setPalette(colors);
    setToolTip(message);
    if (edit)
        edit->SetErrorMark(message);
}

void CPCombo::ClearErrorMark()
{
    // A palette of its own shows that an error mark is set, so a tooltip that did not come from a
    // mark is kept. The test has to come before setPalette({}), which clears the attribute.
    if (testAttribute(Qt::WA_SetPalette))
        setToolTip({});
    setPalette({});
    if (edit)
        edit->ClearErrorMark();
}

void CPCombo::showPopup()
{
    DropList();
    if (MayChange())
        QComboBox::showPopup();
}

// The text field treats the combo as its host. These functions pass its questions on under the
// combo's own id, so the outer host sees one control.
bool CPCombo::OnCtrlQueryChange(int, ChangeKind change)
{
    return QueryChange(change);
}

void CPCombo::OnCtrlChangeDenied(int)
{
    NotifyChangeDenied();
}

bool CPCombo::OnCtrlRejectedChar(int, QChar character)
{
    return Host() && Host()->OnCtrlRejectedChar(GetCtrlId(), character);
}

CtrlMark CPCombo::GetCtrlMark(int) const
{
    return Host() ? Host()->GetCtrlMark(GetCtrlId()) : CtrlMark::None;
}

// The text field asks about its own keys, and showPopup about those that open the list.
bool CPCombo::ChangesSelection(const QKeyEvent& event) const
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return !event.modifiers().testFlag(Qt::AltModifier);
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return !edit;
    case Qt::Key_Space: return false;
    default: return !edit && !event.text().isEmpty() && event.text().front().isPrint();
    }
}

void CPCombo::keyPressEvent(QKeyEvent* event)
{
    // Qt looks a typed letter up in the list.
    DropList();
    // Noted before the key is handled, because OnTextEdited runs inside the base class's handler
    // and reads it.
    deleting = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->ignore();
    else if (!ChangesSelection(*event)) {
        QComboBox::keyPressEvent(event);
    } else if (MayChange()) {
        // Set only while the key is being handled, and only if the list is closed; the rollback
        // restores it on leaving.
        const QScopedValueRollback stepping(steppingByKey, !view()->isVisible());
        QComboBox::keyPressEvent(event);
    }
}

// Scrolling a page must not change the combos that pass under the mouse.
void CPCombo::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus())
        event->ignore();
    else if (MayChange())
        QComboBox::wheelEvent(event);
}

void CPCombo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    NotifyFocusChange(*event);
}

void CPCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    NotifyFocusChange(*event);
    if (IsRealFocusChange(*event) && commitOnKillFocus) {
        // Cleared first, so that a Commit called during the notification does not report the same
        // text twice. The host is told here even if nothing was edited.
        uncommitted = false;
        NotifyCommitted();
    }
}

void CPCombo::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus();
    CRButtonMenu menu(*this, event->globalPos());
    if (edit)
        edit->AddEditMenuItems(menu);
    menu.RequestParentMenuItems();
    menu.Track();
}

void CPCombo::OnItemChosen()
{
    uncommitted = false;
    completedLength = 0;
    NotifyChangedAndCommitted();
}

void CPCombo::OnTextEdited()
{
    if (kind == ComboKind::AutoComplete) {
        // Typing over a selection may give a shorter text than the last one; only a deleting key should hold completion back.
        if (!deleting)
            completedLength = 0;
        // Completion comes before the notification, so the host already reads the completed text.
        AutoCompleteCombo(*this, completedLength);
    }
    uncommitted = true;
    NotifyChanged();
}

namespace ui {
namespace {

ComboItem Bound(const ComboItem& combo, CPCtrlConnector& value)
{
    combo.Get().SetConnector(&value);
    return combo;
}

} // namespace

ComboItem ComboItem::Items(const QStringList& texts) const
{
    Get().AddItems(texts);
    return *this;
}

ComboItem ComboItem::Codes(const CodeTable& table) const
{
    Get().AddItemsFromCodeTable(table);
    return *this;
}

ComboItem ComboItem::MaxLength(int length) const
{
    // A plain list has no text field, and the limit is then passed over.
    if (CPEdit* edit = Get().GetEdit())
        edit->LimitText(qMax(length, 0));
    return *this;
}

ComboItem DropDown(int id, CPCtrlConnector& value)
{
    return Bound(DropDown(id), value);
}

ComboItem DropDown(int id)
{
    return {id, new CPCombo};
}

ComboItem EditCombo(int id, CPCtrlConnector& value, ComboKind kind)
{
    // The combo is bound while it is still empty; items added later in the chain meet the waiting
    // value in Insert. The length limit comes from the bound value.
    return Bound(EditCombo(id, kind), value).MaxLength(value.GetMaxLength());
}

ComboItem EditCombo(int id, ComboKind kind)
{
    ComboItem combo(id, new CPCombo(kind));
    combo.grows = Qt::Horizontal;
    return combo;
}

} // namespace ui

void CPCombo::paintEvent(QPaintEvent* event)
{
    if (edit) {
        QComboBox::paintEvent(event);
        return;
    }
    // As the combo box paints itself, but a text too long for the field ends in an ellipsis, not in the middle of a word.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
    // The icon stands before the text, so its width and a gap of 4 pixels are taken off before the
    // text is shortened to fit.
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    option.currentText = FitTextWithEllipsis(option.currentText, field.width(), option.fontMetrics);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
