/*
 * Asks for a backup's name and target, and remembers the target between runs.
 * BackupPathDialogOnScreen::Show carries a proposal in, Run copies name and folder into the bound
 * members and blocks until the dialog closes, and Show reads the members back only after IdOk.
 * OnInitDialog settles the starting target from the stored setting and what the computer offers.
 * From then on UpdateControls keeps the folder controls and OK in step with the chosen target.
 */
#include "exchange/ui/BackupPathDlg.h"

#include "Util/PUtil/archive/PDiscBurner.h"
#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Settings.h"

namespace {
enum Control {
    Name = 9032,
    Burn = 9062,
    NoRecorder = 9066,
    ToFolder = 9063,
    FolderEdit = 9029,
    BrowseButton = 9031,
    Mail = 9064,
    NoMailProgram = 9067,
    OkButton = 9012
};
using Target = BackupPathChoice::Target;
// The target is stored as the number of its Target enumerator, so renumbering that enum changes
// what saved settings mean.
constexpr QStringView backupToKey = u"BackupTo";

// The mail goes through the desktop's mail command, which is the one way that hands the program an attachment.
bool DesktopCanMailAttachments()
{
    return !GetRegisteredProgramPath(u"xdg-email").isEmpty();
}

} // namespace

CPBackupPathDlg::CPBackupPathDlg(QWidget* parent)
    : CPDialog2(parent), hasRecorder(CPDiscBurner::HasRecordableDrive()), canMail(DesktopCanMailAttachments()),
      caption(QStringLiteral("Säkerhetskopiering"))
{}

int CPBackupPathDlg::Run(const QString& backupName, const QString& destination)
{
    name = backupName;
    folder = destination;
    return DoModal();
}

void CPBackupPathDlg::Build()
{
    using namespace ui;
    // The three options write their Target number into the one value choice, so picking one
    // replaces another.
    RadioGroup target(choice);
    SetTemplate(templateId, caption);
    SetLayout(Column{
        Label(u"{b:Ange namn på säkerhetskopian}"), Indent(Edit(Name, name).Width(40)), Label(u"{b:Välj var säkerhetskopian ska sparas}"),
        Indent(Column{Row{target.Option(Burn, u"Bränn säkerhetskopia till cd/dvd", int(Target::BurnToCd)),
                          Label(u"(Din dator saknar cd/dvd-brännare)").Id(NoRecorder), Spring()},
                      target.Option(ToFolder, u"Säkerhetskopiera till:", int(Target::Folder)),
                      Indent(Row{Stretch(Edit(FolderEdit, folder)), Button(BrowseButton, u"&Bläddra ...", [this] { Browse(); })}),
                      Row{target.Option(Mail, u"Skicka säkerhetskopia med e-post", int(Target::Mail)),
                          Label(u"(Din dator saknar e-postprogram för bilagor)").Id(NoMailProgram), Spring()}}),
        Buttons{Default(OkButton, u"OK", [this] { EndWithOK(); }), Cancel(), Help()}});
}

void CPBackupPathDlg::OnInitDialog()
{
    EnableItem(Burn, hasRecorder);
    ShowItem(NoRecorder, !hasRecorder);
    EnableItem(Mail, canMail);
    ShowItem(NoMailProgram, !canMail);
    // A stored target outranks the one in choice, which is only the default, and only where there
    // is a recorder.
    int wanted = ReadSettingInt(backupToKey, hasRecorder ? choice.GetValue() : int(Target::Folder));
    // A stored target may be unknown or beyond this computer: BurnToCd saved earlier, with
    // hasRecorder now false, becomes Folder.
    if ((wanted == int(Target::BurnToCd) && !hasRecorder) || (wanted == int(Target::Mail) && !canMail) ||
        (wanted != int(Target::BurnToCd) && wanted != int(Target::Folder) && wanted != int(Target::Mail)))
        wanted = int(Target::Folder);
    choice = wanted;
    UpdateControls();
}

void CPBackupPathDlg::OnCtrlChanged(int id)
{
    CPDialog2::OnCtrlChanged(id);
    UpdateControls();
}

void CPBackupPathDlg::UpdateControls()
{
    const bool toFolder = choice.GetValue() == int(Target::Folder);
    EnableItem(FolderEdit, toFolder);
    EnableItem(BrowseButton, toFolder);
    // Only the folder target needs a path. Blanks alone do not count, so "  " keeps OK disabled,
    // while mail leaves it enabled with an empty field.
    EnableItem(OkButton, !toFolder || !GetItemText(FolderEdit).trimmed().isEmpty());
}

void CPBackupPathDlg::Browse()
{
    QString chosen = ChooseFolder(u"Välj mapp där säkerhetskopian ska sparas:", GetItemText(FolderEdit));
    // An empty answer means that no folder was chosen, and the one already entered stays.
    if (chosen.isEmpty())
        return;
    AddTrailingBackslash(chosen);
    folder = chosen;
    UpdateControls();
}

void CPBackupPathDlg::EndWithOK()
{
    // The disc choice stays disabled here: this program has no burner, so there is no staging folder to give.
    WriteSettingInt(backupToKey, choice.GetValue());
    EndDialog(IdOk);
}

void CPBackupPathDlg::OnCancel()
{
    // The folder is emptied so that a caller who reads it after a cancel does not find a path.
    folder = QString();
    CPDialog2::OnCancel();
}

std::optional<BackupPathChoice> BackupPathDialogOnScreen::Show(const BackupPathChoice& proposal)
{
    CPBackupPathDlg dialog;
    // Without a proposed target, choice keeps the default from its declaration.
    if (proposal.target != Target::None)
        dialog.choice = int(proposal.target);
    if (dialog.Run(proposal.name, proposal.folder) != IdOk)
        return std::nullopt;
    return BackupPathChoice{dialog.name, dialog.folder, Target(dialog.choice.GetValue())};
}
