#include "blocks/forms/receivables/CustomerInvoices.h"

#include "Util/Platform/Prompt.h"
#include "blocks/engine/arithmetic/RowRules.h"

#include <numeric>

namespace {

constexpr int rows = 35;

namespace withVat {
enum : CellId {
    Customers = 1000,
    Numbers = 1100,
    InvoiceDates = 1200,
    DueDates = 1250,
    Net = 1300,
    Vat = 1400,
    Roundings = 1450,
    Gross = 1500,
    SumCaption = 1590,
    NetSum = 1600,
    VatSum = 1610,
    RoundingSum = 1615,
    GrossSum = 1620,
    ImportFlag = 16000,
    ImportNote = 16010,
};
constexpr VatColumns vatColumns{.net = Net, .vat = Vat, .gross = Gross, .netSum = NetSum, .vatSum = VatSum, .grossSum = GrossSum};
} // namespace withVat

namespace grossOnly {
enum : CellId { Customers = 1000, Numbers = 1100, InvoiceDates = 1200, DueDates = 1500, Gross = 1300, SumCaption = 1390, GrossSum = 1400 };
}

constexpr QStringView importNote = u"Bilagan är uppdaterad från Kelvo Torvik/Pallas";
constexpr QStringView importQuestion =
    u"Innehållet på bilagan är importerad från Kelvo Torvik/Pallas. Om du ändrar i något fält på bilagan kommer denna inte längre att "
    u"stämma överens med Kelvo Torvik/Pallas. Vill du fortsätta?";

bool HoldsOne(const CNum& flag)
{
    return !flag.IsEmpty() && !flag.IsInvalid() && flag == 1;
}

QString NumberText(const CNum& number)
{
    if (number.IsInvalid())
        return QStringLiteral("#");
    return number.IsEmpty() ? QString() : number.ToText(NumberMode::Trimmed);
}

} // namespace

using namespace withVat;

CBlk006::CBlk006(const BlockSetup& setup)
    : CarryOverList(setup, {.columns = {cell::Text(Customers).ClearedAtNewYear(), cell::Text(Numbers).ClearedAtNewYear(),
                                        cell::Date(InvoiceDates).ClearedAtNewYear(), cell::Date(DueDates).ClearedAtNewYear(),
                                        cell::Amount(Net).ClearedAtNewYear(), cell::Amount(Vat).ClearedAtNewYear(),
                                        cell::Amount(Roundings).ClearedAtNewYear(), cell::Amount(Gross).ClearedAtNewYear()},
                            .captionColumn = Customers,
                            .sumCaption = SumCaption,
                            .sums = {{Net, cell::Amount(NetSum).ClearedAtNewYear()},
                                     {Vat, cell::Amount(VatSum).ClearedAtNewYear()},
                                     {Roundings, cell::Amount(RoundingSum).ClearedAtNewYear()},
                                     {Gross, cell::Amount(GrossSum).ClearedAtNewYear()}},
                            .total = GrossSum,
                            .announced = {Customers}})
{
    DeclarePageCells({cell::Whole(ImportFlag).Limit(1).Hidden().StartsAtZero(), cell::Text(ImportNote).Hidden()});
}

bool CBlk006::IsImported() const
{
    return HoldsOne(GetPage(0).Num(ImportFlag));
}

bool CBlk006::CanImportFromAccounting() const
{
    return IsImported();
}

bool CBlk006::ConfirmEdit(CellId id)
{
    if (!CarryOverList::ConfirmEdit(id))
        return false;
    if (IsVariablerHeaderCellId(ToPageLocalId(id)) || GetPage(0).Num(ImportFlag).IsZero())
        return true;
    if (PMessageBoxQuestion(importQuestion, u"OK;Avbryt", 2, 2) != 1)
        return false;
    SetImportedFlag(false);
    Recalculate(wholeBlock);
    return true;
}

void CBlk006::SetImportedFlag(bool imported)
{
    GetPage(0).Num(ImportFlag) = imported ? 1 : 0;
    PropagateImportFlag();
}

void CBlk006::PropagateImportFlag()
{
    const int flag = IsImported() ? 1 : 0;
    for (const CBlkVariabler& page : GetPages())
        page.Num(ImportFlag) = flag;
}

void CBlk006::ShowImportNote(const CBlkVariabler& page)
{
    const bool imported = HoldsOne(page.Num(ImportFlag));
    page.ShowCell(ImportNote, imported);
    if (imported)
        page.Text(ImportNote) = importNote;
}

void CBlk006::Recalculate(CellId changed)
{
    for (const CBlkVariabler& page : GetPages())
        ShowImportNote(page);
    CarryOverList::Recalculate(changed);
}

// Every page is re-summed, and no row rule applies.
void CBlk006::RecalculatePages()
{
    Recalculate(DueDates);
}

// The row rule applies on the page of the change only.
void CBlk006::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    RecalculateVatRow(page, changed.column + changed.row, vatColumns);
}

// A rounding always reaches the gross amount.
void CBlk006::RecalculatePageRows(const CBlkVariabler& page)
{
    for (int row = FirstOwnRow(page); row < rows; ++row) {
        const CBlkNum& net = page.Num(Net + row);
        const CBlkNum& vat = page.Num(Vat + row);
        const CBlkNum& rounding = page.Num(Roundings + row);
        const auto setAndNotZero = [](const CNum& amount) { return !amount.IsEmpty() && !amount.IsInvalid() && !amount.IsZero(); };
        if (setAndNotZero(rounding) || setAndNotZero(net) || setAndNotZero(vat))
            page.Num(Gross + row) = net + vat + rounding;
    }
}

bool CBlk006::PutImportedInvoiceRow(int k, const ImportedInvoice& invoice)
{
    const int pageIndex = k / rows;
    int row = k % rows;
    while (GetPageCount() < pageIndex + 1)
        if (!AddPage(Ask::No))
            return false;
    const bool movedDown = pageIndex > 0 && row == 0;
    if (movedDown)
        row = 1;
    const CBlkVariabler page = GetPage(pageIndex);
    page.Text(Customers + row) = invoice.customer;
    page.Text(Numbers + row) = NumberText(invoice.number);
    page.Date(InvoiceDates + row).SetDisplayText(invoice.invoiceDate);
    page.Date(DueDates + row).SetDisplayText(invoice.dueDate);
    page.Num(Net + row) = invoice.net;
    page.Num(Vat + row) = invoice.vat;
    page.Num(Roundings + row) = invoice.rounding;
    page.Num(Gross + row) = invoice.gross;
    return movedDown;
}

void CBlk006::RefreshImportState()
{
    for (const CBlkVariabler& page : GetPages()) {
        ShowImportNote(page);
        LinkPageToPrevious(page.GetIndex());
        constexpr std::pair<CellId, CellId> sums[] = {{Gross, GrossSum}, {Roundings, RoundingSum}, {Vat, VatSum}, {Net, NetSum}};
        for (const auto& [column, sum] : sums) {
            std::vector<CellId> ids(rows);
            std::iota(ids.begin(), ids.end(), CellId(column));
            page.Num(sum) = page.SumUnlessEmpty(ids);
        }
    }
}

CBlk007::CBlk007(const BlockSetup& setup)
    : CarryOverList(setup,
                    {.columns = {cell::Text(grossOnly::Customers).ClearedAtNewYear(), cell::Text(grossOnly::Numbers, 20).ClearedAtNewYear(),
                                 cell::Date(grossOnly::InvoiceDates).ClearedAtNewYear(), cell::Date(grossOnly::DueDates).ClearedAtNewYear(),
                                 cell::Amount(grossOnly::Gross).ClearedAtNewYear()},
                     .captionColumn = grossOnly::Customers,
                     .sumCaption = grossOnly::SumCaption,
                     .sums = {{grossOnly::Gross, cell::Amount(grossOnly::GrossSum).ClearedAtNewYear()}},
                     .total = grossOnly::GrossSum,
                     .announced = {grossOnly::Gross}})
{}
