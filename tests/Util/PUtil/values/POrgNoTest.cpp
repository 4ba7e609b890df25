/*
 * Checks the mod 10 check digit, and the organisation and personal identity numbers that rely on
 * it, from parsing through birth date and age to the written styles. Numbers whose date part is
 * under test get a computed check digit, so that a refusal can only come from the date. The strict
 * type refuses a number that fails a check, while the extended one may keep it as text.
 */
#include "Util/PUtil/values/POrgNo.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/PMod10String.h"
#include "Util/Platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// Appends the check digit to a number written without it. It is computed from the last nine
// digits, so a century in front does not affect it: 19850312123 is computed from 850312123.
QString WithCheckDigit(QStringView text)
{
    return text.toString() + Mod10CheckDigit(KeepDigits(text).right(9));
}

TEST(Mod10, ChecksAndComputesTheLastDigit)
{
    // Every second digit is doubled, counted from the one before the check digit: 125 gives 1 + 4
    // + 5 = 10, a multiple of ten. The hyphen is skipped and not counted in the length.
    EXPECT_TRUE(CheckMod10(u"1-8", 2) && CheckMod10(u"125", 3) && CheckMod10(u"", 0));
    EXPECT_FALSE(CheckMod10(u"19", 2) || CheckMod10(u"18", 3));
    EXPECT_EQ(Mod10CheckDigit(u"559999-001"), u'6');

    CPMod10String number;
    EXPECT_TRUE(number.SetText(u"18") && number.Equals(number));
    // This type takes digits only. After a refusal it no longer equals itself, and the rejected
    // text remains available through GetDigits alone.
    EXPECT_FALSE(number.SetText(u"1-8") || number.Equals(number));
    EXPECT_EQ(number.GetText() + "|" + number.GetDigits(), "|1-8");
}

TEST(OrgNo, RefusesWhatFailsACheck)
{
    for (QStringView text : {u"559999-0017", u"559999 0016", u"5599990-16", u"165599990016", u"559999001"})
        EXPECT_FALSE(CPOrgNo(text).IsValid()) << text;
    // Day 92 fails because a coordination number adds 60 to the day, which would make it the 32nd.
    for (QStringView text : {u"17850312-123", u"20990312-123", u"850230-123", u"850000-123", u"851312-123", u"850392-123"})
        EXPECT_FALSE(CPOrgNo(WithCheckDigit(text)).IsValid()) << text;
    EXPECT_TRUE(CPOrgNo(u"").IsValid() && !CPOrgNo(u"").HasValue() && CPOrgNo() == CPOrgNo());
    EXPECT_FALSE(CPOrgNoEx().SetText(u"", EmptyOrgNo::Refused));
}

TEST(OrgNo, FindsAPersonsBirthDate)
{
    Clock::Fix(QDateTime({2024, 6, 15}, {12, 0}));
    // Without a century the latest birth date not after today is chosen. A plus sign marks someone
    // who turns at least 100 this year, so 240616+ means 1924 although the birthday is tomorrow.
    // Month 00 yields 1 January.
    const std::pair<QStringView, QStringView> cases[] = {
        {u"240615-123", u"2024-06-15"}, {u"240616-123", u"1924-06-16"}, {u"240614+123", u"1924-06-14"}, {u"240616+123", u"1924-06-16"},
        {u"250101123", u"1925-01-01"},  {u"990101+123", u"1899-01-01"}, {u"850372-123", u"1985-03-12"}, {u"19850012123", u"1985-01-01"}};
    for (const auto& [text, born] : cases)
        EXPECT_EQ(CPOrgNo(WithCheckDigit(text)).GetBirthDate().ToString(), born) << text;

    const CPOrgNo man(WithCheckDigit(u"850372-123"));
    EXPECT_TRUE(man.IsCoordinationNumber() && man.IsMale());
    EXPECT_EQ(man.GetAgeAt({2024, 3, 11}), 38);
    EXPECT_EQ(man.GetAgeAt({2024, 3, 12}), 39);
}

TEST(OrgNo, WritesEveryStyle)
{
    const auto styles = [](const CPOrgNo& number) {
        QStringList texts;
        // The loop needs the styles to be numbered without gaps from 0, with TwelveDigits last.
        for (int style = 0; style <= int(OrgNoStyle::TwelveDigits); ++style)
            texts << number.ToText(OrgNoStyle(style));
        return texts.join(u' ');
    };
    // The second and third styles add a century for persons only; the last two fill up to twelve
    // digits for both kinds, with 16 in front of an organisation number.
    EXPECT_EQ(styles(CPOrgNo(u"5599990016")), "559999-0016 559999-0016 5599990016 16559999-0016 165599990016");
    EXPECT_EQ(styles(CPOrgNo(u"8503121231")), "850312-1231 19850312-1231 198503121231 19850312-1231 198503121231");
    EXPECT_EQ(CPOrgNo(u"188503121231").ToText(), "850312+1231");
    EXPECT_EQ(Format(u"%O|%O|%hO", CPOrgNo(u"1"), CPOrgNo(), CPOrgNo(u"5599990016")), "###||###");
}

TEST(OrgNo, TheExtendedFormKeepsShortTextsAsWritten)
{
    CPOrgNoEx number(u"5599990017");
    // The check digit should be 6, so the number is kept as plain text and printed without a
    // hyphen.
    EXPECT_TRUE(number.HasValue() && number.IsAcceptedAsWritten());
    EXPECT_EQ(Format(u"%O", number), "5599990017");
    // Also a personal identity number with its century and hyphen, which the guide keeps as typed.
    EXPECT_TRUE(number.SetText(u"19850312-1232") && number.IsAcceptedAsWritten());
    EXPECT_EQ(number.ToText(), "19850312-1232");
    // One character more is too long, and the refusal also discards the text held before.
    EXPECT_FALSE(number.SetText(u"19850312-12321"));
    EXPECT_EQ(number.ToText(), "");
}

} // namespace
