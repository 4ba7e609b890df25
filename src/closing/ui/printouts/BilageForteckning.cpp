#include "closing/ui/printouts/BilageForteckning.h"

#include "Util/PUtil/print/ReportFont.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"
#include "print/reports/PrintRun.h"

#include <QScopedValueRollback>

namespace {

bool renumbering = false;

QString DateText(const CPDateEx& date)
{
    return date.HasDate() ? date.ToString(DateStyle::FullYear, u'-') : QString();
}

} // namespace

bool CBilageForteckning::Print(int parameter)
{
    const ReportFont font = GetReportFont();
    const auto sized = [&](int percent, FontStyles style = {}) { SetFont(font.face, font.points * percent / 100, style); };
    const CBaseBokfData& closing = data.books.closing;
    EnsureLinesFit(100);
    sized(160, FontStyle::Bold);
    LineFeed(300);
    PrintTextCentered(0, 100, data.books.startData.FtgNamn.isEmpty() ? closing.GetCompanyName() : QString(data.books.startData.FtgNamn),
                      NewLine::Yes);
    sized(120);
    PrintTextCentered(0, 100, "Org nr " + closing.GetOrgNumber(), NewLine::Yes);
    LineFeed(300);
    sized(160, FontStyle::Bold);
    PrintTextCentered(0, 100, QStringLiteral("Vallkorsbilagor"), NewLine::Yes);
    LineFeed(200);
    sized(120);
    const FiscalYear& year = closing.ThisYear();
    PrintTextCentered(0, 100, "för räkenskapsåret " + DateText(year.start) + " - " + DateText(year.end), NewLine::Yes);
    LineFeed(200);
    sized(120, FontStyle::Bold | FontStyle::Underline);
    PrintTextAt(5, QStringLiteral("Innehåll"));
    PrintTextRight(95, QStringLiteral("bilaga"), NewLine::Yes);
    sized(100);

    // The numbers printed are the current ones, unless a renumbering is under way already.
    const bool renumbered = !renumbering;
    if (renumbered) {
        const QScopedValueRollback guard(renumbering, true);
        data.appendixTree.RenumberWithoutRefresh();
    }
    for (CNodeInfo* node = data.appendixTree.GetFirst(); node && !node->IsEnd(); node = data.appendixTree.GetNext(node)) {
        auto* appendix = dynamic_cast<CBilageNodeInfo*>(node);
        if (!appendix || !appendix->IsInUse(&data.appendixTree, UseScope::All) || appendix->kind == NodeKind::Root)
            continue;
        const CBlkData2* block = data.blocks.FindBlockByNumber(appendix->blockKind, appendix->appendixNumber);
        if (!block || (!appendix->IsMainAppendix() && parameter != WithSubAppendices))
            continue;
        PrintTextAt(3 * appendix->level + 2, appendix->ShownName());
        PrintTextAt(92, block->GetAppendixNumberText(), NewLine::Yes);
    }
    if (renumbered)
        data.appendixTree.RenumberAppendices();
    return true;
}

void QueueAppendixIndex(PrintRun& run, CBokfData& data, bool withSubAppendices)
{
    run.Queue(std::make_unique<CBilageForteckning>(data), 0,
              withSubAppendices ? CBilageForteckning::WithSubAppendices : CBilageForteckning::MainAppendicesOnly);
}
