// The cell that is chosen from a list. A page that wants codes behind the names registers one of its own, fills it with
// AddItemWithKey, and turns the stored name into its code with KeyOfText.
#pragma once

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"

class CPGridCombo : public CPCombo, public GridCellControl {
public:
    /// With a text field the items come from each cell's choice list. A plain list keeps its items while the cells have none.
    explicit CPGridCombo(CPGrid& grid, ComboKind kind = ComboKind::List);

    int AddItemWithKey(const QString& text, const QString& key) { return AddItemWithData(text, key); }
    int AddItemWithNumber(const QString& text, int number) { return AddItemWithCode(text, number); }
    int InsertItemWithKey(int index, const QString& text, const QString& key) { return InsertItemWithData(index, text, key); }
    int InsertItemWithNumber(int index, const QString& text, int number) { return InsertItemWithCode(index, text, number); }
    QString GetItemKey(int index) const { return GetItemData(index); }
    QString KeyOfText(const QString& text) const { return GetItemData(findText(text)); }
    QString GetSelectedKey() const { return GetSelectedData(); }
    int GetSelectedNumber() const { return GetSelectedCode(); }
    int SelectByKey(QStringView key) { return SelectByData(key); }
    int SelectByNumber(int number) { return SelectByCode(number); }

    void LoadEditor(GridCell cell, const CellStyle& style) override;
    QWidget* EditorWidget() override { return this; }
    QString EditorText() const override { return GetText(); }
    bool KeepsKey(const QKeyEvent& event) override;
};
