#include "closing/model/LegacyTable.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/FolderTree.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/BaseBokfData.h"

LegacyTable::LegacyTable(const QString& path, QByteArrayView keyColumn)
    : memoPath(path + ".DBT"), keyColumn(keyColumn.toByteArray()), opened(file.Open(path + ".DBF"))
{}

bool LegacyTable::NextRecord()
{
    return opened && file.GetFieldValue(++record, keyColumn);
}

QString LegacyTable::Text(QByteArrayView column)
{
    return SieTextFromOem(file.GetFieldValue(record, column).value_or(DbfValue{}).text);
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
    return block > 0 ? SieTextFromOem(readMemo(memoPath, block)) : QString();
}

void DeleteLegacyTables(const CBaseBokfData& closing)
{
    static const QStringList files{"KONTO.DBF",   "KONTO.MDX",   "VERIF.DBF",   "VERIF.DBT",   "VERIF.MDX",   "VERRAD.DBF", "VERRAD.MDX",
                                   "BILATGE.DBF", "BILATGE.DBT", "BILATGE.MDX", "RRKOMME.DBF", "RRKOMME.DBT", "RRKOMME.MDX"};
    for (const QString& name : files)
        DeleteFileChecked(closing.GetClosingFolderPath(name));
}
