// The settings of the abbreviated income statement: which base accounts make up its gross result, what that line is called at a
// profit and at a loss, and how it prints. The rows that it merges are listed as the intervals are typed.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"

class CPList;
class Statements;

class CForkortadRRDlg : public CVallkorBaseDialog {
public:
    enum Control {
        Affected = 9714,
        ShowAccounts = 2868,
        Profit = 2869,
        Loss = 1488,
        Intervals = 2867,
        TranslateProfit = 2860,
        TranslateLoss = 2866,
        PrintProperties = 2859,
    };

    explicit CForkortadRRDlg(QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;
    /// The rows that the list shows, one a line.
    QStringList AffectedTexts() const;

    CDString intervals;
    CDString profit;
    CDString loss;
    CDInt showAccounts{1};
    QString englishProfit;
    QString englishLoss;

    /// The English caption at a profit or at a loss, in the translation dialog.
    void OnTranslate(CDString& swedish, QString& english);

private:
    void FillAffected();
    void OnRowPrintProperties();

    CPList* affected = nullptr;
};
