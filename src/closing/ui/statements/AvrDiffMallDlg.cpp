/*
 * Works out which statement rows may take the difference left by rounding to whole units, computes
 * that difference by side and year, and lets the user pick a row for each of six pairs of side and
 * year. The choices are row ids in the closing's settings, reached by reference through
 * RoundingRowId, and ApplyRoundingRowIds carries them over to the statements. The dialog reads ids
 * and differences in OnInitDialog, stores changed choices in EndWithOK, and in done puts the first
 * ids back when it is left without OK.
 */
#include "closing/ui/statements/AvrDiffMallDlg.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/lists/PTreeList.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "report/statements/BrRrTreeNodePtrList.h"
#include "report/statements/IntervalText.h"
#include "report/statements/ReportUnit.h"
#include "report/statements/function/RRFunkData.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int dialogTemplate = 255;
constexpr int yearResultAccount = 8999;

// The income statement has a single side, so its rows pass untested. On the balance sheet the
// asset mark in the row's path decides, and the other side is simply the rest: for a row without
// the mark the comparison is false == false, which lets it through for EquityAndLiabilities.
bool OnSide(const StatementTree& tree, const StatementRow& row, RoundingSide side)
{
    return side == RoundingSide::IncomeStatement || tree.IsMarkedInPath(row) == (side == RoundingSide::Assets);
}

// The posts of a digital report that may take a rounding difference.
constexpr QStringView digitalRoundingElements[] = {u"Nettoomsattning",
                                                   u"Rorelseresultat",
                                                   u"ResultatEfterFinansiellaPoster",
                                                   u"KoncessionerPatentLicenserVarumarkenLiknandeRattigheter",
                                                   u"HyresratterLiknandeRattigheter",
                                                   u"Goodwill",
                                                   u"ForskottImmateriellaAnlaggningstillgangar",
                                                   u"ByggnaderMark",
                                                   u"MaskinerAndraTekniskaAnlaggningar",
                                                   u"InventarierVerktygInstallationer",
                                                   u"ForbattringsutgifterAnnansFastighet",
                                                   u"OvrigaMateriellaAnlaggningstillgangar",
                                                   u"PagaendeNyanlaggningarForskottMateriellaAnlaggningstillgangar",
                                                   u"AndelarKoncernforetag",
                                                   u"FordringarKoncernforetagLangfristiga",
                                                   u"AndelarIntresseforetagGemensamtStyrdaForetag",
                                                   u"FordringarIntresseforetagGemensamtStyrdaForetagLangfristiga",
                                                   u"AgarintressenOvrigaForetag",
                                                   u"FordringarOvrigaForetagAgarintresseLangfristiga",
                                                   u"AndraLangfristigaVardepappersinnehav",
                                                   u"LanDelagareNarstaende",
                                                   u"AndraLangfristigaFordringar",
                                                   u"PagaendeArbetenAnnansRakningOmsattningstillgangar",
                                                   u"Aktiekapital",
                                                   u"EjRegistreratAktiekapital",
                                                   u"Uppskrivningsfond",
                                                   u"Reservfond",
                                                   u"Overkursfond",
                                                   u"BalanseratResultat",
                                                   u"AretsResultatEgetKapital",
                                                   u"PagaendeArbetenAnnansRakningKortfristigaSkulder"};

// The income statement's rounding difference makes its posts add up to the year's result, which must stay the balance sheet's: the
// result's own row, and anything below it, cannot take it.
bool HoldsYearResult(const Statements& statements, const StatementTree& tree, int index)
{
    const StatementRow& row = *tree.GetAt(index);
    if (!row.IsHeading())
        return false;
    // The first sign of the result is an interval of the heading that contains 8999; the second,
    // below, is an account row of the year's result right under the heading.
    if (IsAccountInIntervalText(row.intervals, yearResultAccount))
        return true;
    // The bound matters for the tree's last row, which has nothing below it to look at.
    const StatementRow* next = index + 1 < tree.GetCount() ? tree.GetAt(index + 1) : nullptr;
    return next && next->IsAccountRow() && IsYearResultRow(statements.books.accounts, *next);
}

// Both sides of the balance sheet share one tree, so a caller that wants one side must still
// separate the rows or totals itself.
const StatementTree& TreeOf(const Statements& statements, RoundingSide side)
{
    return side == RoundingSide::IncomeStatement ? statements.incomeStatement : statements.balanceSheet;
}

} // namespace

// Returns the rows in tree order, as pointers into the statements' own tree: use them before its
// rows are replaced. The loop ends one row early because a candidate needs an account row below
// it, which the last row cannot have.
QList<const StatementRow*> ListRoundingRowCandidates(const Statements& statements, RoundingSide side)
{
    const StatementTree& tree = TreeOf(statements, side);
    const bool digital = statements.books.closing.digitalSubmission;
    QList<const StatementRow*> rows;
    for (int index = 0; index + 1 < tree.GetCount(); ++index) {
        const StatementRow& row = *tree.GetAt(index);
        // Leaves the loop instead of skipping the row, so that headings after the year's result
        // are out too, even those with accounts of their own.
        if (row.IsEnd() || (side == RoundingSide::IncomeStatement && HoldsYearResult(statements, tree, index)))
            break;
        // A sum is offered only with a text, since the text is what the combo shows for it.
        const bool offered = row.IsHeading() || (row.IsSumRow() && !row.text.isEmpty());
        if (offered && tree.GetAt(index + 1)->IsAccountRow() && OnSide(tree, row, side) &&
            (!digital || std::ranges::count(digitalRoundingElements, QStringView(row.elementName)) > 0))
            rows.append(&row);
    }
    return rows;
}

// Looks from the top down to the row itself for a row that holds the year's result. With the
// result at index 40, the row at 39 gives false, and those at 40 and 41 give true.
bool IsAtOrBelowYearResult(const Statements& statements, const StatementRow& row)
{
    const StatementTree& tree = statements.incomeStatement;
    const int last = tree.IndexOf(&row);
    for (int index = 0; index >= 0 && index <= last; ++index)
        if (HoldsYearResult(statements, tree, index))
            return true;
    return false;
}

// The reference goes into the closing, so assigning to it changes the setting at once. The caller
// must then mark the closing as modified and apply the ids to the statements.
int& RoundingRowId(ClosingSettings& closing, RoundingSide side, Year year)
{
    RoundingRows& rows = year == Year::Current ? closing.roundingRows : closing.roundingRowsPrev;
    return side == RoundingSide::Assets                 ? rows.assets
           : side == RoundingSide::EquityAndLiabilities ? rows.equityAndLiabilities
                                                        : rows.incomeStatement;
}

void FillRoundingRowCombo(CPCombo& combo, const Statements& statements, RoundingSide side, Year year)
{
    combo.ResetContent();
    combo.AddItemWithCode({}, RoundingRows::none);
    // By function, the choices come from a list made for the year. Otherwise both years offer the
    // same rows, and only the selected one differs.
    if (side == RoundingSide::IncomeStatement && statements.books.closing.incomeStatementType == IncomeStatementType::ByFunction) {
        for (const RoundingRowChoice& choice : ListRRFunkRoundingRows(statements, year))
            combo.AddItemWithCode(choice.text, choice.rowId);
    } else {
        for (const StatementRow* row : ListRoundingRowCandidates(statements, side))
            combo.AddItemWithCode(FlattenLineBreaks(row->text), row->id);
    }
    // Comes last, because the stored id can be selected only when its entry is in the combo.
    combo.SelectByCode(RoundingRowId(statements.books.closing, side, year));
}

// Gives both years at once. As an example, two posts of 1.4 units are shown as 1 and 1, while
// their result of 2.8 is shown as 3: the posts lack 1, and that is the difference.
PerYear<CNum2> ComputeRoundingDifference(const Statements& statements, RoundingSide side)
{
    StatementTree copy(statements, side == RoundingSide::IncomeStatement ? StatementKind::IncomeStatement : StatementKind::BalanceSheet);
    copy.CopyFrom(TreeOf(statements, side));
    PerYear<CNum2> difference;
    if (side == RoundingSide::IncomeStatement && statements.books.closing.incomeStatementType == IncomeStatementType::ByFunction) {
        const YearAmounts byFunction = GetRRFunkRoundingDifferences(statements);
        for (const Year year : bothYears)
            difference[year] = CNum2(byFunction[year]);
        return difference;
    }
    // One calculation gives the totals of both sides, of which the asked side is picked out.
    if (side != RoundingSide::IncomeStatement) {
        const BalanceRoundingTotals totals = copy.GetBalanceRoundingTotals();
        const SideTotals& sideTotals = side == RoundingSide::Assets ? totals.assets : totals.equityAndLiabilities;
        for (const Year year : bothYears)
            difference[year] = sideTotals.difference[year];
        return difference;
    }
    // What the posts, each rounded in the report's unit, lack of the year's result rounded: in thousands in a report in Tkr, as the
    // balance sheet's differences are.
    if (const std::optional<YearAmounts> income = copy.ComputeIncomeRoundingDifference())
        for (const Year year : bothYears)
            difference[year] = CNum2((*income)[year]);
    // When no income difference could be computed, both years still hold their default value here.
    return difference;
}

// The order of the slots is part of the layout: Build takes them by index, 0 to 2 for this year
// and 3 to 5 for last year, and differences uses the same indexes. EndWithOK and ChooseRow find
// them by combo id instead.
CAvrDiffMallDlg::CAvrDiffMallDlg(Statements& statements, QWidget* parent)
    : CBaseDialog2(parent), statements(statements),
      choices{Slot{AssetsNow, AssetsNowRow, RoundingSide::Assets, Year::Current},
              Slot{LiabilitiesNow, LiabilitiesNowRow, RoundingSide::EquityAndLiabilities, Year::Current},
              Slot{IncomeNow, IncomeNowRow, RoundingSide::IncomeStatement, Year::Current},
              Slot{AssetsPrev, AssetsPrevRow, RoundingSide::Assets, Year::Previous},
              Slot{LiabilitiesPrev, LiabilitiesPrevRow, RoundingSide::EquityAndLiabilities, Year::Previous},
              Slot{IncomePrev, IncomePrevRow, RoundingSide::IncomeStatement, Year::Previous}}
{}

// Const, yet it gives a reference that can be written through, because the id lives in the closing
// and not in the dialog.
int& CAvrDiffMallDlg::StoredId(const Slot& slot) const
{
    return RoundingRowId(statements.books.closing, slot.side, slot.year);
}

void CAvrDiffMallDlg::Build()
{
    using namespace ui;
    SetTemplate(dialogTemplate, u"Avrundningsdifferenser");
    // One index picks both the slot and its difference, which keeps the amount and the combo on a
    // line to the same side and year. The amount is calculated, so its field is disabled.
    const auto line = [this](int index, QStringView label) {
        Slot& slot = choices[static_cast<size_t>(index)];
        return Row{Label(label).MinSize(22), Edit(slot.amountId, differences[static_cast<size_t>(index)]).Enabled(false).Width(12),
                   Stretch(DropDown(slot.comboId).Into(slot.combo).MinSize(45))};
    };
    // The differences are in the report's unit, which the heading names where it is not whole kronor.
    const ReportUnit unit(statements.books.closing);
    const QString caption =
        unit.IsAmountUnitOne() && !unit.IsEuroCurrency() ? u"{b:Differens}"_s : u"{b:Differens (%1)}"_s.arg(unit.GetAmountUnitText());
    const auto heading =
        Row{Label(u"").MinSize(22), Label(caption).MinSize(12), Stretch(Label(u"{b:Balans-/resultaträkningsrad}").MinSize(45))};
    SetLayout(
        Column{Group(u"Innevarande år", Column{heading, line(0, u"BR Tillgångar"), line(1, u"BR Eget kapital/skulder"), line(2, u"RR")}),
               Group(u"Föregående år", Column{line(3, u"BR Tillgångar"), line(4, u"BR Eget kapital/skulder"), line(5, u"RR")}),
               Buttons{Spring(), Ok(), Cancel(), Help()}});
}

void CAvrDiffMallDlg::OnInitDialog()
{
    CBaseDialog2::OnInitDialog();
    const auto& closing = statements.books.closing;
    // Taken before a choice can be stored, so that done has the first ids and the first modified
    // state to go back to.
    rowsAsFound = std::pair{closing.roundingRows, closing.roundingRowsPrev};
    modifiedAsFound = closing.IsModified();
    // The combo pointers are set by the layout, so Build must have run before this loop uses them.
    for (size_t index = 0; index < choices.size(); ++index) {
        Slot& slot = choices[index];
        differences[index] = ComputeRoundingDifference(statements, slot.side)[slot.year];
        FillRoundingRowCombo(*slot.combo, statements, slot.side, slot.year);
    }
}

// Moves only the selection; the closing gets the id in EndWithOK. A combo id that no slot has
// changes nothing.
void CAvrDiffMallDlg::ChooseRow(int comboId, int rowId)
{
    for (Slot& slot : choices)
        if (slot.comboId == comboId)
            slot.combo->SelectByCode(rowId);
}

// A question answered "Avbryt" leaves the dialog open with the rows before it moved; left without OK, the dialog takes them back.
void CAvrDiffMallDlg::done(int result)
{
    auto& closing = statements.books.closing;
    // Until OnInitDialog has run there are no first ids, and nothing is put back. The comparison
    // finds the case where EndWithOK stored some choices before a question was answered with
    // "Avbryt"; if no id differs, the statements are left alone.
    if (result != IdOk && rowsAsFound && *rowsAsFound != std::pair{closing.roundingRows, closing.roundingRowsPrev}) {
        std::tie(closing.roundingRows, closing.roundingRowsPrev) = *rowsAsFound;
        // The statements were given the moved ids when EndWithOK broke off, so they need the
        // restored ones as well.
        statements.ApplyRoundingRowIds();
        // Storing a choice marked the closing as modified. Its earlier state returns here, so a
        // closing that already had changes to save keeps its mark.
        closing.SetModified(modifiedAsFound);
    }
    CBaseDialog2::done(result);
}

// Stores the choices one by one, and only those that differ from the closing's. A change for last
// year is asked about first, one for this year is not. If the row for this year's assets is
// changed and the question about last year's assets is then answered "Avbryt", the first change is
// stored and the dialog stays open.
void CAvrDiffMallDlg::EndWithOK()
{
    constexpr std::pair<int, QStringView> questions[] = {
        {AssetsPrevRow, u"Ska avrundningsdifferensen för balansräkningens tillgångssida föregående år flyttas?"},
        {LiabilitiesPrevRow, u"Ska avrundningsdifferensen för balansräkningens skuldsida föregående år flyttas?"},
        {IncomePrevRow, u"Ska avrundningsdifferensen för resultaträkningen föregående år flyttas?"}};
    // In the order of the balance sheet first, each year's asset side before its other side.
    for (const int comboId : {AssetsNowRow, LiabilitiesNowRow, AssetsPrevRow, LiabilitiesPrevRow, IncomeNowRow, IncomePrevRow}) {
        const Slot& slot = *std::ranges::find(choices, comboId, &Slot::comboId);
        // A combo with nothing selected counts as no row, instead of being asked for the code of
        // an entry it does not have.
        const int chosen = slot.combo->currentIndex() < 0 ? RoundingRows::none : slot.combo->GetSelectedCode();
        if (chosen == StoredId(slot))
            continue;
        // This year's combos are not among the questions, so the search reaches the end and they
        // are stored directly.
        if (const auto question = std::ranges::find(questions, comboId, &std::pair<int, QStringView>::first);
            question != std::end(questions))
            if (PMessageBoxQuestion(question->second, u"OK;Avbryt", 1, 2) != 1) {
                // Choices stored earlier in the loop remain in the closing, so the statements must
                // get them even though the dialog goes on.
                statements.ApplyRoundingRowIds();
                return;
            }
        StoredId(slot) = chosen;
        statements.books.closing.SetModified();
    }
    statements.ApplyRoundingRowIds();
    EndDialog(IdOk);
}
