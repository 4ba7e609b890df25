/*
 * Decides which columns and rows of a computed table are printed and at what percentages of the
 * page width the columns lie. The constructor places the columns first and then picks the rows,
 * because a row is judged by the columns that are shown. Widths are kept as edges, one more than
 * there are columns, and each column's left and right are derived from them. A caller that has
 * measured the texts may then call Widen, which moves room between the columns without changing
 * which of them are shown.
 */
#include "report/annual/print/TableLayout.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/ChangesInEquity.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/compute/TableComputation.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/Pictures.h"

#include <functional>
#include <numeric>

namespace {

constexpr int fullWidth = 100, columnGap = 2;
constexpr int wideNumberColumn = 17, mediumNumberColumn = 15, narrowNumberColumn = 13, narrowestNumberColumn = 8;
constexpr int narrowestTextColumn = 10;

// Paper reports and tables of up to three columns get 17. In a digital closing, 4 or 5 columns get
// 15 and 6 or more get 13, but K3 tables of more than 10 columns get 8.
int DefaultNumberWidth(size_t columnCount, const ClosingSettings& closing)
{
    if (!closing.digitalClosing || columnCount < 4)
        return wideNumberColumn;
    if (columnCount > 10 && closing.framework == RuleSet::K3)
        return narrowestNumberColumn;
    return columnCount >= 6 ? narrowNumberColumn : mediumNumberColumn;
}

// The kinds that decide whether a row is printed.
bool IsValueKind(std::optional<CellKind> kind)
{
    return IsNumberKind(kind) || kind == CellKind::NumberText || kind == CellKind::Date || kind == CellKind::ChoiceList;
}

// These hold the totals of other tables, and so may begin with a sum.
bool IsSumTable(QStringView docId)
{
    return IsOneOfIds(docId,
                      {u"Table_SummaStalldaSakerheter", u"_ForutbetaldaKostnaderUpplupnaIntakter_Table", u"Table_SummaObeskattadeReserver",
                       u"_UpplupnaKostnaderForutbetaldaIntakter_Table", u"_JusteringPosterSomInteIngarIKassaflodetAbstract",
                       u"Table_UppskjutenSkattefordran", u"Table_UppskjutenSkatteskuld"});
}

// The first cell is the row's label and does not count. A missing row has no text, so callers need
// not check that it exists.
bool RowHasTextAfterFirstCell(const CRepTabellRad* row)
{
    return row && std::ranges::any_of(row->Cells() | std::views::drop(1), [](const auto& cell) { return !cell.text.swedish.isEmpty(); });
}

} // namespace

// Widen relies on this split: left-aligned columns are texts that can give up room, the others are
// treated as amounts.
HorizontalAlign GetColumnKindAlignment(CellKind kind)
{
    return kind == CellKind::Text || kind == CellKind::Date || kind == CellKind::ChoiceList ? HorizontalAlign::Left
                                                                                            : HorizontalAlign::Right;
}

// Widths that are all given are kept, whatever they add up to. Otherwise number columns are
// settled first and the rest share what remains: a text and two amounts, none given, on paper
// become 66, 17 and 17.
void DistributeColumnWidths(std::vector<int>& widths, const std::vector<CellKind>& kinds, const ClosingSettings& closing)
{
    const auto isUnset = [](int width) { return width < 1; };
    const auto total = [&] { return std::accumulate(widths.begin(), widths.end(), 0); };
    if (std::ranges::none_of(widths, isUnset))
        return;
    int numberWidth = 0, otherCount = 0;
    for (size_t column = 0; column < widths.size(); ++column) {
        if (!IsNumberKind(kinds[column])) {
            ++otherCount;
            continue;
        }
        if (isUnset(widths[column]))
            widths[column] = DefaultNumberWidth(widths.size(), closing);
        numberWidth += widths[column];
    }
    // Unless the widths already make exactly 100, this replaces given text widths too: 49 beside
    // two unset amounts of 17 makes 83, so the text becomes 66. The divisor is at least 1 here,
    // since the column being set was itself counted.
    if (total() != fullWidth || std::ranges::any_of(widths, isUnset))
        for (size_t column = 0; column < widths.size(); ++column)
            if (!IsNumberKind(kinds[column]))
                widths[column] = std::max((fullWidth - numberWidth) / otherCount, narrowestTextColumn);
    // The minimum for texts can push the sum past the page. A text and seven amounts of 13 make 10
    // + 91 = 101, and the first column wider than the excess of 1, the text, goes down to 9.
    const int excess = total() - fullWidth;
    if (const auto wide = std::ranges::find_if(widths, [=](int width) { return width > excess; }); excess > 0 && wide != widths.end())
        *wide -= excess;
}

TableLayout::TableLayout(const CRepTabell& computed, FormulaContext& context) : table(computed), formulas(context), closing(context.closing)
{
    PlaceColumns();
    ChooseRows();
}

// Takes the column's number in the table, which differs from its position here once a column
// before it is hidden. The pointer goes into the vector and is valid only while that is unchanged.
const TableLayout::Column* TableLayout::FindColumn(int index) const
{
    const auto found = std::ranges::find(columns, index, &Column::index);
    return found == columns.end() ? nullptr : &*found;
}

bool TableLayout::IsAtChangesInEquity() const
{
    return SameId(formulas.docId, changesInEquityDocId);
}

std::optional<int> TableLayout::GetEquitySplitColumn() const
{
    const int count = table.GetColumnCount();
    if (IsAtChangesInEquity()) {
        // For the changes in equity the split follows how many columns are shown: 6 give 4, 7 or 8
        // give 5, more give 6. Fewer than 6 are not split. The other tables go by their full
        // column count.
        const auto shown = columns.size();
        if (count != (closing.framework == RuleSet::K3 ? 11 : 8) || shown < 6)
            return {};
        return shown == 6 ? 4 : shown <= 8 ? 5 : 6;
    }
    if (IsOneOfIds(formulas.docId, {u"S6022", u"S4114"}))
        return count == 9 ? std::optional(6) : std::nullopt;
    if (IsOneOfIds(table.xbrlTuple, {u"InnehavAndelarIntresseforetagTuple", u"InnehavAndelarKoncernforetagTuple"}) && count == 7)
        return 5;
    return {};
}

bool TableLayout::IsColumnShown(int column) const
{
    const QString caption = table.GetColumnHeading(column, Language::Swedish);
    const auto anyText = [&](const auto& counts) {
        return std::ranges::any_of(table.Rows(), [&](const CRepTabellRad& row) { return counts(row.GetCellText(column)); });
    };
    if (closing.HasNoPreviousYear()) {
        if (IsOneOfIds(columnYearTexts[1], {TrimmedView(caption), table.GetColumnYear(column)}))
            return false;
    } else if ((closing.framework == RuleSet::K2 || closing.framework == RuleSet::K3) && table.GetColumnCount() == 5) {
        // In a five-column table the two earliest years are shown only if some row has text for
        // them.
        const bool earlyYear = (column == 3 && SameId(caption, u"#FFgRäkår#")) || (column == 4 && SameId(caption, u"#FFFgRäkår#"));
        if (earlyYear && !anyText([](const QString& text) { return !text.isEmpty(); }))
            return false;
    }
    if (!closing.digitalClosing || column == 0 || !caption.isEmpty())
        return true;
    // Only a column without a caption in a digital closing gets this far. A sum marker alone does
    // not keep it, nor does a field that expands to nothing or zero, but a "0" without a field
    // does.
    return anyText([this](const QString& text) {
        if (text.isEmpty() || IsColumnSumMarker(text))
            return false;
        return !text.contains(u'#') || !IsOneOfIds(formulas.ExpandFields(text), {u"", u"0", u"0-0"});
    });
}

void TableLayout::PlaceColumns()
{
    std::vector<int> widths, hidden;
    std::vector<CellKind> kinds;
    for (int index = 0; index < table.GetColumnCount(); ++index) {
        const bool shown = IsColumnShown(index);
        // A hidden equity column gets 1 and not 0, because a width below 1 would be taken as not
        // given and filled in with a default.
        const int equityWidth = !shown ? 1 : closing.framework == RuleSet::K2 ? wideNumberColumn : narrowNumberColumn;
        widths.push_back(index > 0 && IsAtChangesInEquity() ? equityWidth : table.GetColumnWidth(index));
        kinds.push_back(table.GetColumn(index)->kind);
        if (shown)
            columns.push_back({index, 0, 0, GetColumnKindAlignment(kinds.back())});
        else
            hidden.push_back(index);
    }
    DistributeColumnWidths(widths, kinds, closing);
    // Hidden columns took part in the distribution, so their room goes to the first shown text
    // column. If none is shown, that room stays empty on the right, where Widen can use it.
    if (const auto text = std::ranges::find(columns, HorizontalAlign::Left, &Column::align); text != columns.end())
        for (const int index : hidden)
            widths[text->index] += widths[index];

    std::vector<int> shownWidths;
    shownWidths.reserve(columns.size());
    // From here on widths are counted by position among the shown columns, no longer by the
    // table's index.
    for (const Column& column : columns)
        shownWidths.push_back(widths[column.index]);
    SetEdges(shownWidths);
}

// Widths of 66, 17 and 17 give the edges 0, 66, 83 and 100, and texts at 0-64, 66-81 and 83-98:
// the gap is taken from each column's right side.
void TableLayout::SetEdges(const std::vector<int>& widths)
{
    edges = {0};
    for (size_t at = 0; at < columns.size(); ++at) {
        Column& column = columns[at];
        column.left = edges.back();
        edges.push_back(column.left + widths[at]);
        column.right = edges.back() - columnGap;
    }
}

bool TableLayout::Widen(const std::vector<Need>& needed)
{
    // A table whose columns' widths add up to less than the page's, as the second half of a split table, has that room beyond them.
    const int beyond = std::max(fullWidth - edges.back(), 0);
    // Works on a copy, so that a refusal leaves the layout untouched. With widths of 66, 17 and
    // 17, a text needing 60 and amounts needing 20 and 17, 3 are missing and the result is 63, 20
    // and 17.
    std::vector<int> widths;
    int missing = 0;
    for (size_t at = 0; at < columns.size(); ++at) {
        widths.push_back(edges[at + 1] - edges[at]);
        // Only amounts count as missing room; a text column narrower than its widest line is not
        // widened.
        if (columns[at].align != HorizontalAlign::Left)
            missing += std::max(needed[at].width - widths[at], 0);
    }
    if (missing == 0)
        return true;
    // What each column can give, in the order in which it is taken: the texts' room beyond their widest line, the room of the amounts
    // beyond their widest amount and heading, the texts' lines down to their widest word.
    const auto text = [this](size_t at) { return columns[at].align == HorizontalAlign::Left; };
    // The three read widths by reference, so while room is being taken each sees what earlier
    // steps have left. The first and last split a text column's room at its widest line, so none
    // of it is counted twice.
    const auto beyondLine = [&](size_t at) { return text(at) ? std::max(widths[at] - needed[at].width, 0) : 0; };
    const auto beyondAmount = [&](size_t at) { return text(at) ? 0 : std::max(widths[at] - needed[at].least, 0); };
    const auto belowLine = [&](size_t at) { return text(at) ? std::max(std::min(widths[at], needed[at].width) - needed[at].least, 0) : 0; };
    const std::function<int(size_t)> stages[] = {beyondLine, beyondAmount, belowLine};
    int spare = beyond;
    for (const auto& stage : stages)
        for (size_t at = 0; at < columns.size(); ++at)
            spare += stage(at);
    if (missing > spare)
        return false;
    // Room beyond the last column is used up first and is taken from no column: the edges simply
    // move to the right.
    missing -= std::min(missing, beyond);
    for (const auto& stage : stages)
        for (size_t at = 0; at < columns.size() && missing > 0; ++at) {
            const int taken = std::min(missing, stage(at));
            widths[at] -= taken;
            missing -= taken;
        }
    // Columns are raised only after the others have given, so room just granted cannot be taken
    // back.
    for (size_t at = 0; at < columns.size(); ++at)
        if (!text(at))
            widths[at] = std::max(widths[at], needed[at].width);
    SetEdges(widths);
    return true;
}

void TableLayout::ChooseRows()
{
    // The adjusted opening balance only follows adjustments, which are the two rows above it.
    constexpr int adjustedOpeningRow = 4;
    const bool hideAdjusted = IsDigitalK3Report(closing) && IsAtChangesInEquity() &&
                              !RowHasTextAfterFirstCell(table.GetRow(adjustedOpeningRow - 2)) &&
                              !RowHasTextAfterFirstCell(table.GetRow(adjustedOpeningRow - 1));
    // In a digital closing a total needs some printed row before it. A part sum needs one in its
    // own group and must not directly follow another sum, which would only repeat it.
    const bool sumsNeedRows = closing.digitalClosing && !IsSumTable(formulas.docId);
    bool groupHasRows = false, lastWasSum = false;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        bool shown = IsRowPrinted(row) && !(hideAdjusted && row == adjustedOpeningRow);
        if (sumsNeedRows && table.IsSumRow(row))
            shown = shown && !rows.empty();
        else if (sumsNeedRows && table.IsPartSumRow(row))
            shown = shown && groupHasRows && !lastWasSum;
        if (shown) {
            rows.push_back(row);
            groupHasRows = true;
            lastWasSum = table.IsSumRow(row) || table.IsPartSumRow(row);
        } else if (table.IsInterestSubheadingRow(row)) {
            // A subheading left out starts an empty group: if the rows under it are left out as
            // well, so is their part sum. A printed subheading counts as a row of its group.
            groupHasRows = false;
        }
    }
}

bool TableLayout::IsRowPrinted(int row) const
{
    if (closing.digitalClosing && SameId(formulas.docId, u"S1900"))
        return true;
    if (table.IsSubheadingRow(row)) {
        if (!closing.digitalClosing || !table.IsSubSubheadingRow(row + 1))
            return true;
        // A subheading directly above sub-subheadings is printed only if one of them is; the
        // search ends at the first row of another kind.
        for (int owned = row + 1; table.IsSubSubheadingRow(owned); ++owned)
            if (IsRowPrinted(owned))
                return true;
        return false;
    }
    // A row without value cells in the shown columns is plain text and is kept. Otherwise one
    // shown column must have something to show; values in hidden columns do not count.
    return std::ranges::none_of(columns, [&](const Column& column) { return IsValueKind(table.GetCellKind(column.index, row)); }) ||
           std::ranges::any_of(columns, [&](const Column& column) { return HasSomethingToShow(column.index, row); });
}

bool TableLayout::HasSomethingToShow(int column, int row) const
{
    const std::optional<CellKind> kind = table.GetCellKind(column, row);
    const QString text = TrimmedRight(table.GetCellText(column, row));
    // Ordinary text does not keep a row of values, or its label alone would. A picture does, and a
    // logo marker only when the company has a logo.
    if (kind == CellKind::Text)
        return IsPictureReference(text) || (ParseLogoMarker(text, closing) && !GetCompanyLogoPath(formulas.report.GetBooks()).isEmpty());
    if (!IsValueKind(kind))
        return false;
    // A value may also come from a rounding difference or a note's total.
    if (!EvaluateExpression(table.GetCellValue(column, row)).IsZero())
        return true;
    if (text.isEmpty() || SameId(text, rowSumMarker))
        return false;
    // Some zeros are meant to be seen: an amount entered as a plain "0", the number of employees
    // and required overview figures. A non-empty date or choice is enough in itself.
    if (!IsNumberKind(kind) || (kind == CellKind::Amount && text == u"0") || IsColumnSumMarker(text) || ShowsEmployeeCount(text) ||
        NamesRequiredOverviewFigure(text))
        return true;
    // Text that cannot be computed keeps the row, so that it is not lost from the print; only a
    // result of zero drops it.
    const CNum6 number = EvaluateExpression(formulas.ExpandFields(text));
    return number.IsInvalid() || !number.IsZero();
}
