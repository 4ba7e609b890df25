// Opening and scrolling a list of 100,000 rows, against one of 1,000.
#include "Ratio.h"
#include "Util/PUtil/lists/PList.h"

#include <QApplication>

namespace {

// Each round builds, fills, shows and scrolls a fresh list, with equally many stops for either row
// count.
constexpr int scrollStops = 20;

template <int count>
void OpenAndScroll(benchmark::State& state)
{
    // Built once, outside the timed loop.
    const QList<ListRow> rows(count, {"1930\tFöretagskonto\t318 450,50"});
    while (state.KeepRunning()) {
        CPList list;
        list.SetColumns({{"Konto", 15}, {"Benämning", 60}, {"Saldo", 25, ColumnAlign::Right}});
        list.SetRows(rows);
        list.resize(900, 600);
        list.show();
        for (int stop = 0; stop <= scrollStops; ++stop) {
            // The step is 5,000 rows in the long list and 50 in the short.
            list.SetTopIndex(count / scrollStops * stop);
            // Paints this stop before the next.
            QApplication::processEvents();
        }
    }
}

const Ratio ratio("list", 2, OpenAndScroll<100'000>, OpenAndScroll<1'000>);

} // namespace
