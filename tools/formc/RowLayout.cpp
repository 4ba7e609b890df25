/*
 * Places the items of one row on the page and turns them into elements. Place gives each slot its
 * extent, then AddLayer gives each item a font, a width and its left and right edges. This has to
 * come before the heights, because a label that is too wide is broken into more lines. The tallest
 * content then sets the height of the row, and only with that known do the lines and contents get
 * their rectangles. MakeFrame builds an element of lines alone and also serves the rules and
 * frames of the form.
 */
#include "formc/RowLayout.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "blocks/engine/pages/BlkFontSet.h"

#include <QRegularExpression>

namespace formc {
namespace {

// The engine draws a label 25 twips, and a printed value 144, from the edge; the padding brings labels in line with values.
constexpr int drawnInset = 27;
constexpr int labelPadding = 119;
constexpr int checkBoxSize = 284;
constexpr int gapBeforeCheckBox = 160;
constexpr int buttonPadding = 130;
constexpr int controlGap = 15;
// What each piece without a width of its own must at least get in ShareWidth.
constexpr int narrowestCell = 200;
constexpr int gapBetweenUnderlines = 50;
constexpr int leading = 50;
// Two characters, a backslash and an n, not a line feed.
constexpr QStringView lineBreak = u"\\n";
constexpr QStringView redPrefix = u"<röd>";

constexpr Border none = Border::None, dotted = Border::Dotted, thin = Border::Thin, thick = Border::Thick;

struct RoleStyle {
    std::optional<TextSize> size{}; // else the form's
    bool bold = false;
    AlignY alignY = AlignY::Center;
    int extraHeight = 0;
    Borders ofSlot{}; // the left side is drawn between columns only
    Borders ofCell{};
    bool fillsWidth = false; // when the row has a single slot
};

// A negative extraHeight makes the row lower than the form's setting, though Place does not go
// below compactRowHeight. What a role leaves unset falls back to the defaults of RoleStyle.
RoleStyle StyleOf(Role role)
{
    switch (role) {
    case Role::Title: return {.size = TextSize::Title, .bold = true, .alignY = AlignY::Top, .extraHeight = 60, .fillsWidth = true};
    case Role::Heading:
        return {.size = TextSize::Large,
                .bold = true,
                .alignY = AlignY::Bottom,
                .extraHeight = 120,
                .ofSlot = {.bottom = thin},
                .fillsWidth = true};
    case Role::Over: return {.size = TextSize::Compact, .bold = true, .alignY = AlignY::Bottom, .extraHeight = -60};
    case Role::Head: return {.size = TextSize::Compact, .bold = true, .alignY = AlignY::Bottom, .ofSlot = {.bottom = thin}};
    case Role::Row: return {.ofSlot = {.left = dotted, .bottom = dotted}};
    case Role::Line: return {.ofCell = {.bottom = dotted}, .fillsWidth = true};
    case Role::Subsum: return {.bold = true, .ofCell = {.top = thin}};
    case Role::Sum: return {.bold = true, .extraHeight = 40, .ofSlot = {.top = thin, .bottom = thick}};
    case Role::Note: return {.size = TextSize::Compact, .extraHeight = -80, .fillsWidth = true};
    }
    return {};
}

// Indexes of the engine's font table by TextSize; the nearest, where the table lacks a face.
struct FontFaces {
    int regular, bold, italic;
};
// In the order of TextSize, which FontOf casts to an index, so a new size needs an entry at the
// same position.
constexpr FontFaces facesBySize[] = {{4, 10, 23}, {6, 15, 25}, {5, 20, 17}, {18, 19, 17}, {7, 3, 26}};

// A check box is left out although it takes input: it has a fixed size and gets no lines from the
// role.
bool IsValueCell(ItemKind kind)
{
    return kind == ItemKind::Input || kind == ItemKind::TitleInput || kind == ItemKind::ReadOnly;
}

ElementType TypeOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Input:
    // A check box shares this type with other input; isCheckBox tells them apart.
    case ItemKind::Check: return ElementType::InputCell;
    case ItemKind::TitleInput: return ElementType::TitleCell;
    case ItemKind::ReadOnly: return ElementType::ReadOnlyCell;
    case ItemKind::Button: return ElementType::Control;
    default: return ElementType::Static;
    }
}

int WidestLine(const PrintFont& font, QString text)
{
    // These escapes take up no width. The one with two digits is tried first, so that its digits
    // go with it: `\f12Sum\nTotal` is measured as `Sum` and `Total`.
    static const QRegularExpression escapes(R"(\\f\d\d|\\[^n]|<röd>)");
    int widest = 0;
    for (const QString& line : text.remove(escapes).split(lineBreak.toString()))
        widest = std::max(widest, TextWidth(font, line));
    return widest;
}

// A text with escapes other than the line break is left as it is.
QString BrokenToFit(const PrintFont& font, const QString& text, int width)
{
    const QString prefix = text.startsWith(redPrefix) ? redPrefix.toString() : QString();
    const QString plain = text.sliced(prefix.size()).replace(lineBreak.toString(), "\n");
    // The line breaks have become line feeds by now, so a backslash that remains belongs to some
    // other escape, which breaking could tear apart.
    if (plain.contains(u'\\') || WidestLine(font, text) <= width)
        return text;
    // A prefix at the start of the text is repeated on every line.
    return prefix + BreakLines(font, plain, width, TextFlag::WordBreak).join(lineBreak.toString() + prefix);
}

int StartWithin(int spare, AlignX align)
{
    return align == AlignX::Right ? spare : align == AlignX::Center ? spare / 2 : 0;
}

// An item with its font and its place across the page.
struct Piece {
    // A copy, since AddLayer fills in the alignment and FitLabel may change the text.
    Item item;
    int fontIndex = 0;
    int left = 0, right = 0;
    // The same for all pieces of a slot, so that sorting by column keeps them together.
    int slotLeft = 0;
    int padding = 0; // of a label, on its aligned side

    PrintFont Font() const { return CBlkFontSet::GetStandardFont(fontIndex); }
};

class RowLayout {
public:
    RowLayout(const Row& laidOut, const RowSetting& rowSetting, const Statement& source)
        : row(laidOut), role(StyleOf(laidOut.role)), setting(rowSetting), statement(source)
    {}

    // Call it once for each object, since it moves the result out.
    PlacedRow Place(int top)
    {
        const std::vector<Column> extents = SlotExtents();
        for (size_t index = 0; index < row.places.size(); ++index)
            for (const Layer& layer : row.places[index].layers)
                AddLayer(layer, extents[index]);
        oneLineHeight = std::max(compactRowHeight, setting.rowHeight + role.extraHeight);
        // Pieces of several lines are left out, because Band needs the height that a single line
        // takes in this row.
        for (const Piece& piece : pieces)
            if (LineCount(piece) == 1)
                oneLineHeight = std::max(oneLineHeight, ContentHeight(piece));
        // A height written for the row replaces the usual one, even with a lower value, but the
        // contents can still raise it below.
        int height = row.style.height > 0 ? row.style.height : oneLineHeight;
        for (const Piece& piece : pieces)
            height = std::max({height, piece.item.style.height, ContentHeight(piece)});

        result.bottom = top + height;
        // Lines go into the result ahead of all contents.
        for (size_t index = 0; index < extents.size(); ++index)
            AddSlotLines(index, {extents[index].left, top, extents[index].right, result.bottom});
        for (const Piece& piece : pieces)
            AddPiece(piece, {piece.left, top, piece.right, result.bottom});
        return std::move(result);
    }

private:
    // One for each slot, and then one for each column that is left over.
    std::vector<Column> SlotExtents() const
    {
        // A title or a note can thus run across the page without a change of columns. A span above
        // 1 turns this off, and the slot then covers just its columns.
        if (role.fillsWidth && row.places.size() == 1 && row.places.front().span == 1)
            return {{setting.left, setting.right}};
        std::vector<Column> extents;
        auto column = setting.columns.begin();
        for (const Slot& slot : row.places) {
            // Tested before the columns are indexed. As a span is at least 1, this also catches a
            // slot that comes after the last column.
            if (slot.span > setting.columns.end() - column)
                statement.Fail(QString("the row has more than its %1 columns").arg(setting.columns.size()));
            extents.push_back({column->left, column[slot.span - 1].right, row.role == Role::Over ? AlignX::Center : column->align});
            column += slot.span;
        }
        // Columns without a slot get no pieces, but AddSlotLines still draws the row's lines
        // through them.
        extents.insert(extents.end(), column, setting.columns.end());
        return extents;
    }

    int FontOf(const Item& item) const
    {
        const Style& style = item.style;
        // The item's size, which may come from its row, wins over the role's, and that over the
        // form's.
        const FontFaces& faces = facesBySize[int(style.size.value_or(role.size.value_or(setting.size)))];
        const bool bold = style.bold.value_or(role.bold && item.kind != ItemKind::Button);
        // A font given by number overrides everything else. Italic comes before bold, as there is
        // one italic face for each size.
        return style.font.value_or(style.italic ? faces.italic : bold ? faces.bold : faces.regular);
    }

    // 0 for a piece that takes what room there is.
    static int NaturalWidth(const Piece& piece, const std::vector<Piece>& layer)
    {
        // Compares addresses, so the piece must be the element of the layer itself and not a copy.
        const bool startsLayer = &piece == &layer.front();
        if (piece.item.style.width > 0)
            return piece.item.style.width;
        switch (piece.item.kind) {
        // A check box takes 284 + 119 = 403 twips at the start of a layer and 563 after another
        // piece.
        case ItemKind::Check: return checkBoxSize + labelPadding + (startsLayer ? 0 : gapBeforeCheckBox);
        case ItemKind::Button: return WidestLine(piece.Font(), piece.item.text) + 2 * buttonPadding;
        case ItemKind::Text:
            // A label alone in its layer may use the whole slot. Beside others it takes its text
            // and the space around it: 1000 twips of text need 1000 + 119 + 54 = 1173, plus the
            // indent.
            return layer.size() == 1 ? 0
                                     : WidestLine(piece.Font(), piece.item.text) + labelPadding + 2 * drawnInset + piece.item.style.indent;
        default: return 0;
        }
    }

    // What is left over is shared by the pieces without a width; what is lacking is taken from the widest label, which then breaks.
    std::vector<int> ShareWidth(const std::vector<Piece>& layer, int room) const
    {
        std::vector<int> widths;
        for (const Piece& piece : layer)
            widths.push_back(NaturalWidth(piece, layer));
        const int sharing = int(std::ranges::count(widths, 0));
        const int spare = room - std::accumulate(widths.begin(), widths.end(), 0);
        const auto widest = std::ranges::max_element(widths);
        // In 5000 twips, a label of 1173 and two cells leave 3827, so each cell gets 1913. In 1500
        // twips only 327 would be left, less than twice 200, and the row fails. The max avoids a
        // division by zero when nothing shares.
        if (spare >= sharing * narrowestCell)
            std::ranges::replace(widths, 0, spare / std::max(1, sharing));
        else if (sharing == 0 && layer[widest - widths.begin()].item.kind == ItemKind::Text)
            *widest += spare;
        else
            statement.Fail("a column is too narrow for what stands in it");
        return widths;
    }

    void AddLayer(const Layer& items, const Column& extent)
    {
        std::vector<Piece> layer;
        for (const Item& item : items)
            layer.push_back({.item = item, .fontIndex = FontOf(item), .slotLeft = extent.left});
        const std::vector<int> widths = ShareWidth(layer, extent.right - extent.left);
        // Where pieces share the room, only a rounding remainder is left. Otherwise this is the
        // space in which the whole layer is aligned.
        const int spare = extent.right - extent.left - std::accumulate(widths.begin(), widths.end(), 0);
        // The first item's alignment moves the whole layer. If that item has a width of its own,
        // its alignment only counts within this width, and the layer follows the column.
        const AlignX asked = items.empty() || items.front().style.width > 0 ? AlignX::Unset : items.front().style.alignX;
        int x = extent.left + StartWithin(spare, asked == AlignX::Unset ? extent.align : asked);
        for (size_t index = 0; index < layer.size(); ++index) {
            Piece& piece = layer[index];
            // An indent moves the left edge only, so it narrows the piece and does not push the
            // next one.
            piece.left = x + piece.item.style.indent;
            piece.right = x += widths[index];
            // A label beside other pieces starts at its left edge; everything else follows the
            // column.
            if (piece.item.style.alignX == AlignX::Unset)
                piece.item.style.alignX = layer.size() > 1 && piece.item.kind == ItemKind::Text ? AlignX::Left : extent.align;
            FitLabel(piece);
            pieces.push_back(piece);
        }
    }

    void FitLabel(Piece& piece) const
    {
        const int room = piece.right - piece.left - 2 * drawnInset;
        piece.padding = labelPadding;
        if (piece.item.kind != ItemKind::Text)
            return;
        // Broken to a width less the padding, so that a broken label still has room for it.
        if (WidestLine(piece.Font(), piece.item.text) > room)
            piece.item.text = BrokenToFit(piece.Font(), piece.item.text, room - labelPadding);
        const int spare = room - WidestLine(piece.Font(), piece.item.text);
        // Happens when a single word is wider than the room, or when the text holds escapes that
        // keep it from being broken.
        if (spare < 0)
            statement.Fail(QString("\"%1\" is too wide for its column").arg(piece.item.text));
        // A label that nearly fills its room gives up padding first: with 50 twips to spare it
        // gets 50 and not 119.
        piece.padding = std::min(labelPadding, spare);
    }

    // The greater of the lines asked for and those in the text: 3 for a plain `wrap`, 2 for a text
    // with one break.
    static int LineCount(const Piece& piece) { return std::max(piece.item.style.textLines, int(piece.item.text.count(lineBreak)) + 1); }

    int ContentHeight(const Piece& piece) const
    {
        // 284 + 30 = 314 twips in a table row, and 364 in the other roles.
        if (piece.item.kind == ItemKind::Check)
            return checkBoxSize + 2 * controlGap + (row.role == Role::Row ? 0 : leading);
        if (piece.item.kind == ItemKind::Button)
            return normalRowHeight;
        return LineCount(piece) * MeasureFont(piece.Font()).Height() + leading;
    }

    void AddSlotLines(size_t index, const PageRect& rect)
    {
        // The first item of the lowest layer speaks for the whole slot; an empty slot goes by the
        // style of the row.
        const Item* first = nullptr;
        if (index < row.places.size() && !row.places[index].layers.front().empty())
            first = &row.places[index].layers.front().front();
        Borders borders = role.ofSlot;
        // Left lines part neighbouring columns, so the first column has none.
        if (index == 0)
            borders.left = none;
        if ((first ? first->style : row.style).lines == Lines::Plain)
            return;
        // Only slots with something in them are underlined, and the line is drawn in from both
        // sides, so that the lines of neighbouring groups do not meet.
        if (row.role == Role::Over && first && (first->id != 0 || !first->text.isEmpty()))
            result.elements.push_back(MakeFrame(rect.Inset(labelPadding, 0), {.bottom = thin}, row.style));
        else if (borders != Borders{})
            result.elements.push_back(MakeFrame(rect, borders, row.style));
    }

    Borders BordersOf(const Item& item) const
    {
        constexpr Borders box{thin, thin, thin, thin};
        switch (item.style.lines) {
        case Lines::Plain: return {};
        case Lines::Box: return box;
        case Lines::Underline: return {.bottom = thin};
        case Lines::Overline: return {.top = thin};
        // Only this case leaves the switch: lines written for the item win over those of the role.
        case Lines::OfRole: break;
        }
        if (!IsValueCell(item.kind))
            return {};
        // In a line row, a cell that wraps gets a box in place of the role's dotted underline.
        return item.style.textLines > 0 && row.role == Role::Line ? box : role.ofCell;
    }

    // Outside tables, the pieces of a tall row stand by the last line of its label, or by the first line of a cell that wraps.
    PageRect Band(const Piece& piece, PageRect rect) const
    {
        // Table rows, roles that align to the top or bottom, and pieces with a vertical alignment
        // of their own use the full height.
        if (row.role == Role::Row || role.alignY != AlignY::Center || piece.item.style.alignY != AlignY::Unset)
            return rect;
        const int furtherLines = (LineCount(piece) - 1) * MeasureFont(piece.Font()).Height();
        // Beside a three-line label at 200 twips a line the row is 3 * 200 + 50 = 650 high. With a
        // one-line height of 300, a cell of one line gets the lowest 300 of it.
        const int height = std::min(rect.Height(), std::max(oneLineHeight + furtherLines, ContentHeight(piece)));
        // One piece with textLines is enough to move all pieces that get here to the top of the
        // row.
        if (std::ranges::any_of(pieces, [](const Piece& other) { return other.item.style.textLines > 0; }))
            rect.bottom = rect.top + height;
        else
            rect.top = rect.bottom - height;
        return rect;
    }

    // Where in the row's height the piece is drawn.
    PageRect ContentRect(const Piece& piece, const PageRect& whole) const
    {
        PageRect rect = Band(piece, whole);
        const Style& style = piece.item.style;
        const int wanted = ContentHeight(piece);
        // A cell without its own vertical alignment grows to the row height of the form, so that
        // cells of one line are equally high whatever their font.
        const bool fillsLine = IsValueCell(piece.item.kind) && style.alignY == AlignY::Unset;
        const int height = std::min(rect.Height(), fillsLine ? std::max(wanted, setting.rowHeight) : wanted);
        const AlignY align = style.alignY == AlignY::Unset ? role.alignY : style.alignY;
        // With 150 twips to spare the piece moves down by 0 at the top, 75 in the middle and 150
        // at the bottom.
        rect.top += align == AlignY::Top ? 0 : (rect.Height() - height) / (align == AlignY::Bottom ? 1 : 2);
        rect.bottom = rect.top + height;
        if (piece.item.kind == ItemKind::Check) {
            // Unless centred, the box stands at the right end of its piece, so that the gap falls
            // between it and the label before it. The max keeps it from moving left out of a piece
            // narrower than the box.
            rect.left += std::max(0, rect.Width() - checkBoxSize) / (style.alignX == AlignX::Center ? 2 : 1);
            rect.right = rect.left + checkBoxSize;
            // Trims the height to that of the box: 314 twips lose 15 at each end and leave 284.
            return rect.Inset(0, (rect.Height() - checkBoxSize) / 2);
        }
        if (piece.item.kind == ItemKind::Button)
            return rect.Inset(0, controlGap);
        // Only labels and captions get here, and the padding goes on the side they are aligned to;
        // centred ones get none.
        if (!IsValueCell(piece.item.kind)) {
            rect.left += style.alignX == AlignX::Left ? piece.padding : 0;
            rect.right -= style.alignX == AlignX::Right ? piece.padding : 0;
        }
        return rect;
    }

    void AddPiece(const Piece& piece, const PageRect& rect)
    {
        const Item& item = piece.item;
        const PageRect content = ContentRect(piece, rect);
        if (const Borders borders = BordersOf(item); borders != Borders{}) {
            // The lines follow the full height of the row and not the content. Lines without sides
            // are shortened by 50 twips at both ends, which keeps those of neighbouring cells
            // apart.
            const PageRect lined = borders.left == none ? rect.Inset(gapBetweenUnderlines, 0) : rect;
            // The reference holds only until the next element is added, so the type is set right
            // away.
            PlacedElement& frame = result.elements.emplace_back(MakeFrame(lined, borders, item.style));
            if (item.kind == ItemKind::ReadOnly)
                frame.element.type = ElementType::ReadOnlyCell;
        }
        // An empty text serves to hold a place or to carry lines, and gives no element of its own.
        if (item.kind == ItemKind::Text && item.text.isEmpty())
            return;
        // ContentRect has already settled the vertical place, so the text is simply centred in its
        // rectangle.
        const CBlkPageElement element{.rect = content,
                                      .tag = item.style.tag,
                                      .elementClass = item.kind == ItemKind::Button ? ElementClass::Button : ElementClass::Text,
                                      .type = TypeOf(item.kind),
                                      .font = piece.fontIndex,
                                      .cellId = item.id,
                                      .alignX = item.style.alignX,
                                      .alignY = AlignY::Center,
                                      .wraps = item.style.textLines > 0,
                                      .isCheckBox = item.kind == ItemKind::Check,
                                      .onScreen = item.style.onScreen,
                                      .inPrint = item.style.inPrint,
                                      .text = item.text};
        result.elements.push_back({element, item.style.order, piece.slotLeft});
    }

    // The references make the object depend on its caller's row, setting and statement; LayOutRow
    // uses it within a single expression.
    const Row& row;
    const RoleStyle role;
    const RowSetting& setting;
    const Statement& statement;
    std::vector<Piece> pieces;
    // Set in Place before any call to Band, which relies on it.
    int oneLineHeight = 0;
    PlacedRow result;
};

} // namespace

PlacedRow LayOutRow(const Row& row, const RowSetting& setting, int top, const Statement& statement)
{
    return RowLayout(row, setting, statement).Place(top);
}

PlacedElement MakeFrame(const PageRect& rect, const Borders& borders, const Style& style)
{
    const CBlkPageElement frame{.rect = rect,
                                .tag = style.tag,
                                .elementClass = ElementClass::Frame,
                                .type = ElementType::None,
                                .borders = borders,
                                .onScreen = style.onScreen,
                                .inPrint = style.inPrint};
    // The left edge of the frame also serves as its slotLeft, by which `bycolumn` sorts.
    return {frame, style.order, rect.left};
}

} // namespace formc
