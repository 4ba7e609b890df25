/*
 * Runs the modal dialog that fits the kind of closing and copies its outcome back into this
 * object. The folder is taken over whatever the result, so a cancelled dialog still opens next
 * time where the user last browsed.
 */
#include "closing/ui/session/SieFileChoice.h"

#include "closing/model/Books.h"
#include "closing/ui/session/SelectSieFilesDlg.h"

CSieFileChoice::CSieFileChoice(const Books& books, ChoicePlace place) : books(books), place(place) {}

int CSieFileChoice::Choose(ClosingKind kind)
{
    if (kind == ClosingKind::Annual) {
        CSieImportFileListDlg2 dialog(place == ChoicePlace::Guide ? CSieImportFileListDlg2::guideTemplate
                                                                  : CSieImportFileListDlg2::commandTemplate,
                                      kind, WantedSieType::Any);
        dialog.folder = folder;
        dialog.preselectedName = preselectedName;
        dialog.SetPageWindow(pageWindow);
        const int result = dialog.DoModal();
        folder = dialog.folder;
        // A type 4 file holds vouchers too, so its path fills both fields; another type leaves the
        // voucher path empty. Without IdOk the earlier files stay.
        if (result == IdOk)
            files = {dialog.chosenPath, dialog.chosenSieType == 4 ? dialog.chosenPath : QString()};
        return result;
    }
    CSelectSieFilesDlg dialog(place, books.importedVouchers.GetCount() > 0);
    dialog.folder = folder;
    dialog.balanceFile = files.balances;
    dialog.voucherFile = files.vouchers;
    dialog.SetPageWindow(pageWindow);
    const int result = dialog.DoModal();
    folder = dialog.folder;
    if (result == IdOk)
        files = {dialog.balanceFile.trimmed(), dialog.voucherFile.trimmed()};
    return result;
}
