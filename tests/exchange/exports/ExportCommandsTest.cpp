#include "Util/Platform/Clock.h"
#include "Util/Platform/SafeFile.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/exports/ExportCommands.h"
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
        data.books.closing.SetModified(false);
    }

    const EventStamp& Stamp() const { return data.books.closing.eventStamps.exportedToPrograms; }

    ExampleClosing data;
    QString target = data.dataFolder.Path(u"export.xml");
};

TEST_F(ExportCommands, ExportWritesTheFileCleansUpAndStamps)
{
    User().Pick(target);
    ExportToOtherPrograms(data);
    EXPECT_TRUE(QFileInfo(target).size() > 1000);
    EXPECT_EQ(User().Texts(), QStringList{"Exporten är klar"});
    EXPECT_EQ(QString(Stamp().when), "2026-03-02");
    EXPECT_EQ(QString(Stamp().who), "EE");
    EXPECT_TRUE(data.books.closing.IsModified());
    EXPECT_EQ(QDir(GetExportFolder(data.books)).entryList(QDir::Files), QStringList()) << "the intermediate files are gone";
}

TEST_F(ExportCommands, NothingIsStampedUnlessTheFileIsWritten)
{
    EXPECT_FALSE(ExportToTaxGroupAnalysis(data, TaxSieFile::Balances)) << "the user cancels the choice of file";
    User().Pick(target);
    SetFileFaultHook([](FileStep step, const QString& path) { return step == FileStep::Write && path.endsWith(".xml"); });
    EXPECT_FALSE(ExportToTaxGroupAnalysis(data, TaxSieFile::Balances));
    SetFileFaultHook({});
    EXPECT_EQ(User().Texts(), QStringList{"Exporten misslyckades. Fil kunde ej skapas."});
    EXPECT_TRUE(QString(Stamp().when).isEmpty());
    EXPECT_FALSE(data.books.closing.IsModified());
    EXPECT_EQ(QDir(GetExportFolder(data.books)).entryList(QDir::Files), QStringList());
}

TEST_F(ExportCommands, UnbalancedTransactionCanStopTheExport)
{
    CTrans& transaction = data.books.transactions.AddTransaction("A");
    CTransRad row;
    row.account = 1930;
    row.SetAmount(100);
    transaction.rows = {row};
    transaction.RecalculateBalances();
    bool checkShown = false;
    User().Answer(u"Gå till vallkorskontrollen");
    ExportToOtherPrograms(data, {}, {.showClosingCheck = [&] { checkShown = true; }});
    EXPECT_TRUE(checkShown);
    EXPECT_TRUE(QString(Stamp().when).isEmpty());
}

TEST_F(ExportCommands, AuditFileNameNeedsAnUnderscore)
{
    EXPECT_TRUE(CheckAuditFileName("/ut/559999-0016_1.KTR"));
    EXPECT_TRUE(CheckAuditFileName("/ut/namn_.KTR"));
    EXPECT_FALSE(CheckAuditFileName("/ut_mapp/namn.KTR"));
    EXPECT_EQ(User().LastText(), "Filnamnet '/ut_mapp/namn.KTR' är inte godkänt för revisionsexport. Filnamnet måste vara av formen "
                                 "'namn_x' där x är filnummret, vanligtvis 1.");
}

} // namespace
