#pragma once

// One row of a form as its source describes it: a role, and items in the slots that its columns make.

#include "blocks/engine/pages/BlkTemplate.h"
#include "formc/FormSource.h"

namespace formc {

enum class Role { Title, Heading, Over, Head, Row, Line, Subsum, Sum, Note };
enum class ItemKind { Text, Input, TitleInput, ReadOnly, Caption, Check, Button };
// The lines of an item itself. With Plain, its slot loses the lines of the row too.
enum class Lines { OfRole, Plain, Box, Underline, Overline };
enum class TextSize { Small, Compact, Normal, Large, Title };

// What is unset comes from the row's role or the column.
struct Style {
    AlignX alignX = AlignX::Unset;
    AlignY alignY = AlignY::Unset;
    std::optional<TextSize> size{};
    std::optional<bool> bold{};
    bool italic = false;
    std::optional<int> font{};
    Lines lines = Lines::OfRole;
    int width = 0;
    int height = 0;
    int indent = 0;
    int textLines = 0; // of a cell that wraps
    int span = 1;
    int tag = 0;
    int order = 0;
    bool onScreen = true;
    bool inPrint = true;
};

struct Item {
    ItemKind kind = ItemKind::Text;
    CellId id = 0;
    QString text{};
    Style style{};
};

// Items side by side.
using Layer = std::vector<Item>;

struct Slot {
    std::vector<Layer> layers{Layer()}; // on top of each other
    int span = 1;
};

struct Row {
    Role role = Role::Row;
    Style style{};
    std::vector<Slot> places{};
};

// Every item starts from the given style.
Row ReadRow(const Statement& statement, const Style& inherited);

} // namespace formc
