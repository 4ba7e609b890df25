#include "report/ui/ReportPages.h"

#include "app/base/FrameServices.h"
#include "report/ui/ARDialogView.h"
#include "report/ui/ArDlg.h"

void RegisterReportPages(FrameServices& frame)
{
    frame.pages.Register<CARDialogView>(PageView::Report);
    frame.pages.AddPage<CArDlg>(Page::Report, PageView::Report, QStringLiteral("Förstasida Årsredovisning"),
                                QStringLiteral("Åtgärder årsredovisning, Reko/Rex"));
}
