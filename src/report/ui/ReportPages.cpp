#include "report/ui/ReportPages.h"

#include "app/base/FrameServices.h"
#include "blocks/engine/checks/Check.h"
#include "closing/model/Books.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "report/ui/ARDialogView.h"
#include "report/ui/ArDlg.h"

#include <QTreeWidget>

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
        const bool found = rubric.id ? editor->SelectDocumentById(*rubric.id) : editor->SelectDocumentByTitle(rubric.title);
        if (!found)
            return false;
        // The finding's advice names the texts or the table of the document to fill in, which Redigera shows and Granska does not. A
        // heading without texts of its own is left as it is shown.
        const CReportAlt* alt = editor->GetSelectedDocument() ? editor->GetSelectedDocument()->PeekCurrentAlt() : nullptr;
        if (alt && alt->GetItemCount() > 0)
            editor->SetReviewMode(false);
        // The keyboard goes with the selection, so that the next key works on the document that the finding named.
        editor->Tree().setFocus(Qt::OtherFocusReason);
        return true;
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
