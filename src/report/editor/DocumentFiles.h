// One document of the annual report in a file of its own ("*.usd"): a main document with its sub-documents, or one numbered note,
// carried to the report of another closing. Both directions go through a report of their own; the open report is changed only in
// memory, and only when the file suits the closing.
#pragma once

class CBokfData;
class CReportRub;

/// Refuses what cannot be exported with a message. True when the file was written.
bool ExportReportDocument(CBokfData& data, const CReportRub& selected);
/// The document that was placed in the report, or null when nothing changed.
CReportRub* ImportReportDocument(CBokfData& data);
