#include "closing/ui/printouts/BilageForteckning.h"

#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/layout/LinePrint.h"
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
constexpr int numberColumn = 92;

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
    // A long name breaks between words, each line centred, rather than run off both edges of the page.
    PrintWrappedText(data.books.startData.FtgNamn.isEmpty() ? closing.GetCompanyName() : QString(data.books.startData.FtgNamn), 0, 100,
                     TextFlag::Center);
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
        const int left = 3 * entry.node->level + 2;
        const QStringList lines = TitleLines(entry.title, left);
        if (lines.size() > 1)
            EnsureLinesFit(int(lines.size()));
        PrintTextAt(left, lines.front());
        PrintTextAt(numberColumn, entry.block->GetAppendixNumberText(), NewLine::Yes);
        for (const QString& line : lines.mid(1))
            PrintTextAt(left, line, NewLine::Yes);
    }
    if (renumbered)
        data.appendixTree.RenumberAppendices();
    return true;
}

// A heading ends a blank before the numbers' column, and one too long for that, as a long heading in a large report font, goes on on
// further lines, broken between words, where it ran into its number.
QStringList CBilageForteckning::TitleLines(const QString& title, int left) const
{
    const CLinePrint* layout = GetLinePrint();
    if (!layout || title.isEmpty())
        return {title};
    const int width = layout->ColumnToX(numberColumn) - layout->ColumnToX(left) - TextWidth(layout->GetFont(), u" ");
    if (TextWidth(layout->GetFont(), title) <= width)
        return {title};
    const QStringList lines = BreakLines(layout->GetFont(), title, width, TextFlag::WordBreak);
    return lines.isEmpty() ? QStringList{title} : lines;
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
