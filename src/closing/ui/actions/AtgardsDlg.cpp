#include "closing/ui/actions/AtgardsDlg.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/actions/ResAtgardsPrint.h"
#include "closing/ui/actions/StandardActionDlg.h"

namespace {

constexpr int cancelButton = 2;
constexpr CAtgardsGridData::Weights dialogWeights{.text = 16, .done = 4, .date = 9, .signature = 7, .other = 16};

} // namespace

CAtgardsDlg::CAtgardsDlg(int appendixNumber)
    : appendixNumber(appendixNumber), grid(working, appendixNumber, dialogWeights),
      mainAppendix(dynamic_cast<CBlkData2*>(Frame().Data().blocks.FindBlockByNumber(BlockKind::Blk000, appendixNumber)))
{
    working.CopyPostsFrom(books.appendixActions);
    // The standard actions that the appendix can offer are those of the accounts under its statement rows.
    if (const auto* main = dynamic_cast<const IMainAppendix*>(mainAppendix))
        main->MarkActionsForAccounts(working, appendixNumber);
    // The note is the main appendix's comment on the whole post, which its printout and export carry.
    if (mainAppendix)
        note = CDString(mainAppendix->extraText);
    // What is typed into a locked closing is refused with a word, as "Fler ..." is, and not dropped at OK in silence.
    grid.mayChange = [this] {
        if (CanEdit())
            return true;
        TellLocked();
        return false;
    };
}

void CAtgardsDlg::Build()
{
    using namespace ui;
    SetTemplate(136, u"Åtgärder balans- och resultatkonton");
    SetLayout(Column{Stretch(Grid(Actions, grid).MinSize(110, 16)),
                     Labelled(u"&Notering till hela balans-/resultatposten", MultiLineEdit(Note, note, 3).ReadOnly(!CanEdit())),
                     Buttons{Button(More, u"&Fler ...", [this] { OnMore(); }), Button(Remove, u"&Ta bort", [this] { OnRemove(); }),
                             Button(PrintButton, u"Skriv ut ...", [this] { OnPrint(); }), Spring(), Ok(u"&OK", IdOk), Cancel(u"Avbryt"),
                             Help()}});
    RememberPosition();
}

bool CAtgardsDlg::CanEdit() const
{
    return Frame().IsDocumentOpen() && !books.closing.IsLockedOrReadOnly(LockScope::Closing);
}

int CAtgardsDlg::Run()
{
    Create();
    // A locked closing takes no actions, so its picker is not offered.
    if (working.GetCountForCode(appendixNumber) == 0 && CanEdit()) {
        CStandardAtgardsDlg picker(working, appendixNumber);
        if (picker.Run() != IdOk)
            return IdCancel;
    }
    return DoModal();
}

void CAtgardsDlg::TellLocked()
{
    PMessageBoxInfo(u"Vallkoret är låst för ändringar.");
}

void CAtgardsDlg::OnMore()
{
    // What was picked would be written into the locked closing by OK.
    if (!CanEdit()) {
        TellLocked();
        return;
    }
    if (working.GetStandardCountForCode(appendixNumber) == 0) {
        PMessageBox(u"Det är inte möjligt att välja åtgärder för huvudbilagan då det inte finns några konton kopplade till bilagan.");
        return;
    }
    CStandardAtgardsDlg picker(working, appendixNumber);
    picker.DoModal();
    grid.ValidateCurrentCell();
    grid.InvalidateGrid();
}

void CAtgardsDlg::OnRemove()
{
    if (!CanEdit())
        return;
    if (PMessageBoxQuestion(u"Ska åtgärden tas bort?", u"OK;Avbryt", cancelButton, cancelButton) == cancelButton)
        return;
    if (const int row = grid.GetCurrentRow(); grid.PostOfRow(row))
        working.RemovePost(appendixNumber, row);
    grid.InvalidateGrid();
}

void CAtgardsDlg::OnPrint()
{
    grid.ValidateCurrentCell();
    CStandardAtgardHanterare shown(ActionListKind::FreeStanding);
    for (int index = 0; index < working.GetCountForCode(appendixNumber); ++index)
        shown.AddPost(*working.GetPost(appendixNumber, index));
    CResAtgardsPrint printout(ActionSelection::All, shown, ActionPrintKind::Appendix, books.closing);
    printout.note = GetItemText(Note);
    auto job = std::make_unique<CPrintHandler>(PlayMode::Preview);
    job->AddHeaderProvider(printout);
    job->AddPrintData(printout);
    PreviewEveryPage(std::move(job));
}

bool CAtgardsDlg::OnCommand(int id)
{
    if (id == Cmd::Delete) {
        OnRemove();
        return true;
    }
    return CVallkorBaseDialog::OnCommand(id);
}

void CAtgardsDlg::EndWithOK()
{
    grid.ValidateCurrentCell();
    // A locked closing keeps its actions and note as they are.
    if (!CanEdit()) {
        CVallkorBaseDialog::EndWithOK();
        return;
    }
    if (const QString typed = GetItemText(Note); mainAppendix && typed != mainAppendix->extraText) {
        mainAppendix->extraText = typed;
        mainAppendix->SetModified();
    }
    books.appendixActions.CopyPostsFrom(working);
    Frame().pages.BroadcastRefresh();
    CVallkorBaseDialog::EndWithOK();
    books.closing.SetModified();
}
