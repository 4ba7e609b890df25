/*
 * Reads the words of a row statement into a Row: its role, modifiers for the whole row, then items
 * parted by `|` and `&`. The words stand in tables with their values, and TakeOneOf tries a table
 * against the next token. The modifiers of the row come before its items, because each item starts
 * from a copy of the row's style and then changes it. Nothing is measured or placed here.
 */
#include "formc/FormRow.h"

#include "blocks/engine/pages/BlkFontSet.h"

namespace formc {
namespace {

constexpr int usualWrappedLines = 3;

template <class Value>
struct Word {
    QStringView word;
    Value value;
};

constexpr Word<Role> roles[] = {{u"title", Role::Title},   {u"heading", Role::Heading}, {u"over", Role::Over},
                                {u"head", Role::Head},     {u"row", Role::Row},         {u"line", Role::Line},
                                {u"subsum", Role::Subsum}, {u"sum", Role::Sum},         {u"note", Role::Note}};
// `wrap` gives the same kind as `in`; TakeItems adds the number of lines.
constexpr Word<ItemKind> cellKinds[] = {{u"in", ItemKind::Input},        {u"wrap", ItemKind::Input},      {u"ro", ItemKind::ReadOnly},
                                        {u"name", ItemKind::TitleInput}, {u"caption", ItemKind::Caption}, {u"check", ItemKind::Check},
                                        {u"button", ItemKind::Button}};
constexpr Word<AlignX> across[] = {{u"left", AlignX::Left}, {u"center", AlignX::Center}, {u"right", AlignX::Right}};
constexpr Word<AlignY> down[] = {{u"top", AlignY::Top}, {u"middle", AlignY::Center}, {u"bottom", AlignY::Bottom}};
constexpr Word<TextSize> sizes[] = {{u"small", TextSize::Small}, {u"large", TextSize::Large}};
// `regular` sets false and does not leave the value unset, so that it can undo the bold of a role.
constexpr Word<bool> weights[] = {{u"bold", true}, {u"regular", false}};
constexpr Word<Lines> lineWords[] = {
    {u"plain", Lines::Plain}, {u"box", Lines::Box}, {u"underline", Lines::Underline}, {u"overline", Lines::Overline}};
constexpr Word<int Style::*> lengths[] = {{u"width", &Style::width}, {u"height", &Style::height}, {u"indent", &Style::indent}};
constexpr Word<int Style::*> numbers[] = {
    {u"span", &Style::span}, {u"lines", &Style::textLines}, {u"tag", &Style::tag}, {u"order", &Style::order}};

template <class Value, size_t count, class Target>
bool TakeOneOf(TokenReader& in, const Word<Value> (&words)[count], Target& target)
{
    // The test itself takes the token when it matches. The search stops at the first match, so at
    // most one token is taken.
    const auto found = std::ranges::find_if(words, [&](const Word<Value>& known) { return in.TakeIf(known.word); });
    if (found != std::end(words))
        target = found->value;
    return found != std::end(words);
}

bool TakeModifier(TokenReader& in, Style& style)
{
    int Style::*member = nullptr;
    if (TakeOneOf(in, lengths, member))
        style.*member = in.TakeLength();
    else if (TakeOneOf(in, numbers, member))
        style.*member = in.TakeNumber();
    else if (in.TakeIf(u"font"))
        style.font = in.TakeNumber();
    else if (in.TakeIf(u"italic"))
        style.italic = true;
    else if (in.TakeIf(u"screen"))
        style.inPrint = false;
    else if (in.TakeIf(u"print"))
        style.onScreen = false;
    else
        return TakeOneOf(in, across, style.alignX) || TakeOneOf(in, down, style.alignY) || TakeOneOf(in, sizes, style.size) ||
               TakeOneOf(in, weights, style.bold) || TakeOneOf(in, lineWords, style.lines);
    return true;
}

void TakeModifiers(TokenReader& in, Style& style)
{
    while (TakeModifier(in, style)) {
    }
    // Checked once all modifiers are read. The layout indexes columns by span - 1, so a span of 0
    // would reach before the first one.
    if (style.span < 1 || style.font.value_or(0) >= CBlkFontSet::count)
        in.Fail("there is no such span or font");
}

// One item for each id of a list.
std::vector<Item> TakeItems(TokenReader& in, const Style& rowStyle, int idShift)
{
    Item item{.style = rowStyle};
    // A text has no list of ids; this single 0 still gives it one item.
    std::vector<int> ids{0};
    // Looked at before TakeOneOf takes the word. A `lines` among the modifiers replaces this
    // number.
    if (in.Peek().Is(u"wrap"))
        item.style.textLines = usualWrappedLines;
    if (in.Peek().quoted)
        item.text = in.TakeText();
    else if (TakeOneOf(in, cellKinds, item.kind))
        ids = in.TakeNumbers();
    else
        in.Fail("unknown word " + in.Peek().text);
    if (item.kind == ItemKind::Button) {
        item.text = in.TakeText();
        // No modifier sets inPrint again, so a button stays out of print.
        item.style.inPrint = false;
    }
    TakeModifiers(in, item.style);

    std::vector<Item> items;
    for (const int id : ids) {
        // In the second copy of `repeat 3 step 50`, `in 1000..1002` gives the cells 1050, 1051 and
        // 1052. Texts keep the id 0.
        item.id = item.kind == ItemKind::Text ? 0 : id + idShift;
        items.push_back(item);
    }
    return items;
}

} // namespace

Row ReadRow(const Statement& statement, const Style& inherited)
{
    TokenReader in(statement);
    // The row starts with one slot that holds one empty layer, so back() below has something to
    // return.
    Row row{.style = inherited, .places = {Slot()}};
    TakeOneOf(in, roles, row.role);
    TakeModifiers(in, row.style);
    while (!in.AtEnd()) {
        // Two bars in a row leave an empty slot, which skips a column.
        if (in.TakeIf(u"|")) {
            row.places.emplace_back();
        } else if (in.TakeIf(u"&")) {
            row.places.back().layers.emplace_back();
        } else {
            bool further = false;
            for (const Item& item : TakeItems(in, row.style, statement.idShift)) {
                // The first item of a list joins the current slot and each further one opens its
                // own, so `in 10,11,12` fills three columns.
                Slot& slot = std::exchange(further, true) ? row.places.emplace_back() : row.places.back();
                slot.span = std::max(slot.span, item.style.span);
                slot.layers.back().push_back(item);
            }
        }
    }
    return row;
}

} // namespace formc
