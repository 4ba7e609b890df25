#include "blocks/engine/TaxReturnAmounts.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/model/Books.h"

#include <span>

namespace {

struct FieldCell {
    int code;
    CellId cell;
};

// The VAT appendix: these codes come from it and never from the accounts.
constexpr FieldCell vatFields[] = {
    {6021, 1010}, {6022, 1020}, {6023, 1030}, {6050, 1050}, {6051, 1060}, {6052, 1070}, {6030, 1100}, {6031, 1110},
    {6032, 1120}, {6033, 1130}, {6034, 1140}, {6060, 1150}, {6061, 1160}, {6062, 1170}, {6040, 1200}, {6041, 1210},
    {6042, 1220}, {6043, 1230}, {6044, 1240}, {6045, 1250}, {6046, 1260}, {6047, 1270}, {48, 1280},
};
constexpr FieldCell yearEndFields[] = {{71, 1350}, {72, 1460}};
constexpr FieldCell foundationTaxFields[] = {{8691, 10160}, {8687, 10205}, {8788, 10505}, {8692, 10182}, {8689, 10184},
                                             {8690, 10207}, {8789, 10209}, {8790, 10188}, {8693, 803}};
constexpr FieldCell partnershipTaxFields[] = {{7766, 10150}, {7662, 10160}, {7741, 10166}, {7642, 10168}, {7641, 10170}, {7742, 10172},
                                              {7666, 10174}, {7765, 10176}, {7665, 10182}, {7764, 10184}, {7761, 10188}, {7668, 803}};
constexpr FieldCell deficitForNonProfit[] = {{8787, 2141}};
constexpr FieldCell deficitForCompany[] = {{7763, 2141}};
constexpr FieldCell pensionFundForNonProfit[] = {{8688, 1120}};
// The inventory valuation of a partnership or a sole trader: its total acquisition value.
constexpr FieldCell inventoryValuationFields[] = {{891, 1550}};

// The tax calculation of a limited company, whose form changed with the tax periods 2018:4 and 2019:4.
constexpr FieldCell companyTaxCommon[] = {{7755, 10148}, {7658, 10150}, {7656, 10152}, {7757, 10154}, {7756, 10156}, {7657, 10158},
                                          {7662, 10160}, {7661, 10162}, {7760, 10164}, {7758, 10166}, {7659, 10168}, {7660, 10170},
                                          {7759, 10172}, {7663, 10178}, {7762, 10180}, {7655, 10182}};
constexpr FieldCell companyTaxBefore2018[] = {{7667, 11182}, {7665, 10203}, {7751, 10184}, {7764, 10205}, {7666, 10207},
                                              {7765, 10209}, {7761, 10188}, {7664, 10192}, {7668, 803}};
constexpr FieldCell companyTaxFrom2018[] = {{7667, 11182}, {7665, 10212}, {7751, 10184}, {7764, 10205}, {7666, 10207},
                                            {7765, 10209}, {7761, 10188}, {7671, 10192}, {7672, 10196}, {7668, 803}};
// From 2019:4 the addition on a reversed reserve has its own field (4.6 d), and the income on a negative acquisition cost is printed
// as another income (4.6 e), so the two rows of 4.6 e go out as one sum.
constexpr FieldCell companyTaxFrom2019[] = {{7665, 11182}, {7665, 10203}, {7673, 10211}, {7751, 10184}, {7764, 10205}, {7666, 10207},
                                            {7765, 10209}, {7761, 10188}, {7671, 10192}, {7672, 10196}, {7668, 803}};

// The kinds in the order of the file, by company type.
constexpr QStringView incomeKinds[] = {u"021",   u"021NH",      u"021NH_2008", u"021NH_2009",   u"117", u"122", u"121",
                                       u"021NB", u"021NB_2008", u"021NB_2009", u"021NB_2009_2", u"119", u"123"};
constexpr QStringView nonProfitKinds[] = {u"021",   u"021NH",      u"021NH_2008", u"021NH_2009",   u"117", u"122",
                                          u"021NB", u"021NB_2008", u"021NB_2009", u"021NB_2009_2", u"119", u"123",
                                          u"121",   u"128",        u"064Stift",   u"015",          u"110"};
constexpr QStringView companyKinds[] = {u"064", u"015", u"128", u"072", u"073", u"110"};
constexpr QStringView partnershipKinds[] = {u"024", u"064HB", u"072", u"073"};
constexpr QStringView soleTraderKinds[] = {u"022DPlan", u"024", u"072", u"073"};

constexpr CellId unusedDeficitCell = 2141;

std::vector<QStringView> KindsOf(CompanyType type, TaxReturnScope scope)
{
    if (type == CompanyType::NonProfit)
        return {std::begin(nonProfitKinds), std::end(nonProfitKinds)};
    const bool restricted = scope == TaxReturnScope::OtherPrograms;
    if (restricted && type != CompanyType::LimitedCompany && type != CompanyType::Partnership)
        return {};
    std::vector<QStringView> kinds(std::begin(incomeKinds), std::end(incomeKinds));
    using Kinds = std::span<const QStringView>;
    const Kinds rest = type == CompanyType::LimitedCompany ? Kinds(companyKinds)
                       : type == CompanyType::Partnership  ? Kinds(partnershipKinds)
                                                           : Kinds(soleTraderKinds);
    kinds.insert(kinds.end(), rest.begin(), rest.end());
    return kinds;
}

// Empty where the block's own routine gives the amounts.
std::vector<FieldCell> FieldsOf(QStringView kind, CompanyType type, int taxPeriodCode)
{
    const auto of = [](std::span<const FieldCell> cells) { return std::vector<FieldCell>(cells.begin(), cells.end()); };
    if (kind == u"021")
        return of(yearEndFields);
    if (kind == u"128")
        return of(vatFields);
    if (kind == u"064Stift")
        return of(foundationTaxFields);
    if (kind == u"064HB")
        return of(partnershipTaxFields);
    if (kind == u"024")
        return of(inventoryValuationFields);
    if (kind == u"015")
        return type == CompanyType::NonProfit ? of(deficitForNonProfit) : of(deficitForCompany);
    if (kind == u"110")
        return type == CompanyType::NonProfit ? of(pensionFundForNonProfit) : std::vector<FieldCell>();
    if (kind == u"064") {
        std::vector<FieldCell> cells = of(companyTaxCommon);
        using Cells = std::span<const FieldCell>;
        const Cells rest = taxPeriodCode < 20184   ? Cells(companyTaxBefore2018)
                           : taxPeriodCode < 20194 ? Cells(companyTaxFrom2018)
                                                   : Cells(companyTaxFrom2019);
        cells.insert(cells.end(), rest.begin(), rest.end());
        return cells;
    }
    return {};
}

// As the cell shows it; invalid when its text is no number.
CNum2 CellAmount(const CBlkData2& block, CellId cell)
{
    const std::optional<CellValue> value = block.GetCellValue(cell);
    CNum2 amount = CNum2::Empty();
    if (value && !amount.Parse(value->text.left(50)))
        amount.SetInvalid();
    return amount;
}

// What one appendix reports: from the cells of its table, or from its own routine.
std::vector<std::pair<QString, CNum2>> AmountsOf(const CBlkData2& block, std::span<const FieldCell> fields, QStringView kind,
                                                 CompanyType type)
{
    std::vector<std::pair<QString, CNum2>> amounts;
    if (fields.empty()) {
        if (kind == u"110" && type == CompanyType::Partnership)
            return amounts;
        // A field that the form leaves empty is no amount for the tax program, as an empty cell of a table is not.
        for (const auto& [code, amount] : block.GetTaxExportAmounts()) {
            if (!amount.IsEmpty())
                amounts.emplace_back(code, amount);
        }
        return amounts;
    }
    for (const FieldCell& field : fields) {
        // A text that is no number adds nothing; cells printed under one field go out as its one amount.
        const CNum2 amount = CellAmount(block, field.cell);
        if (amount.IsEmpty() || amount.IsInvalid())
            continue;
        const QString code = QString::number(field.code);
        if (const auto same = std::ranges::find(amounts, code, &std::pair<QString, CNum2>::first); same != amounts.end())
            same->second += amount;
        else
            amounts.emplace_back(code, amount);
    }
    return amounts;
}

} // namespace

std::vector<TaxReturnAppendix> CollectTaxReturnAmounts(const CBlkCollection& blocks, TaxReturnScope scope)
{
    std::vector<TaxReturnAppendix> appendices;
    const Books& books = blocks.context.books;
    const CompanyType type = books.company.KundTyp;
    const int taxPeriodCode = books.closing.GetTaxPeriodCode();
    for (const QStringView kind : KindsOf(type, scope)) {
        const BlockKind blockKind = FindBlockKindByCode(kind);
        if (blockKind == BlockKind::None)
            continue;
        const std::vector<FieldCell> fields = FieldsOf(kind, type, taxPeriodCode);
        std::vector<CBlkData2*> ofKind = blocks.BlocksOfKind(blockKind);
        if (kind == u"015") {
            // Only the first, and only when there is a deficit from earlier years.
            if (ofKind.size() > 1)
                ofKind.resize(1);
            if (!ofKind.empty()) {
                const CNum2 deficit = CellAmount(*ofKind.front(), unusedDeficitCell);
                if (deficit.IsEmpty() || (!deficit.IsInvalid() && deficit.IsZero()))
                    ofKind.clear();
            }
        }
        for (const CBlkData2* block : ofKind)
            if (block->IsTaxExported())
                appendices.push_back({block, kind.toString(), AmountsOf(*block, fields, kind, type)});
    }
    return appendices;
}

bool IsVatFieldCode(int fieldCode)
{
    return std::ranges::any_of(vatFields, [fieldCode](const FieldCell& vat) { return vat.code == fieldCode; });
}
