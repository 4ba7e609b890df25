// The program's style: flat controls with thin outlines that light up under the mouse and with the focus.
// All colours come from the palette, so a colour scheme only has to set that.
#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

class CCoolControlsManager : public QProxyStyle {
    Q_OBJECT
public:
    CCoolControlsManager();

    QPalette standardPalette() const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents, const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* answer) const override;
    // Qt's own pictures, for the extension buttons of menu bars and tool bars and for maximising a window, read as PNG files by
    // name: to read a file of its own without a named format, Qt loads every image-format plugin and asks each whether the file is
    // its kind, which would cost the start some milliseconds. The same icons as Qt's, to the pixel. Each is read once, as every new
    // window asks for the pictures of its title bar. The title bars' close button is Fusion's at scale 1 and drawn anew at a larger scale.
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option, const QWidget* widget) const override;

private:
    QIcon QtStylePicture(const QString& name, std::initializer_list<int> sizes) const;
    void DrawScrollBar(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const;
    void DrawButtonLabel(const QStyleOption& option, QPainter& painter, const QWidget* widget) const;

    mutable QHash<QString, QIcon> qtPictures; ///< By name.
    mutable QIcon closeBox;                   ///< The title bars' close button, sharp at every scale.
};
