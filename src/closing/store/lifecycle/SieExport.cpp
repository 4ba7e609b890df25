#include "closing/store/lifecycle/SieExport.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/UserTemplates.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/AccountingLink.h"
#include "closing/store/lifecycle/BalanceImport.h"
#include "exchange/sie/ExpSIE.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

struct ExportKind {
    SieExportKind kind;
    QStringView title;
    QStringView pattern;
};

ExportKind KindOf(SieExportCommand command)
{
    switch (command) {
    case SieExportCommand::BalancesAndVouchers:
        return {SieExportKind::BalancesAndVouchers, u"Export av alla transaktioner och kontoplan med saldo", u"*.se"};
    case SieExportCommand::BookkeepingOrders: return {SieExportKind::TransactionsToBook, u"Export av Bokföringsorder", u"*.si"};
    case SieExportCommand::Balances: break;
    }
    return {SieExportKind::Balances, u"Export av SIE, kontoplan med saldo", u"*.se"};
}

// From the rows, as the closing check does: a transaction's kept imbalance is only set once it is edited, and a closing opened again
// would otherwise send an unbalanced one to the bookkeeping without a word.
bool HasUnbalancedTransaction(const Books& books)
{
    return std::ranges::any_of(books.transactions.All(), [](const CTrans& transaction) {
        CNum2 difference(0);
        for (const CTransRad& row : transaction.rows)
            difference += row.GetAmount();
        return !difference.IsInvalid() && !difference.IsZero();
    });
}

bool IsClosingTransactionBeingEdited(const SieExportWindows& windows)
{
    if (!windows.isClosingTransactionBeingEdited || !windows.isClosingTransactionBeingEdited())
        return false;
    PMessageBox(u"Du måste avsluta ändringen i aktuell vallkorstransaktion innan export kan göras");
    return true;
}

bool AcceptWriteProtection(const Books& books)
{
    return !books.closing.IsReadOnly() ||
           PMessageBoxQuestion(
               u"Vallkoret är skrivskyddat. Bokföringsorder kommer inte att kunna markeras som exporterade. Ska export göras?", u"&Ja;&Nej",
               1) == 1;
}

bool HasOrdersToExport(const Books& books)
{
    if (books.transactions.HasTransactionsToBook())
        return true;
    PMessageBoxWarning(u"Det finns inga transaktioner att exportera. Exporten avbryts.");
    return false;
}

// The first part of the default names: the company under its own program, the customer under the bureau product.
QString DefaultNameOwner(const Books& books)
{
    return books.company.IsStandalone() ? GetCompanyNameForFileName(books) : books.startData.KundNr.GetText();
}

void AskAndMarkExported(Books& books)
{
    if (books.closing.IsReadOnly() || PMessageBoxQuestion(u"Ska bokföringsorder markeras som exporterade?", u"&Ja;&Nej", 1) != 1)
        return;
    books.transactions.MarkAllExported();
    books.closing.SetModified();
}

void RefreshPages(const SieExportWindows& windows)
{
    if (windows.refreshPages)
        windows.refreshPages();
}

// A file that the disk would not take, as a full one, is told of with its reason: the user must make room or choose another place.
QString ExportStoppedText(int writeError)
{
    const QString stopped = u"Exporten avbruten."_s;
    return writeError > 0 ? Format(u"%s\n\n%s", stopped, SystemErrorText(writeError)) : stopped;
}

void Stamp(Books& books, EventStamp& stamp)
{
    stamp.when = Clock::Today().toString(u"yyyy-MM-dd");
    stamp.who = books.company.Signatur.GetText();
    books.closing.SetModified();
}

} // namespace

bool ConfirmUnbalancedTransactions(const Books& books, const SieExportWindows& windows)
{
    if (!HasUnbalancedTransaction(books))
        return true;
    enum Button { Ok = 1, Cancel, GoToCheck };
    const int answer = PMessageBoxWarning(u"Det finns någon transaktion som inte balanserar. Fortsätt med exporten ändå?",
                                          u"OK;Avbryt;Gå till vallkorskontrollen", Cancel, Cancel);
    if (answer == GoToCheck && windows.showClosingCheck)
        windows.showClosingCheck();
    return answer == Ok;
}

bool ExportSieFile(CBokfData& data, SieExportCommand command, const SieExportWindows& windows)
{
    Books& books = data.books;
    if (IsClosingTransactionBeingEdited(windows) || !ConfirmUnbalancedTransactions(books, windows) || !books.closing.isOpen)
        return false;
    const ExportKind kind = KindOf(command);
    const QString yearEnd = books.closing.ThisYear().end.ToStringFullYear();
    // Every export starts in the user's documents folder, where the printouts go, and not where the client's file was found, which
    // may be the client's own media.
    const QString folder = books.settings.GetDocumentsFolder();
    QString name = QStringLiteral("Vallkor.se");
    UnbookedTransactions unbooked = UnbookedTransactions::LeaveOut;
    if (command == SieExportCommand::BookkeepingOrders) {
        if (!HasOrdersToExport(books) || !AcceptWriteProtection(books))
            return false;
        name = Format(u"BokOrder_%s_%s.si", DefaultNameOwner(books), yearEnd);
        unbooked = UnbookedTransactions::Include;
    } else if (command == SieExportCommand::BalancesAndVouchers) {
        name = Format(u"%s_%s.se", DefaultNameOwner(books), yearEnd);
        const bool hasUnbooked = std::ranges::any_of(
            books.transactions.All(), [](const CTrans& transaction) { return transaction.status == TransStatus::NotToBeBooked; });
        if (hasUnbooked &&
            PMessageBoxQuestion(u"Vill du att verifikationer med status 'Bokföres ej' ska ingå i SIE4-filen?", u"&Ja;&Nej", 1) == 1)
            unbooked = UnbookedTransactions::Include;
    }

    const QString filter = Format(u"SIE-filer (%s)|%s|Alla filer (*.*)|*.*", kind.pattern, kind.pattern);
    const QString path = ChooseFileToSave(kind.title, filter, AppendPath(folder, name), kind.pattern.mid(2));
    if (path.isEmpty())
        return false;
    int voucherCount = 0;
    TakeLastWriteError();
    if (!CExpSIE(books).WriteFile(path, kind.kind, &voucherCount, unbooked)) {
        PMessageBoxWarning(ExportStoppedText(TakeLastWriteError()));
        RefreshPages(windows);
        return false;
    }
    if (command == SieExportCommand::BookkeepingOrders) {
        AskAndMarkExported(books);
        // Only a file that was written counts as an export on the start page.
        Stamp(books, books.closing.eventStamps.transactionsExportedToSie);
    }
    PMessageBoxInfo(ExportDoneText(kind.title, path, command == SieExportCommand::Balances ? -1 : voucherCount));
    RefreshPages(windows);
    return true;
}

QString ExportDoneText(QStringView title, const QString& path, int voucherCount)
{
    const QString held = voucherCount < 0    ? u"Kontoplan och saldon, inga verifikationer."_s
                         : voucherCount == 1 ? u"1 verifikation."_s
                                             : Format(u"%d verifikationer.", voucherCount);
    return Format(u"%s är klar.\n\nFilen: %s\n%s", title.toString(), QDir::toNativeSeparators(path), held);
}

bool ExportOrdersToAccountingProgram(CBokfData& data, const SieExportWindows& windows)
{
    Books& books = data.books;
    // A closing that goes to its bookkeeping through SIE files has no program to hand the orders to: the user may choose one.
    if (books.closing.accountingProgram == AccountingProgram::SieFiles &&
        (!data.accountingLink || !data.accountingLink->ChooseProgram(IAccountingLink::Offer::AllChoices)))
        return false;
    const AccountingProgram program = books.closing.accountingProgram;
    if (!IsAccountingProgramInstalled(data, program)) {
        PMessageBoxWarning(u"Det går inte att exportera en SIE-fil till det valda bokföringsprogrammet.");
        return false;
    }
    if (!ConfirmUnbalancedTransactions(books, windows) || IsClosingTransactionBeingEdited(windows) || !AcceptWriteProtection(books) ||
        !HasOrdersToExport(books))
        return false;
    const QString path = NewSieFileName(books);
    int voucherCount = 0;
    TakeLastWriteError();
    if (path.isEmpty() || !CExpSIE(books).WriteFile(path, SieExportKind::TransactionsToBook, &voucherCount)) {
        DeleteFileChecked(path);
        PMessageBoxWarning(ExportStoppedText(TakeLastWriteError()));
        return false;
    }
    if (program == AccountingProgram::Torvik && data.accountingLink->NeedsManualImport(program)) {
        // This version of the program reads the orders itself: they go to a file of the user's choice, and the exchange file stays.
        PMessageBox(u"I nästa dialog anger du var sie-filen ska sparas.\r\n\r\nDärefter startar du Kelvo Torvik och läser in filen.");
        ExportSieFile(data, SieExportCommand::BookkeepingOrders, windows);
        return true;
    }
    const bool handedOver = data.accountingLink->ImportOrders(program, path, voucherCount);
    if (handedOver)
        AskAndMarkExported(books);
    DeleteFileChecked(path);
    RemoveEmptyFolderTree(GetFolderOfPath(path));
    const QString programName = GetAccountingProgramName(program);
    if (!handedOver) {
        PMessageBoxWarning(Format(u"Exporten till %s misslyckades.", programName));
        RefreshPages(windows);
        return false;
    }
    PMessageBoxInfo(Format(u"Exporten till %s är klar.", programName));
    Stamp(books, books.closing.eventStamps.transactionsExportedToBookkeeping);
    RefreshPages(windows);
    return true;
}
