// The documents of the annual report that a printout, the e-signing or a company page lets the user choose: one entry for each
// top-level document of the report, in its order, with a mark.
#pragma once

#include <QList>

class CReportCtrl;
class CReportRub;

class CARSel {
public:
    struct Entry {
        CReportRub* document = nullptr; ///< Not owned.
        bool selected = false;
    };

    explicit CARSel(CReportCtrl& report) : report(report) {}

    /// 0 without a report.
    int CountDocuments() const;
    /// Builds the list anew, every mark cleared.
    bool BuildDocumentList();
    QList<Entry>& Entries() { return entries; }
    int GetCount() const { return int(entries.size()); }

private:
    CReportCtrl& report;
    QList<Entry> entries;
};
