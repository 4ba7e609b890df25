// "Grunduppgifter årsredovisning": the company details that the annual report uses (address, shares, employees, board, further
// fields, logo) and the report's settings (rule set, submission, report type, size, units, auditor). The company details are copied
// into the report's field table when the page is saved; a change of rule set or submission rebuilds the report then.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "Util/PUtil/values/PDate.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/ui/company/FtgUppgARGridData.h"
#include "closing/ui/company/StyrelseKontaktGridData.h"

#include <QMap>

#include <optional>
#include <utility>

class CPCombo;

/// What the page asks of the bureau product to transfer the company details again; the answer is the key of the written data,
/// empty when nothing was written.
struct BureauExportRequest {
    QString clientReference;
    QString start, end; ///< The fiscal year.
    QString companyId;
    QString product = QStringLiteral("VK");
    int mode = 4;
    QString key;
};

class CForetagsUppgAR : public CVallkorBaseDialog {
public:
    enum Control {
        Address = 2852,
        PostalCode = 8058,
        Town = 8059,
        VisitingAddress = 2853,
        Telephone = 2854,
        Telefax = 8060,
        Email = 2855,
        SharesA = 8062,
        SharesB = 8063,
        VotesA = 8064,
        VotesB = 8065,
        Women = 8066,
        Men = 8067,
        WomenPrevious = 8068,
        MenPrevious = 8069,
        Sum = 8070,
        SumPrevious = 8071,
        MeetingDate = 8171,
        Seat = 2863,
        ContactPerson = 2865,
        HasAuditor = 8186,
        AuditorPerson = 8184,
        AuditorFirm = 1680,
        AuditFirmName = 8185,
        NewContact = 1618,
        ChangeContact = 1666,
        RemoveContact = 1667,
        BoardGrid = 8073,
        FieldGrid = 8072,
        RulesK2AnnualAccounts = 8153,
        RulesK2 = 8154,
        RulesK3 = 8155,
        Digital = 2939,
        OnPaper = 8191,
        SubmissionGroup = 8192,
        AnnualReport = 9511,
        AnnualAccounts = 9512,
        InterimReport = 9513,
        Larger = 9606,
        Smaller = 9607,
        Parent = 9608,
        Subsidiary = 9609,
        ReportUnit = 2070,
        DispositionUnit = 2071,
        OverviewUnit = 2072,
        PlacementCombo = 2073,
        OverviewUnitLabel = 8159,
        OverviewPlacementLabel = 8163,
        Logo = 2942,
        GetLogo = 2943,
        RemoveLogo = 2944,
        InEnglish = 9610,
        FormLimitedCompany = 9614,
        FormAssociation = 9615,
        FormGroup = 9616,
        SharesGroup = 9617,
        FormNonProfit = 9618,
        FormFoundation = 9619,
        NonProfitFormGroup = 9620,
        Transfer = 2738,
        AuditorArea = 8187,
    };

    CForetagsUppgAR();

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlCommitted(int id) override;
    SaveResult SaveChanges() override;

    // The board commands.
    void NewBoardContact();
    void ChangeBoardContact();
    void RemoveBoardContact();
    // The logo commands.
    void FetchLogo();
    void DeleteLogo();
    void TransferFromBureau();

    /// A standard field of the report of that name, else a document field, else a new document field.
    void SetReportField(const QString& name, const QString& value);
    void WriteCompanyFields(const CKHAppData& company);

    CFtgUppgARGridData& FieldGridData() { return fields; }
    CStyrelseKontaktGridData& BoardGridData() { return boardGrid; }
    int SubmissionValue() const { return submission.GetValue(); }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnPageActivated() override;

private:
    enum ChangeMark { SubmissionChanged = 1, K2Involved = 2, K3Involved = 4 };

    /// The label of the meeting's date and the text of the auditor's box for the company, as an association or not.
    std::pair<QString, QString> MeetingAndAuditorNames(bool association, bool foundation) const;
    void NameMeetingAndAuditor();
    bool AskRuleSetChange(RuleSet to);
    bool AskSubmissionChange(int to);
    bool AskFormChange(int id);
    void RecreateReport(int marks);
    void FillUnitCombo(int id, AmountUnit selected);
    void ShowReportChoices();
    void ShowLogo();
    void ShowSums();
    CDString* CountOf(int id);
    void TakeCount(int id);
    void CheckFieldsOf(int id);
    RuleSet ChosenRules() const;
    bool IsDigitalReport() const;
    int BoardRow() const;

    CFtgUppgARGridData fields;
    CStyrelseKontaktGridData boardGrid;
    CDInt rules;
    CDInt companyForm;   // 1 for an economic association, of the type "Aktiebolag, ekonomisk förening"
    CDInt nonProfitForm; // 1 for a foundation, of the type "Ideell förening, stiftelse"
    CDInt submission;
    CDInt reportKind;
    CDInt largerCompany;
    CDString sum, sumPrevious;
    QMap<int, QString> takenCounts; // the numbers of employees and shares as last taken, by their field
    CPDateEx rememberedMeeting;     // the meeting's date as last accepted
    bool recreateChosen = false;
    bool formRecreateChosen = false;       // the report is made anew in the words of the form chosen on the page
    std::optional<bool> auditorAreaOpened; // what the rule last made of the auditor area, until the page has set it
    bool startedDigital = false;
    RuleSet startedRules = RuleSet::K2;
};

/// The unit captions that a combo offers for the rule set and the way of submission.
QStringList AmountUnitChoices(RuleSet rules, bool digital);
/// "Vänster", "Höger" or "Skriv inte ut" from the closing's placement code; any other text gives "Höger".
int PlacementCodeOfText(const QString& text);
/// The women and men of a year, as the page shows them: empty counts as 0, and a text that is no number gives "#".
QString SumOfNumberTexts(const QString& first, const QString& second);
/// The page's rows for the page table, and the annual report's following of the key figures.
void RegisterCompanyPages(FrameServices& frame);
