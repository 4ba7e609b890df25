#include "closing/ui/statements/AvrDiffMallDlg.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/lists/PTreeList.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"

namespace {

constexpr int dialogTemplate = 255;

bool OnSide(const StatementTree& tree, const StatementRow& row, RoundingSide side)
{
    return side == RoundingSide::IncomeStatement || tree.IsMarkedInPath(row) == (side == RoundingSide::Assets);
}

const StatementTree& TreeOf(const Statements& statements, RoundingSide side)
{
    return side == RoundingSide::IncomeStatement ? statements.incomeStatement : statements.balanceSheet;
}

} // namespace

QList<const StatementRow*> ListRoundingRowCandidates(const Statements& statements, RoundingSide side)
{
    const StatementTree& tree = TreeOf(statements, side);
    QList<const StatementRow*> rows;
    for (int index = 0; index + 1 < tree.GetCount(); ++index) {
        const StatementRow& row = *tree.GetAt(index);
        if (row.IsHeading() && tree.GetAt(index + 1)->IsAccountRow() && OnSide(tree, row, side))
            rows.append(&row);
    }
    return rows;
}

PerYear<CNum2> ComputeRoundingDifference(const Statements& statements, RoundingSide side)
{
    StatementTree copy(statements, side == RoundingSide::IncomeStatement ? StatementKind::IncomeStatement : StatementKind::BalanceSheet);
    copy.CopyFrom(TreeOf(statements, side));
    PerYear<CNum2> difference;
    if (side != RoundingSide::IncomeStatement) {
        const BalanceRoundingTotals totals = copy.GetBalanceRoundingTotals();
        const SideTotals& sideTotals = side == RoundingSide::Assets ? totals.assets : totals.equityAndLiabilities;
        for (const Year year : bothYears)
            difference[year] = sideTotals.difference[year];
        return difference;
    }
    // Without a row to take it, the difference is what the rounded result lacks of the exact one rounded.
    for (StatementRow& row : copy.Nodes())
        row.rounding = {};
    copy.CalculateAmounts(AmountMode::Plain);
    const StatementRow* result = copy.FindRowByText(u"Årets resultat");
    if (!result)
        return difference;
    const int resultId = result->id;
    const YearAmounts exact = result->amount;
    copy.CalculateAmounts(AmountMode::ReportUnit, UnitChoice::Whole);
    for (const Year year : bothYears) {
        CNum2 rounded;
        rounded.AssignRounded(exact[year], Rounding::HalfAwayFromZero, 0);
        difference[year] = rounded - CNum2(copy.FindRowById(resultId)->amount[year]);
    }
    return difference;
}

CAvrDiffMallDlg::CAvrDiffMallDlg(Statements& statements, QWidget* parent)
    : CBaseDialog2(parent), statements(statements),
      choices{Slot{AssetsNow, AssetsNowRow, RoundingSide::Assets, Year::Current},
            Slot{LiabilitiesNow, LiabilitiesNowRow, RoundingSide::EquityAndLiabilities, Year::Current},
            Slot{IncomeNow, IncomeNowRow, RoundingSide::IncomeStatement, Year::Current},
            Slot{AssetsPrev, AssetsPrevRow, RoundingSide::Assets, Year::Previous},
            Slot{LiabilitiesPrev, LiabilitiesPrevRow, RoundingSide::EquityAndLiabilities, Year::Previous},
            Slot{IncomePrev, IncomePrevRow, RoundingSide::IncomeStatement, Year::Previous}}
{
}

int& CAvrDiffMallDlg::StoredId(const Slot& slot) const
{
    RoundingRows& rows = slot.year == Year::Current ? statements.books.closing.roundingRows : statements.books.closing.roundingRowsPrev;
    return slot.side == RoundingSide::Assets ? rows.assets : slot.side == RoundingSide::EquityAndLiabilities ? rows.equityAndLiabilities : rows.incomeStatement;
}

void CAvrDiffMallDlg::Build()
{
    using namespace ui;
    SetTemplate(dialogTemplate, u"Avrundningsdifferenser");
    const auto line = [this](int index, QStringView label) {
        Slot& slot = choices[static_cast<size_t>(index)];
        return Row{Label(label).MinSize(22), Edit(slot.amountId, differences[static_cast<size_t>(index)]).Enabled(false).Width(12),
                   Stretch(DropDown(slot.comboId).Into(slot.combo).MinSize(45))};
    };
    const auto heading = Row{Label(u"").MinSize(22), Label(u"{b:Differens}").MinSize(12), Stretch(Label(u"{b:Balans-/resultaträkningsrad}").MinSize(45))};
    SetLayout(Column{Group(u"Innevarande år", Column{heading, line(0, u"BR Tillgångar"), line(1, u"BR Eget kapital/skulder"), line(2, u"RR")}),
                     Group(u"Föregående år", Column{line(3, u"BR Tillgångar"), line(4, u"BR Eget kapital/skulder"), line(5, u"RR")}),
                     Buttons{Spring(), Ok(), Cancel()}});
}

void CAvrDiffMallDlg::OnInitDialog()
{
    CBaseDialog2::OnInitDialog();
    for (size_t index = 0; index < choices.size(); ++index) {
        Slot& slot = choices[index];
        differences[index] = ComputeRoundingDifference(statements, slot.side)[slot.year];
        slot.combo->ResetContent();
        slot.combo->AddItemWithCode({}, RoundingRows::none);
        for (const StatementRow* row : ListRoundingRowCandidates(statements, slot.side))
            slot.combo->AddItemWithCode(FlattenLineBreaks(row->text), row->id);
        slot.combo->SelectByCode(StoredId(slot));
    }
}

void CAvrDiffMallDlg::ChooseRow(int comboId, int rowId)
{
    for (Slot& slot : choices)
        if (slot.comboId == comboId)
            slot.combo->SelectByCode(rowId);
}

void CAvrDiffMallDlg::EndWithOK()
{
    constexpr std::pair<int, QStringView> questions[] = {
        {AssetsPrevRow, u"Ska avrundningsdifferensen för balansräkningens tillgångssida föregående år flyttas?"},
        {LiabilitiesPrevRow, u"Ska avrundningsdifferensen för balansräkningens skuldsida föregående år flyttas?"},
        {IncomePrevRow, u"Ska avrundningsdifferensen för resultaträkningen föregående år flyttas?"}};
    // In the order of the balance sheet first, each year's asset side before its other side.
    for (const int comboId : {AssetsNowRow, LiabilitiesNowRow, AssetsPrevRow, LiabilitiesPrevRow, IncomeNowRow, IncomePrevRow}) {
        const Slot& slot = *std::ranges::find(choices, comboId, &Slot::comboId);
        const int chosen = slot.combo->currentIndex() < 0 ? RoundingRows::none : slot.combo->GetSelectedCode();
        if (chosen == StoredId(slot))
            continue;
        if (const auto question = std::ranges::find(questions, comboId, &std::pair<int, QStringView>::first); question != std::end(questions))
            if (PMessageBoxQuestion(question->second, u"OK;Avbryt", 1, 2) != 1) {
                statements.ApplyRoundingRowIds();
                return;
            }
        StoredId(slot) = chosen;
    }
    statements.ApplyRoundingRowIds();
    EndDialog(IdOk);
}
