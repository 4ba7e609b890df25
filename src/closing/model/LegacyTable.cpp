/*
 * Walks a dBASE table one record at a time and turns its fields into text, numbers, amounts and
 * memos. NextRecord moves the shared position and the column readers read at that position, so it
 * must have returned true before they are used. Number, Amount and Memo build on Text, and texts
 * pass through the collection of cuts that the destructor reports. Two free functions handle the
 * tables as files, to find damaged ones and to delete them.
 */
#include "closing/model/LegacyTable.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/BaseBokfData.h"

LegacyTable::LegacyTable(const QString& path, QByteArrayView keyColumn)
    : tableName(GetFileNameOfPath(path) + ".DBF"), memoPath(path + ".DBT"), keyColumn(keyColumn.toByteArray()),
      opened(file.Open(path + ".DBF"))
{}

LegacyTable::~LegacyTable()
{
    cuts.Tell();
}

bool LegacyTable::NextRecord()
{
    // The position starts at -1, so the first call reads record 0; the walk ends at the first
    // record that gives no value for the key column.
    return opened && file.GetFieldValue(++record, keyColumn);
}

QString LegacyTable::Text(QByteArrayView column)
{
    return cuts.Fit(SieTextFromOem(file.GetFieldValue(record, column).value_or(DbfValue{}).text), tableName);
}

int LegacyTable::Number(QByteArrayView column)
{
    return LeadingNumber(Text(column));
}

CNum2 LegacyTable::Amount(QByteArrayView column)
{
    return CNum2::FromText(Text(column), u'.');
}

QString LegacyTable::Memo(QByteArray (*readMemo)(const QString&, int))
{
    // Block 0 is the memo file's header.
    const int block = Number("MEMO");
    return block > 0 ? cuts.Fit(SieTextFromOem(readMemo(memoPath, block)), GetFileNameOfPath(memoPath)) : QString();
}

void DeleteLegacyTables(const CBaseBokfData& closing)
{
    static const QStringList files{"KONTO.DBF",   "KONTO.MDX",   "VERIF.DBF",   "VERIF.DBT",   "VERIF.MDX",   "VERRAD.DBF", "VERRAD.MDX",
                                   "BILATGE.DBF", "BILATGE.DBT", "BILATGE.MDX", "RRKOMME.DBF", "RRKOMME.DBT", "RRKOMME.MDX"};
    for (const QString& name : files)
        DeleteFileChecked(closing.GetClosingFolderPath(name));
}

QStringList FindDamagedLegacyTables(const CBaseBokfData& closing, const QStringList& tables)
{
    // A table that does not exist is not counted as damaged.
    QStringList damaged;
    for (const QString& table : tables) {
        const QString path = closing.GetClosingFolderPath(table + QStringLiteral(".DBF"));
        CDbfFile file;
        // Named as the folder spells it.
        if (FileExists(path) && !(file.Open(path) && file.HoldsAllRecords()))
            damaged.append(GetFileNameOfPath(ResolvePath(path)));
    }
    return damaged;
}
