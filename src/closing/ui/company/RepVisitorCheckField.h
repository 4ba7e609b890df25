// Takes the ready mark from the rubrics whose texts use a company field, so that the user reads them again after the field changed.
#pragma once

#include "report/annual/model/RepVisitor.h"

#include <QStringList>

class CRepTabell;
class CReportCtrl;

class CRepVisitorCheckField : public CRepVisitorAllData {
public:
    explicit CRepVisitorCheckField(const QString& fieldName) : names{fieldName} {}

    void VisitRub(CReportRub& rubric) override;

private:
    bool TextRefersToFields(const QString& text) const;
    bool TableRefersToFields(const CRepTabell& table) const;

    QStringList names;
};

// Nothing happens without a report.
void MarkReportRubricsForField(CReportCtrl& report, const QString& fieldName);
