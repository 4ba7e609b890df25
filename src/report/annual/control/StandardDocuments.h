#pragma once

// The choice of which of the template's documents a report shall have: the check list behind "Skapa standarddokument".

#include <QList>
#include <QStringList>

class CReportCtrl;
class CReportDoc;
struct ClosingSettings;
struct CRepDiffRub;

// A document of the template. Depth 1 is the top level.
struct CArSItem {
    CRepDiffRub* rubric = nullptr;
    int depth = 0;
    bool checked = false;

    const QString& GetName() const;
    const QString& GetDocId() const;
    // The name, indented by the depth.
    QString GetRowText() const;
};

// It points into the controller's comparison, and is good until the next Compare.
class CArSTree {
public:
    enum class Ticks {
        // The documents that the report has.
        Existing,
        // For the first creation: those that the closing's rule set, company and balances call for.
        Proposed
    };

    // Lists, in tree order, the documents that the closing is offered.
    CArSTree(CReportCtrl& report, Ticks ticks);

    const QList<CArSItem>& GetRows() const { return rows; }
    bool IsDocumentChecked(QStringView docId) const;
    // The user's click: a document brings along its sub-documents and its parents. A refusal is explained, and changes nothing.
    bool SetChecked(int row, bool checked);
    // Ticks the document and those above it, as an import does; false for a row outside the list.
    bool MarkChosen(int row);
    // The row of the document with that id, or -1.
    int FindRowByDocId(QStringView docId) const;
    bool CanChangeReport() const;

    // Adds the ticked documents to the report. False, after a message, when they do not go together.
    bool CreateMarkedDocuments();

private:
    void AddRecursive(CRepDiffRub& rubric, int depth);
    void TickProposed();
    void TickSubDocuments(int row, bool checked);
    void TickParents(int row);

    CReportCtrl& ctrl;
    const ClosingSettings& closing;
    QList<CArSItem> rows;
};

// Takes the usual kind of report for the closing, unless one is chosen, where no dialog asks for it: until then every document's
// condition holds, and a first report would propose every note of the template whatever the balances hold.
void TakeUsualReportType(CReportCtrl& report);
// Makes the report that accepting every proposal gives; a kind of report is chosen first unless one is. The template must be loaded.
bool CreateDefaultReport(CReportCtrl& report);

// The second cell of the rows with that key (CRepTabellRad::GetKey), such as "ValtRevisionsbolagsnamn", in the tables of the auditors'
// documents. At most one value comes from each table.
QStringList GetAuditDocumentValues(CReportDoc& doc, QStringView key);
