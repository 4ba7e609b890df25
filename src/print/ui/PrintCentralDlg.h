// "Utskriftscentral": the kinds of printout of the closing in a check list, the options of the selected kind on its tab page, saved
// print lists, and the outputs, each of which runs the print list through one print run. The print list belongs to the opener and
// outlives the dialog; a print run leaves the dialog open with every choice in place.
#pragma once

#include "app/base/dialogs/BaseDialog.h"
#include "print/reports/PrintRun.h"
#include "print/ui/PrintTab.h"

#include <functional>
#include <memory>
#include <vector>

class CBokfData;
class QListWidget;
class QListWidgetItem;

class CPrintCentralDlg : public CBaseDialog, public IPrintArParantDlg {
public:
    enum Control {
        SaveList = 2738,
        OpenList = 8111,
        ChosenList = 8113,
        Settings = 2874,
        CheckCounts = 2887,
        ShowCheck = 2740,
        RunCheck = 2888,
        Kinds = 9714,
        Printer = 2873,
        PrinterSetup = 2871,
        Print = 1000,
        Preview = 9840,
        Sign = 2741,
        ShowPdf = 9610,
        SavePdf = 9604,
        PdfFile = 9602,
        Mail = 1634,
    };

    CPrintCentralDlg(CPrintList& list, CBokfData& data, QWidget* parent = nullptr);
    ~CPrintCentralDlg() override;

    CPrintList& GetPrintList() override { return list; }
    void OnPrintListChanged() override;
    bool ChooseAppendices() override;

    // The tab pages in the order of the kind list; the English ones only while English output is on.
    int GetTabCount() const { return int(tabs.size()); }
    CPrintTab& GetTab(int index) const { return *tabs[index]; }
    int IndexOf(PrintKind kind) const;
    // Checks or clears a kind in the list, as the user's click does.
    void SetKindChecked(PrintKind kind, bool checked);
    QString GetChosenListText() const;

    RunOutcome RunPrint(PrintOutput output);
    bool OnCommand(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    // Enter prints, as the hidden default "Skriv ut..." does; a focused button is pressed instead.
    void OnEnterKey() override;
    void OnInitDialog() override;

private:
    void ShowClosingCheckState();
    void ClearKindsNotOffered();
    void FillKindList();
    void OnKindSelected();
    void OnKindCheckChanged(QListWidgetItem* item);
    void UpdateOutputButtons();
    void CommitAll();

    CPrintList& list;
    CBokfData& data;
    std::vector<std::unique_ptr<CPrintTab>> tabs;
    QListWidget* kinds = nullptr;
    bool filling = false;
};

// Opens the print centre over the program's print list, reset to its defaults and then given the preset.
void RunPrintCentre(CBokfData& data, const std::function<void(CPrintList&)>& preset = {});
