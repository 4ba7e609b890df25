/*
 * Turns two constant tables into the rows of the income statement by function and answers
 * questions about them by index, id, type or account. One table gives the rows in printed order
 * with their base accounts, the other ties each row type to its slot in the closing and to its id.
 * CreateDefaultRows joins them: MakeRow picks the cell class and hands it the closing's entry, and
 * AddRow sets type, intervals and id. Cells owns the rows, so a pointer from GetCell or a Find
 * method dies when the rows are deleted or rebuilt. Amounts are not computed on the way: a caller
 * that wants them runs Recalculate first.
 */
#include "report/statements/function/RRFunkData.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "report/statements/Statements.h"

namespace {

using enum FunctionRowType;

enum class RowClass { Input, Sum, Heading, Empty };
// The newer layout has a row of its own for companies with a participating interest.
enum class Layout { Both, Older, Newer };
// Every other template index selects the older layout.
constexpr int newerLayoutIndex = -1;

struct RowDefinition {
    RowClass rowClass;
    FunctionRowType type;
    const char* intervals = "";
    Layout layout = Layout::Both;
};

// Printed order, from top to bottom. Interval ends are inclusive, and the gaps matter: 7915
// belongs to ItemsAffectingComparability because the row for other operating expenses stops at
// 7909 and resumes at 7920. In the same way 8113 goes to ParticipatingInterests in the newer
// layout but to AssociatedCompanies in the older one. A row without intervals, such as Research,
// gets no account by itself.
constexpr RowDefinition defaultRows[] = {
    {RowClass::Input, NetSales, "3000-3799"},
    {RowClass::Input, CostOfGoodsSold, "3800-3899,4000-5699"},
    {RowClass::Sum, GrossProfit},
    {RowClass::Empty, Spacer},
    {RowClass::Input, Selling, "5700-6099"},
    {RowClass::Input, Administration, "6100-6999"},
    {RowClass::Input, Research},
    {RowClass::Input, ItemsAffectingComparability, "7910-7919"},
    {RowClass::Input, OtherOperatingIncome, "3900-3999"},
    {RowClass::Input, OtherOperatingExpenses, "7900-7909,7920-7999"},
    {RowClass::Sum, OperatingProfit},
    {RowClass::Empty, Spacer},
    {RowClass::Heading, FinancialItems},
    {RowClass::Input, GroupCompanies, "8000-8090"},
    {RowClass::Input, AssociatedCompanies, "8100-8199", Layout::Older},
    {RowClass::Input, AssociatedCompanies, "8100-8112,8114-8117,8119-8122,8124-8132,8134-8199", Layout::Newer},
    {RowClass::Input, ParticipatingInterests, "8113,8118,8123,8133", Layout::Newer},
    {RowClass::Input, OtherSecurities, "8200-8299"},
    {RowClass::Input, InterestIncome, "8300-8399"},
    {RowClass::Input, InterestExpense, "8400-8499"},
    {RowClass::Sum, ProfitAfterFinancialItems},
    {RowClass::Empty, Spacer},
    {RowClass::Input, Appropriations, "8800-8899"},
    {RowClass::Sum, ProfitBeforeTax},
    {RowClass::Input, Tax, "8900-8979"},
    {RowClass::Input, OtherTaxes, "8980-8989"},
    {RowClass::Sum, NetProfit},
};

// The id is what the closing stores as its choice of rounding row, so changing one here would
// detach choices already made. Ids do not follow the order of the slots and cannot be derived from
// it.
struct SlotDefinition {
    FunctionRowType type;
    int rowId;
};

// In the order of the closing's slots.
constexpr SlotDefinition slotDefinitions[] = {
    {NetSales, 2'000'000'001},
    {CostOfGoodsSold, 2'000'000'002},
    {GrossProfit, 2'000'000'003},
    {Selling, 2'000'000'005},
    {Administration, 2'000'000'006},
    {Research, 2'000'000'007},
    {ItemsAffectingComparability, 2'000'000'008},
    {OtherOperatingIncome, 2'000'000'009},
    {OtherOperatingExpenses, 2'000'000'010},
    {OperatingProfit, 2'000'000'011},
    {FinancialItems, 2'000'000'013},
    {GroupCompanies, 2'000'000'028},
    {AssociatedCompanies, 2'000'000'029},
    {OtherSecurities, 2'000'000'030},
    {InterestIncome, 2'000'000'015},
    {InterestExpense, 2'000'000'016},
    {ProfitAfterFinancialItems, 2'000'000'017},
    {Extraordinary, 0},
    {Appropriations, 2'000'000'023},
    {ProfitBeforeTax, 2'000'000'024},
    {Tax, 2'000'000'026},
    {OtherTaxes, 2'000'000'031},
    {NetProfit, 2'000'000'027},
    {ParticipatingInterests, 2'000'000'032},
};
// Catches a missing or surplus slot, but not two that have changed places.
static_assert(std::size(slotDefinitions) == std::tuple_size_v<ClosingFunctionRows>);

// A type without a slot, such as Spacer, gives the size of the table, one past the last valid
// slot. Check the result before indexing with a type that may lack one.
size_t SlotOf(FunctionRowType type)
{
    return std::ranges::find(slotDefinitions, type, &SlotDefinition::type) - slotDefinitions;
}

// Zero stands for a type with no id of its own: Extraordinary has it in the table, and a type
// outside the table gets it here.
int RowIdOf(FunctionRowType type)
{
    if (type == Spacer)
        return CCellContent::noId;
    return SlotOf(type) < std::size(slotDefinitions) ? slotDefinitions[SlotOf(type)].rowId : 0;
}

// Only the classes that have a slot index into the closing's entries. Empty rows leave the switch
// first, since the slot of Spacer lies past the end.
std::unique_ptr<CCellContent> MakeRow(const RowDefinition& row, ClosingFunctionRows& entered)
{
    switch (row.rowClass) {
    case RowClass::Input: return std::make_unique<CCellContentInmatningRad>(entered[SlotOf(row.type)]);
    case RowClass::Sum: return std::make_unique<CCellContentSumma>(&entered[SlotOf(row.type)]);
    case RowClass::Heading: return std::make_unique<CCellContentHeader>(&entered[SlotOf(row.type)]);
    case RowClass::Empty: break;
    }
    return std::make_unique<CCellContent>();
}

// A free function because ListRRFunkRoundingRows needs it as well, and the member that wraps it is
// private.
int RoundingRowId(const ClosingSettings& closing, Year year)
{
    return (year == Year::Current ? closing.roundingRows : closing.roundingRowsPrev).incomeStatement;
}

} // namespace

// The report unit is built from the closing, so books must stay declared before unit in the class.
// Inside the last initializer, unit means the parameter and not the member.
CRRFunkData::CRRFunkData(const Statements& statements, AmountSigns signs, UnitChoice unit)
    : statements(statements), books(statements.books), signs(signs), unitChoice(unit), unit(books.closing, unit)
{
    CreateDefaultRows();
}

// Starts by deleting, so it can be called again without doubling rows.
void CRRFunkData::CreateDefaultRows()
{
    DeleteRows();
    const ClosingFunctionRows defaults = DefaultFunctionRows();
    // Relies on the default texts coming in the same slot order as slotDefinitions. All slots are
    // registered, also those whose row the current layout leaves out.
    for (size_t slot = 0; slot < defaults.size(); ++slot)
        DefaultTextTypes.insert(SplitBilingualText(defaults[slot].Text).swedish, slotDefinitions[slot].type);

    const Layout layout = books.closing.functionTemplateIndex == newerLayoutIndex ? Layout::Newer : Layout::Older;
    const bool taxedThroughOwners = IsTaxedThroughOwners(books.company);
    // Companies taxed through their owners get no row for profit before tax, so
    // FindByType(ProfitBeforeTax) is null for them.
    for (const RowDefinition& row : defaultRows)
        if ((row.layout == Layout::Both || row.layout == layout) && !(row.type == ProfitBeforeTax && taxedThroughOwners))
            AddRow(row.type, MakeRow(row, books.closing.functionRows), row.intervals);
}

void CRRFunkData::DeleteRows()
{
    DefaultTextTypes.clear();
    Cells.clear();
}

void CRRFunkData::AddRow(FunctionRowType type, std::unique_ptr<CCellContent> row, const QString& intervals)
{
    row->Type = type;
    row->SetIntervals(intervals, RowIdOf(type));
    Cells.push_back(std::move(row));
}

CCellContent* CRRFunkData::GetCell(int index) const
{
    return index >= 0 && index < GetRowCount() ? Cells[index].get() : nullptr;
}

// Takes the question as a member pointer, so that the header's yes-or-no methods share one range
// check.
bool CRRFunkData::Ask(int index, bool (CCellContent::*question)() const) const
{
    const CCellContent* row = GetCell(index);
    return row && (row->*question)();
}

int CRRFunkData::GetRowId(int index) const
{
    const CCellContent* row = GetCell(index);
    return row ? row->Id : 0;
}

QString CRRFunkData::GetAmountTextAt(int index, Year year) const
{
    const CCellContent* row = GetCell(index);
    return row ? row->GetAmountText(year) : QString();
}

// An index outside the rows is not reported as read-only, although SetCellText refuses it.
bool CRRFunkData::IsReadOnly(int index, FunctionColumn column) const
{
    const CCellContent* row = GetCell(index);
    return row && !row->IsEditable(column);
}

// The form has no effect on the text column, which is split by language instead. For the others, a
// null unit asks for the exact amount.
QString CRRFunkData::GetCellText(int index, FunctionColumn column, CellForm form) const
{
    if (column == FunctionColumn::Text)
        return GetRowTexts(index).In(language);
    const CCellContent* row = GetCell(index);
    return row ? row->GetText(column, form == CellForm::Rounded ? &unit : nullptr) : QString();
}

bool CRRFunkData::SetCellText(int index, FunctionColumn column, const QString& text)
{
    CCellContent* row = GetCell(index);
    return row && row->IsEditable(column) && row->SetText(column, text);
}

Bilingual CRRFunkData::GetRowTexts(int index) const
{
    const CCellContent* row = GetCell(index);
    return row ? SplitBilingualText(row->GetRawText()) : Bilingual();
}

// True means that the row exists, not that the texts were accepted: the result of SetCellText is
// dropped.
bool CRRFunkData::SetRowTexts(int index, const Bilingual& texts)
{
    SetCellText(index, FunctionColumn::Text, JoinBilingualText(texts));
    return GetCell(index) != nullptr;
}

// A row without Swedish text has nothing to translate and counts as translated.
bool CRRFunkData::IsTranslatedAt(int index) const
{
    const Bilingual texts = GetRowTexts(index);
    return texts.swedish.isEmpty() || !texts.english.isEmpty();
}

// Searches in printed order, so for a type that occurs more than once, such as Spacer, the topmost
// row wins.
CCellContent* CRRFunkData::Find(const std::function<bool(const CCellContent&)>& matches) const
{
    const auto found = std::ranges::find_if(Cells, [&](const auto& row) { return matches(*row); });
    return found == Cells.end() ? nullptr : found->get();
}

CCellContent* CRRFunkData::FindById(int id) const
{
    return Find([id](const CCellContent& row) { return row.Id == id; });
}

CCellContent* CRRFunkData::FindByType(FunctionRowType type) const
{
    return Find([type](const CCellContent& row) { return row.Type == type; });
}

CCellContent* CRRFunkData::FindRowByAccount(int number) const
{
    return Find([number](const CCellContent& row) { return row.Accounts.Contains(number); });
}

// The text must match the default exactly; one that the user has reworded gives Unknown.
FunctionRowType CRRFunkData::GetTypeOfDefaultText(const QString& swedish) const
{
    return DefaultTextTypes.value(swedish, Unknown);
}

int CRRFunkData::GetRoundingRowId(Year year) const
{
    return RoundingRowId(books.closing, year);
}

// Each row is closed by its own SLUT record and the file by FILSLUT. Success is known only from
// CloseFile, after the last record.
bool CRRFunkData::WriteTemplateFile(const QString& path) const
{
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForWrite(path))
        return false;
    for (const auto& row : Cells) {
        const bool standsIn = CompareTextNoCase(row->GetRawText(), u"Administrationskostnader") == 0;
        // The row whose id is chosen takes the rounding. When the chosen id lies from 0 to
        // 1,999,999,999, below this statement's rows, the administration row stands in, recognised
        // by its text. With id 0 that row is marked; with -1 none is.
        const auto takesRounding = [&](Year year) {
            const int id = GetRoundingRowId(year);
            return id == row->Id || (standsIn && id >= 0 && id < firstRRFunkRowId - 1);
        };
        row->Write(file, {takesRounding(Year::Current), takesRounding(Year::Previous)});
        file.WriteRecord(u"SLUT");
        file.WriteLine();
    }
    file.WriteRecord(u"FILSLUT");
    return file.CloseFile();
}

bool WriteDefaultRRFunkTemplate(const Statements& statements, const QString& path)
{
    return CRRFunkData(statements).WriteTemplateFile(path);
}

// The titles must keep the order of FunctionColumn. A column outside the list gives an empty
// title.
QString GetRRFunkColumnTitle(FunctionColumn column)
{
    static const QStringList titles{"Belopp i kr",      "Visa 0-saldo", "Saldo",      "Fördelning",
                                    "Efter fördelning", "Föreg. år",    "Fördelning", "Efter fördelning fg."};
    return titles.value(int(column));
}

// Builds a statement of its own just to list its input rows, without recalculating. If the
// closing's id matches none of them, no choice is marked as chosen.
QList<RoundingRowChoice> ListRRFunkRoundingRows(const Statements& statements, Year year)
{
    const CRRFunkData statement(statements);
    const int chosen = RoundingRowId(statements.books.closing, year);
    QList<RoundingRowChoice> choices;
    for (int index = 0; index < statement.GetRowCount(); ++index)
        if (statement.IsInputRowAt(index))
            choices.append({statement.GetRowTexts(index).swedish, statement.GetRowId(index), statement.GetRowId(index) == chosen});
    return choices;
}
