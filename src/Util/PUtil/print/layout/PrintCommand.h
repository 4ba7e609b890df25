#pragma once

// The pieces of output that the line printer records for a page. They can be moved until the page is played.

#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/print/layout/PageSettings.h"

class CPrintData;

class CPrintCommand {
public:
    // The extent of a command that has none, neutral in a minimum and a maximum.
    static constexpr int noTop = 30000, noBottom = -30000;

    virtual ~CPrintCommand() = default;
    virtual void Play(CCanvas& canvas, PlayMode mode) const = 0;
    virtual void MoveUp(int /*dy*/) {}
    virtual int GetTop() const { return noTop; }
    virtual int GetBottom() const { return noBottom; }
    virtual bool IsLineBreak() const { return false; }
    virtual bool IsBodyStart() const { return false; }
    virtual bool IsPlaceHolder() const { return false; }
};

// A command that draws in a rectangle, and moves with it.
class CPrintCommandEx : public CPrintCommand {
public:
    explicit CPrintCommandEx(const PageRect& rect = {}) : rect(rect) {}
    void MoveUp(int dy) override { rect = rect.Moved(0, -dy); }
    int GetTop() const override { return rect.top; }
    int GetBottom() const override { return rect.bottom; }

    PageRect rect;
};

// Text commands carry their font, so that it is right on whichever page they end up.
class CPCDrawText : public CPrintCommandEx {
public:
    CPCDrawText(QString text, const PageRect& rect, TextFormat format, SharedFont font);
    void Play(CCanvas& canvas, PlayMode mode) const override;

protected:
    virtual QString Text() const { return text; }

private:
    QString text;
    TextFormat format;
    SharedFont font;
};

// One page's piece of a text with the codes of CMLDC.
class CPCMLDrawText : public CPrintCommandEx {
public:
    CPCMLDrawText(QString text, const PageRect& rect, SharedFont font);
    void Play(CCanvas& canvas, PlayMode mode) const override;

private:
    QString text;
    SharedFont font;
};

enum class PageNumberStyle { Always = 0, NotOnSinglePage = 1 };

// A page number with the page count of its section, which is known only when the page is played.
class CPCPrintPageNum : public CPCDrawText {
public:
    CPCPrintPageNum(int page, const PageRect& rect, SharedFont font, const int* sectionTotal, PageNumberStyle style);

private:
    QString Text() const override;

    int page;
    const int* sectionTotal;
    PageNumberStyle style;
};

// A right-aligned text that its owner may fill in until the page is played.
class CPCStringRef : public CPCDrawText {
public:
    CPCStringRef(const PageRect& rect, SharedFont font, const QString* reference);

private:
    QString Text() const override { return *reference; }

    const QString* reference;
};

// Selects the font for commands that draw without one of their own.
class CPCFont : public CPrintCommand {
public:
    explicit CPCFont(SharedFont font) : font(std::move(font)) {}
    void Play(CCanvas& canvas, PlayMode) const override { canvas.SetFont(*font); }

private:
    SharedFont font;
};

// An image file, scaled down to fit. A file that cannot be read draws nothing.
class CPCPicture : public CPrintCommandEx {
public:
    CPCPicture(QString file, HorizontalAlign align, const PageRect& rect);
    void Play(CCanvas& canvas, PlayMode mode) const override;

private:
    QString file;
    HorizontalAlign align;
};

class CPCRect : public CPrintCommandEx {
public:
    CPCRect(const PageRect& rect, const BoxLines& lines) : CPrintCommandEx(rect), lines(lines) {}
    void Play(CCanvas& canvas, PlayMode) const override { canvas.DrawSides(rect, lines); }

private:
    BoxLines lines;
};

// A filled rectangle, or a rule when it has no height.
class CPCFillRect : public CPrintCommandEx {
public:
    CPCFillRect(const PageRect& rect, QColor color) : CPrintCommandEx(rect), color(color) {}
    void Play(CCanvas& canvas, PlayMode mode) const override;

private:
    QColor color;
};

// A page that a block draws itself.
class CPCBlkPage : public CPrintCommand {
public:
    CPCBlkPage(CPrintData& block, int page, int value) : block(block), page(page), value(value) {}
    void Play(CCanvas& canvas, PlayMode mode) const override;

private:
    CPrintData& block;
    int page, value;
};

// One page of an embedded object, which is known by an id or by a handle; the other is 0.
struct ObjectPart {
    int id = 0, handle = 0;
    PageRect area;
    int part = 0, offset = 0;
};

class CPCObject : public CPrintCommand {
public:
    CPCObject(CPrintData& drawer, const ObjectPart& part) : drawer(drawer), part(part) {}
    void Play(CCanvas& canvas, PlayMode mode) const override;

private:
    CPrintData& drawer;
    ObjectPart part;
};

// Shifts all that follows on the page, to make up for a printer's error.
class CSetPrintingOffSet : public CPrintCommand {
public:
    explicit CSetPrintingOffSet(QPoint offsetMm) : offsetMm(offsetMm) {}
    void Play(CCanvas& canvas, PlayMode mode) const override;

private:
    QPoint offsetMm;
};

// The test text with which the user measures that error.
class CCalibrRect : public CPrintCommand {
public:
    void Play(CCanvas& canvas, PlayMode mode) const override;
};

// The base of the markers, which hold a place in the page's flow and draw nothing.
class CPCControlObject : public CPrintCommand {
public:
    explicit CPCControlObject(int y = -1) : y(y) {}
    void Play(CCanvas&, PlayMode) const override {}
    void MoveUp(int dy) override { y -= dy; }

    int y;
};

// The start of lines that are kept on one page.
class CPCBlock : public CPCControlObject {
public:
    CPCBlock(int y, int lines) : CPCControlObject(y), remainingLines(lines) {}

    int remainingLines;
};

class CPCCtrlLineBreak : public CPCControlObject {
public:
    using CPCControlObject::CPCControlObject;
    bool IsLineBreak() const override { return true; }
};

class CPCCtrlBody : public CPCControlObject {
public:
    using CPCControlObject::CPCControlObject;
    bool IsBodyStart() const override { return true; }
};

// A marker that a report looks for after the layout, to learn where something landed.
class CPlaceHolderPrintCommand : public CPCControlObject {
public:
    bool IsPlaceHolder() const override { return true; }

    QString text;
};

// What runs along the top and the bottom of every page.
struct PageHeader {
    std::optional<QString> text; // the standard header and footer are drawn only with a text
    QString footerLeft, footerCenter;
    bool showPageNumber = true, showFooter = true;
    // Prints a header and a footer of its own: through the Alt operations when there is a settings record, else with the parameter.
    CPrintData* provider = nullptr;
    int parameter = 0;
    CPrintInfoStruct* settings = nullptr;
};

// The standard header and footer of one page.
class CPCHeader : public CPrintCommand {
public:
    // The geometry is the page's own, and may still change.
    CPCHeader(PageHeader header, int pageNumber, const PageGeometry& geometry);
    void Play(CCanvas& canvas, PlayMode mode) const override;

private:
    PageRect HeaderRect() const;
    void DrawFooter(CCanvas& canvas) const;

    PageHeader header;
    int pageNumber;
    const PageGeometry& geometry;
};
