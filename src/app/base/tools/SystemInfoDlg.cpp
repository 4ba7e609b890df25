/*
 * Fills a two-column table with captions and facts about the system and the program's folders. A
 * row stores just its caption and kind; ValueOf looks the value up each time GetCellText is
 * called, so the free memory can differ from one call to the next. Rows that count as folders also
 * get a context menu command that opens the folder.
 */
#include "app/base/tools/SystemInfoDlg.h"

#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "closing/model/ProgramFolders.h"

#include <QDir>
#include <QLibraryInfo>

namespace {

enum Control { InfoGrid = 1495 };
enum GridColumnIndex { CaptionColumn, ValueColumn };
constexpr int systemInfoTemplate = 1408;

QList<SystemInfoRow> UsualRows()
{
    return {{"Operativsystem", SystemInfo::OperatingSystem},  {"Tillgängligt användarminne", SystemInfo::FreeMemoryShare},
            {"Sökväg programmet", SystemInfo::ProgramFolder}, {"Datakatalog", SystemInfo::DataFolder},
            {"Sökväg inifil", SystemInfo::SettingsFolder},    {"Sökväg exporterade filer", SystemInfo::ExportFolder},
            {"Sökväg loggfil", SystemInfo::LogFolder}};
}

// Gives an empty text when the memory status cannot be read, an amount in KB for FreeMemory, and a
// percentage otherwise.
QString FreeMemoryText(SystemInfo kind)
{
    const std::optional<MemoryStatus> memory = GetMemoryStatus();
    if (!memory)
        return {};
    if (kind == SystemInfo::FreeMemory)
        return QString::number(memory->availableKb) + " KB";
    // Multiplied before the division, which in whole numbers would otherwise give 0: 4000 KB free
    // of 16000 gives 400000 / 16000 = 25%.
    return QString::number(memory->availableKb * 100 / memory->totalKb) + u'%';
}

QString ValueOf(SystemInfo kind)
{
    switch (kind) {
    case SystemInfo::OperatingSystem: return GetWindowsVersionText();
    // Keeps the first two parts of the version: "10.0.12345" gives "10.0".
    case SystemInfo::SystemVersion: return QSysInfo::kernelVersion().section(u'.', 0, 1);
    case SystemInfo::FreeMemory:
    case SystemInfo::FreeMemoryShare: return FreeMemoryText(kind);
    case SystemInfo::ProgramFolder: return GetProgramFolder();
    case SystemInfo::SystemRoot: return QDir::rootPath();
    case SystemInfo::SystemFolder: return QLibraryInfo::path(QLibraryInfo::LibrariesPath);
    case SystemInfo::TempFolder: return GetTempFolder();
    case SystemInfo::DataFolder: return GetDataFilesFolder();
    case SystemInfo::CommonDataFolder: return GetCommonDataFolder();
    case SystemInfo::SettingsFolder: return AppendPathWithSlash(GetIniFolder());
    case SystemInfo::ExportFolder: return GetExportFolder();
    case SystemInfo::LogFolder: return CreatedFolder(GetFolderOfPath(DiagnosticLogPath()));
    }
    // Each kind has a case above, so this answers only for a value outside the enum.
    return {};
}

} // namespace

CSystemInfoGridData::CSystemInfoGridData(QList<SystemInfoRow> rows)
    : CPTabGridData({{u"", TypeId::Text, 28}, {u"", TypeId::Text, 72}}), rows(std::move(rows))
{}

QString CSystemInfoGridData::GetCellText(int row, int col) const
{
    if (row < 0 || row >= GetRowCount())
        return {};
    return col == CaptionColumn ? rows[row].caption : col == ValueColumn ? ValueOf(rows[row].kind) : QString();
}

// Depends on the order of SystemInfo: ProgramFolder is 5, and the four kinds below it are no
// folders. A new kind that is not a folder has to be placed before it.
bool CSystemInfoGridData::IsFolderRow(int row) const
{
    return row >= 0 && row < GetRowCount() && rows[row].kind >= SystemInfo::ProgramFolder;
}

CSystemInfoDlg::CSystemInfoDlg(const QList<SystemInfoRow>& rows, QWidget* parent)
    : CBaseDialog(parent), table(rows.isEmpty() ? UsualRows() : rows)
{}

void CSystemInfoDlg::Build()
{
    using namespace ui;
    SetTemplate(systemInfoTemplate, u"Systeminfo");
    SetLayout(Column{Grid(InfoGrid, table).MinSize(100, 11), Buttons{Ok(u"Stäng", IdOk)}});
}

void CSystemInfoDlg::AddContextMenuItems(CRButtonMenu& menu, MenuCell cell)
{
    if (!table.IsFolderRow(cell.row))
        return;
    // The command captures a copy of the path, so it opens the folder the row named when the menu
    // was built and needs neither table nor dialog later.
    const QString folder = table.GetCellText(cell.row, ValueColumn);
    menu.AppendSeparator();
    menu.AddCommand(
        u"Öppna mapp ...", [folder] { ShellOpenDocument(folder, OpenFailure::Report, OpenTime::Deferred); }, IsExistingFolder(folder));
}
