#pragma once

// What the exports to the tax, group and audit programs share: the folder that they write their files into, the names that they give
// them, and the header of the tagged text files among them.

#include <QString>

class Books;
class CSieFile;

// The tagged files, each with its tag and the description that its header gives.
enum class TaggedExportFile { TaxProgram, AuditBasis, GroupProgram };

// "SIE-Lager" in the company's folder when the program runs by itself, else beside the closing's company folder. Ends with a separator.
// It is created when missing; a folder that cannot be made shows when the files in it cannot be written.
QString GetExportFolder(const Books& books);
// The end of the fiscal year and the organisation number, such as "2025-12-312559999-0016" without blanks.
QString GetExportBaseName(const Books& books);
// The calendar year after the end of the fiscal year.
int GetTaxYear(const Books& books);
// "Vallkor inför Tax 2026".
QString GetTaxExportTitle(const Books& books);
// "BFL" or "ÅRL" as the closing follows the bookkeeping or the annual accounts act; empty while no report type has been chosen.
QString GetAnnualReportActText(const Books& books);

// The header records and the empty line that ends them. False when the file could not take them.
bool WriteExportFileHeader(CSieFile& file, const Books& books, TaggedExportFile kind);
