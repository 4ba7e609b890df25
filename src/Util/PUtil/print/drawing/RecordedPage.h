#pragma once

// A drawn page as a list of shapes that refers to nothing else. CCanvas records it; the players draw it.

#include "Util/PUtil/print/drawing/PageTypes.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <optional>
#include <variant>
#include <vector>

struct TextShape {
    QPoint topLeft;
    QString text;
    SharedFont font;
    QColor color;
};

struct PolylineShape {
    std::vector<QPoint> points;
    Pen pen;
};

struct RectShape {
    PageRect rect;
    Pen pen;
    QColor fill;        // invalid for none
    int cornerSize = 0; // the diameter of rounded corners
};

struct EllipseShape {
    PageRect rect;
    Pen pen;
    QColor fill;
};

struct ImageShape {
    PageRect rect;
    QImage image;
    // The JPEG file that the image was read from, which a PDF file takes as it is; empty for other pictures.
    QByteArray jpeg;
};

// Replaces the clip for the shapes that follow.
struct ClipShape {
    std::optional<PageRect> rect;
};

using PageShape = std::variant<TextShape, PolylineShape, RectShape, EllipseShape, ImageShape, ClipShape>;

struct RecordedPage {
    QSize size = a4Size;
    std::vector<PageShape> shapes;
};
