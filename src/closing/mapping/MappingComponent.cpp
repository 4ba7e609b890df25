#include "closing/mapping/MappingComponent.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "closing/mapping/CommandDocument.h"
#include "closing/mapping/TableFile.h"

namespace {

enum class ErrorNumber { BadCommand = 1, UnreadableChart, UnreadableTable, UnwritableTable };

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

CommandDocument ListChart(const CommandDocument& command, const Charts::Accounts& accounts)
{
    CPXMLWriter writer;
    BeginAccountList(writer, {});
    for (const auto& [number, account] : accounts) {
        BeginAccountEntry(writer, number);
        writer.WriteElement(u"Name", account.name);
        writer.WriteElementInt(u"BaseId", account.baseId);
        WriteFieldCodes(writer, u"SRU", account.sru);
        WriteFieldCodes(writer, u"SRU2", account.sru2);
        EndAccountEntry(writer);
    }
    EndAccountList(writer);
    return Success(command).SetData(u"Konton", writer.text);
}

CommandDocument ListProposals(const CommandDocument& command, const Charts& charts)
{
    const auto request = command.data ? ReadAccountList(command.data->value) : std::nullopt;
    if (!request)
        return Failure(command, ErrorNumber::BadCommand, u"Kontona kunde inte kopplas.", u"Kontolistan saknas");
    CPXMLWriter writer;
    BeginAccountList(writer, {{u"chartOfAccountsType", request->chartType}});
    for (const AccountEntry& asked : request->entries) {
        const AccountEntry proposal = charts.Propose(request->chartType, asked.id);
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
    if (!ReadAccountList(*text))
        return Failure(command, ErrorNumber::UnreadableTable, u"Filen är skadad eller är ingen kopplingstabell.", path);
    return Success(command).SetData(u"Kopplingstabell", *text);
}

CommandDocument SaveTable(const CommandDocument& command)
{
    const QString path = command.Value(u"Filnamn");
    QString reason = QStringLiteral("Innehållet är felaktigt.");
    if (command.data && CanEncodeText(command.data->value) && WriteFileSafely(path, EncodeText(command.data->value), &reason))
        return Success(command);
    return Failure(command, ErrorNumber::UnwritableTable, QStringLiteral("Kopplingstabellen kunde inte sparas. %1").arg(reason), path);
}

} // namespace

MappingComponent::MappingComponent(QString chartFolder) : chartFolder(std::move(chartFolder)) {}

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
    if (const auto last = lastReadings.find(name); reading && last != lastReadings.end() && last->second.first == commandXml)
        return last->second.second;
    QString reply = Answer(command).ToXml();
    if (reading && charts)
        lastReadings.insert_or_assign(name, std::pair(commandXml, reply));
    return reply;
}

CommandDocument MappingComponent::Answer(const CommandDocument& command)
{
    const QString name = command.Value(u"Namn");
    if (name == MappingCommand::loadTable)
        return LoadTable(command);
    if (name == MappingCommand::saveTable)
        return SaveTable(command);

    QString unreadablePath;
    if (!charts)
        charts = Charts::Read(chartFolder, unreadablePath);
    if (!charts)
        return Failure(command, ErrorNumber::UnreadableChart, u"Programmets kontoplaner kunde inte läsas.", unreadablePath);
    if (name == MappingCommand::getBaseAccounts)
        return ListChart(command, charts->BaseChart());
    if (name == MappingCommand::getChart)
        return ListChart(command, charts->StandardChart(command.Value(u"Kontoplanstyp")));
    if (name == MappingCommand::mapAccounts)
        return ListProposals(command, *charts);
    return Failure(command, ErrorNumber::BadCommand, u"Okänt kommando.", name);
}
