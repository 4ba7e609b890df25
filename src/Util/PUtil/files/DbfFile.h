#pragma once

#include "Util/PUtil/files/PCacheFile.h"

#include <QByteArray>

#include <optional>
#include <vector>

// A field of a dBASE record. The text is the table's own bytes, trimmed; the caller knows their code page.
struct DbfValue {
    QByteArray text;
    char type = 0;
    int decimals = 0;
};

// Reads a dBASE table, as earlier generations of the program left them. Deleted records are passed over.
class CDbfFile {
public:
    static constexpr int CurrentRecord = -1;

    // False for a file that cannot be read or is no table. The first record becomes the current one.
    bool Open(const QString& path);
    void Close();

    // Makes the first live record from this number on the current one, and answers with its number. False past the end.
    bool GoToRecord(int& recordNumber);
    // Goes to the record (unless it is CurrentRecord) and reads a field. Nothing past the end or for an unknown name.
    std::optional<DbfValue> GetFieldValue(int& recordNumber, QByteArrayView name);
    bool ReadNextRecord();
    // Whether the file holds every record that its header counts: one that was cut short reads as a shorter table.
    bool HoldsAllRecords();

private:
    struct Field {
        QByteArray name;
        char type;
        int offset;
        int length;
        int decimals;
    };

    bool ReadHeader();
    bool SkipDeletedRecords(int& recordNumber);

    CPReadFile file;
    std::vector<Field> fields;
    qint64 recordCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    QByteArray record;
};

// The text of a block of a memo file; empty when it cannot be read.
QByteArray ReadMemoText(const QString& path, int block);        // 512-byte blocks, trimmed at the end
QByteArray ReadMemoTextTrimmed(const QString& path, int block); // 512-byte blocks, trimmed at both ends
QByteArray ReadMemoText1024(const QString& path, int block);    // 1024-byte blocks, trimmed at both ends
