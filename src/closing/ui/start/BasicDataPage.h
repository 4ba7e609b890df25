// "Grunduppgifter": the company's identity and the open closing's basic data. A new closing name or organisation number renames the
// folder on disk at once; the company file is rewritten when the page is saved.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DOrgNo.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"

#include <array>

class CForetagsUppg : public CVallkorBaseDialog {
public:
    explicit CForetagsUppg(QWidget* parent = nullptr);

    /// The months that each year's figures cover in an interim report, from 1 to 18; 0 otherwise.
    static int MonthsInPeriod(const CPDate& start, const CPDate& end);
    /// The end of the 12 months that begin on the date; no date when that gives none.
    static CPDate YearEndFromStart(const CPDate& date);
    static CPDate SameDateYearBefore(const CPDate& date);
    /// The path as it fits the width: its first folders, "...", its last folder and its file, such as C:\Data\...\sie\fil.se.
    static QString ShortenPathToFit(const QString& path, const QFontMetrics& metrics, int width);

    std::array<CDInt, 4> months;

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlCommitted(int id) override;
    SaveResult SaveChanges() override;
    void EndWithOK() override;
    void OnRefresh() override;
    void ShowNumberSeries();

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void RenameCompanyFolder();
    void RenameClosingFolder();
    void DeriveYearsFromStart();
    void WarnOfYearFault(int id);
    /// A date field whose text is no date gets its date back, and the user is told; true when it did.
    bool PutBackUnreadableDate(int id);
    void RememberYears();
    bool CheckSeriesName(CDString& name, const CDString& other, const QString& remembered, bool checkImported);
    void RenumberTransactions();
    void StoreLayouts();
    void FinishCommit(int id);
    QString CompanyFolder() const;

    CDInt incomeStatement;
    CDInt balanceSheet;
    CDInt integration;
    QString rememberedName;
    QString rememberedCompanyName;
    int rememberedNumbering = 0;
    QString rememberedOrgNumber;
    QString rememberedSeries1;
    QString rememberedSeries2;
    CInt rememberedStart1;
    CInt rememberedStart2;
    bool renumbering = false;
    // The years as they stood after the last commit of one of their fields, as texts; the start's is the one that the other dates
    // were derived from, so that leaving the start's field unchanged keeps dates typed since.
    std::array<std::pair<QString, QString>, 4> rememberedYears;
};

/// Its page in the page table.
void RegisterBasicDataPage(FrameServices& frame);
