#pragma once

// The submission document of a digital annual report: one JSON object with the report's metadata, its documents, their values, the
// headings that the user changed and the note references, as the data pass of CVisitorGetData gathered them. Nothing is written to
// disk; the text goes to the submission service or to the clipboard.

#include <QString>
#include <QStringList>

class CBokfData;
class CVisitorGetData;
struct CDocumentValues;
struct CNoteReferenceValues;
struct ClosingSettings;

inline constexpr QStringView seeClosingCheckMessage = u"Se vallkorskontrollen för fel.";

// Empty, with the message untouched, when the closing is not submitted digitally or its report has no data document. The message
// is "Se vallkorskontrollen för fel." when the checks found errors; the document is made all the same.
QString BuildSubmissionJson(CBokfData& data, const QString& identityNumber, QString& message);
QString FormatSubmissionJson(const CVisitorGetData& visitor, QString& message, const QString& identityNumber);

QString FormatMetadata(const CVisitorGetData& visitor, const QString& templateVersion, const QString& identityNumber);
QString FormatReconciliationPeriods(const ClosingSettings& closing);
QString FormatReconciliationPeriod(int yearId, const QString& start, const QString& end);
QString FormatDocuments(const QStringList& documents);
QString FormatDocumentValues(const QList<CDocumentValues>& values, const ClosingSettings& closing);
QString FormatHeaderOverrides(const QStringList& overrides);
QString FormatNoteReferences(const QList<CNoteReferenceValues>& references, bool hasBalanceSheet, bool hasIncomeStatement);
QString FormatNotes(const QStringList& notes);

// Two blanks a level for levels 1 to 4, none otherwise.
QString JsonIndent(int level);
// The line after a CR LF, none before the first.
void AppendJsonLine(QString& buffer, int level, const QString& line);
// For the inside of a JSON string: backslash, slash, quote, line breaks, TAB and every other control character escaped.
QString EscapeJsonText(const QString& text);

enum class IdentityKind { Personal, Organisation };
// Twelve digits for a personal number, ten for an organisation number. A refused number becomes "#" or empty; answers whether it
// was accepted.
bool NormaliseIdentityNumber(QString& number, IdentityKind kind);
QString GetCreatedUtcText();
QString GetAmountFormatType(const ClosingSettings& closing);
enum class AmountSection { Report, MultiYearReview, AppropriationOfProfit };
// The caption of the section's unit, such as "kr" or "Tkr".
QString GetPrintCurrencyType(const ClosingSettings& closing, AmountSection section);
// 0 whole units, 3 thousands, 6 millions outside K2.
int GetAmountFormatCode(const ClosingSettings& closing, AmountSection section);
