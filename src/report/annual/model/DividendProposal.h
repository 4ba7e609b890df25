// Whether the board proposes a dividend in the appropriation of the result, and so whether its statement on the dividend belongs in
// the report (aktiebolagslagen 18 kap. 4 §).
#pragma once

#include <QStringView>

class CReportDoc;
class CRepTabellRad;

// The documents of the board's proposal for the appropriation of the result, paper and digital.
bool IsAppropriationDocId(QStringView docId);
// A row of the proposal that pays a dividend, by its element name or its caption ("Utdelas till aktieägarna").
bool IsDividendRow(const CRepTabellRad& row);
// The proposal's row of what is carried forward, which takes what the rows above it propose off what is available.
bool IsCarriedForwardRow(const CRepTabellRad& row);

// The chosen alternative of an appropriation document has a dividend row with an amount other than 0.
bool ProposesDividend(const CReportDoc& doc);
// The board's statement on the dividend, in the paper and the digital templates.
bool IsDividendStatementDocId(QStringView docId);
// The statement stands only where a dividend is proposed.
bool IsDividendStatementWithoutDividend(const CReportDoc& doc, QStringView docId);
