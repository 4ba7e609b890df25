/*
 * Builds small dBase tables and a memo file byte by byte, and checks how they are walked, refused
 * and read. A lookup takes the record number by reference and moves it past deleted records, so
 * the tests follow that variable as well as the values. Field names are matched without regard to
 * case.
 */
#include "Util/PUtil/files/DbfFile.h"

#include "support/TestFiles.h"

namespace {

QByteArray Descriptor(const QByteArray& name, char type, char length, char decimals)
{
    return (name.leftJustified(11, 0) + type + QByteArray(4, 0) + length + decimals).leftJustified(32, 0);
}

// Four records of ten bytes behind a header of 97; the second and the third are deleted.
const QByteArray table = QByteArray::fromHex("03000000 04000000 6100 0a00").leftJustified(32, 0) + Descriptor("kontonummer", 'C', 4, 0) +
                         Descriptor("SALDO", 'N', 5, 2) + "\r" + " 1910 1.50" + "*1920 2.50" + "*1930 3.50" +
                         QByteArray(" 1\0xx     \x1a", 11);

TEST(DbfFile, WalksTheLiveRecords)
{
    TempFolder folder;
    CDbfFile file;
    ASSERT_TRUE(file.Open(folder.Write(u"KONTO.DBF", table)));
    int record = CDbfFile::CurrentRecord;
    const DbfValue balance = file.GetFieldValue(record, "saldo").value();
    EXPECT_EQ(std::tie(balance.text, balance.type, balance.decimals), std::tuple(QByteArray("1.50"), 'N', 2));

    record = 1;
    // Records 1 and 2 are deleted, so the lookup lands on 3 and writes that back. The stored name
    // fills all 11 bytes but is found by its first ten characters, and the value "1\0xx" ends at
    // its zero.
    EXPECT_EQ(file.GetFieldValue(record, "KONTONUMME").value().text, "1");
    EXPECT_EQ(record, 3);
    EXPECT_EQ(file.GetFieldValue(record, "SALDO").value().text, "");
    EXPECT_FALSE(file.GetFieldValue(record, "NAMN"));
    EXPECT_FALSE(file.GoToRecord(++record));
}

TEST(DbfFile, RefusesDamagedTables)
{
    TempFolder folder;
    CDbfFile file;
    // The header's 97 bytes and one whole record of 10 make 107; with anything less there is no
    // record to stand on.
    for (int length = 0; length < 107; ++length)
        EXPECT_FALSE(file.Open(folder.Write(u"cut.dbf", table.left(length)))) << length;
    // Byte 10 holds the record length: 9 is too little for the mark and the fields, 1 + 4 + 5.
    EXPECT_FALSE(file.Open(folder.Write(u"narrow.dbf", QByteArray(table).replace(10, 1, "\x09"))));
}

TEST(DbfFile, ReadsMemoBlocks)
{
    TempFolder folder;
    // Block 2 starts at 2 * 512 = 1024, with four bytes before the length at 1028. The length 7
    // covers " Hej \r\n" and leaves out the rest. Block 1 of 1024 bytes is the same place.
    const QString path = folder.Write(u"a.dbt", QByteArray(QByteArray(1028, 0) + QByteArray::fromHex("07000000") + " Hej \r\nrest"));
    EXPECT_EQ(ReadMemoText(path, 2), " Hej");
    EXPECT_EQ(ReadMemoTextTrimmed(path, 2), "Hej");
    EXPECT_EQ(ReadMemoText1024(path, 1), "Hej");
    // Block 3 would start at 1536, beyond the end of the file, and INT_MAX * 512 does not fit in
    // 32 bits.
    for (const int block : {-1, 0, 3, INT_MAX})
        EXPECT_EQ(ReadMemoText(path, block), "");
}

} // namespace
