// "Kopplingstabell": every account's base account and field codes, checked and edited in a grid. It proposes mappings for accounts
// that have none, warns of unmapped accounts and of field codes that differ from the base chart, and on "Spara" writes the rows into
// the accounts and saves the company's shared mapping table.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/model/Konto.h"
#include "closing/ui/accounts/KopplingsGridData.h"

#include <vector>

class CKopplingDlg : public CVallkorBaseDialog {
public:
    enum class Mode { Closing = 0, StartGuide = 1 };
    enum Control {
        MappingGrid = 1164,
        UnmappedText = 1487,
        AllMapped = 8020,
        NewAccount = 1618,
        ChangeAccount = 1666,
        DeleteAccount = 1667,
        ShowAll = 2002,
        UsedOnly = 2003,
        Save = 1000,
        NextUnmapped = 1842,
        FieldCodes = 1936,
        MappingInfo = 2738,
    };
    // Where the main window's menus hold the table, as the page's hint names it.
    static constexpr QStringView menuPath = u"Kommando - Kopplingstabell";

    explicit CKopplingDlg(QWidget* parent = nullptr, Mode mode = Mode::Closing, int accountToShow = -1);

    /// Of a closing that the start guide is creating.
    MappingOwner owner;
    QString closingName;

    CKopplingsGridData model;

    struct Unmapped {
        QString used, unused;
        bool any = false;
    };
    /// Walks the rows; with `move` the cursor goes to the next unmapped row.
    Unmapped FindUnmappedAccounts(int limit, bool move);
    void UpdateMappingStatus();
    void ProposeMappings();
    struct FieldCodeDifferences {
        QString withBalance, withoutBalance;
        int firstRecord = -1;
    };
    FieldCodeDifferences CheckFieldCodes() const;
    void UpdateFieldCodes();
    void OnFieldCodes();
    void OnChangeAccount();
    void OnDeleteAccount();
    void OnFindAccount();
    void OnNextUnmapped();
    /// Where the mapping in use comes from; offers a different or later shared file of the company and year.
    void OnMappingInfo();
    /// Whether the file is the company's, asking when it seems not to be. Keeps its text on true.
    bool CheckMappingFile(const QString& path);
    /// A cell or the rows changed.
    void OnRowsChanged();

    bool CheckLocked() const;
    void EndWithOK() override;
    void OnCancel() override;
    void OnCtrlCommitted(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    ShownAccounts Shown() const { return showAll.GetValue() == 1 ? ShownAccounts::All : ShownAccounts::Used; }
    bool IsUsed(const CKontoplanKontoInfo& row) const;
    bool IsUnmapped(const CKontoplanKontoInfo& row) const;
    bool Store();

    Mode mode;
    int accountToShow;
    CDInt showAll;
    std::vector<CKonto> snapshot;
    bool changed = false;
    bool proposalsKnown = false;
    QString mappingFile;
    QString acceptedFileText;
};

/// The page as a dialog over the main window, on the account (-1 for none). OK marks the closing modified.
void ShowMappingTable(int account);
