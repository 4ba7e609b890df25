#pragma once

// The program's side of the talk with the mapping component. Whatever fails here has been shown to the user.

#include <QString>

#include <optional>

class MappingComponent;
struct CommandDocument;
enum class StartMode;

// The data of the reply, which may be empty. The tag names the caller in the diagnostic log.
std::optional<QString> SendMappingCommand(MappingComponent& component, const CommandDocument& command, QStringView tag);

// On true `out` gets the reply's data, if it has any; on false the error's number, text and details, separated by tabs.
bool CheckIKTStatus(QStringView command, const QString& replyXml, QString& out);
void ShowCommandError(QStringView tag, const QString& error);

// The bureau product keeps a folder for each company, so there the name holds the period alone. Always a plain name.
QString MappingFileName(StartMode startMode, const QString& orgNumber, const QString& period);

// Outside the bureau product the company's files carry its organisation number: when the number changes, they are renamed to carry
// the new one, so that its later closings find them. A file whose new name is taken already stays as it is. A file that cannot be
// renamed has been shown to the user.
void RenameCompanyMappingFiles(const QString& folder, const QString& oldOrgNumber, const QString& newOrgNumber);

// The Accounting XML of a mapping-table file.
std::optional<QString> LoadIKT(const QString& path);
bool SaveIKT(StartMode startMode, const QString& folder, const QString& orgNumber, const QString& period, const QString& xml);
