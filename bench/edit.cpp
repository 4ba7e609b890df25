// An edit on the last page of a full list of 61 pages, recalculated and repainted, against a plain repaint of the same view.
#include "Ratio.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/fixtures/ShownBlock.h"

#include <QApplication>
#include <QTest>

namespace {

// One filled list, built once outside the timed loops and shared by both benchmarks, stays open on
// its last page. The edit enters an amount there and leaves the cell with Tab, then repaints the
// page area as the yardstick does, so the ratio sets edit and painting against painting alone.
constexpr int pages = 61, rows = 35;
constexpr CellId texts = 1000, amounts = 1100;
// A cell's number is page * pageStride + column + row: row 20 of the amounts on the last page is
// 60 * 100'000 + 1100 + 20 = 6'001'120.
constexpr int pageStride = 100'000;

struct FullList {
    FullList()
    {
        RegisterLedgerForms();
        blocks.context.windows = &windows;
        block = blocks.CreateBlock(BlockKind::Blk001);
        block->SetPageCount(pages);
        for (int page = 0; page < pages; ++page)
            for (int row = page == 0 ? 0 : 1; row < rows; ++row) {
                block->SetCellText(page * pageStride + texts + row, QStringLiteral("Faktura %1-%2").arg(page + 1).arg(row));
                block->SetCellText(page * pageStride + amounts + row, QString::number(1000 + row * 7 + page));
            }
        block->RecalculateAll();
        block->OpenDocument();
        view().GetDocument().GoToCell(lastPageCell);
        QApplication::processEvents();
    }
    CBlkView& view() const { return *windows.view; }

    static constexpr CellId lastPageCell = (pages - 1) * pageStride + amounts + 20;
    TestBooks books;
    // Built on books, so it must stay declared after it.
    CBlkCollection blocks{books};
    ShownBlocks windows;
    CBlkData* block = nullptr;
};

FullList& List()
{
    // Kept to the end of the process: its view cannot outlive the application object.
    static auto* list = new FullList;
    return *list;
}

void EditOnLastPage(benchmark::State& state)
{
    FullList& list = List();
    int value = 0;
    while (state.KeepRunning()) {
        // Tab left the cell in the round before.
        list.view().GetDocument().GoToCell(FullList::lastPageCell);
        CPBlkEdit& edit = list.view().GetEdit();
        // Alternates 501 and 500, so that no round enters the amount already there.
        edit.SetTextValue(QString::number(500 + (++value % 2)));
        edit.setModified(true);
        QTest::keyClick(&edit, Qt::Key_Tab);
        list.view().PageArea().repaint();
    }
}

void PlainRepaint(benchmark::State& state)
{
    FullList& list = List();
    while (state.KeepRunning())
        list.view().PageArea().repaint();
}

const Ratio ratio("edit", 3, EditOnLastPage, PlainRepaint);

} // namespace
