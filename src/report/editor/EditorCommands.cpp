#include "report/editor/EditorCommands.h"

#include "Util/Platform/Settings.h"
#include "app/base/FrameHooks.h"
#include "app/base/FrameServices.h"
#include "app/base/PageTemplateTable.h"
#include "report/annual/style/ArTypography.h"
#include "report/editor/ArsredoStartSidaDlg.h"
#include "report/editor/DocumentRules.h"
#include "report/editor/EgenskaperGlobalDlg.h"
#include "report/editor/SubmissionDataFile.h"

void RegisterReportEditorCommands(FrameServices& frame, CArTypography& typography)
{
    // The printouts read the settings file, so an accepted typography goes there at once, whatever the dialog that opened it does.
    frame.commands.Add(Cmd::ReportProperties, [&typography] {
        if (CEgenskaperGlobalDlg(typography).DoModal() == IdOk)
            typography.Save(SettingsSection(), SettingsFilePath());
    });
    AddEditorDialogCommands();
    AddDigitalEditRules();
    AddSubmissionDataFileCommand();
}

void RegisterReportFrontPage(FrameServices& frame)
{
    frame.pages.AddPage<CArsredoStartSidaDlg>(Page::ReportFront, PageView::Report, {}, "Årsredovisning");
}
