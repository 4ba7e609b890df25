// Finds values that the report's audit documents hold: the second cell of the rows whose key is the name looked for, such as
// the chosen audit firm's name of "ValtRevisionsbolagsnamn". One value is taken from each table, and the first two are kept.
#pragma once

#include "report/annual/model/RepVisitor.h"

#include <QString>

class CRepVisitorGetValues : public CRepVisitorAllData {
public:
    explicit CRepVisitorGetValues(QString name) : name(std::move(name)) {}

    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;

    const QString& GetFirstValue() const { return first; }
    const QString& GetSecondValue() const { return second; }
    /// Of the tables that had a matching row.
    int GetCount() const { return count; }

private:
    QString first;
    QString second;
    QString name;
    int count = 0;
};
