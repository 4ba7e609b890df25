/*
 * Supplies the button row for the appendix pages, the view that hosts the appendix list, and the
 * registration that makes both known to the frame. On navigation, OpenPath may go on from the list
 * to a recent appendix by posting a command; the flag showList holds that back. OnActivateView
 * sets the flag when the user comes to the list without navigating.
 */
#include "blocks/ui/AppendixListView.h"

#include "app/base/FrameServices.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/BlkVerdeHelpDlg.h"

namespace {
constexpr int firstRecentCommand = 33126;
} // namespace

HeaderButtons AppendixHeaderButtons(AppendixHeader header)
{
    // Both states use the same command, Cmd::ToggleList, so only the text tells the user which way
    // it switches: from the list to an appendix, or back.
    const QString list = header == AppendixHeader::List ? QStringLiteral("b_LC_BTNLIST|BTNLISTDISABLED:Visa bilaga\nVisa bilaga. (Ctrl+L)")
                                                        : QStringLiteral("b_LC_BTNLIST|BTNLISTDISABLED:Visa lista\nVisa lista (Ctrl+L)");
    return {{Cmd::New, QStringLiteral("b_lC_BTNNEWVALLKOR:&Ny bilaga\nNy bilaga"), 10},
            {Cmd::Change, QStringLiteral("b_lC_BTNCHANGE:&Ändra\nÄndra bilaga"), 10},
            {Cmd::ToggleList, list, 40},
            {SearchFieldId, {}, 10},
            {SelectionRecentButton, QStringLiteral("b_CC_SENASTEBILAGAN:\nSenaste bilagan"), 10},
            {Cmd::AccountActions, QStringLiteral("b_LC_ATGARDER:Åtgärder\nÅtgärder balans- och resultatkonton"), 10,
             QStringLiteral("Visa Åtgärder för balans- eller resultatkonton")},
            {ProposeTransactionCommand, QStringLiteral("b_CC_TRANSAKTION:\nFöreslå transaktion"), 10,
             QStringLiteral("Föreslå vallkorstransaktion")},
            {Cmd::MarkReady, QStringLiteral("b_CC_KLARUTANTEXT|KLARUTANTEXTDISABLED:\nKlarmarkera bilaga (Ctrl+Skift+K)"), 10}};
}

CBilageListDialogView::CBilageListDialogView() : CDialogView(PageView::Appendices) {}

CBilageListDialogView::~CBilageListDialogView() = default;

bool CBilageListDialogView::OpenPath(const CNavigatePath& wanted)
{
    if (!CDialogView::OpenPath(wanted))
        return false;
    // Going back must end at the list itself, so nothing is posted then. The cast also fails on a
    // null page, and the result stays true whether or not the command is posted.
    if (!showList && !Frame().pageState.goingBack && wanted.GetLastId() == Page::Appendices && dynamic_cast<CVallKorBilDlg*>(GetPage()))
        Frame().PostCommand(firstRecentCommand);
    return true;
}

void CBilageListDialogView::OnActivateView(bool active)
{
    // Activation during navigation leaves the flag alone, so that OpenPath can still post its
    // command. The flag is set before the base class handles the activation.
    if (active && !Frame().pageState.navigating && GetPath().GetLastId() == Page::Appendices)
        showList = true;
    CDialogView::OnActivateView(active);
}

CBilageListDialogView* GetAppendixListView()
{
    const FrameServices* frame = FrameIfAny();
    // Null without a frame, and also when the view under this key is missing or of another type,
    // so callers must check.
    return frame ? dynamic_cast<CBilageListDialogView*>(frame->pages.GetView(PageView::Appendices)) : nullptr;
}

void RegisterAppendixList(FrameServices& frame)
{
    frame.pages.Register<CBilageListDialogView>(PageView::Appendices);
    // The page names the same view key as the line above and as GetAppendixListView; the three
    // must agree.
    frame.pages.AddPage<CVallKorBilDlg>(Page::Appendices, PageView::Appendices, "Förstasida", "Generella åtgärder, Reko/Rex");
    frame.commands.Add(
        CBlkVerdeHelpDlg::command, [] { CBlkVerdeHelpDlg().DoModal(); }, When::Open);
}
