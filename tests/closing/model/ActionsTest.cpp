/*
 * Takes the action lists of a closing through templates, saved sections, old tables and the change
 * of year. A template is written to disk and then read into a list, while a section is built value
 * by value and read at a chosen file version. The lists and the closing come from the books that
 * the fixture inherits, and what the user is told is caught by the scripted user.
 */
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/fixtures/LegacyFiles.h"
#include "closing/model/fixtures/Section.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

class Actions : public testing::Test, public TestBooks {
protected:
    // The file must be in the user's template folder before ReadTemplate runs, and under the name
    // that the given list looks for.
    static void UseTemplate(ActionList& list, const QString& name, QByteArrayView lines)
    {
        WriteTestFile(QString(UserTemplateFolder() + name), lines);
        list.ReadTemplate();
    }

    static bool Read(ActionList& list, const Section& section, int version)
    {
        return section.ReadBy(version, [&list](CPCacheFile& file) { return list.Read(file); });
    }
};

TEST_F(Actions, ShippedTemplatesAreRead)
{
    for (ActionList* list : std::initializer_list<ActionList*>{&generalActions, &annualReportActions, &appendixActions}) {
        list->ReadTemplate();
        EXPECT_GT(list->GetStandardCount(), 30);
        // A position past the last standard action gives null, which ends the loop.
        for (int position = 0; const StandardAction* action = list->GetStandardPostAt(position); ++position)
            EXPECT_FALSE(action->text.isEmpty()) << action->number;
    }
    EXPECT_EQ(User().Texts(), QStringList());
}

TEST_F(Actions, TemplateGivesFinishedActionsInSortOrder)
{
    // Number 1 is dropped because a new #ATG comes before its #SLUT, and the lines between #SLUT
    // and the next #atg belong to no action. Number 4 has sort order 20 and so comes before number
    // 3 with 30, which is why position 0 is the one with rex.
    UseTemplate(generalActions, "RrKommD.mal",
                "#ATG\n#NR 1\n#ATG\n#NR 3\n#TEXTSTART \"En rad\"\n#TEXT \"till\"\n#TEXTSLUT\n#SORTORDER 30\n#SLUT\n"
                "#NR 9\n#TEXT utanf\xf6r\n#atg\n#NR 4\n#TYP rex\n#SORTORDER 20\n#TEXTSTART \xe5\n#TEXTSLUT\n#SLUT\n");
    ASSERT_EQ(generalActions.GetStandardCount(), 2);
    EXPECT_TRUE(generalActions.GetStandardPostAt(0)->rex);
    EXPECT_FALSE(generalActions.GetStandardPostAt(1)->rex);
    EXPECT_EQ(generalActions.GetStandardText(3), "En rad\r\ntill");
    EXPECT_EQ(generalActions.GetStandardText(4), "\r\nå");
}

// A firm's own template, saved by an editor in UTF-8, gave every Swedish letter as two garbled ones in the picker and in the closing.
TEST_F(Actions, TemplateSavedInUtf8IsReadAsItsOwnLetters)
{
    // Read before the user's file of the same name is written, so that it holds the shipped texts
    // to compare with.
    CStandardAtgardHanterare shipped(ActionListKind::General);
    shipped.ReadTemplate();
    ASSERT_GT(shipped.GetStandardCount(), 0);
    const std::optional<QByteArray> bytes = ReadWholeFile(FindTemplateFile(u"RrKommD.mal"));
    ASSERT_TRUE(bytes);
    UseTemplate(generalActions, "RrKommD.mal", DecodeText(*bytes, CodePage::Windows1252).toUtf8());
    ASSERT_EQ(generalActions.GetStandardCount(), shipped.GetStandardCount());
    for (int position = 0; position < shipped.GetStandardCount(); ++position)
        EXPECT_EQ(generalActions.GetStandardPostAt(position)->text, shipped.GetStandardPostAt(position)->text);
}

TEST_F(Actions, AppendixPicksTheStandardActionsOfItsAccounts)
{
    UseTemplate(appendixActions, "BilAtgD.mal", "#ATG\n#NR 7\n#KONTOI 1910-1930,1940\n#SLUT\n");
    // 1915 lies in the range 1910-1930 and 1940 is listed by itself, but 1935 falls between them.
    for (const auto& [account, count] : {std::pair(1915, 1), std::pair(1935, 0), std::pair(1940, 1)}) {
        appendixActions.AssignCodeByAccount(account, account);
        EXPECT_EQ(appendixActions.GetStandardCountForCode(account), count) << account;
    }
    CAtgardPost& own = appendixActions.AddPost();
    own.number = appendixActions.GetNextUserNumber();
    own.code = 1940;
    // Action 7 is added ahead of the user's own 10001, so the own one is at index 1. The list has
    // to keep its posts in place when it grows, since the reference to the own one is used again
    // below.
    appendixActions.GetStandardPost(1940, 0)->choice = ActionChoice::Chosen;
    appendixActions.AddChosenStandardPosts();
    EXPECT_EQ(appendixActions.GetPost(1940, 1)->number.GetValue(), 10001);

    appendixActions.MarkChosenStandardPosts();
    EXPECT_EQ(appendixActions.GetStandardPostAt(0)->choice, ActionChoice::AlreadyInList);
    own.done = 1;
    EXPECT_FALSE(appendixActions.AreAllDone(1940));
    // Only indexes 0 and 1 exist. Removing 0 takes away action 7, which is not done, and leaves
    // the own one, which is.
    EXPECT_FALSE(appendixActions.RemovePost(1940, 2));
    EXPECT_TRUE(appendixActions.RemovePost(1940, 0));
    EXPECT_TRUE(appendixActions.AreAllDone(1940));
}

TEST_F(Actions, SectionIsReadRolledOverAndWritten)
{
    const auto start = Section().Ints({1, 5001, 100}).Texts({"Stäm av"}).Ints({3, 4}).Texts({"ML"});
    const auto thisYear = Section(start).Ints({1}).Texts({"2026-02-01", "si", "kom", "hän", "gammal", "gammal"}).Ints({0});
    // One byte short is enough for the read to fail.
    EXPECT_FALSE(Read(generalActions, {thisYear.bytes.chopped(1)}, 197));
    ASSERT_TRUE(Read(generalActions, thisYear, 197));
    generalActions.StartNewYear(197);
    // The new year empties the first four texts and moves "kom" and "hän" to the last two, in
    // place of "gammal". The int before the texts goes from 1 to 0 and the one after them from 0
    // to 1.
    EXPECT_EQ(Section::WrittenBy([this](CPCacheFile& file) { return generalActions.Write(file); })->bytes,
              Section(start).Ints({0}).Texts({"", "", "", "", "kom", "hän"}).Ints({1}).bytes);
}

TEST_F(Actions, OldSectionsAreRenumberedAndGetNewTextsAtTheChangeOfYear)
{
    UseTemplate(generalActions, "RrKommD.mal", "#ATG\n#NR 12\n#TEXTSTART Ny\n#TEXTSLUT\n#SLUT\n");
    Section section = Section().Ints({2});
    for (const int number : {12, 60})
        section.Ints({number}).Texts({"Gammal"}).Ints({0, 0}).Texts({""}).Ints({0}).Texts({"", "", "", ""}).Ints({0});
    ASSERT_TRUE(Read(generalActions, section, 107));
    generalActions.StartNewYear(107);
    QStringList posts;
    for (const CAtgardPost& post : generalActions.Posts())
        posts << post.number.ToText() << post.sortOrder.ToText() << post.text;
    // Number 12 is in the template and takes its new text. Number 60 is not, so it keeps "Gammal"
    // and moves to 10060 among the user's own numbers.
    EXPECT_EQ(posts, QStringList({"12", "1200", "Ny", "10060", "10600", "Gammal"}));
    EXPECT_EQ(generalActions.GetNextSortOrder(), 10700);
}

TEST_F(Actions, ComeFromTheTableOfAnOldClosing)
{
    UseTemplate(appendixActions, "BilAtgD.mal", "#ATG\n#NR 2\n#TEXTSTART Mall\n#TEXTSLUT\n#SLUT\n");
    const TempFolder folder;
    closing.closingFolder = folder.Path();
    // The 1 under MEMO points to the first memo, whose tabs part text, reference and comment. Its
    // text part is empty, so the template's "Mall" is used. Number 2 comes first in the list
    // though 9 is first in the table.
    folder.Write(u"BilAtgE.DBF", DbfTable({{"NR", "KOD", "KLAR", "MEMO"}, {"9", "4", "", ""}, {"2", "4", "1", "1"}}));
    folder.Write(u"BilAtgE.DBT", MemoFile({"\tPärm 1\tKlart"}));
    appendixActions.ImportLegacyTable(closing);
    const CAtgardPost& first = *appendixActions.GetPost(4, 0);
    EXPECT_EQ(QStringList({first.text, first.reference, first.comment}), QStringList({"Mall", "Pärm 1", "Klart"}));
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(appendixActions.GetPost(4, 1)->IsDone());
    EXPECT_TRUE(closing.IsModified());

    // A memo longer than a closing stores is cut as it is read, and the user told.
    folder.Write(u"BilAtgE.DBT", MemoFile({"Stäm av" + QString(70'000, u'x')}));
    appendixActions.ImportLegacyTable(closing);
    // "Stäm av" is 7 characters, so 65 528 of the 70 000 x are kept.
    EXPECT_EQ(QString(appendixActions.GetPost(4, 0)->text), "Stäm av" + QString(65'535 - 7, u'x'));
    EXPECT_TRUE(User().LastText().startsWith("En text var längre än de 65\u00A0535 tecken som ett vallkor kan spara och har kortats:\n\n"
                                             "BilAtgE.DBT: \"Stäm av"));
}

} // namespace
