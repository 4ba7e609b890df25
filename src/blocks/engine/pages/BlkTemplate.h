#pragma once

// A page template: texts, frames, cells, check boxes and buttons in twips, as the form compiler writes them to forms/<id>.bin.

#include "Util/PUtil/print/drawing/PageTypes.h"
#include "blocks/engine/cells/CellIds.h"

#include <optional>
#include <vector>

enum class ElementClass { Frame = 0, Text = 1, Button = 2, PageBreak = 3, FramedText = 4, Stop = 5, RepeatStart = 7, RepeatEnd = 8 };

enum class ElementType {
    None = 0,
    Static = 1,    // with a cell id, the cell's value as a caption
    TitleCell = 2, // an input cell that PagePart::BodyValues leaves out
    InputCell = 3,
    ReadOnlyCell = 4,
    PageBreak = 6,
    Framed = 7,
    Control = 8,
};

// The numbers are the bits of a stored side.
enum class Border { None = 0, Thin = 1, Dotted = 2, Thick = 4 };

struct Borders {
    Border left = Border::None, top = Border::None, right = Border::None, bottom = Border::None;

    bool operator==(const Borders&) const = default;
};

// Unset is left for a text, centred for a caption cell and right for a value.
enum class AlignX { Unset = 0, Left = 1, Center = 2, Right = 4 };
// Unset is bottom.
enum class AlignY { Unset = 0, Top = 1, Center = 2, Bottom = 4 };

// An element of a template, and of a laid-out page.
struct CBlkPageElement {
    PageRect rect{};
    int tag = 0; // the group by which it is hidden; 0 for none
    ElementClass elementClass = ElementClass::Text;
    int subKind = 0;
    ElementType type = ElementType::Static;
    int font = 0;
    CellId cellId = 0;
    Borders borders{};
    bool rounded = false;
    AlignX alignX = AlignX::Unset;
    AlignY alignY = AlignY::Unset;
    bool wraps = false;
    bool raisedBySecondText = false;
    bool isCheckBox = false;
    bool onScreen = true;
    bool inPrint = true;
    QString text{};
    QString secondText{};

    // An input cell or a read-only one.
    bool IsCell() const { return elementClass == ElementClass::Text && (IsInput() || type == ElementType::ReadOnlyCell); }
    bool IsInput() const
    {
        return elementClass == ElementClass::Text && (type == ElementType::TitleCell || type == ElementType::InputCell);
    }
    bool operator==(const CBlkPageElement&) const = default;
};

struct BlkTemplate {
    bool newPage = false;
    // Placed at its own coordinates on the page, not below what is there.
    bool onCurrentPage = false;
    std::vector<CBlkPageElement> elements{};

    bool operator==(const BlkTemplate&) const = default;
};

// Nothing when a value does not fit its field, or a text Windows-1252.
std::optional<QByteArray> EncodeTemplate(const BlkTemplate& pageTemplate);
// Nothing when the bytes are no template.
std::optional<BlkTemplate> DecodeTemplate(QByteArrayView bytes);

// The shipped template, read once; null when there is none.
const BlkTemplate* FindTemplate(int id);
// Takes the place of the shipped template, or with nothing gives it back.
void ReplaceTemplate(int id, std::optional<BlkTemplate> pageTemplate);
