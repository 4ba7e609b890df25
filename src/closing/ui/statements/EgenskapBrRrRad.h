// The print properties of one statement row: size, bold, italic and height, each the template's own unless the user chooses, and
// whether the row is printed without amounts, with bold amounts, hidden at zero, or always as a heading.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/BaseDialog.h"
#include "report/statements/BrRrMallNodeInfo.h"

class CPCombo;
class CBrRrTreeNodePtrList;

/// What the template gives a row without its own settings.
struct RowPrintDefaults {
    int size = 0;
    int height = 100; // per cent of a line
    bool bold = false;
    bool italic = false;
};
/// As the row prints in the tree, which need not hold it.
RowPrintDefaults GetRowPrintDefaults(const CBrRrTreeNodePtrList& tree, const StatementRow& row);

class CEgenskapBrRrRad : public CBaseDialog {
public:
    enum Control {
        Face = 9561,
        Size = 9562,
        Bold = 9564,
        Italic = 9566,
        Height = 9947,
        SubHeading = 9571,
        BoldSum = 9535,
        HideWhenZero = 1001,
        HeadingRow = 1002,
    };

    // The defaults are what the template gives the row without its own settings; each list names them in its first entry.
    CEgenskapBrRrRad(StatementRow& row, const RowPrintDefaults& defaults, bool balanceSheet, QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    void EndWithOK() override;

    CDInt subHeading{0}, boldSum{0}, hideWhenZero{0}, headingRow{0};

private:
    StatementRow& row;
    RowPrintDefaults defaults;
    bool balanceSheet;
    CPCombo* size = nullptr;
    CPCombo* bold = nullptr;
    CPCombo* italic = nullptr;
    CPCombo* height = nullptr;
};
