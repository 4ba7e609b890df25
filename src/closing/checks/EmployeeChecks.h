#pragma once

// The note on the average number of employees, which the law asks of every annual report: its numbers come from the company details,
// and the check warns while they are not entered.

#include "blocks/engine/checks/CheckList.h"
#include "report/annual/model/RepVisitor.h"

class CBokfData;

// Finds the first document whose tables show the numbers employed ("#Antal anst#", "#Antal kvinnor#", "#Antal män#").
class CRepVisitorFindEmployees : public CRepVisitorAllData {
public:
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText&) override {}

    // Null when the report has no such document.
    const CReportRub* found = nullptr;

private:
    const CReportRub* current = nullptr;
};

// A warning when a limited company's (or an economic association's) annual report lacks the note, and when the report shows the
// numbers employed and the company details hold none for this year, or none for the previous year of a closing that has one; an
// error while wages are booked and this year's number is not given. A larger company is asked for women and men apart.
void CheckEmployeeNumbers(CCheckList& findings, CBokfData& data);
