/*
 * Asks the user about an offered program version and carries the answer to the updater. The dialog
 * closes with the id of the chosen button, which the prompt turns into a choice to install, ignore
 * or wait. The updater works in two steps: Check looks for an update and remembers the outcome,
 * and Install acts on it, so Check must come first.
 */
#include "closing/ui/web/UpdateInstallDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Version.h"

CKelvoUpdateInstallDlg::CKelvoUpdateInstallDlg(UpdatePrompt::Offer offer) : offer(std::move(offer)) {}

void CKelvoUpdateInstallDlg::Build()
{
    using namespace ui;
    SetTemplate(1417, u"Programuppdatering");
    // A prepared offer adds the button for ignoring the version and the closing hint, and words
    // the other buttons differently.
    const bool prepared = offer.prepared;
    SetLayout(Column{
        Label(QString("{bfss10:En ny version av %1 finns tillgänglig.}").arg(GetProgramVersionString(u"ProductName"))).Id(Title),
        Label(QString("Din nuvarande version är %1.").arg(GetProgramVersionString(u"FileVersion").section(u' ', 0, 0))).Id(CurrentVersion),
        Label(QString("Version %1 finns för uppdatering.").arg(offer.version)).Id(OfferedVersion),
        Label(u"{b:Följande nyheter ingår i denna uppdatering:}"), Stretch(MultiLineEdit(News, 12).ReadOnly().MinSize(60, 12)),
        offer.link.isEmpty() ? Item{} : Label(QString("Läs mer om versionen {uL%1:här}.").arg(offer.link)).Id(ReadMore),
        Buttons{prepared ? Button(Ignore, u"&Ignorera denna version", [this] { OnIgnore(); }) : Item{}, Spring(),
                Default(Later, prepared ? u"Påminn mig &senare" : u"Nej, uppdatera &senare", [this] { EndDialog(Later); }),
                Button(UpdateNow, prepared ? u"&Uppdatera nu" : u"Ja, &uppdatera nu", [this] { EndDialog(UpdateNow); })},
        prepared
            ? Paragraph(u"Du kan alltid hämta senaste versionen av programmet under menyvalet Hjälp - Uppdatera  programversion.").Id(Hint)
            : Item{}});
}

void CKelvoUpdateInstallDlg::OnInitDialog()
{
    SetItemText(News, offer.news);
    // With the focus on the postponing button, a stray key press does not start an update.
    if (QWidget* later = GetDlgItem(Later))
        later->setFocus();
}

void CKelvoUpdateInstallDlg::OnIgnore()
{
    // Only the first button, OK, closes the dialog as ignored; any other answer returns to the
    // offer.
    if (PMessageBox(u"Du har valt att ignorera versionen. Det innebär att du inte kommer att få förslaget att installera den versionen "
                    u"igen, däremot så kan du välja att installera den manuellt via ett menyval.\n\nÄr du säker på att du vill ignorera, "
                    u"det vill säga hoppa över installation av den nya programversionen?",
                    u"OK;Avbryt", BoxIcon::Question, 1, 2) == 1)
        EndDialog(Ignore);
}

UpdatePrompt::Choice ProgramUpdatePrompt::Show(const Offer& offer)
{
    CKelvoUpdateInstallDlg dialog(offer);
    switch (dialog.DoModal()) {
    case CKelvoUpdateInstallDlg::UpdateNow: return Choice::Install;
    case CKelvoUpdateInstallDlg::Ignore: return Choice::Ignore;
    // Any other way of closing the dialog counts as postponing, so nothing is installed or ignored
    // without a clear choice.
    default: return Choice::Later;
    }
}

ProgramUpdater::ProgramUpdater() : update(kit, prompt) {}

bool ProgramUpdater::Check(const QString& productNumber, bool atStart)
{
    // Cleared first, so that a check that ends early leaves no earlier consent for Install to act
    // on.
    chosen = false;
    // Kept for Install, which must pass on the mode in which the check was made.
    prepared = atStart;
    UpdateQuery query;
    if (!update.ReadUpdateQuery(query, productNumber, {}, atStart))
        return false;
    chosen = atStart ? update.AutomaticUpdateCheck(query) : update.ManuallyUpdateCheck(query);
    return chosen;
}

bool ProgramUpdater::Install()
{
    // Does nothing and returns false unless the latest check ended in a yes.
    return chosen && update.HandleInstall(prepared);
}
