// "Skapa standarddokument": the template's documents as a check list in tree order. Those that the report has are ticked and stay so;
// ticking another brings its parents and sub-documents along, and "Skapa" adds the ticked ones to the report.
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"

#include "closing/model/AmountUnit.h"

#include <memory>
#include <optional>

class CArSTree;
class CBaseBokfData;
enum class ReportKind;
class QListWidget;
class QListWidgetItem;

class CArSDlg : public CVallkorBaseDialog {
public:
    enum Control { Search = 1050, SearchNext = 9711, Documents = 9510, CreateDocuments = 9710, Hint = 1051 };

    explicit CArSDlg(QWidget* parent = nullptr);
    ~CArSDlg() override;

    /// Before the dialog runs. For the report's first creation, the report kind is asked first and the list comes ticked as proposed.
    void Init(bool firstCreation);
    /// After OK: whether any document was added.
    bool HasCreated() const { return created; }
    /// After OK: the id of the last document that was added, in the template's order; empty when none was.
    const QString& GetLastCreatedId() const { return lastCreatedId; }

    /// Selects the next row that holds the search text, round the list; from the row after the selected one when `fromNext`.
    void FindNext(bool fromNext);
    /// The user's click on a row's box.
    void OnCheckChanged(int row, bool checked);
    void OnCreate();

    QListWidget& List() const;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlChanged(int id) override;
    void OnCancel() override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The kind of report as it was before the report-kind dialog of a first creation, put back when the documents are not created.
    struct ReportType {
        bool chosen;
        ReportKind kind;
        bool largerCompanyEmpty;
        int largerCompany;
        AmountUnit amountUnit, dispositionUnit, overviewUnit;
        bool modified;

        static ReportType Of(const CBaseBokfData& closing);
        void PutBack(CBaseBokfData& closing) const;
    };

    void FillRows();
    void ShowTicks();

    CDString searchText;
    std::unique_ptr<CArSTree> tree;
    std::optional<ReportType> typeBefore;
    bool firstCreation = false;
    bool created = false;
    QString lastCreatedId;
    bool lastSearchEmpty = true;
    bool showingTicks = false;
};
