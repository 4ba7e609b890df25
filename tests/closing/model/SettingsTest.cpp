/*
 * Checks where the program looks for its folders and files, and whose settings apply when a bureau
 * product starts it. The folder tests change the data folder and the user's template folder and
 * script the answers to the questions that follow. The settings test lays a bureau's start data
 * over the user's own settings and takes it away again.
 */
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "closing/model/Books.h"
#include "closing/model/ProgramFolders.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

TEST(Folders, TheMappingTablesLieBesideTheData)
{
    const Books books;
    EXPECT_TRUE(books.settings.GetMappingTableFolder().endsWith("/QELTData/Kopplingstabell/"));

    const TempFolder folder;
    SetDataFilesFolder(folder.Path(u"Data"));
    EXPECT_EQ(GetDataFilesFolder(), folder.Path(u"Data/"));
    EXPECT_EQ(books.settings.GetMappingTableFolder(), folder.Path(u"Data/Kopplingstabell/"));
    // The test has not made this folder itself; it exists once the path has been asked for.
    EXPECT_TRUE(IsExistingFolder(folder.Path(u"Data/Kopplingstabell")));
}

TEST(Folders, OneThatCannotBeCreatedIsReported)
{
    const TempFolder folder;
    // A path below an ordinary file can never become a folder, so the creation is bound to fail.
    const QString blocked = folder.Write(u"fil", "") + "/mapp";
    User().Answer(1);
    EXPECT_EQ(EnsureFolder(blocked), "");
    EXPECT_EQ(User().LastText(), "Kan inte skapa katalogen '" + blocked + "'.");
}

TEST(Folders, RatesAreWrittenWhereTheUserCan)
{
    EXPECT_EQ(GetRatesFilePath("procent.mal", RatesFileUse::Read), ShippedTemplateFolder() + "procent.mal");
    EXPECT_EQ(GetRatesFilePath("procent.mal", RatesFileUse::Write), UserTemplateFolder() + "procent.mal");
    // Asking for the path to write to leaves no file behind.
    EXPECT_TRUE(ListFiles(UserTemplateFolder()).isEmpty());

    // A folder in the file's place cannot be written by anyone.
    WriteTestFile(UserTemplateFolder() + "procent.mal/x", "");
    // Cancelling gives an empty path, which a caller must take as having nowhere to write.
    User().Answer(u"Avbryt");
    EXPECT_EQ(GetRatesFilePath("procent.mal", RatesFileUse::Write), "");

    const TempFolder other;
    const QString existing = other.Write(u"procent.mal", "kvar");
    User().Answer(u"Ange ny sökväg").Pick(other.Path());
    // A file already in the picked folder is used as it stands, and reading follows the new place
    // as well.
    EXPECT_EQ(GetRatesFilePath("procent.mal", RatesFileUse::Write), existing);
    EXPECT_EQ(GetRatesFilePath("procent.mal", RatesFileUse::Read), existing);
    EXPECT_EQ(other.Read(u"procent.mal"), "kvar");
}

TEST(Settings, TheBureausStartDataReplacesTheUsersOwn)
{
    Books books;
    books.settings.SetSignature("KL");
    books.settings.SetInfolineEmail("egen@byra");
    // Start data without a bureau leaves the user's own values in force.
    books.UseStartData({});
    EXPECT_EQ(books.company.Signatur + books.settings.GetInfolineEmail(), "KLegen@byra");

    const TempFolder folder;
    CKHAppData bureau;
    bureau.startMode = StartMode::Bureau;
    bureau.DataFolder = folder.Path(u"Klient/Vallkor/");
    bureau.AnvandarEpost = u"nav@byra";
    bureau.BokforingDir = u"C:\\Klient\\PALLAS\\";
    books.UseStartData(bureau);
    // What is set while the bureau's data applies neither shows now nor remains afterwards: the
    // signature reads as empty here, and "KL" is back at the end with no last opened company.
    books.settings.SetSignature("XX");
    books.settings.SetLastOpened({"bolag", "2025"});
    EXPECT_EQ(books.settings.GetSignature() + books.settings.GetInfolineEmail(), "nav@byra");
    EXPECT_EQ(books.settings.GetBookkeepingProductKind(), AccountingProgram::Pallas);
    // The folders for mapping tables and documents lie beside the bureau's Vallkor folder, not
    // inside it.
    EXPECT_EQ(books.settings.GetMappingTableFolder(), folder.Path(u"Klient/SIE-Lager/"));
    EXPECT_EQ(books.settings.GetDocumentsFolder(), folder.Path(u"Klient/Dokument/"));

    books.UseStartData({});
    EXPECT_EQ(books.settings.GetSignature() + books.settings.GetLastOpened().company, "KL");
}
