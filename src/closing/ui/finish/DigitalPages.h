// The pages "Signera årsredovisning digitalt" and "Digital inlämning av årsredovisning" of the finish group: the PDF of the annual
// report for the e-signing service, and the filing of the report through the maker's submission service.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"

/// Page 14005: the closing check, the preview of the parts to be signed, and their PDF for the e-signing service, whose login page
/// then opens. The page does not talk to the service itself.
class CDigitalSignDlg : public CVallkorBaseDialog {
public:
    enum Control { CheckSummary = 8178, ShowCheck = 2740, Preview = 9840, Sign = 8183, AboutService = 8184, StartService = 8185 };

    CDigitalSignDlg();
    bool OnCommand(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void ShowCheckSummary();
    void OnPreviewReport();
    void OnCreatePdfAndSign();
    void OnShowCheck();
    // The two links to the e-signing service: its information page and its login.
    void OnLinkClicked(int id);
};

/// Page 14004: what stops a filing, who files and who signs, the preview, the filing and the state of the last one.
class CDigitalInlDlg : public CVallkorBaseDialog {
public:
    enum Control {
        SubmitterNumber = 8180,
        SignerFirstName = 1136,
        SignerLastName = 8174,
        SignerNumber = 8175,
        SignerEmail = 8137,
        CheckSummary = 8178,
        CheckArea = 8179,
        ShowCheck = 2740,
        Submit = 8170,
        Preview = 9840,
        SentAt = 8172,
        FiledBy = 8176,
        Status = 8177,
        RefreshStatus = 2741,
        StatusArea = 8173,
        NotDigitalArea = 8181,
    };

    CDigitalInlDlg();
    bool OnCommand(int id) override;
    // The submitter's number is no part of the closing's saved data, so a locked closing need not be unlocked for it.
    bool OnCtrlQueryChange(int, ChangeKind) override { return true; }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlCommitted(int id) override;

private:
    void RefreshPage();
    void ApplyEnabling();
    void ShowNotDigitalText(bool layOut);
    void ShowCheckSummary();
    void ShowAdoptionSigner();
    void ShowSubmissionStatus(const QString& status);
    QString GetSubmissionStatusText(bool silent);
    enum class Purpose { Filing, Preview };
    bool CheckBeforeSubmission(Purpose purpose);
    void OnSubmit();
    void OnPreview();
    void OnShowCheck();
    void OnRefreshStatus();
    bool IsDigital() const;
};

/// The summary of the submission checks: empty when nothing was found.
QString FormatSubmissionCheckSummary(int errors, int warnings);
QString FormatWarningCount(int warnings);
