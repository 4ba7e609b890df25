#pragma once

// The balance sheet and the income statement of the open closing. Their account rows follow the chart of accounts by themselves;
// their amounts are those of the last CalculateAmounts, so calculate in the mode that you need before you read them.

#include "report/statements/BrRrTreeNodePtrList.h"
#include "report/statements/keyfigures/KeyFigureHistory.h"

#include <QObject>
#include <set>

// The notes of the annual report, as far as the statements refer to them.
class INoteNumbers {
public:
    virtual ~INoteNumbers() = default;
    // Brings the numbers up to date with the report; called once before a print.
    virtual void Renumber() = 0;
    virtual QList<int> GetNoteNumbersReferencing(int rowId) const = 0;
};

// What the statements take from the typography of the annual report.
struct StatementFonts {
    QString titleFace = QStringLiteral("Arial");
    int titlePoints = 13;
    bool titleBold = true;
    bool titleItalic = false;
    QString bodyFace = QStringLiteral("Arial");
    int bodyPoints = 10;
    bool italicColumnHeading = true;
};

enum class TemplateSource {
    Standard,     // the templates for the closing's law and rule set
    Closing,      // Br.bin and Rr.bin
    ExportedFile, // a file with a section for each statement
};

enum class StatementSet { BalanceSheet, IncomeStatement, Both };

class Statements : public QObject {
    Q_OBJECT

public:
    static constexpr int noFormatVersion = -1;

    explicit Statements(Books& books);

    Books& books;
    StatementTree balanceSheet;
    StatementTree incomeStatement;
    RowStyle grossResultStyle;
    KeyFigureHistory keyFigures;
    // That of the closing's data file when it was read. Statements of older closings are repaired by it.
    int dataFormatVersion = noFormatVersion;
    // Set and owned by the annual report; null while there is none.
    INoteNumbers* notes = nullptr;
    // The program replaces this by a look at the user's typography.
    std::function<StatementFonts()> fonts = [] { return StatementFonts(); };

    StatementTree& GetTree(StatementKind kind) { return kind == StatementKind::BalanceSheet ? balanceSheet : incomeStatement; }
    const StatementTree& GetTree(StatementKind kind) const { return kind == StatementKind::BalanceSheet ? balanceSheet : incomeStatement; }
    // As with no closing open.
    void Reset();
    // Both statements.
    void CalculateAmounts(AmountMode mode = AmountMode::Plain, UnitChoice unit = UnitChoice::Report);

    // Files. When one cannot be read, the user is told and nothing is changed.
    bool LoadBrRrTemplates(TemplateSource source, StatementSet which = StatementSet::Both, const QString& exportedFile = {});
    QString GetBrTemplatePath() const;
    QString GetRrTemplatePath() const;
    // "Br.bin" or "Rr.bin" of the closing; see WriteStatementFile.
    QString GetClosingFilePath(StatementKind kind) const;

    // Lookups, in the balance sheet first. Null when there is no such row.
    StatementRow* FindRowById(int id) const;
    StatementRow* FindRowByText(QStringView text) const;
    StatementRow* FindRowByNoteReference(QStringView reference) const;
    StatementRow* FindRowByElementName(QStringView name) const;
    // The heading whose intervals hold the base account.
    StatementRow* FindRowForAccount(int baseAccount) const;
    StatementRow* FindRowForAccountText(const QString& text) const;
    const StatementTree* FindTreeOf(const StatementRow* row) const;

    // Account rows. To be rebuilt after intervals have changed.
    void RebuildAccountRows();
    // Rebuilds them only when the chart has changed; for use inside a batch, before the notice has come.
    void FollowChart();
    // Any side but Credit finds the row that is not the account's credit row.
    StatementRow* FindAccountRow(int account, BalanceSide side = BalanceSide::Any) const;
    // For an account that has left the chart.
    bool DeleteAccountRow(const StatementRow* row);
    void DeleteAccountRows(int account);
    // Moves the mark of standing in the statements from the account that one text begins with to that of the other.
    void UpdateAccountLinkMarks(const QString& oldLink, const QString& newLink);

    // The closing's settings repeat the ids of the rounding rows. These copy from the rows' marks, and to them.
    void StoreRoundingRowIds();
    void ApplyRoundingRowIds();

    // Such as "1000 aktier".
    QString GetShareCapitalText() const;
    // Puts that in place of its last wording and of "xx aktier", and answers with it; or with no text when neither occurs.
    QString UpdateShareCapitalText(QString& text) const;
    // A row's text as it is shown and printed: with the share count, and in an economic association's words where the company is one.
    QString InCompanyWords(QString text) const;

signals:
    // Rows were replaced: pointers to account rows, and after a load or a reset to any row, are no longer good.
    void RowsChanged();
    // The heading got other accounts: the appendices that are linked to it are out of date.
    void LinkedRowChanged(int rowId);

private:
    // What the account rows were built from: an account's base accounts, and its field codes of the financial statements, which
    // choose the row of goods for resale over that of raw materials.
    struct AccountLink {
        int number, baseAccount, creditBaseAccount, fieldCode1, creditFieldCode1;
        QString name;

        bool operator==(const AccountLink&) const = default;
    };

    std::vector<AccountLink> ListAccountLinks() const;
    std::set<int> HeadingsOfAccountRows(const std::set<int>& accounts) const;
    QString GetSourcePath(TemplateSource source, StatementKind kind, const QString& exportedFile) const;

    std::vector<AccountLink> accountLinks;
};

// While it lives the statements may be calculated in any unit, as a printout does; when it ends, each tree that was calculated
// otherwise is calculated again as it was before, so that a page that shows the closing's tree shows what it showed.
class KeepStatementAmounts {
public:
    explicit KeepStatementAmounts(Statements& statements);
    ~KeepStatementAmounts();
    KeepStatementAmounts(const KeepStatementAmounts&) = delete;
    KeepStatementAmounts& operator=(const KeepStatementAmounts&) = delete;

private:
    Statements& statements;
    StatementTree::Calculation balanceSheet, incomeStatement;
};

// Tells the user of ids that occur more than once. `source` names the file.
void ReportDuplicateIds(const StatementTree& tree, const QString& source);
