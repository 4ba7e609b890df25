/*
 * Feeds base64 text to the preview in a temporary closing folder, then checks the files in Temp,
 * what was opened and what the user was told.
 */
#include "exchange/digital/InlineXbrlPreview.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(InlineXbrlPreview, WritesEachPreviewToTheFirstFreeNameAndOpensIt)
{
    TempFolder closing;
    const QString temp = closing.Path(u"Temp/"_s);
    const QByteArray page = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>Årsredovisning</body></html>";
    // Base64 is pure ASCII, so fromLatin1 loses nothing, even for the non-ASCII Å.
    PreviewInlineXbrl(closing.Path(), QString::fromLatin1(page.toBase64()));
    ASSERT_TRUE(QFile::exists(temp + u"tmp1.xhtml"_s));
    EXPECT_EQ(closing.Read(u"Temp/tmp1.xhtml"), page) << "the decoded bytes, unchanged";
    ASSERT_EQ(User().opened.size(), 1);
    EXPECT_EQ(User().opened.back().toLocalFile(), temp + u"tmp1.xhtml"_s);

    // A gap is filled first, and the files stay.
    QFile::copy(temp + u"tmp1.xhtml"_s, temp + u"tmp3.xhtml"_s);
    PreviewInlineXbrl(closing.Path(), QString::fromLatin1(page.toBase64()));
    EXPECT_TRUE(QFile::exists(temp + u"tmp2.xhtml"_s));
    // The second preview took tmp2 between tmp1 and tmp3, so 4 is the next free number.
    EXPECT_EQ(MakeTempFileName(temp, u"xhtml"), temp + u"tmp4.xhtml"_s);
    EXPECT_TRUE(User().Texts().isEmpty());
}

TEST(InlineXbrlPreview, TellsTheUserWhenTheDocumentCannotBeRead)
{
    TempFolder closing;
    PreviewInlineXbrl(closing.Path(), {});
    EXPECT_TRUE(User().Texts().isEmpty()) << "nothing to show";
    // Seven of eight characters remain, which leaves the last base64 group of four incomplete.
    PreviewInlineXbrl(closing.Path(), u"PGh0bWw+"_s.chopped(1));
    EXPECT_EQ(User().LastText(), u"Gick inte att förhandsgranska filen."_s);
    // Covers both calls, as tmp1 is the first name tried in a new folder.
    EXPECT_FALSE(QFile::exists(closing.Path(u"Temp/tmp1.xhtml"_s)));
    EXPECT_TRUE(User().opened.isEmpty());
}
