#pragma once

// Two lists drawn from the templates: the statement rows that have a note in the annual-report template, and the K2 translation
// lines for the opening values of the notes.

#include "report/annual/model/RepVisitor.h"

#include <QHash>

class CBokfData;
class CReportCtrl;

// Every document id of the template, down to the first rubric without one in each branch.
class CVisitorCollectElememtName : public CRepVisitorAllData {
public:
    explicit CVisitorCollectElememtName(QHash<QString, QString>& names) : names(names) {}
    void VisitRub(CReportRub& rubric) override;

private:
    QHash<QString, QString>& names;
};

class CElementNameSet {
public:
    explicit CElementNameSet(const CBokfData& data);

    void Collect();
    bool Contains(const QString& name) const { return names.contains(name); }
    void AddNoteLine(const QString& elementName, const QString& reference);
    QString BuildNoteList(bool balanceSheet);

private:
    const CBokfData& data;
    QString text;
    QHash<QString, QString> names;
};

// For each statement row with a reference whose note document the template has: the note's id, a TAB and the reference.
QString GetStatementNoteList(const CBokfData& data);

// The lines "heading TAB Ingående kind TAB formula" of the notes of "ardokk2from2016.mal" whose opening value follows an
// "Ackumulerade" row.
class CDigitalBrRrTransleFileK2 : public CRepVisitorAllData {
public:
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    QString GetOutput() const { return output; }

private:
    QString heading;
    QString output;
    bool noteDefinition = false;
};

QString BuildK2BrRrTranslationText();
// The first-cell text that the translation lines remember from table to table within the process; tests reset it.
void ResetBrRrTranslationState();
