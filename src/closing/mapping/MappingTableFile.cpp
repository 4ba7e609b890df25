// The mapping table as a file that the closings of one company and fiscal year share.

#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/values/Format.h"
#include "closing/mapping/AccountingXml.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/mapping/MappingTable.h"
#include "closing/model/Books.h"

namespace {

// Both MakeMappingFileName and SaveMappingTable take the period from here, so that they describe
// it alike.
QString PeriodText(const MappingOwner& owner)
{
    return Format(u"%0D-%0D", owner.start, owner.end);
}

} // namespace

// An owner given through SetOwner goes before the open closing, whose own details are used only
// when none was set.
MappingOwner MappingTable::GetOwner() const
{
    const CBaseBokfData& closing = books.closing;
    if (!owner)
        return {closing.GetOrgNumber(), closing.GetCompanyName(), closing.ThisYear().start, closing.ThisYear().end};
    MappingOwner result = *owner;
    // The organisation number is put in the form that CPOrgNo writes, so that differently typed
    // numbers agree. One that it cannot read is kept as given.
    if (const CPOrgNo number(owner->orgNumber); number.HasValue())
        result.orgNumber = number.ToText();
    return result;
}

QString MappingTable::MakeMappingFileName() const
{
    const MappingOwner company = GetOwner();
    return MappingFileName(books.company.startMode, company.orgNumber, PeriodText(company));
}

QString MappingTable::BuildMappingXml(const CPDate& savedOn) const
{
    const MappingOwner company = GetOwner();
    CPXMLWriter writer;
    BeginAccountList(writer, {{u"chartOfAccountsType", books.closing.GetChartFileBase()},
                              {u"savedBy", u"Kelvo Vallkor"},
                              {u"savedOn", (savedOn.HasDate() ? savedOn : CPDate()).ToStringFullYear()},
                              {u"companyName", company.companyName},
                              {u"organizationalNumber", company.orgNumber}});
    for (const CKontoplanKontoInfo& row : rows) {
        // The debit row writes both base accounts, so the credit row has nothing to add.
        if (row.IsCreditRow())
            continue;
        BeginAccountEntry(writer, row.number);
        writer.WriteElement(u"Name", row.name);
        // An account without a debit base account is written with its number and name alone, even
        // if it is split. Field codes are not written, as LoadMappingData takes them from the
        // chart.
        if (row.debit.baseAccount > 0) {
            writer.WriteElementInt(u"BaseId", row.debit.baseAccount);
            if (row.IsSplit())
                writer.WriteElementInt(u"BaseIdK", row.credit.baseAccount);
        }
        EndAccountEntry(writer);
    }
    EndAccountList(writer);
    return writer.text;
}

bool MappingTable::SaveMappingTable()
{
    const MappingOwner company = GetOwner();
    if (!SaveIKT(books.company.startMode, books.settings.GetMappingTableFolder(), company.orgNumber, PeriodText(company),
                 BuildMappingXml()))
        return false;
    // Set only after the file was written, so a failed save does not count as saved.
    books.mappingTableSaved = true;
    return true;
}
