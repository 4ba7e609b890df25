// The signing section of a digital report as the editor's table shows it: the place and date that the user types, and around them
// what the program prints from the board and the auditors, so that the user sees the whole section and edits only its own parts:
// the auditor's deviation sentence and the date of the auditor's report.
#pragma once

#include "closing/model/ClosingKinds.h"

#include <QString>
#include <QStringList>

#include <optional>

class CBaseBokfData;
class CReportAlt;

struct SigningSectionRows {
    int auditorsNote;                // the line of the auditor's report and its date; the deviation follows it
    std::optional<int> extraAuditor; // the audit firm's line, when a firm is chosen and named
    int auditorsStart;               // the auditors' names and titles follow it
    int last;                        // where the section says where its settings are

    static SigningSectionRows Of(const CBaseBokfData& closing);
    int Count() const { return last + 1; }
};

/// The computed text of a grid row and column; none where the table's own cell shows.
std::optional<QString> GetSigningSectionText(const CBaseBokfData& closing, const CReportAlt* alt, int row, int col, Language language);
/// Where the user chooses the deviation sentence: only in the alternative for a deviating auditor's report.
bool IsDeviationCell(const CBaseBokfData& closing, const CReportAlt* alt, int row, int col);
bool IsAuditDateCell(const CBaseBokfData& closing, int row, int col);
/// The sentences that the auditor's report may deviate by, "Jag" or "Vi" by the number of auditors.
QStringList GetDeviationSentences(const CBaseBokfData& closing);
/// Stores what was typed into the deviation or the audit-date cell; false for a date that is none.
bool StoreSigningSectionText(CBaseBokfData& closing, const CReportAlt* alt, int row, int col, const QString& text);
