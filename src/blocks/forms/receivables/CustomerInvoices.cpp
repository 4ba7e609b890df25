/*
 * Builds the invoice lists from tables of cell ids, so that customer and supplier lists share
 * their code and differ in numbering. In the lists with VAT each page also has a hidden import
 * flag and note; the first page's flag decides for the list and is copied to the others. An import
 * places its invoices with PutImportedInvoiceRow and ends with RefreshImportState, which links and
 * sums the pages. The flag has to be set before that last call for the note to show then. Editing
 * an imported list asks first and then drops the flag.
 */
#include "blocks/forms/receivables/CustomerInvoices.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/arithmetic/RowRules.h"

#include <numeric>

namespace {

constexpr int rows = 35;

// Each column id is that of row 0, and the row is added to it: gross runs from 1500 to 1534. A
// column therefore needs 35 free ids before the next one starts.
constexpr VatInvoiceIds customerIds{.names = 1000,
                                    .numbers = 1100,
                                    .invoiceDates = 1200,
                                    .dueDates = 1250,
                                    .net = 1300,
                                    .vat = 1400,
                                    .roundings = 1450,
                                    .gross = 1500,
                                    .sumCaption = 1590,
                                    .netSum = 1600,
                                    .vatSum = 1610,
                                    .roundingSum = 1615,
                                    .grossSum = 1620,
                                    .numberLength = cell::usualTextLength};
// The same number can mean another column than in the customer list: 1200 is the net amount here
// and the invoice date there. Shared code must go through the ids, never through a fixed number.
constexpr VatInvoiceIds supplierIds{.names = 1000,
                                    .numbers = 1100,
                                    .invoiceDates = 1800,
                                    .dueDates = 1600,
                                    .net = 1200,
                                    .vat = 1300,
                                    .roundings = 1700,
                                    .gross = 1400,
                                    .sumCaption = 1490,
                                    .netSum = 1500,
                                    .vatSum = 1510,
                                    .roundingSum = 1530,
                                    .grossSum = 1520,
                                    .numberLength = 20};
enum : CellId { ImportFlag = 16000, ImportNote = 16010 };

struct GrossInvoiceIds {
    CellId names, numbers, invoiceDates, dueDates, gross, sumCaption, grossSum;
};
constexpr GrossInvoiceIds customerGrossIds{1000, 1100, 1200, 1500, 1300, 1390, 1400};
constexpr GrossInvoiceIds supplierGrossIds{1000, 1100, noCell, 1400, 1200, 1280, 1300};

ListLayout GrossInvoiceLayout(const GrossInvoiceIds& ids)
{
    std::vector<CellSpec> columns{cell::Text(ids.names).ClearedAtNewYear(), cell::Text(ids.numbers, 20).ClearedAtNewYear()};
    // The supplier list has no invoice date; noCell leaves the column out.
    if (ids.invoiceDates != noCell)
        columns.push_back(cell::Date(ids.invoiceDates).ClearedAtNewYear());
    columns.push_back(cell::Date(ids.dueDates).ClearedAtNewYear());
    columns.push_back(cell::Amount(ids.gross).ClearedAtNewYear());
    return {.columns = columns,
            .captionColumn = ids.names,
            .sumCaption = ids.sumCaption,
            .sums = {{ids.gross, cell::Amount(ids.grossSum).ClearedAtNewYear()}},
            .total = ids.grossSum,
            .announced = {ids.gross}};
}

constexpr QStringView importNote = u"Bilagan är uppdaterad från Kelvo Torvik/Pallas";
constexpr QStringView importQuestion =
    u"Innehållet på bilagan är importerad från Kelvo Torvik/Pallas. Om du ändrar i något fält på bilagan kommer denna inte längre att "
    u"stämma överens med Kelvo Torvik/Pallas. Vill du fortsätta?";

// An empty or invalid flag counts as not imported.
bool HoldsOne(const CNum& flag)
{
    return !flag.IsEmpty() && !flag.IsInvalid() && flag == 1;
}

QString NumberText(const CNum& number)
{
    // An invalid number shows as "#", so that it is not mistaken for a missing one, which stays
    // empty.
    if (number.IsInvalid())
        return QStringLiteral("#");
    return number.IsEmpty() ? QString() : number.ToText(NumberMode::Trimmed);
}

} // namespace

ListLayout VatInvoiceLayout(const VatInvoiceIds& ids)
{
    return {.columns = {cell::Text(ids.names).ClearedAtNewYear(), cell::Text(ids.numbers, ids.numberLength).ClearedAtNewYear(),
                        cell::Date(ids.invoiceDates).ClearedAtNewYear(), cell::Date(ids.dueDates).ClearedAtNewYear(),
                        cell::Amount(ids.net).ClearedAtNewYear(), cell::Amount(ids.vat).ClearedAtNewYear(),
                        cell::Amount(ids.roundings).ClearedAtNewYear(), cell::Amount(ids.gross).ClearedAtNewYear()},
            .captionColumn = ids.names,
            .sumCaption = ids.sumCaption,
            .sums = {{ids.net, cell::Amount(ids.netSum).ClearedAtNewYear()},
                     {ids.vat, cell::Amount(ids.vatSum).ClearedAtNewYear()},
                     {ids.roundings, cell::Amount(ids.roundingSum).ClearedAtNewYear()},
                     {ids.gross, cell::Amount(ids.grossSum).ClearedAtNewYear()}},
            .total = ids.grossSum,
            .announced = {ids.names}};
}

VatInvoiceList::VatInvoiceList(const BlockSetup& setup, const VatInvoiceIds& invoiceIds)
    : CarryOverList(setup, VatInvoiceLayout(invoiceIds)), ids(invoiceIds)
{
    // The flag starts at zero because ConfirmEdit lets an edit pass without a question only when
    // it finds a zero there.
    DeclarePageCells({cell::Whole(ImportFlag).Limit(1).Hidden().StartsAtZero(), cell::Text(ImportNote).Hidden()});
}

CBlk006::CBlk006(const BlockSetup& setup) : VatInvoiceList(setup, customerIds) {}

CBlk031::CBlk031(const BlockSetup& setup) : VatInvoiceList(setup, supplierIds) {}

bool VatInvoiceList::IsImported() const
{
    return HoldsOne(GetPage(0).Num(ImportFlag));
}

bool VatInvoiceList::CanImportFromAccounting() const
{
    return IsImported();
}

bool VatInvoiceList::ConfirmEdit(CellId id)
{
    if (!CarryOverList::ConfirmEdit(id))
        return false;
    // Header cells can be changed freely, as they are no part of the imported rows. The id may
    // belong to any page, hence the translation to a page's own id.
    if (IsVariablerHeaderCellId(ToPageLocalId(id)) || GetPage(0).Num(ImportFlag).IsZero())
        return true;
    // Any answer but the first button, OK, refuses the edit and leaves the flag as it was.
    if (PMessageBoxQuestion(importQuestion, u"OK;Avbryt", 2, 2) != 1)
        return false;
    // The flag is dropped before the recalculation, which then hides the note on every page. Later
    // edits pass without the question.
    SetImportedFlag(false);
    Recalculate(wholeBlock);
    return true;
}

void VatInvoiceList::SetImportedFlag(bool imported)
{
    GetPage(0).Num(ImportFlag) = imported ? 1 : 0;
    PropagateImportFlag();
}

void VatInvoiceList::PropagateImportFlag()
{
    // ShowImportNote reads each page's own flag, so a page that lacks the copy would not show the
    // note.
    const int flag = IsImported() ? 1 : 0;
    for (const CBlkVariabler& page : GetPages())
        page.Num(ImportFlag) = flag;
}

void VatInvoiceList::ShowImportNote(const CBlkVariabler& page)
{
    const bool imported = HoldsOne(page.Num(ImportFlag));
    page.ShowCell(ImportNote, imported);
    if (imported)
        page.Text(ImportNote) = importNote;
}

void VatInvoiceList::Recalculate(CellId changed)
{
    for (const CBlkVariabler& page : GetPages())
        ShowImportNote(page);
    CarryOverList::Recalculate(changed);
}

// Every page is re-summed, and no row rule applies.
void VatInvoiceList::RecalculatePages()
{
    // The due date is none of the columns given to the VAT row rule, so it can stand for a change
    // that touches no amount.
    Recalculate(ids.dueDates);
}

// The row rule applies on the page of the change only.
void VatInvoiceList::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    const VatColumns columns{
        .net = ids.net, .vat = ids.vat, .gross = ids.gross, .netSum = ids.netSum, .vatSum = ids.vatSum, .grossSum = ids.grossSum};
    // Column and row add up to the changed cell's id: VAT in row 3 of the customer list is 1403.
    // The rounding is not among these columns; RecalculatePageRows adds it.
    RecalculateVatRow(page, changed.column + changed.row, columns);
}

// A rounding always reaches the gross amount.
void VatInvoiceList::RecalculatePageRows(const CBlkVariabler& page)
{
    for (int row = FirstOwnRow(page); row < rows; ++row) {
        const CBlkNum& net = page.Num(ids.net + row);
        const CBlkNum& vat = page.Num(ids.vat + row);
        const CBlkNum& rounding = page.Num(ids.roundings + row);
        const auto setAndNotZero = [](const CNum& amount) { return !amount.IsEmpty() && !amount.IsInvalid() && !amount.IsZero(); };
        // Gross is rewritten when at least one part is set and not zero: 100 + 25 - 0.40 gives
        // 124.60. A gross amount typed alone is therefore kept, and so is the last gross when its
        // parts are emptied.
        if (setAndNotZero(rounding) || setAndNotZero(net) || setAndNotZero(vat))
            page.Num(ids.gross + row) = net + vat + rounding;
    }
}

bool VatInvoiceList::PutImportedInvoiceRow(int k, const ImportedInvoice& invoice)
{
    // k counts row positions, not invoices. k = 35 gives page 1, row 0, which is the carry-over
    // row, so the invoice goes to row 1 and the answer is true. The caller then goes on with 37,
    // which is row 2; with 36 it would overwrite row 1.
    const int pageIndex = k / rows;
    int row = k % rows;
    // Pages are added without asking. When no more can be added, the invoice is counted for the
    // warning in RefreshImportState and nothing of it is written.
    while (GetPageCount() < pageIndex + 1)
        if (!AddPage(Ask::No)) {
            ++unplacedInvoices;
            return false;
        }
    const bool movedDown = pageIndex > 0 && row == 0;
    if (movedDown)
        row = 1;
    const CBlkVariabler page = GetPage(pageIndex);
    page.Text(ids.names + row) = invoice.customer;
    // The ledger's own text wins over the number, which is used only when that text is empty.
    page.Text(ids.numbers + row) = invoice.numberText.isEmpty() ? NumberText(invoice.number) : invoice.numberText;
    page.Date(ids.invoiceDates + row).SetDisplayText(invoice.invoiceDate);
    page.Date(ids.dueDates + row).SetDisplayText(invoice.dueDate);
    page.Num(ids.net + row) = invoice.net;
    page.Num(ids.vat + row) = invoice.vat;
    page.Num(ids.roundings + row) = invoice.rounding;
    page.Num(ids.gross + row) = invoice.gross;
    return movedDown;
}

void VatInvoiceList::RefreshImportState()
{
    for (const CBlkVariabler& page : GetPages()) {
        ShowImportNote(page);
        // Linking comes before summing because the sums cover all 35 rows, including row 0, which
        // is the carry-over row on later pages. The pages must run from first to last, so that
        // each is summed before the next is linked to it.
        LinkPageToPrevious(page.GetIndex());
        const std::pair<CellId, CellId> sums[] = {
            {ids.gross, ids.grossSum}, {ids.roundings, ids.roundingSum}, {ids.vat, ids.vatSum}, {ids.net, ids.netSum}};
        for (const auto& [column, sum] : sums) {
            std::vector<CellId> cells(rows);
            // Fills in the ids of the whole column, for example 1500 to 1534.
            std::iota(cells.begin(), cells.end(), CellId(column));
            page.Num(sum) = page.SumUnlessEmpty(cells);
        }
    }
    // A list holds at most 61 pages; what did not fit is not on the appendix, and the user is to know.
    if (unplacedInvoices > 0)
        PMessageBoxWarning(Format(u"%d fakturor fick inte plats på bilagans %d sidor och finns inte med på den. Dela upp reskontran på "
                                  u"flera bilagor eller för in fakturorna för hand.",
                                  unplacedInvoices, maxPages));
    // The next import starts from zero. GetUnplacedInvoiceCount gives 0 from here on, so a caller
    // that needs the count must read it before this method runs.
    unplacedInvoices = 0;
}

// The lists with gross amounts only take all their behaviour from CarryOverList and their layout;
// they have no import flag, no question before an edit and no row rule of their own.
CBlk007::CBlk007(const BlockSetup& setup) : CarryOverList(setup, GrossInvoiceLayout(customerGrossIds)) {}

CBlk032::CBlk032(const BlockSetup& setup) : CarryOverList(setup, GrossInvoiceLayout(supplierGrossIds)) {}
