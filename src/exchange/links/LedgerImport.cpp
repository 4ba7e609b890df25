/*
 * Fetches customer and supplier invoices from an accounting program and turns them into appendices
 * of the closing. ImportLedgers runs the job in a fixed order: read, evaluate at the period's end,
 * remove the earlier imported appendices, create new ones, renumber. Both ledgers go through the
 * same templates, CreateAppendices and FillLedgerAppendix; base account, block kind and the
 * overloads of SplitOf, RowOf and Before make the difference. ConfirmLedgerAppendixRemoval lists
 * the appendices concerned with the same test that the removal uses.
 */
#include "exchange/links/LedgerImport.h"

#include "Util/PUtil/print/LogMessage.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Wildcard.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/cells/CellIds.h"
#include "blocks/forms/receivables/CustomerInvoices.h"
#include "closing/model/AccountNumbers.h"
#include "closing/store/BokfData.h"

#include <algorithm>

namespace {

constexpr int customerBaseAccount = 1510, supplierBaseAccount = 2440;
constexpr QStringView customerTitle = u"Kundfordringar m momsspec", supplierTitle = u"Leverantörsskuld m momsspec";
constexpr QStringView fallbackError = u"Det blev fel i hämtningen av leverantörsfakturor. Inga nya utlägg har lagts till.";
constexpr QStringView cancelledError = u"Hämtningen avbröts.";
constexpr QStringView noMainAppendix = u"Konto %d fanns inte på någon huvudbilaga.";
constexpr int removalDialog = 707, removalHelp = 33089;

QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToString() : QString();
}

// Shared by the removal and its confirmation, so that the list shown and the appendices deleted
// agree; a change here alters both.
bool IsImportedLedger(const CBilageNodeInfo& node, const CBlkData2& block, bool customers, bool suppliers)
{
    if (node.kind != NodeKind::Document || node.appendixType != AppendixType::Sub || !block.CanImportFromAccounting())
        return false;
    return (node.blockKind == BlockKind::Blk006 && customers) || (node.blockKind == BlockKind::Blk031 && suppliers);
}

// Net, VAT and rounding of one appendix row; all three stay empty unless the invoice splits them.
struct VatSplit {
    CNum2 net = CNum2::Empty();
    CNum2 vat = CNum2::Empty();
    CNum2 rounding = CNum2::Empty();

    CNum2 Sum() const
    {
        CNum2 sum;
        net.Add(vat, sum);
        sum.Add(rounding, sum);
        return sum;
    }
};

// The split describes the whole invoice, so it is used only while the open amount equals the
// total. Without the extended import the parts must also add up to it: net 100 and VAT 25 pass for
// an open amount of 125, but for 126 all three stay empty.
VatSplit SplitOf(const CCustomerInvoice& invoice, bool extended)
{
    VatSplit split;
    const bool differs = !extended && VatSplit{invoice.net, invoice.vat, invoice.rounding}.Sum() != invoice.open;
    if (invoice.open == invoice.total && (extended || !differs))
        split = {invoice.net, invoice.vat, invoice.rounding};
    return split;
}

bool IsRoundingRow(const QString& text)
{
    return !text.isEmpty() && FindWildcard(u"Öresutjämning", text) >= 0;
}

VatSplit SplitOf(const CSupplierInvoice& invoice, bool extended)
{
    VatSplit split;
    if (!(invoice.open == invoice.total) || invoice.rows.isEmpty())
        return split;
    // Rows of 1000, an "M" row of 250 and a row "Öresutjämning" of 0.50 give net 1000, VAT 250 and
    // rounding 0.50. The text is tested before the kind "S", so an "S" row is left out unless its
    // text marks it as rounding.
    for (const CSupplierInvoiceRow& row : invoice.rows) {
        if (row.kind == u'M')
            split.vat += row.amount;
        else if (IsRoundingRow(row.text))
            split.rounding += row.amount;
        else if (row.kind != u'S')
            split.net += row.amount;
    }
    // A split that does not add up is dropped whole; the row then shows the gross amount alone.
    if (!extended && split.Sum() != invoice.open)
        split = {};
    return split;
}

ImportedInvoice RowOf(const CCustomerInvoice& invoice, const VatSplit& split)
{
    // Gross is the open amount and not the total, so a partly paid invoice comes in with what is
    // left and, through SplitOf, without net and VAT.
    return {.customer = invoice.customerName,
            .number = invoice.invoiceNumber,
            .invoiceDate = DateText(invoice.invoiceDate),
            .dueDate = DateText(invoice.paidDate),
            .net = split.net,
            .vat = split.vat,
            .rounding = split.rounding,
            .gross = invoice.open};
}

ImportedInvoice RowOf(const CSupplierInvoice& invoice, const VatSplit& split)
{
    return {.customer = invoice.supplierName,
            .number = invoice.invoiceNumber,
            .numberText = InvoiceNumberKey(invoice.invoiceNumber),
            .invoiceDate = DateText(invoice.invoiceDate),
            .dueDate = DateText(invoice.paidDate),
            .net = split.net,
            .vat = split.vat,
            .rounding = split.rounding,
            .gross = invoice.open};
}

// Strictly less, as std::sort requires: answering true for equal invoices would be undefined
// behaviour.
bool Before(const CCustomerInvoice& a, const CCustomerInvoice& b)
{
    return CompareCustomerInvoices(&a, &b) < 0;
}

bool Before(const CSupplierInvoice& a, const CSupplierInvoice& b)
{
    return CompareSupplierInvoices(&a, &b) < 0;
}

// Writes the included invoices in their order, and answers how many.
template <class Invoice>
int WriteRows(VatInvoiceList& block, const QList<Invoice>& invoices, bool extended)
{
    // The order is kept apart from the records, whose assignment leaves out payments and appends rows.
    std::vector<const Invoice*> sorted;
    for (const Invoice& invoice : std::as_const(invoices))
        sorted.push_back(&invoice);
    // The sort is not stable, so invoices that compare equal may come out in either order.
    std::sort(sorted.begin(), sorted.end(), [](const Invoice* a, const Invoice* b) { return Before(*a, *b); });
    int row = 0, written = 0;
    for (const Invoice* invoice : sorted) {
        if (!invoice->included)
            continue;
        // A true answer means that the invoice took two rows. Three invoices, one of them with two
        // rows, move row to 4 while written, which counts invoices, becomes 3.
        row += block.PutImportedInvoiceRow(row, RowOf(*invoice, SplitOf(*invoice, extended))) ? 2 : 1;
        ++written;
    }
    return written;
}

} // namespace

template <class Invoice>
QList<Invoice>& InvoiceGroups<Invoice>::FindOrAddGroup(const Invoice& invoice)
{
    // Texts and groups are parallel lists, matched by index, and must grow together. The returned
    // reference is good only until the next group is added, since that may move the groups in
    // memory.
    const qsizetype index = accountTexts.indexOf(invoice.accountText);
    if (index >= 0)
        return groups[index];
    accountTexts.append(invoice.accountText);
    return groups.emplace_back();
}

// The member template is defined in this source file, so these instantiations are what other
// sources can link against.
template class InvoiceGroups<CCustomerInvoice>;
template class InvoiceGroups<CSupplierInvoice>;

// The leading number of the text as the C library reads it, blanks and a sign before it included; 0 when the text begins with none.
int AccountOfText(const QString& accountText)
{
    return LeadingNumber(accountText);
}

CGetInvoicesFromAccounting::CGetInvoicesFromAccounting(CBokfData& closingData, bool withCustomers, bool withSuppliers)
    : customers(withCustomers), suppliers(withSuppliers), data(closingData)
{}

bool CGetInvoicesFromAccounting::ImportLedgers(QString& error)
{
    const WaitCursor waitCursor;
    error.clear();
    QList<CCustomerInvoice> customerInvoices;
    QList<CSupplierInvoice> supplierInvoices;
    const QString text = customers && suppliers ? QStringLiteral("Hämtar kund- och levreskontra från\n%s ...")
                         : customers            ? QStringLiteral("Hämtar kundreskontra från\n%s ...")
                                                : QStringLiteral("Hämtar levreskontra från\n%s ...");
    // The lambda gives the progress display a scope of its own: it is gone before the closing
    // message is shown, whichever return ends the work.
    bool succeeded = [&] {
        Progress progress(Format(text, GetProgramName()));
        // Sets the error itself, so the fallback text after the lambda does not replace the
        // message about the cancelling.
        const auto cancelled = [&] {
            if (progress.Continue())
                return false;
            error = cancelledError.toString();
            return true;
        };
        if (cancelled() || !Open(error))
            return false;
        // The readers take no error argument; when one fails with the error still empty, the
        // fallback text below is used.
        if (customers && (!GetCustomerInvoices(customerInvoices) || cancelled()))
            return false;
        if (suppliers && (!GetSupplierInvoices(supplierInvoices) || cancelled()))
            return false;
        const CPDate closingDate = data.books.closing.ThisYear().periodEnd;
        bool anyCustomer = false, anySupplier = false;
        if (customers) {
            // The |= evaluates every invoice. A short-circuiting || with the call on its right
            // would stop evaluating after the first hit.
            for (CCustomerInvoice& invoice : customerInvoices)
                anyCustomer |= invoice.EvaluateAtDate(closingDate);
            if (cancelled())
                return false;
        }
        if (suppliers) {
            for (CSupplierInvoice& invoice : supplierInvoices)
                anySupplier |= invoice.EvaluateAtDate(closingDate);
            if (cancelled())
                return false;
        }
        // The earlier appendices go only after the last chance to cancel, so that a cancelled import leaves the closing as it was.
        bool treeChanged = RemoveImportedAppendices();
        // When no invoice counts at the closing date, no new appendix is made, yet the earlier one
        // has already been removed.
        if (anyCustomer) {
            CreateCustomerAppendices(customerInvoices);
            treeChanged = true;
        }
        if (anySupplier) {
            CreateSupplierAppendices(supplierInvoices);
            treeChanged = true;
        }
        // Renumbering waits until both deletions and additions are done, so it runs once and over
        // the final tree; the callback is optional.
        if (treeChanged) {
            data.appendixTree.RenumberAppendices();
            if (showAppendices)
                showAppendices();
        }
        return true;
    }();
    if (!succeeded && error.isEmpty())
        error = fallbackError.toString();
    if (succeeded)
        PMessageBoxInfo(Format(u"Import från %s klar", GetProgramName()));
    return succeeded;
}

bool CGetInvoicesFromAccounting::RemoveImportedAppendices()
{
    bool removed = false;
    CBilageTreeNodePtrList& tree = data.appendixTree;
    // The loop has no step of its own, because a deleted node must not be asked for its successor:
    // DeleteAppendixNode answers the node to go on with.
    for (CBilageNodeInfo* node = tree.GetFirst(); node;) {
        CBlkData2* block = node->GetBlock();
        if (!block || !IsImportedLedger(*node, *block, customers, suppliers)) {
            node = tree.GetNext(node);
            continue;
        }
        // Must come before the deletion, while the block can still be reached through its node.
        block->RefreshLinkedTexts();
        node = tree.DeleteAppendixNode(*node);
        removed = true;
    }
    return removed;
}

int CGetInvoicesFromAccounting::FirstAccountOfBaseAccount(int baseAccount) const
{
    const CKontoHanterare& accounts = data.books.accounts;
    // The first match in the order of the account list wins. Without a match the base account's
    // own number is used, 1510 for customers and 2440 for suppliers.
    for (int position = 0; position < accounts.GetCount(); ++position)
        if (const CKonto* account = accounts.GetAccount(position); account->BASKONTO == baseAccount)
            return account->KONTONR;
    return baseAccount;
}

CBilageNodeInfo* CGetInvoicesFromAccounting::FindMainAppendixNodeOfAccount(int account) const
{
    // An account that is unknown or has no base account is looked up by its own number. An account
    // 1515 with base account 1510 thus leads to the statement row of 1510.
    const CKonto* known = data.books.accounts.FindAccount(account);
    const int baseAccount = known && known->GetEffectiveBaseAccount() ? known->GetEffectiveBaseAccount() : account;
    const StatementRow* row = data.statements.FindRowForAccount(baseAccount);
    // Null means either no statement row or no appendix node for it; the caller gives the same
    // warning for both.
    return row ? data.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
}

void CGetInvoicesFromAccounting::CreateCustomerAppendices(QList<CCustomerInvoice>& invoices)
{
    CreateAppendices(invoices, customerBaseAccount, &CGetInvoicesFromAccounting::FillCustomerLedgerAppendix);
}

void CGetInvoicesFromAccounting::CreateSupplierAppendices(QList<CSupplierInvoice>& invoices)
{
    CreateAppendices(invoices, supplierBaseAccount, &CGetInvoicesFromAccounting::FillSupplierLedgerAppendix);
}

template <class Invoice>
void CGetInvoicesFromAccounting::CreateAppendices(QList<Invoice>& invoices, int baseAccount,
                                                  bool (CGetInvoicesFromAccounting::*fill)(QList<Invoice>&, int, bool))
{
    // The extended import puts all invoices of a ledger into one appendix, on the first account
    // with the base account. Otherwise there is one appendix per account text: "1510 A", "1515 B"
    // and "1510 A" again give two, on accounts 1510 and 1515.
    if (SupportsExtendedImport()) {
        (this->*fill)(invoices, FirstAccountOfBaseAccount(baseAccount), true);
        return;
    }
    InvoiceGroups<Invoice> groups;
    for (const Invoice& invoice : std::as_const(invoices))
        groups.FindOrAddGroup(invoice).append(invoice);
    // A group whose account has no main appendix gets its warning, and the loop goes on with the
    // next group.
    for (qsizetype group = 0; group < groups.Groups().size(); ++group)
        (this->*fill)(groups.Groups()[group], AccountOfText(groups.AccountTexts()[group]), false);
}

namespace {

VatInvoiceList* CreateLedgerAppendix(CBokfData& data, CBilageNodeInfo& main, BlockKind kind, QStringView code, QStringView title,
                                     int account)
{
    CBilageNodeInfo& node = data.appendixTree.AddSubAppendix(main, title.toString(), kind, code.toString());
    node.appendixType = AppendixType::Sub;
    // The cast yields null when the node has no block or one of another type, and the account cell
    // is then not touched.
    auto* block = dynamic_cast<VatInvoiceList*>(node.GetBlock());
    if (!block)
        return nullptr;
    // The account has to be in its cell before the check and the header refresh that follow.
    block->Int(HeaderCell::Account) = account;
    block->CheckAccountCell(HeaderCell::Account);
    block->RefreshHeader();
    return block;
}

template <class Invoice>
void FinishLedgerAppendix(VatInvoiceList& block, QList<Invoice>& invoices, bool extended)
{
    const int written = WriteRows(block, invoices, extended);
    // The flag is set even when no invoice was included; only the refresh of the import state
    // depends on written rows.
    block.SetImportedFlag(true);
    if (written > 0)
        block.RefreshImportState();
    block.SetModified();
}

} // namespace

bool CGetInvoicesFromAccounting::FillCustomerLedgerAppendix(QList<CCustomerInvoice>& invoices, int account, bool extended)
{
    return FillLedgerAppendix(invoices, account, extended, BlockKind::Blk006);
}

bool CGetInvoicesFromAccounting::FillSupplierLedgerAppendix(QList<CSupplierInvoice>& invoices, int account, bool extended)
{
    return FillLedgerAppendix(invoices, account, extended, BlockKind::Blk031);
}

template <class Invoice>
bool CGetInvoicesFromAccounting::FillLedgerAppendix(QList<Invoice>& invoices, int account, bool extended, BlockKind kind)
{
    // Looked up before anything is created, so a missing main appendix leaves the tree as it was.
    CBilageNodeInfo* main = FindMainAppendixNodeOfAccount(account);
    if (!main) {
        PMessageBoxWarning(Format(noMainAppendix, account));
        return false;
    }
    // The kind settles code and title together: Blk006 goes with "006" and the customer title, and
    // Blk031, the other kind passed in, with "031" and the supplier title.
    const bool customerLedger = kind == BlockKind::Blk006;
    VatInvoiceList* block =
        CreateLedgerAppendix(data, *main, kind, customerLedger ? u"006" : u"031", customerLedger ? customerTitle : supplierTitle, account);
    if (!block)
        return false;
    FinishLedgerAppendix(*block, invoices, extended);
    return true;
}

bool ConfirmLedgerAppendixRemoval(CBokfData& data, bool customers, bool suppliers)
{
    CLogMessage log;
    const CBilageTreeNodePtrList& tree = data.appendixTree;
    // Walks the tree without changing it; the title is escaped so that markup characters in it are
    // shown as plain text.
    for (CBilageNodeInfo* node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (const CBlkData2* block = node->GetBlock(); block && IsImportedLedger(*node, *block, customers, suppliers))
            log.AddLine(EscapeMarkup(Format(u"%s %s", block->GetAppendixNumberText(), node->text)));
    // With nothing to remove, the answer is yes without a dialog; otherwise the dialog's result
    // decides.
    if (log.GetCount() == 0)
        return true;
    log.title = QStringLiteral("Kelvo Vallkor");
    log.header = QStringLiteral("Bilagor som kommer att tas bort vid import från Kelvo Torvik/Pallas");
    return log.ShowDialogOn(removalDialog, removalHelp);
}
