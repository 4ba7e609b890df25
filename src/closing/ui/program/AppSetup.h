// "Programinställningar": the settings of the program that hold for every closing. The command fills in the members, runs the dialog
// and, after OK, stores them (RunProgramSettings); the dialog itself stores only the face and size of printouts.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"

class CAppSetup : public CBaseDialog {
public:
    enum Control {
        StatusBar = 2504,
        ToolBar = 2503,
        CheckBeforePrint = 2773,
        CheckBeforeLockExport = 2775,
        AskBeforeStartModify = 2865,
        LeftMargin = 1758,
        TopMargin = 1770,
        RightMargin = 1775,
        BottomMargin = 1780,
        ZeroAsNought = 2803,
        ZeroAsDash = 2832,
        AutoSave = 2038,
        Email = 1634,
        HideNavigateBar = 1415,
        ReportProperties = 1784,
        ReportFontSettings = 1854,
        Rates = 8003,
        PortalSymbol = 8045,
        SignUp = 9583,
    };
    static constexpr int largestMarginMm = 80;
    static constexpr int longestEmail = 100;
    static constexpr int defaultAutoSaveMinutes = 10;

    explicit CAppSetup(QWidget* parent = nullptr);

    CDInt statusBar;
    CDInt checkBeforePrint;
    CDInt checkBeforeLockExport;
    CDInt askBeforeStartModify;
    CDInt leftMargin, topMargin, rightMargin, bottomMargin;
    CDInt zeroBalancePrint{ZeroAsDash}; ///< The id of the chosen button.
    int autoSaveMinutes = defaultAutoSaveMinutes;
    CDString email;
    CDInt hideNavigateBar;
    /// The field that the cursor starts in, as where a finding of the closing check leads; 0 for the first.
    int startField = 0;
    /// The closing is submitted digitally, and so prints its zeros as "0".
    bool zerosForced = false;
    bool standalone = true;

    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void FillAutoSaveList();
    bool CheckMargins();
    void EditReportFont();
    void RunOwnersCommand(int id);
};

/// The zero-balance texts of the two choices.
QString ZeroBalanceTextOf(int choice);
