#pragma once

// Rebuilds the annual report of a digital closing from a filed digital annual report: a fresh report from the closing's template, the
// documents of the digital template of its rules (K2 or K3) for which the file holds facts, and the facts' values in their tables and
// texts. The old report is replaced only when the file holds facts.

#include "XBRLImport.h"
#include "report/annual/model/RepVisitor.h"

#include <QHash>
#include <QSet>

class CArSTree;
class CBokfData;
class CRepTabellRad;

inline constexpr QStringView digitalImportFilter = u"Fil digital inlämning (*.xhtml)|*.xhtml|Alla filer (*.*)|*.*||";

// The path that the user chose, or empty.
QString ChooseDigitalImportFile();

// The text to show: how many documents were marked, "Import avbröts" for an empty path, or empty after a message when nothing was
// imported. The closing and its report are saved.
QString ImportDigitalAnnualReport(CBokfData& data, const QString& path);

// Marks, by its document id, each document of the template with a fixed title or with a fact.
class CVisitorFindUsedDocs : public CRepVisitorAllData {
public:
    // A shared text element, in lower case, marks only the section given for it; the statement rows' elements mark no document of
    // their own.
    CVisitorFindUsedDocs(const CXBRLImport& facts, CArSTree& documents, QHash<QString, QString> takingSections = {},
                         QSet<QString> statementRows = {})
        : facts(facts), documents(documents), takingSections(std::move(takingSections)), statementRows(std::move(statementRows))
    {}

    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

    int GetMarkCount() const { return marks; }

private:
    bool Mark();

    const CXBRLImport& facts;
    CArSTree& documents;
    QString docId; // of the rubric being visited
    int marks = 0;
    QSet<QString> takenTexts; // the elements of the body texts marked, in lower case
    QHash<QString, QString> takingSections;
    QSet<QString> statementRows;
};

// Writes the facts' values into the report's cells and body texts: a row's element fills its year columns, and a row without one the
// cells that name their own.
class CVisitorInsertValues : public CRepVisitorAllData {
public:
    // A shared text element, in lower case, fills only the body text of the section given for it.
    explicit CVisitorInsertValues(const CXBRLImport& facts, QHash<QString, QString> takingSections = {})
        : facts(facts), takingSections(std::move(takingSections))
    {}

    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

private:
    void InsertTupleMembers(CRepTabell& table);
    void InsertCellValues(const CRepTabell& table, CRepTabellRad& row);

    const CXBRLImport& facts;
    QSet<QString> filledTexts; // the elements of the body texts filled, in lower case
    QHash<QString, QString> takingSections;
    QString docId; // of the rubric being visited
};
