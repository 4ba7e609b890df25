/*
 * Computes three VAT forms from typed boxes. The constructors declare the cells from the id tables
 * at the top, typed amounts with a mark for clearing at the new year and computed amounts without
 * it. Recalculate then writes the sums before the net amounts that read them, so the order of
 * statements matters. Forms 128 and 132 hand their stored result to the ledger comparison, which
 * is as current as the last computation. Clearing for a new year ends in a computation, because
 * the computed cells would otherwise keep last year's amounts.
 */
#include "blocks/forms/vat/VatReturnForms.h"

#include "Util/Platform/Prompt.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int largestBox = 999'999'999;

// Used directly for computed amounts: without the new-year mark they change through computation
// alone.
constexpr CellSpec Box(CellId id)
{
    return cell::Whole(id).Limit(largestBox);
}
constexpr CellSpec TypedBox(CellId id)
{
    return Box(id).ClearedAtNewYear();
}

// 128
namespace annual {
enum : CellId {
    FiscalYear = 1000,
    Box10 = 1050,
    Box11 = 1060,
    Box12 = 1070,
    SalesVat = 1080,
    SalesVatToBox49 = 1090,
    Box30 = 1150,
    Box31 = 1160,
    Box32 = 1170,
    PurchaseVat = 1180,
    PurchaseVatToBox49 = 1190,
    Box48 = 1280,
    InputVatToBox49 = 1290,
    Box49 = 1300,
    ImportVat = 1310,
    ImportVatToBox49 = 1320,
    Box60 = 1340,
    Box61 = 1350,
    Box62 = 1360,
};
// Serves both the declaration and ClearForNewYear, so an id added here is declared and emptied at
// the new year together. Computed ids belong in the other list.
constexpr CellId typedBoxes[] = {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1100, 1110, 1120, 1130, 1140, 1150, 1160,
                                 1170, 1200, 1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280, 1330, 1340, 1350, 1360};
constexpr CellId computedBoxes[] = {SalesVat,  SalesVatToBox49,  PurchaseVat,     PurchaseVatToBox49,
                                    ImportVat, ImportVatToBox49, InputVatToBox49, Box49};
} // namespace annual

// 131: each VAT box is reported, corrected and its difference.
namespace correction {
enum : CellId { Period = 1000, PaymentDate = 1630, Payment = 1640, Remaining = 1650, Comment = 1660, Difference = 1620 };

struct VatBox {
    CellId reported, corrected, difference;
};
constexpr VatBox salesVat[] = {{1090, 1100, 1110}, {1120, 1130, 1140}, {1150, 1160, 1170}};
// The ids follow no fixed step: the third row has its corrected box at 1390 and its difference at
// 1380. Take them from the table instead of adding 10 to the reported id.
constexpr VatBox purchaseVat[] = {{1310, 1320, 1330}, {1340, 1350, 1360}, {1370, 1390, 1380}};
constexpr VatBox importVat[] = {{1401, 1402, 1403}, {1404, 1405, 1406}, {1407, 1408, 1409}};
constexpr VatBox salesSum{1180, 1190, 1200}, purchaseSum{1400, 1410, 1420}, importSum{1411, 1412, 1413};
constexpr VatBox inputVat{1590, 1600, 1610};
// The difference is the cell named Difference, which Remaining reads after box 49 is computed.
constexpr VatBox box49{1622, 1625, Difference};
// The boxes that take part in no calculation.
constexpr CellId otherBoxes[] = {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1210, 1220, 1230, 1240,
                                 1250, 1260, 1270, 1280, 1290, 1300, 1392, 1393, 1430, 1440, 1450, 1460,
                                 1470, 1480, 1490, 1500, 1510, 1520, 1530, 1540, 1550, 1560, 1570, 1580};
} // namespace correction

// 132: the boxes by column.
namespace periods {
// One column of the form. The columns below are filled by position, so a member moved here
// silently changes the meaning of their ids.
struct VatColumn {
    CellId box10, box11, box12, salesSum, box30, box31, box32, purchaseSum, box60, box61, box62, importSum, box48, net;
};
constexpr VatColumn correctionColumn{1240, 1250, 1260, 1270, 1350, 1400, 1450, 1500, 1511, 1521, 1531, 1541, 1550, 1280};
constexpr VatColumn leftColumn{1030, 1050, 1070, 1090, 1140, 1160, 1180, 1200, 1211, 1221, 1231, 1543, 1220, 1110};
constexpr VatColumn rightColumn{1040, 1060, 1080, 1100, 1150, 1170, 1190, 1210, 1192, 1194, 1196, 1545, 1230, 1120};
enum : CellId { LeftHeading = 1010, RightHeading = 1020, BothPeriods = 1130, Corrections = 1290, Total = 1300 };
constexpr int paymentRows = 5;
// First id of each payment row; date, amount and comment follow at +10, +20 and +30. The first row
// takes 1310, 1320, 1330 and 1340, and 1350 already belongs to the correction column, so a further
// field at +40 would collide.
constexpr CellId paymentPeriods[paymentRows] = {1310, 1360, 1410, 1460, 1510};
enum PaymentColumn { PaymentDate = 10, PaymentAmount = 20, PaymentComment = 30 };
constexpr int paymentCommentLength = 200;

// The entry cells of a column, without its three sums and its net. The constructor declares these
// with the new-year mark, and ApplyQuarterlyChoice locks and empties the same set.
constexpr std::array<CellId, 10> TypedCells(const VatColumn& column)
{
    return {column.box10, column.box11, column.box12, column.box30, column.box31,
            column.box32, column.box48, column.box60, column.box61, column.box62};
}
} // namespace periods

} // namespace

CBlkMomsArsvis::CBlkMomsArsvis(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Text(annual::FiscalYear)});
    for (const CellId id : annual::typedBoxes)
        DeclareCells({TypedBox(id)});
    for (const CellId id : annual::computedBoxes)
        DeclareCells({Box(id)});
}

void CBlkMomsArsvis::Recalculate(CellId changed)
{
    // The account link is rebuilt on a full recalculation or a changed account; an ordinary amount
    // leaves it alone.
    if (changed == wholeBlock || changed == HeaderCell::Account) {
        RemoveAccountLinks();
        CheckAccountCell(HeaderCell::Account);
    }
    const FiscalYear& year = GetBooks().closing.ThisYear();
    Text(annual::FiscalYear) = year.start.ToString() + u" - "_s + year.periodEnd.ToString();
    ComputeBoxes();
}

// Sums first, then their copies, then box 49, which reads the copies. With sales VAT 250, purchase
// VAT 50, import VAT 0 and box 48 at 120, box 49 becomes 250 + 50 + 0 - 120 = 180.
void CBlkMomsArsvis::ComputeBoxes() const
{
    using namespace annual;
    Num(SalesVat) = Sum({Box10, Box11, Box12});
    Num(SalesVatToBox49) = Num(SalesVat);
    Num(PurchaseVat) = Sum({Box30, Box31, Box32});
    Num(PurchaseVatToBox49) = Num(PurchaseVat);
    Num(ImportVat) = Sum({Box60, Box61, Box62});
    Num(ImportVatToBox49) = Num(ImportVat);
    Num(InputVatToBox49) = Num(Box48);
    Num(Box49) = Sum({SalesVatToBox49, PurchaseVatToBox49, ImportVatToBox49}) - Num(InputVatToBox49);
}

// Box 49 is a debt to the tax account when positive.
LedgerDifferences CBlkMomsArsvis::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccountReversed(GetBooks().accounts, GetAccount(), Num(annual::Box49));
}

void CBlkMomsArsvis::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

// The base method is not called, so the new-year marks have no effect through this path; the list
// decides what is emptied. The fiscal-year text is left until Recalculate writes it.
void CBlkMomsArsvis::ClearForNewYear()
{
    ClearCells(annual::typedBoxes);
    ComputeBoxes();
}

CBlkMomsRettelse::CBlkMomsRettelse(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace correction;
    // Period lacks the new-year mark and therefore stays, while the payment and the comment go.
    // Remaining is computed.
    DeclareCells({cell::Text(Period), cell::Date(PaymentDate).ClearedAtNewYear(), TypedBox(Payment), Box(Remaining),
                  cell::Text(Comment, CBlkString::maxLength).ClearedAtNewYear()});
    for (const CellId id : otherBoxes)
        DeclareCells({TypedBox(id)});
    for (const auto* group : {&salesVat, &purchaseVat, &importVat})
        for (const VatBox& box : *group)
            DeclareCells({TypedBox(box.reported), TypedBox(box.corrected), Box(box.difference)});
    for (const VatBox& box : {salesSum, purchaseSum, importSum, box49})
        DeclareCells({Box(box.reported), Box(box.corrected), Box(box.difference)});
    // Declared apart from the sums above because both sides of the input VAT are typed.
    DeclareCells({TypedBox(inputVat.reported), TypedBox(inputVat.corrected), Box(inputVat.difference)});
}

// Computes the whole form whichever cell changed. The groups come first, since box 49 reads their
// sums, and Remaining comes last, since it reads the difference of box 49.
void CBlkMomsRettelse::Recalculate(CellId /*changed*/)
{
    using namespace correction;
    const auto group = [this](std::span<const VatBox, 3> boxes, const VatBox& sum) {
        // Corrected less reported: 100 reported and 130 corrected give 30 more to pay.
        for (const VatBox& box : boxes)
            Num(box.difference) = Sum({box.corrected}) - Num(box.reported);
        Num(sum.reported) = Sum({boxes[0].reported, boxes[1].reported, boxes[2].reported});
        Num(sum.corrected) = Sum({boxes[0].corrected, boxes[1].corrected, boxes[2].corrected});
        Num(sum.difference) = Sum({boxes[0].difference, boxes[1].difference, boxes[2].difference});
    };
    group(salesVat, salesSum);
    group(purchaseVat, purchaseSum);
    group(importVat, importSum);
    // Less input VAT means more to pay.
    Num(inputVat.difference) = Sum({inputVat.reported}) - Num(inputVat.corrected);
    Num(box49.reported) = Sum({salesSum.reported, purchaseSum.reported, importSum.reported}) - Num(inputVat.reported);
    Num(box49.corrected) = Sum({salesSum.corrected, purchaseSum.corrected, importSum.corrected}) - Num(inputVat.corrected);
    // Adding the differences works because the input VAT difference has the opposite sign. Sales
    // VAT 100 corrected to 130 and input VAT 40 corrected to 50 give 30 - 10 = 20, the same as 80
    // corrected less 60 reported.
    Num(box49.difference) = Sum({salesSum.difference, purchaseSum.difference, importSum.difference, inputVat.difference});
    Num(Remaining) = Sum({Difference}) - Num(Payment);
}

CBlkMomsSpec::CBlkMomsSpec(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace periods;
    DeclareCells({cell::Check(quarterlyBox).ClearedAtNewYear(), cell::Text(LeftHeading).ClearedAtNewYear(),
                  cell::Text(RightHeading).ClearedAtNewYear(), Box(BothPeriods), Box(Corrections), Box(Total)});
    for (const VatColumn& column : {correctionColumn, leftColumn, rightColumn}) {
        for (const CellId id : TypedCells(column))
            DeclareCells({TypedBox(id)});
        DeclareCells({Box(column.salesSum), Box(column.purchaseSum), Box(column.importSum), Box(column.net)});
    }
    for (const CellId period : paymentPeriods)
        DeclareCells({cell::Text(period).ClearedAtNewYear(), cell::Date(period + PaymentDate).ClearedAtNewYear(),
                      TypedBox(period + PaymentAmount), cell::Text(period + PaymentComment, paymentCommentLength).ClearedAtNewYear()});
}

// Unticking unlocks the left column but brings no emptied values back. The sums are not touched
// here, so a caller must run ComputeSums afterwards, as Recalculate does.
void CBlkMomsSpec::ApplyQuarterlyChoice() const
{
    using namespace periods;
    const bool quarterly = Check(quarterlyBox);
    EnableCell(LeftHeading, !quarterly);
    for (const CellId id : TypedCells(leftColumn))
        EnableCell(id, !quarterly);
    if (quarterly) {
        Text(LeftHeading).Clear();
        ClearCells(TypedCells(leftColumn));
    }
    InvalidateAllViews();
}

void CBlkMomsSpec::Recalculate(CellId changed)
{
    // An answer other than 1 takes the tick back and leaves the left column as it was, still open
    // for entry. Unticking asks nothing, because no value is lost by it.
    if (changed == quarterlyBox) {
        if (Check(quarterlyBox) &&
            PMessageBoxQuestion(u"Inmatade värden i vänstra periodkolumnen kommer att tömmas", u"&Fortsätt;&Avbryt", 2, 2) != 1)
            Check(quarterlyBox) = false;
        else
            ApplyQuarterlyChoice();
    }
    if (changed == HeaderCell::Account || changed == wholeBlock) {
        RemoveAccountLinks();
        CheckAccountCell(HeaderCell::Account);
    }
    // A full recalculation restores the locks from the stored tick without asking.
    if (changed == wholeBlock)
        ApplyQuarterlyChoice();
    ComputeSums();
}

void CBlkMomsSpec::ComputeSums() const
{
    using namespace periods;
    const auto net = [this](const periods::VatColumn& column) {
        Num(column.salesSum) = Sum({column.box10, column.box11, column.box12});
        Num(column.purchaseSum) = Sum({column.box30, column.box31, column.box32});
        Num(column.importSum) = Sum({column.box60, column.box61, column.box62});
        Num(column.net) = Sum({column.salesSum, column.purchaseSum, column.importSum}) - Num(column.box48);
    };
    // With the tick set, the left sums are emptied instead of computed, so that BothPeriods holds
    // the right period alone.
    if (Check(quarterlyBox))
        ClearCells({leftColumn.salesSum, leftColumn.purchaseSum, leftColumn.importSum, leftColumn.net});
    else
        net(leftColumn);
    net(rightColumn);
    Num(BothPeriods) = Sum({leftColumn.net, rightColumn.net});
    // Must run before Corrections copies its net. Left 300, right 200 and corrections -50 give
    // BothPeriods 500 and Total 450.
    net(correctionColumn);
    Num(Corrections) = Num(correctionColumn.net);
    Num(Total) = Sum({BothPeriods, Corrections});
}

// The total is a debt to the tax account when positive.
LedgerDifferences CBlkMomsSpec::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccountReversed(GetBooks().accounts, GetAccount(), Num(periods::Total));
}

void CBlkMomsSpec::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

void CBlkMomsSpec::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    // Runs after the tick is cleared, so the left column is summed again like the right one.
    ComputeSums();
}
