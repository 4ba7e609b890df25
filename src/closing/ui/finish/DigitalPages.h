// The pages "Digital inlämning av årsredovisning" and "Signera årsredovisning digitalt" of the finish group. The first files the
// annual report through the maker's submission service; the second has no signing service yet, says so, and its command is disabled.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"

class CDigitalServicePage : public CVallkorBaseDialog {
public:
    struct Command {
        int id;
        QStringView text;
    };

protected:
    CDigitalServicePage(int templateId, QStringView title, QStringView introduction, QList<Command> commands);
    void Build() override;

private:
    int templateId;
    QStringView title;
    QStringView introduction;
    QList<Command> commands;
};

class CDigitalSignDlg : public CDigitalServicePage {
public:
    enum Control { Sign = 8190 };
    CDigitalSignDlg();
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
