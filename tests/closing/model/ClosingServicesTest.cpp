/*
 * Checks the helpers around a closing: company form names, the search for a closing in a data
 * folder, and text files with their messages.
 */
#include "closing/model/ClosingServices.h"

#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

TEST(ClosingServices, NameTheCompanyForm)
{
    EXPECT_EQ(GetCompanyFormNameFromText(u"3"), "Handels-/kommanditbolag");
    // Empty text has a name of its own, while text that is no number gives none.
    EXPECT_EQ(GetCompanyFormNameFromText(u""), "Ingen företagsform vald");
    EXPECT_EQ(GetCompanyFormNameFromText(u"abc"), "");
}

TEST(ClosingServices, FindAClosingOnlyInItsOwnFolder)
{
    const TempFolder company;
    TestBooks books;
    books.company.DataFolder = company.Path();
    // Directly in the data folder it does not count, but under a year's bin folder it does.
    company.Write(u"BlkData.bin", "");
    EXPECT_FALSE(DataFolderHasClosing(books));
    company.Write(u"2025/bin/BlkData.bin", "");
    EXPECT_TRUE(DataFolderHasClosing(books));
}

TEST(ClosingServices, WriteAndReadTextFiles)
{
    const TempFolder folder;
    EXPECT_TRUE(WriteTextFile(folder.Path(), "a.txt", "År"));
    // Å is stored as the single Windows-1252 byte C5.
    EXPECT_EQ(folder.Read(u"a.txt"), "\xC5r");
    EXPECT_EQ(ReadTextFile(folder.Path(), "a.txt", MissingFile::Warn), "År");
    EXPECT_FALSE(ReadTextFile(folder.Path(), "b.txt", MissingFile::Warn));
    EXPECT_FALSE(WriteTextFile(folder.Path(u"none/"), "a.txt", ""));
    EXPECT_EQ(User().Texts(),
              (QStringList{"Hittar ej filen '" + folder.Path(u"b.txt") + "'.", "Kan ej spara '" + folder.Path(u"none/a.txt") + "'."}));
}
