#include "report/ui/ReportPages.h"

#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "report/ui/ARDialogView.h"
#include "report/ui/ArDlg.h"

void RegisterReportPages(FrameServices& frame)
{
    frame.pages.Register<CARDialogView>(PageView::Report);
    frame.pages.AddPage<CArDlg>(Page::Report, PageView::Report, QStringLiteral("Förstasida Årsredovisning"),
                                QStringLiteral("Åtgärder årsredovisning, Reko/Rex"));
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
