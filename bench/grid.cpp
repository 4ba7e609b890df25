// Opening and scrolling a grid of 100,000 rows, against one of 1,000.
#include "Ratio.h"
#include "Util/PUtil/grid/PGrid.h"

#include <QApplication>
#include <QScrollBar>

namespace {

// Each round builds and shows a new grid over computed cells, then scrolls through 21 positions
// whatever the row count, so the ratio shows what the extra rows cost.
constexpr int scrollStops = 20;

class LedgerData : public CPGridData {
public:
    explicit LedgerData(int rows)
        : CPGridData({{u"Verifikation", TypeId::Int, 15}, {u"Text"}, {u"Debet", TypeId::Num2, 20}, {u"Kredit", TypeId::Num2, 20}}),
          rows(rows)
    {}
    int GetRowCount() const override { return rows; }
    QString GetCellText(int row, int col) const override { return QString::number(row % 1000 * (col + 1)); }

private:
    int rows;
};

template <int rows>
void OpenAndScroll(benchmark::State& state)
{
    while (state.KeepRunning()) {
        // Declared before the grid, which is given its address, so that it is destroyed after it.
        LedgerData data(rows);
        CPGrid grid;
        grid.Attach(&data);
        grid.resize(900, 600);
        grid.show();
        for (int stop = 0; stop <= scrollStops; ++stop) {
            // Steps of 5'000 or 50 rows; the scroll bar clamps values past its maximum.
            grid.verticalScrollBar()->setValue(rows / scrollStops * stop);
            QApplication::processEvents();
        }
    }
}

const Ratio ratio("grid", 2, OpenAndScroll<100'000>, OpenAndScroll<1'000>);

} // namespace
