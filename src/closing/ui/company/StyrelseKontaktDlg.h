// "Styrelse och kontakter": edits one board member, auditor or other contact on a working copy. It keeps the rules that tie one
// contact to the others of the company: one managing director, one chairman, one principal auditor, one signer of the certificate.
// The caller sets `contact` and `target`; only OK copies the working copy into the target, and keeps what the questions of the dialog
// took from the other contacts.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/model/StyrelseKontakt.h"

#include <optional>
#include <vector>

class CStyrelseKontaktDlg : public CVallkorBaseDialog {
public:
    enum Control {
        FirstName = 8134,
        LastName = 8135,
        PersonalNumber = 8136,
        Email = 8137,
        RoleNote = 8133,
        Examiner = 8138,
        ManagingDirector = 2029,
        DeputyManagingDirector = 2034,
        FinancialManager = 2035,
        Signatory = 2030,
        PrincipalAuditor = 2031,
        CertificateSigner = 2032,
        SignsAnnualReport = 2033,
        Role = 2502,
        PersonalNumberMark = 8181,
        EmailMark = 8182,
    };

    explicit CStyrelseKontaktDlg(QWidget* parent = nullptr);

    CStyrelseKontakt contact;           ///< The working copy.
    CStyrelseKontakt* target = nullptr; ///< Not owned; may be null for a contact that is not in the list yet.
    /// The submission that the calling page shows, digital or on paper, before the page has saved it into the closing; the closing's
    /// own when unset.
    std::optional<bool> chosenDigital;

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlCommitted(int id) override;
    void OnCtrlKillFocus(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void done(int result) override;

private:
    // The first other contact of the list with the task, or null.
    CStyrelseKontakt* OtherWith(BoardTask task) const;
    bool TakeOverTask(BoardTask task, QStringView question);
    void ChooseRole();
    QStringList MissingItems(int& firstControl) const;
    // A digital report's certificate has a signer; a digital submission needs their personal number and e-mail address.
    bool DigitalReport() const;
    bool DigitalSubmission() const;

    CStyrelseKontaktArray* board = nullptr;
    // The contacts of the list as the dialog found them, in their order.
    std::vector<CStyrelseKontakt> boardAsFound;
    BoardRole shownRole = BoardRole::None;
    // The role before the keys began to step through the list, while its question waits.
    std::optional<BoardRole> roleBeforeStepping;
};
