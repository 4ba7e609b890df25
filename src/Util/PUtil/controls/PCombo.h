// The combo box, with or without a text field. Items may carry a data string; a bound value gets the data when any item has some,
// and otherwise the text.
#pragma once

#include "Util/PUtil/controls/CodeTable.h"
#include "Util/PUtil/controls/Layout.h"

#include <QComboBox>

enum class ComboKind { List, Editable, AutoComplete };
enum class Reselect { No, Yes };

class CPCombo : public QComboBox, public CPCtrl, public CtrlHost {
    Q_OBJECT
    Q_PROPERTY(QString text READ GetText WRITE SelectText)
public:
    static constexpr int NoItem = -1;
    static constexpr int AtEnd = -1;

    explicit CPCombo(ComboKind kind = ComboKind::List, QWidget* parent = nullptr);
    /// Null for a list.
    CPEdit* GetEdit() const { return edit; }
    /// The drop-down list, made when it is first wanted: a page shows its combos closed, and Qt makes a list of its own for the
    /// one that takes its place.
    QAbstractItemView* view() const;
    void SetCommitOnKillFocus(bool on) { commitOnKillFocus = on; }

    // Items. Adding answers the index, and selects the new item only when it is the present value.
    int AddItem(const QString& text) { return InsertItem(AtEnd, text); }
    int AddItemWithData(const QString& text, const QString& data) { return InsertItemWithData(AtEnd, text, data); }
    int AddItemWithCode(const QString& text, int code) { return InsertItemWithCode(AtEnd, text, code); }
    int InsertItem(int position, const QString& text);
    int InsertItemWithData(int position, const QString& text, const QString& data);
    int InsertItemWithCode(int position, const QString& text, int code);
    void AddItems(const QStringList& texts);
    /// Items are separated by tabs; with data, each is "text|data".
    void AddItemsFromText(QStringView items);
    void AddItemsWithDataFromText(QStringView items);
    void AddItemsFromResource(int stringId);
    void AddItemsWithDataFromResource(int stringId);
    void AddItemsFromCodeTable(const CodeTable& table);
    /// Answers how many items remain, or NoItem for a bad index.
    int DeleteItem(int index);
    void ResetContent(Reselect reselect = Reselect::No);
    void FitDroppedWidth();
    QString GetItemData(int index) const;
    int FindItemByData(QStringView data) const;

    // The selection. Setting it tells neither the host nor the bound value.
    QString GetText() const { return currentText(); }
    QString GetSelectedData() const;
    /// 0 when the data is no number, or nothing is selected.
    int GetSelectedCode() const { return GetSelectedData().toInt(); }
    int SelectByData(QStringView data);
    int SelectByCode(int code) { return SelectByData(QString::number(code)); }
    /// A text that is not in the list stays only in a combo with a text field.
    void SelectText(const QString& text);
    void CopyTextFrom(const CPCombo& other) { SelectText(other.GetText()); }
    int GetCurSelAfterEdit();
    /// Searches from the item after `start`, round the list.
    int FindAndSelect(int start, const QString& text);

    void UpdateControl() override;
    void UpdateValue() override;
    bool IsContentValid() const override;
    void Commit() override;
    void SetErrorMark(const QString& message) override;
    void ClearErrorMark() override;
    void showPopup() override;
    /// While a key steps the selection of the closed list: a host that asks about a choice may wait until the list is left.
    bool IsSteppingByKey() const { return steppingByKey; }

    // The text field's questions go on to the combo's own host.
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlChangeDenied(int id) override;
    bool OnCtrlRejectedChar(int id, QChar character) override;
    CtrlMark GetCtrlMark(int id) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Insert(int position, const QString& text, const QVariant& data);
    QAbstractItemView* DropList();
    bool ChangesSelection(const QKeyEvent& event) const;
    void OnItemChosen();
    void OnTextEdited();

    CPEdit* edit = nullptr;
    ComboKind kind;
    int completedLength = 0;
    bool hasItemData = false;
    bool commitOnKillFocus = true;
    bool uncommitted = false;
    bool deleting = false;
    bool steppingByKey = false;
    bool listMade = false;
};

using CPUrvalCombo = CPCombo;

// For any combo box. NoItem when nothing is found.
int FindItemNoCase(const QComboBox& combo, QStringView text);
int FindItemByPrefix(const QComboBox& combo, QStringView text);
int SelectExactText(QComboBox& combo, const QString& text);
/// Completes what was typed with the first item that begins so. `completedLength` is its memory between the calls.
void AutoCompleteCombo(QComboBox& combo, int& completedLength);

namespace ui {

struct ComboItem : ItemOf<ComboItem, CPCombo> {
    using ItemOf::ItemOf;
    ComboItem Items(const QStringList& texts) const;
    ComboItem Codes(const CodeTable& table) const;
    ComboItem MaxLength(int length) const;
};
/// A choice from a list.
ComboItem DropDown(int id, CPCtrlConnector& value);
ComboItem DropDown(int id);
/// A text field with a list of proposals.
ComboItem EditCombo(int id, CPCtrlConnector& value, ComboKind kind = ComboKind::Editable);
ComboItem EditCombo(int id, ComboKind kind = ComboKind::Editable);

} // namespace ui
