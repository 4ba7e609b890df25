#include "report/editor/EditorCommands.h"

#include "app/base/FrameHooks.h"
#include "app/base/FrameServices.h"
#include "report/editor/EgenskaperGlobalDlg.h"

void RegisterReportEditorCommands(FrameServices& frame, CArTypography& typography)
{
    frame.commands.Add(Cmd::ReportProperties, [&typography] { CEgenskaperGlobalDlg(typography).DoModal(); });
}
