/*
 * Tests the handling of closing folders on disk and the dates proposed for a new closing. The
 * folder tests build small trees in a temporary folder, each company a folder and each closing a
 * folder in it, and then list, lock, delete or rename them while a scripted user answers the
 * message boxes. Answers are queued before the call that asks for them, and the boxes shown pile
 * up until a test clears them. The FirstStep tests need no folders: they fix the clock and compare
 * the proposed name and years with dates worked out by hand.
 */
#include "closing/store/lifecycle/ClosingFolders.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/Paths.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/KHAppData.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

class ClosingFolders : public testing::Test {
protected:
    TempFolder data;

    // A closing here is no more than a folder with a bin/BlkData.bin of three bytes, enough for it
    // to be listed but not to be opened. The path returned ends with a separator, so that tests
    // can append "bin" or "VkLock.dat" directly.
    QString MakeClosing(const QString& company, const QString& name) const
    {
        data.Write(company + "/" + name + "/bin/BlkData.bin", "QVD");
        return data.Path(company + "/" + name + "/");
    }
};

TEST(ClosingNames, RefuseWhatCannotBeAFolderOrHoldsAFullStop)
{
    const struct {
        QStringView name;
        bool valid;
    } cases[] = {{u"2025", true},     {u"Bokslut 2025 åäö", true},
                 {u".", false},       {u"..", false},
                 {u"2020.12", false}, {u"a/b", false},
                 {u"a\\b", false},    {u"a:b", false},
                 {u"a*b?", false},    {u"\"<>|", false}};
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsValidClosingName(name), valid) << name.toString().toStdString();
}

TEST(ClosingNames, RefuseAnOrganisationNumberThatIsNoPlainFolderName)
{
    const struct {
        QString number;
        bool valid;
    } cases[] = {{"559999-0016", true}, {"", false},      {".", false},     {"..", false},
                 {"../559999", false},  {"55/99", false}, {"55\\99", false}};
    for (const auto& [number, valid] : cases) {
        // The boxes of the case before would otherwise be counted in this one.
        User().boxes.clear();
        EXPECT_EQ(CheckCompanyFolderName(number), valid) << number.toStdString();
        // A refused number is explained in exactly one box; a valid one passes in silence.
        EXPECT_EQ(User().boxes.size(), valid ? 0U : 1U);
    }
}

TEST_F(ClosingFolders, ListsClosingsAndCompaniesByTheirWholeFolderNames)
{
    MakeClosing("559999-0016", "2020");
    MakeClosing("559999-0016", "2020.bak");
    // SIE-Lager lies beside the closings but must not be listed as one, just as Ingen, a folder
    // without closings, must not be listed as a company.
    data.Write(u"559999-0016/SIE-Lager/imp1.se", "#FLAGGA 0");
    ASSERT_TRUE(WriteCompanyFile(data.Path(u"559999-0016"), {"Björkängens Cykel AB", CompanyType::LimitedCompany}));
    data.Write(u"Ingen/fil.txt", "");

    EXPECT_EQ(ListClosingFolders(data.Path(u"559999-0016")),
              (QStringList{data.Path(u"559999-0016/2020/"), data.Path(u"559999-0016/2020.bak/")}));
    EXPECT_EQ(ListCompanyFolders(data.Path()), QStringList{data.Path(u"559999-0016/")});
    EXPECT_EQ(ReadCompanyName(data.Path(u"559999-0016")), "Björkängens Cykel AB");
    EXPECT_EQ(ReadCompanyName(data.Path(u"Ingen")), "");
    EXPECT_EQ(ReadCompanyType(data.Path(u"559999-0016")), CompanyType::LimitedCompany);
    EXPECT_EQ(ReadCompanyType(data.Path(u"Ingen")), CompanyType::None);
    EXPECT_TRUE(CompanyHasClosings(data.Path(u"559999-0016")));
    EXPECT_FALSE(CompanyHasClosings(data.Path(u"Ingen")));
    // The part after the full stop belongs to the folder's name and is not dropped as a file
    // extension would be.
    EXPECT_EQ(GetFolderName(data.Path(u"559999-0016/2020.bak/")), "2020.bak");
}

// The folder in which a new closing is made, whole or not, is left out wherever the closings of a company are listed: opened or
// backed up from there it would be removed with what was done in it by the next run of the guide, which takes it for one a killed
// run left. A program still making one there keeps the company from being removed.
TEST_F(ClosingFolders, LeaveOutTheFolderOfANewClosingBeingMade)
{
    const QString made = MakeClosing("559999-0016", "~tmp #1");
    EXPECT_FALSE(CompanyHasClosings(data.Path(u"559999-0016")));
    // Names that only begin like it are closings.
    MakeClosing("559999-0016", "~tmp #");
    MakeClosing("559999-0016", "~tmp #2 kopia");
    MakeClosing("559999-0016", "2025");
    // The list comes out sorted: 2025 stands first although it was made last.
    EXPECT_EQ(ListClosingFolders(data.Path(u"559999-0016")),
              (QStringList{data.Path(u"559999-0016/2025/"), data.Path(u"559999-0016/~tmp #/"), data.Path(u"559999-0016/~tmp #2 kopia/")}));

    FileLock guide;
    ASSERT_EQ(guide.TryLock(made + "VkLock.dat"), FileLock::Result::Locked);
    // The lock is held in the folder that the listing leaves out, so the check for use has to look
    // further than the listed closings.
    EXPECT_TRUE(IsCompanyInUse(data.Path(u"559999-0016")));
    // No answer is scripted, as the refusal comes before any question is asked.
    EXPECT_FALSE(AskAndDeleteFolder(data.Path(u"559999-0016/"), FolderKind::Company));
    EXPECT_EQ(User().LastText(), "Ett vallkor i företaget '559999-0016' är öppet i ett annat program. Företaget kan inte tas bort.");
    EXPECT_TRUE(IsExistingFolder(made + "bin"));
}

TEST_F(ClosingFolders, DeletesTheChosenClosingWholeAndOnlyThat)
{
    MakeClosing("559999-0016", "2020");
    const QString chosen = MakeClosing("559999-0016", "2020.bak");
    // Files two and three levels down make sure that the whole tree goes, not just bin.
    data.Write(u"559999-0016/2020.bak/LastFileOpened/BlkData.bin", "QVD");
    data.Write(u"559999-0016/2020.bak/Kraschad/2026-03-16 100000/BlkData.bin", "QVD");

    User().Answer(u"Avbryt");
    EXPECT_FALSE(AskAndDeleteFolder(chosen, FolderKind::Closing));
    EXPECT_TRUE(IsExistingFolder(chosen));

    User().Answer(u"Ja").Answer(u"OK");
    EXPECT_TRUE(AskAndDeleteFolder(chosen, FolderKind::Closing));
    // The boxes are not cleared between the two attempts: the first question was cancelled, the
    // second answered with yes and followed by the confirmation.
    EXPECT_EQ(User().Texts(),
              (QStringList{"Ska vallkoret '2020.bak' tas bort?", "Ska vallkoret '2020.bak' tas bort?", "Vallkoret borttaget."}));
    EXPECT_FALSE(FileExists(chosen));
    // The name 2020 is the beginning of 2020.bak, and must survive the removal of the longer one.
    EXPECT_EQ(ListClosingFolders(data.Path(u"559999-0016")), QStringList{data.Path(u"559999-0016/2020/")});
}

TEST_F(ClosingFolders, RefuseToDeleteAClosingThatIsOpen)
{
    const QString closing = MakeClosing("559999-0016", "2021");
    FileLock lock;
    ASSERT_EQ(lock.TryLock(closing + "VkLock.dat"), FileLock::Result::Locked);

    // One locked closing is enough to keep the whole company from being removed.
    EXPECT_FALSE(AskAndDeleteFolder(data.Path(u"559999-0016/"), FolderKind::Company));
    EXPECT_FALSE(AskAndDeleteFolder(closing, FolderKind::Closing));
    // One box for each refusal, and no question whether to delete.
    EXPECT_EQ(User().boxes.size(), 2U);
    EXPECT_EQ(User().boxes[0].icon, BoxIcon::Warning);
    EXPECT_TRUE(IsExistingFolder(closing + "bin"));
}

TEST_F(ClosingFolders, DeleteFilesOnlyLeavesAFolderThatHasSubfolders)
{
    data.Write(u"a/one.txt", "1");
    data.Write(u"a/sub/two.txt", "2");
    // False tells that the folder itself remains; its own file is gone all the same, while the
    // subfolder is untouched.
    EXPECT_FALSE(DeleteFolderFiles(data.Path(u"a")));
    EXPECT_EQ(data.Files(), QStringList{"a/sub/two.txt"});

    EXPECT_TRUE(DeleteFolderRecursive(data.Path(u"a/")));
    EXPECT_FALSE(FileExists(data.Path(u"a")));
    // A folder that does not exist counts as deleted.
    EXPECT_TRUE(DeleteFolderFiles(data.Path(u"missing")));
}

TEST_F(ClosingFolders, RenamesAtOnceOrAfterWaitingForWhatHoldsTheFolder)
{
    data.Write(u"~tmp #1/bin/BlkData.bin", "QVD");
    std::vector<int> pauses;
    // Stands in for real waiting: the seconds asked for are written down and the test runs on at
    // once.
    const Pause record = [&](std::chrono::seconds seconds) { pauses.push_back(static_cast<int>(seconds.count())); };

    // The name is taken, so every attempt fails until the user gives up.
    data.Write(u"2025/x", "");
    User().Answer(u"OK").Answer(u"Pröva igen").Answer(u"Avbryt");
    // The source is given with two separators at its end here, with one and with none further
    // down; all three must work.
    EXPECT_FALSE(RenameFolderWithRetry(data.Path(u"~tmp #1//"), data.Path(u"2025"), record));
    // The first attempt fails without a pause. The notice is followed by 10 seconds, and each new
    // attempt by the 1 second before it: one after the notice, one after "Pröva igen". "Avbryt"
    // then ends it without another.
    EXPECT_EQ(pauses, (std::vector{10, 1, 1}));
    EXPECT_EQ(User().boxes[0].text, "Skapar vallkoret i katalogen " + data.Path(u"2025") + ".");
    EXPECT_TRUE(User().boxes[1].text.startsWith(u"Kan inte döpa om katalog till angivet namn (felkod "));
    EXPECT_TRUE(IsExistingFolder(data.Path(u"~tmp #1")));

    // What held the name lets go while the notice waits: one notice, no question.
    pauses.clear();
    User().boxes.clear();
    User().Answer(u"OK");
    const Pause release = [&](std::chrono::seconds seconds) {
        record(seconds);
        // The name is freed during the long pause of the notice, so the next attempt, one second
        // later, succeeds.
        if (seconds.count() == 10)
            DeleteFolderRecursive(data.Path(u"2025"));
    };
    EXPECT_TRUE(RenameFolderWithRetry(data.Path(u"~tmp #1/"), data.Path(u"2025"), release));
    EXPECT_EQ(pauses, (std::vector{10, 1}));
    EXPECT_EQ(User().boxes.size(), 1U);
    EXPECT_TRUE(FileExists(data.Path(u"2025/bin/BlkData.bin")));

    // A free name takes no pause at all.
    pauses.clear();
    User().boxes.clear();
    data.Write(u"~tmp #2/bin/BlkData.bin", "QVD");
    EXPECT_TRUE(RenameFolderWithRetry(data.Path(u"~tmp #2"), data.Path(u"2026"), record));
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(User().boxes.empty());
}

TEST(FirstStep, ProposesTheLatestYearThatHasEndedOrIsEnding)
{
    // Without exact dates the years are calendar years, though the name still follows the fiscal
    // year: 0501-0430 on 10 March 2021 gives the name 2020-04-30 beside the year 2020. With exact
    // dates the given year is proposed once it has ended, as on 16 March 2026 for 2026-02-28; on
    // 16 January it is the year before, ending 2025-02-28.
    const struct {
        QString fiscalYear;
        QString exactDates;
        QDate today;
        QString name;
        CPDate start;
        CPDate end;
    } cases[] = {
        {"0501-0430", "", QDate(2021, 3, 10), "2020-04-30", CPDate(2020, 1, 1), CPDate(2020, 12, 31)},
        {"", "", QDate(2026, 3, 16), "2025-12-31", CPDate(2025, 1, 1), CPDate(2025, 12, 31)},
        {"0301-0228", "2025-03-01 - 2026-02-28", QDate(2026, 3, 16), "2026-02-28", CPDate(2025, 3, 1), CPDate(2026, 2, 28)},
        {"0301-0228", "2025-03-01 - 2026-02-28", QDate(2026, 1, 16), "2025-02-28", CPDate(2024, 3, 1), CPDate(2025, 2, 28)},
        // The year before one that ends on the last day of February ends on that month's last day too.
        {"0301-0229", "2027-03-01 - 2028-02-29", QDate(2028, 1, 16), "2027-02-28", CPDate(2026, 3, 1), CPDate(2027, 2, 28)},
        {"0301-0228", "2028-03-01 - 2029-02-28", QDate(2029, 1, 16), "2028-02-29", CPDate(2027, 3, 1), CPDate(2028, 2, 29)},
    };
    for (const auto& [fiscalYear, exactDates, today, name, start, end] : cases) {
        // The proposal depends on today's date, so the clock is set anew for each case before the
        // defaults are asked for.
        Clock::Fix(QDateTime(today, QTime(10, 0)));
        CKHAppData startData;
        startData.Rakar = fiscalYear;
        startData.NuvRakarLong = exactDates;
        const BasicData basics = DefaultBasicData(startData);
        EXPECT_EQ(basics.name, name);
        EXPECT_EQ(basics.years[0].start, start) << name.toStdString();
        EXPECT_EQ(basics.years[0].end, end) << name.toStdString();
    }
}

TEST(FirstStep, EndsEachEarlierYearTheDayBeforeTheNextStarts)
{
    CKHAppData startData;
    startData.Rakar = "0301-0228";
    startData.NuvRakarLong = "2021-03-01 - 2022-02-28";
    // The given year has ended by this day, so it becomes years[0] and the others count back from
    // it.
    Clock::Fix(QDateTime(QDate(2022, 3, 16), QTime(10, 0)));
    const BasicData basics = DefaultBasicData(startData);
    EXPECT_EQ(basics.years[1].start, CPDate(2020, 3, 1));
    EXPECT_EQ(basics.years[1].end, CPDate(2021, 2, 28));
    // The year after it starts on 1 March 2020, and the day before that is 29 February, as 2020 is
    // a leap year; the years around it end on the 28th.
    EXPECT_EQ(basics.years[2].end, CPDate(2020, 2, 29));
    EXPECT_EQ(basics.years[3].end, CPDate(2019, 2, 28));
}

} // namespace
