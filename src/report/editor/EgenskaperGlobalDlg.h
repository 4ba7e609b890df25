// "Generella inställningar årsredovisning": the fonts, sizes and emphasis of the annual report's rubrics, body text and tables, and the
// row spacing of tables. It edits the program's one typography in place; the settings are written when the program saves them.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/BaseDialog.h"

#include <array>

class CArTypography;

class CEgenskaperGlobalDlg : public CBaseDialog {
public:
    enum Control {
        RubricFont = 9532,
        Rubric1Size = 9533,
        Rubric1Bold = 9536,
        Rubric1Italic = 9546,
        Rubric2Size = 9554,
        Rubric2Bold = 9537,
        Rubric2Italic = 9547,
        Rubric3Size = 9555,
        Rubric3Bold = 9538,
        Rubric3Italic = 9548,
        BodyFont = 9563,
        BodySize = 9556,
        BodyBold = 9539,
        BodyItalic = 9549,
        TableFont = 9565,
        TableSize = 9557,
        TableBold = 9540,
        TableItalic = 9550,
        HeadingBold = 9541,
        HeadingItalic = 9551,
        PartSumBold = 9542,
        PartSumItalic = 9552,
        SumBold = 9543,
        SumItalic = 9553,
        BodySpacing = 9544,
        TableSpacing = 9545,
    };

    explicit CEgenskaperGlobalDlg(CArTypography& typography, QWidget* parent = nullptr);

    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    bool CheckNumbers();

    CArTypography& typography;
    // The check boxes, in the order of the members they show.
    std::array<CDInt, 16> flags;
};
