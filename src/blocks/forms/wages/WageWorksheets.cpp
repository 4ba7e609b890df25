#include "blocks/forms/wages/WageWorksheets.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int rateRows = 2;
constexpr int amountRows = 15;
constexpr int halfMonths = 6;
constexpr CellId firstHalfLabels = 2000;
constexpr CellId secondHalfLabels = 4000;
constexpr int benefitsRow = 1;

// The label of the benefits row names both kinds on its one line. Forms of earlier versions stored it with the two characters of a
// template line break between them, which a cell prints as they stand.
constexpr QStringView benefitsLabel = u"Naturaförmån/Bilförmån";
constexpr QStringView storedBenefitsLabel = u"Naturaförmån \\nBilförmån";

std::vector<CellSpec> MonthlyTable()
{
    std::vector<CellSpec> cells;
    for (const CellId half : {1000, 3000}) {
        const int columns = half == 1000 ? halfMonths : halfMonths + 1; // the second half has the "Summa" column
        cells.push_back(cell::Text(half).Rows(rateRows));
        cells.push_back(cell::Text(half + 1000).Rows(amountRows));
        for (int m = 1; m <= columns; ++m) {
            cells.push_back(cell::Text(half + 10 * m).Rows(rateRows));
            cells.push_back(cell::Whole(half + 1000 + 100 * m).Rows(amountRows));
        }
    }
    return cells;
}

const EntryOnlyLayout& MonthlyLayout()
{
    static const std::vector<CellSpec> cells = MonthlyTable();
    static const EntryOnlyLayout layout{.cells = cells};
    return layout;
}

// Deducted tax, paid tax and the difference of each month, the residual tax of the first three months, payment day and comment.
std::vector<CellSpec> TaxWorksheet()
{
    std::vector<CellSpec> cells{cell::Amount(1000).Rows(4, 10), cell::Date(1040), cell::Text(1050),
                                cell::Amount(1060).Rows(4, 10), cell::Date(1100), cell::Text(1110),
                                cell::Amount(1120).Rows(6, 10), cell::Date(1180), cell::Text(1190)};
    for (CellId month = 1200; month <= 1600; month += 50)
        cells.insert(cells.end(), {cell::Amount(month).Rows(3, 10), cell::Date(month + 30), cell::Text(month + 40)});
    cells.push_back(cell::Amount(1650).Rows(6, 10));
    return cells;
}

const EntryOnlyLayout& TaxLayout()
{
    static const std::vector<CellSpec> cells = TaxWorksheet();
    static const EntryOnlyLayout layout{.cells = cells};
    return layout;
}

} // namespace

// The labels are cells, and a stored block brings its own.
CBlk102::CBlk102(const BlockSetup& setup) : EntryOnlyForm(setup, MonthlyLayout())
{
    const QString rates[] = {u"Avgift %"_s, u"Löneskatt %"_s};
    const QString amounts[] = {u"Bruttolöner enl bokf > 1000 kr"_s,
                               benefitsLabel.toString(),
                               u"Summa bruttoersättning"_s,
                               u"Avgår: Kostnadsavdrag"_s,
                               u"Summa avgiftsunderlag"_s,
                               u"Summa avgift"_s,
                               u"Löner och förmåner > 65 år"_s,
                               u"Avgår för löneskatt"_s,
                               u"Nedsättning 5%"_s,
                               u"Övrig nedsättning enl spec"_s,
                               u"Upplupna arb.givaravgift"_s,
                               u"Redovisat avgiftsunderlag"_s,
                               u"Inbetald arb.givaravgift"_s,
                               u"Diff"_s,
                               u"Bet dag"_s};
    for (int k = 0; k < rateRows; ++k)
        Text(1000 + k) = Text(3000 + k) = rates[k];
    for (int r = 0; r < amountRows; ++r)
        Text(firstHalfLabels + r) = Text(secondHalfLabels + r) = amounts[r];
}

void CBlk102::ConvertAfterLoad()
{
    for (const CellId half : {firstHalfLabels, secondHalfLabels})
        if (CBlkString& label = Text(half + benefitsRow); label.GetText() == storedBenefitsLabel)
            label = benefitsLabel;
    EntryOnlyForm::ConvertAfterLoad();
}

CBlkTest103::CBlkTest103(const BlockSetup& setup) : EntryOnlyForm(setup, TaxLayout()) {}
