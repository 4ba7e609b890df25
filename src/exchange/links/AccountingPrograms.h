#pragma once

// Finding Kelvo Torvik and the company whose books belong to the closing, and what its version allows. The program is found through
// the registry's App Paths; a program that is not registered is not installed, and the commands that need it say so.

#include <QString>

class Books;

// The full path of "kelvotvk.exe", or else of "qelttvk.exe"; empty when neither is registered.
QString GetTorvikProgramPath();
bool IsTorvikInstalled();

// The program file and the company folder: standalone through the company choice, whose folder is remembered in "TorvPath2"; under
// the bureau product from its start data. True when both exist; the user has been told what to check otherwise.
bool StartAccountingProgram(const Books& books, const QString& orgNumber, QString& program, QString& company);
bool ChooseTorvikCompany(const QString& startFolder, const QString& orgNumber, QString& companyPath, QString& companyFolder);
// The folder that holds the companies of Kelvo Torvik, without a trailing separator.
QString GetDefaultTorvCompanyFolder();

// The "FileVersion" text of a program file's version resource; empty when it has none.
QString ReadFileVersion(const QString& path);
// Whether the installed Kelvo Torvik can deliver ledgers; tells the user when it cannot.
bool CheckTorvikLedgerSupport(const Books& books);
