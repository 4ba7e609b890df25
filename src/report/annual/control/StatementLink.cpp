#include "report/annual/control/StatementLink.h"

#include "report/annual/control/ReportCtrl.h"

StatementLink::StatementLink(CReportCtrl& linkedReport, Statements& linkedStatements) : report(linkedReport), statements(linkedStatements)
{
    report.GetContext().noteRows = this;
    statements.notes = this;
}

StatementLink::~StatementLink()
{
    report.GetContext().noteRows = nullptr;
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
    return id >= 2'000'000'001;
}
