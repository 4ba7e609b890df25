#include "Util/Platform/Paths.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"

#include <QCryptographicHash>
#include <QDir>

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

TEST(LargeSave, WritesTheBytesThatAWholeFileInMemoryGave)
{
    ExampleClosing data;
    AddCompanyVouchers(data.books, 20'000);
    data.books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    const QStringList digests = Digests(data);
    EXPECT_EQ(digests,
              QStringList({"BlkData.bin 11914719 a2eb23a00b23fb44", "Br.bin 21615 6c680e283a279da7", "FgIb.bin 2071 f95bba21208315b8",
                           "Kb.bin 805 69e4ed5da10e60a3", "Rr.bin 8273 4b47b241bf2aa5cf", "fn.bin 1192 f83597f8445d6cc9"}));

    ASSERT_TRUE(OpenClosing(data, data.ClosingFolder(), {.read = {.companyFolder = data.CompanyFolder()}}).IsOpened());
    EXPECT_EQ(data.books.importedVouchers.GetCount(), 20'200);
    data.books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    QStringList again = digests;
    again[0] = "BlkData.bin 11914715 f55d21a354519ca0";
    EXPECT_EQ(Digests(data), again);
}

} // namespace
