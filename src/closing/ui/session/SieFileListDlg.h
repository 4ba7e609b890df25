// The SIE files of a folder with what their heads say, to choose one from.
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"
#include "closing/ui/session/SieFileChoice.h"

class CPList;

enum class WantedSieType { Balances = 0, Vouchers = 1, Any = 2 };

struct SieFileRow {
    QString companyName;
    QString orgNumber;
    QString fiscalYears; ///< "2025-01-01 - 2025-12-31 och 2024-01-01 - 2024-12-31"
    QString fileName;
    QString fileDate;
    QString chartType;
    QString typeText;           ///< "SIE 4"
    bool hasFiscalYear = false; ///< a year 0 among the fiscal years
    bool hasAccounts = false;

    QString RowText() const;
    /// What a closing needs that the file lacks, as a sentence; empty when it lacks nothing.
    QString LackingText() const;
    /// 1 to 4 ("4E" and "4I" are 4), or -1.
    int GetSieType() const;
};

/// The names of SIE files: ".se", and ".si" of the import files.
bool IsSieFileName(const QString& name);
/// The SIE files of the folder, by name.
QList<SieFileRow> ScanSieFolder(const QString& folder);

class CSieImportFileListDlg2 : public CBaseDialog {
public:
    static constexpr int commandTemplate = 220;
    static constexpr int guideTemplate = 125;

    CSieImportFileListDlg2(int templateId, ClosingKind kind, WantedSieType wanted, QWidget* parent = nullptr);

    QString folder;
    QString preselectedName;

    // After IdOk.
    int chosenSieType = -1;
    QString chosenPath;

    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void Fill();
    void Browse();
    void ShowExplanation();
    QString DefaultExplanation() const;

    int templateId;
    ClosingKind kind;
    WantedSieType wanted;
    QList<SieFileRow> rows;
    CPList* list = nullptr;
};
