/*
 * Checks how the program acts on the answer of a service that tells whether the submission format
 * is still accepted. StandInService returns a text and a code set by the test, without any
 * network, and records what it was asked and which error was reported to it. The first test covers
 * calls that go through, the second calls that fail, where the user's reply decides. Message boxes
 * add up during a test, so the order of its steps matters.
 */
#include "exchange/digital/VersionCheck.h"
#include "closing/model/ClosingSettings.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Answers as the test says, and records what it was asked.
struct StandInService : ISubmissionVersionService {
    bool EnsureSubmissionBaseUrl() override { return reachable; }
    // A code of 0 lets the answer be used; the 895 of the second test counts as a failed call.
    int CallCheckVersion(const QString& taxonomy, const QString& version, QString& result) override
    {
        asked = taxonomy + u' ' + version;
        result = answer;
        return code;
    }
    void ReportCallError(const QString& name, int failed) override { reported = name + u':' + QString::number(failed); }

    bool reachable = true;
    int code = 0;
    QString answer, asked, reported;
};

} // namespace

TEST(VersionCheck, FollowsTheServicesAnswer)
{
    ClosingSettings closing;
    closing.framework = RuleSet::K2;
    StandInService service;
    const VersionCheckContext context{.service = &service};

    service.answer = uR"({"isVersionValid": true, "validUntilUtc": "2024-06-30T23:59:59Z"})"_s;
    EXPECT_TRUE(CheckVallkorVersion(closing, context));
    EXPECT_EQ(service.asked, u"K2(2017-09-30) 1.0"_s);
    EXPECT_TRUE(User().LastText().startsWith(u"Bolagsverket stödjer aktuellt filformat till och med 2024-06-30.\r\n"_s));
    EXPECT_TRUE(LoggedText().contains(u"CheckVallkorVersion: validUntil:2024-06-30"_s));

    // Remembers how many boxes there were, so that the later steps look at new ones only.
    const qsizetype boxes = User().Texts().size();
    service.answer = uR"({"isVersionValid": true})"_s;
    EXPECT_TRUE(CheckVallkorVersion(closing, context));
    EXPECT_EQ(User().Texts().size(), boxes) << "nothing to say";

    service.answer = uR"({"isVersionValid": false, "error": 1, "errorMessage": "Formatet stöds inte längre."})"_s;
    closing.framework = RuleSet::K3;
    EXPECT_FALSE(CheckVallkorVersion(closing, context));
    EXPECT_EQ(service.asked, u"K3(2018-12-17) 1.0"_s);
    // The refusal is shown in two boxes with the same text.
    EXPECT_EQ(User().Texts().mid(boxes), QStringList({u"Formatet stöds inte längre."_s, u"Formatet stöds inte längre."_s}));

    service.answer = u"inget json"_s;
    EXPECT_TRUE(CheckVallkorVersion(closing, context)) << "an answer that cannot be read does not block";
}

TEST(VersionCheck, LetsTheUserDecideWhenTheServiceCannotBeAsked)
{
    ClosingSettings closing;
    StandInService service;
    service.code = 895;
    // One reply for each of the three failed checks below, used in this order: "Ja" lets the
    // submission go on and "Nej" stops it.
    User().Answer(u"Ja").Answer(u"Nej").Answer(u"Nej");
    EXPECT_TRUE(CheckVallkorVersion(closing, {.service = &service}));
    EXPECT_EQ(service.reported, u"CheckVallkorVersion:895"_s);
    service.reachable = false;
    EXPECT_FALSE(CheckVallkorVersion(closing, {.service = &service}));
    // Without any service, as in this program so far.
    EXPECT_FALSE(CheckVallkorVersion(closing, {}));
    EXPECT_TRUE(User().LastText().startsWith(u"Anropet till Kelvos server misslyckades."_s));
    EXPECT_TRUE(LoggedText().contains(u"CheckVallkorVersion: LetUserDecideAfterCheckVallkorVersionFailed: No"_s));
}
