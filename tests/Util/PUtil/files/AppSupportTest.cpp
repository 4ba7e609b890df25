/*
 * Runs program start-up, the migration of settings and help topics against temporary folders and a
 * scripted user. TestApp answers the folder and string id questions that Init asks, and counts how
 * often the settings file is moved. The settings are then read through free functions and
 * AppSupport(), not through the app object, so Init has to come before them. Messages and help
 * calls are checked through User().
 */
#include "Util/PUtil/files/AppSupport.h"

#include "Util/PUtil/files/HelpTopic.h"
#include "Util/PUtil/files/PIniFile.h"
#include "Util/Platform/Settings.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

class TestApp : public CAppSupport {
public:
    QString GetUserDataFolder() const override { return folder.Path(u"user"); }
    QString GetOldSettingsFolder() const override { return folder.Path(u"old"); }
    QString GetSharedDataFolder() const override { return folder.Path(u"shared"); }
    int GetSettingsFileNameId() const override { return 4; }
    int GetSettingsSectionId() const override { return 6; }
    int GetAppTitleId() const override { return 0; }
    void OnSettingsFileMoved() override { ++moves; }

    TempFolder folder;
    int moves = 0;
};

} // namespace

TEST(AppSupport, FetchesTheOldSettingsFileOnce)
{
    TestApp app;
    app.folder.Write(u"old/VALLKOR.ini", "[QELT Vallkor]\r\nAutoSave=5\r\n");
    app.Init({});
    EXPECT_EQ(ReadSettingInt(u"AutoSave"), 5);
    // The new value tells the two files apart: a second fetch would bring back the old folder's 5
    // and raise moves to 2.
    AppSupport()->WriteProfileInt(u"QELT Vallkor", u"AutoSave", 10);
    app.Init({});
    EXPECT_EQ(app.folder.Read(u"user/VALLKOR.INI"), "[QELT Vallkor]\r\nAutoSave=10\r\n");
    EXPECT_EQ(app.moves, 1);
}

TEST(AppSupport, TheRegistrationSwitchStandsAlone)
{
    TestApp app;
    EXPECT_TRUE(app.Init({"/regserver"}));
    // The switch is taken with a slash or a dash, in either case and with blanks around it, but
    // not with a second argument beside it.
    EXPECT_TRUE(app.Init({" -Register "}));
    EXPECT_FALSE(app.Init({"/RegServer", "mer"}));
}

TEST(AppSupport, ReportsACommonDataFolderThatCannotBeMade)
{
    EXPECT_TRUE(TestApp().GetCommonDataFolder().endsWith(u"/shared/CommonData/"));
    const TestApp app;
    // A plain file takes the folder's name, so the folder can't be created; the result is then
    // empty, and the message names the path with its closing slash.
    const QString inTheWay = app.folder.Write(u"shared/CommonData", "x");
    EXPECT_EQ(app.GetCommonDataFolder(), u"");
    EXPECT_EQ(User().LastText(), "Kan inte skapa katalogen '" + inTheWay + "/'.");
}

TEST(IniSection, MovesASettingFromTheProgramsFileOnlyWhenItArrives)
{
    const TempFolder folder;
    WriteSettingInt(u"Port", 443);
    WriteSettingString(u"Proxy", u"ja");
    // The folder saknas does not exist, so the value can't be stored there. The call still returns
    // 443 and leaves the program's setting in place, which is why the next read finds it again.
    EXPECT_EQ(CPIniFile(folder.Path(u"saknas/a.ini"), u"Svc").ReadIntMigrating(u"Port", 80), 443);

    const CPIniFile ini(folder.Path(u"a.ini"), u"Svc");
    EXPECT_EQ(ini.ReadIntMigrating(u"Port", 80), 443);
    EXPECT_EQ(ReadSettingInt(u"Port", -1), -1);
    EXPECT_EQ(ini.ReadString(u"Port"), u"443");
    // The text "ja" is no number, so the default 7 is returned.
    EXPECT_EQ(ini.ReadIntMigrating(u"Proxy", 7), 7);
    EXPECT_EQ(ini.GetLogSvcLink(), 1);
    EXPECT_FALSE(ini.IsLogSvcLinkOn());
}

TEST(HelpTopic, IsANumber)
{
    EXPECT_TRUE(ShowHelpTopic(u"202"));
    EXPECT_FALSE(ShowHelpTopic(u"index"));
    // 131274 is 0x20000 + 202. The topic that is no number adds no entry.
    EXPECT_EQ(User().helpContexts, std::vector{131274});
}
