/*
 * Gathers the three statement templates in one page view and registers them together with the menu
 * commands that export and import templates. OpenPath may put another page in place of the wanted
 * one, and the header buttons depend on the page that is then open.
 */
#include "closing/ui/statements/MallDialogView.h"

#include "app/base/CommandIds.h"
#include "app/base/FrameServices.h"
#include "closing/model/ClosingServices.h"
#include "closing/store/BokfData.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/RRFunkDlg.h"
#include "closing/ui/statements/TemplateTransfer.h"

namespace {

enum HeaderCommand { RoundingDifference = 32815, Translate = 45023 };

} // namespace

CMallDialogView::CMallDialogView() : CDialogView(PageView::Templates) {}

bool CMallDialogView::OpenPath(const CNavigatePath& wanted)
{
    const CBaseBokfData& closing = Frame().GetBooks().closing;
    // Both conditions must hold: under another framework than K3 the template by function opens
    // whatever the type of the income statement.
    if (wanted.GetLastId() == Page::FunctionTemplate && closing.framework == RuleSet::K3 &&
        closing.incomeStatementType != IncomeStatementType::ByFunction)
        return CDialogView::OpenPath(PathOfPage(Page::IncomeTemplate));
    return CDialogView::OpenPath(wanted);
}

HeaderButtons CMallDialogView::GetHeaderButtons() const
{
    HeaderButtons buttons;
    // The cast gives null for the function template and also when no page is open, so New and
    // Change appear only on the other two templates.
    if (dynamic_cast<const CBrRrMallDlg*>(GetPage()))
        buttons = {{Cmd::New, "b_lC_BTNNEWVALLKOR:&Ny\nNy"}, {Cmd::Change, "b_lC_BTNCHANGE:&Ändra\nÄndra"}};
    buttons.append({RoundingDifference, "Avr.diff\nAvrundningsdifferens"});
    if (WantsEnglishAnnualReport(Frame().GetBooks()))
        buttons.append({Translate, "Översätt\nÖppna dialog för att skriva in engelsk text"});
    return buttons;
}

void RegisterStatementPages(FrameServices& frame)
{
    frame.pages.Register<CMallDialogView>(PageView::Templates);
    // The balance-sheet and income templates share one class that needs its statement kind, hence
    // the factory functions; the function template is built without arguments.
    frame.pages.AddPage({Page::BalanceTemplate, PageView::Templates,
                         [] { return std::make_unique<CBrRrMallDlg>(StatementKind::BalanceSheet); }, "Kontoplan och saldo",
                         "Resultaträkningsmall"});
    frame.pages.AddPage({Page::IncomeTemplate, PageView::Templates,
                         [] { return std::make_unique<CBrRrMallDlg>(StatementKind::IncomeStatement); }, "Balansräkningsmall", "Vallkor"});
    frame.pages.AddPage<CRRFunkDlg>(Page::FunctionTemplate, PageView::Templates, "Balansräkningsmall", "Vallkor");
    // From the file menu: the export needs no page; an import is made on the balance-sheet template, whose undo can take it back.
    frame.commands.Add(
        Cmd::ExportStatementTemplate, [] { ExportBrRrTemplates(Frame().GetBooks(), Frame().Data().statements, Frame().MainWindow()); },
        When::Open);
    frame.commands.Add(
        Cmd::ImportStatementTemplate,
        [] {
            // A page opened only for the import closes again when nothing was imported.
            const bool wasOpen = Frame().pages.GetView(PageView::Templates) != nullptr;
            // Navigation can fail, and the import is then not started.
            if (!Frame().NavigateToPage(Page::BalanceTemplate))
                return;
            // Looked up after the navigation, which may be what created the page.
            auto* page = dynamic_cast<CBrRrMallDlg*>(Frame().pages.GetOpenPage(Page::BalanceTemplate));
            // The import stands before wasOpen in the condition so that it also runs in a view
            // that was already open; only the closing depends on wasOpen.
            if (page && !page->ImportBrRrTemplates() && !wasOpen)
                Frame().pages.ClosePageView(PageView::Templates);
        },
        When::Editable);
}
