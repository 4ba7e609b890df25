/*
 * Passes a dialog's lock questions on to the closing, with the scope that the dialog was
 * constructed with.
 */
#include "app/base/dialogs/VallkorBaseDialog.h"

#include "closing/model/Books.h"

CVallkorBaseDialog::CVallkorBaseDialog(QWidget* parent, LockScope scope) : CBaseDialog2(parent), scope(scope) {}

bool CVallkorBaseDialog::CheckLocked()
{
    return books.closing.UnlockForEdit(scope);
}

bool CVallkorBaseDialog::IsLocked() const
{
    return books.closing.IsLockedOrReadOnly(scope);
}
