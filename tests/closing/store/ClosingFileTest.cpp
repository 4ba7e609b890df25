#include "StandInForms.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/fixtures/Section.h"
#include "closing/store/ClosingFields.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace {

const QStringList savedFiles{"BlkData.bin", "Br.bin", "Rr.bin", "fn.bin", "Kb.bin", "FgIb.bin"};
constexpr int versionOffset = 6;
constexpr int modeOffset = 10;

class ClosingFile : public testing::Test {
protected:
    ~ClosingFile() override { SetFileFaultHook({}); }

    QByteArray Bytes(QStringView name = closingDataFileName) const { return ReadTestFile(data.BinPath(name)); }
    QByteArrayList AllBytes() const
    {
        QByteArrayList all;
        for (const QString& name : savedFiles)
            all.append(Bytes(name));
        return all;
    }
    void Patch(int offset, int value)
    {
        WriteTestFile(data.BinPath(closingDataFileName), Bytes().replace(offset, sizeof value, Section().Ints({value}).bytes));
    }
    static void FailAt(FileStep failing, const QString& name)
    {
        SetFileFaultHook([=](FileStep step, const QString& target) { return step == failing && target.endsWith('/' + name); });
    }
    // Something in every section of the file.
    void Fill()
    {
        data.AddAppendix(StandInForm::kind, 1930).Num(StandInForm::amount) = 1250.75_kr;
        // One that was saved: a transaction begun and never saved is not written.
        data.books.transactions.AddTransaction("A").comment = QStringLiteral("Periodisering");
        for (ActionList* list :
             std::initializer_list<ActionList*>{&books.appendixActions, &books.generalActions, &books.annualReportActions})
            list->AddPost().text = u"Stäm av";
        data.doneMarks.append({40, CPDate(2026, 2, 3), "AB", "1930"});
        data.controlBalance.SetControlBalanceAdjustment(41, -12000);
        data.blocks.AddRecentAppendix({StandInForm::kind, 0});
        books.accounts.FindAccount(1220)->FGIBSALDO = 480000.50_kr;
        books.accounts.FindAccount(3011)->FGIBSALDO = CNum2();
        books.accounts.FindAccount(1930)->FGIBSALDO.SetEmpty();
        books.accounts.FindAccount(1930)->IBSALDO = 1000.25_kr;
        books.accounts.FindAccount(1220)->IBSALDO.SetEmpty();
        books.closing.vouchersNotImported = 3;
    }

    StandInForms forms;
    ExampleClosing data;
    Books& books = data.books;
};

} // namespace

TEST(ClosingFields, StandInTheOrderOfTheFormat)
{
    ClosingSettings closing;
    Section expected;
    const auto text = [&](auto& field, const QString& value) {
        field = value;
        expected.Texts({value});
    };
    auto dates = [&, day = 0](std::initializer_list<CPDate*> fields) mutable {
        for (CPDate* field : fields) {
            field->SetDate(2025, 1, 10 + day);
            expected.Texts({"2025-01-" + QString::number(10 + day++)});
        }
    };
    auto numbers = [&, next = 100](auto&... fields) mutable {
        ((fields = std::remove_reference_t<decltype(fields)>(next), expected.Ints({next++})), ...);
    };
    auto& y = closing.years;
    expected.Texts({"", "#", ""}); // name, no date, empty date
    text(closing.auditNoteDeviationText, "avvikelse");
    dates({&y[0].start, &y[0].periodEnd, &y[1].start, &y[1].periodEnd, &y[2].start, &y[2].periodEnd, &y[3].start, &y[3].periodEnd});
    closing.electronicReportAlternatives = true;
    expected.Ints({0, 1});
    text(closing.rrHeadingSuffix, "i år");
    text(closing.rrHeadingSuffixPrev, "i fjol");
    closing.annualReportInEnglish = 1;
    expected.Ints({2, 0, 1, 0});
    dates({&y[0].end, &y[1].end, &y[2].end, &y[3].end});
    numbers(closing.closingKind, closing.legalBasis, closing.chartVersion);
    text(closing.sieSources, "a.se\tb.se");
    expected.Texts({"A"}).Ints({1, 1}).Texts({"BE"});
    numbers(closing.unbookedStartNumber, closing.usesCostCentres, closing.usesProjects, closing.usesEmployees, closing.usesSubAccounts,
            closing.mainAppendicesNumbered);
    RoundingRows &now = closing.roundingRows, &before = closing.roundingRowsPrev;
    numbers(now.assets, now.equityAndLiabilities, now.incomeStatement, before.assets, before.incomeStatement, before.equityAndLiabilities);
    numbers(closing.spareSetting1, closing.spareSetting2, closing.amountUnit, closing.dispositionUnit, closing.overviewUnit,
            closing.overviewPlacement, closing.functionTemplateIndex);
    expected.Ints({24});
    for (int row = 0; row < 24; ++row)
        expected.Texts({"", ""}).Ints({0});
    for (FunctionRow& row : closing.functionRows)
        text(row.Text, "rad");
    text(closing.linkRefText, "mall");
    closing.linkRefFlag = true;
    closing.groupParent = 1;
    expected.Ints({1, 0, 0, 1, 0});
    numbers(closing.reportKind, closing.auditorChoice, closing.hasAuditor);
    text(closing.auditFirmName, "Byrån");
    numbers(closing.closingLocked, closing.annualReportLocked);
    for (CDString* field : {&closing.extraText1, &closing.extraText2, &closing.actionsNote1, &closing.actionsNote2})
        text(*field, QString::number(expected.bytes.size()));
    closing.appendixTreeFlags = {true, false, true, true};
    expected.Texts({"Bruttovinst\tBruttoförlust", "Gross profit\tGross loss"}).Ints({1, 0, 1});
    dates({&closing.mappingTableDate});
    numbers(closing.incomeStatementType, closing.accountingProgram, closing.balanceSheetType, closing.checkPageSelection);
    EventStamps& stamps = closing.eventStamps;
    text(stamps.closingLocked.who, "AB");
    expected.Texts(QStringList(12));
    text(stamps.closingSent.when, "igår");
    text(stamps.single, "ensam");
    text(closing.linkedCompanyPath, "ftg");
    expected.Texts({"xx aktier", "", "", ""});
    text(stamps.further2.when, "sist");
    closing.newYearDone = closing.digitalSubmission = true;
    expected.Ints({1, 0, 1}).Texts({"", ""});
    text(closing.submissionResult3, "CD");
    closing.recentAppendices = {{7, 0}, {2, 1}};
    expected.Ints({-1, -1, -1, -1, -1, -1, 2, 1, 7, 0});

    const auto written = [](ClosingSettings& settings) {
        return Section::WrittenBy([&](CPCacheFile& file) {
                   file.SetFormatVersion(currentFormatVersion);
                   FieldWriter fields(file);
                   TransferFields(fields, settings);
                   return true;
               })
            ->bytes;
    };
    EXPECT_EQ(written(closing), expected.bytes);

    ClosingSettings read;
    EXPECT_TRUE(expected.ReadBy(currentFormatVersion, [&](CPCacheFile& file) {
        FieldReader fields(file);
        TransferFields(fields, read);
        return file.GetBytesLeft() == 0 && !file.HasReadPastEnd();
    }));
    EXPECT_EQ(written(read), expected.bytes);
}

TEST_F(ClosingFile, OpensWithWhatWasSaved)
{
    Fill();
    ASSERT_TRUE(data.SaveChanges());
    EXPECT_EQ(Bytes().left(14), Section().Texts({"QVD"}).Ints({197, 1}).bytes);
    EXPECT_EQ(User().Texts(), QStringList());
    int notices = 0;
    data.ResetData();
    QObject receiver;
    QObject::connect(&books.notices, &BooksNotices::BalancesChanged, &receiver, [&] { notices += books.closing.isOpen; });

    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(data.IsModified());
    EXPECT_EQ(books.closing.closingName.GetText(), "2025");
    EXPECT_EQ(books.closing.GetCompanyName(), "Björkängens Cykel AB");
    EXPECT_EQ(books.company.KundTyp, CompanyType::LimitedCompany);
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
    EXPECT_EQ(books.importedVouchers.GetCount(), 200);
    EXPECT_EQ(books.transactions.GetCount(), 1);
    EXPECT_EQ(data.doneMarks.value(0).doneDate.ToString(), "2026-02-03");
    EXPECT_EQ(data.controlBalance.GetControlBalanceAdjustment(41), CNum2(-12000));
    // Last year's opening balances lie beside the data file, whose format stays as other versions read it; a known zero stays known.
    EXPECT_EQ(books.accounts.FindAccount(1220)->FGIBSALDO, 480000.50_kr);
    EXPECT_EQ(books.accounts.FindAccount(3011)->FGIBSALDO.ToText(), "0,00");
    EXPECT_TRUE(books.accounts.FindAccount(1930)->FGIBSALDO.IsEmpty());
    const QByteArray openings = Bytes(u"FgIb.bin");
    EXPECT_TRUE(openings.startsWith("#VERSION 0\n") && openings.endsWith("\n#FILSLUT\n"));
    EXPECT_TRUE(openings.contains("\n#FGIB 1220 480000.50\n") && openings.contains("\n#FGIB 3011 0.00\n"));
    EXPECT_FALSE(openings.contains("#FGIB 1930 "));
    // So do what the closing check holds the import to: the file's opening balance, and the vouchers that it left out.
    EXPECT_EQ(books.accounts.FindAccount(1930)->IBSALDO, 1000.25_kr);
    EXPECT_TRUE(books.accounts.FindAccount(1220)->IBSALDO.IsEmpty());
    EXPECT_EQ(books.closing.vouchersNotImported, 3);
    EXPECT_EQ(data.blocks.GetRecentAppendix(0), (BlockRef{StandInForm::kind, 0}));
    data.statements.CalculateAmounts();
    EXPECT_EQ(data.statements.balanceSheet.FindAssetTotalRow()->amount.current, 3136369.67_kr);

    const CBlkData2* block = data.blocks.FirstBlockOfKind(StandInForm::kind);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetBlockTotal(), 1250.75_kr);
    EXPECT_EQ(block->GetAppendixNumberText(), "1.1");
    EXPECT_EQ(block->GetLinkedBlock(), data.appendixTree.GetParent(data.appendixTree.FindNode(*block))->GetBlock());
}

TEST_F(ClosingFile, SavesTheSameBytesAfterOpening)
{
    // Opening sets these as they are here.
    books.closing.reportTypeChosen = true;
    for (FiscalYear& year : std::span(books.closing.years).last(2))
        year.start = year.end = CDDate();
    Fill();
    ASSERT_TRUE(data.Save());
    const QByteArrayList first = AllBytes();
    ASSERT_TRUE(data.Reopen().IsOpened());
    ASSERT_TRUE(data.Save());
    EXPECT_TRUE(AllBytes() == first);
    EXPECT_EQ(ListFiles(data.BinPath({})).size(), savedFiles.size());
}

// Many forms under a few main appendices: each opens linked to its main appendix with its number, and the closing saves the same bytes.
TEST_F(ClosingFile, WithManyFormsOpensLinkedAndNumberedAsSaved)
{
    books.closing.reportTypeChosen = true;
    for (FiscalYear& year : std::span(books.closing.years).last(2))
        year.start = year.end = CDDate();
    Fill();
    for (int form = 0; form < 60; ++form)
        data.AddAppendix(StandInForm::kind, form % 3 == 0 ? 1910 : 1930).Num(StandInForm::amount) = CNum2(form * 10);
    const auto shown = [&] {
        QStringList forms;
        for (const CBlkData2* block : data.blocks.BlocksOfKind(StandInForm::kind))
            forms.append(block->GetAppendixNumberText() + u' ' + block->GetLinkedBlock()->GetAppendixNumberText() + u' ' +
                         block->SumBlockTotalsForAccount(block->GetLinkedBlock()->GetAccount()).ToText());
        return forms;
    };
    const QStringList before = shown();
    ASSERT_TRUE(data.Save());
    const QByteArrayList first = AllBytes();
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(shown(), before);
    ASSERT_TRUE(data.Save());
    EXPECT_TRUE(AllBytes() == first);
}

TEST_F(ClosingFile, IsRefusedWhenCutAtAnyByte)
{
    Fill();
    books.importedVouchers.RemoveAll();
    books.accounts.RemoveAll();
    books.accounts.FindOrAddAccount(1930);
    data.appendixTree.DeleteAppendicesIf(
        [](const CBilageNodeInfo& node, const CBlkData2&) { return node.IsMainAppendix() && !node.HasRowId(55); });
    ASSERT_TRUE(data.Save());
    const QByteArray whole = Bytes();
    // Without statements to parse, each attempt is quick.
    for (const QStringView name : {u"Br.bin", u"Rr.bin"})
        WriteTestFile(data.BinPath(name), "");
    for (qsizetype length = 0; length < whole.size(); ++length) {
        WriteTestFile(data.BinPath(closingDataFileName), whole.left(length));
        User().boxes.clear();
        ASSERT_EQ(data.Reopen().status, ReadStatus::Failed) << length;
        // Once, though both the appendices and the closing find the file cut.
        ASSERT_EQ(User().boxes.size(), 1U) << length;
        ASSERT_FALSE(books.closing.isOpen || books.closing.IsLockHeld() || books.accounts.GetCount() > 0) << length;
    }
}

TEST_F(ClosingFile, TellsWhyItsHeaderIsRefused)
{
    const QByteArray sound = Bytes();
    const struct {
        int offset, value;
        ReadStatus status;
        QString message;
    } cases[] = {{1, 0, ReadStatus::Failed, "Felaktig datafil."},
                 {versionOffset, 3, ReadStatus::Failed, "Felaktig datafil."},
                 {versionOffset, 198, ReadStatus::NewerProgram, "Vallkoret är skapat med en senare version av Kelvo Vallkor."},
                 {versionOffset, 186, ReadStatus::Stopped, "Vallkoret är sparat med en tidigare version"},
                 {modeOffset, 0, ReadStatus::OtherMode, "Kelvo Vallkor kan endast öppna vallkor som sparats i fristående version."}};
    for (const auto& [offset, value, status, message] : cases) {
        WriteTestFile(data.BinPath(closingDataFileName), sound);
        Patch(offset, value);
        EXPECT_EQ(data.Reopen().status, status) << message.toStdString();
        EXPECT_TRUE(User().LastText().startsWith(message)) << User().LastText().toStdString();
    }
    EXPECT_TRUE(data.Open(data.ClosingFolder(), {.allowOtherMode = true}).IsOpened());
    Patch(versionOffset, 198);
    EXPECT_TRUE(data.Open(data.ClosingFolder(), {.allowOtherMode = true, .headerOnly = true}).IsOpened());

    CPReadFile file;
    ASSERT_TRUE(file.Open(data.BinPath(closingDataFileName)));
    EXPECT_EQ(CBokfData::ReadFormatVersion(file), 198);
    EXPECT_EQ(file.GetPosition(), 0);
}

TEST_F(ClosingFile, IsLockedAgainstOtherProgramsWhileOpen)
{
    const QString lockPath = data.ClosingFolder() + "VkLock.dat";
    EXPECT_NE(QProcess::execute("flock", {"--nonblock", lockPath, "true"}), 0);
    CBokfData other;
    EXPECT_EQ(other.Open(data.ClosingFolder()).status, ReadStatus::Stopped);
    EXPECT_TRUE(User().LastText().startsWith("Kan inte komma åt Vallkorsdata."));

    data.ResetData();
    EXPECT_EQ(QProcess::execute("flock", {"--nonblock", lockPath, "true"}), 0);
    EXPECT_FALSE(data.Save());
    EXPECT_TRUE(other.Open(data.ClosingFolder()).IsOpened());
}

// A lock file that nobody holds but that cannot be written, as one left read-only or a link, keeps the closing shut with a message that
// says so, in place of blaming another user; the closing opens once the file is gone.
TEST_F(ClosingFile, ALockFileThatCannotBeWrittenIsNamedAsTheCause)
{
    const QString folder = data.ClosingFolder();
    const QString lockPath = folder + "VkLock.dat";
    data.ResetData();
    const TempFolder elsewhere;
    const bool privileged = geteuid() == 0; // such a user writes a read-only file
    for (const bool link : {false, true}) {
        if (!link && privileged)
            continue;
        ASSERT_TRUE(QFile::remove(lockPath));
        if (link) {
            elsewhere.Write(u"lock", "");
            ASSERT_TRUE(QFile::link(elsewhere.Path(u"lock"), lockPath));
        } else {
            WriteTestFile(lockPath, "");
            ASSERT_TRUE(QFile::setPermissions(lockPath, QFileDevice::ReadOwner));
        }
        CBokfData other;
        EXPECT_EQ(other.Open(folder).status, ReadStatus::Stopped) << link;
        EXPECT_EQ(User().LastText(), "Kan inte komma åt Vallkorsdata. Vallkorets låsfil '" + lockPath +
                                         "' går inte att skriva i, men ingen annan har vallkoret öppet. Ge dig själv rätt att skriva i "
                                         "filen, eller ta bort den, och försök igen.");
    }
    ASSERT_TRUE(QFile::remove(lockPath));
    CBokfData other;
    EXPECT_TRUE(other.Open(folder).IsOpened());
}

// The system lets the folder of an open closing be renamed or removed, as a file manager does. A save then never writes a second
// closing under the old name, without the lock and without what else the folder held: a moved folder is named and stays as it was
// until it is back; a removed one is made again with every file of the closing, and locked.
TEST_F(ClosingFile, WhoseFolderWentWhileOpenIsNeverSavedAsASecondCopy)
{
    const QString folder = data.ClosingFolder();
    const QString moved = folder.chopped(1) + " flyttad/";
    books.accounts.SetSpecificationText(QStringLiteral("Avstämd mot kontoutdrag"), 1930);
    books.closing.SetModified();
    const QByteArrayList before = AllBytes();
    ASSERT_TRUE(QDir().rename(folder, moved));
    User().boxes.clear();
    EXPECT_FALSE(data.SaveChanges());
    EXPECT_FALSE(data.Save());
    EXPECT_EQ(User().LastText(),
              QStringLiteral("Vallkorets mapp '%1' har flyttats eller bytt namn medan vallkoret var öppet (den ligger nu "
                             "i '%2'). Ändringarna har inte sparats; flytta tillbaka mappen och spara igen.")
                  .arg(folder, moved));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(data.IsModified());
    ASSERT_TRUE(QDir().rename(moved, folder));
    EXPECT_TRUE(AllBytes() == before);
    EXPECT_TRUE(data.SaveChanges());
    EXPECT_FALSE(AllBytes() == before);

    books.accounts.SetSpecificationText(QStringLiteral("Avstämd igen"), 1930);
    books.closing.SetModified();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    User().boxes.clear();
    EXPECT_TRUE(data.SaveChanges());
    EXPECT_EQ(User().Texts(), QStringList{QStringLiteral("Vallkorets mapp '%1', eller filer i den, togs bort medan vallkoret var öppet. "
                                                         "Vallkoret sparas nu där igen, helt och som det är öppet; andra filer som låg "
                                                         "i mappen kan saknas.")
                                              .arg(folder)});
    for (const QString& name : savedFiles)
        EXPECT_TRUE(QFileInfo::exists(data.BinPath(name))) << name.toStdString();
    EXPECT_NE(QProcess::execute("flock", {"--nonblock", folder + "VkLock.dat", "true"}), 0);
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(books.accounts.GetSpecificationText(1930), QStringLiteral("Avstämd igen"));

    // Another closing that was put in the removed one's place is not written over.
    books.closing.SetModified();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder + "bin"));
    FileLock otherLock;
    ASSERT_EQ(otherLock.TryLock(folder + "VkLock.dat"), FileLock::Result::Locked);
    User().boxes.clear();
    EXPECT_FALSE(data.SaveChanges());
    EXPECT_EQ(User().LastText(), QStringLiteral("Vallkorets mapp '%1' har tagits bort medan vallkoret var öppet, och ett annat vallkor "
                                                "ligger nu där. Ändringarna har inte sparats.")
                                     .arg(folder));
    EXPECT_TRUE(QDir(folder + "bin").isEmpty());
}

TEST_F(ClosingFile, StaysWholeWhenASaveFails)
{
    const QByteArrayList before = AllBytes();
    Fill();
    const std::tuple<FileStep, QString, QString> cases[] = {{FileStep::Open, "~BlkData.tmp", "Sparandet misslyckades. Kan inte skapa '"},
                                                            {FileStep::Write, "~BlkData.tmp", "Sparandet genomfördes ej korrekt."},
                                                            {FileStep::Close, "~BlkData.tmp", "Sparandet genomfördes ej korrekt."},
                                                            {FileStep::Rename, "BlkData.bin", "Kan ej döpa om '"}};
    for (const auto& [step, name, message] : cases) {
        FailAt(step, name);
        User().boxes.clear();
        EXPECT_FALSE(data.SaveChanges());
        EXPECT_TRUE(User().LastText().startsWith(message)) << User().LastText().toStdString();
        EXPECT_TRUE(data.IsModified());
        EXPECT_TRUE(AllBytes() == before);
    }

    SetFileFaultHook({});
    // A text the file cannot hold is named on screen, not only in the log.
    books.accounts.SetSpecificationText(QString(65536, u'x'), 1930);
    EXPECT_FALSE(data.SaveChanges());
    EXPECT_EQ(User().LastText(), "Sparandet genomfördes ej korrekt.\n\nEn text på 65\u00A0536 tecken är längre än de 65\u00A0535 som kan "
                                 "sparas: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"");
    EXPECT_TRUE(AllBytes() == before);
    books.accounts.SetSpecificationText(QStringLiteral("Kassa \u20AC och \u0141ódź"), 1930);
    EXPECT_FALSE(data.SaveChanges());
    EXPECT_EQ(User().LastText(), "Sparandet genomfördes ej korrekt.\n\nTecknet 'Ł' i texten \"Kassa € och Łódź\" kan inte sparas.");
    EXPECT_TRUE(AllBytes() == before);
    // So too in a voucher's row, whose fields are put together before they are written.
    books.accounts.SetSpecificationText({}, 1930);
    CTrans& voucher = books.importedVouchers.AddTransaction();
    voucher.series = QStringLiteral("A");
    voucher.number = 1;
    voucher.date = CPDate(2025, 3, 1);
    CTransRad& row = voucher.rows.emplace_back();
    row.account = 1930;
    row.SetDetails({.text = QStringLiteral("Kvitto \u0141ódź")});
    EXPECT_FALSE(data.SaveChanges());
    EXPECT_EQ(User().LastText(), "Sparandet genomfördes ej korrekt.\n\nTecknet 'Ł' i texten \"Kvitto Łódź\" kan inte sparas.");
    EXPECT_TRUE(AllBytes() == before);
}

// A save takes its place whole or not at all: one side file that cannot be written leaves every file of the closing as it was.
TEST_F(ClosingFile, TriesEverySideFileNamesTheOneThatFailedAndReplacesNone)
{
    for (const QString& failing : savedFiles.mid(1)) {
        for (const QString& name : savedFiles)
            WriteTestFile(data.BinPath(name), "old");
        FailAt(FileStep::Close, failing);
        EXPECT_FALSE(data.Save());
        EXPECT_TRUE(User().LastText().endsWith(failing + "'."));
        for (const QString& name : savedFiles)
            EXPECT_EQ(Bytes(name), "old") << name.toStdString();
    }
}

TEST_F(ClosingFile, KeepsTheTablesOfAnOldClosingUntilItIsSavedConverted)
{
    const QStringList tables{"konto.dbf", "VERIF.DBT", "RrKommE.mdx"};
    for (const QString& name : tables + QStringList{"KONTO.TXT"})
        WriteTestFile(data.ClosingFolder() + name, "x");
    const auto left = [&] {
        return std::ranges::count_if(tables, [&](const QString& name) { return FileExists(data.ClosingFolder() + name); });
    };
    data.loadedVersion = 74;
    FailAt(FileStep::Rename, "BlkData.bin");
    EXPECT_FALSE(data.Save());
    EXPECT_EQ(left(), 3);
    SetFileFaultHook({});
    ASSERT_TRUE(data.Save());
    EXPECT_EQ(left(), 0);
    EXPECT_TRUE(FileExists(data.ClosingFolder() + "KONTO.TXT"));
}

TEST_F(ClosingFile, KeepsASideFileThatDoesNotReadWholeAndOpensReadOnly)
{
    const QString companyFile = data.CompanyFolder() + companyFileName.toString();
    const auto damaged = [](const QByteArray& bytes) { return bytes.first(bytes.size() / 10); };
    const QStringList names = savedFiles.mid(1) + QStringList{companyFileName.toString()};
    const auto path = [&](const QString& name) { return name == companyFileName ? companyFile : data.BinPath(name); };
    QMap<QString, QByteArray> sound;
    for (const QString& name : names)
        sound[name] = ReadTestFile(path(name));
    const int balanceRows = data.statements.balanceSheet.GetCount();

    for (const QString& name : names) {
        for (const QString& each : names)
            WriteTestFile(path(each), sound[each]);
        const QByteArray cut = name == companyFileName ? QByteArray() : damaged(sound[name]);
        WriteTestFile(path(name), cut);

        User().Answer(u"Öppna skrivskyddat");
        ASSERT_TRUE(data.Reopen().IsOpened()) << name.toStdString();
        EXPECT_TRUE(
            User().LastText().startsWith("Filerna " + name + " i vallkoret saknas eller kunde inte läsas hela och kan vara skadade."))
            << User().LastText().toStdString();
        EXPECT_TRUE(books.closing.IsReadOnly()) << name.toStdString();
        books.closing.SetModified();
        EXPECT_TRUE(data.SaveChanges());
        // Not even a save asked for by itself writes the file again.
        data.Save();
        EXPECT_EQ(ReadTestFile(path(name)), cut) << name.toStdString();

        // Not to go on is to restore, as when the data file cannot be read.
        User().Answer(u"Avbryt");
        EXPECT_EQ(data.Reopen().status, ReadStatus::Failed) << name.toStdString();
        EXPECT_FALSE(books.closing.isOpen);
        EXPECT_EQ(ReadTestFile(path(name)), cut) << name.toStdString();
    }

    for (const QString& each : names)
        WriteTestFile(path(each), sound[each]);
    User().boxes.clear();
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_FALSE(books.closing.IsReadOnly());
    EXPECT_EQ(data.statements.balanceSheet.GetCount(), balanceRows);
    EXPECT_EQ(User().Texts(), QStringList{});
}

// A record whose layout is right but whose reader cannot place it, one byte changed, is named by its file and line and opens the closing
// read-only: saved again without it, last year's opening balance of 1220 would be gone.
TEST_F(ClosingFile, NamesARecordThatItsReaderCannotPlaceAndOpensReadOnly)
{
    Fill();
    data.books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    const struct {
        QString file;
        QByteArray sound, damaged;
        bool namesItsLine;
    } cases[] = {
        {"FgIb.bin", "#FGIB 1220 480000.50", "#FGIB 12X0 480000.50", true},
        {"FgIb.bin", "#FGIB 1220 480000.50", "#FGIB 1220 48O000.50", true},
        {"FgIb.bin", "#FGIB 1220 480000.50", "#FGIB 9999 480000.50", true},
        {"FgIb.bin", "#FGIB 1220 480000.50\n#", "#FGIB 1220 480000.50 #", false}, // two records run into one line
        {"Kb.bin", "#JUSTERINGAR 41", "#JUSTERINGAR 4X", false},
        {"fn.bin", "#VarorProc", "#VarorProc -", false},
        {"Br.bin", "#FONTFET 1", "#FONTFET k", false},
    };
    for (const auto& [file, sound, damaged, namesItsLine] : cases) {
        const QByteArray before = Bytes(file);
        ASSERT_TRUE(before.contains(sound)) << file;
        const qsizetype line = before.left(before.indexOf(sound)).count('\n') + 1;
        WriteTestFile(data.BinPath(file), QByteArray(before).replace(before.indexOf(sound), sound.size(), damaged));
        User().Answer(u"Öppna skrivskyddat");
        ASSERT_TRUE(data.Reopen().IsOpened()) << damaged.toStdString();
        EXPECT_TRUE(books.closing.IsReadOnly()) << damaged.toStdString();
        EXPECT_TRUE(User().LastText().startsWith(QStringLiteral("Filerna ") + file)) << User().LastText().toStdString();
        if (namesItsLine) {
            EXPECT_TRUE(User().LastText().contains(QStringLiteral("Rad %1 i %2 kunde inte läsas.").arg(line).arg(file)))
                << User().LastText().toStdString();
        }
        data.Save();
        EXPECT_TRUE(Bytes(file).contains(damaged)) << "kept as it is";
        WriteTestFile(data.BinPath(file), before);
    }
    User().boxes.clear();
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_FALSE(books.closing.IsReadOnly());
    EXPECT_EQ(User().Texts(), QStringList{});
}

// A closing in a folder that this user cannot write, as on a disk only to be read, is shown read-only, and the message says why; it
// does not blame another user, and nothing is written there.
TEST_F(ClosingFile, InAFolderThatCannotBeWrittenOpensReadOnlySayingSo)
{
    const QString folder = data.ClosingFolder();
    SetFileFaultHook([folder](FileStep step, const QString& target) { return step == FileStep::Open && target.startsWith(folder); });
    User().boxes.clear();
    ASSERT_TRUE(data.Reopen().IsOpened());
    SetFileFaultHook({});
    EXPECT_TRUE(books.closing.IsReadOnly());
    EXPECT_EQ(User().Texts(), QStringList{QStringLiteral("Det går inte att skriva i mappen '%1'. Vallkoret öppnas skrivskyddat; ändringar "
                                                         "kan inte sparas.")
                                              .arg(folder)});
    User().boxes.clear();
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_FALSE(books.closing.IsReadOnly());
    EXPECT_EQ(User().Texts(), QStringList{});
}

// A save cut short among its renames leaves its list. Where that cannot be finished, as in a folder that cannot be written, the closing
// is not opened as the mix of two saves that its files are, and the message names the list and what blocks it; where it can, the
// opening finishes the save. A list that does not read keeps every temporary and opens the closing read-only, naming it.
TEST_F(ClosingFile, InterruptedAmongItsRenamesOpensOnlyAsOneSave)
{
    const auto interruptedSave = [&] {
        ASSERT_TRUE(data.Reopen().IsOpened());
        books.accounts.SetSpecificationText(QStringLiteral("före"), 1930);
        ASSERT_TRUE(data.SaveChanges());
        books.accounts.SetSpecificationText(QStringLiteral("efter"), 1930);
        books.closing.SetModified();
        FailAt(FileStep::Rename, "Kb.bin");
        EXPECT_FALSE(data.SaveChanges());
        SetFileFaultHook({});
        data.ResetData();
        ASSERT_TRUE(QFile::exists(data.BinPath(replaceListName)));
    };
    const QString folder = data.ClosingFolder();
    const QString list = data.BinPath(replaceListName);
    interruptedSave();
    SetFileFaultHook([folder](FileStep step, const QString& target) {
        return (step == FileStep::Open || step == FileStep::Rename) && target.startsWith(folder);
    });
    User().boxes.clear();
    EXPECT_EQ(data.Reopen().status, ReadStatus::Failed);
    SetFileFaultHook({});
    EXPECT_EQ(User().Texts(), QStringList{QStringLiteral("Det senaste sparandet avbröts innan alla filer hade bytts ut, och det kan inte "
                                                         "slutföras här: filen '%1' kan inte ersättas (Det finns inte tillräckligt med "
                                                         "utrymme på disken.). Listan över filerna är '%2'.\nVallkoret öppnas inte förrän "
                                                         "sparandet har slutförts: öppna det där mappen kan skrivas.")
                                              .arg(data.BinPath(u"Kb.bin"), list)});
    EXPECT_FALSE(books.closing.isOpen);

    User().boxes.clear();
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(User().Texts(), QStringList{});
    EXPECT_EQ(books.accounts.GetSpecificationText(1930), "efter");
    EXPECT_FALSE(books.closing.IsReadOnly());
    EXPECT_FALSE(QFile::exists(list));
    data.ResetData();

    interruptedSave();
    QByteArray damaged = ReadTestFile(list);
    damaged[0] = 'W';
    WriteTestFile(list, damaged);
    const QStringList temporaries = QDir(data.BinPath({})).entryList({".vallkor-*.tmp"}, QDir::Files | QDir::Hidden);
    ASSERT_FALSE(temporaries.isEmpty());
    User().boxes.clear();
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_TRUE(books.closing.IsReadOnly());
    EXPECT_EQ(User().Texts(),
              QStringList{QStringLiteral("Listan '%1' över filer som ett avbrutet sparande skulle byta ut är skadad och kan "
                                         "inte läsas. Inga filer har bytts ut, och sparandets tillfälliga filer finns "
                                         "kvar.\nVallkoret öppnas skrivskyddat och kan vara en blandning av två sparanden.")
                              .arg(list)});
    EXPECT_EQ(QDir(data.BinPath({})).entryList({".vallkor-*.tmp"}, QDir::Files | QDir::Hidden), temporaries);
    // Kept as a damaged file, so that no export of it answers OK and a backup takes it as it stands.
    EXPECT_EQ(data.damagedSideFiles, QStringList{replaceListName});
}

// A program killed while it wrote leaves the temporary file of that write: a save's in the bin, a restore's list of renames in the
// closing's own folder. The next opening of the locked closing removes both, and the closing's files stay.
TEST_F(ClosingFile, OpeningRemovesTheTemporariesOfKilledWrites)
{
    ASSERT_TRUE(data.Reopen().IsOpened());
    data.ResetData();
    const QString list = data.ClosingFolder() + QStringLiteral(".vallkor-97527d7bf4731575.tmp");
    const QString save = data.BinPath(QStringLiteral(".vallkor-3fa09c.tmp"));
    WriteTestFile(list, "VALLKOR-BYTE 1\n");
    WriteTestFile(save, "halv fil");
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_FALSE(books.closing.IsReadOnly());
    EXPECT_FALSE(QFile::exists(list));
    EXPECT_FALSE(QFile::exists(save));
    EXPECT_TRUE(QFile::exists(data.BinPath(closingDataFileName.toString())));
}

TEST_F(ClosingFile, AsksForAMissingCompanyType)
{
    struct Windows : IClosingWindows {
        bool confirms = false;
        bool canWrite = true;
        std::optional<CompanyType> SelectCompanyType(const QString& folder, const QString&, const QString& name) override
        {
            if (!confirms)
                return std::nullopt;
            if (canWrite)
                WriteCompanyFile(folder, {name, CompanyType::Partnership});
            return CompanyType::Partnership;
        }
    } windows;
    data.windows = &windows;
    WriteCompanyFile(data.CompanyFolder(), {"Cykel HB", CompanyType::None});
    EXPECT_EQ(data.Reopen().status, ReadStatus::Stopped);
    EXPECT_FALSE(books.closing.isOpen);
    windows.confirms = true;
    EXPECT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(books.company.KundTyp, CompanyType::Partnership);

    // A company file that is gone is written again with the name that the closing holds, which the lists of companies show.
    books.company.KundTyp = CompanyType::None;
    ASSERT_TRUE(data.Save());
    ASSERT_TRUE(QFile::remove(data.CompanyFolder() + companyFileName.toString()));
    EXPECT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(ReadCompanyFile(data.CompanyFolder()).value_or(CompanyFile()).name, "Björkängens Cykel AB");

    // Where the company file cannot be written, as in a folder only to be read, the closing opens with the type chosen, and the
    // file still lacks it, so that the next opening asks again.
    WriteCompanyFile(data.CompanyFolder(), {"Cykel HB", CompanyType::None});
    windows.canWrite = false;
    books.company.KundTyp = CompanyType::None;
    ASSERT_TRUE(data.Save());
    EXPECT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(books.company.KundTyp, CompanyType::Partnership);
    EXPECT_EQ(ReadCompanyFile(data.CompanyFolder()).value_or(CompanyFile()).type, CompanyType::None);
}

TEST_F(ClosingFile, WithEmptyStatementsOpensAgainAsSaved)
{
    // A closing whose templates held no rows: what its save writes, its next opening reads, with no file named as lost.
    for (StatementTree* tree : {&data.statements.balanceSheet, &data.statements.incomeStatement})
        tree->CopyFrom(StatementTree(data.statements, tree->GetKind()));
    const auto saved = [this] { return std::pair(Bytes(u"Br.bin"), Bytes(u"Rr.bin")); };
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    const auto written = saved();
    // The version and the end, no row: a save that left the statements' old files in place would show their rows here.
    for (const QByteArray& file : {written.first, written.second}) {
        EXPECT_TRUE(file.startsWith("#VERSION ") && file.endsWith("#FILSLUT\r\n")) << file.toStdString();
        EXPECT_EQ(file.count('#'), 2) << file.size() << " bytes";
    }
    User().boxes.clear();
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(User().Texts(), QStringList{});
    EXPECT_FALSE(books.closing.IsReadOnly());
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    EXPECT_EQ(saved(), written);
}
