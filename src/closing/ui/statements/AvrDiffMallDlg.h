// The rows that take the rounding differences when the statements are shown in whole units: one on each side of the balance sheet
// and one in the income statement, for this year and for last year.
#pragma once

#include "Util/PUtil/values/DNum.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "closing/model/ClosingSettings.h"
#include "report/statements/Statements.h"

#include <array>
#include <optional>
#include <utility>

class CPCombo;

enum class RoundingSide { Assets, EquityAndLiabilities, IncomeStatement };

// The headings and sums that may take a side's difference: those with accounts right below them, on that side; in a digital closing only
// the posts whose rounding a digital report allows.
QList<const StatementRow*> ListRoundingRowCandidates(const Statements& statements, RoundingSide side);
// The income statement's row of the year's result, or a row below it: such a row cannot take the income statement's difference.
bool IsAtOrBelowYearResult(const Statements& statements, const StatementRow& row);
// The closing's id of the row that takes the side's difference of the year.
int& RoundingRowId(ClosingSettings& closing, RoundingSide side, Year year);
// An empty entry (-1), then the rows that may take the side's difference, the income statement by function's own when the closing has
// it; the row that takes it now is chosen.
void FillRoundingRowCombo(CPCombo& combo, const Statements& statements, RoundingSide side, Year year);
// What rounding each heading to whole units loses, by side; calculated on copies, so the closing's amounts stay.
PerYear<CNum2> ComputeRoundingDifference(const Statements& statements, RoundingSide side);

class CAvrDiffMallDlg : public CBaseDialog2 {
public:
    enum Control {
        AssetsNow = 2852,
        AssetsNowRow = 2502,
        LiabilitiesNow = 8032,
        LiabilitiesNowRow = 8033,
        IncomeNow = 8038,
        IncomeNowRow = 8039,
        AssetsPrev = 2853,
        AssetsPrevRow = 2503,
        LiabilitiesPrev = 8034,
        LiabilitiesPrevRow = 8035,
        IncomePrev = 8040,
        IncomePrevRow = 8041,
    };

    explicit CAvrDiffMallDlg(Statements& statements, QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    void EndWithOK() override;

    /// Chooses the row for a combo, as the user does; -1 is none.
    void ChooseRow(int comboId, int rowId);

protected:
    void done(int result) override;

private:
    struct Slot {
        int amountId, comboId;
        RoundingSide side;
        Year year;
        CPCombo* combo = nullptr;
    };

    int& StoredId(const Slot& slot) const;

    Statements& statements;
    std::array<Slot, 6> choices;
    std::array<CDNum2, 6> differences;
    // The rows as the dialog found them, and whether the closing had changes to save then.
    std::optional<std::pair<RoundingRows, RoundingRows>> rowsAsFound;
    bool modifiedAsFound = false;
};
