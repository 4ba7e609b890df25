#pragma once

// Hands a document to a builder, construct by construct, as a data file holds it: of each rubric only the current and the inactive
// alternative.

#include "report/annual/model/RepVisitor.h"

class CRepAbstractBuilder;
class CRepTabellRad;

class CRepVisitorData : public CRepVisitorAllData {
public:
    explicit CRepVisitorData(CRepAbstractBuilder& builder) : out(builder) {}

    void VisitDoc(CReportDoc& doc) override;
    void VisitRub(CReportRub& rubric) override;
    void VisitAlt(CReportAlt& alt) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

protected:
    virtual QString FilterCellText(const QString& text) { return text; }
    virtual QString GetNoteList(const CReportRub& rubric) const;

private:
    CRepAbstractBuilder& out;
    const CReportAlt* inactiveAlt = nullptr;
};

// For another closing: without amounts, and with the notes' rows by name.
class CRepVisitorExportDataDoc : public CRepVisitorData {
public:
    using CRepVisitorData::CRepVisitorData;

    // A cell refers to a picture, which an export does not carry.
    bool HasFoundPictures() const { return picturesFound; }

protected:
    QString FilterCellText(const QString& text) override;
    QString GetNoteList(const CReportRub& rubric) const override;

private:
    bool picturesFound = false;
};
