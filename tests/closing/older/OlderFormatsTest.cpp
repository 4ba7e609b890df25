/*
 * Writes closings of older format versions with OldClosing, opens them through the current reader
 * and compares accounts, blocks, settings and statement rows with the figures that were put in.
 * The fixture ties a backup and an OlderFormats object to one ExampleClosing, and the tests change
 * the fields of an example, write it into the closing folder, queue the user's answers and then
 * open it. Answers have to be queued before the opening that asks. Settings that name an old
 * program outlive an opening, so a test clears them once it is done with them.
 */
#include "closing/older/OlderFormats.h"
#include "OldClosingFile.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Settings.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/fixtures/LegacyFiles.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QThread>

namespace {

// An appendix of one amount.
class OneAmountForm : public CBlkData2 {
public:
    // Borrows an existing block kind, so the fixture has to put the former factory back when a
    // test ends.
    static constexpr BlockKind kind = BlockKind::Blk006;
    // The same id goes into the written block in Example, which is how 1250.75 in the file is
    // found again through Num(amount).
    static constexpr CellId amount = 1000;

    explicit OneAmountForm(const BlockSetup& setup) : CBlkData2(setup) { DeclareCells({cell::Amount(amount)}); }
};

// Records the data file as it stands at the moment of the call instead of copying anything. A
// conversion that touched the file before its backup would therefore show up as different bytes in
// `saved`.
struct Backup : IClosingBackup {
    bool BackUp(const QString& folder, const QString&, const QString& name) override
    {
        // What the backup would hold: the closing as the old program left it.
        saved.append(ReadTestFile(AppendPath(folder, u"bin/BlkData.bin")));
        names.append(name);
        // The bytes are recorded even when the result is a failure, so `saved` counts the calls
        // and not the successes.
        return works;
    }
    // Set to false before opening to play a backup that could not be made.
    bool works = true;
    QByteArrayList saved;
    QStringList names;
};

// Holds one closing with its helpers for each test. A test writes an old file over the closing's
// data file and opens it with Open, or with data.Open where it needs other options.
class OlderClosing : public testing::Test {
protected:
    OlderClosing()
    {
        // Replaces the factory of this kind beyond the life of the fixture, which is why the
        // destructor undoes it.
        RegisterBlockClass<OneAmountForm>(OneAmountForm::kind);
        data.olderFormats = &olderFormats;
        data.backup = &backup;
    }
    ~OlderClosing() override
    {
        SetBlockKind(OneAmountForm::kind, formerForm);
        // `olderFormats` and `backup` are declared after `data` and so are destroyed before it.
        // Without these two lines `data` would hold pointers to dead objects while it is itself
        // destroyed.
        data.olderFormats = nullptr;
        data.backup = nullptr;
    }

    // Gives the smallest closing with something to check in each place: a debit account, a credit
    // account with a negative balance, and one block of one amount. Tests append to it or change
    // single fields before they write it.
    static OldClosing Example(int version)
    {
        OldClosing old{.version = version};
        old.accounts = {{1930, "Företagskonto", 1930, "48211.50", "31000.00"}, {2081, "Aktiekapital", 2081, "-50000.00", "-50000.00"}};
        // The block number stands both as a number and as text, and the tests look the block up by
        // the number 7.
        old.blocks = {{int(OneAmountForm::kind), 7, "7", OneAmountForm::amount, "1250.75"}};
        return old;
    }
    // With `interactive` false the tests need no answer to the question about the old version, as
    // with version 60. Other questions can still come, as the one about a partnership's field
    // codes does.
    ReadResult Open(bool interactive = true)
    {
        return OpenClosing(data, data.ClosingFolder(),
                           {.read = {.interactive = interactive, .allowOtherMode = true, .companyFolder = data.CompanyFolder()},
                            .backupKey = "Björkängen"});
    }

    // Runs before the constructor's body, so it catches the factory that stood before
    // OneAmountForm was registered. The kind must already be known, since the result is
    // dereferenced.
    BlockFactory formerForm = FindBlockKind(OneAmountForm::kind)->blockClass;
    // Must stay above the two helpers below, because the destructor's clearing of the pointers
    // relies on `data` outliving them.
    ExampleClosing data;
    OlderFormats olderFormats;
    Backup backup;
};

// One version of each generation: the dBASE closings with the company among the settings, those whose accounts followed the
// appendices, and each of the layouts of the function rows since the accounts came first.
constexpr int generations[] = {20, 60, 76, 100, 150, 186};

} // namespace

TEST_F(OlderClosing, OfEachGenerationOpensWithItsFiguresAfterItsBackup)
{
    // Collects the heading ids of the balance sheet in the order of its nodes. Called before the
    // loop and after each opening, it shows whether the conversion kept the same headings.
    const auto headings = [this] {
        QList<int> ids;
        for (const CBrRrMallNodeInfo& row : data.statements.balanceSheet.Nodes())
            if (row.IsHeading())
                ids << row.GetId();
        return ids;
    };
    const QList<int> templateHeadings = headings();
    // Two empty lists would also compare equal further down, so the comparison needs a template
    // with real content.
    ASSERT_GT(templateHeadings.size(), 10);
    // The closing's own templates, which differ from the standard ones.
    data.statements.balanceSheet.GetFirst()->text = QStringLiteral("Egen rubrik");
    // Puts the changed template on disk. WriteInto then replaces the data file for each version,
    // and the template saved here stays for the versions that read it.
    ASSERT_TRUE(data.Save());
    for (const int version : generations) {
        SCOPED_TRACE(version);
        // Clears the figures of the version before, which are the same in each round and would
        // otherwise hide a reader that read nothing.
        data.ResetData();
        const OldClosing old = Example(version);
        old.WriteInto(data.ClosingFolder());
        backup.saved.clear();
        User().Answer(u"&Öppna ändå");
        // The texts pile up over the rounds, so this is the index of the first box that the coming
        // opening shows.
        const qsizetype boxesBefore = User().Texts().size();

        ASSERT_TRUE(Open().IsOpened()) << User().LastText().toStdString();
        // Compares with a list of one element: the backup must be made exactly once, and while the
        // file still has the bytes that WriteInto gave it.
        EXPECT_EQ(backup.saved, QByteArrayList{old.DataFile()});
        // Of the generations tested, version 20 alone falls under the first text. The others name
        // a program year, of which only the common beginning "20" is compared.
        EXPECT_TRUE(User()
                        .Texts()
                        .value(boxesBefore)
                        .startsWith(version <= 37 ? u"Vallkoret är sparat med en tidigare version av Kelvo Vallkor."
                                                  : u"Vallkoret är sparat med version 20"));

        const Books& books = data.books;
        ASSERT_EQ(books.accounts.GetCount(), 2);
        const CKonto& bank = *books.accounts.FindAccount(1930);
        EXPECT_EQ(bank.KONTONAMN, "Företagskonto");
        EXPECT_EQ(bank.BOKSALDO, 48211.50_kr);
        EXPECT_EQ(bank.FGSALDO, 31000.00_kr);
        EXPECT_EQ(books.accounts.FindAccount(2081)->BOKSALDO, -50000.00_kr);
        const CBlkData2* block = data.blocks.FindBlockByNumber(OneAmountForm::kind, 7);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->Num(OneAmountForm::amount), 1250.75_kr);

        EXPECT_EQ(books.company.FtgNamn, "Björkängens Cykel AB");
        EXPECT_EQ(books.company.OrgNr.ToText(), "559999-0016");
        const ClosingSettings& closing = books.closing;
        EXPECT_EQ(closing.ThisYear().start.ToStringFullYear(), "2025-01-01");
        EXPECT_EQ(closing.ThisYear().end.ToStringFullYear(), "2025-12-31");
        EXPECT_EQ(closing.PreviousYear().end.ToStringFullYear(), "2024-12-31");
        // The example names just this year and the one before. The entry three years back must
        // still be there: 2025 - 3 gives 2022.
        EXPECT_EQ(closing.years[3].start.ToStringFullYear(), "2022-01-01");
        EXPECT_EQ(QStringList({closing.voucherSeries, closing.unbookedSeries}), QStringList({"A", "BE"}));
        // Index 1 is the second function row, the one that OldClosing's functionAmount belongs to.
        EXPECT_EQ(closing.functionRows[1].Distribution, 1234.50_kr);
        // The name is compared from version 38 on. It is the part of the row's text before the
        // first "^^".
        if (version >= 38) {
            EXPECT_EQ(closing.functionRows[0].Text.section(QStringLiteral("^^"), 0, 0), "Nettoomsättning");
        }
        EXPECT_TRUE(books.closing.IsModified()) << "a converted closing is saved in the current format";
        // The template saved above differs from the standard one in a text and not in its
        // headings, so the ids must agree on both sides of version 33.
        EXPECT_EQ(headings(), templateHeadings);
        EXPECT_EQ(data.statements.balanceSheet.GetFirst()->text == u"Egen rubrik", version >= 33) << "below 33 the standard templates";
    }
}

// For version 60 the accounts lie in KONTO.DBF and not in the data file. Removing the table before
// the new file is saved would lose them, so the table must survive the opening and go with the
// save.
TEST_F(OlderClosing, IsSavedInTheCurrentFormatAndLosesItsTablesOnlyThen)
{
    const OldClosing old = Example(60);
    old.WriteInto(data.ClosingFolder());
    ASSERT_TRUE(Open(false).IsOpened());
    EXPECT_TRUE(FileExists(data.ClosingFolder() + "KONTO.DBF"));
    ASSERT_TRUE(data.SaveChanges());
    EXPECT_FALSE(FileExists(data.ClosingFolder() + "KONTO.DBF"));

    // The table is gone by now, so the balances that follow can come only from the newly saved
    // file.
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_EQ(data.loadedVersion, currentFormatVersion);
    EXPECT_EQ(data.books.accounts.FindAccount(1930)->BOKSALDO, 48211.50_kr);
    EXPECT_EQ(data.blocks.FindBlockByNumber(OneAmountForm::kind, 7)->Num(OneAmountForm::amount), 1250.75_kr);
}

// A closing that could not be backed up must be neither converted nor left half open: the status,
// the open flag and the bytes on disk are all checked.
TEST_F(OlderClosing, IsLeftAsItWasWhenItsBackupFails)
{
    const OldClosing old = Example(100);
    old.WriteInto(data.ClosingFolder());
    backup.works = false;

    EXPECT_EQ(Open().status, ReadStatus::Stopped);
    EXPECT_TRUE(User().LastText().startsWith(u"Det gick inte att ta en säkerhetskopia av vallkoret"));
    EXPECT_FALSE(data.books.closing.isOpen);
    EXPECT_EQ(ReadTestFile(data.BinPath(u"BlkData.bin")), old.DataFile());
}

TEST_F(OlderClosing, ThatIsCutOrDamagedIsRefusedAndLeftAsItWas)
{
    // One version with its accounts in a separate table and one with them in the data file, so
    // that both ways of reading meet damaged bytes.
    for (const int version : {20, 100}) {
        const OldClosing old = Example(version);
        const QByteArray whole = old.DataFile();
        // Writes the intact closing first, which brings the account table back, and then lays the
        // given bytes over the data file. After each opening it checks that neither the file nor
        // the table was changed by the attempt.
        const auto opensWith = [&](const QByteArray& bytes) {
            old.WriteInto(data.ClosingFolder());
            WriteTestFile(data.BinPath(u"BlkData.bin"), bytes);
            const ReadStatus status = Open(false).status;
            EXPECT_EQ(ReadTestFile(data.BinPath(u"BlkData.bin")), bytes);
            // From version 75 on there is no account table to look for.
            EXPECT_TRUE(FileExists(data.ClosingFolder() + "KONTO.DBF") || version >= 75);
            return status;
        };
        // Cuts at 8, 13, 18 and so on, and stays below the full size, so each of these files lacks
        // at least one byte and must be refused.
        for (qsizetype size = 8; size < whole.size(); size += 5) {
            EXPECT_EQ(opensWith(whole.left(size)), ReadStatus::Failed) << version << " cut at " << size;
            EXPECT_TRUE(User().LastText() == "Kan inte läsa datafilen." || User().LastText() == "Felaktig datafil.")
                << User().LastText().toStdString();
            EXPECT_FALSE(data.books.closing.isOpen);
        }
        for (qsizetype at = 0; at < whole.size(); at += 7) { // read as something, or refused, and never harmed
            // A fresh copy for each position, so that just one byte is wrong at a time.
            QByteArray overwritten = whole;
            overwritten[at] = char(0xFF);
            const ReadStatus status = opensWith(overwritten);
            // An overwritten byte may fall in a text or an amount and still be readable, so both
            // outcomes are allowed. What must hold is that a status of Opened goes with a closing
            // that is open.
            EXPECT_TRUE(status != ReadStatus::Opened || data.books.closing.isOpen) << version << " overwritten at " << at;
        }
        // This file has its full length and just one impossible value, so the refusal comes from
        // checking the value and not from running out of bytes.
        OldClosing wrongKind = old;
        wrongKind.closingKind = 7;
        EXPECT_EQ(opensWith(wrongKind.DataFile()), ReadStatus::Failed);
        EXPECT_EQ(User().LastText(), "Felaktig datafil.");
    }
}

TEST_F(OlderClosing, AsksAboutTheProgramYearThatSavedIt)
{
    OldClosing old = Example(80);
    old.WriteInto(data.ClosingFolder());
    // With refuseOld the opening stops at a message. Version 80 is reported as program year 2007,
    // which is also the year in the name of the setting used below.
    EXPECT_EQ(data.Open(data.ClosingFolder(), {.refuseOld = true}).status, ReadStatus::Stopped);
    EXPECT_TRUE(User().LastText().startsWith(u"Vallkoret är sparat med version 2007 av Kelvo Vallkor.\n\nFör att hämta uppgifter"));

    // Where the old program is installed, the user may go back to it.
    const TempFolder programs;
    // An empty file exists, which is enough for the old program to be offered, but it cannot be
    // started. The error text then shows that the path from the setting was the one tried.
    const QString program = programs.Write(u"Vallkor2007.exe", "");
    WriteSettingString(u"ExePath2007", program);
    User().Answer(u"Avbryt");
    EXPECT_EQ(data.Open(data.ClosingFolder()).status, ReadStatus::Stopped);
    EXPECT_TRUE(User().LastText().endsWith(u"eller konvertera det och öppna det i aktuell version?"));
    User().Answer(u"&Gammal version");
    EXPECT_EQ(data.Open(data.ClosingFolder()).status, ReadStatus::Stopped);
    EXPECT_EQ(User().LastText(), "Kan inte starta '" + program + "'.") << "the file is no program";
    // Has to be cleared before the locked closing below: it is of version 80 too, and its answer
    // "&Öppna ändå" belongs to the case where the old program is not installed.
    WriteSettingString(u"ExePath2007", {});

    Example(20).WriteInto(data.ClosingFolder());
    // Version 20 goes by a setting of its own and not by one with a program year.
    WriteSettingString(u"ExePathOld", program);
    // Two boxes come in turn. The second says that the version is not installed, and its text is
    // the last one when the user cancels.
    User().Answer(u"&Gammal version").Answer(u"Avbryt");
    EXPECT_EQ(data.Open(data.ClosingFolder(), {.allowOtherMode = true}).status, ReadStatus::Stopped);
    EXPECT_TRUE(User().LastText().startsWith(u"Den version som vallkoret senast sparats med finns inte installerad."));
    EXPECT_TRUE(User().LastText().endsWith(u" Om det görs någon konvertering vid inläsningen får du ett meddelande om det."));
    WriteSettingString(u"ExePathOld", {});

    // The lock brings a second box after the one about the version, so cancelling there still
    // stops the opening.
    old.closingLocked = 1;
    old.WriteInto(data.ClosingFolder());
    User().Answer(u"&Öppna ändå").Answer(u"Avbryt");
    EXPECT_EQ(data.Open(data.ClosingFolder()).status, ReadStatus::Stopped);
    EXPECT_TRUE(User().LastText().startsWith(u"Observera att vallkoret är låst i den tidigare programversionen."));

    OldClosing filed = Example(108);
    // Stops the opening even though no setting names an old program.
    filed.electronicK2Filing = 1;
    filed.WriteInto(data.ClosingFolder());
    EXPECT_EQ(data.Open(data.ClosingFolder()).status, ReadStatus::Stopped);
    EXPECT_TRUE(User().LastText().startsWith(u"Du har valt att lämna in din årsredovisning elektroniskt via e-räkenskap."));
}

TEST_F(OlderClosing, DerivesWhatTheOldestFilesLack)
{
    OldClosing old = Example(6);
    // A leap day shows how the previous year is derived. The start would be 29 February 1999,
    // which does not exist, and is left empty. The end goes from 2001-02-28 to 2000-02-28, the
    // same day and not the last of that leap-year February.
    old.yearStart = "2000-02-29";
    old.yearEnd = "2001-02-28";
    old.WriteInto(data.ClosingFolder());
    ASSERT_TRUE(Open(false).IsOpened());
    const ClosingSettings& closing = data.books.closing;
    EXPECT_TRUE(closing.PreviousYear().start.IsEmpty()) << "29 February has no day a year before";
    EXPECT_EQ(closing.PreviousYear().periodEnd.ToStringFullYear(), "2000-02-28");
    EXPECT_EQ(closing.ThisYear().end.ToStringFullYear(), "2001-02-28");
    // The oldest layout is expected to come out with 1 for both of these settings, not with zero.
    EXPECT_EQ(closing.unbookedStartNumber.GetValue(), 1);
    EXPECT_EQ(closing.mainAppendicesNumbered.GetValue(), 1);
}

TEST_F(OlderClosing, OfAPartnershipBeforeTax2012OffersItsFieldCodesAnew)
{
    // The company type comes from the company's file, and the question about field codes is put to
    // a partnership.
    ASSERT_TRUE(WriteCompanyFile(data.CompanyFolder(), {"Björkängens Cykel HB", CompanyType::Partnership}));
    OldClosing old = Example(100);
    old.WriteInto(data.ClosingFolder());
    User().Answer(u"OK").Answer(u"Ja"); // after the news of the templates
    ASSERT_TRUE(Open(false).IsOpened());
    EXPECT_TRUE(User().Texts().contains(
        "Fältkoderna (srukoder) för handelsbolaget behöver uppdateras för tax 2012. Vi rekommenderar att du gör detta nu. Du kan även göra "
        "det senare i Kopplingstabellen genom att klicka på knappen Fältkoder.\n\nVill du uppdatera nu?"));
    // The expected code is looked up in the mapping table, so the test does not depend on a
    // certain number. The check after it rules out a missing or zero code, which would make the
    // comparison empty.
    const std::optional<FieldCodes> codes = data.GetMappingTable().GetBaseAccountFieldCodes(1930);
    ASSERT_TRUE(codes && codes->first > 0);
    EXPECT_EQ(data.books.accounts.FindAccount(1930)->SRU1, codes->first) << "the file held none";

    // The same closing as version 119 must open without the question, and the account then keeps 0
    // as its code.
    old.version = 119;
    old.WriteInto(data.ClosingFolder());
    // The question from the first opening is still among the texts, so only the boxes shown after
    // this point may be searched.
    const qsizetype boxesBefore = User().Texts().size();
    ASSERT_TRUE(Open(false).IsOpened());
    EXPECT_FALSE(User().Texts().mid(boxesBefore).join("").contains("Fältkoderna")) << "from tax 2012 on";
    EXPECT_EQ(data.books.accounts.FindAccount(1930)->SRU1, 0);
}

TEST_F(OlderClosing, BeforeVersion33OpensWithTheHeadingsOfItsOwnCombinedTemplate)
{
    OldClosing old = Example(20);
    // The example has no income account, and one is needed to see that the single old tree is
    // divided into a balance sheet and an income statement.
    old.accounts.append({3011, "Försäljning", 3011, "-120000.00", "-90000.00"});
    // The level gives the nesting, so an account belongs under the nearest heading above it with a
    // lower level. " A+" with a leading blank must count as the asset side just as "A+" does.
    // Account 2999 is placed by side 1 and is not among the closing's accounts, so it ends up in
    // the report.
    old.combinedTemplate = {
        {"RUBRIK", "Balansräkning", 0},
        {"RUBRIK", "Tillgångar", 1, " A+"},
        {"RUBRIK", "Bank och kassa", 2, "A+"},
        {"KONTO", "1930 Företagskonto", 3},
        {"LINJE", {}, 1},
        {"RUBRIK", "Eget kapital och skulder", 1, "C-"},
        {"RUBRIK", "Bundet eget kapital", 2, "C-"},
        {"KONTO", "2081 Aktiekapital", 3},
        {"KONTO", "2999 Borttaget", 3, {}, 1},
        {"RUBRIK", "Resultaträkning", 0},
        {"RUBRIK", "Rörelsens intäkter", 1},
        {"RUBRIK", "Nettoomsättning", 2},
        {"KONTO", "3011 Försäljning", 3},
    };
    old.WriteInto(data.ClosingFolder());
    QStringList shown;
    // Catches the report's lines instead of showing them. The lambda refers to the local `shown`,
    // so it must not be called after the test body ends.
    olderFormats.showReport = [&](const QStringList& lines) { shown = lines; };
    User().Answer(u"&Öppna ändå");

    ASSERT_TRUE(Open().IsOpened());
    Statements& statements = data.statements;
    // Goes from the account's row to the tree that holds it and on to the parent row. A missing
    // account row gives an empty text, so the comparison fails with a readable message instead of
    // a crash.
    const auto headingOf = [&](int account) -> QString {
        const StatementRow* row = statements.FindAccountRow(account);
        const StatementRow* heading = row ? statements.FindTreeOf(row)->FindParentRow(*row) : nullptr;
        return heading ? heading->text : QString();
    };
    EXPECT_EQ(headingOf(1930), "Bank och kassa");
    EXPECT_EQ(headingOf(2081), "Bundet eget kapital");
    EXPECT_EQ(headingOf(3011), "Nettoomsättning");
    EXPECT_EQ(statements.FindTreeOf(statements.FindAccountRow(3011)), &statements.incomeStatement);
    // This text is not in the old tree, so the income statement's first row comes from elsewhere
    // than the rows written above.
    EXPECT_EQ(statements.incomeStatement.GetFirst()->text, "RESULTAT");
    EXPECT_EQ(statements.FindRowByText(u"Nettoomsättning")->englishText, "Net sales") << "that of the current template";
    // The old template says "Bank och kassa" and the standard one "Kassa och bank". The swapped
    // words tell which template is in use.
    EXPECT_EQ(statements.FindRowByText(u"Kassa och bank"), nullptr) << "no row of the standard template";
    const StatementRow* assets = statements.FindRowByText(u"Tillgångar");
    ASSERT_NE(assets, nullptr);
    // The heading stood on level 1 under "Balansräkning" and has become a root of its own.
    EXPECT_EQ(assets->kind, NodeKind::Root);
    EXPECT_TRUE(assets->assetSide);
    EXPECT_FALSE(statements.FindRowByText(u"Eget kapital och skulder")->assetSide);

    // Comes before the amounts of the rows are compared, so that they rest on the converted tree
    // and its accounts.
    statements.CalculateAmounts();
    EXPECT_EQ(statements.FindRowByText(u"Bank och kassa")->amount[Year::Current], 48211.50_kr);
    // The account holds -90000.00 for the previous year, and the income statement shows a credit
    // as a positive amount.
    EXPECT_EQ(statements.FindRowByText(u"Nettoomsättning")->amount[Year::Previous], 90000.00_kr);
    EXPECT_EQ(data.books.accounts.FindAccount(1930)->BOKSALDO, 48211.50_kr);
    EXPECT_EQ(data.blocks.FindBlockByNumber(OneAmountForm::kind, 7)->Num(OneAmountForm::amount), 1250.75_kr);
    EXPECT_EQ(shown.value(0), "'2999 Borttaget' var placerad under 'Bundet eget kapital' vid debetsaldo.")
        << shown.join('\n').toStdString();
    // Opening must leave the old template file as it was, since nothing has been saved yet.
    EXPECT_EQ(ReadTestFile(data.BinPath(u"TrBmall.bin")), old.CombinedTemplate());
}

TEST_F(OlderClosing, BeforeVersion33WithADamagedCombinedTemplateGetsTheStandardOnes)
{
    OldClosing old = Example(20);
    // An account with a base account of 9999 and no previous balance. It has to be named in the
    // report when the standard templates are used.
    old.accounts.append({1999, "Okänt", 9999, "10.00", ""});
    old.WriteInto(data.ClosingFolder());
    // The length is given because the bytes contain a zero, at which a constructor without a
    // length would stop. The 8 takes in the literal's closing zero.
    const QByteArray damaged("\x01\x00\xff#RUB", 8);
    WriteTestFile(data.BinPath(u"TrBmall.bin"), damaged);
    QStringList shown;
    olderFormats.showReport = [&](const QStringList& lines) { shown = lines; };
    User().Answer(u"&Öppna ändå");

    ASSERT_TRUE(Open().IsOpened());
    // Has to stop the test here, because first() may not be called on an empty list.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), "Vallkorets egen mall för balans- och resultaträkningen (TrBmall.bin) kunde inte läsas och har inte förts "
                             "över. Standardmallarna används; kontrollera dem under Balans-/Resultaträkningsmall.");
    EXPECT_TRUE(shown.contains("1999 Okänt")) << shown.join('\n').toStdString();
    // Found here and absent in the test above, this row tells the standard template from the
    // closing's own.
    EXPECT_NE(data.statements.FindRowByText(u"Kassa och bank"), nullptr) << "the standard template";
    EXPECT_EQ(data.books.accounts.FindAccount(1930)->BOKSALDO, 48211.50_kr);
    EXPECT_EQ(ReadTestFile(data.BinPath(u"TrBmall.bin")), damaged);
}

TEST_F(OlderClosing, BeforeVersion76TakesTheFormOfItsIncomeStatementFromItsReport)
{
    // Both versions get the same report, whose second heading says "funktionsindelad". Version 60
    // must follow it, while 76 must come out as ByNature in spite of it.
    for (const auto& [version, form] : {std::pair{60, IncomeStatementType::ByFunction}, {76, IncomeStatementType::ByNature}}) {
        data.ResetData();
        Example(version).WriteInto(data.ClosingFolder());
        WriteTestFile(data.BinPath(u"ArDok.bin"),
                      EncodeText(QStringLiteral("\\FORMATVERSION \"1\" \\DATAFIL \"17\" \"2025\"\n\\RUB1 \"Förvaltningsberättelse\" "
                                                "\\ALT \"a\" \\RUB1 \"Resultaträkning, funktionsindelad\" \\ALT \"a\"")));
        ASSERT_TRUE(Open(false).IsOpened()) << version;
        EXPECT_EQ(data.books.closing.incomeStatementType, form) << version;
    }
}

TEST_F(OlderClosing, IsConvertedOnlyWithACompanyType)
{
    // Plays the window that asks for the company type, either cancelled or answered with a limited
    // company.
    struct Windows : IClosingWindows {
        std::optional<CompanyType> SelectCompanyType(const QString& folder, const QString&, const QString& name) override
        {
            ++asked;
            // When nothing is chosen, the company file is not written, because the condition ends
            // at its first part. When a type is chosen it is written to the file as well as
            // returned, and the test reads it back from there.
            if (!chooses || !WriteCompanyFile(folder, {name, CompanyType::LimitedCompany}))
                return std::nullopt;
            return CompanyType::LimitedCompany;
        }
        bool chooses = false;
        int asked = 0;
    } windows;
    data.windows = &windows;
    const TempFolder programs;
    WriteSettingString(u"ExePath2007", programs.Write(u"Vallkor2007.exe", ""));
    // A company file that has a name but no type, which is what makes the conversion ask.
    ASSERT_TRUE(WriteCompanyFile(data.CompanyFolder(), {"Björkängens Cykel AB", CompanyType::None}));
    Example(80).WriteInto(data.ClosingFolder());

    // The first answer leads to the window, which gives no type. The question then comes back and
    // takes the second answer.
    User().Answer(u"&Konvertera").Answer(u"Avbryt");
    EXPECT_EQ(Open().status, ReadStatus::Stopped);
    EXPECT_EQ(windows.asked, 1) << "the question comes again after the type was not chosen";

    windows.chooses = true;
    User().Answer(u"&Konvertera");
    EXPECT_TRUE(Open().IsOpened());
    EXPECT_EQ(ReadCompanyFile(data.CompanyFolder())->type, CompanyType::LimitedCompany);
    WriteSettingString(u"ExePath2007", {});
    // `windows` is local and is destroyed before the fixture's `data`, which must not keep a
    // pointer to it.
    data.windows = nullptr;
}

// A bureau client opened for reading only cannot have its closing converted, whether the user chooses "Konvertera" where the old program
// is installed or "Öppna ändå" where it is not: the closing stays as the old program saved it.
TEST_F(OlderClosing, OpenedForReadingOnlyUnderTheBureauIsNotConverted)
{
    // The bureau's client record, which every opening takes as the company's.
    CKHAppData& client = data.books.startData;
    // `client` is a reference into the closing's own books, so these changes hold for the openings
    // below and are set back at the end.
    client.startMode = StartMode::Bureau;
    client.KundTyp = CompanyType::LimitedCompany;
    client.LasSkriv = false;
    const TempFolder programs;
    const QString program = programs.Write(u"Vallkor2007.exe", "");
    for (const bool installed : {true, false}) {
        WriteSettingString(u"ExePath2007", installed ? program : QString());
        Example(80).WriteInto(data.ClosingFolder());
        // Read anew in each round, after the file is written and before it is opened, so that any
        // change by the opening would show.
        const QByteArray saved = ReadTestFile(data.ClosingFolder() + "bin/BlkData.bin");
        User().Answer(installed ? u"&Konvertera" : u"&Öppna ändå");
        EXPECT_EQ(Open().status, ReadStatus::Stopped) << installed;
        EXPECT_EQ(User().LastText(), "Konvertering kan ej göras p g a att Vallkor är öppnat med läsning enbart.") << installed;
        EXPECT_EQ(ReadTestFile(data.ClosingFolder() + "bin/BlkData.bin"), saved) << installed;
        EXPECT_FALSE(data.books.closing.isOpen) << installed;
    }
    WriteSettingString(u"ExePath2007", {});
    client.startMode = StartMode::Standalone;
    client.LasSkriv = true;
}

// Until their own sections came, both action lists stood in dBASE tables beside the data file, and the guide takes them into the next
// year with the rest of the closing.
TEST_F(OlderClosing, OfTheOldestGenerationCarriesItsActionListsIntoTheNextYear)
{
    const QString folder = data.ClosingFolder();
    Example(60).WriteInto(folder);
    // The MEMO column holds the number of an entry in the .DBT file of the same name. Row 5 points
    // to entry 1, whose tabs part the text from the reference and the state.
    WriteTestFile(folder + "RrKommE.DBF", DbfTable({{"NR", "KLAR", "MEMO"}, {"5", "1", "1"}}));
    WriteTestFile(folder + "RrKommE.DBT", MemoFile({"Stäm av skattekontot\tPärm 2\tKlar"}));
    WriteTestFile(folder + "BilAtgE.DBF", DbfTable({{"NR", "KOD", "MEMO"}, {"9", "4", "1"}}));
    WriteTestFile(folder + "BilAtgE.DBT", MemoFile({"Räkna kassan\tPärm 1\t"}));
    // The carry-over must find the lists on disk, so nothing may be left in memory.
    data.ResetData();

    NewClosing run(data, {.folder = data.CompanyFolder(), .orgNumber = data.orgNumber, .type = CompanyType::LimitedCompany});
    ASSERT_TRUE(run.Begin());
    User().Answer(u"&Öppna ändå");
    ASSERT_TRUE(run.CarryOver(QStringLiteral("2025")));
    BasicData basics{.name = QStringLiteral("2026")};
    // Fills the four years backwards: 0 gives 2026 and 3 gives 2023, each a full calendar year.
    for (int back = 0; back < 4; ++back)
        basics.years[back] = {CPDate(2026 - back, 1, 1), CPDate::Unset(), CPDate(2026 - back, 12, 31)};
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.Finish(basics) && run.IsSaved());

    // Opens the new year's folder from disk, so what is checked below has been saved and not just
    // carried over in memory.
    ASSERT_TRUE(data.Open(data.CompanyFolder() + "2026/", {.companyFolder = data.CompanyFolder()}).IsOpened());
    ASSERT_TRUE(data.books.accounts.FindAccount(1930));
    // Last year's closing balance has become the new year's previous balance.
    EXPECT_EQ(data.books.accounts.FindAccount(1930)->FGSALDO, 48211.50_kr);
    const struct {
        const ActionList& list;
        QString text;
        QString lastYearsReference;
    } lists[] = {{data.books.generalActions, QStringLiteral("Stäm av skattekontot"), QStringLiteral("Pärm 2")},
                 {data.books.appendixActions, QStringLiteral("Räkna kassan"), QStringLiteral("Pärm 1")}};
    for (const auto& [list, text, reference] : lists) {
        ASSERT_EQ(list.GetCount(), 1) << text.toStdString();
        // Taken only after the count is known to be 1, since begin() of an empty list may not be
        // dereferenced.
        const CAtgardPost& post = *list.Posts().begin();
        EXPECT_EQ(QStringList({post.text, post.previousReference}), QStringList({text, reference}));
        EXPECT_FALSE(post.IsDone()) << "a new year begins undone";
    }
}

// What the oldest closings kept in their tables is only there: one cut short is named, and the closing only shown, so that no save
// removes what is left of it.
TEST_F(OlderClosing, WhoseTableIsCutShortIsOnlyShown)
{
    const QString folder = data.ClosingFolder();
    // One table holds the accounts and the other an action list, so the rule is tried on both
    // kinds.
    for (const QString& table : {QStringLiteral("KONTO.DBF"), QStringLiteral("RrKommE.DBF")}) {
        SCOPED_TRACE(table.toStdString());
        Example(60).WriteInto(folder);
        // Written in both rounds, so that the table not being cut is whole and the message names
        // just the one that is.
        WriteTestFile(folder + "RrKommE.DBF", DbfTable({{"NR", "MEMO"}, {"5", ""}, {"6", ""}}));
        const QByteArray whole = ReadTestFile(folder + table);
        // The last 10 bytes go, while the header still promises all the rows.
        const QByteArray cut = whole.first(whole.size() - 10);
        WriteTestFile(folder + table, cut);
        User().Answer(u"&Öppna ändå").Answer(u"Öppna &skrivskyddat");

        ASSERT_TRUE(Open().IsOpened());
        EXPECT_TRUE(
            User().Texts().join('|').contains(QStringLiteral("Filerna %1 i vallkoret saknas eller kunde inte läsas hela").arg(table)))
            << User().Texts().join('|').toStdString();
        EXPECT_TRUE(data.books.closing.IsReadOnly()) << "a save would remove the tables";
        // Leaves the closing before the file is compared, so that a change made on the way out
        // would be seen too.
        data.ResetData();
        EXPECT_EQ(ReadTestFile(folder + table), cut);
    }
}

// The bureau product's start file was consumed as the program started; the old program year that the user goes back to must read the
// client from it again, where it found none and so no client.
TEST_F(OlderClosing, UnderTheBureauProductHandsTheStartFileOnToTheOldProgram)
{
    const TempFolder client;
    const QByteArray startFile = EncodeText(u"[Klient]\r\nStartParam=T1\r\nKlientExe=k.exe\r\nKundNr=17\r\nFtgNamn=Åkeriet\r\n");
    const QString startFilePath = client.Write(u"@Param.ini", startFile);
    // Reading the start data removes the start file, as the check below confirms. Whatever the old
    // program finds later must therefore have been written again.
    CKHAppData start;
    QString commandLine = "-k T1 " + client.Path();
    ASSERT_EQ(start.ReadStartData(commandLine), StartResult::Started);
    ASSERT_FALSE(FileExists(startFilePath));
    data.books.UseStartData(start);
    Example(80).WriteInto(data.ClosingFolder());

    // The old program keeps what it was given and what lay in the client's folder.
    const TempFolder programs;
    const QString told = programs.Path(u"told");
    // The script copies both files, then writes its arguments to a ".part" file and renames that
    // last. Once `told` exists, the copies and the argument list are complete, and the waiting
    // loop cannot catch a half-written file.
    const QString script =
        QString("#!/bin/sh\ncp '%1' '%2.ini' && cp '%3' '%2.dat' && printf '%s\\n' \"$@\" > '%2.part' && mv '%2.part' '%2'\n")
            .arg(startFilePath, told, client.Path(u"@Param.Dat"));
    const QString program = programs.Write(u"Vallkor2007.exe", script.toUtf8());
    // A script needs the right to execute before it can be started by its path.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteSettingString(u"ExePath2007", program);
    User().Answer(u"&Gammal version");
    EXPECT_EQ(data.Open(data.ClosingFolder(), {.allowOtherMode = true}).status, ReadStatus::Stopped);
    // The old program runs on its own, so the test waits for its result, at most 100 times 50 ms
    // or about five seconds. If nothing comes, the comparisons below fail.
    for (int wait = 0; wait < 100 && !FileExists(told); ++wait)
        QThread::msleep(50);
    // The script writes one argument per line, and the newline after the last one gives the empty
    // final element.
    EXPECT_EQ(QString::fromUtf8(ReadTestFile(told)).split('\n'), QStringList({data.ClosingFolder(), "-k", "T1", client.Path(), ""}));
    EXPECT_EQ(ReadTestFile(told + ".ini"), startFile);
    EXPECT_TRUE(ReadTestFile(told + ".dat").startsWith("T1\r\nk.exe\r\n\r\n17\r\n"));
    // Clears away what the first start left, so that the empty folder checked at the end speaks
    // for the second attempt alone.
    QFile::remove(startFilePath);
    QFile::remove(client.Path(u"@Param.Dat"));

    // Where the old program cannot be started, nothing is left for another start to take.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The file is still there but may no longer be executed, so the choice is offered and the
    // start itself fails.
    User().Answer(u"&Gammal version");
    EXPECT_EQ(data.Open(data.ClosingFolder(), {.allowOtherMode = true}).status, ReadStatus::Stopped);
    EXPECT_EQ(User().LastText(), "Kan inte starta '" + program + "'.");
    // The files handed on for the old program must be taken back when its start fails.
    EXPECT_EQ(client.Files(), QStringList());
    WriteSettingString(u"ExePath2007", {});
}
