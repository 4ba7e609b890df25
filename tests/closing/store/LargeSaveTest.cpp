#include "Util/Platform/Paths.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "support/FileFaults.h"
#include "support/ScriptedUser.h"

#include <QCryptographicHash>
#include <QDir>

#include <algorithm>

namespace {

// The files of a closing whose data file is many times larger than what the record file holds before it writes (12 MB here, against a
// mebibyte), saved by the first save, are the bytes that the program wrote when it held the whole file until it was done. Opened again,
// which reads the data file a mebibyte at a time, and saved, they are the bytes that the program wrote when it read the file whole first.
QStringList Digests(const ExampleClosing& data)
{
    QStringList digests;
    for (const QString& folder : {data.ClosingFolder(), data.BinPath({})}) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
            if (file.fileName() == u"VkLock.dat")
                continue;
            QFile bytes(file.filePath());
            if (!bytes.open(QIODevice::ReadOnly))
                return {"unreadable " + file.fileName()};
            QCryptographicHash hash(QCryptographicHash::Sha256);
            hash.addData(&bytes);
            digests += file.fileName() + ' ' + QString::number(file.size()) + ' ' + hash.result().toHex().left(16);
        }
    }
    return digests;
}

// The vouchers of a set this large are put together in parts on worker threads and written in their order; with one thread the
// writing thread puts each together itself. Both give the same bytes, through the same file steps, and fail alike.
class LargeSave : public testing::TestWithParam<int> {
protected:
    LargeSave()
    {
        AddCompanyVouchers(data.books, 20'000);
        data.books.closing.SetModified();
    }
    ~LargeSave() override { CTransHanterare::SetWriteThreads(0); }

    // In storage order.
    CTrans& Voucher(int at) { return *std::next(data.books.importedVouchers.All().begin(), at); }

    ExampleClosing data;
};

INSTANTIATE_TEST_SUITE_P(Threads, LargeSave, testing::Values(1, 4));

TEST_P(LargeSave, WritesTheBytesThatAWholeFileInMemoryGave)
{
    CTransHanterare::SetWriteThreads(GetParam());
    ASSERT_TRUE(data.SaveChanges());
    const QStringList digests = Digests(data);
    EXPECT_EQ(digests,
              QStringList({"BlkData.bin 11914723 6a956d80447949ad", "Br.bin 21625 b3aa513bf5d8fc50", "FgIb.bin 2071 f95bba21208315b8",
                           "Kb.bin 805 69e4ed5da10e60a3", "Rr.bin 8273 4b47b241bf2aa5cf", "fn.bin 1192 f83597f8445d6cc9"}));

    ASSERT_TRUE(OpenClosing(data, data.ClosingFolder(), {.read = {.companyFolder = data.CompanyFolder()}}).IsOpened());
    EXPECT_EQ(data.books.importedVouchers.GetCount(), 20'200);
    data.books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    QStringList again = digests;
    again[0] = "BlkData.bin 11914719 1314af6e318252fb";
    EXPECT_EQ(Digests(data), again);
}

TEST(LargeSaveInParts, HandsTheDiskTheSamePiecesAsOneThread)
{
    ExampleClosing data;
    AddCompanyVouchers(data.books, 20'000);
    // Rows whose records are too large to be put together, which the file writes field by field, here and there among the parts.
    for (const int at : {4'321, 9'999, 20'000})
        (*std::next(data.books.importedVouchers.All().begin(), at)).rows[2].SetDetails({.text = QString(3'000, u'x')});
    const auto stepsAndBytes = [&](int threads) {
        CTransHanterare::SetWriteThreads(threads);
        data.books.closing.SetModified();
        std::vector<std::pair<FileStep, QString>> taken;
        for (const auto& [step, target] : FileStepsOf([&] { EXPECT_TRUE(data.SaveChanges()); }))
            taken.emplace_back(step, GetFileNameOfPath(target));
        return std::pair(taken, Digests(data));
    };
    const auto oneThread = stepsAndBytes(1);
    EXPECT_GT(std::ranges::count(oneThread.first, std::pair(FileStep::Write, QStringLiteral("~BlkData.tmp"))), 10);
    EXPECT_EQ(stepsAndBytes(4), oneThread);
    CTransHanterare::SetWriteThreads(0);
}

TEST_P(LargeSave, FailsAsTheFileRefusesAText)
{
    CTransHanterare::SetWriteThreads(GetParam());
    Voucher(12'345).rows[1].SetDetails({.text = QStringLiteral("Kurs i \u20b9")});
    EXPECT_FALSE(data.SaveChanges());
    EXPECT_EQ(User().LastText(), "Sparandet genomfördes ej korrekt.\n\nTecknet '\u20b9' i texten \"Kurs i \u20b9\" kan inte sparas.");
    EXPECT_TRUE(data.IsModified());
}

TEST_P(LargeSave, ReportsAFullDiskInAPartAsOneThreadDoes)
{
    CTransHanterare::SetWriteThreads(GetParam());
    std::vector<int> writes;
    const std::vector<FileStepTaken> steps = FileStepsOf([&] { ASSERT_TRUE(data.SaveChanges()); });
    for (int step = 0; step < int(steps.size()); ++step) {
        if (steps[size_t(step)].step == FileStep::Write && GetFileNameOfPath(steps[size_t(step)].target) == u"~BlkData.tmp")
            writes.push_back(step);
    }
    ASSERT_GT(writes.size(), 10u);
    const QStringList saved = Digests(data);
    for (const int failing : {writes[1], writes[writes.size() / 2], writes.back()}) {
        SCOPED_TRACE(failing);
        data.books.closing.SetModified();
        User().boxes.clear();
        FailFileStep(failing);
        EXPECT_FALSE(data.SaveChanges());
        SetFileFaultHook({});
        EXPECT_EQ(User().LastText(), "Sparandet genomfördes ej korrekt.\n\nDet finns inte tillräckligt med utrymme på disken.");
        EXPECT_TRUE(data.IsModified());
        EXPECT_EQ(Digests(data), saved) << "the files of the save before";
    }
    ASSERT_TRUE(data.SaveChanges());
    EXPECT_EQ(Digests(data), saved);
}

} // namespace
