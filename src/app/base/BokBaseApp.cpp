/*
 * Moves the program's settings between the settings file, the shared ProgramSettings, ReportFont
 * and the PrintDefaults. Loading and saving both end in ApplyPrintDefaults, as does the
 * constructor, so printouts have usable margins before the file is read and follow the new values
 * after each load or save. Margins or an offset changed in ProgramSettings in between reach the
 * printouts through the next such call.
 */
#include "app/base/BokBaseApp.h"

#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "app/base/FrameServices.h"
#include "closing/model/ProgramFolders.h"

namespace {

constexpr QMargins fallbackMarginsMm{43, 40, 20, 12};
constexpr int longestPath = 260, longestZeroText = 49;

// "left,top,right,bottom"; anything else, or a value out of range, gives the fallback.
QMargins ParseMargins(const QString& text)
{
    // One bad value discards all four: "30, 25,20,25" is read, blanks and all, while
    // "30,25,20,201" and "30,25,20" both give the fallback, so margins are never a mixture of
    // stored and default values.
    const QStringList parts = text.split(u',');
    if (parts.size() < 4)
        return fallbackMarginsMm;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || values[i] < CBokBaseApp::leastMarginMm || values[i] > CBokBaseApp::largestMarginMm)
            return fallbackMarginsMm;
    }
    return {values[0], values[1], values[2], values[3]};
}

// Writes the form that ParseMargins reads: margins of 30, 25, 20 and 25 become "30,25,20,25".
QString MarginsText(QMargins mm)
{
    return QString("%1,%2,%3,%4").arg(mm.left()).arg(mm.top()).arg(mm.right()).arg(mm.bottom());
}

bool WriteFlag(QStringView key, bool on)
{
    return WriteSettingString(key, on ? u"1" : u"0");
}

} // namespace

CBokBaseApp::CBokBaseApp(ProgramSettings& settings) : settings(settings)
{
    ApplyPrintDefaults();
}

bool CBokBaseApp::LoadSettings()
{
    settings.pdfFolder = ReadSettingString(u"PDFPath").left(longestPath);
    // Must come before the next line, which copies the size that this call puts into ReportFont.
    ReadReportFont();
    settings.bodySize = GetReportFont().points;
    settings.marginsMm = ParseMargins(ReadSettingString(u"Margins"));
    settings.checkBeforePrint = ReadSettingInt(u"CheckBeforePrint", 1) != 0;
    settings.checkBeforeLockExport = ReadSettingInt(u"CheckBeforeLockExport", 1) != 0;
    settings.askBeforeStartModify = ReadSettingInt(u"AskBeforeStartModify", 1) != 0;
    settings.rtfTables = ReadSettingInt(u"RTFTable", 1) != 0;
    settings.zeroBalanceText = ReadSettingString(u"Nollsaldorepresentation", u"-").left(longestZeroText);
    settings.appendixOffset = {ReadSettingInt(u"BilageOffsetX"), ReadSettingInt(u"BilageOffsetY")};
    typography.Load(SettingsSection(), SettingsFilePath());
    settings.shortPeriodHeadings = ReadSettingInt(u"KortRRRubrik") != 0;
    settings.hideNavigateBarInReport = ReadSettingInt(u"ARHideNavigateBar", 1) != 0;
    ApplyPrintDefaults();
    return settings.hideNavigateBarInReport;
}

bool CBokBaseApp::SaveSettings()
{
    bool saved = true;
    if (!GetReportFont().face.isEmpty()) {
        saved = WriteReportFont();
        // The write stands before "&& saved" here and below, so that one failed write does not
        // keep the later ones from being tried, while the answer still remembers the failure.
        saved = WriteSettingString(u"Margins", MarginsText(settings.marginsMm)) && saved;
        saved = WriteSettingString(u"Nollsaldorepresentation", settings.zeroBalanceText) && saved;
        saved = WriteFlag(u"CheckBeforePrint", settings.checkBeforePrint) && saved;
        saved = WriteFlag(u"CheckBeforeLockExport", settings.checkBeforeLockExport) && saved;
        saved = WriteFlag(u"AskBeforeStartModify", settings.askBeforeStartModify) && saved;
    }
    saved = typography.Save(SettingsSection(), SettingsFilePath()) && saved;
    saved = WriteSettingString(u"PDFPath", settings.pdfFolder) && saved;
    saved = WriteFlag(u"ARHideNavigateBar", settings.hideNavigateBarInReport) && saved;
    ApplyPrintDefaults();
    return saved;
}

void CBokBaseApp::ApplyPrintDefaults() const
{
    PrintDefaults& defaults = GetPrintDefaults();
    defaults.portraitMarginsMm = settings.marginsMm;
    defaults.landscapeMarginsMm = settings.marginsMm;
    defaults.offsetMm = settings.appendixOffset;
    // A PDF file made from a preview is saved where the program's other exports go.
    defaults.exportFolder = [] { return GetExportFolder(); };
    // With no face read yet, the PrintDefaults keep the one they have.
    if (!GetReportFont().face.isEmpty())
        defaults.face = GetReportFont().face;
}

QString CBokBaseApp::GetZeroBalanceText() const
{
    return settings.zeroBalanceText;
}

void CBokBaseApp::ShowOutOfMemoryMessage()
{
    PMessageBox(u"Minnesbrist!", u"OK", BoxIcon::Warning);
}

QString CBokBaseApp::GetVersionPaneText()
{
    // Cuts the text at its last blank: "1.2.3 abc" gives "Version 1.2.3", and a text without a
    // blank is shown whole.
    const QString version = GetProgramVersionString(u"FileVersion");
    const qsizetype blank = version.lastIndexOf(u' ');
    return "Version " + (blank < 0 ? version : version.first(blank));
}
