/*
 * Shows three small modal dialogs. The cell dialog works on the block view that is active at the
 * moment: it looks a value up when the id is committed and moves the document to the cell after
 * OK. The message dialog ends with the id of the pressed button, and the page choice merely shows
 * its options.
 */
#include "blocks/ui/SmallDialogs.h"

#include "Util/PUtil/controls/PRadio.h"
#include "app/base/FrameServices.h"
#include "app/base/views/AppView.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "closing/model/AccountNumbers.h"

namespace {

// Null without a frame, and also when the active child view is of another kind.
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
    // Called by hand so that the button and the value field match the id field from the start;
    // with an empty id the button is disabled.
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
    // Cleared before the lookup, so that an id without a value does not leave the previous cell's
    // value showing.
    SetItemText(Value, {});
    const int cell = LeadingNumber(GetItemText(Id));
    if (cell == 0)
        return;
    if (const CBlkView* view = ActiveBlockView(); view && view->GetBlock())
        if (const std::optional<CellValue> value = view->GetBlock()->GetCellValue(cell))
            SetItemText(Value, value->text);
}

// The id is read while the dialog is still open. The jump is made only if the active block has a
// value for that cell; otherwise the dialog just closes.
void CBlkVerdeHelpDlg::EndWithOK()
{
    const int cell = LeadingNumber(GetItemText(Id));
    EndDialog(IdOk);
    if (CBlkView* view = ActiveBlockView(); view && cell != 0 && view->GetBlock() && view->GetBlock()->GetCellValue(cell))
        view->GetDocument().GoToCell(cell);
}

void CMessageDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Avvikande fältkod");
    // Each button captures its own id, so DoModal hands back the answer without any further
    // mapping.
    const auto answer = [this](int id, QStringView text) { return Button(id, text, [this, id] { EndDialog(id); }); };
    SetLayout(Column{Paragraph(u"").Id(messageId).MinSize(50, 3), Buttons{answer(Yes, u"&Ja"), answer(YesToAll, u"Ja, &alla"),
                                                                          answer(No, u"&Nej"), answer(NoToAll, u"Nej, &ingen"), Cancel()}});
}

void CMessageDlg::OnInitDialog()
{
    SetItemText(messageId, message);
}

void CValjNySidaDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Ny bilaga/sida");
    RadioGroup choice;
    SetLayout(Column{choice.Option(CarriedPage, u"Skapa ny sida med &transportsumma"),
                     choice.Option(SameAccount, u"Skapa ny bilaga för s&amma konto"),
                     choice.Option(OtherAccount, u"Skapa ny bilaga för &annat konto"), choice.Option(OtherAppendix, u"Skapa annan &bilaga"),
                     Buttons{Ok(), Cancel(), Help()}});
}

bool CValjNySidaDlg::OnCtrlQueryChange(int, ChangeKind)
{
    // The forms read no answer, so the choice stays where the dialog put it.
    constexpr int mayChange = 0x01 | 0x10;
    // One of the two bits is enough: flags 0x12 give 0x10 and allow the change, flags 0x02 give 0
    // and refuse it.
    return (int(GetStateFlags()) & mayChange) != 0;
}
