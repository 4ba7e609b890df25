/*
 * Connects the program-wide commands and pages to the frame: two register functions fill its
 * tables once, and the handlers run later, when a command is called. The settings handler copies
 * the current values into a dialog, shows it modally and, after OK, writes them back to the frame,
 * the books and the settings file. The support program and the handbook are looked for in the
 * program's own folder. The handlers hold references to the frame, the application and the help
 * system, so these must outlive the command table.
 */
#include "closing/ui/program/ProgramCommands.h"

#include "Util/PUtil/controls/PDialog.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "app/base/BokBaseApp.h"
#include "app/base/FrameServices.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/tools/CalculatorDlg.h"
#include "app/base/views/AppView.h"
#include "blocks/engine/checks/Check.h"
#include "closing/store/BokfData.h"
#include "closing/ui/program/AboutDlg.h"
#include "closing/ui/program/AppSetup.h"
#include "closing/ui/program/GrundStartSidaDlg.h"
#include "closing/ui/program/MyPage.h"
#include "closing/ui/program/VallkorStartSidaDlg.h"

#include <QApplication>
#include <QDir>

namespace {

constexpr QStringView supportProgram = u"support32.exe";
constexpr QStringView handbook = u"handbok.pdf";

// The way in, before the dialog is shown; StoreSettings is the way back. A setting added here
// without its counterpart there can be edited but is lost at OK.
void FillSettings(CAppSetup& dialog, const FrameServices& frame)
{
    const ProgramSettings& settings = frame.settings;
    const Books& books = frame.GetBooks();
    dialog.statusBar = frame.IsStatusBarShown();
    dialog.checkBeforePrint = settings.checkBeforePrint;
    dialog.checkBeforeLockExport = settings.checkBeforeLockExport;
    dialog.askBeforeStartModify = settings.askBeforeStartModify;
    dialog.leftMargin = settings.marginsMm.left();
    dialog.topMargin = settings.marginsMm.top();
    dialog.rightMargin = settings.marginsMm.right();
    dialog.bottomMargin = settings.marginsMm.bottom();
    // Noughts are forced only while a closing is open that is submitted digitally. StoreSettings
    // reads the same flag again.
    dialog.zerosForced = frame.IsDocumentOpen() && books.closing.digitalSubmission;
    // The condition groups as (forced or stored text is "0"). A stored dash thus shows as
    // ZeroAsNought while forced, and without force every text but "0" shows as ZeroAsDash.
    dialog.zeroBalancePrint = dialog.zerosForced || settings.zeroBalanceText == u"0" ? CAppSetup::ZeroAsNought : CAppSetup::ZeroAsDash;
    dialog.autoSaveMinutes = frame.opening.autoSaveMinutes;
    dialog.email = books.settings.GetInfolineEmail();
    dialog.hideNavigateBar = settings.hideNavigateBarInReport;
    dialog.standalone = books.startData.IsStandalone();
}

// Runs only after OK. The e-mail address and the navigate bar are compared with their stored
// values before these are overwritten, since the notices at the end depend on the difference.
void StoreSettings(const CAppSetup& dialog, FrameServices& frame, CBokBaseApp& app)
{
    ProgramSettings& settings = frame.settings;
    Books& books = frame.GetBooks();
    settings.checkBeforePrint = dialog.checkBeforePrint.GetValue() != 0;
    settings.checkBeforeLockExport = dialog.checkBeforeLockExport.GetValue() != 0;
    settings.askBeforeStartModify = dialog.askBeforeStartModify.GetValue() != 0;
    settings.marginsMm = {dialog.leftMargin.GetValue(), dialog.topMargin.GetValue(), dialog.rightMargin.GetValue(),
                          dialog.bottomMargin.GetValue()};
    // A forced nought is not the user's choice, so the stored text is left alone and applies again
    // when nothing forces it.
    if (!dialog.zerosForced)
        settings.zeroBalanceText = ZeroBalanceTextOf(dialog.zeroBalancePrint.GetValue());
    // The call below takes no value, so the minutes must be in place before it.
    frame.opening.autoSaveMinutes = dialog.autoSaveMinutes;
    frame.ApplyAutoSaveSetting();
    // Blanks typed around the address would go to the portal with it.
    const QString email = Trimmed(QString(dialog.email));
    const bool emailChanged = email != books.settings.GetInfolineEmail();
    // The company id was looked up by the old address, so a new address must not inherit it; it is
    // emptied together with the change.
    if (emailChanged) {
        books.settings.SetMyPageCompanyGuid({});
        books.settings.SetInfolineEmail(email);
    }
    const bool hide = dialog.hideNavigateBar.GetValue() != 0;
    // Taken before the assignment below, which would make the two values equal.
    const bool hideChanged = hide != settings.hideNavigateBarInReport;
    settings.hideNavigateBarInReport = hide;
    // The printouts read the file, so it follows at once.
    if (!app.SaveSettings())
        WarningBox(QStringLiteral("Programinställningarna kunde inte sparas i filen %1. De ändringar du gjort gäller tills programmet "
                                  "avslutas.")
                       .arg(QDir::toNativeSeparators(SettingsFilePath())));
    // The notices come last, when the new values are in place. They go out even when the file
    // could not be written, since the changes still hold until the program ends.
    if (hideChanged)
        frame.OnNavigateBarSettingChanged();
    // "Min sida" names the address it logs in with.
    if (emailChanged)
        frame.pages.BroadcastRefresh();
}

// In bureau mode the bureau product's own program, with the client's number.
void StartBureauProduct(const FrameServices& frame)
{
    // A standalone start, or one that names no program, ends silently; only a failed start gives a
    // message.
    const CKHAppData& start = frame.GetBooks().startData;
    if (start.IsStandalone() || start.KlientExe.isEmpty())
        return;
    // The start file names the product's program as the bureau's machine has it, which need not be found here.
    if (!StartProgram(start.KlientExe, {start.KundNr}, GetFolderOfPath(start.KlientExe)))
        PMessageBoxWarning(Format(u"Kan inte starta '%s'.", QString(start.KlientExe)));
}

} // namespace

bool RunProgramSettings(FrameServices& frame, CBokBaseApp& settings, int startField)
{
    CAppSetup dialog;
    FillSettings(dialog, frame);
    dialog.startField = startField;
    const bool accepted = dialog.DoModal() == IdOk;
    if (accepted)
        StoreSettings(dialog, frame, settings);
    // After Cancel the frame is handed its own current state, so the status bar stays as it was.
    frame.ShowStatusBar(accepted ? dialog.statusBar.GetValue() != 0 : frame.IsStatusBarShown());
    return accepted;
}

void StartSupportProgram()
{
    const QString program = AppendPath(GetProgramFolder(), supportProgram);
    // A missing file and a failed start end in the same message.
    if (!FileExists(program) || !StartProgram(program, {}, GetProgramFolder()))
        WarningBox(u"Hittar ej filen support32.exe.");
}

void OpenHandbook(HelpSystem& help)
{
    const QString beside = AppendPath(GetProgramFolder(), handbook);
    // The help pages step in both when the file is missing and when it exists but cannot be
    // opened.
    if (!FileExists(beside) || !ShellOpen(beside))
        help.ShowHandbook();
}

void RegisterProgramPages(FrameServices& frame)
{
    frame.pages.AddPage<CGrundStartSidaDlg>(Page::StartFront, PageView::Start, {}, "Grunduppgifter");
    frame.pages.AddPage<CVallkorStartSidaDlg>(Page::ClosingFront, PageView::Closing, {}, "Bilagor");
    // "Min sida" takes two registrations under the same PageView: the page itself and the view
    // class that belongs to it.
    frame.pages.AddPage<CInfoLineDlg>(Page::MyPage, PageView::MyPage);
    frame.pages.Register<CInfolineDialogView>(PageView::MyPage);
}

void RegisterProgramCommands(FrameServices& frame, CBokBaseApp& settings, HelpSystem& help)
{
    CommandTable& commands = frame.commands;
    commands.Add(Cmd::ProgramSettings, [&frame, &settings] { RunProgramSettings(frame, settings); });
    // Lets a jump open the settings at a given field. Any other command id is answered with false
    // and runs nothing.
    commands.AddRequest<jump::Command>(Cmd::RunCommandAtField, [&frame, &settings](jump::Command& command) {
        if (command.id != Cmd::ProgramSettings)
            return false;
        RunProgramSettings(frame, settings, command.field);
        return true;
    });
    commands.Add(HelpCmd::About, [] { CAboutDlg().DoModal(); });
    commands.Add(Cmd::Calculator, [] { CCalculatorDlg::Run(); });
    commands.Add(HelpCmd::SupportProgram, [] { StartSupportProgram(); });
    // The second function answers true only outside standalone mode. StartBureauProduct tests this
    // again, and the program name too.
    commands.Add(
        HelpCmd::BureauProduct, [&frame] { StartBureauProduct(frame); }, [&frame] { return !frame.GetBooks().startData.IsStandalone(); },
        [] { return false; });

    commands.Add(Cmd::Handbook, [&help] { OpenHandbook(help); });
    commands.Add(Cmd::WorkflowHelp, [&help] { help.ShowContext(HelpContext::Workflow); });
    commands.Add(Cmd::ChecklistHelp, [&help] { help.ShowContext(HelpContext::Checklist); });
    commands.Add(Cmd::VersionNews, [&help] { help.ShowContext(HelpContext::VersionNews); });
    commands.Add(Cmd::Support, [&help] { help.ShowSupport(); });
    commands.Add(HelpCmd::Finder, [&help] { help.ShowContext(0); });
    commands.Add(HelpCmd::DefaultHelp, [&help] { help.WinHelp({.command = HelpCommand::Default}); });
    // Both ids share one handler, which asks for the active view at the moment of the call.
    // Without a view both help ids are 0.
    for (const int id : {int(HelpCmd::Help), int(HelpCmd::ContextHelp)})
        commands.Add(id, [&help, &frame] {
            const CAppView* view = frame.GetActiveChildView();
            help.ShowContext(view ? view->GetHelpId() : 0, view ? view->GetPageHelpId() : 0);
        });
}
