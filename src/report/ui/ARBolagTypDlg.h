// "Skapa årsredovisning": before a report is made, the kind of report, the size of the company and the units of its amounts.
// The closing runs it through IClosingWindows::ChooseReportType, which the program answers with ChooseReportType below.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"
#include "closing/store/ClosingLinks.h"

#include <optional>

class Books;
class CPCombo;
struct ClosingSettings;

class CARBolagTypDlg : public CBaseDialog {
public:
    enum Control {
        Larger = 9606,
        Smaller = 9607,
        AnnualReport = 9511,
        AnnualAccounts = 9512,
        InterimReport = 9513,
        OwnTemplate = 8081,
        TemplatePath = 2852,
        Browse = 1843,
        AmountUnitList = 2070,
        DispositionUnitList = 2071,
        OverviewLabel = 9688,
        OverviewUnitList = 8160,
        SizeArea = 8158,
    };

    /// The kind is decided, and stored in the closing, when it is not yet.
    CARBolagTypDlg(ReportTypeDialog dialog, Books& books, QWidget* parent = nullptr);

    CDInt size{Smaller};      ///< The id of the chosen button.
    CDInt kind{AnnualReport}; ///< The id of the chosen button.
    CDString templatePath;

    /// What the user chose; the units as the lists show them.
    ReportTypeChoice GetChoice() const;

    bool IsAreaVisible(int areaId) const override;
    void OnCtrlCommitted(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    bool IsOrdinary() const { return dialog == ReportTypeDialog::Ordinary; }
    void ApplyRules();
    void BrowseTemplate();
    CPCombo& Unit(int id) const;

    ReportTypeDialog dialog;
    Books& books;
    ClosingSettings& closing;
};

/// The units that a report of the rule set may show its amounts in.
void FillUnitCombo(CPCombo& combo, RuleSet rules, bool digital);
/// "kr" for an unknown code.
QString GetUnitText(int code);
/// The closing's kind of report, decided and stored on first use; NotChosen where the kind of period tells nothing.
ReportKind GetDefaultReportKind(ClosingSettings& closing, CompanyType companyType);

/// Runs the dialog for the closing. Nothing when the user cancels.
std::optional<ReportTypeChoice> ChooseReportType(ReportTypeDialog dialog, Books& books, QWidget* parent = nullptr);
