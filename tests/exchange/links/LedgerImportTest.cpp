/*
 * Tests how invoices are judged at the closing date and how an import turns the open ones into
 * ledger appendices. Small builders make the invoices, and StandInFetcher hands them to the real
 * import code through the virtual methods a source overrides. ImportLedgers then changes the
 * appendix tree of the example closing, where Ledgers finds the resulting blocks and Row reads
 * their cells as text. Several tests run one import after another on the same closing, so the
 * order of those steps matters.
 */
#include "exchange/links/LedgerImport.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/receivables/CustomerInvoices.h"
#include "blocks/forms/receivables/ReceivablesForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Amounts are given as text with a decimal comma, so "125,40" does not pass through a binary
// fraction.
CNum2 Kr(const char* text)
{
    return CNum2::FromText(QString::fromUtf8(text));
}

CPayment Paid(const char* date, const char* amount)
{
    return {CPDateEx(QString::fromLatin1(date)), Kr(amount)};
}

// The customer number is padded to three digits, so that sorting it as text follows the numbers:
// K002 comes before K010. Net, VAT and rounding are not set here; a test that looks at those
// columns fills them in itself.
CCustomerInvoice Customer(int number, const char* total, QList<CPayment> payments = {}, QChar type = u'f')
{
    CCustomerInvoice invoice;
    invoice.invoiceNumber = number;
    invoice.customerName = QStringLiteral("Kund %1").arg(number);
    invoice.customerNumber = QStringLiteral("K%1").arg(number, 3, 10, QChar(u'0'));
    invoice.invoiceDate = CPDateEx(2025, 11, 1);
    invoice.type = type;
    invoice.total = Kr(total);
    invoice.payments = std::move(payments);
    return invoice;
}

// The reference number and the ledger flag are both set because a supplier invoice lacking either
// of them is not counted as open.
CSupplierInvoice Supplier(int number, const char* total)
{
    CSupplierInvoice invoice;
    invoice.invoiceNumber = number;
    invoice.referenceNumber = number;
    invoice.ledgerInvoice = true;
    invoice.supplierName = QStringLiteral("Leverantör %1").arg(number);
    invoice.supplierNumber = QStringLiteral("L%1").arg(number);
    invoice.invoiceDate = CPDateEx(2025, 12, 1);
    invoice.total = Kr(total);
    return invoice;
}

// Payments up to this day reduce the open amount. Later ones leave it alone and only supply the
// paid date.
const CPDate closingDate(2025, 12, 31);

} // namespace

TEST(LedgerInvoices, OpenAtTheClosingDate)
{
    // The first invoice has 1000 - 400 = 600 open, and the payment in January gives its paid date.
    // The second is paid with 400 + 600 before the year ends. A credit of -500 stays open with its
    // sign, while a total of zero does not. The type is case-sensitive: "f" counts, but "F" is
    // refused.
    const struct {
        CCustomerInvoice invoice;
        bool open;
        const char* openAmount;
        const char* paidDate;
    } cases[] = {
        {Customer(1, "1000", {Paid("2025-12-10", "400"), Paid("2026-01-15", "600")}), true, "600,00", "2026-01-15"},
        {Customer(2, "1000", {Paid("2025-12-10", "400"), Paid("2025-12-20", "600")}), false, "", ""},
        {Customer(3, "-500", {}, u'k'), true, "-500,00", ""},
        {Customer(4, "0"), false, "", ""},
        {Customer(5, "100", {}, u'F'), false, "", ""},
    };
    // Each case is copied, because the evaluation writes its result into the invoice and the table
    // is const.
    for (auto [invoice, open, openAmount, paidDate] : cases) {
        EXPECT_EQ(invoice.EvaluateAtDate(closingDate), open) << invoice.invoiceNumber.ToText();
        EXPECT_EQ(invoice.included, open);
        if (open) {
            EXPECT_EQ(invoice.open.ToText(), QString::fromUtf8(openAmount));
            EXPECT_EQ(invoice.paidDate.HasDate() ? invoice.paidDate.ToString() : QString(), QString::fromLatin1(paidDate));
        }
    }
    CCustomerInvoice later = Customer(6, "100");
    later.invoiceDate = CPDateEx(2026, 1, 2);
    EXPECT_FALSE(later.EvaluateAtDate(closingDate)) << "dated after the closing date";
    CCustomerInvoice fromLedger = Customer(7, "100", {}, u'F');
    // The same type "F" that was refused above passes here, since the ledger flag and the
    // reference are set.
    fromLedger.ledgerInvoice = true;
    fromLedger.referenceNumber = 7;
    EXPECT_TRUE(fromLedger.EvaluateAtDate(closingDate)) << "a ledger invoice with a reference needs no type";

    CSupplierInvoice noReference = Supplier(8, "100");
    noReference.referenceNumber = 0;
    EXPECT_FALSE(noReference.EvaluateAtDate(closingDate));
    CSupplierInvoice notInLedger = Supplier(9, "100");
    notInLedger.ledgerInvoice = false;
    EXPECT_FALSE(notInLedger.EvaluateAtDate(closingDate));
    EXPECT_TRUE(Supplier(10, "100").EvaluateAtDate(closingDate));
}

TEST(LedgerInvoices, SortByCustomerThenInvoiceNumberAndCopyWithoutPayments)
{
    // Giving b the customer number of a, K012, leaves the invoice numbers 12 and 11 to decide
    // between them. K001 sorts ahead of both, and a null pointer sorts before an invoice.
    CCustomerInvoice a = Customer(12, "1"), b = Customer(11, "1"), c = Customer(1, "1");
    b.customerNumber = a.customerNumber;
    EXPECT_GT(CompareCustomerInvoices(&a, &b), 0);
    EXPECT_LT(CompareCustomerInvoices(&b, &a), 0);
    EXPECT_LT(CompareCustomerInvoices(&c, &a), 0);
    EXPECT_EQ(CompareCustomerInvoices(nullptr, &a), -1);

    CCustomerInvoice paid = Customer(1, "1000", {Paid("2025-12-10", "400")});
    paid.EvaluateAtDate(closingDate);
    CCustomerInvoice copy;
    // Assigned in a statement of its own, because an initialisation would use the copy constructor
    // instead. The payments are dropped, but the result of the evaluation, 1000 - 400 = 600, is
    // kept.
    copy = paid;
    EXPECT_TRUE(copy.payments.isEmpty());
    EXPECT_TRUE(copy.included);
    EXPECT_EQ(copy.open, Kr("600"));

    CSupplierInvoice withRows = Supplier(1, "1");
    withRows.rows = {CSupplierInvoiceRow{}, CSupplierInvoiceRow{}};
    CSupplierInvoice target = Supplier(2, "1");
    target.rows = {CSupplierInvoiceRow{}};
    // Assignment does not clear the rows already there: one row plus two gives three. Assign to a
    // fresh invoice where only the source's rows are wanted.
    target = withRows;
    EXPECT_EQ(target.rows.size(), 3) << "the rows are appended";
}

namespace {

// Hands over the invoices it was given, and records what the import asked of it.
class StandInFetcher : public CGetInvoicesFromAccounting {
public:
    StandInFetcher(CBokfData& data, bool customers, bool suppliers, bool extended)
        : CGetInvoicesFromAccounting(data, customers, suppliers), extended(extended)
    {}

    // The reads are counted, so a test can show that a ledger that was not ticked is not fetched,
    // and that several accounts need only one read.
    bool GetCustomerInvoices(QList<CCustomerInvoice>& invoices) override
    {
        ++customerReads;
        invoices = customerInvoices;
        return true;
    }
    bool GetSupplierInvoices(QList<CSupplierInvoice>& invoices) override
    {
        invoices = supplierInvoices;
        return true;
    }
    // An empty text means that the source could be opened. Other texts are handed to the import as
    // the reason for the failure.
    bool Open(QString& error) override
    {
        error = openError;
        return openError.isEmpty();
    }
    // Decides how invoices are placed: with true they all go to the one receivables account, with
    // false the account text of each invoice is used.
    bool SupportsExtendedImport() const override { return extended; }
    QString GetProgramName() const override { return QStringLiteral("Kelvo Torvik"); }

    QList<CCustomerInvoice> customerInvoices;
    QList<CSupplierInvoice> supplierInvoices;
    QString openError;
    int customerReads = 0;
    bool extended;
};

class LedgerImport : public testing::Test {
protected:
    LedgerImport() { RegisterReceivablesForms(); }

    // The blocks belong to the appendix tree. An import may remove them, so call this again after
    // each import instead of keeping the pointers.
    std::vector<VatInvoiceList*> Ledgers(BlockKind kind) const
    {
        std::vector<VatInvoiceList*> found;
        for (CBilageNodeInfo* node = data.appendixTree.GetFirst(); node; node = data.appendixTree.GetNext(node))
            if (node->blockKind == kind && node->GetBlock())
                found.push_back(dynamic_cast<VatInvoiceList*>(node->GetBlock()));
        return found;
    }

    ExampleClosing data;
};

// Name | number | invoice date | paid date | net | VAT | rounding | open amount of a row.
QString Row(const VatInvoiceList& block, int row, bool supplier = false)
{
    // The supplier form numbers its columns differently, with the paid date at 1800 and the VAT at
    // 1300. Listing the cells in this order lets both forms be compared in the same pattern. The
    // row is added to the number of the column, so row 1 has its name in cell 1001.
    if (supplier)
        return ShownCells(block, {CellId(1000 + row), CellId(1100 + row), CellId(1800 + row), CellId(1600 + row), CellId(1200 + row),
                                  CellId(1300 + row), CellId(1700 + row), CellId(1400 + row)});
    return ShownCells(block, {CellId(1000 + row), CellId(1100 + row), CellId(1200 + row), CellId(1250 + row), CellId(1300 + row),
                              CellId(1400 + row), CellId(1450 + row), CellId(1500 + row)});
}

} // namespace

TEST_F(LedgerImport, ExtendedSourcePutsEveryInvoiceOnTheReceivablesAccount)
{
    StandInFetcher fetcher(data, true, true, true);
    // The parts add up to the total: 1000 + 250 + 0 = 1250. With nothing paid, all of them are
    // shown in the row.
    CCustomerInvoice whole = Customer(2, "1250");
    whole.net = Kr("1000");
    whole.vat = Kr("250");
    whole.rounding = Kr("0");
    CCustomerInvoice part = Customer(1, "1000", {Paid("2025-12-10", "400"), Paid("2026-01-15", "600")});
    part.net = Kr("800");
    part.vat = Kr("200");
    CCustomerInvoice closed = Customer(3, "100", {Paid("2025-12-01", "100")});
    // A paid invoice must not bring a ledger for 1511 into being, and in an extended import the
    // account text would not count anyway.
    closed.accountText = QStringLiteral("1511");
    fetcher.customerInvoices = {whole, part, closed};

    CSupplierInvoice split = Supplier(7, "125,40");
    // The amounts are recognised by kind and text, not by position: K is the net 100, M the VAT
    // 25, S the total with its sign turned, and the rounding of 0,40 is known by its text.
    // Together they make 100 + 25 + 0,40 = 125,40.
    split.rows = {{.amount = Kr("25"), .kind = u'M'},
                  {.amount = Kr("0,40"), .text = QStringLiteral("ÖRESUTJÄMNING")},
                  {.amount = Kr("-125,40"), .kind = u'S'},
                  {.amount = Kr("100"), .kind = u'K'}};
    CSupplierInvoice partly = split;
    partly.invoiceNumber = 8;
    // This leaves 125,40 - 0,40 = 125,00 open. The split no longer fits what remains, so the net,
    // VAT and rounding cells stay blank.
    partly.payments = {Paid("2025-12-15", "0,40")};
    fetcher.supplierInvoices = {split, partly};

    QString error;
    ASSERT_TRUE(fetcher.ImportLedgers(error)) << error;
    EXPECT_EQ(User().LastText(), "Import från Kelvo Torvik klar");
    EXPECT_EQ(User().progressTexts.value(0), "Hämtar kund- och levreskontra från\nKelvo Torvik ...");

    const std::vector<VatInvoiceList*> customers = Ledgers(BlockKind::Blk006);
    ASSERT_EQ(customers.size(), 1u);
    const VatInvoiceList& receivables = *customers[0];
    EXPECT_EQ(receivables.GetAccount(), 1510);
    EXPECT_TRUE(receivables.CanImportFromAccounting());
    // Handed over as the second invoice but shown first, because the rows are sorted by customer
    // number. What is open is 1000 - 400.
    EXPECT_EQ(Row(receivables, 0), "Kund 1|1|2025-11-01|2026-01-15||||600,00") << "paid in part: no VAT split";
    // Thousands are separated by a no-break space, which an ordinary space in the expected text
    // would not match.
    EXPECT_EQ(Row(receivables, 1), u"Kund 2|2|2025-11-01||1\u00A0000,00|250,00|0,00|1\u00A0250,00");
    EXPECT_EQ(ShownCells(receivables, {1002}), "") << "the paid invoice is left out";

    const std::vector<VatInvoiceList*> suppliers = Ledgers(BlockKind::Blk031);
    ASSERT_EQ(suppliers.size(), 1u);
    EXPECT_EQ(suppliers[0]->GetAccount(), 2440);
    EXPECT_EQ(Row(*suppliers[0], 0, true), "Leverantör 7|7|2025-12-01||100,00|25,00|0,40|125,40");
    EXPECT_EQ(Row(*suppliers[0], 1, true), "Leverantör 7|8|2025-12-01|||||125,00");
    EXPECT_TRUE(data.books.closing.IsModified());
}

TEST_F(LedgerImport, GroupsByAccountTextInTheOrderOfTheLedger)
{
    StandInFetcher fetcher(data, true, false, false);
    CCustomerInvoice second = Customer(1, "200");
    // The account is the number at the start of the text, so the words and the 2 after it are
    // ignored. Text without a leading number, such as the third invoice's, gives account 0 and the
    // message about it.
    second.accountText = QStringLiteral("1511 Kundfordringar 2");
    CCustomerInvoice first = Customer(2, "100");
    first.accountText = QStringLiteral(" 1510"); // read as the C library reads a number
    CCustomerInvoice unknown = Customer(3, "50");
    unknown.accountText = QStringLiteral("Kunder");
    fetcher.customerInvoices = {second, first, unknown};
    data.books.accounts.FindOrAddAccount(1511).BASKONTO = 1510;

    QString error;
    ASSERT_TRUE(fetcher.ImportLedgers(error));
    EXPECT_EQ(User().Texts(), (QStringList{"Konto 0 fanns inte på någon huvudbilaga.", "Import från Kelvo Torvik klar"}));
    const std::vector<VatInvoiceList*> customers = Ledgers(BlockKind::Blk006);
    ASSERT_EQ(customers.size(), 2u);
    // Comparing the sum leaves it open which of the two ledgers comes first in the tree.
    EXPECT_EQ(customers[0]->GetAccount() + customers[1]->GetAccount(), 1510 + 1511);
    EXPECT_EQ(fetcher.customerReads, 1);
}

TEST_F(LedgerImport, ReplacesOnlyTheTickedLedgerAndKeepsAllOnCancel)
{
    // The appendix page opens wherever the import changed the list of appendices.
    int shown = 0;
    const auto show = [&shown] { ++shown; };
    StandInFetcher both(data, true, true, true);
    both.customerInvoices = {Customer(1, "100")};
    both.supplierInvoices = {Supplier(2, "50")};
    both.showAppendices = show;
    QString error;
    ASSERT_TRUE(both.ImportLedgers(error));
    ASSERT_EQ(Ledgers(BlockKind::Blk006).size(), 1u);
    // Two ledgers were added, yet the page is opened once for the whole import.
    EXPECT_EQ(shown, 1);

    // The user cancels once the invoices have been read: the earlier appendices stay.
    StandInFetcher cancelled(data, true, true, true);
    cancelled.customerInvoices = {Customer(5, "100")};
    cancelled.showAppendices = show;
    // Cancelling this late tests that nothing is removed before the reading is over. Had the old
    // appendices gone first, the two ledgers checked below would be missing.
    User().CancelProgressAfter(3);
    EXPECT_FALSE(cancelled.ImportLedgers(error));
    EXPECT_EQ(error, "Hämtningen avbröts.");
    EXPECT_EQ(Ledgers(BlockKind::Blk006).size(), 1u);
    EXPECT_EQ(Ledgers(BlockKind::Blk031).size(), 1u);
    // The setting stays in force for later imports, so it is raised far above the number of
    // progress steps they need.
    User().CancelProgressAfter(1000);

    // This source has no supplier invoices at all. Importing the ticked ledger still replaces the
    // old one, so the supplier appendix disappears and the page is opened for the second time.
    StandInFetcher suppliersOnly(data, false, true, true);
    suppliersOnly.showAppendices = show;
    ASSERT_TRUE(suppliersOnly.ImportLedgers(error));
    EXPECT_EQ(User().progressTexts.last(), "Hämtar levreskontra från\nKelvo Torvik ...");
    EXPECT_EQ(suppliersOnly.customerReads, 0);
    EXPECT_EQ(Ledgers(BlockKind::Blk006).size(), 1u) << "the customer ledger was not ticked";
    EXPECT_TRUE(Ledgers(BlockKind::Blk031).empty()) << "no supplier invoice was open, but the old appendix went";
    // By now there is no supplier ledger left to remove and no invoice to add, so the count must
    // stay at two.
    StandInFetcher unchanged(data, false, true, true);
    unchanged.showAppendices = show;
    ASSERT_TRUE(unchanged.ImportLedgers(error));
    EXPECT_EQ(shown, 2) << "the cancelled import and the one that changed nothing leave the page as it is";
}

// Before a new import the user sees the ledgers that go, by their titles as written, in the window and on paper: an at sign, as in
// an e-mail address, was read as a code of the print engine, where "@f" set the rest in bold without its "f" and "@p" ended the page.
TEST_F(LedgerImport, ListsTheLedgersToBeRemovedAsTheirTitlesAreWritten)
{
    StandInFetcher both(data, true, true, true);
    both.customerInvoices = {Customer(1, "100")};
    both.supplierInvoices = {Supplier(2, "50")};
    QString error;
    // This import creates the two appendices that are to be renamed and then listed for removal.
    ASSERT_TRUE(both.ImportLedgers(error));
    const struct {
        BlockKind kind;
        QString title;
    } cases[] = {{BlockKind::Blk006, QStringLiteral("Kundreskontra kund@foretag.se")},
                 {BlockKind::Blk031, QStringLiteral("Leverantörer @p Storbanken")}};
    QStringList listed;
    for (const auto& [kind, title] : cases) {
        for (CBilageNodeInfo* node = data.appendixTree.GetFirst(); node; node = data.appendixTree.GetNext(node)) {
            if (node->blockKind == kind && node->GetBlock()) {
                node->text = title;
                // The expected line is put together from the appendix number and the new title, so
                // the test does not depend on which numbers the import gave out.
                listed << node->GetBlock()->GetAppendixNumberText() + u' ' + title;
            }
        }
    }
    // Without this check an empty list would let the loop at the end pass without comparing
    // anything.
    ASSERT_EQ(listed.size(), 2);
    // Has to exist before the confirmation is asked for, since it catches the text dialog that
    // would otherwise be shown.
    const FakePrintHost host;
    ConfirmLedgerAppendixRemoval(data, true, true);
    ASSERT_EQ(host.textDialogs.size(), 1u);
    const QStringList printed = PrintedLogLines(host.textDialogs[0].text);
    for (const QString& line : listed)
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.join(u'\n').toStdString();
}

TEST_F(LedgerImport, FailingSourceChangesNothing)
{
    StandInFetcher failing(data, true, true, true);
    failing.openError = QStringLiteral("Importen från Kelvo Pallas avbröts");
    QString error;
    EXPECT_FALSE(failing.ImportLedgers(error));
    EXPECT_EQ(error, "Importen från Kelvo Pallas avbröts");
    // A single space is still a failure, not the empty text that means success, and it must reach
    // the caller unchanged. In neither case does the import show a message of its own.
    failing.openError = QStringLiteral(" ");
    EXPECT_FALSE(failing.ImportLedgers(error));
    EXPECT_EQ(error, " ");
    EXPECT_TRUE(User().Texts().isEmpty());
    EXPECT_TRUE(Ledgers(BlockKind::Blk006).empty());
}

TEST_F(LedgerImport, ThirtySixInvoicesSkipTheCarryOverRowOfTheSecondPage)
{
    StandInFetcher fetcher(data, true, false, true);
    // One invoice more than the first page holds. The padded customer numbers keep them in the
    // order 1 to 36.
    for (int number = 1; number <= 36; ++number)
        fetcher.customerInvoices.append(Customer(number, "10"));
    QString error;
    ASSERT_TRUE(fetcher.ImportLedgers(error));
    // The vector is gone after this line, but the block it pointed to stays in the appendix tree,
    // so the reference holds.
    const VatInvoiceList& block = *Ledgers(BlockKind::Blk006).at(0);
    ASSERT_EQ(block.GetPageCount(), 2);
    // Rows count from zero, so cell 1034 is row 35, the last on the first page.
    EXPECT_EQ(ShownCells(block, {1034}), "Kund 35");
    // Cells on the second page are moved up by idsPerPage. Its row 0 is kept for the amount
    // carried over, so invoice 36 stands in row 1, with the name in 1001 and the open amount in
    // 1501.
    EXPECT_EQ(ShownCells(block, {idsPerPage + 1001, idsPerPage + 1501}), "Kund 36|10,00");
}
