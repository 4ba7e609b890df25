/*
 * Runs the export commands from end to end, with a scripted user who picks files and answers
 * questions, and checks messages, written files, event stamps and the modified flag. Failures are
 * provoked through a hook on file steps or through the exchange server that is installed. The rule
 * behind most cases is that a failed or cancelled export leaves an old target file as it was, sets
 * no stamp and clears the export folder. The audit cases build on the first fixture and add a
 * server that packs by copying, so that the hand-over can be followed without a real one.
 */
#include "exchange/exports/ExportCommands.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/backup/Backup.h"
#include "exchange/backup/ExchangeServer.h"
#include "exchange/backup/ExchangeServerDriver.h"
#include "exchange/exports/AuditBasis.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/XmlExport.h"
#include "support/ScriptedUser.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class ExportCommands : public testing::Test {
protected:
    ExportCommands()
    {
        Clock::Fix(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        data.books.startData.Signatur = "EE";
        data.books.company.KundTyp = CompanyType::LimitedCompany;
        // Starts from an unmodified closing, so that a modified flag seen after an export comes
        // from the stamp that the export set.
        data.books.closing.SetModified(false);
    }

    const EventStamp& Stamp() const { return data.books.closing.eventStamps.exportedToPrograms; }

    ExampleClosing data;
    // The initializer reads data, so this member must stay declared after it.
    QString target = data.dataFolder.Path(u"export.xml");
};

TEST_F(ExportCommands, ExportWritesTheFileCleansUpAndStamps)
{
    // The answer must be queued before the command runs, as the command asks for the file while it
    // is running. With nothing queued, the choice counts as cancelled.
    User().Pick(target);
    ExportToOtherPrograms(data);
    EXPECT_TRUE(QFileInfo(target).size() > 1000);
    EXPECT_EQ(User().Texts(), QStringList{"Exporten är klar"});
    EXPECT_EQ(User().progressTexts,
              (QStringList{"Förbereder export ...", "Export till andra program...", "Export till Kelvo darove", "Export av filer..."}));
    EXPECT_EQ(QString(Stamp().when), "2026-03-02");
    EXPECT_EQ(QString(Stamp().who), "EE");
    EXPECT_TRUE(data.books.closing.IsModified());
    // The export folder itself remains; what must be gone are the files that the export put there
    // on its way to the XML file.
    EXPECT_EQ(QDir(GetExportFolder(data.books)).entryList(QDir::Files), QStringList()) << "the intermediate files are gone";
}

TEST_F(ExportCommands, NothingIsStampedUnlessTheFileIsWritten)
{
    // No pick is queued here, so the command returns false without a message: the list of texts
    // further down holds just the one from the failed write.
    EXPECT_FALSE(ExportToTaxGroupAnalysis(data, TaxSieFile::Balances)) << "the user cancels the choice of file";
    User().Pick(target);
    SetFileFaultHook([](FileStep step, const QString& path) { return step == FileStep::Write && path.endsWith(".xml"); });
    EXPECT_FALSE(ExportToTaxGroupAnalysis(data, TaxSieFile::Balances));
    SetFileFaultHook({});
    EXPECT_EQ(User().Texts(),
              QStringList{"Exporten misslyckades. Fil kunde ej skapas.\n\nDet finns inte tillräckligt med utrymme på disken."});
    EXPECT_TRUE(QString(Stamp().when).isEmpty());
    EXPECT_FALSE(data.books.closing.IsModified());
    EXPECT_EQ(QDir(GetExportFolder(data.books)).entryList(QDir::Files), QStringList());
}

// A disk that takes the tax file and then runs full under the group files: an XML file would go out with empty statements.
TEST_F(ExportCommands, GroupFilesTheDiskRefusesFailTheExportAndKeepTheOldFile)
{
    WriteTestFile(target, "förra exporten");
    const QString folder = GetExportFolder(data.books);
    // Either file alone must stop the export. The second round uses the same target and closing,
    // which works because the first round is checked to have left the old file, the empty stamp
    // and the empty folder untouched.
    for (const QStringView refused : {u"Vkr2KonBr.bin", u"Vkr2KonRrFunk.bin"}) {
        User().Pick(target);
        SetFileFaultHook([&](FileStep step, const QString& path) { return step == FileStep::Write && path.contains(refused); });
        EXPECT_FALSE(ExportToTaxGroupAnalysis(data, TaxSieFile::Balances));
        SetFileFaultHook({});
        EXPECT_EQ(User().LastText(), Format(u"Exporten misslyckades. Filerna till Kelvo Rorezu kunde ej sparas i '%s': %s.\n\n"
                                            u"Det finns inte tillräckligt med utrymme på disken.",
                                            folder, refused));
        // Looks through the messages of both rounds so far, so a report of success before or after
        // the failure would be noticed too.
        EXPECT_FALSE(User().Texts().contains("Exporten är klar"));
        EXPECT_EQ(ReadTestFile(target), "förra exporten");
        EXPECT_TRUE(QString(Stamp().when).isEmpty());
        EXPECT_FALSE(data.books.closing.IsModified());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    }
}

TEST_F(ExportCommands, UnbalancedTransactionCanStopTheExport)
{
    // A single row of 100 has no counter row, so the transaction does not balance, and the export
    // asks the user before it goes on.
    CTrans& transaction = data.books.transactions.AddTransaction("A");
    CTransRad row;
    row.account = 1930;
    row.SetAmount(100);
    transaction.rows = {row};
    transaction.RecalculateBalances();
    bool checkShown = false;
    // Choosing the closing check abandons the export: the callback runs in its place and no stamp
    // is set.
    User().Answer(u"Gå till vallkorskontrollen");
    ExportToOtherPrograms(data, {}, {.showClosingCheck = [&] { checkShown = true; }});
    EXPECT_TRUE(checkShown);
    EXPECT_TRUE(QString(Stamp().when).isEmpty());
}

TEST_F(ExportCommands, AuditFileNameNeedsAnUnderscore)
{
    EXPECT_TRUE(CheckAuditFileName("/ut/559999-0016_1.KTR"));
    // An empty number after the underscore is accepted; in the next case the underscore stands in
    // the folder's name and does not count.
    EXPECT_TRUE(CheckAuditFileName("/ut/namn_.KTR"));
    EXPECT_FALSE(CheckAuditFileName("/ut_mapp/namn.KTR"));
    EXPECT_EQ(User().LastText(), "Filnamnet '/ut_mapp/namn.KTR' är inte godkänt för revisionsexport. Filnamnet måste vara av formen "
                                 "'namn_x' där x är filnummret, vanligtvis 1.");
}

} // namespace

namespace {

// Packs by copying the audit basis file, as the exchange server would pack the folder, into the folder it is given or the export
// folder.
class PackingServer : public IExchangeServer {
public:
    void SetHeaderText(const QString&) override {}
    std::optional<QString> SendVallkor(const SendRequest&) override { return std::nullopt; }
    std::optional<ReceivedClosing> ReceiveVallkor(const ReceiveRequest&) override { return std::nullopt; }
    std::optional<QString> SendRevisionUtanDVX(const RevisionRequest& request) override
    {
        // Recorded before anything can fail, so an empty fiscalYear in last proves that the server
        // was not called, rather than that it was called and refused.
        last = request;
        const QString folder = request.savePath.isEmpty() ? request.dataFolder + "SIE-Lager/" : request.savePath;
        // Succeeds only if a basis file lies in the folder at this moment. A successful export
        // therefore also shows that the basis was written before the hand-over and not cleaned
        // away too early.
        const QStringList basis = QDir(request.dataFolder + "SIE-Lager").entryList({"Vkr2Rev*.xse"});
        if (fail || basis.isEmpty() ||
            !QFile::copy(request.dataFolder + "SIE-Lager/" + basis.first(), folder + request.orgNumber + "_1.KTR"))
            return std::nullopt;
        // Hands back the folder and not the file.
        return folder;
    }
    RevisionRequest last;
    bool fail = false;
};

class AuditExport : public ExportCommands {
protected:
    AuditExport()
    {
        // The server is installed by address and is a member of this fixture, so the destructor
        // must take it out again before the member is destroyed.
        InstallExchangeServer(&server);
        // With this file present, no message about OLE appendices is shown, and the expected texts
        // in these cases hold just the messages of the export itself.
        WriteFileSafely(data.BinPath(u"BlkOLE.bin"), QByteArray(4, 0));
    }
    ~AuditExport() override { InstallExchangeServer(nullptr); }
    const EventStamp& AuditStamp() const { return data.books.closing.eventStamps.auditBasisExported; }

    PackingServer server;
    QString ktr = data.dataFolder.Path(u"Revision_1.KTR");
};

TEST_F(AuditExport, PacksMovesTheFileToTheChosenPlaceAndStamps)
{
    // Two picks are queued because the first name has no underscore: it is refused with a message
    // and the user is asked again. The second, Revision_1.KTR, is accepted.
    User().Pick(data.dataFolder.Path(u"Revision.KTR")).Pick(ktr);
    EXPECT_TRUE(ExportAuditBasis(data, AuditExportRun::Interactive));
    EXPECT_GT(QFileInfo(ktr).size(), 100) << "the packed file is the one the user named";
    EXPECT_EQ(User().Texts(),
              (QStringList{
                  "Filnamnet '" + data.dataFolder.Path(u"Revision.KTR") +
                      "' är inte godkänt för revisionsexport. Filnamnet måste vara av formen 'namn_x' där x är filnummret, vanligtvis 1.",
                  "Filen '" + ktr +
                      "' innehållande revisionsunderlaget för räkenskapsåret '2025-01-01-2025-12-31' är nu klar att "
                      "användas/skickas."}));
    // One progress window carries the export from its first step to its last.
    EXPECT_EQ(User().progressCaptions.size(), 1) << User().progressTexts.join(" | ").toStdString();
    EXPECT_EQ(User().progressTexts,
              (QStringList{"Förbereder export ...", "Export till Kelvo Dudera...", "Export av filer...", "Export av årsredovisning...",
                           "Export av bilagor...", "Export till Kelvo darove", "Export av filer..."}));
    EXPECT_EQ(server.last.fiscalYear, "20250101-20251231");
    EXPECT_TRUE(server.last.standalone && server.last.embedded);
    // The next send, receipt or backup proposes the folder where the user put the file, not the export folder it has left.
    EXPECT_TRUE(IsSamePath(CBackup::GetLastDiskPath(), data.dataFolder.Path())) << CBackup::GetLastDiskPath();
    EXPECT_EQ(QString(AuditStamp().when), "2026-03-02");
    EXPECT_EQ(QDir(GetExportFolder(data.books)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList())
        << "the intermediate files are gone";
}

// The files that an export packs or carries and then deletes wait for no disk; the file that the user gets does.
TEST_F(AuditExport, OnlyTheUsersFileIsFlushedToTheDisk)
{
    QStringList flushed;
    // The hook serves as an observer here: it notes the paths that are flushed and returns false,
    // so no step fails.
    SetFileFaultHook([&](FileStep step, const QString& path) {
        if (step == FileStep::Flush)
            flushed.append(path);
        return false;
    });
    SetFolderFlushObserver([&](const QString& folder) { flushed.append(folder); });
    const QString exportFolder = QDir::cleanPath(GetExportFolder(data.books));
    // Both helpers read the list when they are called, so the same checks serve the two exports.
    // Joining the paths puts the offending ones in the failure text, where a bare count would say
    // little.
    const auto inExportFolder = [&] { return flushed.filter(exportFolder).join(u' ').toStdString(); };
    // The user's file is copied under a temporary name beside it, which takes its name once it is on the disk.
    const auto flushedAs = [&](const QString& path) { return !flushed.filter(QFileInfo(path).fileName()).isEmpty(); };
    User().Pick(ktr);
    EXPECT_TRUE(ExportAuditBasis(data, AuditExportRun::Interactive));
    EXPECT_EQ(inExportFolder(), "");
    EXPECT_TRUE(flushedAs(ktr)) << flushed.join(u' ').toStdString();
    // Emptied between the exports, so that the second cannot pass on paths noted during the first.
    flushed.clear();
    User().Pick(target);
    ExportToOtherPrograms(data);
    // The hook and the observer hold references to the local list and must be removed before it
    // goes out of scope.
    SetFileFaultHook({});
    SetFolderFlushObserver({});
    EXPECT_EQ(inExportFolder(), "");
    EXPECT_TRUE(flushedAs(target)) << flushed.join(u' ').toStdString();
    EXPECT_EQ(User().LastText(), "Exporten är klar");
}

TEST_F(AuditExport, AFailedHandOverOrACancelStampsNothing)
{
    // A cancel is no failure: the command returns false but says nothing, unlike the three
    // attempts that follow.
    EXPECT_FALSE(ExportAuditBasis(data, AuditExportRun::Interactive)) << "the user cancels the choice of file";
    EXPECT_TRUE(User().Texts().isEmpty());
    WriteFileSafely(ktr, "old");
    // Four attempts fail one after the other on the same closing: a cancel, a refusing server, a
    // page container that cannot be written, and no server. The old file, the stamp and the
    // modified flag are checked once at the end, for the four together.
    server.fail = true;
    User().Pick(ktr);
    EXPECT_FALSE(ExportAuditBasis(data, AuditExportRun::Interactive));
    EXPECT_EQ(User().Texts(), QStringList{"Exporten till Kelvo Dudera misslyckades."});
    server.fail = false;
    User().boxes.clear();
    SetFileFaultHook([](FileStep step, const QString& path) { return step == FileStep::Write && path.contains("/Vkr2Rev2"); });
    // The quiet run is given its path as an argument, so no pick is queued. Its failures are still
    // shown to the user, as the message after it tells.
    EXPECT_FALSE(ExportAuditBasis(data, AuditExportRun::Quiet, ktr)) << "a page container that cannot be written";
    SetFileFaultHook({});
    EXPECT_TRUE(User().LastText().startsWith("Kan ej spara ")) << User().LastText().toStdString();
    InstallExchangeServer(nullptr);
    EXPECT_FALSE(ExportAuditBasis(data, AuditExportRun::Quiet, ktr)) << "without a server";
    EXPECT_TRUE(User().LastText().startsWith("Exporten till Kelvo Dudera misslyckades.")) << User().LastText().toStdString();
    EXPECT_EQ(data.dataFolder.Read(u"Revision_1.KTR"), "old") << "an old file of the name stays";
    EXPECT_TRUE(QString(AuditStamp().when).isEmpty());
    EXPECT_FALSE(data.books.closing.IsModified());
}

// Where the module that packs the basis is missing from the program's folder, the user learns what is missing and what to do, before a
// file is asked for; nothing is written or stamped.
TEST_F(AuditExport, WithoutThePackingModuleSaysWhatIsMissingBeforeAFileIsChosen)
{
    // Points the driver at a library that is not in the temporary data folder, so packing is
    // impossible from the start.
    CExchangeServerDriver missing(data.dataFolder.Path(u"libdvxexchange2.so"));
    InstallExchangeServer(&missing);
    // The interactive run gets an empty path and would have to ask for a file; the quiet run has
    // one already. Both must give the same message.
    for (const auto& [run, path] : {std::pair(AuditExportRun::Interactive, QString()), std::pair(AuditExportRun::Quiet, ktr)}) {
        User().boxes.clear();
        EXPECT_FALSE(ExportAuditBasis(data, run, path));
        EXPECT_EQ(User().Texts(),
                  QStringList{"Exporten till Kelvo Dudera misslyckades.\n\nProgrammets modul för att packa revisionsunderlaget "
                              "(libdvxexchange2.so) saknas i programmets katalog. Installera om Kelvo Vallkor."});
    }
    // An empty list of requests shows that the check for the module comes before the file dialog,
    // so the user does not choose a name in vain.
    EXPECT_TRUE(User().fileRequests.empty());
    EXPECT_FALSE(QFile::exists(ktr));
    EXPECT_TRUE(QString(AuditStamp().when).isEmpty());
    EXPECT_FALSE(data.books.closing.IsModified());
}

TEST_F(AuditExport, AGroupFileTheDiskRefusesIsNotPackedAsIfItWereThere)
{
    WriteFileSafely(ktr, "old");
    // The extension is part of the filter: "Vkr2KonRr" alone would also match Vkr2KonRrFunk.bin,
    // and the message would no longer name this file alone.
    SetFileFaultHook([](FileStep step, const QString& path) { return step == FileStep::Write && path.contains("Vkr2KonRr.bin"); });
    EXPECT_FALSE(ExportAuditBasis(data, AuditExportRun::Interactive, ktr));
    SetFileFaultHook({});
    EXPECT_EQ(User().LastText(), Format(u"Exporten misslyckades. Filerna till Kelvo Rorezu kunde ej sparas i '%s': Vkr2KonRr.bin.\n\n"
                                        u"Det finns inte tillräckligt med utrymme på disken.",
                                        GetExportFolder(data.books)));
    EXPECT_TRUE(server.last.fiscalYear.isEmpty()) << "nothing is handed to the server";
    EXPECT_EQ(data.dataFolder.Read(u"Revision_1.KTR"), "old");
    EXPECT_EQ(QDir(GetExportFolder(data.books)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(QString(AuditStamp().when).isEmpty());
}

// The audit basis's own copy of a statement that the disk would not take is not packed as if the closing had no such statement: the
// export stops and says which file and why, and nothing is handed over or stamped.
TEST_F(AuditExport, AStatementCopyTheDiskRefusesIsNotPackedAsIfItWereMissing)
{
    WriteFileSafely(ktr, "old");
    const QString copy = GetAuditFileName(data.books, AuditFile::IncomeStatement);
    // Matches the audit basis's copy by its full name, so the group export's own income statement,
    // Vkr2KonRr.bin, is still written. The message tells the two cases apart, as it does not name
    // the group program here.
    SetFileFaultHook([&copy](FileStep step, const QString& path) { return step == FileStep::Write && path.contains(copy); });
    EXPECT_FALSE(ExportAuditBasis(data, AuditExportRun::Interactive, ktr));
    SetFileFaultHook({});
    EXPECT_EQ(User().LastText(), Format(u"Exporten misslyckades. Filerna kunde ej sparas i '%s': %s.\n\n"
                                        u"Det finns inte tillräckligt med utrymme på disken.",
                                        GetExportFolder(data.books), copy));
    EXPECT_TRUE(server.last.fiscalYear.isEmpty()) << "nothing is handed to the server";
    EXPECT_EQ(data.dataFolder.Read(u"Revision_1.KTR"), "old");
    EXPECT_EQ(QDir(GetExportFolder(data.books)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(QString(AuditStamp().when).isEmpty());
}

// The chosen place runs full as the packed file is moved there: the user learns why, the old file of the name stays, and no packed
// file is left in the export folder for the next export to ask about.
TEST_F(AuditExport, AMoveToAFullDiskSaysWhyAndLeavesNoPackedFile)
{
    WriteFileSafely(ktr, "old");
    // The packed file carries the organisation number in its name, so this filter leaves the
    // packing alone and hits the move to Revision_1.KTR, including a temporary name that contains
    // the chosen one.
    SetFileFaultHook([](FileStep step, const QString& path) { return step == FileStep::Write && path.contains("Revision_1"); });
    EXPECT_FALSE(ExportAuditBasis(data, AuditExportRun::Interactive, ktr));
    SetFileFaultHook({});
    EXPECT_EQ(User().LastText(), "Exporten till Kelvo Dudera misslyckades.\n\nDet finns inte tillräckligt med utrymme på disken.");
    EXPECT_EQ(data.dataFolder.Read(u"Revision_1.KTR"), "old");
    EXPECT_EQ(QDir(GetExportFolder(data.books)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList())
        << "the packed file goes with the intermediate files";
    EXPECT_TRUE(QString(AuditStamp().when).isEmpty());
}

} // namespace
