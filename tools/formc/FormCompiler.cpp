/*
 * Turns the expanded statements of form files into page templates. Shared fragments are gathered
 * from the files before the first form is expanded, so the order of the files does not matter to
 * their use. Each form is then cut into runs that begin at a `template` line, and a
 * TemplateBuilder takes one run statement by statement. It keeps a cursor down the page, a row
 * setting and a style, which a statement either changes or uses for a row. The placed elements
 * pile up until Finish sorts, checks and encodes them.
 */
#include "formc/FormCompiler.h"

#include "formc/RowLayout.h"

#include <QRegularExpression>

namespace formc {
namespace {

constexpr int leftMarginMm = 20;
constexpr int rightMarginMm = 15;
// Between the page header and the page footer.
constexpr int bodyHeightMm = 240;
constexpr int usualSpaceMm = 3;
// In twips, added above and below what a frame holds but not at its sides.
constexpr int framePadding = 60;

// Lays out the statements of one template from the top down.
class TemplateBuilder {
public:
    // The words after the id have a fixed order, because TakeIf looks only at the next token:
    // `template 5 newpage tall` is read, while `template 5 tall newpage` fails at ExpectEnd.
    explicit TemplateBuilder(const Statement& opening) : start(opening)
    {
        TokenReader in(start);
        if (!in.TakeIf(u"template"))
            in.Fail("a form begins with `template`");
        id = in.TakeNumber();
        result.newPage = in.TakeIf(u"newpage");
        result.onCurrentPage = in.TakeIf(u"fixed");
        // `tall` is tried first in the condition so that it is taken even after `newpage` or
        // `fixed`; behind the && it could be left for ExpectEnd to reject. Only a body is held to
        // the page height in Finish.
        isBody = !in.TakeIf(u"tall") && !result.newPage && !result.onCurrentPage;
        in.ExpectEnd();
        SetMargins(MmToTwips(leftMarginMm), MmToTwips(rightMarginMm));
    }

    int GetId() const { return id; }

    void Add(const Statement& statement)
    {
        TokenReader in(statement);
        // A failed try takes no token, so each group sees the same first word. A statement that
        // none of them knows is a row, and ReadRow reads it again from its start.
        if (TakeSetting(in) || TakeMove(in) || TakeDrawing(in, statement)) {
            in.ExpectEnd();
            return;
        }
        const PlacedRow row = LayOutRow(ReadRow(statement, style), setting, y, statement);
        elements.insert(elements.end(), row.elements.begin(), row.elements.end());
        // Only rows set lastRowTop, so `back` returns to the top of the latest row even when a
        // `space` stands between.
        lastRowTop = std::exchange(y, row.bottom);
    }

    // Call it once, after the last Add, since it moves the result out.
    BlkTemplate Finish()
    {
        // The sort must be stable: elements of equal order keep the sequence of the source, or the
        // one that AddByColumn gave them.
        std::ranges::stable_sort(elements, {}, &PlacedElement::order);
        for (const PlacedElement& placed : elements)
            result.elements.push_back(placed.element);
        // The division drops the remainder and the 1 makes up for it, so that an excess of a
        // single twip reads as 1 mm and not as 0.
        if (const int excess = LowestEdge() - MmToTwips(bodyHeightMm); isBody && excess > 0)
            start.Fail(QString("the form is %1 mm too tall for the page").arg(excess / MmToTwips(1) + 1));
        // The encoding is tried here, and only its success looked at, so that a failure is
        // reported with the place of the template in its source.
        if (!EncodeTemplate(result))
            start.Fail("an id, a tag or a position is too large, or a character lies outside Windows-1252");
        return std::move(result);
    }

private:
    // A setting holds for the statements that follow it in the template. One made inside a frame
    // stays in force after the frame, as there is only one set of them.
    bool TakeSetting(TokenReader& in)
    {
        if (in.TakeIf(u"columns")) {
            TakeColumns(in);
        } else if (in.TakeIf(u"margins")) {
            // Taken in a statement of its own, because C++ does not fix the order in which the
            // arguments of a call are evaluated.
            const int left = in.TakeLength();
            SetMargins(left, in.TakeLength());
        } else if (in.TakeIf(u"compact")) {
            SetDensity(compactRowHeight, TextSize::Compact);
        } else if (in.TakeIf(u"normal")) {
            SetDensity(normalRowHeight, TextSize::Normal);
        } else if (in.TakeIf(u"rowheight")) {
            setting.rowHeight = in.TakeLength();
        } else if (in.TakeIf(u"tag")) {
            style.tag = in.TakeNumber();
        } else if (in.TakeIf(u"order")) {
            style.order = in.TakeNumber();
        } else {
            return false;
        }
        return true;
    }

    // Moves set the cursor without drawing. `below` goes under everything placed so far, also
    // after `back` or `at` went up. A mark set twice keeps its last position.
    bool TakeMove(TokenReader& in)
    {
        if (in.TakeIf(u"space"))
            y += in.AtEnd() ? MmToTwips(usualSpaceMm) : in.TakeLength();
        else if (in.TakeIf(u"at"))
            y = in.TakeLength();
        else if (in.TakeIf(u"back"))
            y = lastRowTop;
        else if (in.TakeIf(u"below"))
            y = LowestEdge();
        else if (in.TakeIf(u"mark"))
            marks[in.Take().text] = y;
        else if (in.TakeIf(u"goto"))
            y = TakeMark(in);
        else
            return false;
        return true;
    }

    bool TakeDrawing(TokenReader& in, const Statement& statement)
    {
        // A rule has the same top and bottom and leaves the cursor where it was, so it takes no
        // height from the row after it.
        if (in.TakeIf(u"rule"))
            elements.push_back(
                MakeFrame({setting.left, y, setting.right, y}, {.top = in.TakeIf(u"thick") ? Border::Thick : Border::Thin}, style));
        else if (in.TakeIf(u"frame"))
            AddFramed(statement.body);
        else if (in.TakeIf(u"bycolumn"))
            AddByColumn(statement.body);
        else
            return false;
        return true;
    }

    // Statements are handled in their order, so a mark must stand before the `goto` that uses it.
    int TakeMark(TokenReader& in) const
    {
        const auto mark = marks.find(in.Take().text);
        if (mark == marks.end())
            in.Fail("there is no such mark");
        return mark->second;
    }

    void SetMargins(int left, int right)
    {
        setting.left = left;
        setting.right = a4Size.width() - right;
        // New margins replace the columns by a single one from edge to edge, so `columns` has to
        // come after `margins`.
        setting.columns = {{setting.left, setting.right}};
    }

    void SetDensity(int rowHeight, TextSize size)
    {
        setting.rowHeight = rowHeight;
        setting.size = size;
    }

    // Each is a width or "*", then perhaps l, c or r, then perhaps what it holds.
    void TakeColumns(TokenReader& in)
    {
        static const QRegularExpression pattern(R"(^(\*|[\d.]+)([lcr]?)(?::(text|date|account|amount|number|check))?$)");
        static const std::map<QString, AlignX> alignments{
            {"c", AlignX::Center}, {"r", AlignX::Right}, {"check", AlignX::Center}, {"amount", AlignX::Right}, {"number", AlignX::Right}};
        std::vector<int> widths;
        setting.columns.clear();
        do {
            const QRegularExpressionMatch match = pattern.match(in.Peek().text);
            if (const QString text = in.Take().text; !match.hasMatch())
                in.Fail(text + " is no column");
            // To PlaceColumns a 0 means an equal share of the room that is left.
            widths.push_back(match.captured(1) == u'*' ? 0 : in.ToLength(match.captured(1)));
            // A letter wins over the kind of content: `20:amount` is aligned right, `20l:amount`
            // left. What the map lacks, such as `l` or `date`, is left too.
            const auto align = alignments.find(match.captured(match.capturedLength(2) > 0 ? 2 : 3));
            setting.columns.push_back({.align = align == alignments.end() ? AlignX::Left : align->second});
        } while (!in.AtEnd());
        PlaceColumns(widths, in);
    }

    void PlaceColumns(const std::vector<int>& widths, const TokenReader& in)
    {
        const int spare = setting.right - setting.left - std::accumulate(widths.begin(), widths.end(), 0);
        if (spare < -std::ssize(widths)) // each width may have been rounded up
            in.Fail("the columns are wider than the page");
        int x = setting.left;
        for (size_t index = 0; index < widths.size(); ++index) {
            setting.columns[index].left = x;
            // With 9000 twips between the margins, `*` twice and one width of 3000, the spare 6000
            // gives each `*` 3000. The columns touch, as x carries each right edge over to the
            // next left one.
            setting.columns[index].right = x += widths[index] > 0 ? widths[index] : spare / int(std::ranges::count(widths, 0));
        }
    }

    void AddFramed(const std::vector<Statement>& body)
    {
        // The body may change the tag or the order; the frame keeps those in force where it was
        // opened.
        const Style outer = style;
        const int top = std::exchange(y, y + framePadding);
        for (const Statement& statement : body)
            Add(statement);
        // The bottom edge comes from where the cursor stands after the body, not from LowestEdge.
        y += framePadding;
        elements.push_back(
            MakeFrame({setting.left, top, setting.right, y}, {Border::Thin, Border::Thin, Border::Thin, Border::Thin}, outer));
    }

    void AddByColumn(const std::vector<Statement>& body)
    {
        // An index and not an iterator, since Add makes the vector grow and may move its elements.
        const auto first = std::ssize(elements);
        for (const Statement& statement : body)
            Add(statement);
        // The body was laid out row by row; this puts all that stands in one column before the
        // next column, and leaves the sequence within a column alone.
        std::ranges::stable_sort(elements.begin() + first, elements.end(), {}, &PlacedElement::slotLeft);
    }

    int LowestEdge() const
    {
        int lowest = 0;
        for (const PlacedElement& placed : elements)
            lowest = std::max(lowest, placed.element.rect.bottom);
        return lowest;
    }

    // Must outlive the builder, for Finish still reports errors at its place.
    const Statement& start;
    int id = 0;
    bool isBody = true;
    RowSetting setting;
    Style style;
    int y = 0;
    int lastRowTop = 0;
    std::map<QString, int> marks;
    std::vector<PlacedElement> elements;
    BlkTemplate result;
};

void AddTemplates(const std::vector<Statement>& statements, std::map<int, BlkTemplate>& templates)
{
    for (auto statement = statements.begin(); statement != statements.end();) {
        // The constructor refuses any other opening word, so nothing can stand before the first
        // `template` of a file.
        TemplateBuilder builder(*statement);
        // The map is shared by all the files, which makes an id unique across them and not just
        // within one.
        if (templates.contains(builder.GetId()))
            statement->Fail("there is already a template of this id");
        for (++statement; statement != statements.end() && !statement->Is(u"template"); ++statement)
            builder.Add(*statement);
        templates[builder.GetId()] = builder.Finish();
    }
}

bool HoldsFragments(const SourceFile& file)
{
    return file.name.endsWith(u".fragments");
}

} // namespace

// The first error ends the whole run: the FormError passes through here and no templates are
// returned.
std::map<int, BlkTemplate> CompileForms(const std::vector<SourceFile>& files)
{
    SourceExpander expander;
    for (const SourceFile& file : files)
        if (HoldsFragments(file))
            expander.AddSharedFragments(file);
    std::map<int, BlkTemplate> templates;
    for (const SourceFile& file : files)
        if (!HoldsFragments(file))
            AddTemplates(expander.Expand(file), templates);
    return templates;
}

} // namespace formc
