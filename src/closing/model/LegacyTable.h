#pragma once

// A dBASE table in the folder of an old closing, read record by record. A column that it lacks reads as empty.

#include "Util/PUtil/files/DbfFile.h"
#include "Util/PUtil/files/StoredText.h"

#include <QStringList>

class CBaseBokfData;

class LegacyTable {
public:
    // The path has no extension. A table that cannot be read, or lacks the key column, has no records.
    LegacyTable(const QString& path, QByteArrayView keyColumn);
    // Tells which texts were too long for the closing, and were cut as they were read.
    ~LegacyTable();
    Q_DISABLE_COPY_MOVE(LegacyTable)

    bool NextRecord();
    bool HasColumn(QByteArrayView column) { return file.GetFieldValue(record, column).has_value(); }
    QString Text(QByteArrayView column);
    int Number(QByteArrayView column);
    CNum2 Amount(QByteArrayView column);
    // The text of the memo file's block that the column "MEMO" names, as one of the memo readers gives it.
    QString Memo(QByteArray (*readMemo)(const QString& path, int block));

private:
    QString tableName;
    QString memoPath;
    QByteArray keyColumn;
    CDbfFile file;
    bool opened;
    int record = -1;
    StoredTextCuts cuts;
};

// Removes the tables of the oldest closings, with their memo and index files, from the closing's folder. Call it only once the closing
// that was converted from them is saved: until then they hold its only copy of the accounts, transactions and actions.
void DeleteLegacyTables(const CBaseBokfData& closing);
// Of the tables named (without extension), those in the closing's folder that cannot be read whole: the names of their files.
QStringList FindDamagedLegacyTables(const CBaseBokfData& closing, const QStringList& tables);
