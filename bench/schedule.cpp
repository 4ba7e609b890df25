// An edit on the last page of a full depreciation schedule of 61 pages, recalculated and repainted, against a plain repaint of the
// same view.
#include "Ratio.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/fixtures/ShownBlock.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr int pages = 61, rows = 27;
constexpr CellId acquired = 1050, descriptions = 1080, values = 1150, rates = 1280;
// A cell's id is page * pageStride + row + the column's base, so row 20 of the values on the last
// page is 60 * 100'000 + 1150 + 20 = 6'001'170. The bases lie at least 27 apart, which keeps the
// columns' rows from overlapping.
constexpr int pageStride = 100'000;

struct FullSchedule {
    FullSchedule()
    {
        RegisterAssetsForms();
        books.SetYear(0, u"2021-01-01", u"2021-12-31");
        // Set before the document opens, as view() dereferences the view that this object holds.
        blocks.context.windows = &windows;
        block = blocks.CreateBlock(BlockKind::Blk022);
        block->SetPageCount(pages);
        for (int page = 0; page < pages; ++page)
            for (int row = page == 0 ? 0 : 1; row < rows; ++row) {
                const CellId id = page * pageStride + row;
                block->SetCellText(id + acquired, QStringLiteral("2021-%1-01").arg(row % 12 + 1, 2, 10, QChar(u'0')));
                block->SetCellText(id + descriptions, QStringLiteral("Maskin %1-%2").arg(page + 1).arg(row));
                // Differs by row and page: row 20 of the last page starts as 10'000 + 1'400 + 60 =
                // 11'460.
                block->SetCellText(id + values, QString::number(10'000 + row * 70 + page));
                block->SetCellText(id + rates, QString::number(10 + row % 20));
            }
        block->RecalculateAll();
        block->OpenDocument();
        view().GetDocument().GoToCell(lastPageCell);
        QApplication::processEvents();
    }
    CBlkView& view() const { return *windows.view; }

    static constexpr CellId lastPageCell = (pages - 1) * pageStride + values + 20;
    // Declared before the collection, whose initialiser takes it.
    TestBooks books;
    CBlkCollection blocks{books};
    ShownBlocks windows;
    CBlkData* block = nullptr;
};

FullSchedule& Schedule()
{
    // Kept to the end of the process: its view cannot outlive the application object.
    static auto* schedule = new FullSchedule;
    return *schedule;
}

void EditOnLastPage(benchmark::State& state)
{
    // Fetched before the loop, so that building the schedule on the first call stays out of the
    // timed passes.
    FullSchedule& schedule = Schedule();
    int value = 0;
    while (state.KeepRunning()) {
        // Each pass starts from the same cell, wherever the Tab before left the cursor.
        schedule.view().GetDocument().GoToCell(FullSchedule::lastPageCell);
        CPBlkEdit& edit = schedule.view().GetEdit();
        // Alternates 50'001 and 50'000, so each pass enters a value other than the last.
        edit.SetTextValue(QString::number(50'000 + (++value % 2)));
        edit.setModified(true);
        QTest::keyClick(&edit, Qt::Key_Tab);
        // Paints at once, where update() would leave the painting to the event loop, outside the
        // pass.
        schedule.view().PageArea().repaint();
    }
}

void PlainRepaint(benchmark::State& state)
{
    FullSchedule& schedule = Schedule();
    while (state.KeepRunning())
        schedule.view().PageArea().repaint();
}

const Ratio ratio("schedule", 3, EditOnLastPage, PlainRepaint);

} // namespace
