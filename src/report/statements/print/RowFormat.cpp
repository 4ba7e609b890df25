/*
 * Works out the size, line height, bold and italic of a statement row. A row's level is turned
 * into a rank, adjusted in a balance sheet by its heading text, intervals or element name, and the
 * rank gives a default look. PrepareRowFormat then lays the row's own settings over that look, one
 * property at a time. Account rows skip both steps and get the plain body font.
 */
#include "report/statements/print/RowFormat.h"

#include "closing/model/Books.h"
#include "report/statements/Statements.h"
#include "report/statements/print/StatementPrintFlags.h"

namespace {

// The ranks of rows, from the most prominent.
enum Rank { Side = 1, Section = 2, Group = 3, Post = 4 };

constexpr int neverBoldDigitalRowId = 269;

constexpr QStringView equityHeadings[] = {u"Eget kapital", u"Bundet eget kapital", u"Fritt eget kapital", u"Ansamlad förlust"};
constexpr QStringView loweredElements[] = {u"EgetKapitalAbstract",         u"BundetEgetKapitalAbstract", u"FrittEgetKapitalAbstract",
                                           u"ObeskattadeReserverAbstract", u"AvsattningarAbstract",      u"LangfristigaSkulderAbstract",
                                           u"KortfristigaSkulderAbstract"};

int RankInBalanceSheet(const StatementRow& row, const ClosingSettings& closing)
{
    // A heading at level 1 gets rank 2, Section; if it is "Eget kapital" it gets 3, Group, outside
    // digital submission.
    int rank = row.IsSumRow() ? Post : row.level + 1;
    if (!closing.digitalSubmission)
        return rank + (row.IsHeading() && row.HasAnyText(equityHeadings) ? 1 : 0);
    if (row.HasElementName(u"TecknatEjInbetaltKapital"))
        return rank;
    // In digital submission, a row with intervals below the top rank is a post whatever its level,
    // and a top row without intervals drops to Section.
    if (rank == Side && row.intervals.isEmpty())
        rank = Section;
    else if (rank > Side && !row.intervals.isEmpty())
        rank = Post;
    return rank + (std::ranges::any_of(loweredElements, [&](QStringView name) { return row.HasElementName(name); }) ? 1 : 0);
}

RowLook LookOfPost(const StatementTree& tree, const StatementRow& row, int points)
{
    const bool balanceSheet = tree.IsBalanceSheet();
    const bool hasHeadings = tree.HasSubheading(row);
    // Here headings and sums are both bold and nothing is italic. Deeper rows fall through to the
    // general rule below.
    if (IsDigitalK3(tree.GetBooks().closing) && row.level <= (balanceSheet ? 3 : 2))
        return {.points = points, .bold = (hasHeadings || row.IsSumRow()) && !(balanceSheet && row.id == neverBoldDigitalRowId)};
    return {.points = points, .bold = row.IsSumRow() && (!balanceSheet || row.level <= 2), .italic = hasHeadings};
}

RowLook LookByLevel(const StatementTree& tree, const StatementRow& row, int flags, const StatementFonts& fonts)
{
    const ClosingSettings& closing = tree.GetBooks().closing;
    const bool balanceSheet = tree.IsBalanceSheet();
    // An income statement starts one rank lower: level 0 is Section, level 1 Group, and anything
    // deeper Post. Side does not occur there.
    const int rank = balanceSheet ? RankInBalanceSheet(row, closing) : std::min<int>(row.level + 2, Post);
    // With HeadingAmounts, a row of an income statement that is neither a heading nor a sum loses
    // its bold type.
    const bool strong = balanceSheet || !(flags & StatementPrint::HeadingAmounts) || row.IsSubheadingOrHeadingRow() || row.IsSumRow();
    if (rank == Post || IsDigitalK3(closing))
        return LookOfPost(tree, row, fonts.bodyPoints);
    // Halfway between body and title size, rounded down: 9 and 14 points give 11.
    if (rank == Side || rank == Section)
        return {.points = (fonts.bodyPoints + fonts.titlePoints) / 2, .bold = strong};
    if (rank == Group)
        return {.points = fonts.bodyPoints, .bold = strong, .italic = balanceSheet || row.IsSubheadingOrHeadingRow()};
    // Reached by ranks past Post: an equity heading at level 3 gets 4 + 1 = 5.
    return {.points = fonts.bodyPoints};
}

} // namespace

FontStyles MakeFontStyle(bool bold, bool italic)
{
    return FontStyles().setFlag(FontStyle::Bold, bold).setFlag(FontStyle::Italic, italic);
}

bool IsDigitalK3(const ClosingSettings& closing)
{
    return closing.digitalSubmission && closing.framework == RuleSet::K3;
}

RowFormat PrepareRowFormat(const StatementTree& tree, const StatementRow& row, int flags, const StatementFonts& fonts)
{
    const RowLook byLevel = row.IsAccountRow() ? RowLook{.points = fonts.bodyPoints} : LookByLevel(tree, row, flags, fonts);
    const RowStyle own = row.IsAccountRow() ? RowStyle() : row.style;
    // Size and height count as set when above zero. Bold and italic need the separate value
    // byLevel for "not set", because 0 means switched off: a row with bold 0 is printed light even
    // where its level is bold.
    const RowLook look{.points = own.fontSize > 0 ? own.fontSize : byLevel.points,
                       .lineHeight = own.rowHeight > 0 ? own.rowHeight : byLevel.lineHeight,
                       .bold = own.bold == RowStyle::byLevel ? byLevel.bold : own.bold != 0,
                       .italic = own.italic == RowStyle::byLevel ? byLevel.italic : own.italic != 0};
    return {fonts.bodyFace, look, byLevel, own};
}
