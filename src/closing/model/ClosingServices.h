#pragma once

// Small questions and file operations that many pages share.

#include "closing/model/ClosingKinds.h"

#include <QString>

#include <optional>

class Books;

// A whole Windows-1252 file. The folder ends with a separator.
enum class MissingFile { Warn, Quiet };
std::optional<QString> ReadTextFile(const QString& folder, const QString& name, MissingFile missing);
// Warns when it fails; an old file then stays as it was.
bool WriteTextFile(const QString& folder, const QString& name, const QString& text);

// The text up to the next comma; the position moves past that, or to the end. It becomes -1 when it is negative or there is no text.
QString NextCommaToken(QStringView text, int& position);

// The program's version without its date.
QString GetFileVersionText();
// The setting that holds the day on which the info line was last shown.
QString GetLastInfoLineDateKey();

QString GetCompanyFormName(CompanyType type);
// Empty for a text that is no number.
QString GetCompanyFormNameFromText(QStringView code);

// Whether the company's folder holds any closing.
bool DataFolderHasClosing(const Books& books);
bool IsK2TradingPartnership(const Books& books);
// A digital K3 report, made from the digital template under K3, has no English version, however it is submitted.
bool WantsEnglishAnnualReport(const Books& books);
