#include "closing/ui/printouts/BilageForteckning.h"

#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/values/StrUtil.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRows.h"
#include "closing/store/BokfData.h"
#include "print/reports/PrintRun.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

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
    for (const Entry& entry : Entries(parameter == WithSubAppendices)) {
        PrintTextAt(3 * entry.node->level + 2, entry.title);
        PrintTextAt(92, entry.block->GetAppendixNumberText(), NewLine::Yes);
    }
    if (renumbered)
        data.appendixTree.RenumberAppendices();
    return true;
}

QList<CBilageForteckning::Entry> CBilageForteckning::Entries(bool withSubAppendices) const
{
    QList<Entry> entries;
    // A main appendix belongs to the statement of the group that it stands under.
    bool incomeStatement = false;
    for (CNodeInfo* node = data.appendixTree.GetFirst(); node && !node->IsEnd(); node = data.appendixTree.GetNext(node)) {
        auto* appendix = dynamic_cast<CBilageNodeInfo*>(node);
        if (appendix && appendix->level == 0)
            incomeStatement = appendix->IsIncomeStatementHeading();
        if (!appendix || !appendix->IsInUse(&data.appendixTree, UseScope::All) || appendix->kind == NodeKind::Root)
            continue;
        const CBlkData2* block = data.blocks.FindBlockByNumber(appendix->blockKind, appendix->appendixNumber);
        if (!block || (!appendix->IsMainAppendix() && !withSubAppendices))
            continue;
        entries.append({appendix, block, appendix->ShownName(), appendix->IsMainAppendix() && incomeStatement});
    }
    // The two statements share names of rows, such as "Råvaror och förnödenheter": where a main appendix of each has the same title,
    // each names its statement, so that the reader can tell them apart.
    const auto sharesTitleAcrossStatements = [&entries](const Entry& entry) {
        return std::ranges::any_of(entries, [&entry](const Entry& other) {
            return other.node->IsMainAppendix() && other.incomeStatement != entry.incomeStatement &&
                   CompareTextNoCase(other.title, entry.title) == 0;
        });
    };
    // Two rows of one statement may bear one name too, as the law names the long-term and the short-term "Övriga skulder till
    // kreditinstitut" alike: each names the heading that it stands under, as the appendix list does.
    const auto sharesTitleInStatement = [&entries](const Entry& entry) {
        return std::ranges::any_of(entries, [&entry](const Entry& other) {
            return &other != &entry && other.node->IsMainAppendix() && other.incomeStatement == entry.incomeStatement &&
                   CompareTextNoCase(other.title, entry.title) == 0;
        });
    };
    QList<int> shared, sharedInStatement;
    for (int i = 0; i < entries.size(); ++i) {
        if (!entries[i].node->IsMainAppendix())
            continue;
        if (sharesTitleAcrossStatements(entries[i]))
            shared.append(i);
        if (sharesTitleInStatement(entries[i]))
            sharedInStatement.append(i);
    }
    for (const int i : sharedInStatement)
        if (const QString heading = StatementHeadingOf(data.statements, *entries[i].node); !heading.isEmpty())
            entries[i].title += " (" + heading + u')';
    for (const int i : shared)
        entries[i].title += entries[i].incomeStatement ? u" (resultaträkning)"_s : u" (balansräkning)"_s;
    return entries;
}

void QueueAppendixIndex(PrintRun& run, CBokfData& data, bool withSubAppendices)
{
    run.Queue(std::make_unique<CBilageForteckning>(data), 0,
              withSubAppendices ? CBilageForteckning::WithSubAppendices : CBilageForteckning::MainAppendicesOnly);
}
