#pragma once

// The working copy of a closing's mapping, as a table without a window. The grid of the mapping page shows it, and the commands that
// create a closing use it to apply a saved file. Nothing reaches the accounts before ApplyToAccounts.
// A "record" is an index into Rows(), a "row" one among those shown.

#include "Util/PUtil/values/PDate.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/mapping/KontoplanKontoInfo.h"

enum class MappingColumn { Account, Side, BaseAccount, FieldCode1, FieldCode2 };

enum class ShownAccounts { All, Used };

enum class AccountNames { FromRows, Keep };

// Whose mapping a file holds.
struct MappingOwner {
    QString orgNumber;
    QString companyName;
    CPDate start;
    CPDate end;
};

class MappingTable {
public:
    static constexpr int columnCount = 5;

    // The chart is only read, and must outlive the table.
    MappingTable(Books& books, const CKopplingsTabell& chart);

    // Builds the rows from the accounts.
    void LoadRows(ShownAccounts shown = ShownAccounts::All);
    void RebuildVisibleRows(ShownAccounts shown);
    const QList<CKontoplanKontoInfo>& Rows() const { return rows; }
    // These answer -1 for what is not there. An account is found by its first row.
    int FindRecord(int accountNumber) const;
    int GetRecordOfRow(int row) const;
    int GetRowOfRecord(int record) const;

    // These take either record of a split account for both. The account gets a credit row when the new values are split.
    void ReplaceAccount(int record, CKontoplanKontoInfo account);
    void RemoveAccount(int record);
    // In the order of the first four digits. Answers its record.
    int InsertAccount(const CKontoplanKontoInfo& account);

    int GetRowCount() const { return static_cast<int>(visibleRecords.size()); }
    static QString GetColumnTitle(MappingColumn column);
    static bool IsCellReadOnly(MappingColumn column);
    QString GetCellText(int row, MappingColumn column) const;
    // False when the text is passed over: a base account must be in the chart and be another one, and cannot be cleared; a field
    // code must be one of the company's forms (IsFieldCodeKnown). A field code chosen in the list comes as its label, a tab and its
    // caption, which tells twin fields apart.
    bool SetCellText(int row, MappingColumn column, const QString& text);
    // Whether a field code typed as a label or a number is one of the company's forms, or no code at all: a code that no form has
    // would take the account's amount to no field of the return.
    bool IsFieldCodeKnown(QStringView text) const;
    // The drop-down list of a field-code cell.
    FieldCodeChoices FillCellList(MappingColumn column, QStringView typed, ListFilter filter) const;

    // Takes names and base accounts from a mapping-table file, and field codes from the chart. Accounts that the file lacks stay.
    void LoadMappingData(const QString& xml);
    // Creates, changes and deletes accounts to match the rows. False, with nothing changed, when a number is impossible or repeated.
    bool ApplyToAccounts(AccountNames names = AccountNames::FromRows);

    // For a closing that is still being created. Otherwise the owner is the open closing.
    void SetOwner(const MappingOwner& newOwner) { owner = newOwner; }
    // Without a folder.
    QString MakeMappingFileName() const;
    // Without a date, today.
    QString BuildMappingXml(const CPDate& savedOn = CPDate()) const;
    // Into the folder of mapping tables. A failure has been shown to the user.
    bool SaveMappingTable();

private:
    MappingOwner GetOwner() const;
    MappingSide SideOf(int baseAccount) const;
    QString GetBaseAccountText(int baseAccount) const;
    int FirstRecordOfAccount(int record) const;
    void InsertRows(qsizetype record, CKontoplanKontoInfo account);
    void RemoveRows(int firstRecord);

    Books& books;
    const CKopplingsTabell& chart;
    QList<CKontoplanKontoInfo> rows;
    ShownAccounts shownAccounts = ShownAccounts::All;
    QList<int> visibleRecords;
    std::optional<MappingOwner> owner;
};
