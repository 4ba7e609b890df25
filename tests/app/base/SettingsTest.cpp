/*
 * Checks how CBokBaseApp carries settings between the stored file, the caller's ProgramSettings
 * and the program-wide report font and print defaults. The loading tests store raw strings where
 * they need them, load through the app and compare both the settings and the program-wide values.
 * What a save wrote is read back from the file with Stored.
 */
#include "Util/Platform/Settings.h"
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/IniFile.h"
#include "app/base/BokBaseApp.h"
#include "app/base/FrameServices.h"

#include <gtest/gtest.h>

namespace {

QString Stored(QStringView key)
{
    // The fallback keeps a missing key apart from one stored empty: after the first save PDFPath
    // reads as an empty text, but RTFTable, which the save leaves out, as "(saknas)".
    return FindIniString(SettingsSection(), key, SettingsFilePath()).value_or(u"(saknas)"_qs);
}

} // namespace

TEST(ClosingSettings, WithoutAFileTakeTheirDefaultsAndWriteThemAtTheEnd)
{
    ProgramSettings settings;
    CBokBaseApp app(settings);
    EXPECT_TRUE(app.LoadSettings());
    EXPECT_EQ(GetReportFont().face, "Arial");
    EXPECT_EQ(GetReportFont().points, 10);
    EXPECT_EQ(settings.marginsMm, QMargins(43, 40, 20, 12));
    EXPECT_EQ(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    EXPECT_EQ(GetPrintDefaults().landscapeMarginsMm, QMargins(43, 40, 20, 12));
    EXPECT_EQ(app.GetZeroBalanceText(), "-");
    EXPECT_TRUE(settings.checkBeforePrint && settings.checkBeforeLockExport && settings.askBeforeStartModify && settings.rtfTables);
    EXPECT_EQ(app.GetReportSettings().table.size, 11);

    EXPECT_TRUE(app.SaveSettings());
    const std::pair<QStringView, QString> written[] = {{u"TableFont", "Arial"},       {u"BodySize", "10"},
                                                       {u"Margins", "43,40,20,12"},   {u"Nollsaldorepresentation", "-"},
                                                       {u"CheckBeforePrint", "1"},    {u"AskBeforeStartModify", "1"},
                                                       {u"ARHideNavigateBar", "1"},   {u"PDFPath", ""},
                                                       {u"ARSizeTabell", "11"},       {u"RTFTable", "(saknas)"},
                                                       {u"BilageOffsetX", "(saknas)"}};
    for (const auto& [key, value] : written)
        EXPECT_EQ(Stored(key), value) << key.toString();
}

TEST(ClosingSettings, RefuseValuesOutOfRange)
{
    // Sizes 6 and 32 are taken, 5 and 33 refused. Margins may be -50 or 200, but one bad part
    // discards all four: -51,0,0,0 gives 43,40,20,12, not 43,0,0,0.
    const struct {
        QStringView key;
        QStringView value;
        QMargins margins;
        int bodySize;
    } cases[] = {{u"Margins", u"10,10,10", {43, 40, 20, 12}, 10},  {u"Margins", u"-50,200,0,0", {-50, 200, 0, 0}, 10},
                 {u"Margins", u"-51,0,0,0", {43, 40, 20, 12}, 10}, {u"Margins", u"a,b,c,d", {43, 40, 20, 12}, 10},
                 {u"BodySize", u"5", {43, 40, 20, 12}, 10},        {u"BodySize", u"6", {43, 40, 20, 12}, 6},
                 {u"BodySize", u"32", {43, 40, 20, 12}, 32},       {u"BodySize", u"33", {43, 40, 20, 12}, 10}};
    for (const auto& [key, value, margins, bodySize] : cases) {
        // Both keys are cleared, or the margins of an earlier case would still be read when a body
        // size is tried.
        DeleteSetting(u"Margins");
        DeleteSetting(u"BodySize");
        WriteSettingString(key, value);
        ProgramSettings settings;
        CBokBaseApp(settings).LoadSettings();
        EXPECT_EQ(settings.marginsMm, margins) << value.toString();
        EXPECT_EQ(GetReportFont().points, bodySize) << value.toString();
    }
}

TEST(ClosingSettings, ReadFlagsAsOnOrOffAndKeepTheFileWhileTheFaceIsEmpty)
{
    WriteSettingString(u"RTFTable", u"7");
    WriteSettingString(u"AskBeforeStartModify", u"5");
    WriteSettingString(u"ARHideNavigateBar", u"0");
    WriteSettingString(u"BilageOffsetX", u"3");
    ProgramSettings settings;
    CBokBaseApp app(settings);
    // False with keys stored, where the first test gets true without a file.
    EXPECT_FALSE(app.LoadSettings());
    EXPECT_TRUE(settings.rtfTables);
    EXPECT_EQ(GetPrintDefaults().offsetMm, QPoint(3, 0));
    app.SaveSettings();
    // The 5 was read as on and is written back as 1, while RTFTable keeps its 7 because the save
    // does not write that key.
    EXPECT_EQ(Stored(u"AskBeforeStartModify"), "1");
    EXPECT_EQ(Stored(u"RTFTable"), "7");

    WriteSettingString(u"TableFont", u"");
    WriteSettingString(u"Margins", u"1,2,3,4");
    app.LoadSettings();
    // Differs from the stored 1,2,3,4, so that a save writing the margins despite the empty face
    // would show. The PDF folder is still written.
    settings.marginsMm = {9, 9, 9, 9};
    settings.pdfFolder = "/pdf";
    app.SaveSettings();
    EXPECT_EQ(Stored(u"Margins"), "1,2,3,4");
    EXPECT_EQ(Stored(u"PDFPath"), "/pdf");
}

TEST(ClosingSettings, ShowTheVersionWithoutItsDate)
{
    // The blank before the date stays at the end.
    EXPECT_EQ(CBokBaseApp::GetVersionPaneText(), "Version 2026.1 ");
}

// A PDF file saved from a preview goes where the program's other exports go, not loose among the user's documents.
TEST(ClosingSettings, StartThePdfFileDialogInTheExportFolder)
{
    ProgramSettings settings;
    CBokBaseApp app(settings);
    // Ends the test here if no function is set, before the next line calls it. LoadSettings is not
    // needed for it.
    ASSERT_TRUE(GetPrintDefaults().exportFolder);
    EXPECT_EQ(GetPrintDefaults().exportFolder(), GetSpecialFolderPath(SpecialFolder::Documents) + "QELT/QELT Vallkor/2021/");
}
