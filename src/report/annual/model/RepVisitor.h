#pragma once

// Walks over an annual report. An override that does not call CRepVisitorAllData's own operation ends the walk below that element.

#include <QString>

#include <functional>

class CReportAlt;
class CReportCtrl;
class CReportDoc;
class CReportRub;
class CRepTabell;
class CRepText;

class CRepVisitorBase {
public:
    virtual ~CRepVisitorBase() = default;
    virtual void VisitCtrl(CReportCtrl&) {}
    virtual void VisitDoc(CReportDoc&) {}
    virtual void VisitRub(CReportRub&) {}
    virtual void VisitAlt(CReportAlt&) {}
    virtual void VisitTable(CRepTabell&) {}
    virtual void VisitText(CRepText&) {}
};

// The data document in the order of printing: a rubric, the items of its current alternative, then its sub-rubrics.
// Rubrics without a current alternative get their default one. What is appended during the walk is visited too.
class CRepVisitorAllData : public CRepVisitorBase {
public:
    void VisitCtrl(CReportCtrl& ctrl) override;
    void VisitDoc(CReportDoc& doc) override;
    void VisitRub(CReportRub& rubric) override;
    void VisitAlt(CReportAlt& alt) override;
};

// Hands every text of the report, but those that begin with "#", to VisitString.
class CVirtualRepVisitorAllData : public CRepVisitorAllData {
public:
    void VisitRub(CReportRub& rubric) override;
    void VisitAlt(CReportAlt& alt) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;
    virtual void VisitString(const QString& text) = 0;

private:
    void Hand(const QString& text);
};

// The same walk with callbacks: WalkReport(doc, {.table = [](CReportRub& rubric, CRepTabell& table) { ... }}).
struct ReportWalk {
    // False passes over the rubric and all below it.
    std::function<bool(CReportRub&)> rubric{};
    std::function<void(CReportRub&, CRepTabell&)> table{};
    std::function<void(CReportRub&, CRepText&)> text{};
};
void WalkReport(CReportDoc& doc, const ReportWalk& walk);
