#pragma once

// What everything on a page is drawn on: it records the shapes of a RecordedPage.

#include "Util/PUtil/print/drawing/RecordedPage.h"

// Whom a page is recorded for; a command may draw differently on the screen.
enum class PlayMode { Print, Preview };

class CCanvas {
public:
    explicit CCanvas(QSize pageSize = a4Size);

    const RecordedPage& Page() const { return page; }
    RecordedPage TakePage() { return std::move(page); }
    // Room for about this many shapes, so that a page is recorded without moving its shapes as it grows.
    void ReserveShapes(std::size_t count) { page.shapes.reserve(count); }

    void SetFont(const PrintFont& font) { state.font = font; }
    const PrintFont& GetFont() const { return state.font; }
    void SetTextColor(QColor color) { state.textColor = color; }

    // Keep and bring back the font, text colour, offset, scale and clip.
    void Save();
    void Restore();
    void Translate(int dx, int dy);
    void Scale(double factor);
    void ClipTo(const PageRect& rect);

    // One run of text. Control characters are drawn as blanks.
    void DrawRun(QPoint topLeft, const QString& text);
    // Aligned and, as the format asks, wrapped and clipped text. Answers its height.
    int DrawText(const QString& text, const PageRect& rect, TextFormat format);

    void DrawLine(QPoint from, QPoint to, const Pen& pen = {});
    void DrawPolyline(std::vector<QPoint> points, const Pen& pen = {});
    // An invalid colour fills nothing.
    void DrawRect(const PageRect& rect, const Pen& pen = {}, QColor fill = {}, int cornerSize = 0);
    void FillRect(const PageRect& rect, QColor color);
    void DrawSides(const PageRect& rect, const BoxLines& lines, int penWidth = 0);
    void DrawEllipse(const PageRect& rect, const Pen& pen = {}, QColor fill = {});
    // Stretches the image over the rectangle. `jpeg`, when given, is the file that the image was decoded from as it stands.
    void DrawImage(const PageRect& rect, const QImage& image, const QByteArray& jpeg = {});

private:
    struct State {
        PrintFont font;
        QColor textColor = Qt::black;
        QPoint offset;
        double scale = 1;
        std::optional<PageRect> clip;
    };

    int Map(int length) const;
    QPoint Map(QPoint point) const;
    PageRect Map(const PageRect& rect) const;
    Pen Map(Pen pen) const;

    RecordedPage page;
    State state;
    SharedFont lastFont; // that of the last text, which the next one mostly shares
    std::vector<State> saved;
};
