/*
 * Fills and computes a form of several pages with six month columns each. Cells are addressed by
 * column and row through three helper functions, which the constructor, the calculation and the
 * conversion share. Month headings come from the start of the fiscal year, while Recalculate
 * rewrites labels, locks and differences page by page. Data from old files passes through
 * ReadExtraState, which keeps the format version, and then ConvertOldVersion, which uses it to
 * decide whether rows must move.
 */
#include "blocks/forms/vat/VatReturnNotes.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/arithmetic/Periods.h"
#include "closing/model/Books.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int monthColumns = 6;
constexpr int columnStep = 10;
constexpr int groupColumnStep = 100;

// First id of each block. Headings, dates and vouchers step by 10 for each column; the return and
// reconciliation amounts step by 100 for each column and by 1 for each row.
enum : CellId {
    Headings = 1000,
    ReturnLabels = 1060,
    ReturnAmounts = 1160,
    PaidDates = 1760,
    PaidVouchers = 1820,
    PaymentLabels = 2000,
    DifferenceDates = 2480,
    DifferenceVouchers = 2540,
    Notes = 2600,
    ReconciliationLabels = 2640,
    ReconciliationAmounts = 2740,
};
constexpr int noteLines = 4;

// The three groups of rows.
constexpr int returnRows = 13;
constexpr int paymentRows = 2;
constexpr int reconciliationRows = 7;
// The payment columns follow no even step: column 1 starts at 2050 and column 2 at 2020. They need
// this table where the other groups are calculated.
constexpr CellId paymentColumns[monthColumns] = {2050, 2020, 2080, 2180, 2280, 2380};

// Row offsets from 0, in the order of returnLabels. Boxes 1 to 6 lie one below their number, while
// boxes 8 to 12 match it. The unnamed rows 1 and 2 hold boxes 2 and 3.
enum ReturnRow { Box1, Box4 = 3, Box5, Box6, TaxToPay, TurnoverHeading, Box8, Box9, Box10, Box11, Box12 };
enum PaymentRow { Paid, PaymentDifference };
enum ReconciliationRow {
    SalesReport,
    SalesReportDifference,
    Unused,
    BookedTurnover,
    TurnoverDifference,
    BookedEuPurchases,
    EuPurchaseDifference
};

constexpr QStringView returnLabels[returnRows] = {u"1. Utgående moms 25%",
                                                  u"2. Utgående moms 12%",
                                                  u"3. Utgående moms 6 %",
                                                  u"4. Utgående moms på förvärv från EU",
                                                  u"5. Utgående moms på tjänsteförvärv från utlandet",
                                                  u"6. Avdragsgill ingående moms (-)  ",
                                                  u"7. Skatt att betala eller få tillbaka",
                                                  u"Omsättning enligt momsdeklaration",
                                                  u"8. Skattepl. omsättning inom landet exkl moms",
                                                  u"9. Skattefri omsättning inom landet ",
                                                  u"10. Exportomsättning",
                                                  u"11. Värde av varuleveranser till EU",
                                                  u"12. Värde av varuförvärv från EU "};
constexpr QStringView paymentLabels[paymentRows] = {u"Inbetalt (-)/återbetalt belopp(+)", u"Differens (- fordran/+ skuld)"};
constexpr QStringView reconciliationLabels[reconciliationRows] = {u"Summa enligt kvartalsredovisning",
                                                                  u"Differens momsdeklaration-kvartalsredovisning",
                                                                  u"",
                                                                  u"Bokförd omsättning",
                                                                  u"Differens omsättning: momsdeklaration-bokförd",
                                                                  u"Bokfört varuförvärv från EU ",
                                                                  u"Diff varuförv. fr. EU: redovisad - bokförd"};

// Files of this version or older lack box 5.
constexpr int lastVersionWithoutBox5 = 57;

// Columns count from 1 and rows from 0: column 3, Box8 is 1160 + 200 + 8 = 1368.
CellId ReturnCell(int column, int row)
{
    return ReturnAmounts + (column - 1) * groupColumnStep + row;
}
CellId PaymentCell(int column, int row)
{
    return paymentColumns[column - 1] + row;
}
CellId ReconciliationCell(int column, int row)
{
    return ReconciliationAmounts + (column - 1) * groupColumnStep + row;
}

} // namespace

CBlk067::CBlk067(const BlockSetup& setup) : CBlkData2Multi(setup)
{
    // Headings and labels carry no new-year mark, since they are written from the closing data and
    // the tables below.
    DeclarePageCells({cell::Text(Notes, cell::usualTextLength).Rows(noteLines, columnStep).ClearedAtNewYear(),
                      cell::Date(PaidDates).Rows(monthColumns, columnStep).ClearedAtNewYear(),
                      cell::Date(DifferenceDates).Rows(monthColumns, columnStep).ClearedAtNewYear(),
                      cell::Text(DifferenceVouchers, 20).Rows(monthColumns, columnStep).ClearedAtNewYear(),
                      cell::Text(Headings, 20).Rows(monthColumns, columnStep), cell::Text(ReturnLabels).Rows(returnRows),
                      cell::Text(PaymentLabels).Rows(paymentRows), cell::Text(ReconciliationLabels).Rows(reconciliationRows),
                      cell::Text(PaidVouchers, 20).Rows(monthColumns, columnStep).ClearedAtNewYear()});
    for (int column = 1; column <= monthColumns; ++column)
        DeclarePageCells({cell::Whole(ReturnCell(column, 0)).Rows(returnRows).ClearedAtNewYear(),
                          cell::Whole(PaymentCell(column, 0)).Rows(paymentRows).ClearedAtNewYear(),
                          cell::Whole(ReconciliationCell(column, 0)).Rows(reconciliationRows).ClearedAtNewYear()});
    SetPageCount(pages);
}

// The headings enter no sum, so no recalculation is needed for them here.
void CBlk067::UpdateHeaderFromClosing()
{
    CBlkData2Multi::UpdateHeaderFromClosing();
    for (const CBlkVariabler& page : GetPages())
        FillMonthHeadings(page);
}

void CBlk067::RefreshFromClosingData()
{
    for (const CBlkVariabler& page : GetPages())
        FillMonthHeadings(page);
    Recalculate(wholeBlock);
}

// Six months a page from the first month of the fiscal year, whatever its length.
void CBlk067::FillMonthHeadings(const CBlkVariabler& page) const
{
    const CDDate& start = GetBooks().closing.ThisYear().start;
    // Without a start date the year is taken to begin in January.
    const int firstMonth = start.HasValue() ? start.GetMonth() : 1;
    for (int column = 1; column <= monthColumns; ++column) {
        // The month is made zero-based before the remainder and one-based after it, which keeps it
        // within 1 to 12. A year starting in May gives, on page index 1 in column 3, (4 + 6 + 2) %
        // 12 + 1 = 1, January.
        const int month = (firstMonth - 1 + monthColumns * page.GetIndex() + column - 1) % 12 + 1;
        page.Text(Headings + (column - 1) * columnStep) = MonthAbbreviation(month);
    }
}

// No amount carries over between pages, so their order does not matter.
void CBlk067::Recalculate(CellId /*changed*/)
{
    for (const CBlkVariabler& page : GetPages())
        RecalcPage(page);
}

// Runs on each recalculation, so a label text read from a file is replaced by the one in the
// tables.
void CBlk067::SetRowLabels(const CBlkVariabler& page) const
{
    for (int row = 0; row < returnRows; ++row)
        page.Text(ReturnLabels + row) = returnLabels[row];
    for (int row = 0; row < paymentRows; ++row)
        page.Text(PaymentLabels + row) = paymentLabels[row];
    for (int row = 0; row < reconciliationRows; ++row)
        page.Text(ReconciliationLabels + row) = reconciliationLabels[row];
}

// The computed rows, the heading row of the turnover and the unused row take no entry.
void CBlk067::DisableComputedCells(const CBlkVariabler& page) const
{
    for (int column = 1; column <= monthColumns; ++column)
        for (const CellId computed :
             {ReturnCell(column, TaxToPay), ReturnCell(column, TurnoverHeading), PaymentCell(column, PaymentDifference),
              ReconciliationCell(column, SalesReportDifference), ReconciliationCell(column, Unused),
              ReconciliationCell(column, TurnoverDifference), ReconciliationCell(column, EuPurchaseDifference)})
            page.EnableCell(computed, false);
}

void CBlk067::RecalcPage(const CBlkVariabler& page) const
{
    DisableComputedCells(page);
    SetRowLabels(page);
    for (int column = 1; column <= monthColumns; ++column) {
        // Rows Box1 to Box5 are five rows, hence Box5 + 1. Output VAT of 100 and 20 less 70 in box
        // 6 leaves 50 to pay.
        page.Num(ReturnCell(column, TaxToPay)) = page.SumRows(ReturnCell(column, Box1), Box5 + 1) - page.Num(ReturnCell(column, Box6));
        // A payment is typed as negative, so it is added: 50 to pay and -50 paid leave 0.
        page.Num(PaymentCell(column, PaymentDifference)) = page.Sum({ReturnCell(column, TaxToPay), PaymentCell(column, Paid)});
        page.Num(ReconciliationCell(column, SalesReportDifference)) =
            page.Sum({ReturnCell(column, Box11)}) - page.Num(ReconciliationCell(column, SalesReport));
        // The four rows are boxes 8 to 11. Box 12 holds purchases and is compared on its own
        // below.
        page.Num(ReconciliationCell(column, TurnoverDifference)) =
            page.SumRows(ReturnCell(column, Box8), 4) - page.Num(ReconciliationCell(column, BookedTurnover));
        page.Num(ReconciliationCell(column, EuPurchaseDifference)) =
            page.Sum({ReturnCell(column, Box12)}) - page.Num(ReconciliationCell(column, BookedEuPurchases));
    }
}

bool CBlk067::ReadExtraState(CPCacheFile& file)
{
    // Kept for ConvertOldVersion, which has no access to the file.
    readVersion = file.GetFormatVersion();
    return CBlkData2Multi::ReadExtraState(file);
}

// The oldest files lack box 5: their rows from box 5 on move one row down.
void CBlk067::ConvertOldVersion()
{
    // A negative version means there is nothing to convert. Version 57 is still converted, 58 is
    // not.
    if (readVersion < 0 || readVersion > lastVersionWithoutBox5)
        return;
    for (const CBlkVariabler& page : GetPages()) {
        ConvertFromOldLayout(page);
        // The rows have to be moved first, because the computed rows read them at their new
        // places.
        RecalcPage(page);
    }
    // Marks the conversion as done; a second run would move the rows down once more.
    readVersion = -1;
}

void CBlk067::ConvertFromOldLayout(const CBlkVariabler& page) const
{
    for (int column = 1; column <= monthColumns; ++column) {
        // Goes from the bottom up so that each row is read before it is overwritten; from the top
        // down, one value would spread through all the rows below. Old row 11 lands in row 12, and
        // old row 4, box 6, in row 5. Row 4 is then emptied for box 5.
        for (int row = Box12; row > Box5; --row)
            page.Cell(ReturnCell(column, row)).CopyValue(page.Cell(ReturnCell(column, row - 1)));
        page.Cell(ReturnCell(column, Box5)).Clear();
    }
}
