// The program's settings for closing work: the face, size and margins of printouts, the checks before printing, locking and changing
// closing transactions, the text printed for a zero, the appendix offsets, the PDF folder and the annual report's typography.
// The application has one. It reads them once at start and writes them at the end, and the program settings write them when changed.
#pragma once

#include "report/annual/style/ArTypography.h"

#include <QString>

struct ProgramSettings;

class CBokBaseApp {
public:
    /// The margins, in millimetres, that the settings keep from one run to the next; others read as the default margins.
    static constexpr int leastMarginMm = -50, largestMarginMm = 200;

    /// The values go into `settings`, into ReportFont and into the PrintDefaults.
    explicit CBokBaseApp(ProgramSettings& settings);

    /// Answers whether the navigation pane hides while the annual report is shown.
    bool LoadSettings();
    /// Answers whether the last write succeeded. While the face of printouts is empty, the file keeps the print keys it has.
    bool SaveSettings();
    /// Read with the other settings.
    CArTypography& GetReportSettings() { return typography; }
    QString GetZeroBalanceText() const;

    static void ShowOutOfMemoryMessage();
    /// "Version " and the version number, for the status bar.
    static QString GetVersionPaneText();

private:
    void ApplyPrintDefaults() const;

    ProgramSettings& settings;
    CArTypography typography;
};
