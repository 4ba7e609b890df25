/*
 * Sends command documents to the mapping component, checks the replies, and names, renames, loads
 * and saves mapping-table files. SendMappingCommand is the common path: it has the component
 * answer, passes the reply through CheckIKTStatus, and returns the data or shows the error. An
 * error travels as tab-separated text that CheckIKTStatus builds and ShowCommandError takes apart,
 * so the order of its parts must be the same in both.
 */
#include "closing/mapping/MappingCommands.h"

#include "Util/PUtil/values/POrgNo.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/CommandDocument.h"
#include "closing/mapping/MappingComponent.h"
#include "closing/model/KHAppData.h"

#include <QDir>

namespace {

bool RejectReply(QStringView logLine, QString& out)
{
    WriteDiagnosticLog(logLine);
    out = QStringLiteral("-1\tFelaktigt svar från QELTBokf");
    return false;
}

QString WithoutSeparators(QString text)
{
    return text.replace(u'/', u'_').replace(u'\\', u'_');
}

// As a mapping grid writes the number into a file name: in the program's form when it is a valid one.
QString FileNameOrgNumber(const QString& text)
{
    const CPOrgNo number(text);
    return number.HasValue() ? number.ToText() : text;
}

} // namespace

std::optional<QString> SendMappingCommand(MappingComponent& component, const CommandDocument& command, QStringView tag)
{
    QString out;
    {
        // The inner block ends the wait cursor before the error message opens.
        const WaitCursor wait;
        if (CheckIKTStatus(command.Value(u"Namn"), component.Answer(command).ToXml(), out))
            return out;
    }
    ShowCommandError(tag, out);
    return std::nullopt;
}

bool CheckIKTStatus(QStringView command, const QString& replyXml, QString& out)
{
    const CommandDocument reply = CommandDocument::FromXml(replyXml);
    const auto name = reply.Find(u"Namn");
    if (!name)
        return RejectReply(u"CheckIKTStatus Node != NULL", out);
    if (CompareTextNoCase(*name, command) != 0)
        return RejectReply(u"CheckIKTStatus StrEq(Node.GetText(), Command)", out);
    const auto status = reply.Find(u"Status");
    if (!status)
        return RejectReply(u"CheckIKTStatus Dom.selectSingleNode(_T(\"/document/field/parameter[@name = 'Status']\")", out);
    if (CompareTextNoCase(*status, u"OK") != 0) {
        WriteDiagnosticLog(u"CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\"))");
        out = QStringList{reply.Find(u"Felnr").value_or(QStringLiteral("-1")), reply.Value(u"Feltext"), reply.Value(u"Feldetaljer")}.join(
            u'\t');
        return false;
    }
    // A reply without data leaves out as it came in.
    if (reply.data)
        out = reply.data->value;
    return true;
}

void ShowCommandError(QStringView tag, const QString& error)
{
    enum Field { Text = 1, Details };

    // Text without a tab is a finished message. Otherwise the parts count from 0: part 1, the
    // text, is shown with part 2, the details, in brackets, while the number in part 0 goes just
    // to the log.
    if (!error.isEmpty() && !error.contains(u'\t')) {
        PMessageBoxWarning(error);
        return;
    }
    WriteDiagnosticLog(tag);
    WriteDiagnosticLog(QStringLiteral("Status: %1").arg(error));
    PMessageBoxWarning(QStringLiteral("%1\n(%2)").arg(GetTokenByChar(error, Text), GetTokenByChar(error, Details)));
}

QString MappingFileName(StartMode startMode, const QString& orgNumber, const QString& period)
{
    // The replacement covers the whole name: in the bureau product period 2023/24 gives
    // Kopplingstabell_2023_24.IKT.
    return WithoutSeparators(startMode == StartMode::Standalone ? QStringLiteral("Kopplingstabell_%1_%2.IKT").arg(orgNumber, period)
                                                                : QStringLiteral("Kopplingstabell_%1.IKT").arg(period));
}

void RenameCompanyMappingFiles(const QString& folder, const QString& oldOrgNumber, const QString& newOrgNumber)
{
    // With an empty period and number 123 the name is Kopplingstabell_123_.IKT, and chopping the 4
    // characters of the extension leaves the prefix. Its last underscore keeps files of number
    // 1234 from matching.
    const QString newPrefix = MappingFileName(StartMode::Standalone, FileNameOrgNumber(newOrgNumber), {}).chopped(4);
    QStringList oldPrefixes;
    // Files may carry the old number in the program's form or just as it was given, so both are
    // looked for. A prefix equal to the new one is left out, since its files already have the
    // right name.
    for (const QString& number : {FileNameOrgNumber(oldOrgNumber), oldOrgNumber}) {
        if (const QString prefix = MappingFileName(StartMode::Standalone, number, {}).chopped(4);
            prefix.compare(newPrefix, Qt::CaseInsensitive) != 0 && !oldPrefixes.contains(prefix))
            oldPrefixes.append(prefix);
    }
    for (const QString& path : ListFiles(folder)) {
        const QString name = GetFileNameOfPath(path);
        if (!name.endsWith(u".IKT", Qt::CaseInsensitive))
            continue;
        for (const QString& prefix : oldPrefixes) {
            if (!name.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            // What follows the prefix, the period and the extension, is kept.
            const QString target = AppendPath(folder, newPrefix + name.mid(prefix.size()));
            if (!FileExists(target) && !QDir().rename(path, target))
                PMessageBoxWarning(
                    QStringLiteral("Kopplingstabellen '%1' kunde inte döpas om efter det nya organisationsnumret.").arg(path));
            break;
        }
    }
}

std::optional<QString> LoadIKT(const QString& path)
{
    return SendMappingCommand(MappingComponent::Shipped(), CommandDocument::Named(MappingCommand::loadTable).Add(u"Filnamn", path),
                              u"::LoadIKT");
}

bool SaveIKT(StartMode startMode, const QString& folder, const QString& orgNumber, const QString& period, const QString& xml)
{
    // MappingFileName would turn a slash into an underscore, and the file would then carry another
    // number than the company's. Other start modes leave the number out of the name and need no
    // check.
    if (startMode == StartMode::Standalone && WithoutSeparators(orgNumber) != orgNumber) {
        PMessageBoxWarning(
            QStringLiteral("Kopplingstabellen kunde inte sparas. Organisationsnumret (%1) får inte innehålla snedstreck.").arg(orgNumber));
        return false;
    }
    auto command = CommandDocument::Named(MappingCommand::saveTable);
    command.Add(u"Filnamn", AppendPath(folder, MappingFileName(startMode, orgNumber, period))).SetData(u"Kopplingstabell", xml);
    // The reply to a successful save carries no data, so an empty text here still means success.
    return SendMappingCommand(MappingComponent::Shipped(), command, u"::SaveIKT").has_value();
}
