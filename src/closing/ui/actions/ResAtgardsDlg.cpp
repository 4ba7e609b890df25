/*
 * Shows and edits one of the two action lists that belong to no single appendix, and ties the
 * action pages and commands to the frame. The page works on the list in the books by reference,
 * not on a copy, so a change takes effect at once and marks the closing as modified. Changes to
 * the list pass the lock check first. The actions of an appendix open in a dialog of their own
 * instead, for the appendix that stands in front.
 */
#include "closing/ui/actions/ResAtgardsDlg.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/views/AppView.h"
#include "app/base/views/DialogView.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/actions/ActionsFile.h"
#include "closing/ui/actions/AtgardsDlg.h"
#include "closing/ui/actions/ResAtgardsPrint.h"
#include "closing/ui/actions/StandardActionDlg.h"

namespace {

// The place of "Avbryt" in "OK;Avbryt", counted from 1.
constexpr int cancelButton = 2;
constexpr CAtgardsGridData::Weights pageWeights{.text = 15, .done = 4, .date = 11, .signature = 10, .other = 15};

} // namespace

// The grid is built from `list`, so `list` must stay declared before it in the class. Passing
// nullopt leaves the grid without an appendix number, and its rows then count through the whole
// list.
CResAtgardsDlg::CResAtgardsDlg(bool general)
    : list(general ? Frame().GetBooks().generalActions : Frame().GetBooks().annualReportActions), general(general),
      grid(list, std::nullopt, pageWeights)
{
    grid.mayChange = [this] { return CheckLocked(); };
    grid.changed = [this] { books.closing.SetModified(); };
    commands.Add(Cmd::New, [this] { OnCreate(); });
    // The last function tells whether Delete is available: only while the current row holds a
    // post.
    commands.Add(
        Cmd::Delete, [this] { OnRemove(); }, [this] { return grid.PostOfRow(grid.GetCurrentRow()) != nullptr; });
}

void CResAtgardsDlg::Build()
{
    using namespace ui;
    const QStringView title = general ? u"Generella åtgärder, Reko/Rex" : u"Åtgärder årsredovisning, Reko/Rex";
    SetTemplate(174, title);
    CBaseBokfData& closing = books.closing;
    SetLayout(
        Column{Label(title).Id(Title).Hidden(), Stretch(Grid(Actions, grid).MinSize(98, 16)),
               Labelled(general ? u"N&otering till generella åtgärder, Reko/Rex" : u"N&otering till åtgärder årsredovisning, Reko/Rex",
                        MultiLineEdit(Note, general ? closing.actionsNote1 : closing.actionsNote2, 4))});
}

bool CResAtgardsDlg::CheckLocked()
{
    // UnlockForEdit comes first because it may lift the lock that IsLocked then reads. In the
    // other order a closing that the user has just unlocked would still be refused.
    return books.closing.UnlockForEdit() && Frame().IsDocumentOpen() && !books.closing.IsLocked(LockScope::Closing);
}

void CResAtgardsDlg::OnCreate()
{
    CResStandardAtgardsDlg picker(list, general);
    if (!CheckLocked())
        return;
    picker.DoModal();
    grid.ValidateCurrentCell();
    grid.InvalidateGrid();
    books.closing.SetModified();
}

void CResAtgardsDlg::OnRemove()
{
    // Asked before the question, so that nobody confirms a removal that the lock then refuses.
    if (!CheckLocked())
        return;
    if (PMessageBoxQuestion(u"Ska åtgärden tas bort?", u"OK;Avbryt", cancelButton, cancelButton) == cancelButton)
        return;
    // The row is used as an index into the list, which holds only for a row with a post; PostOfRow
    // rules out the others.
    if (const int row = grid.GetCurrentRow(); grid.PostOfRow(row)) {
        list.RemovePostAt(row);
        books.closing.SetModified();
    }
    grid.ValidateCurrentCell();
    grid.InvalidateGrid();
}

bool CResAtgardsDlg::OnCommand(int id)
{
    if (id == Cmd::Delete) {
        OnRemove();
        return true;
    }
    return CVallkorBaseDialog::OnCommand(id);
}

namespace {

// The appendix number of the main appendix chosen in the appendix list; 0 for none.
int ChosenAppendixNumber()
{
    const CurrentAppendix current = Frame().GetCurrentAppendixBlock();
    if (!current.block)
        return 0;
    // The block's reference is its index among the main appendices, which need not equal the
    // appendix number.
    return Frame().Data().blocks.GetAppendixNumberByIndex(current.block->GetRef());
}

// The appendix list or an appendix stands in front. The list lives on while another page is shown, and its selection would give
// the actions of an appendix that the user does not see.
bool IsAppendixInFront()
{
    const CAppView* view = Frame().GetActiveChildView();
    if (!view)
        return false;
    if (view->GetShownBlock())
        return true;
    const CDialogView* pages = Frame().GetActiveDialogView();
    // The cast gives null for a page of another kind. Without the test of appendixList before it,
    // two nulls would compare equal and pass for the list being in front.
    return pages && Frame().appendixList && dynamic_cast<const IAppendixList*>(pages->GetPage()) == Frame().appendixList;
}

} // namespace

int CArsredovisningAtgardsDlg::GetHelpId() const
{
    return HelpContext::ReportActions;
}

void RegisterActionPages(FrameServices& frame)
{
    QueueActionPrintouts();
    frame.commands.Add(
        Cmd::ExportActions, [&frame] { ExportActions(frame.GetBooks()); }, When::Open);
    frame.commands.Add(
        Cmd::ImportActions, [&frame] { ImportActions(frame.GetBooks()); }, When::Editable);
    // The number is worked out anew both when availability is asked for and when the command runs,
    // so the dialog follows the current selection. 0 means no appendix and keeps the command
    // unavailable.
    frame.commands.Add(
        Cmd::AppendixActions, [] { CAtgardsDlg(ChosenAppendixNumber()).Run(); },
        [] { return When::Open() && IsAppendixInFront() && ChosenAppendixNumber() > 0; });
    frame.pages.AddPage<CGenerellaAtgardsDlg>(Page::GeneralActions, PageView::Closing, QStringLiteral("Bilagor"),
                                              QStringLiteral("Vallkorstransaktioner"));
    frame.pages.AddPage<CArsredovisningAtgardsDlg>(Page::ReportActions, PageView::Report, QStringLiteral("Årsredovisning"),
                                                   QStringLiteral("Förstasida Färdigställ"));
}
