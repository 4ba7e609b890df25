/*
 * Holds one table entry for each kind of block, with its code, its page templates and, for some
 * kinds, a cell. Lookups by kind use a binary search, so the entries must stay sorted by kind;
 * lookups by code go through them one by one. The entries start without naming a factory.
 * SetBlockKind puts the factories in afterwards, and until then IsBlockKindAvailable has none to
 * report for the kind.
 */
#include "blocks/engine/BlockRegistry.h"

#include "blocks/engine/BlkData2.h"

#include <algorithm>

namespace {

// The entry of Blk000 names this cell in the place where many other kinds name
// HeaderCell::Account.
constexpr CellId firstMainAppendixRow = 2001;

// Puts the page header before the body templates and the footer after them: {133, 180} becomes
// header, 133, 180, footer. The order of the body is kept. Kinds without a footer, or with
// neither, list their templates in plain braces instead.
std::vector<int> Framed(std::vector<int> body)
{
    body.insert(body.begin(), pageHeaderTemplate);
    body.push_back(pageFooterTemplate);
    return body;
}

// In order of kind.
std::vector<BlockRegistryEntry>& Entries()
{
    using enum BlockKind;
    // Built at the first call, so a caller that runs while the program's static objects are being
    // set up also finds it complete. It is not const because SetBlockKind writes to it. Entries
    // are never added or removed after that, which keeps the pointers from FindEntry valid. The
    // order is that of the kind's numeric value and not of the code: 048 comes straight after 013.
    // A new entry put in the wrong place can make the search miss it, or others.
    static std::vector<BlockRegistryEntry> entries{
        {Blk000, u"000", {100}, firstMainAppendixRow},
        {Blk001, u"001", Framed({101}), HeaderCell::Account},
        {Blk002, u"002", Framed({102}), HeaderCell::Account},
        {Blk003, u"003", Framed({103}), HeaderCell::Account},
        {Blk004, u"004", Framed({104}), HeaderCell::Account},
        {Blk005, u"005", Framed({105}), HeaderCell::Account},
        {Blk006, u"006", Framed({106})},
        {Blk007, u"007", Framed({107})},
        {Blk008, u"008", Framed({108})},
        {Blk009, u"009", Framed({109})},
        {Blk010, u"010", Framed({110})},
        {Blk011, u"011", Framed({111}), HeaderCell::Account},
        {Blk012, u"012", Framed({112}), HeaderCell::Account},
        {Blk013, u"013", Framed({113})},
        {Blk048, u"048", Framed({114})},
        {Blk047, u"047", Framed({115})},
        {Blk046, u"046", Framed({116})},
        {Blk042, u"042", Framed({117}), HeaderCell::Account},
        {Blk043, u"043", Framed({118}), HeaderCell::Account},
        {Blk049, u"049", Framed({119})},
        {Blk013443e, u"013443e", Framed({120}), HeaderCell::Account},
        {Blk014, u"014", Framed({121})},
        {Blk014415, u"014415", Framed({122}), HeaderCell::Account},
        {Blk014425a, u"014425a", Framed({123}), HeaderCell::Account},
        {Blk014425d, u"014425d", Framed({124}), HeaderCell::Account},
        {Blk014445b, u"014445b", Framed({125}), HeaderCell::Account},
        {Blk014445c, u"014445c", Framed({126}), HeaderCell::Account},
        {Blk015, u"015", Framed({127})},
        {Blk016, u"016", Framed({128})},
        {Blk017, u"017", Framed({129})},
        {Blk018, u"018", Framed({130})},
        {Blk019, u"019", Framed({131})},
        {Blk020, u"020", Framed({132})},
        {Blk021, u"021", Framed({133, 180})},
        {Blk022, u"022", Framed({134})},
        {Blk023, u"023", Framed({135})},
        {Blk024, u"024", Framed({136})},
        {Blk029, u"029", Framed({137}), HeaderCell::Account},
        {Blk030, u"030", Framed({138}), HeaderCell::Account},
        {Blk031, u"031", Framed({139})},
        {Blk032, u"032", Framed({140})},
        {Blk033, u"033", Framed({141})},
        {Blk034, u"034", Framed({142}), HeaderCell::Account},
        {Blk035, u"035", Framed({143})},
        {Blk036, u"036", Framed({144})},
        {Blk037, u"037", Framed({145})},
        {Blk038, u"038", Framed({146})},
        {Blk039, u"039", Framed({147}), HeaderCell::Account},
        {Blk101, u"101", Framed({148}), HeaderCell::Account},
        {Blk102, u"102", {pageHeaderTemplate, 149}},
        {Blk103, u"103", Framed({150}), HeaderCell::Account},
        {Blk201, u"201", Framed({151}), HeaderCell::Account},
        {Blk202, u"202", Framed({152}), HeaderCell::Account},
        {Blk901, u"901", Framed({153}), HeaderCell::Account},
        {Blk902, u"902", Framed({154}), HeaderCell::Account},
        {Blk903, u"903", Framed({155}), HeaderCell::Account},
        {BlkL006, u"L006", Framed({162}), HeaderCell::Account},
        {Blk040, u"040", Framed({163})},
        {OwnAppendix, u"Egen bilaga", {pageHeaderTemplate}},
        {Blk022Plan, u"022Plan", Framed({164})},
        {Blk002B, u"002B", Framed({165}), HeaderCell::Account},
        {Blk050, u"050", Framed({166})},
        {Blk051, u"051", Framed({167})},
        {Blk052, u"052", Framed({168})},
        {Blk053, u"053", Framed({169})},
        {Blk035B, u"035B", Framed({170}), HeaderCell::Account},
        {Blk022Plan2, u"022PLAN2", Framed({171}), HeaderCell::Account},
        {OleAppendix, u"Ole bilaga", {pageHeaderTemplate}},
        {Blk060, u"060", Framed({172})},
        {Blk061, u"061", Framed({173})},
        {Blk062, u"062", Framed({174}), noCell, 1},
        {Blk063, u"063", Framed({175}), noCell, 1},
        {Blk064, u"064", Framed({255}), noCell, 1},
        {Blk065, u"065", Framed({177}), noCell, 1},
        {Blk066, u"066", Framed({178})},
        {Blk067, u"067", Framed({179})},
        {Blk068, u"068", Framed({181}), noCell, 1},
        {Blk069, u"069", Framed({182}), noCell, 1},
        {Blk070, u"070", Framed({183})},
        {Blk012Gml, u"012Gml", Framed({184})},
        {Blk013Gml, u"013Gml", Framed({185})},
        {Blk015Gml, u"015Gml", Framed({186})},
        {Blk008Gml, u"008Gml", Framed({187})},
        {Blk021Gml, u"021Gml", {pageHeaderTemplate, 188}},
        {Blk023Gml, u"023Gml", Framed({189})},
        {Blk024Gml, u"024GML", Framed({190})},
        {Blk071, u"071", {pageHeaderTemplate, 191}},
        {Blk022DPlan, u"022DPlan", Framed({192})},
        {Blk072, u"072", Framed({193}), noCell, 1},
        {Blk073, u"073", Framed({194}), noCell, 1},
        {Blk074, u"074", Framed({195}), noCell, 1},
        {Blk021NH, u"021NH", Framed({196, 198})},
        {Blk021NB, u"021NB", Framed({196, 197})},
        {Blk075, u"075", Framed({199, 200})},
        {Blk070Gml, u"070Gml", Framed({201})},
        {Blk076, u"076", {pageHeaderTemplate, 202}},
        {Blk070Ny, u"070Ny", Framed({203})},
        {Blk109, u"109", Framed({204})},
        {Blk110, u"110", Framed({205}), noCell, 1},
        {Blk111, u"111", Framed({206})},
        {Blk070_2007, u"070_2007", Framed({207})},
        {Blk112, u"112", Framed({208})},
        {Blk070_2008, u"070_2008", Framed({209})},
        {Blk113, u"113", Framed({210})},
        {Blk021NH_2008, u"021NH_2008", Framed({196, 211})},
        {Blk021NB_2008, u"021NB_2008", Framed({196, 212})},
        {Blk070_2009, u"070_2009", Framed({213})},
        {Blk064HB, u"064HB", Framed({214}), noCell, 1},
        {Blk109_2, u"109_2", Framed({215})},
        {Blk021NH_2009, u"021NH_2009", Framed({196, 216})},
        {Blk021NB_2009, u"021NB_2009", Framed({196, 217})},
        {Blk021NB_2009_2, u"021NB_2009_2", Framed({196, 218})},
        {Blk070_2009_1, u"070_2009_1", Framed({219})},
        {Blk116, u"116", Framed({221, 222})},
        {Blk117, u"117", Framed({223, 224})},
        {Blk118, u"118", Framed({225, 226, 227})},
        {Blk119, u"119", Framed({228, 229, 230})},
        {Blk111_2, u"111_2", Framed({231})},
        {Blk121, u"121", Framed({232}), noCell, 1},
        {Blk122, u"122", Framed({233, 234}), noCell, 1},
        {Blk123, u"123", Framed({235, 236, 242}), noCell, 1},
        {Blk124, u"124", Framed({237, 238}), noCell, 1},
        {Blk125, u"125", Framed({239, 240, 241}), noCell, 1},
        {Blk126, u"126", Framed({243}), noCell, 1},
        {Blk127, u"127", Framed({244}), noCell, 1},
        {Blk128, u"128", Framed({247}), noCell, 1},
        {Blk129, u"129", Framed({245}), noCell, 1},
        {Blk130, u"130", Framed({246}), noCell, 1},
        {Blk131, u"131", Framed({248})},
        {Blk132, u"132", Framed({249}), noCell, 1},
        {Blk064Stift, u"064Stift", Framed({250}), noCell, 1},
        {ExternalDocument, u"Bilaga med externt dokument", {pageHeaderTemplate}},
        {Blk070_2015, u"070_2015", Framed({251})},
        {Blk070_2016, u"070_2016", Framed({252})},
        {Blk070_2019, u"070_2019", Framed({254})},
    };
    return entries;
}

// Gives null for a kind without an entry. The pointer is to the entry in the table itself, so what
// SetBlockKind writes through it is seen by all later lookups.
BlockRegistryEntry* FindEntry(BlockKind kind)
{
    // The empty braces stand for the default comparison, and the last argument makes the search
    // compare the entries' kinds only.
    const auto found = std::ranges::lower_bound(Entries(), kind, {}, &BlockRegistryEntry::kind);
    // The search gives the first entry whose kind is not lower. For a kind that is missing this is
    // the next higher one, or the end when there is none, so both are ruled out. The end must be
    // tested first, as it cannot be dereferenced.
    return found != Entries().end() && found->kind == kind ? &*found : nullptr;
}

} // namespace

// Hands out the table itself for reading, not a copy. A caller that keeps the reference also sees
// the factories that are set later.
const std::vector<BlockRegistryEntry>& BlockKindTable()
{
    return Entries();
}

// The read-only way to an entry: outside this file a factory can be changed through SetBlockKind
// alone. Callers must expect null.
const BlockRegistryEntry* FindBlockKind(BlockKind kind)
{
    return FindEntry(kind);
}

// Takes the part before the first dot as the code, so "022plan.x" finds Blk022Plan. The whole code
// must match apart from case: "022Plan2" finds Blk022Plan2 and not the shorter code that it begins
// with. An empty text, or one that starts with a dot, matches no entry and gives None.
BlockKind FindBlockKindByCode(QStringView text)
{
    const qsizetype dot = text.indexOf(u'.');
    // Without a dot the index is -1, which is no valid length for first, so the whole text is
    // used.
    const QStringView code = dot < 0 ? text : text.first(dot);
    // The table is sorted by kind, so a code cannot be found by halving. The first match wins, and
    // codes must therefore differ in more than case, or the later entry could not be reached by
    // its code.
    for (const BlockRegistryEntry& entry : Entries())
        if (entry.code.compare(code, Qt::CaseInsensitive) == 0)
            return entry.kind;
    return BlockKind::None;
}

bool IsBlockKindAvailable(BlockKind kind)
{
    const BlockRegistryEntry* entry = FindEntry(kind);
    // An entry alone is not enough: a kind can be in the table, with its code and templates, and
    // still have no class that can create it.
    return entry && entry->blockClass;
}

// Returns the factory that was there before, so that a caller can put it back later. Setting null
// makes the kind unavailable again. A kind without an entry is left alone, since this function
// adds none.
BlockFactory SetBlockKind(BlockKind kind, BlockFactory factory)
{
    BlockRegistryEntry* entry = FindEntry(kind);
    // Null has two meanings here: the kind has no entry, or it had no factory until now. A caller
    // that must tell them apart can ask FindBlockKind.
    return entry ? std::exchange(entry->blockClass, factory) : nullptr;
}
