#pragma once

// The sections of the XML export that are read back from the intermediate files of the tax-program and group exports: the SIE data,
// the tax data and the statements. Each answers its element as one text without line breaks. A file that cannot be read is named in a
// warning, and its element is left in its empty form, so that the document is still whole.

#include <QString>

class Books;

// The chart, the field codes and the balances of an SIE file, in the XML form of SIE; base accounts come from the closing's accounts.
// The file is read up to its first voucher, as the program's own SIE files have everything else before the vouchers.
QString WriteSieSection(const Books& books, const QString& sieFile);

// The appendix sections and field-code amounts of the tax file, followed by the real-estate tax basis that the caller gives.
QString WriteTaxSection(const QString& taxFile, const QString& realEstateBasis);

// One statement file of the group export as the element, one "Rad" per statement row.
QString WriteStatementSection(QStringView element, const QString& statementFile);
// "#TILLÄGG" gives "Tillagg".
QString ToXmlAttributeName(QStringView keyword);
