#pragma once

// The closing-check page "Vallkorskontroll": it runs the closing check whenever it is shown or refreshed, lists the findings with
// their severity and the group they belong to, lets the user mark warnings done, shows the advice for the selected finding, leads to
// the place a finding is about ("Gå till") and prints the findings. In a modal container it is the check before output.

#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/print/PrintData.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/checks/ClosingCheck.h"

#include <memory>

class CPCheckButton;
class CPrintHandler;
class CCheckDeklDlg;
class CPCombo;
class CPMultiLineEdit;

// The result list: column 1 holds the severity as "1.Fel:" or "2.Varning:" (with "¤" when done), which is drawn as an icon.
class CCheckDeklList : public CPList {
public:
    using CPList::CPList;
    QString GetCellText(int row, int column) const override;
    QString GetTypeText(int row) const { return GetRowText(row).section(u'\t', 1, 1); }

    // Column 1 as the severity's icon; with every finding shown, the rows of those done in grey. False leaves the cell to the list.
    bool DrawCell(QPainter& painter, const ListCell& cell) const;
    // "1.Fel:" or "2.Varning:", and "(K)" after the icon when the text ends with the done mark.
    static void DrawSeverityIcon(QPainter& painter, QString type, const QRect& rect);
    // Replaces the rows. A detail of two lines takes a row of two; every column keeps to its own cell.
    void SetFindingRows(QList<ListRow> rows);

    CCheckDeklDlg* page = nullptr; // that owns the list

protected:
    void OnSortRequested(ColumnSort sort) override;
    // Enter on a finding leads where its "Gå till" leads.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitRows();
};

class CCheckDeklDlg : public CVallkorBaseDialog, public CPrintData, public ListCellDrawer {
public:
    enum Control {
        Results = 7904,
        Filter = 2502,
        MarkDone = 2738,
        Advice = 2852,
        ShowErrors = 8076,
        ShowWarnings = 8078,
        GoTo = 7905,
        PrintButton = 1004,
        CancelPage = 1842,
        OkPage = 1000,
        SaveSettings = 8080,
        Descriptions = 8000,
    };
    static constexpr int pageTemplate = 169;
    static constexpr int templateCheckTemplate = 188;

    explicit CCheckDeklDlg(QWidget* parent = nullptr, CheckEnvironment environment = {});

    // Runs everything anew, carrying over the done marks made since the last save, and fills the list.
    void RerunChecks();
    // Before the page is shown: only the check of the statement templates, as the template editor asks for it, in dialog 188.
    void SetTemplateCheck(bool balanceSheet, bool incomeStatement);
    // Before the page is shown: the checks that it runs, every time it runs them.
    void SetScope(CheckScope checks) { scope = checks; }
    // Shown as a dialog: 1 after OK, 1842 after "Avbryt", 7905 after "Gå till".
    int DoModalInContainer();
    // Writes whether warnings are shown into the program's settings, for every later check page.
    void SaveWarningSetting();
    virtual void Refresh() { RerunChecks(); }
    void FillResultList();

    // The list's rows and their findings, in the list's order.
    int GetRowCount() const { return list->GetCount(); }
    const CCheck* GetRowFinding(int row) const;
    CCheckDeklList& GetList() const { return *list; }
    // Selects the row; false when there is none such.
    bool SelectRow(int row);

    void OnMarkDone();
    // Ends a modal page with GoTo and then leads to the selected finding's place.
    void OnGoTo();
    void SetFilter(CheckFilter filter);
    void SetShowErrors(bool show);
    void SetShowWarnings(bool show);
    ClosingCheck& GetCheck() { return check; }

    // One entry per finding, parted by tabs: its text and at most ten detail lines of its chain.
    QString BuildSummaryText() const;
    // "\r\n" before the detail of the finding and of each one after it in its chain, from the depth on; "\r\n..." from depth 10.
    static QString BuildDetailLines(const CCheck* finding, int depth = 0);
    CheckFilter GetFilter() const;

    // The printout: every heading and every finding, whatever the list shows.
    bool Print(int flags) override;
    void PrintPageHeader(int flags, int page) override;
    // The job that "S&kriv ut ..." previews: the page prints both the page header and the findings.
    std::unique_ptr<CPrintHandler> MakePrintJob();

    void RefreshData() override { RerunChecks(); }
    // The list has the keyboard at every visit, so that the arrow keys go through the findings, not the filter.
    void OnPageActivated() override;
    QWidget* GetFirstFocus() const override;
    SaveResult SaveChanges() override;
    void EndWithOK() override;
    void OnCtrlCommitted(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    bool OnDrawListCell(int id, QPainter& painter, const ListCell& cell) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void UpdateButtons();
    // groupFirst is the first finding of the group that the finding follows in, or none for a first finding.
    void PrintFinding(const CCheck& finding, const CCheck* groupFirst);
    void PrintWrappedOnOnePage(const QString& text, int left, int right);
    void ShowPreview();

    ClosingCheck check;
    std::vector<const CCheck*> rows;
    CCheckDeklList* list = nullptr;
    CPCombo* filterBox = nullptr;
    CPMultiLineEdit* adviceBox = nullptr;
    CPCheckButton* errorsBox = nullptr;
    CPCheckButton* warningsBox = nullptr;
    bool showErrors = true;
    bool showWarnings = true;
    bool initialised = false;
    bool inContainer = false;
    std::optional<std::pair<bool, bool>> templateCheck; // balance sheet, income statement
    CheckScope scope = CheckScope::All;
    bool filling = false;
};

// The check before output (printing, signing, digital submission): shows the page in a modal container unless it finds nothing, which
// it tells. Answers 1 after OK or when nothing was found, 1842 after "Avbryt" and 7905 after "Gå till".
int RunClosingCheckBeforeOutput(CheckScope scope);
