/*
 * Keeps the lists of properties, one category to a block, and derives each row's base and its fee
 * or tax. An edit goes through RecalculateRow, which checks the typed value and may derive a new
 * base for that row; RecalculatePageRows then computes the fees from the bases on the page. Both
 * load the row into one shared CFastighet through CalculateRow and read the results back from it.
 * The totals and bases by band are collected for the summary block, which is told when something
 * changes. At a new year the derived bases are renewed before the rows are cleared.
 */
#include "blocks/forms/realestate/PropertyList.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/model/Books.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int rows = 27;
// A cell's id is its column's id plus the row, so the 27 rows of Flats end at 1126, short of
// BuildYears at 1150. With more than 50 rows the closest columns would overlap.
enum : CellId {
    Designations = 1050,
    Flats = 1100,
    BuildYears = 1150,
    Shares = 1250,
    AssessedValues = 1350,
    OwnBases = 1450,
    FeesOrTaxes = 1550,
    PageSum = 1790,
};
constexpr int largestValue = 999'999'999;
constexpr int largestFlatsCount = 99'999'999;
constexpr int earliestBuildYear = 1000;
constexpr int helpStepPerCategory = 100;

CellSpec Designation()
{
    return cell::Text(Designations);
}
CellSpec FlatsCount()
{
    return cell::Int(Flats, largestFlatsCount);
}
CellSpec BuildYear()
{
    return cell::Int(BuildYears, 99'999'999);
}
CellSpec Share()
{
    return cell::Decimal(Shares, 4).Limit(largestValue);
}
CellSpec Value(CellId id)
{
    return cell::Whole(id).Limit(largestValue);
}

// The columns that the kind's page shows, in the order of its template; the others are kept all the same.
std::vector<CellSpec> ShownColumns(BlockKind kind)
{
    std::vector<CellSpec> columns{Designation()};
    if (kind == BlockKind::Blk130)
        columns.push_back(FlatsCount());
    if (kind != BlockKind::Blk129)
        columns.push_back(BuildYear());
    for (const CellSpec& spec : {Share(), Value(AssessedValues), Value(OwnBases), Value(FeesOrTaxes)})
        columns.push_back(spec);
    return columns;
}

// The fee column is summed into PageSum, which is also the block's total; the Collect methods read
// it from the last page.
ListLayout LayoutOf(BlockKind kind)
{
    return {.rows = rows,
            .columns = ShownColumns(kind),
            .captionColumn = Designations,
            .sums = {{FeesOrTaxes, Value(PageSum)}},
            .total = PageSum,
            .announced = {FeesOrTaxes}};
}

// Has to agree with the block codes in the category table: indexes 3 and 4 carry the 129 codes, 12
// carries 130, and the rest are 127.
BlockKind KindOfCategory(int category)
{
    if (category == 3 || category == 4)
        return BlockKind::Blk129;
    return category == rentalHousingCategory ? BlockKind::Blk130 : BlockKind::Blk127;
}

bool IsFeeCategory(int category)
{
    return GetPropertyCategory(category).rule == PropertyRule::Fee;
}

// The cell is cleared after the warning, so the calculation that follows sees an empty cell and
// not the refused value.
void Refuse(const CBlkVariabler& page, CellId id, QStringView warning)
{
    PMessageBoxWarning(warning);
    page.Cell(id).Clear();
}

} // namespace

// Only the first letter after the point counts, in either case; the number before it is taken from
// the kind. For Blk127 the code "127.c" becomes "127.C" and gives index 2. Blk130 has a single
// category and ignores the code.
int CategoryFromCode(BlockKind kind, QStringView code)
{
    if (kind == BlockKind::Blk130)
        return rentalHousingCategory;
    const qsizetype point = code.indexOf(u'.');
    const QStringView letter = point < 0 ? QStringView() : code.mid(point + 1, 1);
    if (letter.isEmpty() || (kind != BlockKind::Blk127 && kind != BlockKind::Blk129))
        return CBlkFastighetUB::noCategory;
    const QString wanted = u"%1.%2"_s.arg(kind == BlockKind::Blk127 ? u"127"_s : u"129"_s, letter.toString().toUpper());
    return FindPropertyCategory(wanted).value_or(CBlkFastighetUB::noCategory);
}

// Several blocks of one kind can hold different categories, so the kind narrows the search and the
// category decides. The first match is returned, and nullptr when there is none.
CBlkFastighetUB* FindPropertyBlock(const CBlkCollection& blocks, int category)
{
    if (category < 0 || category >= propertyCategoryCount)
        return nullptr;
    const BlockKind kind = KindOfCategory(category);
    for (int index = 0; index < blocks.GetBlockCount(kind); ++index)
        if (auto* block = dynamic_cast<CBlkFastighetUB*>(blocks.GetBlock(kind, index)); block && block->GetCategory() == category)
            return block;
    return nullptr;
}

CBlkFastighetUB::CBlkFastighetUB(const BlockSetup& setup) : CarryOverList(setup, LayoutOf(setup.kind))
{
    // Every kind keeps every column, so that a closing reads the same cells whatever the kind shows.
    if (setup.kind != BlockKind::Blk130)
        DeclarePageCells({FlatsCount().Rows(rows)});
    if (setup.kind == BlockKind::Blk129)
        DeclarePageCells({BuildYear().Rows(rows)});
    // The category must be set before CreateProperty, which builds the row object for it.
    if (setup.kind == BlockKind::Blk130)
        category = rentalHousingCategory;
    CreateProperty();
}

// A CFastighet is bound to its category when it is constructed, so every change of category has to
// come through here. Without a category it is built for index 0 merely to have an object; the row
// methods test for noCategory before they use its results.
void CBlkFastighetUB::CreateProperty()
{
    property = std::make_unique<CFastighet>(category >= 0 && category < propertyCategoryCount ? category : 0);
}

QString CBlkFastighetUB::GetCategoryName() const
{
    return category == noCategory ? QString() : GetPropertyCategory(category).name.toString();
}

void CBlkFastighetUB::SetVariantFromText(const QString& code)
{
    category = CategoryFromCode(GetKind(), code);
    CreateProperty();
    Recalculate(wholeBlock);
}

QString CBlkFastighetUB::GetBlockCode() const
{
    if (category == noCategory || GetKind() == BlockKind::Blk130)
        return CarryOverList::GetBlockCode();
    return GetPropertyCategory(category).blockCode.toString();
}

// Each category has its own range of help topics: index 3 adds 400 to the id of the base class.
int CBlkFastighetUB::GetHelpContextId(CellId id) const
{
    return CarryOverList::GetHelpContextId(id) + (category + 1) * helpStepPerCategory;
}

QString CBlkFastighetUB::SubstitutePlaceholders(const QString& placeholder) const
{
    if (placeholder == u"Fastighetstyp")
        return GetCategoryName();
    // A dwelling pays the municipal fee, the other categories the state tax.
    const bool fee = GetPropertyCategory(category).rule == PropertyRule::Fee;
    if (placeholder == u"avgiftellerskatt")
        return fee ? u"fastighetsavgift"_s : u"fastighetsskatt"_s;
    if (placeholder == u"Avgiftellerskatt")
        return fee ? u"Fastighetsavgift"_s : u"Fastighetsskatt"_s;
    return CarryOverList::SubstitutePlaceholders(placeholder);
}

bool CBlkFastighetUB::WriteExtraState(CPCacheFile& file) const
{
    if (!CarryOverList::WriteExtraState(file))
        return false;
    // The category follows the base class's state, and ReadExtraState has to read the two in the
    // same order.
    file.WriteInt32(category);
    return true;
}

bool CBlkFastighetUB::ReadExtraState(CPCacheFile& file)
{
    if (!CarryOverList::ReadExtraState(file))
        return false;
    // The number is read for Blk130 as well, although its category is fixed, so that the file
    // stands at the right place for what follows. An index outside the table becomes noCategory.
    const int read = file.ReadInt32();
    category = GetKind() == BlockKind::Blk130 ? rentalHousingCategory : read >= 0 && read < propertyCategoryCount ? read : noCategory;
    CreateProperty();
    // Reading past the end is tested last, so a file that ends too early is reported as a failure
    // after the object has been rebuilt.
    return !file.HasReadPastEnd();
}

// The year in which the period ends decides rates and bands: a fiscal year ending on 30 June 2020
// counts as 2020.
int CBlkFastighetUB::ClosingYear() const
{
    return GetBooks().closing.ThisYear().periodEnd.GetYear();
}

// Without them the rows would carry a fee or tax of 0.
void CBlkFastighetUB::CheckClosing(CCheckList& findings)
{
    if (category != noCategory)
        CheckMissingRates(findings, *this, CategoryRatesFromFile(GetPropertyCategory(category), ClosingYear()));
}

void CBlkFastighetUB::Recalculate(CellId changed)
{
    CarryOverList::Recalculate(changed);
    // A recalculation of the whole block, such as the one in SetVariantFromText, does not notify
    // the summary; a change of a single cell does.
    if (changed != wholeBlock)
        TellOfChangedTotals();
}

void CBlkFastighetUB::TellOfChangedTotals()
{
    if (CBlkData2* summary = GetBlocks().GetBlock(BlockKind::Blk126, 0))
        summary->OnLinkedBlockChanged(GetRef());
}

// What the summary collects: the block's total and its bases, by band for a fee.
std::vector<CNum> CBlkFastighetUB::GetHandedTotals() const
{
    // The order is the total, the first base and the second base. For a tax the second stays 0;
    // for a fee the two are the full and the half band. Without a category the fee branch adds
    // just the page sum, as its loop over the rows is skipped.
    CNum2 total = 0, firstBase = 0, secondBase = 0;
    if (category != noCategory && !IsFeeCategory(category))
        CollectTaxBases(total, firstBase);
    else
        CollectFeeBases(total, firstBase, secondBase);
    return {total, firstBase, secondBase};
}

// Tests only the column that was edited. False means that the user has been warned and the cell
// cleared.
bool CBlkFastighetUB::CheckTypedValue(const CBlkVariabler& page, RowPosition changed) const
{
    const CellId id = changed.column + changed.row;
    switch (changed.column) {
    case Flats:
        if (page.Int(id).GetValue() < 0) {
            Refuse(page, id, u"Ange ett tal större än 0.");
            return false;
        }
        break;
    case BuildYears: {
        const int year = page.Int(id).GetValue();
        // The cell itself accepts eight digits, so the range is enforced here. An empty year
        // passes, since it is allowed and gives the full band.
        if (!page.Int(id).IsEmpty() && (year < earliestBuildYear || year > ClosingYear())) {
            Refuse(page, id, Format(u"Felaktigt byggår. Ange ett år mellan %d och %d.", earliestBuildYear, ClosingYear()));
            return false;
        }
        break;
    }
    case Shares: {
        const CNum& share = page.Num(id);
        // An invalid share is let through, and GetSharePercent counts it as 0.
        if (!share.IsInvalid() && (share < CNum(0) || CNum(100) < share)) {
            Refuse(page, id, u"Ange ett värde mellan 0 och 100.");
            return false;
        }
        break;
    }
    case AssessedValues:
        if (!page.Num(id).IsInvalid() && page.Num(id) < CNum(0)) {
            Refuse(page, id, u"Ange ett belopp större än 0.");
            return false;
        }
        break;
    default: break;
    }
    return true;
}

// The fee or tax column is left out because it is computed: a row holding nothing else counts as
// blank.
bool CBlkFastighetUB::HasInput(const CBlkVariabler& page, int row) const
{
    return !page.Text(Designations + row).GetText().isEmpty() || !page.Int(Flats + row).IsEmpty() ||
           !page.Int(BuildYears + row).IsEmpty() || !page.Num(Shares + row).IsEmpty() || !page.Num(AssessedValues + row).IsEmpty() ||
           !page.Num(OwnBases + row).IsEmpty();
}

// Overwrites the shared property object, although the method is const, and leaves the page alone.
// The results hold only until the next call, so callers must read them first. With baseEntered the
// base on the page is used as it stands; otherwise it is derived and capped.
void CBlkFastighetUB::CalculateRow(const CBlkVariabler& page, int row, bool baseEntered, int year) const
{
    CFastighet& object = *property;
    object.ClearResults();
    object.designation = page.Text(Designations + row).GetText();
    object.flats = page.Int(Flats + row).IsEmpty() ? 0 : page.Int(Flats + row).GetValue();
    const CBlkInt& built = page.Int(BuildYears + row);
    // The year is dropped for a category that does not use it, since every kind keeps the cells
    // and one may hold a value.
    object.buildYear = built.IsEmpty() || !object.UsesBuildYear() ? std::nullopt : std::optional(built.GetValue());
    object.share = page.Num(Shares + row);
    object.assessedValue = page.Num(AssessedValues + row);
    object.ownBase = page.Num(OwnBases + row);
    // Has to come after ClearResults, which resets the flag.
    object.ownBaseEntered = baseEntered;
    if (HasInput(page, row))
        object.Calculate(GetBooks().rates, year);
    else
        object.ClearResults();
}

// A dwelling's capped base is the one that gave last year's cap, and an exempt one has none: kept, the new year would compute its fee
// from them; so is the base that an exempt row still shows, which paid nothing last year. A base that last year's rules do not give
// was typed, for part of a year say, and stays as the user left it.
void CBlkFastighetUB::DeriveCarriedBases() const
{
    // Expects the closing to stand in the new year already: PreviousYear is then the year whose
    // rules gave the bases on the page, and ClosingYear the one to derive them for.
    const FiscalYear& previous = GetBooks().closing.PreviousYear();
    if (category == noCategory || previous.periodEnd.IsEmpty())
        return;
    const int lastYear = previous.periodEnd.GetYear();
    for (const CBlkVariabler& page : GetPages())
        for (int row = FirstOwnRow(page); row < rows; ++row) {
            if (!HasInput(page, row))
                continue;
            CNum& base = page.Num(OwnBases + row);
            CalculateRow(page, row, false, lastYear);
            // An empty result means that last year's rules gave no base, as for a dwelling built
            // in 2012 when 2027 is the year left behind. For 2028 it then gets a base from its
            // share and assessed value.
            const bool derived = property->ownBase.IsEmpty() || (!base.IsEmpty() && base == property->ownBase);
            if (!derived)
                continue;
            CalculateRow(page, row, false, ClosingYear());
            base = property->ownBase;
        }
}

// Tells a derived base from a typed one after the build year or the number of flats has changed.
// The old value is gone from the page by then, so the base is compared with what the row gives
// now, with the uncapped share and, for rental housing, with the cap of another number of flats.
// It overwrites the shared property object.
bool CBlkFastighetUB::HasDerivedBase(const CBlkVariabler& page, int row) const
{
    const CNum& base = page.Num(OwnBases + row);
    if (base.IsEmpty())
        return true;
    CalculateRow(page, row, false);
    if (property->ownBase == base || property->GetShareOfAssessedValue() == base)
        return true;
    if (category != rentalHousingCategory)
        return false;
    // The number of flats whose cap gives the base, tried again.
    const CConstantHandler& rates = GetBooks().rates;
    const int year = ClosingYear();
    // The full band is used whatever the row's own, because ApplyFeeCap turns the full cap into
    // the base for both bands.
    const double perFlat =
        CalculateFeeCap(rates, property->buildYear, year, CNum(1), property->GetSharePercent(), property->GetTypeCode(), FeeBand::Full);
    const double full = property->GetRate(rates, year, true).ToDouble();
    // Written as negated comparisons so that a value that is not a number is turned away too.
    if (!(perFlat > 0) || !(full > 0))
        return false;
    // With a cap of 600 per flat and a full rate of 0.003, a base of 2 000 000 gives 6 000 / 600 =
    // 10 flats.
    const double flats = base.ToDouble() * full / perFlat;
    // Keeps the quotient within the range of int before it is rounded.
    if (!(flats < largestFlatsCount))
        return false;
    property->flats = qRound(flats);
    // The assessed value is loaded again because Calculate may have emptied it; the share and the
    // build year are still those that CalculateRow loaded.
    property->assessedValue = page.Num(AssessedValues + row);
    property->ownBaseEntered = false;
    property->Calculate(rates, year);
    // The rounded number of flats is only a guess until the whole calculation gives exactly the
    // same base.
    return property->ownBase == base;
}

// Only the edited row derives its base anew, from its share and assessed value; the others keep theirs. A dwelling's corrected build
// year or number of flats derives its base again where its share and assessed value gave it, or where it had none as a new, exempt
// dwelling: kept, the base would hold the cap of the old number of flats, or none, and the fee would be 0.
void CBlkFastighetUB::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    if (category == noCategory || changed.column == Designations || changed.column == FeesOrTaxes)
        return;
    // The result is not needed: a refused cell has been cleared, and the row is computed with it
    // empty.
    CheckTypedValue(page, changed);
    // HasDerivedBase leaves its own trial in the shared object, so it has to run before the
    // CalculateRow call below.
    const bool dwellingCorrected =
        IsFeeCategory(category) && (changed.column == Flats || changed.column == BuildYears) && HasDerivedBase(page, changed.row);
    const bool derived = changed.column == Shares || changed.column == AssessedValues || dwellingCorrected;
    CalculateRow(page, changed.row, !derived);
    // A base that the user has just typed is not written over.
    if (changed.column == OwnBases)
        return;
    // An exempt dwelling has no base: kept, the page and the export would show the base of a build year that no longer holds, and
    // the year its exemption ends would take that base for a typed one.
    if (!property->ownBase.IsEmpty())
        page.Num(OwnBases + changed.row) = property->ownBase;
    else if (IsFeeCategory(category) && property->GetFeeBand(ClosingYear()) == FeeBand::Exempt)
        page.Num(OwnBases + changed.row).SetEmpty();
}

// Every row's fee or tax follows its base as it stands, so that the sums hold whatever was edited.
void CBlkFastighetUB::RecalculatePageRows(const CBlkVariabler& page)
{
    if (category == noCategory)
        return;
    for (int row = FirstOwnRow(page); row < rows; ++row) {
        // The bases count as entered, so no cap is applied at this point; it is already contained
        // in a derived base. This is why ApplyFeeCap rounds that base up.
        CalculateRow(page, row, true);
        page.Num(FeesOrTaxes + row) = property->feeOrTax;
    }
}

std::vector<IRealEstateTaxBasis::Property> CBlkFastighetUB::GetProperties() const
{
    std::vector<Property> properties;
    const QString categoryName = GetCategoryName();
    for (const CBlkVariabler& page : GetPages())
        for (int row = FirstOwnRow(page); row < rows; ++row) {
            // Blank rows are left out, so a property's place in the result is not its row number.
            if (!HasInput(page, row))
                continue;
            Property& property = properties.emplace_back();
            property.category = categoryName;
            property.designation = page.Text(Designations + row).GetText();
            // Flats and build year are handed over just for the kinds whose pages show them,
            // although the cells exist in all kinds.
            if (GetKind() == BlockKind::Blk130)
                property.flats = CInt(page.Int(Flats + row));
            if (GetKind() != BlockKind::Blk129)
                property.valueYear = CInt(page.Int(BuildYears + row));
            property.ownedShare = page.Num(Shares + row);
            property.assessedValue = page.Num(AssessedValues + row);
            property.basis = page.Num(OwnBases + row);
            property.tax = page.Num(FeesOrTaxes + row);
        }
    return properties;
}

// Adds to its arguments, so the caller has to start them at 0. The bands are judged for the
// closing year.
void CBlkFastighetUB::CollectFeeBases(CNum& total, CNum& fullFeeBase, CNum& halfFeeBase) const
{
    if (category != noCategory && IsFeeCategory(category))
        for (const CBlkVariabler& page : GetPages())
            for (int row = FirstOwnRow(page); row < rows; ++row) {
                CalculateRow(page, row, true);
                // An exempt or blank row has an empty base after the calculation and is skipped,
                // even if its cell on the page still holds one.
                if (property->ownBase.IsEmpty())
                    continue;
                const FeeBand band = property->GetFeeBand(ClosingYear());
                if (band == FeeBand::Full)
                    fullFeeBase += page.Num(OwnBases + row);
                else if (band == FeeBand::Half)
                    halfFeeBase += page.Num(OwnBases + row);
            }
    // The total is read from the last page's sum cell alone; the rows are not added up again here.
    total += GetLastPage().Num(PageSum);
}

void CBlkFastighetUB::CollectTaxBases(CNum& total, CNum& base) const
{
    if (category != noCategory && !IsFeeCategory(category))
        for (const CBlkVariabler& page : GetPages())
            for (int row = FirstOwnRow(page); row < rows; ++row) {
                // The calculated base only shows whether the row counts; the amount added is the
                // one on the page.
                CalculateRow(page, row, true);
                if (!property->ownBase.IsEmpty())
                    base += page.Num(OwnBases + row);
            }
    total += GetLastPage().Num(PageSum);
}

void CBlkFastighetUB::ClearForNewYear()
{
    // Must come first, while the rows still hold what last year's bases were derived from.
    DeriveCarriedBases();
    CarryOverList::ClearForNewYear();
    // Passing PageSum and not wholeBlock makes Recalculate notify the summary of the new totals.
    Recalculate(PageSum);
    NotifyLinkedBlock();
    if (CBlkData2* target = GetLinkedBlock(); target && target->IsReady())
        target->MarkChangedIfReady();
}
