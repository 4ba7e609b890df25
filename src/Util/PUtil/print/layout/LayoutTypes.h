#pragma once

// The small values that printable objects and the line printer pass to each other.

#include "Util/PUtil/print/drawing/PageTypes.h"
#include "Util/PUtil/values/StrUtil.h" // CutAt

enum class NewLine { No, Yes };
enum class Advance { No, Yes };
enum class PositionUnit { Column, Millimetre };
enum class Wrap { No, Yes };

// The cursor, in twips, and its page from 0. In SetPosition, `keep` leaves a value as it is.
struct PrintPosition {
    static constexpr int keep = -1;
    int x = keep, y = keep, page = keep;

    bool operator==(const PrintPosition&) const = default;
};

// How PrintBoxedText sets its box.
struct BoxStyle {
    BoxLines frame;
    TextFormat format;
    QColor fill;   // invalid for none
    int lines = 1; // above 1 the box reaches that many lines up from the bottom of the current one
    Wrap wrap = Wrap::Yes;
};

// The room between a box's side and its text, in twips.
constexpr int boxTextInset = 25;
