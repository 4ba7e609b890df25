/*
 * Builds the lines of the conversion report as a list of strings that the callers pass in and the
 * functions append to. The appendix lists walk the closing's appendix tree, find the block of each
 * node and let a filter decide by the block's kind and the format version of the file. Two tables
 * hold the limits for new layouts and for minor changes, and an appendix can appear in both lists.
 * Check findings are flattened to text with their tabs expanded.
 */
#include "closing/older/ConversionReport.h"

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/CheckList.h"
#include "closing/store/BokfData.h"

#include <span>

namespace {

using enum BlockKind;

// The kinds, and the last format version whose closings list them.
struct ListedKinds {
    std::initializer_list<BlockKind> kinds;
    // The limit is inclusive: a closing in format 50 still lists a Blk021 appendix under new
    // layouts, one in format 51 does not.
    int lastVersion;
};

const ListedKinds newLayouts[] = {
    {{Blk021}, 50},
    {{Blk022}, 40}, // only the variant without a letter
    {{Blk062, Blk063, Blk065, Blk068, Blk069}, 40},
    {{Blk012Gml, Blk013Gml, Blk015Gml, Blk008Gml, Blk021Gml, Blk023Gml, Blk024Gml}, 32},
    {{Blk070Gml}, 63},
    {{Blk067}, 73},
    {{Blk021NH, Blk021NB, Blk070_2007}, 90},
    {{Blk070_2009}, 99},
    {{Blk109, Blk111, Blk021NH_2008, Blk021NB_2008, Blk109_2, Blk021NH_2009, Blk021NB_2009, Blk021NB_2009_2, Blk116, Blk117, Blk118,
      Blk119},
     106},
};

// Separate from the table above, so a kind may stand in both: Blk021 in a closing of format 43 is
// reported as a new layout and as a minor change, in format 44 as a new layout alone.
const ListedKinds minorChanges[] = {
    {{Blk020, Blk021, Blk022Plan}, 43},
    {{Blk033, Blk070}, 68},
    {{Blk070Ny}, 73},
    {{Blk021NH_2008, Blk021NB_2008, Blk070_2009}, 96},
    {{Blk109}, 100},
    {{Blk070_2009_1}, 102},
    {{Blk119}, 104},
    {{Blk015, Blk060, Blk064, Blk074}, 106},
    {{Blk111_2, Blk124, Blk125}, 116},
    {{Blk064HB}, 118},
    {{Blk121}, 128},
    {{Blk122, Blk123}, 133},
};

// Appendix 060 changed again for the years that end from 31 January 2013, until version 129.
constexpr int lastVersionWithOld060 = 129;

bool IsListed(std::span<const ListedKinds> table, BlockKind kind, int version)
{
    return std::ranges::any_of(
        table, [&](const ListedKinds& row) { return version <= row.lastVersion && std::ranges::find(row.kinds, kind) != row.kinds.end(); });
}

// A 022 appendix's variant is the letter after the point of its number; none is the first variant.
bool IsFirstVariant(const CBlkData2& block)
{
    const QString& number = block.GetAppendixNumberText();
    const qsizetype point = number.indexOf('.');
    // The point may be missing or be the last character, and the letter is then null. "022.b"
    // gives B, which is another variant; "022" gives null and "022.D" gives D, which is not in the
    // list below, so both count as the first.
    const QChar letter = point >= 0 && point + 1 < number.size() ? number[point + 1].toUpper() : QChar();
    return !QStringView(u"ABCEF").contains(letter) || letter.isNull();
}

bool Has060Change(const CBokfData& data, int version)
{
    const CDDate& end = data.books.closing.ThisYear().end;
    // Formats up to 106 are left to the Blk060 row in minorChanges, so this adds 107 to 129. The
    // end date must be set before it is compared.
    return version > 106 && version <= lastVersionWithOld060 && end.HasDate() && end >= CPDate(2013, 1, 31);
}

using Filter = bool (*)(const CBlkData2& block, const CBokfData& data, int version);

// Filter is a plain function pointer, so the lambdas given here cannot capture anything; the
// closing and the version are therefore handed through as arguments. The lines follow the order of
// the tree.
void ListAppendices(QStringList& report, const CBokfData& data, QStringView heading, Filter listed, int version)
{
    bool headed = false;
    for (const CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        if (int(node.blockKind) <= 0)
            continue;
        // A node without a block in the closing has no title to show and is passed over.
        const CBlkData2* block = data.blocks.FindBlockByNumber(node.blockKind, node.appendixNumber);
        if (!block || !listed(*block, data, version))
            continue;
        if (!headed)
            report << heading.toString();
        headed = true;
        report << QStringLiteral("'%1 %2'").arg(block->GetAppendixNumberText(), block->Text(HeaderCell::Title).GetText());
    }
}

} // namespace

QString MakeTabSpaces()
{
    return QStringLiteral("   ");
}

QString ExpandTabs(const QString& text)
{
    QString expanded = text;
    return expanded.replace('\t', MakeTabSpaces());
}

void AppendFindingLines(const CCheck& finding, QStringList& report, bool withHeading)
{
    if (withHeading)
        report << ExpandTabs(finding.GetText()).trimmed();
    report << ExpandTabs(finding.GetDetailText());
    // The chain is followed one level down; a chained finding adds its detail but neither a
    // heading nor a chain of its own.
    for (const CCheck& chained : finding.chain)
        report << ExpandTabs(chained.GetDetailText());
}

void AppendFindingsAsText(QStringList& report, const CCheckList& findings, bool withHeading)
{
    bool headingWanted = withHeading;
    for (const CCheck& finding : findings.GetElements()) {
        // Skipped before the heading is used up, so the first real finding still gets it.
        if (finding.IsHeader())
            continue;
        AppendFindingLines(finding, report, headingWanted);
        headingWanted = false;
    }
}

bool ListAppendicesWithNewLayout(QStringList& report, const CBokfData& data, int formatVersion)
{
    ListAppendices(
        report, data, u"Följande bilagor finns att skapa med ny layout. Läs mer under Hjälpen till bilagan, F1:",
        [](const CBlkData2& block, const CBokfData&, int version) {
            // The kind alone decides, except for Blk022, where the table cannot tell the variants
            // apart.
            return IsListed(newLayouts, block.GetKind(), version) && (block.GetKind() != Blk022 || IsFirstVariant(block));
        },
        formatVersion);
    return true;
}

bool ListAppendicesWithMinorChanges(QStringList& report, const CBokfData& data, int formatVersion)
{
    ListAppendices(
        report, data, u"Följande bilagor bör kontrolleras eftersom vissa mindre förändringar har genomförts. Läs mer under F1:",
        [](const CBlkData2& block, const CBokfData& closing, int version) {
            return IsListed(minorChanges, block.GetKind(), version) || (block.GetKind() == Blk060 && Has060Change(closing, version));
        },
        formatVersion);
    return true;
}
