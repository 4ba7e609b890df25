/*
 * Checks how the accounting program and its company folder are found, and which versions give
 * access to the ledgers. Standalone, the program comes from the registry and the company from a
 * chooser; in bureau mode both come from the start data. The tests replace the chooser and write
 * small files that pass for programs with a version.
 */
#include "exchange/links/AccountingPrograms.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/Settings.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "exchange/links/CompanyChoice.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The Windows key for the program; its Path value names the folder, to which the file name is
// added.
constexpr QStringView torvikPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\kelvotvk.exe";

// Installs itself for as long as it lives and removes itself afterwards, so no pointer to a
// destroyed chooser remains. It records the folder each request would open at and returns the
// prepared answer; with none set, that is a cancelled choice.
class StandInChooser final : public ICompanyChooser {
public:
    StandInChooser() { InstallCompanyChooser(this); }
    ~StandInChooser() override { InstallCompanyChooser(nullptr); }
    std::optional<QString> ChooseCompany(const CompanyChoiceRequest& request) override
    {
        startFolders << request.startFolder;
        return answer;
    }
    std::optional<QString> answer;
    QStringList startFolders;
};

// A program file whose version resource holds the text.
QByteArray ProgramWithVersion(QStringView version)
{
    // The length is given because the text holds zero bytes, at which it would otherwise end. The
    // key and the version follow in UTF-16, two bytes a character, each ended by zeros.
    QByteArray bytes("MZ\0\0", 4);
    const QString key = QStringLiteral("FileVersion");
    bytes.append(reinterpret_cast<const char*>(key.utf16()), key.size() * 2);
    bytes.append(QByteArray(2, '\0'));
    bytes.append(reinterpret_cast<const char*>(version.utf16()), version.size() * 2);
    bytes.append(QByteArray(4, '\0'));
    return bytes;
}

class AccountingPrograms : public testing::Test {
protected:
    TestBooks books;
    TempFolder folder;
    StandInChooser chooser;
};

} // namespace

TEST_F(AccountingPrograms, StandaloneChoosesTheCompanyAndRemembersItsFolder)
{
    folder.Write(u"ftg/Cykel/prm.dbf", "");
    folder.Write(u"program/kelvotvk.exe", ProgramWithVersion(u"4.4.1"));
    WriteRegistryString(RegistryRoot::LocalMachine, torvikPaths, u"Path", folder.Path(u"program"));
    chooser.answer = folder.Path(u"ftg/Cykel");
    QString program, company;
    ASSERT_TRUE(StartAccountingProgram(books, {}, program, company));
    EXPECT_EQ(program, folder.Path(u"program/kelvotvk.exe"));
    EXPECT_EQ(company, folder.Path(u"ftg/Cykel"));
    EXPECT_TRUE(chooser.startFolders.value(0).endsWith(u"QELTData")) << "first use opens at the default company folder";
    // The parent of the chosen company is remembered, not the company itself, so the next choice
    // opens among its neighbours, as the second start shows.
    EXPECT_EQ(ReadSettingString(u"TorvPath2"), folder.Path(u"ftg"));
    EXPECT_TRUE(StartAccountingProgram(books, {}, program, company));
    EXPECT_EQ(chooser.startFolders.value(1), folder.Path(u"ftg"));
    EXPECT_EQ(ReadFileVersion(program), "4.4.1");
}

TEST_F(AccountingPrograms, MissingPathsAreExplained)
{
    QString program, company;
    EXPECT_FALSE(StartAccountingProgram(books, {}, program, company)) << "a cancelled choice";
    EXPECT_TRUE(User().Texts().isEmpty());

    // This folder was never created, and no registry path is written in this test.
    chooser.answer = folder.Path(u"ftg");
    EXPECT_FALSE(StartAccountingProgram(books, {}, program, company));
    EXPECT_TRUE(User().LastText().startsWith(u"Kelvo Vallkor kan inte starta programmet eller öppna det aktuella företaget."));
    EXPECT_FALSE(User().LastText().contains(u"Program("));

    books.startData.startMode = StartMode::Bureau;
    books.startData.Produktnamn = QStringLiteral("Kelvo Kontorsnav");
    // The program file exists but the company folder below does not, and that alone makes the
    // start fail, with the bureau's own message and an empty program path.
    books.startData.BokforingExe = folder.Write(u"tvk.exe", "");
    books.startData.BokforingDir = folder.Path(u"finns-inte");
    EXPECT_FALSE(StartAccountingProgram(books, {}, program, company));
    EXPECT_EQ(User().LastText(), "Kelvo Vallkor kan inte starta programmet. Kontrollera att programmet finns installerat och att sökvägen "
                                 "till programmet är rätt i Kelvo Kontorsnav under Arkiv - Byråunderhåll - Programinställningar.");
    EXPECT_TRUE(program.isEmpty());
}

TEST_F(AccountingPrograms, LedgersNeedVersionFourPointFour)
{
    // In bureau mode the program file is taken from the start data, so each case just writes
    // tvk.exe anew with another version.
    books.startData.startMode = StartMode::Bureau;
    const struct {
        const char16_t* version;
        // 4.3.2 is too old and 4.4 just enough. An empty version counts as too old; it stands
        // last, so the message checked after the loop is the one it gave.
        bool supported;
    } cases[] = {{u"4.3.2", false}, {u"4.4", true}, {u"5.0", true}, {u"", false}};
    for (const auto& [version, supported] : cases) {
        books.startData.BokforingExe = folder.Write(u"tvk.exe", ProgramWithVersion(version));
        EXPECT_EQ(CheckTorvikLedgerSupport(books), supported) << QStringView(version).toString().toStdString();
    }
    EXPECT_EQ(User().LastText(), "Funktionen kund- och levreskontra från Kelvo Torvik kräver version 4.4 eller senare av Kelvo Torvik.");
}
