/*
 * Checks how statement trees are read from and written to their row files, by way of small files
 * written in a temporary folder. The fixture points the closing at that folder, so a test writes a
 * balance sheet file there, loads it through Statements and looks at the tree, the closing's
 * rounding marks and the last message to the user. Other tests write trees out and compare bytes,
 * or make single file steps fail through a hook that all tests share.
 */
#include "report/statements/StatementFile.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "closing/model/fixtures/TestBooks.h"
#include "report/statements/fixtures/TestStatements.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Lines are separated by '|'.
QByteArray FileBytes(QString lines)
{
    // The last line gets its line end here too: "#A|#B" becomes "#A\r\n#B\r\n". A row text in
    // these tests can therefore hold no '|'.
    return EncodeText(QString(lines.replace(u'|', "\r\n") + "\r\n"));
}

class StatementFiles : public testing::Test {
protected:
    StatementFiles() { books.closing.closingFolder = folder.Path(); }
    // The hook outlives the test that sets it, so it is cleared here, or a failure asked for by
    // one test would reach the next.
    ~StatementFiles() override { SetFileFaultHook({}); }

    bool LoadClosingFile(const QString& lines)
    {
        WriteTestFile(statements.GetClosingFilePath(StatementKind::BalanceSheet), FileBytes(lines));
        // Asking for the balance sheet alone lets a test do without an income statement file,
        // which a load of both statements needs.
        return statements.LoadBrRrTemplates(TemplateSource::Closing, StatementSet::BalanceSheet);
    }

    // The order of these members matters: statements is built on books, and tree refers into
    // statements.
    TempFolder folder;
    TestBooks books;
    Statements statements{books};
    StatementTree& tree = statements.balanceSheet;
};

} // namespace

TEST_F(StatementFiles, WriteBackEveryFieldAsItWasRead)
{
    // The fields stand in the order in which they are written, because the copy is compared byte
    // for byte. In this raw string \n is two characters, a backslash and an n, which reading turns
    // into a line break.
    const QString lines = R"(#VERSION 3|#RUBRIK "Två \"ord\"\nrad" Assets|#ID 7|#NIVÅ 0|#TILLGÅNGSIDA|#DELRUBRIK 0|#SLUT||)"
                          R"(#RUBRIK "" English|#ID 8|#NIVÅ 1|#INTERVALL 1010..1079|#NOTREF @8|#AVRUNDNINGDIFF 0|#AVRUNDNINGDIFF -1|)"
                          "#FONTSTORLEK 9|#FONTFET 0|#FONTKURSIV 1|#DELRUBRIK 1|#FETSUMMA|#RADHÖJD 150|#GÖMSALDO0|#RUBRIKRAD|"
                          "#ELEMENTNAME Goodwill|#SLUT||#SUMMA Summa|#ID 9|#NIVÅ 1|#DELRUBRIK 0|#SLUT||"
                          "#LINJE|#ID 10|#NIVÅ 1|#DELRUBRIK 0|#SLUT||#SIDBRYT|#ID 11|#NIVÅ 1|#SLUT||#FILSLUT";
    books.AddAccount(1070, 5_kr);
    ASSERT_TRUE(LoadClosingFile(lines));
    EXPECT_EQ(tree.GetFirst()->text, "Två \"ord\"\r\nrad");
    // Of the two rounding marks on row 8, the one with -1 is last year's; 0 is this year's.
    EXPECT_EQ(books.closing.roundingRowsPrev.assets, 8);
    EXPECT_TRUE(books.closing.IsModified());
    ASSERT_TRUE(WriteStatementFile(tree, folder.Path(u"Kopia.bin")));
    EXPECT_EQ(folder.Read(u"Kopia.bin"), FileBytes(lines));
}

TEST_F(StatementFiles, ReadLooselyWrittenRows)
{
    WriteSettingInt(u"CheckDuplicateIDs", 1);
    ASSERT_TRUE(LoadClosingFile("#RUBRIK A|#NIVÅ 0|#SLUT|#RUBRIK B|#ID 5|#NIVÅ 0|#SLUT|#OKÄND|"
                                "#RUBRIK C|#ID 5|#NIVÅ 1|#CREDIT 1|#INTERVALL 2010-2079|#AVRUNDNINGDIFF 0|#SUMMA Behållen|#SLUT"));
    // A row that lacks its SLUT ends at the next row, which is not lost with it.
    ASSERT_EQ(tree.GetCount(), 5);
    // The five rows are A, B, C, the sum and the end row. C has no SLUT of its own, so the sum
    // directly after its fields shows that both survive.
    EXPECT_EQ(tree.GetAt(3)->text, "Behållen");
    // Row A has no id in the file and gets one above the highest there, 5 + 1 = 6.
    EXPECT_EQ(tree.GetFirst()->id, 6);
    EXPECT_EQ(tree.GetAt(2)->intervals, "2010..2079");
    EXPECT_EQ(books.closing.roundingRows.equityAndLiabilities, 5);
    // The end row is there although the file has no FILSLUT.
    EXPECT_TRUE(tree.GetLast()->IsEnd());
    EXPECT_TRUE(User().LastText().endsWith("Följande id är inte unika: 5"));
}

// A row's text becomes the title of its appendices, which the closing's data file holds; a longer one made every save fail.
TEST_F(StatementFiles, CutATextTheClosingCannotStoreAndTellSo)
{
    // 10 + 70 000 characters, of which the first 65 535 are kept.
    const QString name = "Tillgångar" + QString(70'000, u'x');
    ASSERT_TRUE(LoadClosingFile("#RUBRIK \"" + name + "\" Assets|#NIVÅ 0|#SLUT|#FILSLUT"));
    ASSERT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(tree.GetFirst()->text, name.first(65'535));
    // The English text follows the long one on the same line and must survive the cut.
    EXPECT_EQ(tree.GetFirst()->englishText, "Assets");
    // The message quotes only the first 40 characters, 10 of the word and 30 x, and names the file
    // so that the user can find the row.
    EXPECT_EQ(User().LastText(), "En text var längre än de 65\u00A0535 tecken som ett vallkor kan spara och har kortats:\n\n"
                                 "Br.bin: \"Tillgångar" +
                                     QString(30, u'x') + "...\"");
}

TEST_F(StatementFiles, RepairThoseOfOldClosings)
{
    statements.dataFormatVersion = 38;
    ASSERT_TRUE(LoadClosingFile("#RUBRIK A|#NIVÅ 0|#SLUT|#RUBRIK B|#NIVÅ 1|#DELRUBRIK 1|#SLUT|#SUMMA \"Summa tillgångar\"|#NIVÅ 1|#SLUT"));
    // The whole style is compared, so the old subheading mark must leave no other style set.
    EXPECT_EQ(tree.GetAt(1)->style, RowStyle{.headingRow = true});
    ASSERT_EQ(tree.GetCount(), 5);
    // The file holds three rows; the page break comes in after the sum of the assets, at index 3,
    // and the end row is the fifth.
    EXPECT_EQ(tree.GetAt(3)->kind, NodeKind::PageBreak);
}

TEST_F(StatementFiles, ReadTheAccountRowsOnlyOfTheOneTreeOfTheOldestClosings)
{
    const QString path = folder.Path(u"TrBmall.bin");
    WriteTestFile(path, FileBytes(R"(#RUBRIK Kassa|#NIVÅ 1|#INTERVALL A-|#SLUT|#KONTO "1930 Bank"|#NIVÅ 2|#SALDO 2|#SLUT|#FILSLUT)"));
    // With version 32 the rows are Kassa, the account and the end row; from 33 on, and without a
    // version, the KONTO block is skipped and two remain.
    for (const auto& [version, rows] : {std::pair{32, 3}, {33, 2}, {Statements::noFormatVersion, 2}}) {
        StatementTree read(statements, StatementKind::BalanceSheet);
        ASSERT_TRUE(ReadRows(read, path, StatementFileForm::Single, version));
        ASSERT_EQ(read.GetCount(), rows) << version;
        if (rows == 3) {
            const StatementRow& account = *read.GetAt(1);
            EXPECT_EQ(std::tuple(account.kind, account.text, account.level, account.balanceCondition),
                      std::tuple(NodeKind::Document, QString("1930 Bank"), 2, BalanceSide::Credit));
        }
    }
}

TEST_F(StatementFiles, ExportBothStatementsInOneFile)
{
    books.company.KundTyp = CompanyType::Partnership;
    LoadStandardStatements(statements);
    const auto before = std::pair(StatementFileBytes(tree), StatementFileBytes(statements.incomeStatement));
    const QString path = folder.Path(u"Export.mal");
    ASSERT_TRUE(WriteStatementTemplateFile(books, &tree, &statements.incomeStatement, path));
    EXPECT_TRUE(ReadTestFile(path).startsWith("#K2HB\r\n#BR\r\n#VERSION"));

    // Emptying the trees first means that equal bytes can only come from the exported file.
    statements.Reset();
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::ExportedFile, StatementSet::Both, path));
    EXPECT_EQ(std::pair(StatementFileBytes(tree), StatementFileBytes(statements.incomeStatement)), before);

    // A closing under the bookkeeping act says so, for the import's comparison of the laws.
    books.closing.legalBasis = LegalBasis::BookkeepingAct;
    ASSERT_TRUE(WriteStatementTemplateFile(books, &tree, nullptr, path));
    EXPECT_TRUE(ReadTestFile(path).startsWith("#K2HB\r\n#BFL\r\n#BR\r\n#VERSION"));

    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    EXPECT_FALSE(WriteStatementTemplateFile(books, &tree, nullptr, path));
}

TEST_F(StatementFiles, AMissingFileChangesNothing)
{
    LoadStandardStatements(statements);
    // Loading the templates may have marked the closing, so the mark is cleared to make the last
    // expectation tell of the failed load alone.
    books.closing.SetModified(false);
    const int rows = tree.GetCount();
    // The balance sheet file exists and only the other is missing: had the first been taken in
    // before the second was looked for, the row count would change.
    WriteTestFile(statements.GetClosingFilePath(StatementKind::BalanceSheet), FileBytes("#VERSION 1"));

    EXPECT_FALSE(statements.LoadBrRrTemplates(TemplateSource::Closing));
    EXPECT_TRUE(User().LastText().contains("Rr.bin"));
    EXPECT_EQ(tree.GetCount(), rows);
    EXPECT_FALSE(books.closing.IsModified());
}

TEST_F(StatementFiles, AFailedWriteKeepsTheOldFile)
{
    LoadStandardStatements(statements);
    const QString path = folder.Write(u"Br.bin", "gammal");
    for (const FileStep failing : {FileStep::Write, FileStep::Close, FileStep::Rename}) {
        // The step is captured by value, since the last hook stays set after the loop variable is
        // gone.
        SetFileFaultHook([=](FileStep step, const QString&) { return step == failing; });
        EXPECT_FALSE(WriteStatementFile(tree, path));
        EXPECT_EQ(ReadTestFile(path), "gammal");
    }
    // Rename is the last step tried, so its message is the one left.
    EXPECT_TRUE(User().LastText().startsWith("Kan ej döpa om"));
    // No temporary file may remain beside the old one after any of the three failures.
    EXPECT_EQ(folder.Files(), QStringList{"Br.bin"});
}
