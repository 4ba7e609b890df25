// The view of an appendix window: the block view with the header of the appendix list above it, so that the user can move from
// appendix to appendix, create and change appendices, add and remove pages and ready-mark without going back to the list.
#pragma once

#include "Util/PUtil/lists/PTreeList.h"
#include "blocks/ui/BlkView.h"

class HeaderBand;

class CBilageView : public CBlkView {
public:
    explicit CBilageView(CBlkData& block, QWidget* parent = nullptr);

    HeaderBand& GetHeader() const { return *header; }
    /// For a ready-marked appendix the block asks whether the mark may go.
    bool ConfirmCellChange(int id);

    void FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    QString GetComboHeaderText(int id) const override;
    void OnCtrlCommitted(int id) override;

protected:
    void OnActivateView(bool active) override;
    /// The keys of the appendix commands; the value being typed goes into its cell first.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddCommands();
    /// Moves the list's selection and opens the appendix there.
    void StepTo(SelectionMove move);

    HeaderBand* header;
};
