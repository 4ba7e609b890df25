/*
 * Looks up a cell of the active appendix by a typed id, shows its text and jumps to it on OK. The
 * active view is found anew for each lookup, so the dialog keeps no pointer to it.
 */
#include "blocks/ui/BlkVerdeHelpDlg.h"

#include "app/base/FrameServices.h"
#include "app/base/views/AppView.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "closing/model/AccountNumbers.h"

namespace {

CBlkView* ActiveBlockView()
{
    const FrameServices* frame = FrameIfAny();
    return frame ? dynamic_cast<CBlkView*>(frame->GetActiveChildView()) : nullptr;
}

} // namespace

void CBlkVerdeHelpDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Bilagevärdeshjälp");
    SetLayout(Column{Form{{u"&Id:", ui::Edit(Id, TypeId::Int).Width(10)}, {u"&Värde:", ui::Edit(Value).ReadOnly().Width(40)}},
                     Buttons{Ok(u"&Hoppa", Jump), Cancel()}});
}

void CBlkVerdeHelpDlg::OnInitDialog()
{
    // Runs both handlers once, so that the jump button and the value match the id field from the
    // start.
    OnCtrlChanged(Id);
    OnCtrlCommitted(Id);
}

void CBlkVerdeHelpDlg::OnCtrlChanged(int id)
{
    CBaseDialog::OnCtrlChanged(id);
    EnableItem(Jump, !GetItemText(Id).trimmed().isEmpty());
}

void CBlkVerdeHelpDlg::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    // Cleared first, so that an id without a value leaves no text of the former one.
    SetItemText(Value, {});
    const int cell = LeadingNumber(GetItemText(Id));
    if (cell == 0)
        return;
    if (const CBlkView* view = ActiveBlockView(); view && view->GetBlock())
        if (const std::optional<CellValue> value = view->GetBlock()->GetCellValue(cell))
            SetItemText(Value, value->text);
}

void CBlkVerdeHelpDlg::EndWithOK()
{
    // The id is read while the dialog is still open; the jump comes after it has ended.
    const int cell = LeadingNumber(GetItemText(Id));
    EndDialog(IdOk);
    if (CBlkView* view = ActiveBlockView(); view && cell != 0 && view->GetBlock() && view->GetBlock()->GetCellValue(cell))
        view->GetDocument().GoToCell(cell);
}
