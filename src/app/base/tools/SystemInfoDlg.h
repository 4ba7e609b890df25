// Shows facts about the computer and the program's folders.
#pragma once

#include "Util/PUtil/grid/PTabGridData.h"
#include "app/base/dialogs/BaseDialog.h"

// Names the facts that can be shown and declares the table and the dialog that show them. A caller
// passes rows of caption and kind, or none; the dialog keeps them in its own grid data, which
// answers the grid's questions about cells. The order of the kinds matters, as those from
// ProgramFolder on are treated as folders.
enum class SystemInfo {
    OperatingSystem = 1,
    SystemVersion,
    FreeMemory,
    FreeMemoryShare,
    ProgramFolder,
    SystemRoot,
    SystemFolder,
    TempFolder,
    DataFolder = 11,
    CommonDataFolder,
    SettingsFolder,
    ExportFolder,
    LogFolder,
};

struct SystemInfoRow {
    QString caption;
    SystemInfo kind;
};

class CSystemInfoGridData : public CPTabGridData {
public:
    explicit CSystemInfoGridData(QList<SystemInfoRow> rows);

    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    QString GetCellText(int row, int col) const override;
    bool HasColumnHeaders() const override { return false; }
    bool AutoVertScrollBar() const override { return true; }
    bool AutoHorzScrollBar() const override { return true; }
    // Column 0 holds the captions; the values stay enabled.
    bool IsCellDisabled(int /*row*/, int col) const override { return col == 0; }
    bool IsFolderRow(int row) const;

private:
    QList<SystemInfoRow> rows;
};

class CSystemInfoDlg : public CBaseDialog {
public:
    /// Without rows, the usual seven.
    explicit CSystemInfoDlg(const QList<SystemInfoRow>& rows = {}, QWidget* parent = nullptr);

protected:
    void Build() override;
    void AddContextMenuItems(CRButtonMenu& menu, MenuCell cell) override;

private:
    CSystemInfoGridData table;
};
