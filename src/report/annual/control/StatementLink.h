#pragma once

// Ties a report to the statements for as long as it lives: they get its note numbers and fonts, and its notes get their rows' names.

#include "report/annual/model/RepNotDef.h"
#include "report/statements/Statements.h"

class CReportCtrl;

class StatementLink : public INoteNumbers, public INoteRows {
public:
    // To be made before the report's files are read.
    StatementLink(CReportCtrl& report, Statements& statements);
    ~StatementLink() override;
    Q_DISABLE_COPY_MOVE(StatementLink)

    void Renumber() override;
    QList<int> GetNoteNumbersReferencing(int rowId) const override;

    std::optional<int> FindRowByName(const QString& name) const override;
    QString GetRowNameById(int id) const override;
    bool IsFunctionRow(int id) const override;

private:
    CReportCtrl& report;
    Statements& statements;
};
