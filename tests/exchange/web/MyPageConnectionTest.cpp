/*
 * Runs MyPage::PreparePortal to its outcomes Portal, Offline and Guarded, either with no usable
 * service or against a StandInService whose answers the test scripts. The settings, the web
 * service set-up and the service time-out are shared by the whole process, so the fixture puts
 * them back after each test. The guard setting carries state from one run to the next: it is
 * written before the question and removed after it, so a run that ends between the two makes the
 * next one load nothing. Results are judged by the outcome, the address filled in, the requests
 * counted and the file steps recorded.
 */
#include "exchange/web/MyPageConnection.h"
#include "Util/Platform/Settings.h"
#include "exchange/web/DigitalSubmitter.h"
#include "exchange/web/PasswordStore.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/SvcLinkHelper.h"
#include "exchange/web/fixtures/StandInService.h"
#include "support/FileFaults.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class MyPageConnection : public testing::Test {
protected:
    void TearDown() override
    {
        // A check that timed out still asks the service until its own time-out: the services are set up anew only once it has ended.
        EXPECT_TRUE(CCheckConnectionThread::WaitForRunningChecks(10000));
        DeleteSetting(SvcLinkHelper::directoryUrlKey);
        DeleteSetting(MyPage::timeoutKey);
        DeleteSetting(MyPage::navigationGuardKey);
        // One test lowers this to 2 s; without the reset the tests after it would run with that
        // shorter wait.
        SetServiceTimeout(std::chrono::milliseconds(15000));
        SvcLinkHelper::InitWebServices();
    }
};

// Both default to empty, the case of nobody known to log in. The fixed version comes back as
// ver=2026.1 in the expected addresses.
MyPage::PortalPage Page(QString user = {}, QString company = {})
{
    return {.version = QStringLiteral("2026.1"), .user = std::move(user), .companyId = std::move(company)};
}

} // namespace

TEST_F(MyPageConnection, WithoutSettingsTheOfflinePageComesAtOnce)
{
    SvcLinkHelper::InitWebServices();
    // A running total that other tests add to, so the test compares it before and after instead of
    // expecting 0.
    const int sent = ServiceRequestsSent();
    QElapsedTimer timer;
    timer.start();
    QString address;
    EXPECT_EQ(MyPage::PreparePortal(Page(), address), MyPage::Outcome::Offline);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(ServiceRequestsSent(), sent);
    EXPECT_EQ(ReadSettingString(MyPage::navigationGuardKey), QString()) << "the guard is removed, not left at 0";
}

TEST_F(MyPageConnection, WithoutAServiceNothingIsGuardedOrWrittenButTheQuestionIsLogged)
{
    const struct {
        QString directory;
        const char* why;
    } cases[] = {{QString(), "the built-in address"},
                 {QStringLiteral("http://tjanster.example.com/"), "plain HTTP to another machine, refused at once"}};
    for (const auto& [directory, why] : cases) {
        // The first row writes nothing, so the set-up finds no address of ours in the settings.
        if (!directory.isEmpty())
            WriteSettingString(SvcLinkHelper::directoryUrlKey, directory);
        SvcLinkHelper::InitWebServices();
        // Taken after the address is written, so that a difference can only come from
        // PreparePortal.
        const FolderFiles settings = FilesBelow(GetIniFolder());
        QString address;
        MyPage::Outcome outcome{};
        // The recorded steps catch a guard that was written and removed again, which a comparison
        // of the folder afterwards would not show.
        EXPECT_TRUE(FileStepsOf([&] { outcome = MyPage::PreparePortal(Page(), address); }).empty()) << why;
        EXPECT_EQ(outcome, MyPage::Outcome::Offline) << why;
        EXPECT_EQ(FilesBelow(GetIniFolder()), settings) << why;
    }
    EXPECT_EQ(LoggedText().count(u"SvcLinkHelper::GetKelvoOnlineVersionString returned: 890"), 1);
    EXPECT_EQ(LoggedText().count(u"SvcLinkHelper::GetKelvoOnlineVersionString returned: 891"), 1);
}

TEST_F(MyPageConnection, AServiceIsAskedUnderTheGuardThatAnEndedRunLeavesInTheSettings)
{
    StandInService service;
    service.On("system/online-version", StandInService::Answer{.result = {{"version", "4.2"}}});
    ConnectTo(service);
    const QString settingsFile = SettingsFilePath();
    const QByteArray before = ReadTestFile(settingsFile);
    QString address;
    const std::vector<FileStepTaken> steps =
        FileStepsOf([&] { EXPECT_EQ(MyPage::PreparePortal(Page(), address), MyPage::Outcome::Portal); });
    // Its two writes, each a safe replace of the settings file: the guard put in before the question, and taken out after it.
    ASSERT_EQ(steps.size() % 2, 0U);
    // An empty list has an even size too, and front() may not be called on it.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().step, FileStep::Open);
    // Both writes take equally many steps, so the second opens at the middle index: of eight
    // steps, 0 to 3 are the first write and step 4 opens the second.
    EXPECT_EQ(steps[steps.size() / 2].step, FileStep::Open);
    EXPECT_EQ(ReadTestFile(settingsFile), before) << "after the check the settings are as they were";

    // A run that ends in the check, after the guard's write and before its removal, leaves the guard, and the next run loads nothing.
    ASSERT_TRUE(KilledAtFileStep(int(steps.size() / 2), [&] { MyPage::PreparePortal(Page(), address); }));
    // The run was stopped where the second write opens, so the first is whole on disk: the old
    // bytes and one added line.
    EXPECT_EQ(ReadTestFile(settingsFile), before + "MyPageWebErr=1\r\n");
    // The service has been asked before, so the count is taken here and must not grow.
    const int asked = int(service.Calls(QStringLiteral("system/online-version")).size());
    EXPECT_EQ(MyPage::PreparePortal(Page(), address), MyPage::Outcome::Guarded);
    EXPECT_EQ(service.Calls(QStringLiteral("system/online-version")).size(), asked);
}

TEST_F(MyPageConnection, OpensThePortalLoggedInWhenUserAndCompanyAreKnown)
{
    StandInService service;
    service.On("system/online-version", StandInService::Answer{.result = {{"version", "4.2"}}});
    // Puts the finalUrl it was asked for into its link, so that the address checked below also
    // shows which page the login leads on to.
    service.On("account/single-use-link", [&service](const QJsonObject& request) {
        return StandInService::Answer{
            .result = {{"link", service.BaseUrl() + "login?token=abc&next=" + request.value(u"finalUrl").toString()}}};
    });
    ConnectTo(service);
    // Kept under the same user name that Page gets below, and forgotten at the end because
    // TearDown does not clear it.
    PasswordStore::Keep(QStringLiteral("anna@byran.example"), QStringLiteral("hemligt"));

    QString address;
    ASSERT_EQ(MyPage::PreparePortal(Page(QStringLiteral("anna@byran.example"), QStringLiteral("g-1")), address), MyPage::Outcome::Portal);
    EXPECT_EQ(address, service.BaseUrl() + "login?token=abc&next=min-sida?prod=VALK&ver=2026.1&ccat=0&flag=0&coun=SE&lang=sv&bur=0");
    // The same variable goes in again, so the check after it also shows that the login link is
    // replaced.
    ASSERT_EQ(MyPage::PreparePortal(Page(QStringLiteral("anna@byran.example")), address), MyPage::Outcome::Portal);
    EXPECT_EQ(address, SvcLinkHelper::GetWebBaseUrl() + "min-sida?prod=VALK&ver=2026.1&ccat=0&flag=0&coun=SE&lang=sv&bur=0")
        << "without a company the plain page";
    PasswordStore::Forget(QStringLiteral("anna@byran.example"));
}

TEST_F(MyPageConnection, AServiceThatDoesNotAnswerInTimeGivesTheOfflinePage)
{
    StandInService service;
    service.On("system/online-version", StandInService::Answer{.silent = true});
    ConnectTo(service);
    // Shorter than the 10 s allowed at the end, so that the unanswered question has ended by
    // itself by then.
    SetServiceTimeout(std::chrono::milliseconds(2000));
    WriteSettingInt(MyPage::timeoutKey, 0);
    QElapsedTimer timer;
    timer.start();
    QString address;
    EXPECT_EQ(MyPage::PreparePortal(Page(), address), MyPage::Outcome::Offline);
    EXPECT_LT(timer.elapsed(), 500) << "a time-out of 0 ends the wait after its first pause";
    // The service that does not answer stays until the check that still asks it has ended.
    EXPECT_TRUE(CCheckConnectionThread::WaitForRunningChecks(10000));
}

TEST_F(MyPageConnection, AGuardLeftByAnEndedRunLoadsNothing)
{
    // Writes by hand what a run that ended in the check leaves behind, so no service and no killed
    // run are needed.
    WriteSettingInt(MyPage::navigationGuardKey, 1);
    const int sent = ServiceRequestsSent();
    QString address;
    EXPECT_EQ(MyPage::PreparePortal(Page(), address), MyPage::Outcome::Guarded);
    EXPECT_EQ(ServiceRequestsSent(), sent);
    EXPECT_EQ(ReadSettingInt(MyPage::navigationGuardKey), 1) << "nothing in the program removes it";
}
