/*
 * Takes a SIE 2 file for balances and a SIE 4 file for vouchers, either as a step of the guide or
 * as a dialog of its own. Build ties the two path fields to the members that ChooseFile fills from
 * a list and EndWithOK checks. Nothing is imported here: the accepted paths stay in the public
 * members.
 */
#include "closing/ui/session/SelectSieFilesDlg.h"

#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/ui/start/GuidePage.h"

namespace {

enum Control { BalanceFile = 2911, VoucherFile = 2912, ChooseBalances = 2906, ChooseVouchers = 2907, Introduction = 9577 };
constexpr int pathLength = 2048;

} // namespace

CSelectSieFilesDlg::CSelectSieFilesDlg(ChoicePlace place, bool hasImportedVouchers, QWidget* parent)
    : CBaseDialog(parent), place(place), hasImportedVouchers(hasImportedVouchers)
{}

void CSelectSieFilesDlg::Build()
{
    using namespace ui;
    const bool guide = place == ChoicePlace::Guide;
    // The guide's step has its own template number, 228 against the command's 227.
    SetTemplate(commandTemplate + (guide ? 1 : 0), guide ? u"Nytt Vallkor - steg 3: Välj SIE-filer" : u"Välj SIE-filer");
    SetLayout(Column{
        Note(guide ? u"Vid delårsvallkor måste du välja en SIE2-fil. Vill du ha med verifikationer läser du även in en SIE4-fil."
                   : u"För att uppdatera saldo väljer du en SIE2-fil. För att läsa in verifikationer väljer du en SIE4-fil.")
            .Id(Introduction),
        Form{{u"Saldon:", Row{Stretch(Edit(BalanceFile, balanceFile).With(EditOption::AnyUnicode).MaxLength(pathLength).Width(60)),
                              Button(ChooseBalances, u"Välj SIE&2-fil ...", [this] { ChooseFile(WantedSieType::Balances); })}},
             {u"Verifikationer:", Row{Stretch(Edit(VoucherFile, voucherFile).With(EditOption::AnyUnicode).MaxLength(pathLength).Width(60)),
                                      Button(ChooseVouchers, u"Välj SIE&4-fil ...", [this] { ChooseFile(WantedSieType::Vouchers); })}}},
        Stretch(Spring()), guide ? GuideButtonRow(*this, GuideBack::Shown) : GuideButtonRow(*this, GuideBack::None, u"&OK")});
}

void CSelectSieFilesDlg::ChooseFile(WantedSieType wanted)
{
    CSieImportFileListDlg2 list(CSieImportFileListDlg2::commandTemplate, ClosingKind::Interim, wanted, this);
    list.folder = folder;
    // A reference, so that the path chosen below lands in the field whose button was pressed.
    CDString& file = wanted == WantedSieType::Balances ? balanceFile : voucherFile;
    list.preselectedName = GetFileNameOfPath(file);
    if (list.DoModal() != IdOk)
        return;
    // Taken over only on OK: the other button's list then starts in the same folder, while a
    // cancelled list changes neither folder nor path.
    folder = list.folder;
    file = list.chosenPath;
}

void CSelectSieFilesDlg::EndWithOK()
{
    // A field holding only spaces counts as empty.
    const QString balances = balanceFile.trimmed();
    const QString vouchers = voucherFile.trimmed();
    if (balances.isEmpty() && vouchers.isEmpty()) {
        PMessageBoxInfo(u"Välj SIE-filer som ska importeras.");
        return;
    }
    // Only a voucher file without balances gets this far, since both empty has returned above.
    if (balances.isEmpty()) {
        PMessageBoxWarning(u"SIE2-fil måste vara vald för att kunna läsa in saldon.");
        GotoCtrl(BalanceFile);
        return;
    }
    // The question comes last in the condition, so it is put only when earlier vouchers are at
    // stake. Any answer but the first button, Ja, keeps the dialog open.
    if (place == ChoicePlace::Command && vouchers.isEmpty() && hasImportedVouchers &&
        PMessageBoxQuestion(u"Du har valt att endast importera en SIE2-fil.\r\nTidigare inlästa verifikationer kommer att raderas om du "
                            u"fortsätter.\r\n\r\nVill du ändå fortsätta?",
                            u"&Ja;&Nej", 1, 2) != 1)
        return;
    CBaseDialog::EndWithOK();
}
