#include "blocks/ui/AppendixWindows.h"

#include "app/base/FrameServices.h"
#include "blocks/engine/checks/Check.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/AppendixListView.h"
#include "blocks/ui/BilageView.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkFrame.h"
#include "blocks/ui/DocumentAppendices.h"
#include "blocks/ui/OleAppendices.h"
#include "closing/store/BokfData.h"

#include <QGuiApplication>

CAppendixWindows::CAppendixWindows(FrameServices& services) : frame(services) {}

CAppendixWindows::~CAppendixWindows() = default;

IBlockDocument* CAppendixWindows::OpenDocument(CBlkData& block, Visibility visibility)
{
    std::unique_ptr<CBlkView> view = std::make_unique<CBilageView>(block);
    CBlkDocument& document = view->GetDocument();
    auto* window = new CVallkorMDIChildWnd(std::move(view));
    frame.AddChildWindow(window, visibility == Visibility::Visible);
    return &document;
}

QString CAppendixWindows::ChooseAccount(const QString& preset)
{
    QString account = preset;
    return frame.commands.Request(Cmd::ChooseAccount, account) ? account : QString();
}

void CAppendixWindows::FollowAccount(int account)
{
    frame.commands.Request(Cmd::TrackAccount, account);
}

void CAppendixWindows::RefreshAppendixList()
{
    frame.ReselectAppendixListEntry();
}

void CAppendixWindows::RelayoutActiveBlockView()
{
    if (CAppView* view = frame.GetActiveChildView())
        view->RelayoutBlock();
}

bool CAppendixWindows::AsksForAllDifferences() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void RegisterAppendixViews(FrameServices& frame)
{
    // The program has one main window, which lives until the end.
    static std::unique_ptr<CAppendixWindows> windows;
    windows = std::make_unique<CAppendixWindows>(frame);
    frame.Data().blocks.context.windows = windows.get();
    RegisterDocumentAppendices();
    InstallOleHandler(frame.Data());
    RegisterAppendixList(frame);
    // "Gå till" of the closing check: the appendix in its window, with the focus on the cell that the finding is about. An appendix
    // without a form of the program's own is chosen in the list, which shows itself and not the latest appendix window.
    frame.commands.AddRequest<jump::Appendix>(Cmd::OpenCheckedAppendix, [&frame](jump::Appendix& place) {
        CBlkData2* block = frame.Data().blocks.GetBlock(place.block);
        if (IsAppendixListPlace(place)) {
            if (CBilageListDialogView* list = GetAppendixListView())
                list->showList = true;
            if (!frame.NavigateToPage(Page::Appendices))
                return false;
            const CDialogView* view = frame.pages.GetView(PageView::Appendices);
            auto* page = view ? dynamic_cast<CVallKorBilDlg*>(view->GetPage()) : nullptr;
            if (CBilageNodeInfo* node = block && page ? frame.Data().appendixTree.FindNode(*block) : nullptr)
                page->SelectNode(*node);
            return true;
        }
        if (!block || !block->OpenDocument())
            return false;
        if (place.cell != 0)
            block->GoToCell(place.cell);
        return true;
    });
}
