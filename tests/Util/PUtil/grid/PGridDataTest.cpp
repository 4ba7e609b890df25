/*
 * Checks what a grid makes of the columns its model describes: how wide they get, how the rows
 * print, and how a chosen subset is shown. The width tests share one stored setting, which gives a
 * new dialog its widths and changes with a drag or a reset; their numbers assume a usable width of
 * 400.
 */
#include "Util/PUtil/grid/PTabGridData.h"
#include "Util/PUtil/grid/fixtures/TextGridData.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/Settings.h"

#include <gtest/gtest.h>

namespace {

// 931 * 65536 + 1164
constexpr QStringView widthKey = u"CWidth61015180";

struct SizedGridData : AccountGridData {
    explicit SizedGridData(ColumnWidthMode mode) : mode(mode) {}
    ColumnWidthMode GetColumnWidthMode() const override { return mode; }
    ColumnWidthMode mode;
};

QList<int> WidthsOf(const CPGrid& grid)
{
    return {grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)};
}

// The frame takes its share on both sides, and the expected widths count only what is left inside
// it.
void SetUsableWidth(CPGrid& grid, int width)
{
    grid.setFixedWidth(width + 2 * grid.frameWidth());
}

} // namespace

TEST(ColumnWidths, FollowTheMode)
{
    // A stored text begins with the number of columns and ends with the widths and the usable
    // width they belonged to. Proportional therefore scales 100, 50, 50 of 200 to 200, 100, 99 of
    // 400, the last column a pixel short. Percent ignores the stored text, and a text for four
    // columns is ignored by this grid of three.
    const struct {
        ColumnWidthMode mode;
        QStringView stored;
        QList<int> widths;
    } cases[] = {{ColumnWidthMode::Percent, u"3;0;0;100;100;100;299", {80, 200, 120}},
                 {ColumnWidthMode::Proportional, u"", {80, 200, 119}},
                 {ColumnWidthMode::Proportional, u"3;0;0;100;50;50;200", {200, 100, 99}},
                 {ColumnWidthMode::Proportional, u"4;0;0;1;1;1;1;400", {80, 200, 119}},
                 {ColumnWidthMode::Pixels, u"3;0;0;100;50;50;200", {100, 50, 50}},
                 {ColumnWidthMode::StretchedPixels, u"3;0;0;100;100;100;299", {133, 133, 133}},
                 {ColumnWidthMode::StretchedPixels, u"3;0;0;100;100;100;400", {100, 100, 100}}};
    for (const auto& [mode, stored, widths] : cases) {
        WriteSettingString(widthKey, stored);
        SizedGridData data(mode);
        GridDialog dialog(data);
        SetUsableWidth(dialog.Grid(), 400);
        EXPECT_EQ(WidthsOf(dialog.Grid()), widths) << stored;
    }
}

TEST(ColumnWidths, SurviveARestartUntilTheyAreReset)
{
    {
        AccountGridData data;
        GridDialog dialog(data);
        SetUsableWidth(dialog.Grid(), 400);
        // The right neighbour pays for the 40 pixels: 80 and 200 become 120 and 160, and the sum
        // stays 399.
        DragColumnBorder(dialog.Grid(), 0, 40);
    }
    EXPECT_EQ(ReadSettingString(widthKey), "3;0;0;120;160;119;400");
    AccountGridData data;
    GridDialog dialog(data);
    SetUsableWidth(dialog.Grid(), 400);
    EXPECT_EQ(WidthsOf(dialog.Grid()), QList({120, 160, 119}));
    // Right of the last column there is no neighbour to give or take width, and the drag changes
    // nothing.
    DragColumnBorder(dialog.Grid(), 2, -50);
    EXPECT_EQ(WidthsOf(dialog.Grid()), QList({120, 160, 119}));
    dialog.Grid().OnCommand(static_cast<int>(GridCommand::ResetColumnWidths));
    EXPECT_EQ(WidthsOf(dialog.Grid()), QList({80, 200, 119}));
    // The fallback comes back because the reset removes the setting instead of storing the default
    // widths.
    EXPECT_EQ(ReadSettingString(widthKey, u"none"), "none");
}

TEST(GridPrinting, PrintsTitlesChecksWrappedAndMergedCells)
{
    struct Printed : TextGridData {
        using TextGridData::TextGridData;
        bool PrintsColumnTitles() const override { return true; }
        QString GetCellNote(int row, int col) const override { return row == 1 && col == 2 ? "not 4" : ""; }
        GridRange GetCoveredRange(int row, int col) const override
        {
            // Both positions of the merged cell give the whole range; other cells give just
            // themselves. The ticked check of Summa lies under the merge, so no X is printed for
            // it.
            return row == 2 && col < 2 ? GridRange{2, 0, 2, 1} : GridRange{row, col, row, col};
        }
    } data({{u"Åtgärd"}, {u"Klar", TypeId::Text, 10, GridColumn::ReadOnly, CellControl::Check}, {u"Belopp", TypeId::Num2, 20}},
           {{"Kassa\r\nräknad", "1", "5,00"}, {"Bank", "0", "1200,00"}, {"Summa", "1", "1205,00"}});
    const std::vector<RecordedPage> pages = PrintedPages(data);
    SavePagePictures(pages, "grid");
    const QString text = TextLines(pages.at(0)).join(u'\n');
    // The note belongs to the Bank row and stands above its text. The unticked check in that row
    // prints nothing.
    EXPECT_EQ(text, u"Åtgärd | Klar | Belopp\nKassa\nräknad | X | 5,00\nnot 4\nBank | 1200,00\nSumma | 1205,00");
    data.SetPrintLineLimit(1);
    EXPECT_EQ(PrintedLines(data).at(0).at(1), "Kassa räknad | X | 5,00");
}

TEST(TabGridData, ShowsMappedColumns)
{
    struct Table : CPTabGridData {
        using CPTabGridData::CPTabGridData;
        int GetRowCount() const override { return 1; }
        QString GetCellText(int, int) const override { return {}; }
    } data({{u"Namn"}, {u"Klar", TypeId::Text, 10, GridColumn::Editable, CellControl::Check}, {u"Belopp", TypeId::Num2, 20}});
    EXPECT_EQ(data.GetRowHeightPercent(), 125);
    data.AddMappedColumn(2);
    // The number column alone leaves nothing to fill. Once Namn is added the answer is 1, its
    // shown position and not its 0 in the full list; titles go by shown position too.
    EXPECT_EQ(data.GetFillColumn(), NoColumn);
    data.AddMappedColumn(0);
    EXPECT_EQ(data.GetColCount(), 2);
    EXPECT_EQ(data.GetColumnTitle(0), "Belopp");
    EXPECT_EQ(data.GetDefaultTextLength(0, 0), 23);
    EXPECT_EQ(data.GetColumnTitle(5), "?");
    EXPECT_EQ(data.GetFillColumn(), 1);
    EXPECT_EQ(data.GetRowHeightPercent(), 100);
}
