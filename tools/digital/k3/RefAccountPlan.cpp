/*
 * Turns the text of the reference account plan into two tables from element name to account list.
 * The header line is resolved once into column positions, each record is cut down to six fields in
 * a fixed order, and those fields are added to the tables. LookupAccounts later reads such a table
 * by element id, with the balance suffix taken off.
 */
#include "digital/k3/RefAccountPlan.h"

#include "Util/PUtil/values/Format.h"
#include "digital/k3/K3Text.h"

using namespace k3;

namespace {

constexpr QStringView columnNames[] = {u"Ref Account",
                                       u"AnnualReportK3",
                                       u"AnnualReportChangesInEquityK3",
                                       u"AnnualReportAppropriationOfProfitK3",
                                       u"Cash flow statementK3",
                                       u"AnnualReportNoteCriteriaK3"};
// The values index columnNames, the positions in MissingColumn and the fields from
// SplitRecordLine, so all four must keep the same order.
enum Field { RefAccount, AnnualReport, ChangesInEquity, AppropriationOfProfit, CashFlow, NoteCriteria };

int FindColumn(const QStringList& header, QStringView name)
{
    // With a repeated heading the leftmost column wins.
    const auto found = std::ranges::find_if(header, [name](const QString& field) { return EqualsNoCase(field, name); });
    return found == header.end() ? -1 : int(found - header.begin());
}

} // namespace

CRefAccountPlanColumns::CRefAccountPlanColumns(const QString& headerLine) : HeaderLine(headerLine)
{
    const QStringList header = headerLine.split(u'\t');
    refAccount = FindColumn(header, columnNames[RefAccount]);
    annualReport = FindColumn(header, columnNames[AnnualReport]);
    changesInEquity = FindColumn(header, columnNames[ChangesInEquity]);
    appropriationOfProfit = FindColumn(header, columnNames[AppropriationOfProfit]);
    cashFlow = FindColumn(header, columnNames[CashFlow]);
    noteCriteria = FindColumn(header, columnNames[NoteCriteria]);
}

QString CRefAccountPlanColumns::MissingColumn() const
{
    const int indexes[] = {refAccount, annualReport, changesInEquity, appropriationOfProfit, cashFlow, noteCriteria};
    // A position of 30 or more counts as missing too, because records are cut to 30 fields and
    // reading past them would be out of range.
    for (int field = 0; field < std::ssize(indexes); ++field)
        if (indexes[field] < 0 || indexes[field] >= accountPlanFieldCount)
            return columnNames[field].toString();
    return {};
}

std::optional<QStringList> SplitRecordLine(const CRefAccountPlanColumns& columns, const QString& line)
{
    if (!columns.MissingColumn().isEmpty())
        return std::nullopt;
    QStringList fields = line.split(u'\t');
    // Short records are padded with empty fields, which AddAccount then passes over.
    fields.resize(accountPlanFieldCount);
    return QStringList{fields[columns.GetRefAccount()],      fields[columns.GetAnnualReport()],
                       fields[columns.GetChangesInEquity()], fields[columns.GetAppropriationOfProfit()],
                       fields[columns.GetCashFlow()],        fields[columns.GetNoteCriteria()]};
}

void AddAccount(const QString& elementName, const QString& account, AccountTable& table)
{
    if (elementName.isEmpty())
        return;
    const auto found = table.find(elementName);
    if (found == table.end())
        table.insert(elementName, account);
    else if (!ContainsNoCase(*found, account))
        *found = Format(u"%s,%s", *found, account);
}

void AddAccounts(AccountTable& elements, const QStringList& fields, AccountTable& noteCriteria)
{
    // The four report areas share one table, so an account that names the same element in two of
    // them is listed there once.
    for (const Field area : {AnnualReport, ChangesInEquity, AppropriationOfProfit, CashFlow})
        AddAccount(fields[area], fields[RefAccount], elements);
    AddAccount(fields[NoteCriteria], fields[RefAccount], noteCriteria);
}

QString LookupAccounts(const AccountTable& elements, const QString& elementId, bool& isOpeningBalance)
{
    // Set from the id alone, even when the element has no accounts.
    isOpeningBalance = EndsWithNoCase(elementId, u"_Ingaende");
    // Both "X_Ingaende" and "X_Utgaende" are looked up as "X"; an unknown element gives an empty
    // text.
    const QString key = RemoveNoCase(RemoveNoCase(elementId, u"_Ingaende"), u"_Utgaende");
    return elements.value(key);
}

bool ReadReferenceAccountPlan(const QString& text, AccountTable& elements, AccountTable& noteCriteria, QString& message)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = TrimmedRight(line);
    // Without a header line there is nothing to read: the tables stay as they were and the result
    // is still true.
    if (lines.size() < 2)
        return true;
    const CRefAccountPlanColumns columns(lines[1]);
    for (const QString& line : std::as_const(lines).sliced(2)) {
        if (line.isEmpty())
            continue;
        // The columns are the same for every record, so a missing one fails at the first non-empty
        // record, before any account is added. A plan without records succeeds whatever its header
        // holds.
        const std::optional<QStringList> fields = SplitRecordLine(columns, line);
        if (!fields) {
            message =
                Format(u"Kolumnen \"%s\" saknas i referenskontoplanens rubrikrad eller står efter kolumn 30.", columns.MissingColumn());
            return false;
        }
        AddAccounts(elements, *fields, noteCriteria);
    }
    return true;
}
