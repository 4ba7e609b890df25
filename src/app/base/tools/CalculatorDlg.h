// The desk calculator. Opened from a number field, it takes the field's number and can hand its result back.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "app/base/tools/Calculator.h"

class CCalcEditWnd;

class CCalculatorDlg : public CPDialog2 {
public:
    /// Its field is the one that has the focus.
    explicit CCalculatorDlg(QWidget* parent = nullptr);

    /// The command: shows one, unless one is open.
    static void Run();
    bool OnCommand(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnEnterKey() override;
    void OnDestroy() override;

private:
    friend class CCalcEditWnd;

    void Press(int id);
    void ShowState();
    bool TakeTargetNumber();

    Calculator calculator;
    CCalcEditWnd* display = nullptr;
    QPointer<QWidget> target;
};
