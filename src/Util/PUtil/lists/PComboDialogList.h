// The list in a drop-down. The data of the selected row is the field's key, and a click takes the row.
#pragma once

#include "Util/PUtil/lists/ComboOwner.h"
#include "Util/PUtil/lists/PList.h"

class CPComboDialogList : public CPList {
    Q_OBJECT
public:
    /// Without a drop-down it is a plain list.
    explicit CPComboDialogList(CPComboDialog* dialog = nullptr);

    CPComboDialog* GetComboDialog() const { return dialog; }
    int AddItemWithData(const QString& text, const QString& data) { return AddItemWithString(text, data); }
    int AddItemWithCode(const QString& text, int code) { return AddItemWithNumber(text, code); }
    int InsertItemWithData(int row, const QString& text, const QString& data) { return InsertItemWithString(row, text, data); }
    int InsertItemWithCode(int row, const QString& text, int code) { return InsertItemWithNumber(row, text, code); }
    QString GetSelectedData() const { return GetCurSelItemString(); }
    int GetSelectedCode() const { return GetItemNumber(GetCurSel()); }
    int SelectByData(QStringView data) { return SelectByItemString(data); }
    int SelectByCode(int code) { return SelectByItemNumber(code); }
    int SetCurSel(int row) override;

    /// Rows and their keys, one on each line. Selects the first row that the filter names.
    void FillListFromLines(const QString& filter, QStringView lines, QStringView keys, ComboFill fill);
    /// The rows are then not sorted after filling.
    void SetKeepsOwnOrder(bool keeps) { keepsOwnOrder = keeps; }
    bool KeepsOwnOrder() const { return keepsOwnOrder; }

protected:
    bool AlwaysShowSelection() const override { return true; }
    RowLook GetRowLook(int row) const override;
    void OnSortRequested(ColumnSort sort) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool IsNamedBy(const QString& rowText, const QString& filter) const;
    void SetHotRow(int row);

    CPComboDialog* dialog;
    int hotRow = NoRow;
    bool keepsOwnOrder = false;
};
