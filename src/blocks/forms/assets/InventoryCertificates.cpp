/*
 * Fills and maintains two certificates that share one base: InventoryCertificate holds the
 * certificate text and the second signature, while CBlk071 adds a summary table and CBlk076 only
 * dates and a place. Each derived constructor declares its own cells first, then sets the texts
 * and calls UpdateSignatureLines, which needs the signature cells to exist. Recalculate runs
 * UpdateSignatureLines again, so the box for two signatures takes effect there. At a new year the
 * base clears first, and the standard wording is then written back over whatever the user made of
 * it.
 */
#include "blocks/forms/assets/InventoryCertificates.h"

using namespace Qt::StringLiterals;

namespace {

constexpr CellId pointsCell = 2010, textCell = 2000;
constexpr int rows071 = 6;
enum : CellId { SummaryDate = 99, RowText = 1100, Counted = 1200, Deduction = 1300, Booked = 1400 };
// The ids belong to one block each and overlap between the two: 120 is the first signer's name in
// 071 and the stock-take date in 076. Use only the ids of the block at hand.
enum : CellId { CountedSum = 114, DeductionSum = 115, BookedSum = 116, InventoryDate = 117, Place071 = 119, Date071 = 118 };
enum : CellId { TwoSignatures = 1500, FirstLine071 = 1501, SecondLine071 = 1502, FirstName071 = 120, SecondName071 = 121 };
enum : CellId { StockTakeDate = 120, StartDate = 130, EndDate = 140, Place076 = 150, Date076 = 160 };
enum : CellId { FirstLine076 = 170, SecondLine076 = 180, FirstName076 = 190, SecondName076 = 200 };

const QString signatureLine(40, u'_');
constexpr QStringView namePlaceholder = u"/Namn/";
// The longest text that a cell record holds.
constexpr int longText = CBlkString::maxLength;

// This list and valuationText run side by side, line by line. The empty entries hold each number
// level with the first line of its statement: "2." has index 3, as has the statement on
// first-in-first-out. A line added to one list needs an entry in the other.
const QStringList valuationPoints{u"1."_s, {}, {}, u"2."_s, {}, u"3."_s, {}, {}, u"4."_s, {}, {}, {}, u"5."_s};
const QStringList valuationText{
    u"att varje varupost upptagits till det lägsta av följande värden:"_s,
    u"anskaffnings- eller verkligt värde,"_s,
    {},
    u"att de i lagret ingående varorna ansetts vara de senast anskaffade eller tillverkade (\"först-in-först-ut\"),"_s,
    {},
    u"att för varor, som åsatts försäljningspris eller som värderats efter annan än under punkt 1 angiven metod,"_s,
    u"grunderna för omräkning till anskaffningspris angivits i lagerspecifikationen,"_s,
    {},
    u"att de varor, som av oss framställts eller bearbetats, upptagits till de direkta tillverkningskostnaderna"_s,
    u"(materialkostnader och arbetslöner) ökade med de indirekta kostnaderna och att för sistnämnda"_s,
    u"kostnader grunderna för beräkning angivits i lagerspecifikationen,"_s,
    {},
    u"att när varorna har värderats enligt alternativregeln värdet inte understiger 97% av det samlade"_s,
    u"anskaffningsvärdet."_s,
};
// Pairs with stockTakeText in the same way, here with one line for each statement and an empty
// line between them.
const QStringList stockTakePoints{u"3."_s, {}, u"4."_s, {}, u"5."_s, {}, u"6."_s, {}, u"7."_s};
const QStringList stockTakeText{
    u"att de inventerade varorna är avsedda för omsättning eller förbrukning i rörelsen,"_s,
    {},
    u"att vid inventeringen icke någon lagertillgång uppsåtligen undantagits,"_s,
    {},
    u"att de i lagerspecifikationerna angivna kvantiteterna är riktigt upptagna,"_s,
    {},
    u"att vederbörliga inventeringsintyg anskaffats för på annan ort lagrade varor samt"_s,
    {},
    u"att hänsyn tagits till ankommande och utgående varor."_s,
};

// An edit of the account is checked whatever was typed, also when it leaves 0. When the whole
// block is recalculated an account of 0 is passed over, so a certificate without an account is not
// checked for one.
void CheckHeaderAccount(CBlkData2& block, CellId changed)
{
    if (changed == HeaderCell::Account || (changed == wholeBlock && block.GetAccount() != 0))
        block.CheckAccountCell(HeaderCell::Account);
}

} // namespace

// Declares only the cells that both certificates have under the same use. The second line and name
// have different ids in each, so they come in through SignatureCells and are declared by the
// derived class.
InventoryCertificate::InventoryCertificate(const BlockSetup& setup, SignatureCells cells) : CBlkData2(setup), signature(cells)
{
    DeclareCells({cell::Text(pointsCell, longText), cell::Text(textCell, longText), cell::Check(signature.twoSignatures)});
}

void InventoryCertificate::SetCertificateText(const QStringList& points, const QStringList& lines)
{
    // Each list becomes one cell of many lines, so the two cells line up only while both lists
    // break at the same places.
    Text(pointsCell) = points.join(u"\r\n");
    Text(textCell) = lines.join(u"\r\n");
}

// A second signature only when the box asks for it; a name typed there stays.
void InventoryCertificate::UpdateSignatureLines()
{
    const bool two = Check(signature.twoSignatures);
    // The line is rewritten on every call, while the name is replaced only if empty. Unticking the
    // box erases a typed name, and ticking it again brings the placeholder, not the earlier name.
    Text(signature.secondLine) = two ? signatureLine : QString();
    CBlkString& name = Text(signature.secondName);
    if (!two)
        name = QString();
    else if (name.GetText().isEmpty())
        name = namePlaceholder.toString();
    EnableCells({signature.secondLine, signature.secondName}, two);
}

CBlk071::CBlk071(const BlockSetup& setup)
    : InventoryCertificate(setup, {.twoSignatures = TwoSignatures, .secondLine = SecondLine071, .secondName = SecondName071})
{
    DeclareCells({cell::Date(SummaryDate).ClearedAtNewYear(), cell::Text(RowText).Rows(rows071),
                  cell::Amount(Counted).Rows(rows071).ClearedAtNewYear(), cell::Amount(Deduction).Rows(rows071).ClearedAtNewYear(),
                  cell::Amount(Booked).Rows(rows071).ReadOnly().ClearedAtNewYear(), cell::Amount(CountedSum).ReadOnly().ClearedAtNewYear(),
                  cell::Amount(DeductionSum).ReadOnly().ClearedAtNewYear(), cell::Amount(BookedSum).ReadOnly().ClearedAtNewYear(),
                  cell::Date(InventoryDate).ClearedAtNewYear(), cell::Text(Place071).ClearedAtNewYear(),
                  cell::Date(Date071).ClearedAtNewYear(), cell::Text(FirstLine071), cell::Text(SecondLine071),
                  cell::Text(FirstName071).ClearedAtNewYear(), cell::Text(SecondName071).ClearedAtNewYear()});
    for (CellId id = 101; id <= 109; ++id)
        DeclareCells({cell::Text(id)});
    for (CellId id = 2001; id <= 2004; ++id)
        DeclareCells({cell::Text(id, longText)});
    // Three column heads of three lines each, for cells 101 to 109. The empty strings fill out the
    // heads that need only two lines.
    const QStringView heads[] = {u"Inventerat", u"lagervärde", u"", u"Avdrag för", u"verklig", u"inkurans", u"Bokfört", u"lagervärde", u""};
    for (int line = 0; line < 9; ++line)
        Text(101 + line) = heads[line].toString();
    // Only the first three of the six rows get a text here; the other three are left for the
    // user's own kinds of goods.
    const QStringView kinds[] = {u"Råvaror och förnödenheter", u"Varor under tillverkning", u"Färdiga varor och handelsvaror"};
    for (int row = 0; row < 3; ++row)
        Text(RowText + row) = kinds[row].toString();
    Text(FirstLine071) = signatureLine;
    Text(FirstName071) = namePlaceholder.toString();
    SetCertificateText(valuationPoints, valuationText);
    UpdateSignatureLines();
}

// A row whose booked value comes to 0 shows nothing; a sum stays empty while its column is.
void CBlk071::Recalculate(CellId changed)
{
    CheckHeaderAccount(*this, changed);
    // The sums are built up row by row below, so they must start empty or each recalculation would
    // add to the last one.
    ClearCells({CountedSum, DeductionSum, BookedSum});
    for (int row = 0; row < rows071; ++row) {
        CBlkNum& booked = Num(Booked + row);
        booked = CNum2(Num(Counted + row)) - CNum2(Num(Deduction + row));
        // Emptied before the summing, which skips empty cells. Counted 1000 less a deduction of 50
        // books 950; 100 less 100 leaves the row empty, and if no other row has a booked value
        // BookedSum stays empty too, while the other two sums show 100.
        if (!booked.IsInvalid() && booked.IsZero())
            booked.SetEmpty();
        for (const auto& [column, sum] : {std::pair{Counted, CountedSum}, {Deduction, DeductionSum}, {Booked, BookedSum}})
            if (const CBlkNum& amount = Num(column + row); !amount.IsEmpty())
                Num(sum) = CNum2(Num(sum)) + CNum2(amount);
    }
    UpdateSignatureLines();
}

// The certificate's texts start again from the standard wording.
void CBlk071::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    SetCertificateText(valuationPoints, valuationText);
}

CBlk076::CBlk076(const BlockSetup& setup)
    : InventoryCertificate(setup, {.twoSignatures = TwoSignatures, .secondLine = SecondLine076, .secondName = SecondName076})
{
    DeclareCells({cell::Date(StockTakeDate).ClearedAtNewYear(), cell::Date(StartDate).ClearedAtNewYear(),
                  cell::Date(EndDate).ClearedAtNewYear(), cell::Text(Place076).ClearedAtNewYear(), cell::Date(Date076).ClearedAtNewYear(),
                  cell::Text(FirstLine076), cell::Text(SecondLine076), cell::Text(FirstName076).ClearedAtNewYear(),
                  cell::Text(SecondName076).ClearedAtNewYear()});
    Text(FirstLine076) = signatureLine;
    Text(FirstName076) = namePlaceholder.toString();
    SetCertificateText(stockTakePoints, stockTakeText);
    UpdateSignatureLines();
}

void CBlk076::Recalculate(CellId changed)
{
    // This certificate has no amounts, so only the account and the signature area depend on other
    // cells.
    CheckHeaderAccount(*this, changed);
    UpdateSignatureLines();
}

void CBlk076::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    SetCertificateText(stockTakePoints, stockTakeText);
}
