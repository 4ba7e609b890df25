#pragma once

// The reference account plan: a TAB-separated table that gives, for each reference account, the element names under which it is
// reported in the K3 annual report, its changes in equity, its appropriation of profit and its cash-flow statement, and the note
// criterion that it decides. Read into two tables from element name to its accounts, "1510,1511", in the order first met.

#include <QHash>
#include <QString>
#include <QStringList>

using AccountTable = QHash<QString, QString>;

// Where the six columns that count stand in the header; -1 for one that the header lacks.
class CRefAccountPlanColumns {
public:
    explicit CRefAccountPlanColumns(const QString& headerLine);

    int GetRefAccount() const { return refAccount; }
    int GetAnnualReport() const { return annualReport; }
    int GetChangesInEquity() const { return changesInEquity; }
    int GetAppropriationOfProfit() const { return appropriationOfProfit; }
    int GetCashFlow() const { return cashFlow; }
    int GetNoteCriteria() const { return noteCriteria; }
    // The name of the first column that the header lacks; empty when it has them all.
    QString MissingColumn() const;

    QString HeaderLine;

private:
    int refAccount, annualReport, changesInEquity, appropriationOfProfit, cashFlow, noteCriteria;
};

// Of a record only so many fields count.
inline constexpr int accountPlanFieldCount = 30;

// The six fields of a record line, in the order of the getters above; nothing when a column is missing or lies beyond the fields
// that count.
std::optional<QStringList> SplitRecordLine(const CRefAccountPlanColumns& columns, const QString& line);
void AddAccount(const QString& elementName, const QString& account, AccountTable& table);
void AddAccounts(AccountTable& elements, const QStringList& fields, AccountTable& noteCriteria);
// The accounts of an element id; an opening or closing balance ("_Ingaende", "_Utgaende") is looked up under the element itself.
QString LookupAccounts(const AccountTable& elements, const QString& elementId, bool& isOpeningBalance);

// Fills the two tables from the file's text: line 1 is passed over, line 2 is the header. False, with the message, when the header
// lacks a column that counts; what was read before stays.
bool ReadReferenceAccountPlan(const QString& text, AccountTable& elements, AccountTable& noteCriteria, QString& message);
