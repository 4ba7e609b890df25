// The commands on the annual report's documents as a whole: the report as an RTF file, its texts and tables as a data file for another
// closing, and its removal.
#pragma once

#include <QString>

class CBokfData;
class FrameServices;

/// Writes the Swedish report, or its English translation. Without a report, or when the file cannot be written, false with the
/// reason in `error`; the reason is also shown unless the program runs for automation.
bool ExportAnnualReportRtf(CBokfData& data, const QString& path, QString& error, bool showDone, bool swedish);
/// Removes the report and its file, and loads the template of the rule set anew. When the report was filed electronically, the
/// Swedish report is first written to `rtfPath`; if that fails, nothing is removed and the answer is false.
bool DeleteAnnualReport(FrameServices& frame, const QString& rtfPath);
/// The shipped data file of the rule set, in the templates folder.
QString GetDefaultReportDataPath(const CBokfData& data);

/// The RTF exports, the data file out and in, and the removal of the report.
void RegisterReportDocumentCommands(FrameServices& frame);
