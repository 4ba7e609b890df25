/*
 * Puts a question between the user and a hand edit of an appendix filled by an import: header
 * cells and blocks with a clear flag pass at once, other edits need a yes, after which leaveImport
 * runs.
 */
#include "blocks/forms/assets/ImportedFromRegister.h"

#include "Util/Platform/Prompt.h"

bool IsImportFlagSet(const CNum& flag)
{
    return !flag.IsInvalid() && flag == 1;
}

bool IsImportFlagClear(const CNum& flag)
{
    // An invalid flag is neither set nor clear, so ConfirmEditOfImported asks about it.
    return !flag.IsInvalid() && flag == 0;
}

bool ConfirmChangeOfImported()
{
    constexpr int ok = 1, cancel = 2;
    return PMessageBoxQuestion(u"Innehållet på bilagan är importerad från Kelvo Vedivezodovadu. Om du ändrar i något fält på bilagan "
                               u"kommer denna inte längre att stämma överens med Kelvo Vedivezodovadu. Vill du fortsätta?",
                               u"OK;Avbryt", cancel, cancel) == ok;
}

bool ConfirmEditOfImported(CellId id, const CNum& flag, const std::function<void()>& leaveImport)
{
    if (IsVariablerHeaderCellId(id) || IsImportFlagClear(flag))
        return true;
    if (!ConfirmChangeOfImported())
        return false;
    leaveImport();
    return true;
}
