// A new closing's appendices, with the program's own forms, as the guide makes them from the example's SIE file.

#include "Util/Platform/Paths.h"
#include "app/main/Registration.h"
#include "closing/model/ProgramFolders.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<QString, QByteArray> Contents(const QString& folder)
{
    std::map<QString, QByteArray> contents;
    for (const QString& file : ListFiles(folder))
        contents[GetFileNameOfPath(file)] = ReadTestFile(file);
    return contents;
}

} // namespace

// The completion binds the main appendices to the account rows that the templates' loading built from the chart: a rebuild of the rows
// from the finished closing's chart, and the appendices bound to it anew, save the same.
TEST(NewClosingAppendices, StandOnTheAccountRowsOfTheClosingsChart)
{
    RegisterBlockKinds();
    ScriptedUser user;
    const QString dataFolder = TestHome() + "Vallkor/";
    SetDataFilesFolder(dataFolder);
    CBokfData data;
    CKHAppData start;
    start.Signatur = "ML";
    start.DataFolder = dataFolder;
    data.books.UseStartData(start);
    const std::optional<NewClosingCompany> company =
        CreateCompany(dataFolder, "559999-0016", {"Björkängens Cykel AB", CompanyType::LimitedCompany});
    ASSERT_TRUE(company);
    NewClosing run(data, *company);
    BasicData basics{.name = "2025"};
    for (int back = 0; back < 4; ++back)
        basics.years[back] = {CPDate(2025 - back, 1, 1), CPDate::Unset(), CPDate(2025 - back, 12, 31)};
    ASSERT_TRUE(run.Begin());
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.ImportChart({ExampleSiePath(), ExampleSiePath()}, SieOrigin::ChosenFile));
    ASSERT_TRUE(run.Finish(basics) && run.IsSaved());
    const QString bin = company->folder + "2025/bin";
    const std::map<QString, QByteArray> saved = Contents(bin);
    ASSERT_TRUE(saved.contains("BlkData.bin"));

    data.appendixTree.RefreshAllAppendices();
    data.books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    EXPECT_EQ(Contents(bin), saved);
}
