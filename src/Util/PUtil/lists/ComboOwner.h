// Who says what a drop-down field shows: the field's data object, or else the dialog or view around it.
#pragma once

#include "Util/PUtil/controls/CtrlHost.h"
#include "Util/PUtil/lists/ColumnSpec.h"

#include <QIcon>
#include <QPointer>

class CPBaseComboDialog;
class CPComboDialog;
class CPComboDialogList;
class CPDialogCombo;

/// Filtered: the user is typing. WholeList: the drop-down was opened by the button or a key.
enum class ComboFill { Filtered, WholeList };

/// As the text column: the field shows the display text of the row.
constexpr int ComboDisplayTextColumn = -1;

/// A second base of a dialog or view with drop-down fields. `id` is the field's.
class ComboOwner {
public:
    virtual ~ComboOwner() = default;

    /// The list is empty when this is called.
    virtual void FillComboList(int /*id*/, CPComboDialogList&, const QString& /*filter*/, ComboFill) {}
    /// None gives two columns of equal width.
    virtual ColumnSpecs GetComboColumns(int /*id*/) const { return {}; }
    /// Captions separated by tabs, for columns that have none.
    virtual QString GetComboHeaderText(int /*id*/) const { return {}; }
    /// The column of the chosen row that goes into the field.
    virtual int GetComboTextColumn(int /*id*/) const { return 0; }
    virtual QString GetComboDisplayText(int /*id*/, QString rowText) const { return rowText.replace(u'\t', " - "); }
    virtual void OnComboNewItem(int /*id*/) {}
    /// The symbol on the field's button.
    virtual QIcon GetComboIcon(int /*id*/) const { return {}; }

    virtual void SaveComboSortOrder(int /*id*/, ColumnSort) {}
    virtual std::optional<ColumnSort> GetComboSortOrder(int /*id*/) const { return std::nullopt; }
    virtual void SaveGridComboSortOrder(int /*gridId*/, MenuCell, ColumnSort) {}
    virtual std::optional<ColumnSort> GetGridComboSortOrder(int /*gridId*/, MenuCell) const { return std::nullopt; }
};

/// Answers for one field in place of its owner.
class CPComboDialogData {
public:
    virtual ~CPComboDialogData();

    void Attach(CPDialogCombo& field);
    CPDialogCombo* GetCombo() const;

    /// Null leaves the field closed.
    virtual CPBaseComboDialog* CreateDropDown(CPDialogCombo& field);
    /// False passes the question on to the field's owner.
    virtual bool FillComboList(int /*id*/, CPComboDialogList&, const QString& /*filter*/, ComboFill) { return false; }
    virtual ColumnSpecs GetComboColumns(int /*id*/) const { return {}; }
    virtual QString GetComboHeaderText(int /*id*/) const { return {}; }
    virtual QString GetComboDisplayText(int /*id*/, QString rowText) const { return rowText; }
    virtual void OnDropDownDestroyed() {}

    /// A new widget to show in place of the drop-down's list. Its rows are then reached through the operations below.
    virtual QWidget* AttachOwnList(CPComboDialog&) { return nullptr; }
    virtual int GetRowCount() const { return 0; }
    virtual int GetCurSel() const { return 0; }
    virtual void SetCurSel(int /*row*/) {}
    virtual QString GetRowText(int /*row*/) const { return {}; }
    virtual QString GetRowKey(int /*row*/) const { return {}; }

private:
    QPointer<QObject> combo;
};
