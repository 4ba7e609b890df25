/*
 * Joins a report and the statements by registering one object with both: the report's context asks
 * it for statement rows, and the statements ask it for note numbers. Both hold plain pointers to
 * it, so report and statements must outlive the link, and the destructor takes the pointers back.
 */
#include "report/annual/control/StatementLink.h"

#include "report/annual/control/ReportCtrl.h"
#include "report/annual/style/ArTypography.h"
#include "report/statements/function/RRFunkData.h"

namespace {

StatementFonts FontsOfTypography()
{
    const CArTypography typography = CArTypography::FromSettings();
    return {.titleFace = typography.rubricFont,
            .titlePoints = typography.rubric1.size,
            .titleBold = typography.rubric1.emphasis.bold,
            .titleItalic = typography.rubric1.emphasis.italic,
            .bodyFace = typography.bodyFont,
            .bodyPoints = typography.body.size,
            .italicColumnHeading = typography.headingRow.italic};
}

} // namespace

StatementLink::StatementLink(CReportCtrl& linkedReport, Statements& linkedStatements) : report(linkedReport), statements(linkedStatements)
{
    report.GetContext().noteRows = this;
    statements.notes = this;
    // The function is handed over, not its result, so each call reads the settings of that moment.
    // It needs no link, and may stay after this one is gone.
    statements.fonts = FontsOfTypography;
}

StatementLink::~StatementLink()
{
    report.GetContext().noteRows = nullptr;
    // Another link may have registered with the same statements since; its pointer must stay.
    if (statements.notes == this)
        statements.notes = nullptr;
}

void StatementLink::Renumber()
{
    report.RefreshNotes();
}

QList<int> StatementLink::GetNoteNumbersReferencing(int rowId) const
{
    return report.GetNoteManager().GetNoteNumbersReferencing(rowId);
}

std::optional<int> StatementLink::FindRowByName(const QString& name) const
{
    const StatementRow* row = statements.FindRowByNoteReference(name);
    return row ? std::optional(row->id) : std::nullopt;
}

QString StatementLink::GetRowNameById(int id) const
{
    const StatementRow* row = statements.FindRowById(id);
    return row ? row->noteReference : QString();
}

bool StatementLink::IsFunctionRow(int id) const
{
    return IsRRFunkRowId(id);
}
