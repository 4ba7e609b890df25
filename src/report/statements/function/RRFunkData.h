#pragma once

// The income statement by function: fixed rows that take their amounts from the accounts by their base accounts, and from the costs
// that the user or the distribution keys have moved between them. It is a short-lived view of the closing: build one, recalculate it and
// read it.

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "closing/model/Bilingual.h"
#include "report/statements/ReportUnit.h"
#include "report/statements/Statements.h"
#include "report/statements/function/CellContent.h"

#include <QHash>

#include <functional>
#include <vector>

class Books;
class Statements;
struct CKonto;

enum class FunctionMode {
    Entry,   // the sums are balances and distributions, as the dialog shows them
    Exact,   // a printout in kronor and öre; needs AmountSigns::Statement, as does the next
    Rounded, // whole report units, with the difference on the rounding row
};

enum class CellForm { Exact, Rounded };

class CRRFunkData : public CPrintDataRTF {
public:
    // A print flag besides those of StatementPrint, of which ReportUnits and English count here.
    static constexpr int titledAsReport = 1;
    static constexpr int columnCount = 8;

    explicit CRRFunkData(const Statements& statements, AmountSigns signs = AmountSigns::Ledger, UnitChoice unit = UnitChoice::Report);

    Language language = Language::Swedish;

    // Again after the closing's choice of layout has changed.
    void CreateDefaultRows();
    void DeleteRows();
    void AddRow(FunctionRowType type, std::unique_ptr<CCellContent> row, const QString& intervals = {});

    // By index. One outside the rows gives null, false, 0 or no text.
    int GetRowCount() const { return int(Cells.size()); }
    int GetGridRowCount() const { return GetRowCount() + 1; }
    CCellContent* GetCell(int index) const;
    int GetRowId(int index) const;
    bool IsPrintableAt(int index) const { return Ask(index, &CCellContent::IsPrintable); }
    bool IsInputRowAt(int index) const { return Ask(index, &CCellContent::IsInputRow); }
    bool IsHeaderAt(int index) const { return Ask(index, &CCellContent::IsHeader); }
    bool IsSumAt(int index) const { return Ask(index, &CCellContent::IsSum); }
    bool IsSpacerAt(int index) const { return Ask(index, &CCellContent::IsSpacer); }
    bool GetShowZeroAt(int index) const { return Ask(index, &CCellContent::GetShowZero); }
    QString GetAmountTextAt(int index, Year year) const;
    bool IsReadOnly(int index, FunctionColumn column) const;

    // The row's text comes in the statement's language.
    QString GetCellText(int index, FunctionColumn column, CellForm form = CellForm::Exact) const;
    // Writes into the closing. False for a cell that cannot be edited.
    bool SetCellText(int index, FunctionColumn column, const QString& text);
    Bilingual GetRowTexts(int index) const;
    bool SetRowTexts(int index, const Bilingual& texts);
    bool IsTranslatedAt(int index) const;

    // The first match, or null.
    CCellContent* FindById(int id) const;
    CCellContent* FindByType(FunctionRowType type) const;
    CCellContent* FindRowByAccount(int number) const;
    FunctionRowType GetTypeOfDefaultText(const QString& swedish) const;

    // After distribution; with a statement's signs also in the report unit. Empty when there is no such row.
    CNum2 GetAmountOfType(FunctionRowType type, Year year) const;
    CNum2 GetAmountOfDefaultText(const QString& swedish, Year year) const { return GetAmountOfType(GetTypeOfDefaultText(swedish), year); }
    // The personnel costs and depreciation (base accounts 7000 to 7899), which belong to no function by their accounts, with the ledger's
    // signs: this year's with the closing transactions, and last year's.
    YearAmounts GetAmountToSpread() const;
    // What the distribution columns of this year and last year move.
    YearAmounts GetDistributedAmounts() const;
    // With the ledger's signs. Zero in both years when all costs have a function.
    YearAmounts GetLeftToDistribute() const;

    // What is left to distribute, as a printout shows and counts it: with a statement's signs, and in whole report units once
    // rounded. Zero in entry mode, where the page shows it apart.
    YearAmounts GetUndistributed() const { return undistributed.shown; }
    bool HasUndistributed() const;
    // The costs left to distribute are operating costs: a printout shows them, and its sums count them, just above this row.
    static constexpr FunctionRowType undistributedBefore = FunctionRowType::OperatingProfit;

    // With distribution keys in use, this replaces the closing's distributions of this year.
    void Recalculate(FunctionMode mode);
    void RecalculateFromAccounts();
    // The rounded total less the total of the rounded rows.
    YearAmounts ComputeRoundingDifferences() const;
    // The differences that the report's rounding leaves for its rounding rows, with a statement's signs, before any row takes them.
    YearAmounts ComputeReportRoundingDifferences();

    // For other programs to read. False when the file could not be written whole.
    bool WriteTemplateFile(const QString& path) const;

    // Always with a statement's signs.
    bool Print(int flags) override;
    void PrintPageHeader(int flags, int page) override;
    // A statement is printed as a page layout, not as rich text: the position is the page layout's, past the rich text's empty one.
    // NOLINTBEGIN(bugprone-parent-virtual-call)
    PrintPosition GetPosition() override { return CPrintData::GetPosition(); }
    void SetPosition(PrintPosition position) override { CPrintData::SetPosition(position); }
    void UpdateMaxPosition(PrintPosition& furthest) override { CPrintData::UpdateMaxPosition(furthest); }
    // NOLINTEND(bugprone-parent-virtual-call)

private:
    struct Undistributed {
        YearAmounts exact{0, 0};
        YearAmounts shown{0, 0};
    };
    struct RoundingTotals {
        YearAmounts rounded{0, 0};
        YearAmounts ofRoundedRows{0, 0};
    };

    bool Ask(int index, bool (CCellContent::*question)() const) const;
    CCellContent* Find(const std::function<bool(const CCellContent&)>& matches) const;
    int GetRoundingRowId(Year year) const;
    void ClearAmounts();
    void DistributeByKey(int account, const CNum2& balance, CCellContent* ownRow);
    void ComputeDisplayAmounts(const ReportUnit* rounded);
    void ComputeUndistributed(const ReportUnit* rounded);
    RoundingTotals ComputeRoundingTotals() const;
    void PlaceRoundingDifferences(const YearAmounts& differences);
    void SpreadRoundingDifference(Year year, const CNum2& difference, const std::function<void(CCellContent&, const CNum2&)>& give) const;
    CCellContent* FindLargestRounding(Year year, const CNum2& difference, const std::vector<const CCellContent*>& taken) const;
    void UpdateSums();
    void AccumulateSums(RowAmounts which);

    void PrintRows(int flags);
    void PrintRow(const CCellContent& row, int flags);
    void PrintRowText(const QString& text, FontStyles style);
    void PrintSumRules();
    void PrintUndistributed(int flags);
    void PrintAmounts(const YearAmounts& amounts, int flags);
    QString AmountText(const CNum2& amount, int flags) const;
    int FitAmountPoints(int flags);
    void SetRowFont(FontStyles style);
    const StatementFonts& GetFonts();

    const Statements& statements;
    Books& books;
    AmountSigns signs;
    UnitChoice unitChoice;
    ReportUnit unit;
    std::vector<std::unique_ptr<CCellContent>> Cells;
    Undistributed undistributed;
    int amountPoints = 10; // of this printout's amounts, set when it begins
    // The user's settings, read once for each printout.
    std::optional<StatementFonts> printFonts;
    WorkZeroText zeroText;
    QHash<QString, FunctionRowType> DefaultTextTypes;
};

// Rows of the other statements have smaller ids.
constexpr int firstRRFunkRowId = 2'000'000'001;
constexpr bool IsRRFunkRowId(int id)
{
    constexpr int lastId = 2'000'000'100;
    return firstRRFunkRowId <= id && id <= lastId;
}

QString GetRRFunkColumnTitle(FunctionColumn column);
// What the rows, each rounded in the report's unit, lack of the year's result rounded: the differences that the report places.
YearAmounts GetRRFunkRoundingDifferences(const Statements& statements);
bool WriteDefaultRRFunkTemplate(const Statements& statements, const QString& path);

struct RoundingRowChoice {
    QString text;
    int rowId = 0;
    bool isChosen = false;
};

// The rows that may take the year's rounding difference.
QList<RoundingRowChoice> ListRRFunkRoundingRows(const Statements& statements, Year year);
