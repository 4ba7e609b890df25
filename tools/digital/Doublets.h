#pragma once

// The duplicate finders of the digital templates: element names that occur more than once in a template's tables and texts, and
// element names that occur more than once for one year in a report and the closing's statements.

#include "report/annual/model/RepVisitor.h"

#include <QHash>

class CBokfData;
struct ClosingSettings;

class CVisitorDoubletsElementNamesK2 : public CRepVisitorAllData {
public:
    explicit CVisitorDoubletsElementNamesK2(bool k3Check) : k3Check(k3Check) {}

    void CheckName(const QString& name);
    bool TestAndAdd(const QString& name);
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;
    // Each repeated name behind a TAB.
    QString GetResult() const { return result; }

private:
    bool IsNeverReported(QStringView name) const;

    bool k3Check;
    QString result;
    QHash<QString, QString> seen; // exact names
};

// The repeats of "ardokk2digital.mal" or "ardokk3digital.mal"; empty, after the loader's message, when it cannot be read.
QString ListK2DigitalTemplateDoublets();
QString ListK3DigitalTemplateDoublets();

// Two passes over a document: the first notes every pair of element name and year, the second writes the number of each repeated
// pair in place of its cells and texts, and lists the statement rows that have one. It rewrites the document it visits.
class CVisitorFindAllDoublets : public CRepVisitorAllData {
public:
    explicit CVisitorFindAllDoublets(const CBokfData& data);

    bool firstPass = true;

    QString CountPair(const QString& elementName, int yearOffset);
    void WalkStatementTree(bool balanceSheet);
    void WriteListLine(bool balanceSheet, const QString& elementName, const QString& rowText, const QString& currentId,
                       const QString& previousId, const QString& noteLinks);
    QString GetListText() const { return listText; }

    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

private:
    const CBokfData& data;
    const ClosingSettings& closing;
    QString listText;
    bool tuple = false;
    QHash<QString, QString> seenPairs;
    QHash<QString, QString> duplicatePairs;
    int nextNumber = 1;
};

// Both passes over the closing's report, which is left unsaved; the list text.
QString FindAllDoublets(CBokfData& data);
