#include "report/editor/EditorCommands.h"

#include "app/base/FrameHooks.h"
#include "app/base/FrameServices.h"
#include "app/base/PageTemplateTable.h"
#include "report/editor/ArsredoStartSidaDlg.h"
#include "report/editor/DocumentRules.h"
#include "report/editor/EgenskaperGlobalDlg.h"
#include "report/editor/SubmissionDataFile.h"

void RegisterReportEditorCommands(FrameServices& frame, CArTypography& typography)
{
    frame.commands.Add(Cmd::ReportProperties, [&typography] { CEgenskaperGlobalDlg(typography).DoModal(); });
    AddEditorDialogCommands();
    AddDigitalEditRules();
    AddSubmissionDataFileCommand();
}

void RegisterReportFrontPage(FrameServices& frame)
{
    frame.pages.AddPage<CArsredoStartSidaDlg>(Page::ReportFront, PageView::Report, {}, "Årsredovisning");
}
