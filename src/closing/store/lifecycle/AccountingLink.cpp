/*
 * Fetches balances and vouchers from an installed bookkeeping program as SIE files, through the
 * link that the closing data holds. The chosen program is kept in the closing's settings, and both
 * the fetch and the update read it from there after ChooseProgram has answered. The update goes on
 * to import the files and then deletes them, while the plain fetch hands them to its caller.
 */
#include "closing/store/lifecycle/AccountingLink.h"

#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/BalanceImport.h"

namespace {

constexpr AccountingProgram programs[] = {AccountingProgram::Torvik, AccountingProgram::Pallas};

bool AnyProgramInstalled(const CBokfData& data)
{
    return std::ranges::any_of(programs, [&data](AccountingProgram program) { return IsAccountingProgramInstalled(data, program); });
}

} // namespace

bool IsAccountingProgramInstalled(const CBokfData& data, AccountingProgram program)
{
    // Without a link no program counts as installed. The functions below rely on this: once a
    // program is found installed, they use the link without testing it again.
    return data.accountingLink && data.accountingLink->IsInstalled(program);
}

std::optional<SieFiles> FetchAccountingSieFiles(CBokfData& data, const CPDate& date, const QString& orgNumber)
{
    const Books& books = data.books;
    ClosingSettings& closing = data.books.closing;
    if (!books.startData.IsStandalone()) {
        // The bureau product names the client's bookkeeping program; the closing takes that one, and no other can be asked.
        closing.accountingProgram = books.settings.GetBookkeepingProductKind();
        if (closing.accountingProgram == AccountingProgram::SieFiles) {
            PMessageBoxWarning(u"Kan ej hämta redovisningsuppgifter från det bokföringsprogram som är valt för kunden i Kelvo Kontorsnav.");
            return std::nullopt;
        }
    }
    if (!AnyProgramInstalled(data)) {
        PMessageBoxWarning(u"Det finns inget bokföringsprogram installerat som saldon kan hämtas från.");
        return std::nullopt;
    }
    if (books.startData.IsStandalone() && IsAccountingProgramInstalled(data, AccountingProgram::Pallas)) {
        // Only programs are offered in this choice, so a setting of SieFiles is first moved to
        // Torvik.
        if (closing.accountingProgram == AccountingProgram::SieFiles)
            closing.accountingProgram = AccountingProgram::Torvik;
        if (!data.accountingLink->ChooseProgram(IAccountingLink::Offer::ProgramsOnly))
            return std::nullopt;
    } else if (books.startData.IsStandalone()) {
        closing.accountingProgram = AccountingProgram::Torvik;
    }
    // Some program is installed, but perhaps not the one that the client's settings name. The
    // fetch then ends without a message.
    if (!IsAccountingProgramInstalled(data, closing.accountingProgram))
        return std::nullopt;
    return data.accountingLink->ExportSieFiles(closing.accountingProgram, date, orgNumber);
}

void DeleteExchangeFiles(const SieFiles& files)
{
    for (const QString& path : {files.balances, files.vouchers}) {
        // Either path may be empty when the export gave no such file.
        if (path.isEmpty())
            continue;
        DeleteFileChecked(path);
        // Where both files share a folder, it still holds the second one during the first round
        // and can go only after the last.
        RemoveEmptyFolderTree(GetFolderOfPath(path));
    }
}

void UpdateFromAccountingProgram(CBokfData& data, IChangedAccountsDialog* dialog)
{
    ClosingSettings& closing = data.books.closing;
    if (!AnyProgramInstalled(data)) {
        PMessageBoxWarning(u"Det finns inget bokföringsprogram installerat som saldon kan hämtas från.");
        return;
    }
    // Asks only while no program is set. One chosen earlier is used again without a question.
    if (closing.accountingProgram == AccountingProgram::SieFiles && !data.accountingLink->ChooseProgram(IAccountingLink::Offer::AllChoices))
        return;
    const AccountingProgram program = closing.accountingProgram;
    if (!IsAccountingProgramInstalled(data, program))
        return;
    const std::optional<SieFiles> files =
        data.accountingLink->ExportSieFiles(program, closing.ThisYear().start, data.books.closing.GetOrgNumber());
    if (!files)
        return;
    // The source text changes only when the import succeeds, so after a failed one it still names
    // the earlier source. The exchange files are deleted in both cases.
    if (UpdateBalancesFromSie(data, *files, SieOrigin::AccountingProgram, dialog))
        closing.sieSources = GetAccountingImportSourceText(program);
    DeleteExchangeFiles(*files);
}
