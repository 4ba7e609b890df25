#include "report/ui/ReportPages.h"

#include "app/base/FrameServices.h"
#include "blocks/engine/checks/Check.h"
#include "closing/model/Books.h"
#include "report/ui/ARDialogView.h"
#include "report/ui/ArDlg.h"

void RegisterReportPages(FrameServices& frame)
{
    frame.pages.Register<CARDialogView>(PageView::Report);
    frame.pages.AddPage<CArDlg>(Page::Report, PageView::Report, QStringLiteral("Förstasida Årsredovisning"),
                                QStringLiteral("Åtgärder årsredovisning, Reko/Rex"));
    // "Gå till" of the closing check, once it has opened the editor: the rubric by its numbered title, or by its id.
    frame.commands.AddRequest<jump::Rubric>(Cmd::SelectReportRubric, [](jump::Rubric& rubric) {
        CArDlg* editor = CArDlg::FindOpen();
        if (!editor)
            return false;
        return rubric.id ? editor->SelectDocumentById(*rubric.id) : editor->SelectDocumentByTitle(rubric.title);
    });
}

bool GoToAnnualReportHeading(const QString& text)
{
    FrameServices& frame = Frame();
    if (!frame.IsDocumentOpen() || !frame.NavigateToPage(Page::Report))
        return false;
    if (auto* report = dynamic_cast<CArDlg*>(frame.pages.GetOpenPage(Page::Report)); report && !text.isEmpty())
        report->SelectDocumentByTitle(text);
    frame.GetBooks().closing.SetModified();
    return true;
}
