// A mapping-table file: read through the mapping component, its owner and save stamp, its accounts, and applied to the mapping of the
// example company as the guide of a new closing applies one.

#include "support/Fuzz.h"

#include "closing/mapping/AccountingXml.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/mapping/MappingTable.h"
#include "exchange/sie/fixtures/ImportedExample.h"

std::vector<QByteArray> Seeds()
{
    ImportedExample& example = Lasting<ImportedExample>();
    MappingTable table(example, example.mapping);
    table.LoadRows();
    return {table.BuildMappingXml().toLatin1(),
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='EUBAS' savedBy='Kelvo' "
            "savedOn='2026-03-16' companyName='Provbolaget AB' organizationalNumber='559999-0016'>\r\n<Account>\r\n<Id>1630</Id>\r\n"
            "<Name>Konto 1630</Name>\r\n<BaseId>1630</BaseId>\r\n<BaseIdK>2850</BaseIdK>\r\n<sru corporation='7281'/>\r\n</Account>\r\n"
            "<Account>\r\n<Id>3001</Id>\r\n<Name>K\xF6tt &amp; fisk</Name>\r\n</Account>\r\n</Accounts>\r\n</Accounting>\r\n"};
}

void Read(const QByteArray& bytes)
{
    const QString path = WriteInput(u"input.IKT", bytes);
    ReadMappingTableSaveInfo(path);
    const std::optional<QString> xml = LoadIKT(path);
    if (!xml)
        return;
    QString name, chart;
    CPOrgNo number;
    ReadMappingTableOwner(*xml, name, number, chart);
    ReadAccountList(*xml);
    ImportedExample& example = Lasting<ImportedExample>();
    MappingTable table(example, example.mapping);
    table.LoadRows();
    table.LoadMappingData(*xml);
}
