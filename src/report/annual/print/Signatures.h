#pragma once

// Where the board and the auditors sign. The people come from the closing's board list; the rubric's table gives place and date.

#include "closing/model/ClosingKinds.h"

#include <QString>

class CReportAlt;
class CRepTabell;
class ReportPen;

// A digital report: the table's second row holds place and date.
void PrintSigningSection(ReportPen& pen, const CRepTabell& table, const CReportAlt* alt);
bool IsDissentSignatureAlt(const CReportAlt* alt);
// A text that is none of the standard statements is given back as it is.
QString TranslateAuditorStatement(const QString& swedish);

// A paper report: each row of the table holds a key and its value.
enum class SignatureBlock { BoardAndAuditors, Auditors };
void PrintSignatureBlocks(ReportPen& pen, const CRepTabell& table, SignatureBlock block);

struct SigningValues {
    enum class Wording { Deviating, Standard };

    QString place;
    QString date;
    QString auditFirm;
    QString reportText; // ends the sentence about the auditor's report
    Wording wording = Wording::Standard;
    QString deviation;
};
// A place, a date or a name is the same in both languages: where the row has no English value, the English report prints the Swedish.
bool IsValueOfBothLanguages(QStringView key);
SigningValues ReadSigningValues(const CRepTabell& table, SignatureBlock block, Language language = Language::Swedish);
