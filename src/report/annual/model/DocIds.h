#pragma once

// The ids of the standard documents that differ in a digital K3 report, and the tests of ids and texts that several parts share.

#include <QString>

class Books;
struct ClosingSettings;

// Under K3 with the digital templates.
bool IsDigitalK3Report(const ClosingSettings& closing);
// The closing asks for its annual report in English as well, which a digital K3 report cannot give.
bool IsEnglishAnnualReportAvailable(const ClosingSettings& closing);
bool IsK2Partnership(const Books& books);
// A trading or limited partnership under K2 or K3: its partners, not a board, present the report, and no general meeting adopts it.
bool HasPartnershipWording(const Books& books);

QString GetAdoptionCertificateDocId(const ClosingSettings& closing);
QString GetFrontPageDocId(const ClosingSettings& closing);
QString GetSigningSectionDocId(const ClosingSettings& closing);
bool IsAdoptionCertificateDocId(QStringView id, const ClosingSettings& closing);
bool IsSigningSectionDocId(QStringView id, const ClosingSettings& closing);
bool IsStatementDocId(QStringView id);
// The template's name of the income statement or the balance sheet known by its id, on paper or digital, which the user may have
// renamed in the tree; empty for any other document.
QStringView StatementNameOfDocId(QStringView id);
// A document that a digital report must keep.
bool IsMandatoryDocument(QStringView id, const ClosingSettings& closing);
// The signature and audit documents, which stay freely editable in a digital report.
bool IsSpecialDocId(QStringView id);
// The paper report's tables of signing keys and their values, which the program reads by key and prints in its own way.
bool IsSigningKeyTableDocId(QStringView id);
// A table of a digital report whose texts change only through the row-text dialog, and never its own texts.
bool IsProtectedTableElement(QStringView name);
// A document with a variable number of rows whose first column still changes only through the row-text dialog.
bool IsDepreciationPrincipleTuple(QStringView id);

// What a digital submission sends with the report.
QString GetDigitalTaxonomyVersion(const ClosingSettings& closing);
QString GetDigitalTemplateVersion();
// An element of the digital report that names a repeated group of values.
bool IsTupleElementName(QStringView name, const ClosingSettings& closing);

// A cell text such as "#Bild1j#,100".
bool IsPictureReference(QStringView text);
