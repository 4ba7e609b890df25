// The usual drop-down: a column list and, as the field asks, an info text, a button for a new item and a check box.
#pragma once

#include "Util/PUtil/lists/PBaseComboDialog.h"
#include "Util/PUtil/lists/PComboDialogList.h"

class CPComboDialog : public CPBaseComboDialog {
    Q_OBJECT
public:
    using CPBaseComboDialog::CPBaseComboDialog;

    /// Hidden when the field's data object shows a list of its own.
    CPComboDialogList& GetList() const { return *list; }
    QString GetSelectedRowText() const;

    void Refresh(ComboFill fill) override;
    void MoveUp() override { MoveSelection(-1); }
    void MoveDown() override { MoveSelection(1); }
    void Scroll(QWheelEvent& event) override;

protected:
    void Build() override;
    bool TakeSelection() override;
    void OnClosed(DropDownEnd end) override;
    QSize SizeFor(QRect anchor) const override;
    void FitToRows(QRect anchor, QRect workArea) override;

private:
    void BuildList();
    QList<ui::Item> BuildExtras();
    void MoveSelection(int step);
    int SelectedRow() const;
    /// The data object, when the rows are its own.
    CPComboDialogData* OwnRows() const { return ownList ? Field().GetComboData() : nullptr; }

    CPComboDialogList* list = nullptr;
    QWidget* ownList = nullptr;
};
