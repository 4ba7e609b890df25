#pragma once

// The headings, captions and line breaks of the K3 template: headings that the definition leaves out, element ids derived from
// headings, the column line that ties a column to a year, and the tables that break long texts with "@NyRad".

#include <QString>

class CK3Dokument;
class CK3DokumentPart;

// The balance-date placeholders hold for the part, or for every part while balanceDateHeadings is set.
bool UsesBalanceDateHeadings(QStringView partId, bool balanceDateHeadings);
// The parts whose period columns get an empty heading.
bool HasBlankPeriodHeadings(QStringView partId);
// The heading and year of a column: columnText follows the quoted heading.
QString FormatPeriodColumn(QStringView columnPeriod, const QString& columnText, QStringView partId, bool balanceDateHeadings);

QString StripYearPlaceholders(QStringView partId, const QString& text);
// Fills an empty Id or Header of the part.
void CompletePartHeader(const CK3Dokument& document, CK3DokumentPart& part);
// The kind of fixed asset of a depreciation-principle part; empty for any other part.
QString DepreciationPrincipleTitle(QStringView partId);
QString SumRowCaption(QStringView partId);
QString StripHeaderSuffix(const QString& id);

QString WrapPartHeading(const QString& text);
QString WrapEquityColumnHeading(QStringView partId, const QString& text);
QString WrapRowText(const QString& text);
QString WrapColumnHeading(QStringView partId, const QString& text);
// What every template text goes through: no "?" or soft hyphen, plain blanks, and the name of the standard spelled as it is.
QString CleanTemplateText(const QString& text);

bool IsColumnPeriodZero(const CK3DokumentPart& part, int index);
bool IsColumnPeriodMinusOne(const CK3DokumentPart& part, int index);
