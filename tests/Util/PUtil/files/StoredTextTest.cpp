/*
 * Pins the limit of 65,535 characters on stored texts: the cut itself, the check against it, and
 * the collecting object that reports the cuts made through it in a single message box.
 */
#include "Util/PUtil/files/StoredText.h"
#include "Util/PUtil/files/PCacheFile.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

TEST(StoredText, IsCutToWhatTheDataFileHoldsAndKeepsACharacterWhole)
{
    EXPECT_EQ(CutToStoredText(QString(65'535, u'a')).size(), 65'535);
    EXPECT_EQ(CutToStoredText(QString(70'000, u'a')).size(), 65'535);
    // A character beyond the first plane ends where the limit falls, and is left out rather than halved.
    const QString stored = CutToStoredText(QString(65'534, u'a') + QString::fromUcs4(U"\U0001F600") + "b");
    EXPECT_EQ(stored, QString(65'534, u'a'));
    EXPECT_TRUE(FitsStoredText(QString(CPCacheFile::longestStoredText, u'a')));
    EXPECT_FALSE(FitsStoredText(QString(CPCacheFile::longestStoredText + 1, u'a')));
}

TEST(StoredText, TellsOnceWhereTextsWereCut)
{
    StoredTextCuts cuts;
    EXPECT_EQ(cuts.Fit("kort", u"Kontonamn"), "kort");
    cuts.Tell();
    EXPECT_TRUE(User().boxes.empty());

    // The box names ten of the cut texts and counts the rest, so twelve end in "och 2 till". Its
    // excerpt leaves out the spaces after the number, while the returned text keeps them and fills
    // the limit.
    for (int account = 1910; account < 1922; ++account)
        EXPECT_EQ(cuts.Fit(QString::number(account) + QString(70'000, u' ') + "x", QString("Konto %1").arg(account)).size(), 65'535);
    cuts.Tell();
    ASSERT_EQ(User().boxes.size(), 1U);
    const QStringList lines = User().LastText().split(u'\n');
    EXPECT_EQ(lines.first(), "12 texter var längre än de 65\u00A0535 tecken som ett vallkor kan spara och har kortats:");
    EXPECT_EQ(lines.value(2), "Konto 1910: \"1910...\"");
    EXPECT_EQ(lines.last(), "och 2 till");
}
