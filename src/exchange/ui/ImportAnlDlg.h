// The dialogs and the command of the import from the fixed-asset register: the choice of the appendices that the import creates, the
// choice of the register's company, the list of the appendices that a new import replaces, and the menu command that leads through
// them.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class CBokfData;
class CImportAnl;
class CPList;
class FrameServices;
class QListWidget;
class QListWidgetItem;
struct CForetagsInfo;

/// One checkable line for each appendix that the import would create and each tax-depreciation report of the file. The total
/// report stands for the other two, so checking it unchecks them and the other way round.
class CImportAnlDlg : public CBaseDialog {
public:
    static constexpr int templateId = 189;

    explicit CImportAnlDlg(CImportAnl& import, QWidget* parent = nullptr);

    void FillList();
    void OnCheckChange(QListWidgetItem& item);
    /// Writes the checks back into the import.
    void EndWithOK() override;

    QListWidget* GetList() const { return list; }

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void FitWidthToLines();

    CImportAnl& import;
    QListWidget* list = nullptr;
    int machineryLine = -1, patentLine = -1, totalLine = -1;
    bool filling = false;
};

/// The register's companies that belong to the open closing.
class CImportAnlComDlg : public CBaseDialog {
public:
    static constexpr int templateId = 222;

    CImportAnlComDlg(const std::vector<CForetagsInfo>& companies, const CBokfData& data, QWidget* parent = nullptr);

    void FillCompanyList();
    void EndWithOK() override;
    /// -1 until OK.
    int chosenId = -1;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    const std::vector<CForetagsInfo>& companies;
    const CBokfData& data;
    CPList* list = nullptr;
};

/// Lists the appendices that the import will remove, and asks; true to go on, also when there are none.
bool ConfirmFixedAssetAppendixRemoval(CBokfData& data);
/// Command 33076, "&Importera från Kelvo Vedivezodovadu...".
void RegisterFixedAssetImport(FrameServices& frame);
