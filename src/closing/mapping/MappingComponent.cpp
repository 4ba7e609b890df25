/*
 * Answers the mapping commands: lists the base chart and the standard charts, proposes base
 * accounts for account numbers, and reads and writes mapping-table files. Execute works on XML and
 * Answer on command documents, while the List methods hand over the same entries without either.
 * Chart work goes through ReadCharts, which reads the charts on first need, or takes them over
 * from ReadAhead, and then keeps them. Lists built from the charts are kept as well, so they rely
 * on the charts staying the same once read.
 */
#include "closing/mapping/MappingComponent.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/SafeFile.h"
#include "closing/mapping/CommandDocument.h"
#include "closing/mapping/TableFile.h"

namespace {

// The values go out as Felnr in the replies, counted from 1 in this order, so a new error belongs
// at the end.
enum class ErrorNumber { BadCommand = 1, UnreadableChart, UnreadableTable, UnwritableTable };

// Repeats the command's name, which CheckIKTStatus compares with the one sent before it accepts a
// reply.
CommandDocument Success(const CommandDocument& command)
{
    return CommandDocument::Named(command.Value(u"Namn")).Add(u"Status", u"OK");
}

CommandDocument Failure(const CommandDocument& command, ErrorNumber number, QStringView text, QStringView details)
{
    return CommandDocument::Named(command.Value(u"Namn"))
        .Add(u"Status", u"Fel")
        .Add(u"Felnr", QString::number(static_cast<int>(number)))
        .Add(u"Feltext", text)
        .Add(u"Feldetaljer", details);
}

// The entries of a chart as its list gives them, in the order of their numbers.
QList<AccountEntry> ChartEntries(const Charts::Accounts& accounts)
{
    // lastId gets the same value as baseId because CKopplingsTabell takes a base account's number
    // from lastId.
    QList<AccountEntry> entries;
    entries.reserve(std::ssize(accounts));
    for (const auto& [number, account] : accounts)
        entries.append({.id = number,
                        .name = account.name,
                        .baseId = account.baseId,
                        .lastId = account.baseId,
                        .sru = account.sru,
                        .sru2 = account.sru2});
    return entries;
}

CommandDocument WriteChart(const CommandDocument& command, const QList<AccountEntry>& entries)
{
    CPXMLWriter writer;
    BeginAccountList(writer, {});
    for (const AccountEntry& account : entries) {
        BeginAccountEntry(writer, account.id);
        writer.WriteElement(u"Name", account.name);
        writer.WriteElementInt(u"BaseId", account.baseId);
        WriteFieldCodes(writer, u"SRU", account.sru);
        WriteFieldCodes(writer, u"SRU2", account.sru2);
        EndAccountEntry(writer);
    }
    EndAccountList(writer);
    return Success(command).SetData(u"Konton", writer.text);
}

// One proposal for each number asked, in the same order and with duplicates kept.
QList<AccountEntry> ProposalEntries(const Charts& charts, const QString& chartType, const QList<int>& numbers)
{
    QList<AccountEntry> entries;
    entries.reserve(numbers.size());
    for (const int number : numbers) {
        AccountEntry proposal = charts.Propose(chartType, number);
        proposal.lastId = proposal.baseId;
        entries.append(std::move(proposal));
    }
    return entries;
}

CommandDocument WriteProposals(const CommandDocument& command, const Charts& charts)
{
    // A missing or unreadable account list is a bad command; a readable one without accounts gets
    // an empty list back.
    const auto request = command.data ? ReadAccountList(command.data->value) : std::nullopt;
    if (!request)
        return Failure(command, ErrorNumber::BadCommand, u"Kontona kunde inte kopplas.", u"Kontolistan saknas");
    QList<int> numbers;
    for (const AccountEntry& asked : request->entries)
        numbers.append(asked.id);
    CPXMLWriter writer;
    BeginAccountList(writer, {{u"chartOfAccountsType", request->chartType}});
    for (const AccountEntry& proposal : ProposalEntries(charts, request->chartType, numbers)) {
        BeginAccountEntry(writer, proposal.id);
        writer.WriteElement(u"Name", proposal.name);
        writer.WriteElementInt(u"BaseId", proposal.baseId);
        writer.WriteElement(u"BaseName", charts.GetBaseName(proposal.baseId));
        writer.WriteElementInt(u"BaseIdK", proposal.baseIdK);
        writer.WriteElement(u"BaseNameK", charts.GetBaseName(proposal.baseIdK));
        EndAccountEntry(writer);
    }
    EndAccountList(writer);
    return Success(command).SetData(u"Konton", writer.text);
}

CommandDocument LoadTable(const CommandDocument& command)
{
    const QString path = command.Value(u"Filnamn");
    const auto text = ReadMappingFileText(path);
    if (!text)
        return Failure(command, ErrorNumber::UnreadableTable, u"Kopplingstabellen kunde inte läsas.", path);
    // Parsed just to test that the file holds an account list; the reply carries the text as it
    // was read.
    if (!ReadAccountList(*text))
        return Failure(command, ErrorNumber::UnreadableTable, u"Filen är skadad eller är ingen kopplingstabell.", path);
    return Success(command).SetData(u"Kopplingstabell", *text);
}

CommandDocument SaveTable(const CommandDocument& command)
{
    const QString path = command.Value(u"Filnamn");
    QString reason = QStringLiteral("Innehållet är felaktigt.");
    // Tested in this order so that nothing is written unless the content can be encoded. Without
    // data, or with text that can't be encoded, the reason keeps its first wording.
    if (command.data && CanEncodeText(command.data->value) && WriteFileSafely(path, EncodeText(command.data->value), &reason))
        return Success(command);
    return Failure(command, ErrorNumber::UnwritableTable, QStringLiteral("Kopplingstabellen kunde inte sparas. %1").arg(reason), path);
}

} // namespace

MappingComponent::MappingComponent(QString chartFolder) : chartFolder(std::move(chartFolder)) {}

// Created at the first call and shared from then on, together with its charts and kept lists.
MappingComponent& MappingComponent::Shipped()
{
    static MappingComponent component(ShippedChartFolder());
    return component;
}

// An import asks for the proposals of its accounts twice, once to propose and once to write the chart: a command that only reads
// the charts is answered as it was the last time that it came.
QString MappingComponent::Execute(const QString& commandXml)
{
    const CommandDocument command = CommandDocument::FromXml(commandXml);
    const QString name = command.Value(u"Namn");
    const bool reading = name == MappingCommand::getBaseAccounts || name == MappingCommand::getChart || name == MappingCommand::mapAccounts;
    // The kept reply serves when the whole command text is the same. There is one for each command
    // name, so asking for another chart type replaces the last.
    if (const auto last = lastReadings.find(name); reading && last != lastReadings.end() && last->second.first == commandXml)
        return last->second.second;
    QString reply = Answer(command).ToXml();
    // Without charts the reply is an error that a later try may not give, so it is not kept.
    if (reading && charts)
        lastReadings.insert_or_assign(name, std::pair(commandXml, reply));
    return reply;
}

CommandDocument MappingComponent::Answer(const CommandDocument& command)
{
    const QString name = command.Value(u"Namn");
    // Table files need no charts, so these two work even when the charts can't be read.
    if (name == MappingCommand::loadTable)
        return LoadTable(command);
    if (name == MappingCommand::saveTable)
        return SaveTable(command);

    if (!ReadCharts())
        return Failure(command, ErrorNumber::UnreadableChart, u"Programmets kontoplaner kunde inte läsas.", unreadablePath);
    // Dereferenced without a test: ListBaseAccounts and ListChart have no value just when
    // ReadCharts fails, and it has succeeded above.
    if (name == MappingCommand::getBaseAccounts)
        return WriteChart(command, *ListBaseAccounts());
    if (name == MappingCommand::getChart)
        return WriteChart(command, *ListChart(command.Value(u"Kontoplanstyp")));
    if (name == MappingCommand::mapAccounts)
        return WriteProposals(command, *charts);
    return Failure(command, ErrorNumber::BadCommand, u"Okänt kommando.", name);
}

void MappingComponent::ReadAhead()
{
    // A reading stays valid here until ReadCharts collects it, so repeated calls start no second
    // one.
    if (charts || readAhead.valid())
        return;
    // The job works on its own copy of the folder and hands its result over through the
    // std::future without touching the members, so they need no lock.
    readAhead = std::async(std::launch::async, [folder = chartFolder] {
        Reading reading;
        reading.charts = Charts::Read(folder, reading.unreadablePath);
        return reading;
    });
}

const Charts* MappingComponent::ReadCharts()
{
    if (!charts && readAhead.valid()) {
        // Waits for a job still running and leaves readAhead invalid, so the result is taken once.
        Reading reading = readAhead.get();
        charts = std::move(reading.charts);
        unreadablePath = std::move(reading.unreadablePath);
    }
    // Also reached when the reading ahead failed, which gives a second try at once. A failure is
    // not remembered: the next call reads again.
    if (!charts) {
        const WaitCursor wait;
        charts = Charts::Read(chartFolder, unreadablePath);
    }
    return charts ? &*charts : nullptr;
}

std::optional<QList<AccountEntry>> MappingComponent::ListBaseAccounts()
{
    // After a failed reading baseList stays without a value, which makes CKopplingsTabell send the
    // command that shows the error.
    if (!baseList && ReadCharts())
        baseList = ChartEntries(charts->BaseChart());
    return baseList;
}

std::optional<QList<AccountEntry>> MappingComponent::ListChart(const QString& chartType)
{
    if (!ReadCharts())
        return std::nullopt;
    // One list for each chart type, built at its first request; the QList copy handed out shares
    // its data until one side changes it.
    auto list = chartLists.find(chartType);
    if (list == chartLists.end())
        list = chartLists.emplace(chartType, ChartEntries(charts->StandardChart(chartType))).first;
    return list->second;
}

std::optional<QList<AccountEntry>> MappingComponent::ListProposals(const QString& chartType, const QList<int>& numbers)
{
    if (!ReadCharts())
        return std::nullopt;
    return ProposalEntries(*charts, chartType, numbers);
}
