// A tab page of the print centre: the options of one kind of printout, bound to its record in the print list. The controls and their
// ids come from the kinds' table; the page applies the rules between them while its kind is chosen, and tells its owner of changes.
#pragma once

#include "app/base/dialogs/BaseDialog.h"
#include "print/reports/PrintKinds.h"

#include <vector>

struct DocumentChoice;
class CPrintInfoData;
class CPrintList;
class QListWidget;

// What a tab page needs of the dialog that shows it.
class IPrintArParantDlg {
public:
    virtual ~IPrintArParantDlg() = default;
    virtual CPrintList& GetPrintList() = 0;
    // A choice on a page changed.
    virtual void OnPrintListChanged() = 0;
    // Lets the user mark the appendices to print; true on OK. Without appendices there is nothing to choose.
    virtual bool ChooseAppendices() { return false; }
};

class CPrintTab : public CBaseDialog {
public:
    CPrintTab(IPrintArParantDlg& owner, PrintKind kind);

    PrintKind GetKind() const { return kind; }
    QString GetTitle() const;
    bool IsIncluded(const CPrintList& list) const;
    void SetIncluded(CPrintList& list, bool included) const;
    // Enables every control, and then applies the page's rules, which may disable some again.
    void EnableControls(bool enable);
    void Refresh() { OnCtrlCommitted(0); }

    void OnCtrlCommitted(int id) override;
    bool OnCommand(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    CPrintInfoData& Record() const;
    int ControlOf(int option) const;
    ui::Item Check(int option, QStringView text) const;
    ui::Item BuildContent();
    void ApplyRules(int id);
    void ApplyAppendixRules(int id);
    void StoreDocumentChoice();
    void KeepNumberedPages(std::vector<DocumentChoice>& choices);

    IPrintArParantDlg& owner;
    PrintKind kind;
    QListWidget* documents = nullptr;
    bool applying = false;
};
