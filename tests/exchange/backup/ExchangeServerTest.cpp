/*
 * Checks what AcceptReceivedClosing does with the company and closing that a received file names:
 * it refuses unusable folder names, asks before changing a company's type, and writes a company
 * file where there is none. Results are read back from disk with ReadCompanyFile, not from the
 * data object passed in.
 */
#include "exchange/backup/ExchangeServer.h"

#include "closing/model/CompanyFile.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(ReceivedClosing, RefusesNamesThatAreNotOnePlainFolder)
{
    const TempFolder folder;
    CBokfData data;
    // Either name can lead out of its folder, by dots or by a separator of either kind; " .. "
    // does so once its spaces are trimmed.
    const struct {
        QString company, closing;
    } cases[] = {{"..", "2025"},  {".", "2025"},    {"556677-8899", ".."}, {"556677-8899", "../ut"}, {"556677-8899", "..\\ut"},
                 {"a/b", "2025"}, {"/tmp", "2025"}, {"556677-8899", ""},   {" .. ", "2025"}};
    for (const auto& [company, closing] : cases) {
        User().Answer(u"OK");
        EXPECT_FALSE(AcceptReceivedClosing(data, folder.Path(u"Data/"),
                                           {.companyName = "Bolaget", .orgNumber = company, .companyType = "1", .closing = closing}))
            << company.toStdString() << " " << closing.toStdString();
        EXPECT_TRUE(User().LastText().startsWith(u"Det mottagna vallkoret kan inte tas emot")) << User().LastText().toStdString();
    }
    // Folders are listed too, so even an empty Data folder left behind by a refusal fails the
    // test.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << "nothing was written";
}

TEST(ReceivedClosing, AsksBeforeItChangesTheCompanyType)
{
    ExampleClosing example;
    const CompanyType type = example.books.company.KundTyp;
    const QString company = QDir(example.CompanyFolder()).dirName();
    example.ResetData();
    const ReceivedClosing received{.companyName = "Björkängens Cykel AB", .orgNumber = company, .companyType = "3", .closing = "2025"};
    // With type 3 already in place there would be no change to ask about.
    ASSERT_NE(int(type), 3);

    User().Answer(u"Nej, byt inte");
    // Declining keeps the old type but still accepts the closing, hence true.
    ASSERT_TRUE(AcceptReceivedClosing(example, example.dataFolder.Path(), received));
    EXPECT_TRUE(User().LastText().startsWith(u"Aktuell företagsform (")) << User().LastText().toStdString();
    EXPECT_EQ(ReadCompanyFile(example.CompanyFolder())->type, type);
    EXPECT_FALSE(example.books.closing.isOpen);

    // The first answer left the old type on disk, so the same received closing raises the question
    // again.
    User().Answer(u"Ja, byt företagsform");
    ASSERT_TRUE(AcceptReceivedClosing(example, example.dataFolder.Path(), received));
    EXPECT_EQ(ReadCompanyFile(example.CompanyFolder())->type, CompanyType(3));
}

TEST(ReceivedClosing, GivesANewCompanyItsCompanyFile)
{
    ExampleClosing example;
    example.ResetData();
    const QString company = QStringLiteral("556677-8899");
    // The example's folder becomes that of a company with another number, and without BOLAG.BIN it
    // holds a closing but no company file.
    ASSERT_TRUE(QDir().rename(example.CompanyFolder(), example.dataFolder.Path(company)));
    ASSERT_TRUE(QFile::remove(example.dataFolder.Path(company + "/BOLAG.BIN")));
    const ReceivedClosing received{.companyName = "Åkeriet i Ärla AB", .orgNumber = company, .companyType = "3", .closing = "2025"};
    EXPECT_TRUE(AcceptReceivedClosing(example, example.dataFolder.Path(), received)) << User().Texts().join(u" | ").toStdString();
    const std::optional<CompanyFile> written = ReadCompanyFile(example.dataFolder.Path(company));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->name, "Åkeriet i Ärla AB");
    // The type arrives as the text "3" and is stored as CompanyType(3).
    EXPECT_EQ(written->type, CompanyType(3));
    EXPECT_FALSE(example.books.closing.isOpen);
}
