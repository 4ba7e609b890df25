// A closing's life as a user lives it: from a SIE file to a saved closing, on to next year, through a damaged file, and back out as SIE.

#include "Guide.h"

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "closing/mapping/MappingTable.h"
#include "closing/model/CompanyForm.h"
#include "closing/model/Trans.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "closing/store/lifecycle/SieExport.h"
#include "exchange/sie/fixtures/SieReadBack.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/Pictures.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "support/FileFaults.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The first amount of this year in a table of the report, with last year's beside it: rubric, table, row and the two columns.
struct YearCell {
    size_t rubric = 0;
    int table = 0, row = 0, thisYear = -1, lastYear = -1;
};

std::optional<YearCell> FindYearCell(CReportCtrl& report)
{
    const std::vector<CReportRub*> rubrics = report.GetDataDoc()->GetAllRubrics();
    for (size_t r = 0; r < rubrics.size(); ++r) {
        const CReportAlt* alt = rubrics[r]->GetCurrentAlt();
        for (int t = 0; alt && alt->GetTable(t); ++t) {
            const CRepTabell& table = *alt->GetTable(t);
            YearCell cell{.rubric = r, .table = t};
            int index = 0;
            for (const CRepTabellKol& column : table.Columns()) {
                if (column.kind == CellKind::Amount && column.GetYearsBack() == 0)
                    cell.thisYear = index;
                if (column.kind == CellKind::Amount && column.GetYearsBack() == 1)
                    cell.lastYear = index;
                ++index;
            }
            if (cell.thisYear >= 0 && cell.lastYear >= 0 && table.GetRowCount() > 0)
                return cell;
        }
    }
    return std::nullopt;
}

CRepTabell& TableOf(CReportCtrl& report, const YearCell& cell)
{
    return *report.GetDataDoc()->GetAllRubrics()[cell.rubric]->GetCurrentAlt()->GetTable(cell.table);
}

// The books of the interim tests below as a file of vouchers: their whole years' closing records and two vouchers of this year.
QByteArray InterimVoucherFile()
{
    return "#SIETYP 4\n#FNAMN \"Björkängens Cykel AB\"\n#ORGNR 559999-0016\n#KPTYP BAS2024\n#RAR 0 20250101 20251231\n"
           "#RAR -1 20240101 20241231\n#KONTO 1930 Bank\n#KONTO 2081 Aktiekapital\n#KONTO 2099 \"Årets resultat\"\n"
           "#KONTO 3001 Försäljning\n#KONTO 8999 \"Årets resultat\"\n#IB -1 1930 100000\n#IB -1 2081 -100000\n#UB -1 1930 180000\n"
           "#UB -1 2081 -100000\n#UB -1 2099 -80000\n#RES -1 3001 -80000\n#RES -1 8999 80000\n#IB 0 1930 180000\n"
           "#IB 0 2081 -100000\n#IB 0 2099 -80000\n#UB 0 1930 240000\n#UB 0 2081 -100000\n#UB 0 2099 -80000\n"
           "#RES 0 3001 -60000\n#VER A 1 20250210 Kassa\n{\n#TRANS 1930 {} 20000\n#TRANS 3001 {} -20000\n}\n"
           "#VER A 2 20251110 Kassa\n{\n#TRANS 1930 {} 40000\n#TRANS 3001 {} -40000\n}\n";
}

constexpr QStringView vouchersRead = u"Saldon och 200 verifikationer är inlästa.";

class Lifecycle : public testing::Test, protected Guide {
protected:
    Books& books = data.books;
    const BasicData year2025 = CalendarYear(2025, "2025");
    std::unique_ptr<NewClosing> run;

    QString CompanyFolder() const { return dataFolder + "559999-0016/"; }
    QString ClosingFolder(int year) const { return CompanyFolder() + QString::number(year) + "/"; }

    void CreateExample2025()
    {
        const std::optional<NewClosingCompany> company = CreateExampleCompany();
        ASSERT_TRUE(company);
        ASSERT_TRUE(CreateFromSie(*company, ExampleSiePath(), 2025));
    }

    // A run for the company, begun, with the periods of 2025 stored.
    NewClosing& BeginRun(const std::optional<NewClosingCompany>& company)
    {
        if (!company)
            throw std::logic_error("The company could not be created");
        run = std::make_unique<NewClosing>(data, *company);
        EXPECT_TRUE(run->Begin()) << User().Texts().join(u" | ").toStdString();
        run->StoreBasicDataPeriods(year2025);
        return *run;
    }

    // The example's report with "777" typed into this year's column of a table, saved with the closing.
    std::optional<YearCell> SaveReportWithTypedAmount()
    {
        if (!CreateDefaultReport(data.GetReport()))
            return std::nullopt;
        const std::optional<YearCell> typed = FindYearCell(data.GetReport());
        if (!typed || !TableOf(data.GetReport(), *typed).SetCellText(typed->thisYear, typed->row, "777", books.closing) ||
            !data.GetReport().WriteData(books.closing.MakeBinFolderPath("ArDok.bin")))
            return std::nullopt;
        books.closing.SetModified();
        return data.SaveChanges() ? typed : std::nullopt;
    }

    // The first half of the year as an interim report, beside last year's first half.
    static BasicData FirstHalf(int year)
    {
        BasicData interim = CalendarYear(year, QString("%1-06-30").arg(year));
        interim.kind = ClosingKind::Interim;
        for (int back = 0; back < 2; ++back)
            interim.years[back].periodEnd = CPDate(year - back, 6, 30);
        return interim;
    }
    // The example's first half of 2025 from its file of vouchers: what the file lacks for the months is said, and the import goes on.
    void CreateInterim2025(const std::optional<NewClosingCompany>& company)
    {
        const BasicData interim = FirstHalf(2025);
        NewClosing& first = BeginRun(company);
        first.StoreBasicDataPeriods(interim);
        User().AlwaysAnswer(u"Varning:", u"Fortsätt");
        ASSERT_TRUE(first.ImportChart({ExampleSiePath(), ExampleSiePath()}, SieOrigin::ChosenFile))
            << User().Texts().join(u" | ").toStdString();
        ASSERT_TRUE(first.Finish(interim) && first.IsSaved());
    }
    ReadResult Open(int year) { return OpenClosing(data, ClosingFolder(year), {.read = {.companyFolder = CompanyFolder()}}); }

    // The example's 2025 with a report, opened once by the user, so that the copy of that opening holds the report.
    void CreateExample2025WithReportInItsSafetyCopy()
    {
        CreateExample2025();
        ASSERT_TRUE(SaveReportWithTypedAmount());
        data.ResetData();
        ASSERT_TRUE(Open(2025).IsOpened());
        data.ResetData();
    }

    // One byte changed where the report's language can tell: the first of a line a third into the file.
    static QByteArray ChangedAtALineStart(QByteArray bytes)
    {
        const qsizetype at = bytes.lastIndexOf('\n', bytes.size() / 3) + 1;
        bytes[at] = char(bytes[at] ^ 0x5A);
        return bytes;
    }

    int Warnings() const { return static_cast<int>(std::ranges::count(User().boxes, BoxIcon::Warning, &MessageRequest::icon)); }

    // Every file below the folder, with its bytes.
    static std::map<QString, QByteArray> Contents(const QString& folder)
    {
        std::map<QString, QByteArray> contents;
        for (const QString& file : ListFiles(folder))
            contents[GetFileNameOfPath(file)] = ReadTestFile(file);
        return contents;
    }
};

TEST_F(Lifecycle, MakesASavedClosingFromTheSieFileOfAnEmptyHome)
{
    CreateExample2025();

    EXPECT_EQ(User().Texts(), QStringList{vouchersRead.toString()});
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(ListFolders(CompanyFolder()), QStringList{CompanyFolder() + "2025"});
    EXPECT_EQ(books.closing.closingName.GetText(), "2025");
    EXPECT_EQ(books.closing.closingKind, ClosingKind::Annual);
    EXPECT_EQ(books.closing.sieSources, "\t" + ExampleSiePath());
    // Those of the file, and the base accounts that the tax appendices book on.
    EXPECT_GE(books.accounts.GetCount(), 80);
    for (const CKonto& account : books.accounts.All())
        EXPECT_NE(account.GetEffectiveBaseAccount(), 0) << account.KONTONR;

    // What was saved, not what was held in memory.
    ASSERT_TRUE(Open(2025).IsOpened());
    EXPECT_EQ(books.company.FtgNamn.GetText(), "Björkängens Cykel AB");
    EXPECT_EQ(books.closing.ThisYear().start, CPDate(2025, 1, 1));
    EXPECT_EQ(books.closing.PreviousYear().end, CPDate(2024, 12, 31));
    EXPECT_EQ(books.importedVouchers.GetCount(), 200);
    // 2024's opening balances, from the file's "#IB -1"; an account that it gives none had none.
    EXPECT_EQ(books.accounts.FindAccount(1220)->FGIBSALDO, 480000_kr);
    EXPECT_EQ(books.accounts.FindAccount(1229)->FGIBSALDO, -168000_kr);
    EXPECT_EQ(books.accounts.FindAccount(3011)->FGIBSALDO.ToText(), "0,00");
    EXPECT_EQ(StatementAmount(data, StatementKind::BalanceSheet, "Summa tillgångar"), 3136369.67_kr);
    EXPECT_EQ(StatementAmount(data, StatementKind::BalanceSheet, "Summa tillgångar", Year::Previous), 2687122.26_kr);
    EXPECT_EQ(StatementAmount(data, StatementKind::BalanceSheet, "Summa eget kapital och skulder"), 3136369.67_kr);
    EXPECT_EQ(StatementAmount(data, StatementKind::IncomeStatement, "Årets resultat"), 464618.53_kr);
    EXPECT_EQ(StatementAmount(data, StatementKind::IncomeStatement, "Årets resultat", Year::Previous), 326004.05_kr);
    EXPECT_FALSE(data.appendixTree.ListBlocks().empty());
    EXPECT_EQ(Contents(ClosingFolder(2025) + "LastFileOpened"), Contents(ClosingFolder(2025) + "bin"));
    EXPECT_FALSE(FileExists(ClosingFolder(2025) + "LastFileOpenedOld"));
}

TEST_F(Lifecycle, CarriesAClosingOverToTheNextYear)
{
    CreateExample2025();
    const int appendices = static_cast<int>(data.appendixTree.ListBlocks().size());
    const StatementRow* row = data.statements.FindRowForAccount(1930);
    ASSERT_TRUE(row);
    const CBilageNodeInfo* bank = data.appendixTree.FindAppendixNodeForTemplateLine(row->id);
    ASSERT_TRUE(bank);
    data.appendixTree.AddSubAppendix(*bank, "Bankkonton", StandInForm::kind);
    books.company.KvinnorNuv = "2";
    books.company.ManNuv = "3";
    books.company.LogoSuffix = u".jpg";
    WriteTestFile(GetCompanyLogoPath(books), "logo");
    // A typed amount of the report becomes last year's.
    const std::optional<YearCell> typed = SaveReportWithTypedAmount();
    ASSERT_TRUE(typed);
    const std::optional<NewClosingCompany> company = NewClosingCompany{.folder = CompanyFolder(), .orgNumber = "559999-0016"};

    ASSERT_TRUE(CarryOver(*company, "2025", 2026));

    EXPECT_EQ(Warnings(), 0) << User().Texts().join('|').toStdString();
    ASSERT_TRUE(Open(2026).IsOpened());
    EXPECT_EQ(books.closing.closingName.GetText(), "2026");
    EXPECT_EQ(ReadTestFile(ClosingFolder(2026) + "Logo.jpg"), "logo");
    EXPECT_EQ(books.closing.ThisYear().start, CPDate(2026, 1, 1));
    EXPECT_EQ(books.closing.PreviousYear().end, CPDate(2025, 12, 31));
    const CKonto* bankAccount = books.accounts.FindAccount(1930);
    ASSERT_TRUE(bankAccount);
    EXPECT_EQ(bankAccount->FGSALDO, 1666783.36_kr);
    EXPECT_TRUE(bankAccount->BOKSALDO.IsEmpty());
    EXPECT_EQ(books.accounts.GetPreviousYearBalance(2099), -464618.53_kr);
    // 2025's opening balances, which were 2024's closing ones.
    EXPECT_EQ(books.accounts.FindAccount(1220)->FGIBSALDO, 540000_kr);
    EXPECT_EQ(books.accounts.FindAccount(1229)->FGIBSALDO, -219000_kr);
    EXPECT_EQ(books.importedVouchers.GetCount(), 0);
    EXPECT_TRUE(books.closing.sieSources.isEmpty());
    // This year's numbers employed are last year's; the new year's wait to be entered.
    EXPECT_EQ(QStringList({books.company.KvinnorFg, books.company.ManFg, books.company.KvinnorNuv, books.company.ManNuv}),
              QStringList({"2", "3", "0", "0"}));
    EXPECT_EQ(StatementAmount(data, StatementKind::BalanceSheet, "Summa tillgångar", Year::Previous), 3136369.67_kr);
    EXPECT_EQ(static_cast<int>(data.appendixTree.ListBlocks().size()), appendices + 1);
    for (const CBlkData2* block : data.appendixTree.ListBlocks())
        EXPECT_EQ(block->Date(HeaderCell::ClosingDate).GetDisplayText(), "2026-12-31") << block->GetName().toStdString();
    EXPECT_TRUE(data.blocks.FirstBlockOfKind(StandInForm::kind));
    ASSERT_TRUE(data.GetReport().GetDataDoc());
    EXPECT_EQ(TableOf(data.GetReport(), *typed).GetCellText(typed->lastYear, typed->row), "777");
    EXPECT_NE(TableOf(data.GetReport(), *typed).GetCellText(typed->thisYear, typed->row), "777");
    // Last year's closing is as it was.
    EXPECT_TRUE(IsExistingFolder(ClosingFolder(2025) + "bin"));
    EXPECT_EQ(ListFolders(CompanyFolder()).size(), 2);
}

// The line typed under the income statement's column heading of a year describes that year, as "(8 mån)" a shortened one: in the
// next year it stands under last year's column, and the new year's column waits for its own.
TEST_F(Lifecycle, MovesTheIncomeStatementsHeadingLinesWithTheirYears)
{
    CreateExample2025();
    books.closing.rrHeadingSuffix = u"(8 mån)";
    books.closing.rrHeadingSuffixPrev = u"(12 mån)";
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    const auto variable = [this](QStringView name) {
        for (int index = 0; index < CBaseBokfData::companyVariableCount; ++index)
            if (const auto found = books.closing.GetCompanyVariable(index); found && found->label == name)
                return found->value;
        return QString();
    };
    ASSERT_TRUE(variable(u"AktÅrRR").endsWith(u"\r\n(8 mån)"));

    ASSERT_TRUE(CarryOver({.folder = CompanyFolder(), .orgNumber = "559999-0016"}, "2025", 2026));
    ASSERT_TRUE(Open(2026).IsOpened());
    EXPECT_EQ(variable(u"FgÅrRR"), "2025-01-01-\r\n2025-12-31\r\n(8 mån)");
    EXPECT_EQ(variable(u"AktÅrRR"), "2026-01-01-\r\n2026-12-31\r\n ");
}

// A picture of last year's report that cannot be copied (here a full disk) is named, and the rest of the new year is made.
TEST_F(Lifecycle, NamesAPictureOfTheReportThatCannotFollowToTheNextYear)
{
    CreateExample2025();
    ASSERT_TRUE(CreateDefaultReport(data.GetReport()));
    const std::optional<YearCell> cell = FindYearCell(data.GetReport());
    ASSERT_TRUE(cell);
    CRepTabell& table = TableOf(data.GetReport(), *cell);
    int textColumn = 0;
    while (textColumn < table.GetColumnCount() && table.GetColumn(textColumn)->kind != CellKind::Text)
        ++textColumn;
    ASSERT_LT(textColumn, table.GetColumnCount());
    ASSERT_GE(table.GetRowCount(), 2);
    QStringList names;
    for (int row = 0; row < 2; ++row) {
        QString name;
        const QString path = MakeUniquePictureName(books, ".jpg", name);
        WriteTestFile(path, "picture " + name.toUtf8());
        ASSERT_TRUE(table.SetCellText(textColumn, row, QString("#%1#,100").arg(name), books.closing));
        names.append(name);
    }
    ASSERT_TRUE(data.GetReport().WriteData(books.closing.MakeBinFolderPath("ArDok.bin")));
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());

    SetFileFaultHook(
        [&names](FileStep step, const QString& target) { return step == FileStep::Write && target.contains(names[1] + ".jpg"); });
    const bool carried = CarryOver({.folder = CompanyFolder(), .orgNumber = "559999-0016"}, "2025", 2026);
    SetFileFaultHook({});
    ASSERT_TRUE(carried);

    const QString said = User().Texts().join('|');
    EXPECT_TRUE(said.contains(names[1] + ".jpg") && said.contains(u"måste infogas på nytt")) << said.toStdString();
    EXPECT_FALSE(said.contains(names[0] + ".jpg")) << said.toStdString();
    EXPECT_EQ(ReadTestFile(ClosingFolder(2026) + names[0] + ".jpg"), "picture " + names[0].toUtf8());
    EXPECT_FALSE(FileExists(ClosingFolder(2026) + names[1] + ".jpg"));
    EXPECT_EQ(ListFiles(ClosingFolder(2026), u"*PTMP*"), QStringList());
    ASSERT_TRUE(Open(2026).IsOpened());
    EXPECT_EQ(books.closing.ThisYear().start, CPDate(2026, 1, 1));
    EXPECT_EQ(TableOf(data.GetReport(), *cell).GetCellText(textColumn, 1), QString("#%1#,100").arg(names[1]));
}

// A company logo that cannot be copied into the next year (here a full disk) is named, as the front page would print none.
TEST_F(Lifecycle, NamesACompanyLogoThatCannotFollowToTheNextYear)
{
    CreateExample2025();
    books.company.LogoSuffix = u".jpg";
    WriteTestFile(GetCompanyLogoPath(books), "logo");
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());

    SetFileFaultHook([](FileStep step, const QString& target) { return step == FileStep::Write && target.contains(u"Logo.jpg"); });
    const bool carried = CarryOver({.folder = CompanyFolder(), .orgNumber = "559999-0016"}, "2025", 2026);
    SetFileFaultHook({});
    ASSERT_TRUE(carried);

    const QString said = User().Texts().join('|');
    EXPECT_TRUE(said.contains(u"logotyp kunde inte kopieras") && said.contains(u"Grunduppgifter årsredovisning")) << said.toStdString();
    EXPECT_FALSE(FileExists(ClosingFolder(2026) + "Logo.jpg"));
    EXPECT_EQ(ListFiles(ClosingFolder(2026), u"*PTMP*"), QStringList());
}

// The temporary folder of a run that was killed goes at the next run; one that a running program holds stays.
TEST_F(Lifecycle, RemovesWhatAKilledRunLeft)
{
    CreateExample2025();
    const QString killed = CompanyFolder() + "~tmp #1/";
    const QString running = CompanyFolder() + "~tmp #2/";
    WriteTestFile(killed + "VkLock.dat", {});
    WriteTestFile(killed + "bin/Br.bin", "halv");
    QDir().mkpath(running);
    FileLock held;
    ASSERT_EQ(held.TryLock(running + "VkLock.dat"), FileLock::Result::Locked);
    ASSERT_TRUE(CarryOver({.folder = CompanyFolder(), .orgNumber = "559999-0016"}, "2025", 2026));
    EXPECT_FALSE(IsExistingFolder(killed));
    EXPECT_TRUE(IsExistingFolder(running));
    EXPECT_EQ(ListFolders(CompanyFolder()).size(), 3);
}

// A program killed at any file step of the last one leaves no closing under the name that does not open whole: the closing is saved
// in the run's folder before it gets its name.
TEST_F(Lifecycle, AKilledFinishLeavesNoHalfClosingUnderItsName)
{
    std::optional<NewClosingCompany> company = CreateExampleCompany();
    ASSERT_TRUE(company);
    // So that the runs left unfinished here leave the company.
    company->createdInThisRun = false;
    const auto imported = [&] {
        NewClosing& begun = BeginRun(company);
        EXPECT_TRUE(begun.ImportChart({ExampleSiePath(), {}}, SieOrigin::ChosenFile));
        return &begun;
    };
    NewClosing* begun = imported();
    const std::vector<FileStepTaken> steps = FileStepsOf([&] { EXPECT_TRUE(begun->Finish(year2025)); });
    ASSERT_GE(steps.size(), 20u);
    data.ResetData();
    ASSERT_TRUE(DeleteFolderRecursive(ClosingFolder(2025)));
    for (int killed = 0; killed < int(steps.size()); ++killed) {
        SCOPED_TRACE(killed);
        begun = imported();
        ASSERT_TRUE(KilledAtFileStep(killed, [&] { begun->Finish(year2025); }));
        run.reset();
        if (!IsExistingFolder(ClosingFolder(2025)))
            continue;
        EXPECT_TRUE(data.Open(ClosingFolder(2025), {.interactive = false, .companyFolder = CompanyFolder()}).IsOpened());
        EXPECT_EQ(data.damagedSideFiles, QStringList());
        data.ResetData();
        ASSERT_TRUE(DeleteFolderRecursive(ClosingFolder(2025)));
    }
}

// The new closing's name lasts on the disk: the company's folder is flushed once the closing's folder is in it under its name, not
// only before, while it had the run's temporary name, which the next run removes as what a killed run left.
TEST_F(Lifecycle, FlushesTheCompanysFolderOnceTheNewClosingHasItsName)
{
    bool flushedWithTheName = false;
    SetFolderFlushObserver([&](const QString& folder) {
        if (folder == CompanyFolder() && IsExistingFolder(ClosingFolder(2025)))
            flushedWithTheName = true;
    });
    CreateExample2025();
    SetFolderFlushObserver({});
    EXPECT_TRUE(flushedWithTheName);
}

// As the guide carries a closing over: with the previous settings, and the report's document read again without a question.
TEST_F(Lifecycle, KeepsTheReportOfACarriedClosingWithoutAskingToLoseChanges)
{
    CreateExample2025();
    const std::optional<YearCell> typed = SaveReportWithTypedAmount();
    ASSERT_TRUE(typed);
    NewClosing run(data, {.folder = CompanyFolder(), .orgNumber = "559999-0016"});
    ASSERT_TRUE(run.Begin());
    ASSERT_TRUE(run.CarryOver("2025"));
    BasicData basics = CalendarYear(2026, "2026");
    basics.applyPreviousSettings = true;
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.Finish(basics));

    EXPECT_FALSE(User().Texts().join('|').contains(u"förlora ändringar")) << User().Texts().join('|').toStdString();
    ASSERT_TRUE(data.GetReport().GetDataDoc());
    EXPECT_EQ(TableOf(data.GetReport(), *typed).GetCellText(typed->lastYear, typed->row), "777");
}

TEST_F(Lifecycle, RenewsTheStatementsAndReportOfACarriedClosingWhenAskedTo)
{
    CreateExample2025();
    const int mainAppendices = static_cast<int>(data.blocks.BlocksOfKind(BlockKind::Blk000).size());
    NewClosing run(data, {.folder = CompanyFolder(), .orgNumber = "559999-0016"});
    ASSERT_TRUE(run.Begin());
    ASSERT_TRUE(run.CarryOver("2025"));
    EXPECT_EQ(run.GetPrevious()->name, "2025");
    EXPECT_EQ(run.GetPrevious()->kind, ClosingKind::Annual);
    EXPECT_EQ(run.GetPrevious()->months, 12);
    BasicData basics = CalendarYear(2026, "2026 ");
    basics.recreateStatements = basics.recreateAnnualReport = true;
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.Finish(basics));

    EXPECT_TRUE(run.IsSaved());
    // The folder has no trailing blank; the name is kept as typed.
    EXPECT_TRUE(IsExistingFolder(ClosingFolder(2026) + "bin"));
    EXPECT_EQ(books.closing.closingName.GetText(), "2026 ");
    EXPECT_EQ(static_cast<int>(data.blocks.BlocksOfKind(BlockKind::Blk000).size()), mainAppendices);
    EXPECT_EQ(StatementAmount(data, StatementKind::BalanceSheet, "Summa tillgångar", Year::Previous), 3136369.67_kr);
    EXPECT_EQ(Warnings(), 0) << User().Texts().join('|').toStdString();
}

TEST_F(Lifecycle, StaysOnTheSourceStepWhenLastYearsFilesCannotBeCopied)
{
    CreateExample2025();
    NewClosing run(data, {.folder = CompanyFolder(), .orgNumber = "559999-0016"});
    ASSERT_TRUE(run.Begin());
    SetFileFaultHook([](FileStep step, const QString& target) { return step == FileStep::Rename && target.endsWith(u"/Br.bin"); });
    EXPECT_FALSE(run.CarryOver("2025"));
    SetFileFaultHook({});

    EXPECT_TRUE(User().LastText().startsWith(u"Det gick inte att kopiera filerna från vallkoret '2025'"));
    EXPECT_TRUE(User().LastText().contains(u"2025/bin/Br.bin"));
    EXPECT_FALSE(run.GetPrevious());
    // The run goes on with an empty closing, and nothing of the copy.
    EXPECT_EQ(ListFiles(run.GetTemporaryFolder() + "bin"), QStringList());
    EXPECT_TRUE(books.closing.isOpen);
    EXPECT_EQ(books.accounts.GetCount(), 0);
}

TEST_F(Lifecycle, RecoversADamagedClosingFromItsSafetyCopy)
{
    CreateExample2025();
    ASSERT_TRUE(Open(2025).IsOpened());
    const auto opened = Contents(ClosingFolder(2025) + "bin");
    data.ResetData();
    const QString dataFile = ClosingFolder(2025) + "bin/BlkData.bin";
    // The copy is a second name for each file, which costs no copying.
    const auto inode = [](const QString& path) {
        struct stat status {};
        return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    };
    EXPECT_EQ(inode(ClosingFolder(2025) + "LastFileOpened/BlkData.bin"), inode(dataFile));
    const QByteArray damaged = ReadTestFile(dataFile).left(40);
    // The safety copy shares the files that the opening found, and the program only ever puts a new file in their place, as here.
    ASSERT_TRUE(WriteFileSafely(dataFile, damaged));

    User().Answer(u"OK").Answer(u"Avbryt inläsning");
    EXPECT_FALSE(Open(2025).IsOpened());
    EXPECT_TRUE(User().LastText().startsWith(u"Fel i filinläsningen. Vallkoret går inte att läsa in."));
    EXPECT_EQ(ReadTestFile(dataFile), damaged);
    EXPECT_FALSE(books.closing.isOpen);

    User().Answer(u"OK").Answer(u"Läs in vallkoret");
    ASSERT_TRUE(Open(2025).IsOpened());
    EXPECT_EQ(Contents(ClosingFolder(2025) + "bin"), opened);
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
    const QStringList kept = ListFolders(ClosingFolder(2025) + "Kraschad");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(GetFileNameOfPath(kept[0]), "2026-03-16 100000");
    EXPECT_EQ(ReadTestFile(kept[0] + "/BlkData.bin"), damaged);
    EXPECT_FALSE(FileExists(ClosingFolder(2025) + "KraschadTemp"));
}

TEST_F(Lifecycle, RestoresADamagedSideFileFromTheSafetyCopyThatReadOnlyOpeningsKeepSound)
{
    CreateExample2025();
    ASSERT_TRUE(Open(2025).IsOpened());
    data.ResetData();
    const QString balanceSheet = ClosingFolder(2025) + "bin/Br.bin";
    const QByteArray sound = ReadTestFile(balanceSheet);
    // Put in place as the program puts every file, so that the safety copy's name for the sound file keeps it.
    ASSERT_TRUE(WriteFileSafely(balanceSheet, sound.first(sound.size() / 10)));

    User().Answer(u"Öppna skrivskyddat");
    ASSERT_TRUE(Open(2025).IsOpened());
    EXPECT_TRUE(books.closing.IsReadOnly());
    data.ResetData();

    User().Answer(u"Avbryt").Answer(u"Läs in vallkoret");
    ASSERT_TRUE(Open(2025).IsOpened());
    EXPECT_FALSE(books.closing.IsReadOnly());
    EXPECT_EQ(ReadTestFile(balanceSheet), sound);
}

// The default answer to a damaged report file opens the closing without it; the copy from the last opening keeps the report.
TEST_F(Lifecycle, KeepsTheSafetyCopyOfAReportFileThatIsSetAsideAsDamaged)
{
    ASSERT_NO_FATAL_FAILURE(CreateExample2025WithReportInItsSafetyCopy());
    const QString reportFile = ClosingFolder(2025) + "bin/ArDok.bin";
    const QByteArray sound = ReadTestFile(reportFile);
    ASSERT_EQ(ReadTestFile(ClosingFolder(2025) + "LastFileOpened/ArDok.bin"), sound);
    // Put in place as the program puts every file.
    const QByteArray damaged = ChangedAtALineStart(sound);
    ASSERT_TRUE(WriteFileSafely(reportFile, damaged));

    User().boxes.clear();
    User().Answer(u"Ja");
    ASSERT_TRUE(Open(2025).IsOpened()) << User().Texts().join(u" | ").toStdString();
    EXPECT_TRUE(User().Texts().value(0).startsWith(u"Filen för årsredovisningen innehåller fel och kan inte läsas in."))
        << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(ReadTestFile(ClosingFolder(2025) + "bin/ArDok1.bi_"), damaged);
    EXPECT_FALSE(FileExists(reportFile));
    EXPECT_EQ(ReadTestFile(ClosingFolder(2025) + "LastFileOpened/ArDok.bin"), sound);
    EXPECT_EQ(ListFiles(ClosingFolder(2025) + "LastFileOpenedOld"), QStringList());
}

// A report file cut short, or with a changed byte, is told of in the program's own words only; where its reading stopped is logged.
TEST_F(Lifecycle, TellsOfADamagedReportFileInOneMessageAndLogsWhereItStopped)
{
    ASSERT_NO_FATAL_FAILURE(CreateExample2025WithReportInItsSafetyCopy());
    const QString reportFile = ClosingFolder(2025) + "bin/ArDok.bin";
    const QByteArray sound = ReadTestFile(reportFile);
    const QByteArray changed = ChangedAtALineStart(sound);
    const struct {
        QByteArray damaged;
        QStringView logged;
    } cases[] = {{sound.first(sound.size() / 2), u"ArDok.bin: Parse fel på rad"},
                 {changed, u"ArDok.bin: Syntax fel i data eller mall fil"}};
    for (const auto& [damaged, logged] : cases) {
        ASSERT_TRUE(WriteFileSafely(reportFile, damaged));
        User().boxes.clear();
        User().Answer(u"Nej").Answer(u"Avbryt inläsning");
        EXPECT_FALSE(Open(2025).IsOpened());
        const QStringList texts = User().Texts();
        ASSERT_EQ(texts.size(), 2) << logged << texts.join(u" | ");
        EXPECT_TRUE(texts[0].startsWith(u"Filen för årsredovisningen innehåller fel och kan inte läsas in.")) << logged << texts[0];
        EXPECT_TRUE(texts[1].startsWith(u"Fel i filinläsningen. Vallkoret går inte att läsa in.")) << logged << texts[1];
        EXPECT_TRUE(LoggedText().contains(logged)) << logged << LoggedText();
        EXPECT_EQ(ReadTestFile(reportFile), damaged) << logged;
    }
}

TEST_F(Lifecycle, OffersNoRecoveryWithoutASafetyCopy)
{
    CreateExample2025();
    data.ResetData();
    WriteTestFile(ClosingFolder(2025) + "bin/BlkData.bin", "QVD");
    User().boxes.clear();

    EXPECT_FALSE(Open(2025).IsOpened());
    EXPECT_EQ(User().Texts(), QStringList{"Felaktig datafil."});
}

TEST_F(Lifecycle, LeavesNothingBehindWhenTheRunIsAbandoned)
{
    {
        const std::optional<NewClosingCompany> company = CreateExampleCompany();
        ASSERT_TRUE(company);
        NewClosing run(data, *company);
        ASSERT_TRUE(run.Begin());
        run.StoreBasicDataPeriods(CalendarYear(2025, "2025"));
        ASSERT_TRUE(run.ImportChart({ExampleSiePath(), ExampleSiePath()}, SieOrigin::ChosenFile));
        run.createdMappingFile = TestHome() + "Kopplingstabell_5599990016_20250101-20251231.IKT";
        WriteTestFile(run.createdMappingFile, "<Accounting/>");
        run.Abandon();
        EXPECT_FALSE(FileExists(TestHome() + "Kopplingstabell_5599990016_20250101-20251231.IKT"));
        EXPECT_FALSE(books.closing.isOpen);
    }
    EXPECT_EQ(ListFiles(dataFolder), QStringList());
    EXPECT_EQ(ListFolders(dataFolder), QStringList());

    // A company that was there keeps what it had, and a type chosen in the run is taken back.
    CreateExample2025();
    {
        NewClosing run(data, {.folder = CompanyFolder(), .orgNumber = "559999-0016", .typeChosenInThisRun = true});
        ASSERT_TRUE(run.Begin());
        ASSERT_TRUE(run.CarryOver("2025"));
        // The destructor abandons a run that was not finished.
    }
    EXPECT_EQ(ListFolders(CompanyFolder()), QStringList{CompanyFolder() + "2025"});
    EXPECT_EQ(ReadCompanyFile(CompanyFolder())->type, CompanyType::None);
    EXPECT_EQ(ReadCompanyFile(CompanyFolder())->name, "Björkängens Cykel AB");
}

// The name becomes the closing's folder: each refusal says what is wrong with it, and the run goes on with a free proper name.
TEST_F(Lifecycle, TakesOnlyAFreeProperNameForTheNewClosing)
{
    CreateExample2025();
    NewClosing run(data, {.folder = CompanyFolder(), .orgNumber = "559999-0016"});
    ASSERT_TRUE(run.Begin());
    const struct {
        QString name;
        QString message; // empty when the name is taken
    } cases[] = {{"", "Ange ett namn på vallkoret."},
                 {"   ", "Ange ett namn på vallkoret."},
                 {"2026.1", "Namnet får inte innehålla följande tecken /\\:*?\"<>|."},
                 {"2025", "Namnet som du angav är redan upptaget."},
                 {"~tmp #3",
                  "Namn som börjar med \"~tmp #\" och ett nummer använder programmet medan ett nytt vallkor skapas. Välj ett annat namn."},
                 {"Bokslut 2026", {}}};
    for (const auto& [name, message] : cases) {
        User().boxes.clear();
        EXPECT_EQ(run.CheckName(name), message.isEmpty()) << name;
        EXPECT_EQ(User().LastText(), message) << name;
    }
}

TEST_F(Lifecycle, StopsWithoutAFailureWhenTheFilesYearIsDeclined)
{
    NewClosing& run = BeginRun(CreateExampleCompany());
    run.StoreBasicDataPeriods(CalendarYear(2024, "2024"));
    books.closing.chartVersion = ChartType::EuBas;
    User().Answer(u"Avbryt");
    EXPECT_FALSE(run.ImportChart({ExampleSiePath(), {}}, SieOrigin::ChosenFile));
    EXPECT_EQ(User().Texts(), QStringList{"Räkenskapsåret i filen stämmer inte överens med räkenskapsåret angivet under grunduppgifter."
                                          "\r\n\r\nFilens period är 20250101-20251231 för innevarande år.\r\n\r\nVill du ändå importera?"});
    EXPECT_TRUE(std::ranges::empty(books.accounts.All()));
    EXPECT_EQ(books.closing.chartVersion, ChartType::EuBas);
}

TEST_F(Lifecycle, SaysByHowMuchTheFilesBalancesMissBeforeTakingThem)
{
    // As a real file had it: the opening balances 187 195,27 kr off.
    QByteArray bytes = ReadTestFile(ExampleSiePath());
    bytes.replace("#IB 0 1930 1325689.87", "#IB 0 1930 1138494.60").replace("#UB -1 1930 1325689.87", "#UB -1 1930 1138494.60");
    const QString sieFile = TestHome() + "obalans.se";
    WriteTestFile(sieFile, bytes);
    NewClosing& run = BeginRun(CreateExampleCompany());
    run.StoreBasicDataPeriods(year2025);
    User().Answer(u"Avbryt");
    EXPECT_FALSE(run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile));
    EXPECT_TRUE(User().LastText().contains("De ingående balanserna balanserar inte: summan är -187\u00A0195,27 kr, inte 0.\r\n"))
        << User().LastText();
    EXPECT_FALSE(User().LastText().contains("utgående"));
    EXPECT_TRUE(std::ranges::empty(books.accounts.All()));

    User().Answer(u"Fortsätt");
    ASSERT_TRUE(run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile));
    EXPECT_EQ(books.accounts.FindAccount(1930)->FGSALDO, 1138494.60_kr);
}

// The books of a company in its first year: the share capital paid in and a sale, no year before and no opening balance.
QByteArray FirstYearFile()
{
    return "#SIETYP 4\n#FNAMN \"Björkängens Cykel AB\"\n#ORGNR 559999-0016\n#KPTYP BAS2024\n#RAR 0 20250101 20251231\n"
           "#KONTO 1930 Bank\n#KONTO 2081 Aktiekapital\n#KONTO 2091 \"Balanserad vinst\"\n#KONTO 3001 Försäljning\n"
           "#UB 0 1930 45000\n#UB 0 2081 -25000\n#RES 0 3001 -20000\n"
           "#VER A 1 20250102 Aktiekapital\n{\n#TRANS 1930 {} 25000\n#TRANS 2081 {} -25000\n}\n"
           "#VER A 2 20250610 Kassa\n{\n#TRANS 1930 {} 20000\n#TRANS 3001 {} -20000\n}\n";
}

// The years before were proposed from the start date. A file whose books begin with the year has none, and the closing keeps none,
// so that the report prints no column for a year that never was; a file that shows anything of an earlier year keeps them.
TEST_F(Lifecycle, TakesNoYearBeforeTheBooksOfACompanysFirstYear)
{
    const struct {
        const char* what;
        QByteArray from, to;
        const char* name = "forsta.se";
        bool firstYear = false;
    } cases[] = {
        {"no year before and no opening balance", {}, {}, "forsta.se", true},
        {"opening balances of 0", "#UB 0 1930", "#IB 0 1930 0.00\n#IB 0 2081 0\n#UB 0 1930", "forsta.se", true},
        {"a year before", "#RAR 0 20250101 20251231\n", "#RAR 0 20250101 20251231\n#RAR -1 20240101 20241231\n"},
        {"an opening balance", "#UB 0 1930", "#IB 0 1930 10000\n#IB 0 2091 -10000\n#UB 0 1930"},
        {"last year's result alone", "#UB 0 1930", "#RES -1 3001 -5000\n#UB 0 1930"},
        {"a file for import into books, which holds no balances", {}, {}, "forsta.si"},
    };
    ASSERT_TRUE(CreateExampleCompany());
    // A run that is abandoned removes only what it made: the company stays for the next.
    const NewClosingCompany company{.folder = CompanyFolder(), .orgNumber = "559999-0016"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = FirstYearFile();
        if (!c.from.isEmpty())
            bytes.replace(c.from, c.to);
        const QString sieFile = TestHome() + c.name;
        WriteTestFile(sieFile, bytes);
        User().boxes.clear();
        NewClosing& run = BeginRun(company);
        ASSERT_TRUE(run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile)) << User().Texts().join(u" | ").toStdString();
        EXPECT_EQ(run.GetEarlierYearsLeftOut(), c.firstYear ? 1 : 0);
        EXPECT_EQ(books.closing.HasNoPreviousYear(), c.firstYear);
        EXPECT_EQ(books.closing.years[3].start.HasDate(), !c.firstYear);
        EXPECT_EQ(books.closing.ThisYear().start.ToString(), "2025-01-01");
        const bool told = User().Texts().contains(
            u"SIE-filen anger inget räkenskapsår före 2025-01-01 - 2025-12-31 och inga ingående balanser, som bokföringen av ett "
            u"företags första räkenskapsår. Vallkoret får därför inget föregående år, och årsredovisningen inga jämförelsetal.\r\n\r\n"
            u"Har företaget haft ett räkenskapsår före detta anger du det under Föregående år i steg 1, Grunduppgifter, eller senare på "
            u"sidan Grunduppgifter."_s);
        EXPECT_EQ(told, c.firstYear) << User().Texts().join(u" | ").toStdString();
        // Years that the user types back in stay through a second import of the run.
        if (c.firstYear) {
            run.StoreBasicDataPeriods(year2025);
            ASSERT_TRUE(run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile));
            EXPECT_EQ(books.closing.PreviousYear().start.ToString(), "2024-01-01");
            EXPECT_EQ(run.GetEarlierYearsLeftOut(), 1);
            // Another fiscal year, with the years before proposed anew for it: they go too.
            BasicData later = year2025;
            later.years[0].start = CPDate(2025, 2, 1);
            run.StoreBasicDataPeriods(later);
            User().Answer(u"OK");
            ASSERT_TRUE(run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile)) << User().Texts().join(u" | ").toStdString();
            EXPECT_TRUE(books.closing.HasNoPreviousYear());
            EXPECT_EQ(run.GetEarlierYearsLeftOut(), 2);
        }
        run.Abandon();
    }
}

// An interim report of eight months sets this year's months beside the same months of last year. A balance file gives last year's
// closing records for the whole year, and last year's periods month by month. By hand: the bank opened 2024 at 100 000, took 30 000 of
// sales in March and 50 000 in October; 2025 opened at 180 000 and took 20 000 in February and 40 000 in November. At the end of
// August the bank holds 200 000 and held 130 000 a year before; the months' sales are 20 000 and 30 000.
TEST_F(Lifecycle, AnInterimReportSetsLastYearsSameMonthsBesideItsOwn)
{
    const QString sieFile = TestHome() + "delar.se";
    WriteTestFile(sieFile, "#SIETYP 2\n#OMFATTN 20251231\n#FNAMN \"Björkängens Cykel AB\"\n#ORGNR 559999-0016\n#KPTYP BAS2024\n"
                           "#RAR 0 20250101 20251231\n#RAR -1 20240101 20241231\n#KONTO 1930 Bank\n#KONTO 2081 Aktiekapital\n"
                           "#KONTO 2099 \"Årets resultat\"\n#KONTO 3001 Försäljning\n#KONTO 8999 \"Årets resultat\"\n"
                           "#IB -1 1930 100000\n#IB -1 2081 -100000\n#UB -1 1930 180000\n#UB -1 2081 -100000\n#UB -1 2099 -80000\n"
                           "#RES -1 3001 -80000\n#RES -1 8999 80000\n#IB 0 1930 180000\n#IB 0 2081 -100000\n#IB 0 2099 -80000\n"
                           "#UB 0 1930 240000\n#UB 0 2081 -100000\n#UB 0 2099 -80000\n#RES 0 3001 -60000\n"
                           "#PSALDO -1 202403 1930 {} 30000\n#PSALDO -1 202403 3001 {} -30000\n#PSALDO -1 202410 1930 {} 50000\n"
                           "#PSALDO -1 202410 3001 {} -50000\n#PSALDO -1 202412 8999 {} 80000\n#PSALDO -1 202412 2099 {} -80000\n"
                           "#PSALDO 0 202502 1930 {} 20000\n#PSALDO 0 202502 3001 {} -20000\n#PSALDO 0 202511 1930 {} 40000\n"
                           "#PSALDO 0 202511 3001 {} -40000\n"_ba);
    BasicData interim = CalendarYear(2025, "2025-08-31");
    interim.kind = ClosingKind::Interim;
    for (int back = 0; back < 2; ++back)
        interim.years[back].periodEnd = CPDate(2025 - back, 8, 31);
    NewClosing& run = BeginRun(CreateExampleCompany());
    run.StoreBasicDataPeriods(interim);
    // With the vouchers of the same books, which agree with the balance file.
    const QString voucherFile = TestHome() + "delar4.se";
    WriteTestFile(voucherFile, InterimVoucherFile());
    ASSERT_TRUE(run.ImportChart({sieFile, voucherFile}, SieOrigin::ChosenFile)) << User().Texts().join(u" | ").toStdString();
    ASSERT_TRUE(run.Finish(interim) && run.IsSaved());
    EXPECT_EQ(books.importedVouchers.GetCount(), 1);

    EXPECT_EQ(books.closing.ThisYear().periodEnd, CPDate(2025, 8, 31));
    EXPECT_EQ(books.closing.PreviousYear().periodEnd, CPDate(2024, 8, 31));
    EXPECT_EQ(std::tuple(books.accounts.FindAccount(1930)->BOKSALDO, books.accounts.FindAccount(1930)->FGSALDO),
              std::tuple(200000_kr, 130000_kr));
    EXPECT_EQ(std::tuple(books.accounts.FindAccount(3001)->BOKSALDO, books.accounts.FindAccount(3001)->FGSALDO),
              std::tuple(-20000_kr, -30000_kr));
    EXPECT_EQ(StatementAmount(data, StatementKind::BalanceSheet, "Summa tillgångar", Year::Previous), 130000_kr);
    EXPECT_EQ(StatementAmount(data, StatementKind::IncomeStatement, "Nettoomsättning", Year::Previous), 30000_kr);
    EXPECT_EQ(StatementAmount(data, StatementKind::IncomeStatement, "Nettoomsättning"), 20000_kr);

    // The report of the months speaks of them, on its cover and in its management report.
    books.closing.reportKind = ReportKind::InterimReport;
    ASSERT_TRUE(CreateDefaultReport(data.GetReport()));
    CRepVisitorPrint printout(data.GetReport(), data.statements);
    CPrintHandler job;
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    ASSERT_TRUE(job.Print());
    QStringList printed;
    for (const CMetaPage* page : job.GetPages().SelectPages({}))
        printed << TextLines(page->drawing);
    EXPECT_TRUE(printed.contains(u"Perioden 2025-01-01 - 2025-08-31"_s)) << printed.join(u"\n").toStdString();
    EXPECT_TRUE(printed.join(u' ').contains(u"lämnar följande delårsrapport för perioden 2025-01-01 - 2025-08-31."_s))
        << printed.join(u"\n").toStdString();
}

// A file of vouchers gives the whole year's #UB and #RES. An interim report of eight months takes the balances at the end of August from
// the file's periods where it has them, else from its opening balances and the vouchers up to then, and says so; last year's months
// only the periods give. The same figures as above: 200 000 in the bank at the end of August, 20 000 of sales, 130 000 a year before.
TEST_F(Lifecycle, AnInterimReportFromAVoucherFileTakesTheBalancesAtThePeriodsEnd)
{
    const QByteArray periods = "#PSALDO -1 202403 1930 {} 30000\n#PSALDO -1 202403 3001 {} -30000\n#PSALDO -1 202410 1930 {} 50000\n"
                               "#PSALDO -1 202410 3001 {} -50000\n#PSALDO 0 202502 1930 {} 20000\n#PSALDO 0 202502 3001 {} -20000\n"
                               "#PSALDO 0 202511 1930 {} 40000\n#PSALDO 0 202511 3001 {} -40000\n";
    const QByteArray head = InterimVoucherFile();
    const struct {
        QByteArray lines;
        CNum2 previousBank, previousSales;
        QStringList told;
    } cases[] = {
        {head + periods, 130000_kr, -30000_kr, {}},
        {head,
         180000_kr,
         -80000_kr,
         {u"räknade fram ur de ingående balanserna och verifikationerna till och med periodens slut"_s,
          u"Föregående års belopp är hela föregående årets (#UB och #RES), inte samma månader som i år."_s}},
    };
    BasicData interim = CalendarYear(2025, "2025-08-31");
    interim.kind = ClosingKind::Interim;
    for (int back = 0; back < 2; ++back)
        interim.years[back].periodEnd = CPDate(2025 - back, 8, 31);
    const std::optional<NewClosingCompany> company = CreateExampleCompany();
    int year = 0;
    for (const auto& [lines, previousBank, previousSales, told] : cases) {
        const QString sieFile = TestHome() + "delar.se";
        WriteTestFile(sieFile, lines);
        interim.name = u"2025-08-%1"_s.arg(++year);
        NewClosing& run = BeginRun(company);
        run.StoreBasicDataPeriods(interim);
        if (!told.isEmpty())
            User().Answer(u"Fortsätt");
        ASSERT_TRUE(run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile)) << User().Texts().join(u" | ").toStdString();
        for (const QString& text : told)
            EXPECT_TRUE(User().Texts().join(u" | ").contains(text)) << User().Texts().join(u" | ").toStdString();
        EXPECT_EQ(books.importedVouchers.GetCount(), 1) << lines.constData();
        EXPECT_EQ(books.accounts.FindAccount(1930)->BOKSALDO, 200000_kr) << lines.constData();
        EXPECT_EQ(books.accounts.FindAccount(3001)->BOKSALDO, -20000_kr) << lines.constData();
        EXPECT_EQ(books.accounts.FindAccount(1930)->FGSALDO, previousBank) << lines.constData();
        EXPECT_EQ(books.accounts.FindAccount(3001)->FGSALDO, previousSales) << lines.constData();
        ASSERT_TRUE(run.Finish(interim));
    }
}

// An interim report carried into the next year holds last year's figures for its months alone. A full year's closing takes last
// year from the file, without naming the opening balances that differ from the months' end; an interim report of the same months
// keeps the figures of the report carried over, the first half of 2025 beside the first half of 2026, and is not told that the
// file's last year is its whole year, which it does not take.
TEST_F(Lifecycle, AFullYearCarriedFromAnInterimReportTakesLastYearFromTheFile)
{
    const std::optional<NewClosingCompany> company = CreateExampleCompany();
    ASSERT_NO_FATAL_FAILURE(CreateInterim2025(company));
    ASSERT_EQ(books.accounts.GetBalance(1930), 1682269.88_kr);
    ASSERT_EQ(books.accounts.GetBalance(3011), -3050193.13_kr);
    run.reset();

    const QString nextYear = SourceFolder() + "/tools/walkthrough/newyear/Bjorkangen2026.se";
    const BasicData annual = CalendarYear(2026, "2026");
    const BasicData months = FirstHalf(2026);
    const struct {
        const BasicData& basics;
        CNum2 lastYearsBank, lastYearsSales;
    } cases[] = {{annual, 1666783.36_kr, -5897571.76_kr}, {months, 1682269.88_kr, -3050193.13_kr}};
    for (const auto& [basics, lastYearsBank, lastYearsSales] : cases) {
        SCOPED_TRACE(basics.name.toStdString());
        NewClosing carried(data, *company);
        ASSERT_TRUE(carried.Begin());
        ASSERT_TRUE(carried.CarryOver("2025-06-30"));
        carried.StoreBasicDataPeriods(basics);
        User().boxes.clear();
        ASSERT_TRUE(carried.ImportChart({nextYear, nextYear}, SieOrigin::ChosenFile)) << User().Texts().join(u" | ").toStdString();
        const QString told = User().Texts().join(u" | ");
        EXPECT_FALSE(told.contains(u"De ingående balanserna i SIE-filen stämmer inte"_s)) << told.toStdString();
        EXPECT_FALSE(told.contains(u"Föregående års belopp är hela föregående årets"_s)) << told.toStdString();
        EXPECT_EQ(books.accounts.GetPreviousYearBalance(1930), lastYearsBank);
        EXPECT_EQ(books.accounts.GetPreviousYearBalance(3011), lastYearsSales);
        carried.Abandon();
    }
}

// A whole year carried over from an interim report is no interim report, nor an interim report carried over from a whole year an
// annual report: the guide makes the report anew (it asks first), and the new closing's report is of its own kind, with its own front
// page. An interim report carried into the next interim report keeps its report as it was.
TEST_F(Lifecycle, AReportCarriedIntoAnotherKindOfClosingTakesTheNewKind)
{
    const auto saveWithReport = [this](ReportKind kind) {
        ASSERT_TRUE(CreateDefaultReport(data.GetReport()) && data.GetReport().WriteData(books.closing.MakeBinFolderPath("ArDok.bin")));
        books.closing.SetModified();
        ASSERT_TRUE(data.SaveChanges());
        ASSERT_EQ(books.closing.reportKind, kind);
        run.reset();
    };
    const std::optional<NewClosingCompany> company = CreateExampleCompany();
    ASSERT_TRUE(CreateFromSie(*company, ExampleSiePath(), 2025));
    ASSERT_NO_FATAL_FAILURE(saveWithReport(ReportKind::AnnualReport));
    ASSERT_NO_FATAL_FAILURE(CreateInterim2025(company));
    ASSERT_NO_FATAL_FAILURE(saveWithReport(ReportKind::InterimReport));

    const BasicData annual = CalendarYear(2026, "2026");
    const BasicData months = FirstHalf(2026);
    const struct {
        const char* earlier;
        const BasicData& basics;
        bool madeAnew;
        ReportKind kind;
        QStringView frontPage;
    } cases[] = {{"2025-06-30", annual, true, ReportKind::AnnualReport, u"S0010"},
                 {"2025", months, true, ReportKind::InterimReport, u"S0012"},
                 {"2025-06-30", months, false, ReportKind::InterimReport, u"S0012"}};
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [earlier, basics, madeAnew, kind, frontPage] = cases[index];
        SCOPED_TRACE(testing::Message() << earlier << " to " << basics.name.toStdString());
        NewClosing carried(data, *company);
        ASSERT_TRUE(carried.Begin());
        ASSERT_TRUE(carried.CarryOver(QString::fromLatin1(earlier)));
        BasicData chosen = basics;
        chosen.name = basics.name + u'-' + QString::number(index);
        chosen.applyPreviousSettings = true;
        chosen.recreateAnnualReport = madeAnew;
        carried.StoreBasicDataPeriods(chosen);
        ASSERT_TRUE(carried.Finish(chosen));
        if (madeAnew) {
            ASSERT_TRUE(CreateDefaultReport(data.GetReport()));
        }
        EXPECT_EQ(books.closing.reportKind, kind);
        const CReportDoc* doc = data.GetReport().GetDataDoc();
        ASSERT_TRUE(doc);
        EXPECT_TRUE(doc->FindRubricByDocId(frontPage));
        for (const QStringView other : {u"S0010", u"S0011", u"S0012"})
            if (other != frontPage) {
                EXPECT_FALSE(doc->FindRubricByDocId(other)) << other.toString().toStdString();
            }
        carried.Abandon();
    }
}

// An economic association shares the company type of an aktiebolag; the file's #FTYP tells which the company is.
TEST_F(Lifecycle, TakesTheCompanyFormFromTheFile)
{
    QByteArray bytes = ReadTestFile(ExampleSiePath());
    bytes.replace("#FTYP AB", "#FTYP EK");
    const QString sieFile = TestHome() + "forening.se";
    WriteTestFile(sieFile, bytes);
    NewClosing& run = BeginRun(CreateExampleCompany());
    books.company.FtgTyp = "Aktiebolag";
    ASSERT_FALSE(IsEconomicAssociation(books.company));
    ASSERT_TRUE(run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile));
    EXPECT_EQ(books.company.FtgTyp.GetText(), "Ekonomisk förening");
    EXPECT_TRUE(IsEconomicAssociation(books.company));
}

// A foundation shares the company type of a non-profit association; the file's #FTYP "S" tells that the company is one.
TEST_F(Lifecycle, TakesAFoundationsFormFromTheFile)
{
    QByteArray bytes = ReadTestFile(ExampleSiePath());
    bytes.replace("#FTYP AB", "#FTYP S");
    const QString sieFile = TestHome() + "stiftelse.se";
    WriteTestFile(sieFile, bytes);
    NewClosing& run = BeginRun(CreateExampleCompany());
    books.company.KundTyp = CompanyType::NonProfit;
    ASSERT_FALSE(IsFoundation(books.company));
    ASSERT_TRUE(run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile));
    EXPECT_EQ(books.company.FtgTyp.GetText(), "Stiftelse");
    EXPECT_TRUE(IsFoundation(books.company));
}

// The client's file for 2026 as the bookkeeping exports it once last year is closed: the example's closing balances are the opening
// and closing balances of the new year, with no vouchers yet; each change is one replacement of the file's text.
QByteArray NextYearFile(const QByteArray& lastYear, const std::vector<std::pair<QByteArray, QByteArray>>& changes)
{
    QByteArray next;
    for (const QByteArray& line : lastYear.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith("#UB 0 "))
            next += "#IB 0 " + text.mid(6) + "\r\n" + text + "\r\n";
        else if (text.startsWith("#RAR 0"))
            next += "#RAR 0 20260101 20261231\r\n";
        else if (text.startsWith("#RAR -1"))
            next += "#RAR -1 20250101 20251231\r\n";
        else if (!text.isEmpty() && !text.startsWith("#IB") && !text.startsWith("#UB") && !text.startsWith("#RES") &&
                 !text.startsWith("#VER") && !text.startsWith("#TRANS") && text != "{" && text != "}")
            next += text + "\r\n";
    }
    for (const auto& [from, to] : changes)
        next.replace(from, to);
    return next;
}

// Last year's column is last year's closing: a file for the new year whose opening balances are not that closing's is named account
// by account before it is taken (a result that the bookkeeping moved within the equity as the year opened is no difference), and what it
// says of last year changes nothing of the closing, last year's opening balances (which the notes on fixed assets read) included.
TEST_F(Lifecycle, SaysWhichOpeningBalancesDifferFromLastYearsClosing)
{
    CreateExample2025();
    const struct {
        const char* what;
        std::vector<std::pair<QByteArray, QByteArray>> changes;
        QStringList named;
        const char* answer;
        bool imported;
    } cases[] = {
        {"as closed", {}, {}, "", true},
        {"last year's result moved to the retained earnings as the year opened",
         {{"#IB 0 2099 -464618.53", "#IB 0 2099 0.00"}, {"#IB 0 2091 -674704.05", "#IB 0 2091 -1139322.58"}},
         {},
         "",
         true},
        {"cash counted after the export",
         {{"#IB 0 1910 5000.00", "#IB 0 1910 4750.00"}, {"#IB 0 2099 -464618.53", "#IB 0 2099 -464368.53"}},
         {"1910: 4\u00A0750,00 kr i filen, 5\u00A0000,00 kr i föregående års vallkor",
          "2099: -464\u00A0368,53 kr i filen, -464\u00A0618,53 kr i föregående års vallkor"},
         "Fortsätt",
         true},
        {"an account the file lacks",
         {{"#IB 0 2960 -1500.00\r\n", ""}, {"#IB 0 2991 -20000.00", "#IB 0 2991 -21500.00"}},
         {"2960: 0,00 kr i filen, -1\u00A0500,00 kr i föregående års vallkor",
          "2991: -21\u00A0500,00 kr i filen, -20\u00A0000,00 kr i föregående års vallkor"},
         "Avbryt",
         false},
    };
    const QByteArray lastYear = ReadTestFile(ExampleSiePath());
    for (const auto& [what, changes, named, answer, imported] : cases) {
        SCOPED_TRACE(what);
        const QString sieFile = TestHome() + "2026.se";
        WriteTestFile(sieFile, NextYearFile(lastYear, changes));
        NewClosing run(data, {.folder = CompanyFolder(), .orgNumber = "559999-0016"});
        ASSERT_TRUE(run.Begin());
        ASSERT_TRUE(run.CarryOver("2025"));
        run.StoreBasicDataPeriods(CalendarYear(2026, "2026"));
        User().boxes.clear();
        if (!named.isEmpty())
            User().Answer(QString::fromUtf8(answer));
        EXPECT_EQ(run.ImportChart({sieFile, {}}, SieOrigin::ChosenFile), imported);
        if (named.isEmpty()) {
            EXPECT_EQ(Warnings(), 0) << User().Texts().join('|').toStdString();
        } else {
            ASSERT_EQ(Warnings(), 1) << User().Texts().join('|').toStdString();
            const QString text = User().LastText();
            EXPECT_TRUE(text.startsWith(Format(u"De ingående balanserna i SIE-filen stämmer inte med de utgående balanserna i "
                                               u"vallkoret '2025' på %d konton:\r\n\r\n",
                                               int(named.size()))))
                << text;
            for (const QString& line : named)
                EXPECT_TRUE(text.contains(line + "\r\n")) << text;
        }
        // Last year's closing balances stay those of the closing, whatever the file said.
        EXPECT_EQ(books.accounts.GetPreviousYearBalance(1910), 5000_kr);
        EXPECT_EQ(books.accounts.GetPreviousYearBalance(2960), -1500_kr);
        if (imported) {
            EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
            EXPECT_EQ(books.accounts.FindAccount(1220)->FGIBSALDO, 540000_kr);
            EXPECT_EQ(books.accounts.FindAccount(1229)->FGIBSALDO, -219000_kr);
        }
        run.Abandon();
    }
}

// A partnership's file of a year without vouchers, its results booked: last year's on the partner's equity (2010), this year's on
// 2019, and the withdrawals on 2013. Amounts in öre, by account: last year's opening and closing, this year's opening and closing.
QByteArray PartnershipFile(const QString& orgNumber, int year, const std::vector<std::tuple<int, qint64, qint64, qint64, qint64>>& balances,
                           const PerYear<qint64>& results)
{
    const auto kronor = [](qint64 ore) {
        return (ore < 0 ? "-" : "") + QByteArray::number(std::abs(ore) / 100) + "." +
               QByteArray::number(std::abs(ore) % 100).rightJustified(2, '0');
    };
    const QByteArray thisYear = QByteArray::number(year), lastYear = QByteArray::number(year - 1);
    QByteArray file = "#FLAGGA 0\r\n#PROGRAM \"Bokforaren\" \"1.0\"\r\n#FORMAT PC8\r\n#GEN " + thisYear +
                      "0201\r\n#SIETYP 4\r\n#FTYP HB\r\n#ORGNR " + orgNumber.toLatin1() +
                      "\r\n#FNAMN \"Halvkronans Verkstad HB\"\r\n#RAR 0 " + thisYear + "0101 " + thisYear + "1231\r\n#RAR -1 " + lastYear +
                      "0101 " + lastYear + "1231\r\n#KPTYP BAS2024\r\n";
    for (const auto& [account, name] : std::initializer_list<std::pair<int, const char*>>{{1930, "Bank"},
                                                                                          {2010, "Eget kapital"},
                                                                                          {2013, "Uttag"},
                                                                                          {2019, "Arets resultat"},
                                                                                          {2650, "Momsredovisning"},
                                                                                          {3041, "Forsaljning tjanster"},
                                                                                          {8999, "Arets resultat"}})
        file += "#KONTO " + QByteArray::number(account) + " \"" + name + "\"\r\n";
    for (const auto& [account, lastOpening, lastClosing, opening, closing] : balances) {
        const QByteArray number = QByteArray::number(account);
        file += "#IB -1 " + number + " " + kronor(lastOpening) + "\r\n#UB -1 " + number + " " + kronor(lastClosing) + "\r\n#IB 0 " +
                number + " " + kronor(opening) + "\r\n#UB 0 " + number + " " + kronor(closing) + "\r\n";
    }
    for (const auto& [back, result] : {std::pair{"0", results.current}, std::pair{"-1", results.previous}})
        file += QByteArray("#RES ") + back + " 3041 " + kronor(-result) + "\r\n#RES " + back + " 8999 " + kronor(result) + "\r\n";
    return file;
}

// The annual report's balance sheet as printed: each row's last two cells, this year's and last year's amount.
std::map<QString, QString> PrintedBalanceSheet(CBokfData& data)
{
    CRepVisitorPrint printout(data.GetReport(), data.statements);
    CPrintHandler job;
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    EXPECT_TRUE(job.Print());
    std::map<QString, QString> rows;
    for (const CMetaPage* page : job.GetPages().SelectPages({})) {
        const QStringList lines = TextLines(page->drawing);
        if (!lines.contains(u"Balansräkning"_s))
            continue;
        for (const QString& line : lines)
            if (const QStringList cells = line.split(u" | "_s); cells.size() >= 3)
                rows.emplace(cells.first(), cells[cells.size() - 2] + u" | "_s + cells.last());
    }
    return rows;
}

// Equity opens each year with what it closed with the year before, as the reports print it, and an amount prints the same krona in both
// of them and in both columns. The printed rows are rounded each by itself, half away from zero, and add up to the printed totals, so a
// side whose rows lose a krona between them takes it on one post: a post that loses half a krona, not the opening equity. A partnership
// of one partner, by hand: 90 000 at the start of 2024, 20 000 taken out in 2025, then earnings of 2024, 2025 and 30 000 in 2026;
// VAT owed (2650, "Övriga skulder") as 2025 and 2026 close. The reports print, this year | last year:
// - earnings of 9 999,80 and 50 000,70, VAT of 10 000,50: 2025 closes at 130 000,50 beside 10 000,50 of VAT, two halves on one side,
//   so that the VAT prints 10 000 and equity 130 001; in 2026 the opening equity must stay 130 001 and the VAT 10 000 again;
// - earnings of 9 999,60 and 50 000,60, VAT of 10 000,30: 2025's opening and result, each rounded up, close it at 130 001, where
//   130 000,20 rounds to 130 000; 2026 opens at 130 001 all the same.
// Both print the same, and in both reports the sides balance.
TEST_F(Lifecycle, OpensEachYearsEquityWithWhatTheReportClosedItWith)
{
    const struct {
        const char* what;
        qint64 earned2024, earned2025, vat;
    } cases[] = {{"two halves of a krona on one side", 999980, 5000070, 1000050},
                 {"rows that round up together", 999960, 5000060, 1000030}};
    const std::map<QString, QString> first = {{u"Eget kapital vid räkenskapsårets början"_s, u"100 000 | 90 000"_s},
                                              {u"Årets resultat"_s, u"50 001 | 10 000"_s},
                                              {u"Eget kapital vid räkenskapsårets slut"_s, u"130 001 | 100 000"_s},
                                              {u"SUMMA EGET KAPITAL OCH SKULDER"_s, u"140 001 | 100 000"_s}};
    const std::map<QString, QString> next = {{u"Eget kapital vid räkenskapsårets början"_s, u"130 001 | 100 000"_s},
                                             {u"Årets resultat"_s, u"30 000 | 50 001"_s},
                                             {u"Eget kapital vid räkenskapsårets slut"_s, u"160 001 | 130 001"_s},
                                             {u"SUMMA EGET KAPITAL OCH SKULDER"_s, u"170 001 | 140 001"_s}};
    const QString orgNumbers[] = {u"916452-7310"_s, u"916452-7328"_s, u"916452-7336"_s, u"916452-7344"_s};
    int company = 0;
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        for (const auto& [what, earned2024, earned2025, vat] : cases) {
            SCOPED_TRACE(std::string(rules == RuleSet::K2 ? "K2, " : "K3, ") + what);
            const qint64 opening2025 = 9000000 + earned2024, closing2025 = opening2025 - 2000000 + earned2025;
            const std::vector<std::tuple<int, qint64, qint64, qint64, qint64>> balances2025 = {
                {1930, 9000000, opening2025, opening2025, closing2025 + vat},
                {2010, -9000000, -9000000, -9000000, -opening2025},
                {2013, 0, 0, 0, 2000000},
                {2019, 0, -earned2024, -earned2024, -earned2025},
                {2650, 0, 0, 0, -vat}};
            const std::vector<std::tuple<int, qint64, qint64, qint64, qint64>> balances2026 = {
                {1930, opening2025, closing2025 + vat, closing2025 + vat, closing2025 + 3000000 + vat},
                {2010, -9000000, -opening2025, -opening2025, -closing2025},
                {2013, 0, 2000000, 2000000, 0},
                {2019, -earned2024, -earned2025, -earned2025, -3000000},
                {2650, 0, -vat, -vat, -vat}};
            const QString file2025 = TestHome() + "halvkronan2025.se", file2026 = TestHome() + "halvkronan2026.se";
            const QString& orgNumber = orgNumbers[company++];
            WriteTestFile(file2025, PartnershipFile(orgNumber, 2025, balances2025, {earned2025, earned2024}));
            WriteTestFile(file2026, PartnershipFile(orgNumber, 2026, balances2026, {3000000, earned2025}));
            const std::optional<NewClosingCompany> partnership =
                CreateCompany(dataFolder, orgNumber, {"Halvkronans Verkstad HB", CompanyType::Partnership});
            ASSERT_TRUE(partnership);

            NewClosing& created = BeginRun(partnership);
            books.closing.framework = rules;
            ASSERT_TRUE(created.ImportChart({file2025, file2025}, SieOrigin::ChosenFile));
            ASSERT_TRUE(created.Finish(year2025));
            ASSERT_TRUE(CreateDefaultReport(data.GetReport()));
            const std::map<QString, QString> printed = PrintedBalanceSheet(data);
            ASSERT_TRUE(data.SaveChanges());

            NewClosing nextRun(data, *partnership);
            ASSERT_TRUE(nextRun.Begin());
            ASSERT_TRUE(nextRun.CarryOver("2025"));
            nextRun.StoreBasicDataPeriods(CalendarYear(2026, "2026"));
            ASSERT_TRUE(nextRun.ImportChart({file2026, {}}, SieOrigin::ChosenFile));
            ASSERT_TRUE(nextRun.Finish(CalendarYear(2026, "2026")));
            EXPECT_EQ(Warnings(), 0) << User().Texts().join('|').toStdString();
            // The report comes along into the new year.
            ASSERT_TRUE(data.GetReport().GetDataDoc());
            const std::map<QString, QString> printedNext = PrintedBalanceSheet(data);

            const QString vatRow = rules == RuleSet::K2 ? u"Övriga skulder"_s : u"Övriga kortfristiga skulder"_s;
            for (const auto& [report, expected] : {std::pair{&printed, &first}, std::pair{&printedNext, &next}}) {
                for (const auto& [label, amounts] : *expected) {
                    const auto row = report->find(label);
                    ASSERT_NE(row, report->end()) << label.toStdString();
                    EXPECT_EQ(row->second, amounts) << label.toStdString();
                }
                EXPECT_EQ(report->at(u"SUMMA TILLGÅNGAR"_s), report->at(u"SUMMA EGET KAPITAL OCH SKULDER"_s));
            }
            EXPECT_EQ(printed.at(vatRow), u"10 000 | -"_s);
            EXPECT_EQ(printedNext.at(vatRow), u"10 000 | 10 000"_s);

            // A third year, earning 20 000: its last year's column prints 2026 as 2026's report did. Where 2026 opened at
            // 130 000,50 beside VAT of 10 000,50, the two halves of that column go on taking their krona on the VAT, not on the
            // opening equity.
            if (vat % 100 != 50)
                continue;
            const std::vector<std::tuple<int, qint64, qint64, qint64, qint64>> balances2027 = {
                {1930, closing2025 + vat, closing2025 + 3000000 + vat, closing2025 + 3000000 + vat, closing2025 + 5000000 + vat},
                {2010, -opening2025, -closing2025, -closing2025, -closing2025 - 3000000},
                {2013, 2000000, 0, 0, 0},
                {2019, -earned2025, -3000000, -3000000, -2000000},
                {2650, -vat, -vat, -vat, -vat}};
            const QString file2027 = TestHome() + "halvkronan2027.se";
            WriteTestFile(file2027, PartnershipFile(orgNumber, 2027, balances2027, {2000000, 3000000}));
            ASSERT_TRUE(data.SaveChanges());
            NewClosing thirdRun(data, *partnership);
            ASSERT_TRUE(thirdRun.Begin());
            ASSERT_TRUE(thirdRun.CarryOver("2026"));
            thirdRun.StoreBasicDataPeriods(CalendarYear(2027, "2027"));
            ASSERT_TRUE(thirdRun.ImportChart({file2027, {}}, SieOrigin::ChosenFile));
            ASSERT_TRUE(thirdRun.Finish(CalendarYear(2027, "2027")));
            const std::map<QString, QString> printedThird = PrintedBalanceSheet(data);
            EXPECT_EQ(printedThird.at(u"Eget kapital vid räkenskapsårets början"_s), u"160 001 | 130 001"_s);
            EXPECT_EQ(printedThird.at(u"Eget kapital vid räkenskapsårets slut"_s), u"180 001 | 160 001"_s);
            EXPECT_EQ(printedThird.at(vatRow), u"10 000 | 10 000"_s);
            EXPECT_EQ(printedThird.at(u"SUMMA TILLGÅNGAR"_s), printedThird.at(u"SUMMA EGET KAPITAL OCH SKULDER"_s));
        }
    }
}

// The whole printed report, its table rows as cells joined by " | ", page after page.
QStringList PrintedReportRows(CBokfData& data)
{
    CRepVisitorPrint printout(data.GetReport(), data.statements);
    CPrintHandler job;
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    EXPECT_TRUE(job.Print());
    QStringList rows;
    for (const CMetaPage* page : job.GetPages().SelectPages({}))
        rows << TextLines(page->drawing);
    return rows;
}

// A SIE file's closing balances and results of a year ("0" this year, "-1" the one before), by account.
std::map<int, CNum2> SieYearEnd(const QString& path, const QString& year)
{
    std::map<int, CNum2> amounts;
    for (const QString& line : QString::fromLatin1(ReadTestFile(path)).split(u'\n')) {
        const QStringList fields = line.trimmed().split(u' ');
        if (fields.size() >= 4 && (fields[0] == u"#UB" || fields[0] == u"#RES") && fields[1] == year)
            amounts[fields[2].toInt()] = CNum2::FromText(fields[3], u'.');
    }
    return amounts;
}

// Real books closed through the guide in thousands, millions or euro, with the year-end entries that the next year's file opens after, then
// carried over into the next year with that file. Each statement, note and the cash flow prints last year's column as the first
// year's report printed that year, the multi-year overview gives that year's figures as it did, and the changes in equity open where
// they closed; a row is matched by its text and its place among the rows of that text, so that a rounding difference taken on
// another row than last time shows.
class CarriedOverReport : public Lifecycle {
protected:
    struct Company {
        QString file, name, orgNumber;
        RuleSet rules;
        AmountUnit unit;
    };

    void BookYearEnd(const QString& firstFile, const QString& nextFile)
    {
        const std::map<int, CNum2> before = SieYearEnd(firstFile, u"0"_s), after = SieYearEnd(nextFile, u"-1"_s);
        CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
        std::set<int> accounts;
        for (const auto& amounts : {before, after})
            for (const auto& [account, amount] : amounts)
                accounts.insert(account);
        for (const int account : accounts) {
            const CNum2 change =
                (after.contains(account) ? after.at(account) : CNum2()) - (before.contains(account) ? before.at(account) : CNum2());
            if (change.IsZero())
                continue;
            // The year's result is booked on 2099 against 8999, its result account.
            for (const auto& [booked, amount] :
                 {std::pair(account, change), std::pair(account == 2099 ? 8999 : 0, CNum2NegatedKeepEmpty(change))}) {
                if (booked == 0)
                    continue;
                CTransRad row;
                row.account = booked;
                row.voucherNumber = transaction.number;
                row.SetAmount(amount);
                transaction.rows.push_back(row);
            }
        }
        books.transactions.RecalculateAll();
        NotifyAccountsChanged(books, CollectTransactionAccounts(transaction));
        RefreshAfterTransactionChange(books);
    }

    void ExpectLastYearAsPrinted(const Company& company)
    {
        const QString firstFile = SourceFolder() + u"/tools/walkthrough/foreign/"_s + company.file + u".se"_s;
        const QString nextFile = SourceFolder() + u"/tools/walkthrough/foreign/next-year/"_s + company.file + u"_2026.se"_s;
        const std::optional<NewClosingCompany> created =
            CreateCompany(dataFolder, company.orgNumber, {company.name, CompanyType::LimitedCompany});
        ASSERT_TRUE(created);
        NewClosing& first = BeginRun(created);
        books.closing.framework = company.rules;
        ASSERT_TRUE(first.ImportChart({firstFile, {}}, SieOrigin::ChosenFile));
        ASSERT_TRUE(first.Finish(year2025));
        BookYearEnd(firstFile, nextFile);
        books.closing.largerCompany = company.rules == RuleSet::K3 ? 1 : 0;
        books.closing.amountUnit = books.closing.overviewUnit = company.unit;
        ASSERT_TRUE(CreateDefaultReport(data.GetReport()));
        const QStringList printed = PrintedReportRows(data);
        books.closing.SetModified();
        ASSERT_TRUE(data.SaveChanges());

        NewClosing next(data, *created);
        ASSERT_TRUE(next.Begin());
        ASSERT_TRUE(next.CarryOver(u"2025"_s));
        next.StoreBasicDataPeriods(CalendarYear(2026, u"2026"_s));
        ASSERT_TRUE(next.ImportChart({nextFile, {}}, SieOrigin::ChosenFile)) << User().Texts().join(u" | ").toStdString();
        ASSERT_TRUE(next.Finish(CalendarYear(2026, u"2026"_s)));
        ASSERT_EQ(books.closing.amountUnit, company.unit);
        const QStringList printedNext = PrintedReportRows(data);

        // Each row's cells, by its text and its place among the rows of that text; of the changes in equity only the years' ends.
        using Rows = std::map<std::pair<QString, int>, QStringList>;
        const auto rowsOf = [](const QStringList& lines) {
            Rows rows;
            std::map<QString, int> seen;
            bool equity = false;
            for (const QString& line : lines) {
                QStringList cells = line.split(u" | "_s);
                equity = (equity || cells.first() == u"Förändringar i eget kapital") && cells.first() != u"Resultatdisposition";
                if (cells.size() < 3 || cells.first().isEmpty() || (equity && !cells.first().startsWith(u"Belopp vid årets")))
                    continue;
                const QString text = cells.takeFirst();
                // An amount that rounds to nothing is no figure of its own, whether it shows as 0 or as a dash.
                std::ranges::replace(cells, u"0"_s, u"-"_s);
                rows.emplace(std::pair(text, seen[text]++), cells);
            }
            return rows;
        };
        const Rows before = rowsOf(printed), after = rowsOf(printedNext);
        static const QRegularExpression amount(u"^(-?\\d{1,3}( \\d{3})*|-)$"_s);
        int compared = 0;
        for (const auto& [key, cells] : after) {
            const bool opening = key.first == u"Belopp vid årets ingång";
            const auto found = before.find(opening ? std::pair(u"Belopp vid årets utgång"_s, key.second) : key);
            if (found == before.end() || key.first == u"Belopp vid årets utgång" || !amount.match(cells.last()).hasMatch())
                continue;
            const QStringList& then = found->second;
            SCOPED_TRACE(key.first.toStdString());
            if (opening) {
                EXPECT_EQ(cells, then);
            } else if (cells.size() == then.size() + 1) {
                EXPECT_EQ(cells.mid(1), then) << "the multi-year overview";
            } else if (cells.size() == then.size()) {
                EXPECT_EQ(cells.last(), then[then.size() - 2]);
            }
            ++compared;
        }
        EXPECT_GT(compared, 60) << printedNext.join(u'\n').toStdString();
    }
};

TEST_F(CarriedOverReport, PrintsAWholesalersLastYearInThousandsAsItsFirstReportDid)
{
    ExpectLastYearAsPrinted(
        {u"Vänerns_Livsmedelsgrossist_AB"_s, u"Vänerns Livsmedelsgrossist AB"_s, u"556812-3474"_s, RuleSet::K3, AmountUnit::Tkr});
}

TEST_F(CarriedOverReport, PrintsAWholesalersLastYearInMillionsAsItsFirstReportDid)
{
    ExpectLastYearAsPrinted(
        {u"Vänerns_Livsmedelsgrossist_AB"_s, u"Vänerns Livsmedelsgrossist AB"_s, u"556812-3474"_s, RuleSet::K3, AmountUnit::Mkr});
}

TEST_F(CarriedOverReport, PrintsAManufacturersLastYearInThousandsAsItsFirstReportDid)
{
    ExpectLastYearAsPrinted(
        {u"Brattåsens_Plastindustri_AB"_s, u"Brattåsens Plastindustri AB"_s, u"556734-2182"_s, RuleSet::K2, AmountUnit::Tkr});
}

// The manufacturer in hundreds of euro: the income statement printed 2024's result after financial items as 32 723 (its rows each
// rounded), where 3 272 356 by itself rounds to 32 724. The next year's overview gives 2024 as that report did.
TEST_F(CarriedOverReport, PrintsAManufacturersLastYearInHundredsOfEuroAsItsFirstReportDid)
{
    ExpectLastYearAsPrinted(
        {u"Brattåsens_Plastindustri_AB"_s, u"Brattåsens Plastindustri AB"_s, u"556734-2182"_s, RuleSet::K2, AmountUnit::HundredEuro});
}

// K3 keeps thousands of euro into the next year.
TEST_F(CarriedOverReport, PrintsAWholesalersLastYearInThousandsOfEuroAsItsFirstReportDid)
{
    ExpectLastYearAsPrinted(
        {u"Vänerns_Livsmedelsgrossist_AB"_s, u"Vänerns Livsmedelsgrossist AB"_s, u"556812-3474"_s, RuleSet::K3, AmountUnit::ThousandEuro});
}

// A sole trader's bookkeeping that moved last year's withdrawals and result into the owner's equity at the opening (a painter's broken
// year: 2010 opens at -110 000 where last year closed it at -80 000, beside 180 000 taken out on 2013 and 210 000 earned). The first
// Årsbokslut prints the year as the file opened it, by hand: 110 000 at the start, 250 000 taken out and 20 000 put in, 299 750 earned
// once the counted cash is 250 short. The next year's report prints that year in its last year's column as the first report did, and
// both balance.
TEST_F(Lifecycle, CarriesASoleTradersOpeningEquityAsTheFirstReportPrintedIt)
{
    const auto brokenYear = [](int endYear, const QString& name) {
        BasicData basics{.name = name};
        for (int back = 0; back < 4; ++back)
            basics.years[back] = {CPDate(endYear - back - 1, 7, 1), CPDate::Unset(), CPDate(endYear - back, 6, 30)};
        return basics;
    };
    const std::optional<NewClosingCompany> owner = CreateCompany(dataFolder, "800412-1235", {"Åsa Öberg Måleri", CompanyType::SoleTrader});
    ASSERT_TRUE(owner);
    const BasicData first = brokenYear(2025, u"2025-06-30"_s);
    const QString sieFile = SourceFolder() + u"/tools/walkthrough/foreign/Enskild_firma_brutet_år.se"_s;
    {
        NewClosing created(data, *owner);
        ASSERT_TRUE(created.Begin());
        created.StoreBasicDataPeriods(first);
        ASSERT_TRUE(created.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile));
        ASSERT_TRUE(created.Finish(first));
    }
    // The counted cash, and the year's result booked on the owner's account, as the closing's own transactions would.
    books.accounts.FindAccount(1910)->BOKSALDO = 4950_kr;
    books.accounts.FindAccount(5010)->BOKSALDO = 48250_kr;
    books.accounts.FindOrAddAccount(2019).BOKSALDO = -299750_kr;
    books.accounts.FindOrAddAccount(8999).BOKSALDO = 299750_kr;
    books.accounts.InvalidateResults();
    ASSERT_TRUE(CreateDefaultReport(data.GetReport()));
    const std::map<QString, QString> printed = PrintedBalanceSheet(data);
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());

    NewClosing nextRun(data, *owner);
    ASSERT_TRUE(nextRun.Begin());
    ASSERT_TRUE(nextRun.CarryOver(u"2025-06-30"_s));
    const BasicData next = brokenYear(2026, u"2026-06-30"_s);
    nextRun.StoreBasicDataPeriods(next);
    ASSERT_TRUE(nextRun.Finish(next));
    ASSERT_TRUE(data.GetReport().GetDataDoc());
    const std::map<QString, QString> printedNext = PrintedBalanceSheet(data);

    const std::pair<QString, QString> equity[] = {{u"Eget kapital vid räkenskapsårets början"_s, u"110 000"_s},
                                                  {u"Insättningar och uttag under året"_s, u"-230 000"_s},
                                                  {u"Årets resultat"_s, u"299 750"_s},
                                                  {u"Eget kapital vid räkenskapsårets slut"_s, u"179 750"_s},
                                                  {u"SUMMA EGET KAPITAL OCH SKULDER"_s, u"204 750"_s}};
    for (const auto& [label, amount] : equity) {
        ASSERT_TRUE(printed.contains(label) && printedNext.contains(label)) << label.toStdString();
        EXPECT_TRUE(printed.at(label).startsWith(amount + u" | "_s)) << label.toStdString() << ": " << printed.at(label).toStdString();
        EXPECT_TRUE(printedNext.at(label).endsWith(u" | "_s + amount))
            << label.toStdString() << ": " << printedNext.at(label).toStdString();
    }
    for (const auto* report : {&printed, &printedNext})
        EXPECT_EQ(report->at(u"SUMMA TILLGÅNGAR"_s), report->at(u"SUMMA EGET KAPITAL OCH SKULDER"_s));
}

TEST_F(Lifecycle, ExportsBalancesThatImportToTheSameAmounts)
{
    CreateExample2025();
    const QString exported = TestHome() + "export.se";
    User().Pick(exported);
    ASSERT_TRUE(ExportSieFile(data, SieExportCommand::Balances));
    EXPECT_EQ(User().LastText(),
              "Export av SIE, kontoplan med saldo är klar.\n\nFilen: " + exported + "\nKontoplan och saldon, inga verifikationer.");
    EXPECT_EQ(User().fileRequests.back().fileName, "Vallkor.se");
    EXPECT_EQ(AppendPathWithSlash(User().fileRequests.back().folder), data.books.settings.GetDocumentsFolder());
    std::map<int, std::pair<CNum2, CNum2>> balances;
    for (const CKonto& account : books.accounts.All())
        balances[account.KONTONR] = {account.BOKSALDO, account.FGSALDO};

    NewClosing& run = BeginRun(CreateCompany(dataFolder, "556677-8899", {"Kopian AB", CompanyType::LimitedCompany}));
    ASSERT_TRUE(run.ImportChart({exported, {}}, SieOrigin::ChosenFile));
    ASSERT_TRUE(run.Finish(year2025));

    std::map<int, std::pair<CNum2, CNum2>> imported;
    for (const CKonto& account : books.accounts.All())
        imported[account.KONTONR] = {account.BOKSALDO, account.FGSALDO};
    EXPECT_EQ(imported, balances);
    EXPECT_EQ(StatementAmount(data, StatementKind::IncomeStatement, "Årets resultat"), 464618.53_kr);
}

// Earlier versions could store a closing transaction without a date. Its voucher goes out on the balance date, as a new one is dated,
// so that the file reads; the closing keeps it as stored.
TEST_F(Lifecycle, ExportsAClosingTransactionStoredWithoutADateOnTheBalanceDate)
{
    CreateExample2025();
    CTrans& stored = books.transactions.AddTransaction(books.closing.voucherSeries);
    stored.text = "Kassadifferens";
    for (const auto& [account, amount] : {std::pair(6570, CNum2(250)), std::pair(1930, CNum2(-250))}) {
        CTransRad row;
        row.account = account;
        row.voucherNumber = stored.number;
        row.SetAmount(amount);
        stored.rows.push_back(row);
    }
    stored.date.SetEmpty();
    books.transactions.RecalculateAll();
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    data.ResetData();
    ASSERT_TRUE(Open(2025).IsOpened());
    const auto undated = [&] {
        return std::ranges::count_if(books.transactions.All(), [](const CTrans& transaction) { return !transaction.date.HasDate(); });
    };
    ASSERT_EQ(undated(), 1);

    for (const SieExportCommand command : {SieExportCommand::BookkeepingOrders, SieExportCommand::BalancesAndVouchers}) {
        const QString exported = TestHome() + "export.si";
        User().Pick(exported);
        if (command == SieExportCommand::BookkeepingOrders)
            User().Answer(u"Nej"); // marked as exported
        ASSERT_TRUE(ExportSieFile(data, command));
        EXPECT_TRUE(
            DecodeText(ReadTestFile(exported), CodePage::Oem437).replace(u"\r\n"_s, u"|"_s).contains(u" 20251231 \"Kassadifferens\"|"));
        EXPECT_TRUE(ReadBackVouchers(books, exported).contains(u"Kassadifferens | 6570 250,00 | 1930 -250,00"_s))
            << ReadBackVouchers(books, exported).join(u'\n').toStdString();
    }
    EXPECT_EQ(undated(), 1);
}

TEST_F(Lifecycle, TakesAChartEnteredByHandAndSavesItsMappingTable)
{
    NewClosing& run = BeginRun(CreateExampleCompany());
    books.closing.chartVersion = ChartType::EuBas;

    ASSERT_TRUE(run.StartManualChart(true));
    EXPECT_GT(books.accounts.GetCount(), 100);
    EXPECT_TRUE(books.accounts.AccountExists(1930));
    EXPECT_FALSE(run.HasUnmappedAccounts());
    ASSERT_TRUE(run.SaveMappingTableFile());
    EXPECT_TRUE(FileExists(run.createdMappingFile)) << run.createdMappingFile.toStdString();
    ASSERT_TRUE(run.StartManualChart(false));
    EXPECT_EQ(books.accounts.GetCount(), 0);
    EXPECT_TRUE(run.Finish(year2025));
    EXPECT_TRUE(run.IsSaved());
    EXPECT_EQ(Warnings(), 0) << User().Texts().join('|').toStdString();
}

TEST_F(Lifecycle, TakesTheFilesThatTheBureauProductStored)
{
    CreateExample2025();
    const QString sieFolder = books.settings.GetSieFolder(SieFolder::FromSetting);
    // The bureau's table maps the bank account elsewhere than a proposal would.
    books.accounts.FindAccount(1930)->BASKONTO = 1940;
    MappingTable table(books, data.GetMappingTable());
    table.LoadRows();
    const QString mappingXml = table.BuildMappingXml(CPDate(2026, 3, 16));
    WriteTestFile(sieFolder + "Bjorkangen.se", ReadTestFile(ExampleSiePath()));

    NewClosing& run = BeginRun(CreateCompany(dataFolder, "556677-8899", {"Kopian AB", CompanyType::LimitedCompany}));
    User().boxes.clear();
    EXPECT_FALSE(run.ImportBureauFiles());
    EXPECT_TRUE(User().LastText().startsWith(u"Ingen data till räkenskapsår 2025-01-01 - 2025-12-31 hittades i"));

    WriteTestFile(sieFolder + "Kopplingstabell_20250101-20251231.IKT", mappingXml.toUtf8());
    ASSERT_TRUE(run.ImportBureauFiles());
    EXPECT_EQ(books.accounts.GetCount(), 94);
    EXPECT_FALSE(run.HasUnmappedAccounts());
    EXPECT_EQ(books.accounts.GetBaseAccount(1930), 1940);
    EXPECT_FALSE(run.createdMappingFile.isEmpty());
    EXPECT_TRUE(run.Finish(year2025));
}

TEST_F(Lifecycle, UnderTheBureauProductANewClosingTakesTheClientsBookkeepingProgram)
{
    const std::optional<NewClosingCompany> company = CreateExampleCompany();
    books.startData.startMode = books.company.startMode = StartMode::Bureau;
    books.startData.BokforingDir = books.company.BokforingDir = QStringLiteral("/byrå/klient/Pallas");
    BeginRun(company);
    EXPECT_EQ(books.closing.accountingProgram, AccountingProgram::Pallas);
}

TEST_F(Lifecycle, WarnsWhenTheFinishedClosingCannotBeSaved)
{
    NewClosing& run = BeginRun(CreateExampleCompany());
    ASSERT_TRUE(run.ImportChart({ExampleSiePath(), {}}, SieOrigin::ChosenFile));
    SetFileFaultHook([](FileStep step, const QString& target) { return step == FileStep::Rename && target.endsWith(u"BlkData.bin"); });
    EXPECT_TRUE(run.Finish(year2025));
    SetFileFaultHook({});

    EXPECT_FALSE(run.IsSaved());
    EXPECT_EQ(User().LastText(), "Kan ej skapa vallkor!");
    // The closing stays open in its folder, to be saved again.
    EXPECT_TRUE(books.closing.isOpen);
    EXPECT_TRUE(data.IsModified());
    EXPECT_TRUE(IsExistingFolder(ClosingFolder(2025)));
    EXPECT_TRUE(data.SaveChanges());
}

TEST_F(Lifecycle, AutosaveKeepsTheModifiedMarkWhenTheSaveFails)
{
    CreateExample2025();
    books.closing.SetModified();
    SetFileFaultHook([](FileStep step, const QString& target) { return step == FileStep::Rename && target.endsWith(u"BlkData.bin"); });
    AutoSave(data);
    SetFileFaultHook({});
    EXPECT_TRUE(data.IsModified());

    AutoSave(data);
    EXPECT_FALSE(data.IsModified());
}

// "Ny" on the closing transactions' page puts a transaction into the closing at once; until the page saves it, it has no rows, and an
// autosave meanwhile, or a program ended before the page let it go, must not leave it in the closing as an empty A3.
TEST_F(Lifecycle, SavesNoClosingTransactionThatWasBegunAndNeverSaved)
{
    CreateExample2025();
    const int saved = books.transactions.GetCount();
    CTrans& begun = books.transactions.AddTransaction(books.closing.voucherSeries);
    const int number = begun.number;
    books.closing.SetModified();
    AutoSave(data);
    ASSERT_FALSE(data.IsModified());
    ASSERT_TRUE(Open(2025).IsOpened());
    EXPECT_EQ(books.transactions.GetCount(), saved);
    // The next "Ny" takes the number again.
    EXPECT_EQ(books.transactions.AddTransaction(books.closing.voucherSeries).number, number);
}

} // namespace

TEST_F(Lifecycle, LinksTheShareCapitalAppendixAgainWhenTheCarriedClosingChangesItsSubmission)
{
    CreateExample2025();
    const StatementRow* shareCapital = data.statements.balanceSheet.FindRowByText(u"Aktiekapital");
    ASSERT_TRUE(shareCapital);
    const int shareCapitalRow = shareCapital->id;
    CBilageNodeInfo* appendix = data.appendixTree.FindAppendixNodeForTemplateLine(shareCapitalRow);
    ASSERT_TRUE(appendix);
    // Its heading holds the share count, and it has lost its row.
    appendix->text = "Aktiekapital (1 000 aktier)";
    appendix->ClearRowIds();
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());

    for (const bool digital : {false, true}) {
        data.ResetData();
        NewClosing carried(data, {.folder = CompanyFolder(), .orgNumber = "559999-0016"});
        ASSERT_TRUE(carried.Begin());
        ASSERT_TRUE(carried.CarryOver("2025"));
        ASSERT_FALSE(carried.GetPrevious()->digitalSubmission);
        BasicData basics = CalendarYear(2026, digital ? "2026d" : "2026p");
        basics.recreateStatements = true;
        carried.StoreBasicDataPeriods(basics);
        books.closing.SetDigitalClosing(digital);
        ASSERT_TRUE(carried.Finish(basics)) << digital;
        const CBilageNodeInfo* linked = data.appendixTree.FindAppendixNodeForTemplateLine(shareCapitalRow);
        EXPECT_EQ(linked && linked->text.startsWith(u"Aktiekapital ("), digital) << digital;
    }
}

// The nearest earlier year's file is taken when this year has none, whatever the letter case of its name.
TEST_F(Lifecycle, MapsTheAccountsAsTheCompanysLatestSavedMappingTable)
{
    const QString folder = books.settings.GetMappingTableFolder();
    const auto saved = [](int baseOfBank) {
        return QString("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting><Accounts chartOfAccountsType='EUBAS'><Account>"
                       "<Id>1930</Id><Name>Bank</Name><BaseId>%1</BaseId></Account></Accounts></Accounting>")
            .arg(baseOfBank)
            .toLatin1();
    };
    WriteTestFile(folder + "kopplingstabell_559999-0016_20220101-20221231.ikt", saved(1940));
    WriteTestFile(folder + "Kopplingstabell_559999-0016_20230101-20231231.IKT", saved(1950));
    WriteTestFile(folder + "Kopplingstabell_556677-8899_20240101-20241231.IKT", saved(1960));

    // Each run is abandoned, which takes its new company away with it.
    for (const auto& [kept, base] : {std::pair(true, 1950), std::pair(false, 1940)}) {
        if (!kept) {
            ASSERT_TRUE(QFile::remove(folder + "Kopplingstabell_559999-0016_20230101-20231231.IKT"));
        }
        ASSERT_TRUE(BeginRun(CreateExampleCompany()).ImportChart({ExampleSiePath(), ExampleSiePath()}, SieOrigin::ChosenFile));
        EXPECT_EQ(books.accounts.GetBaseAccount(1930), base);
        run->Abandon();
        run.reset();
    }
}
