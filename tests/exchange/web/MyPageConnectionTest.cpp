#include "Util/Platform/Settings.h"
#include "exchange/web/DigitalSubmitter.h"
#include "exchange/web/MyPageConnection.h"
#include "exchange/web/PasswordStore.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/SvcLinkHelper.h"
#include "exchange/web/fixtures/StandInService.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class MyPageConnection : public testing::Test {
protected:
    void TearDown() override
    {
        DeleteSetting(SvcLinkHelper::directoryUrlKey);
        DeleteSetting(MyPage::timeoutKey);
        DeleteSetting(MyPage::navigationGuardKey);
        SetServiceTimeout(std::chrono::milliseconds(15000));
        SvcLinkHelper::InitWebServices();
    }
};

MyPage::PortalPage Page(QString user = {}, QString company = {})
{
    return {.version = QStringLiteral("2026.1"), .user = std::move(user), .companyId = std::move(company)};
}

} // namespace

TEST_F(MyPageConnection, WithoutSettingsTheOfflinePageComesAtOnce)
{
    SvcLinkHelper::InitWebServices();
    const int sent = ServiceRequestsSent();
    QElapsedTimer timer;
    timer.start();
    QString address;
    EXPECT_EQ(MyPage::PreparePortal(Page(), address), MyPage::Outcome::Offline);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(ServiceRequestsSent(), sent);
    EXPECT_EQ(ReadSettingString(MyPage::navigationGuardKey), QString()) << "the guard is removed, not left at 0";
}

TEST_F(MyPageConnection, OpensThePortalLoggedInWhenUserAndCompanyAreKnown)
{
    StandInService service;
    service.On("system/online-version", StandInService::Answer{.result = {{"version", "4.2"}}});
    service.On("account/single-use-link", [&service](const QJsonObject& request) {
        return StandInService::Answer{.result = {{"link", service.BaseUrl() + "login?token=abc&next=" + request.value(u"finalUrl").toString()}}};
    });
    ConnectTo(service);
    PasswordStore::Keep(QStringLiteral("anna@byran.example"), QStringLiteral("hemligt"));

    QString address;
    ASSERT_EQ(MyPage::PreparePortal(Page(QStringLiteral("anna@byran.example"), QStringLiteral("g-1")), address), MyPage::Outcome::Portal);
    EXPECT_EQ(address, service.BaseUrl() + "login?token=abc&next=min-sida?prod=VALK&ver=2026.1&ccat=0&flag=0&coun=SE&lang=sv&bur=0");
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
    SetServiceTimeout(std::chrono::milliseconds(2000));
    WriteSettingInt(MyPage::timeoutKey, 0);
    QElapsedTimer timer;
    timer.start();
    QString address;
    EXPECT_EQ(MyPage::PreparePortal(Page(), address), MyPage::Outcome::Offline);
    EXPECT_LT(timer.elapsed(), 500) << "a time-out of 0 ends the wait after its first pause";
}

TEST_F(MyPageConnection, AGuardLeftByAnEndedRunLoadsNothing)
{
    WriteSettingInt(MyPage::navigationGuardKey, 1);
    const int sent = ServiceRequestsSent();
    QString address;
    EXPECT_EQ(MyPage::PreparePortal(Page(), address), MyPage::Outcome::Guarded);
    EXPECT_EQ(ServiceRequestsSent(), sent);
    EXPECT_EQ(ReadSettingInt(MyPage::navigationGuardKey), 1) << "nothing in the program removes it";
}
