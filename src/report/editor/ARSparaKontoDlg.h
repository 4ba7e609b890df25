// "Spåra konto": builds the account term of an amount cell from account intervals and four options, and shows which accounts of the
// closing the formula picks up, with their amounts, base accounts and the total. The editor hands in the cell's text as
// inputFormula and, after OK, puts resultFormula into the cell.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "Util/PUtil/values/Num.h"
#include "app/base/dialogs/BaseDialog.h"
#include "report/annual/compute/AmountFormula.h"

class Books;
class CTextWnd;

/// The trace of an evaluated formula in the markup of the text window: each term, its options and its accounts, and the sum.
/// Names that are missing are looked up in `books` and kept in the terms.
QString BuildAccountTraceText(QList<CARSparaInfo>& parts, const CNum2& sum, bool onlyUsed, const Books& books);
/// Removes `removed` (a four-digit account only where no ".." follows it), joins ",," and cuts what lies outside the digits.
QString TrimToAccountDigits(QString text, const QString& removed);

class CARSparaKontoDlg : public CBaseDialog {
public:
    enum Control {
        From = 2502,
        To = 2503,
        AddInterval = 1415,
        Intervals = 9714,
        RemoveInterval = 1667,
        BaseAccounts = 8051,
        OwnAccounts = 8052,
        CurrentYear = 8053,
        PreviousYear = 8054,
        ReverseSign = 8055,
        KeepSign = 8056,
        Formula = 2852,
        OnlyUsed = 2930,
        TraceText = 9002,
        PrintTrace = 1004,
    };

    CARSparaKontoDlg(CReportCtrl& report, Statements& statements, QWidget* parent = nullptr);

    QString inputFormula;
    QString resultFormula;

    /// True when the formula has terms and each is an account term.
    bool EvaluateFormula(const QString& formula);
    const QString& GetTraceText() const { return traceText; }
    /// The trace of the formula, evaluated anew unless `reuse` keeps the last evaluation and only filters its accounts again.
    QString BuildTraceText(const QString& formula, bool reuse);
    /// The trace in the print preview, titled "Spåra konton".
    void OnPrint();
    void OnAddInterval();
    void OnRemoveInterval();
    void OnIntervalSelChange();

    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;
    /// The accounts of the chosen chart, those whose name or number the typed text matches.
    void FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    QString GetComboHeaderText(int id) const override;
    int GetComboTextColumn(int) const override { return ComboDisplayTextColumn; }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCancel() override;

private:
    void FillIntervalList();
    void ShowTrace(const QString& formula, bool reuse);
    QString AccountName(int number) const;
    QString SelectedIntervalText() const;

    CReportCtrl& report;
    Statements& statements;
    QString traceText;
    CNum2 sum;
    CDString from, to, formula;
    CDInt baseAccountsOption{1};
    CDInt currentYearOption{1};
    CDInt reverseSignOption{0};
    CDInt keepSignOption{0};
    CDInt onlyUsed{1};
    QList<CARSparaInfo> parts;
    CTextWnd* textWindow = nullptr;
};
