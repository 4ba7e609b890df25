/*
 * Fetches account lists from the mapping component and answers lookups in them. Each load first
 * asks the component directly; if that gives nothing, it sends the same question as a command
 * document, which tries once more and shows the user the error if that fails too. Loads and parses
 * meet in the Take methods, which replace a list and, for the base chart and the mapped accounts,
 * build its number index. The two chart loads keep a key of what they were made for and return at
 * once while it still matches.
 */
#include "closing/mapping/KopplingsTabell.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "closing/mapping/CommandDocument.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/mapping/MappingComponent.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyFile.h"

namespace {

// The accrued payroll tax and premiums on pensions are not deductible as a cost, and not taxable when they are reversed.
constexpr std::array taxReturnItemAccounts = {7532, 7572};
constexpr int otherCostsOrIncomeCode = 76537754;

// The record's own type wins. A standalone company without one takes the type from the company
// file in its data folder, or that of a default CompanyFile when none can be read.
CompanyType FindCompanyType(const Books& books)
{
    if (books.company.KundTyp != CompanyType::None || !books.company.IsStandalone())
        return books.company.KundTyp;
    return ReadCompanyFile(books.company.DataFolder).value_or(CompanyFile()).type;
}

// The codes stand in the order of the company types, the type with value 1 at index 0. A type
// outside the array, such as value 0 with index -1, gets code 0.
int CodeFor(const CompanyFieldCodes& codes, CompanyType type)
{
    const int index = static_cast<int>(type) - 1;
    return index >= 0 && index < std::ssize(codes) ? codes[index] : 0;
}

QList<AccountEntry> ReadEntries(const QString& xml)
{
    return ReadAccountList(xml).value_or(AccountList()).entries;
}

// The first entry of a number is the one that counts.
template <class Entry>
QHash<int, qsizetype> IndexBy(const QList<Entry>& entries, int Entry::*number)
{
    QHash<int, qsizetype> positions;
    positions.reserve(entries.size());
    // Runs backwards because insert replaces: for a number at positions 2 and 5, 5 goes in first
    // and 2 then overwrites it.
    for (qsizetype position = entries.size() - 1; position >= 0; --position)
        positions.insert(entries[position].*number, position);
    return positions;
}

std::optional<CKopplingsKontoInfo> AccountAt(const QList<CKopplingsKontoInfo>& accounts, qsizetype index)
{
    if (index < 0 || index >= accounts.size())
        return std::nullopt;
    return accounts[index];
}

} // namespace

QString NumberAndName(int number, const QString& name)
{
    return QString::number(number) + u' ' + name;
}

CKopplingsTabell::CKopplingsTabell(const Books& books, ChartLoading loading) : CKopplingsTabell(books, loading, MappingComponent::Shipped())
{}

// Keeps references, so the books and the component must outlive the table. The load results are
// dropped here: after a failure the lists are empty, and a later load call tries again.
CKopplingsTabell::CKopplingsTabell(const Books& books, ChartLoading loading, MappingComponent& component)
    : books(books), component(component)
{
    // Both come from the same files, so one warning is enough.
    if (loading == ChartLoading::Load && LoadBaseAccounts())
        LoadKontoplan();
}

bool CKopplingsTabell::LoadBaseAccounts()
{
    // The record's type is part of the key beside the found one because TakeBaseAccounts picks
    // codes by the found type but adjusts field code 1 by the record's.
    const LoadedFor wanted{
        .type = FindCompanyType(books), .recordType = books.company.KundTyp, .taxPeriod = books.closing.GetTaxPeriodCode()};
    if (baseLoadedFor == wanted)
        return true;
    auto entries = component.ListBaseAccounts();
    if (!entries) {
        const auto xml = SendMappingCommand(component, CommandDocument::Named(MappingCommand::getBaseAccounts), u"::LoadBaseAccounts");
        if (!xml)
            return false;
        entries = ReadEntries(*xml);
    }
    TakeBaseAccounts(*entries);
    // Must follow TakeBaseAccounts, which clears the key.
    baseLoadedFor = wanted;
    return true;
}

bool CKopplingsTabell::LoadKontoplan()
{
    const LoadedFor wanted{.type = FindCompanyType(books), .chartType = books.closing.GetChartFileBase()};
    if (chartLoadedFor == wanted)
        return true;
    auto entries = component.ListChart(wanted.chartType);
    if (!entries) {
        const auto command = CommandDocument::Named(MappingCommand::getChart).Add(u"Kontoplanstyp", wanted.chartType);
        const auto xml = SendMappingCommand(component, command, u"::LoadKontoplan");
        if (!xml)
            return false;
        entries = ReadEntries(*xml);
    }
    TakeKontoplan(*entries);
    chartLoadedFor = wanted;
    return true;
}

bool CKopplingsTabell::LoadKopplaKonto(const QList<int>& numbers)
{
    // Emptied before anything can fail, so that a failed request can't leave proposals for other
    // accounts behind.
    mappedAccounts.clear();
    mappedPositions.clear();
    if (numbers.isEmpty())
        return false;

    const QString chartType = ForceBas95 ? QStringLiteral("BAS95") : books.closing.GetChartFileBase();
    auto entries = component.ListProposals(chartType, numbers);
    if (!entries) {
        CPXMLWriter request;
        BeginAccountList(request, {{u"chartOfAccountsType", chartType}});
        for (const int number : numbers) {
            BeginAccountEntry(request, number);
            EndAccountEntry(request);
        }
        EndAccountList(request);
        const auto command = CommandDocument::Named(MappingCommand::mapAccounts).SetData(u"Konton", request.text);
        const auto xml = SendMappingCommand(component, command, u"::LoadKopplaKonto");
        if (!xml)
            return false;
        entries = ReadEntries(*xml);
    }
    TakeKoppladeKonton(*entries);
    return true;
}

bool CKopplingsTabell::ParseBaseAccounts(const QString& xml)
{
    TakeBaseAccounts(ReadEntries(xml));
    return true;
}

bool CKopplingsTabell::ParseKontoplan(const QString& xml)
{
    TakeKontoplan(ReadEntries(xml));
    return true;
}

bool CKopplingsTabell::ParseKoppladeKonton(const QString& xml)
{
    TakeKoppladeKonton(ReadEntries(xml));
    return true;
}

void CKopplingsTabell::TakeBaseAccounts(const QList<AccountEntry>& entries)
{
    const CompanyType type = FindCompanyType(books);
    const int taxPeriod = books.closing.GetTaxPeriodCode();
    baseLoadedFor.reset();
    baseAccounts.clear();
    baseAccounts.reserve(entries.size());
    for (const AccountEntry& entry : entries) {
        CKopplingsKontoInfo account{entry.lastId, entry.name, CodeFor(entry.sru, type), CodeFor(entry.sru2, type)};
        // In a limited company accounts 7532 and 7572 get this field code 2 in place of the
        // component's, whatever that was.
        if (type == CompanyType::LimitedCompany && std::ranges::count(taxReturnItemAccounts, account.number) > 0)
            account.fieldCode2 = otherCostsOrIncomeCode;
        account.fieldCode1 = AdjustOldFieldCode1(account.number, account.fieldCode1, books.company.KundTyp, taxPeriod);
        baseAccounts.append(account);
    }
    // The index holds positions, so it is built when the list is complete, and a changed list
    // needs a new one.
    basePositions = IndexBy(baseAccounts, &CKopplingsKontoInfo::number);
}

void CKopplingsTabell::TakeKontoplan(const QList<AccountEntry>& entries)
{
    const CompanyType type = FindCompanyType(books);
    chartLoadedFor.reset();
    chartAccounts.clear();
    chartAccounts.reserve(entries.size());
    // An entry without a number of its own is listed under its base account's: id 0 with baseId
    // 1910 becomes account 1910.
    for (const AccountEntry& entry : entries)
        chartAccounts.append({entry.id != 0 ? entry.id : entry.baseId, entry.name, CodeFor(entry.sru, type), CodeFor(entry.sru2, type)});
}

void CKopplingsTabell::TakeKoppladeKonton(const QList<AccountEntry>& entries)
{
    mappedAccounts.clear();
    mappedAccounts.reserve(entries.size());
    for (const AccountEntry& entry : entries)
        mappedAccounts.append({entry.id, entry.baseId, entry.baseIdK, entry.name});
    mappedPositions = IndexBy(mappedAccounts, &CKoppladeKonto::Id);
}

std::optional<CKopplingsKontoInfo> CKopplingsTabell::GetBaseAccountAt(int index) const
{
    return AccountAt(baseAccounts, index);
}

std::optional<CKopplingsKontoInfo> CKopplingsTabell::GetKontoplanAccountAt(int index) const
{
    return AccountAt(chartAccounts, index);
}

std::optional<CKopplingsKontoInfo> CKopplingsTabell::FindBaseAccount(int number) const
{
    return AccountAt(baseAccounts, basePositions.value(number, -1));
}

// No value means that the base chart lacks the account; one that is there without a code for the
// company type gives 0 instead.
std::optional<FieldCodes> CKopplingsTabell::GetBaseAccountFieldCodes(int number) const
{
    const auto account = FindBaseAccount(number);
    if (!account)
        return std::nullopt;
    return FieldCodes{account->fieldCode1, account->fieldCode2};
}

// Same order as the list, so a text's position is the index for GetBaseAccountAt.
QStringList CKopplingsTabell::ListBaseAccountTexts() const
{
    QStringList texts;
    for (const CKopplingsKontoInfo& account : baseAccounts)
        texts.append(NumberAndName(account.number, account.name));
    return texts;
}

// The pointer goes into mappedAccounts and holds until the next load or parse of mapped accounts.
const CKoppladeKonto* CKopplingsTabell::FindMappedAccount(int number) const
{
    const qsizetype position = mappedPositions.value(number, -1);
    return position >= 0 ? &mappedAccounts[position] : nullptr;
}

BaseAccountProposal CKopplingsTabell::GetProposedBaseAccount(int number) const
{
    const CKoppladeKonto* account = FindMappedAccount(number);
    if (!account)
        return {};
    // A base account that the base chart lacks still comes back as proposed, with both field codes
    // 0.
    return {account->BaseId, GetBaseAccountFieldCodes(account->BaseId).value_or(FieldCodes()), account->Name};
}

std::optional<SplitBaseAccounts> CKopplingsTabell::GetProposedBaseAccounts(int number) const
{
    const CKoppladeKonto* account = FindMappedAccount(number);
    // With BaseId 1630 and BaseIdK 0 there is no pair, so the debit and credit getters below both
    // answer -1.
    if (!account || account->BaseId <= 0 || account->BaseIdK <= 0)
        return std::nullopt;
    return SplitBaseAccounts{account->BaseId, account->BaseIdK};
}

int CKopplingsTabell::GetProposedDebitBaseAccount(int number) const
{
    return GetProposedBaseAccounts(number).value_or(SplitBaseAccounts()).debit;
}

int CKopplingsTabell::GetProposedCreditBaseAccount(int number) const
{
    return GetProposedBaseAccounts(number).value_or(SplitBaseAccounts()).credit;
}

QString CKopplingsTabell::GetAccountName(int number) const
{
    if (const auto account = std::ranges::find(chartAccounts, number, &CKopplingsKontoInfo::number); account != chartAccounts.end())
        return account->name;
    // Only in a BAS95 chart does a number mean something else than in the base chart.
    if (books.closing.chartVersion == ChartType::Bas95) {
        // A table of its own takes the proposal, so that this one's mapped accounts stay
        // untouched. It needs no charts, as just the base account number is read from it. If the
        // request fails, that number is -1 and the name comes out empty.
        CKopplingsTabell proposals(books, ChartLoading::DoNotLoad, component);
        proposals.LoadKopplaKonto({number});
        number = proposals.GetProposedBaseAccount(number).baseAccount;
    }
    return FindBaseAccount(number).value_or(CKopplingsKontoInfo()).name;
}
