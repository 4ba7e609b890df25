#pragma once

// The XML file for the tax, group-consolidation and analysis programs, which also travels in the packed audit file. It is built from
// the intermediate files that the tax-program and group exports have just written into the export folder, with the note link
// references of the annual report, and written as it is made, declared as ISO-8859-1 and stored in Windows-1252.

#include <QString>

class CBokfData;

enum class XmlExportVariant { OtherPrograms, Audit };

enum class XmlExportResult { Written, Cancelled, Failed };

// The audit variant lies in the export folder, the other in the SIE folder, or in the automation's folder while another program
// runs this one; each named "VKR<organisation number> <closing date>.xml". Empty when there is no place for it.
QString GetXmlExportFileName(const CBokfData& data, XmlExportVariant variant);

// The same document as one text.
QString BuildXmlExport(CBokfData& data, XmlExportVariant variant);

// With no path the file's own place; the user may choose another for the export to other programs when the program runs by
// itself. A file that cannot be written is a failure that the user is told of, and leaves an old file as it was.
XmlExportResult WriteXmlExport(CBokfData& data, XmlExportVariant variant, const QString& path = {}, QString* writtenPath = nullptr);

// What the file lacks of the real-estate rates, which it sends empty, in the words that the user is told; empty when nothing is missing.
QString DescribeMissingRealEstateRates(const CBokfData& data, XmlExportVariant variant);

// Where the automation server puts its files; set while the program serves another program.
void SetAutomationExportFolder(const QString& folder);
QString GetAutomationExportFolder();
