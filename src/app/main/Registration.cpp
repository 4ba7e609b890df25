#include "app/main/Registration.h"

#include "app/base/BokBaseApp.h"
#include "app/base/FrameServices.h"
#include "app/main/FrameCommandIds.h"
#include "blocks/ui/AppendixWindows.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/actions/ResAtgardsDlg.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include "closing/ui/checks/CheckCommands.h"
#include "closing/ui/company/ForetagsUppgAR.h"
#include "closing/ui/download/Download.h"
#include "closing/ui/finish/FinishPage.h"
#include "closing/ui/program/ProgramCommands.h"
#include "closing/ui/rates/ProcDlg.h"
#include "closing/ui/session/SessionCommands.h"
#include "closing/ui/statements/MallDialogView.h"
#include "closing/ui/transactions/TransDialogView.h"
#include "exchange/ui/BackupDlg.h"
#include "exchange/ui/ImportAnlDlg.h"
#include "exchange/ui/LinkCommands.h"
#include "print/ui/PrintCommands.h"
#include "report/editor/EditorCommands.h"
#include "report/editor/ReportDocuments.h"
#include "report/ui/ReportPages.h"

void RegisterAllTopics(FrameServices& frame, CBokBaseApp& settings, HelpSystem& help)
{
    // The topics of closing/ui, blocks/ui, report/ui, report/editor, print/ui and exchange/ui add their rows here, one call each.
    // A command that no topic adds stays disabled in the menus and on the tool bar.
    RegisterProgramPages(frame);
    RegisterProgramCommands(frame, settings, help);
    RegisterSession(frame);
    RegisterAppendixViews(frame);
    RegisterReportPages(frame);
    RegisterReportFrontPage(frame);
    RegisterReportEditorCommands(frame, settings.GetReportSettings());
    RegisterReportDocumentCommands(frame);
    RegisterCompanyPages(frame);
    RegisterAccounts(frame);
    RegisterStatementPages(frame);
    RegisterClosingChecks(frame);
    // Under the bureau product the same export has a menu item of its own.
    frame.commands.Add(
        Cmd::ExportToTaxProgramsBureau, [&frame] { frame.RunCommand(Cmd::ExportToTaxPrograms); }, When::Open);
    RegisterClosingTransactions(frame);
    RegisterAccountAnalysis(frame);
    RegisterFinishPages(frame);
    RegisterActionPages(frame);
    RegisterDownloads(frame);
    RegisterRatesWorksheet(frame);
    RegisterBackup(frame);
    RegisterAccountingLinks(frame);
    RegisterFixedAssetImport(frame);
    RegisterPrintCentre(frame);
}
