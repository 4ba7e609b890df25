/*
 * Draws and measures the program's widgets as a proxy over Qt's Fusion style. The overrides at the
 * end choose by element or control, hand the flat look to the free drawing functions before them,
 * and pass the rest to Fusion. Those functions keep nothing between calls: state, rectangle and
 * palette arrive with each style option. Measuring and drawing share the constants below, so a
 * changed constant has to suit both sides. Only the icons are remembered, in mutable members that
 * are filled on first request.
 */
#include "Util/PUtil/controls/CoolControlsManager.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {

constexpr qreal cornerRadius = 3;
constexpr int controlPadding = 11; // added to the font's height in fields, buttons and combos
constexpr int buttonPadding = 22;
constexpr int narrowestButton = 84;
constexpr int pictureGap = 3;
constexpr int textInset = 3;
// The size that pixelMetric reports for check marks, radio buttons and icons, and also the upper
// limit in DrawIndicator.
constexpr int indicatorSize = 16;
constexpr int scrollBarWidth = 13;
// DrawGroup takes these off the box to place the title, and sizeFromContents adds them to the
// title's size to make room for it.
constexpr QMargins groupTitleMargins{13, 9, 13, 0};

bool Has(const QStyleOption& option, QStyle::StateFlag state)
{
    return option.state.testFlag(state);
}

bool IsHot(const QStyleOption& option)
{
    // A disabled control under the mouse must not light up, so the mouse alone is not enough.
    return Has(option, QStyle::State_MouseOver) && Has(option, QStyle::State_Enabled);
}

bool IsPressed(const QStyleOption& option)
{
    // Covers both a button held down and one that is checked. Unlike IsHot it does not ask for an
    // enabled control, so a disabled checked button keeps its tint.
    return Has(option, QStyle::State_Sunken) || Has(option, QStyle::State_On);
}

QColor Mix(QColor from, QColor to, int percent)
{
    // 0 percent gives the first colour, 100 the second; the division drops the fraction. From 192
    // to 31 at 55 percent: -161 * 55 / 100 is -88, which gives 104. Alpha is not carried over, so
    // the result is opaque.
    const auto part = [percent](int first, int second) { return first + (second - first) * percent / 100; };
    return {part(from.red(), to.red()), part(from.green(), to.green()), part(from.blue(), to.blue())};
}

QColor Accent(const QStyleOption& option)
{
    // The group is named here instead of taken from the palette's current one, so an enabled
    // control has the same accent in an inactive window.
    return option.palette.color(Has(option, QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled, QPalette::Highlight);
}

QColor Line(const QStyleOption& option)
{
    return option.palette.color(QPalette::Mid);
}

QColor FaintLine(const QStyleOption& option)
{
    return option.palette.color(QPalette::Midlight);
}

QColor Outline(const QStyleOption& option)
{
    // The order decides: a disabled control stays faint whatever else it reports, and the focus
    // wins over the mouse.
    if (!Has(option, QStyle::State_Enabled))
        return FaintLine(option);
    if (Has(option, QStyle::State_HasFocus))
        return Accent(option);
    return IsHot(option) ? Mix(Line(option), Accent(option), 55) : Line(option);
}

// Keeps the painter's state, and draws smooth lines meanwhile.
class Smooth {
public:
    explicit Smooth(QPainter& painter) : painter(painter)
    {
        // Saved before the hint is set, so that the destructor takes back the hint together with
        // each pen, brush, font or opacity set while the object lives. Objects may nest, as each
        // pairs one save() with one restore().
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
    }
    ~Smooth() { painter.restore(); }
    // A copy would call restore() a second time for a single save().
    Q_DISABLE_COPY_MOVE(Smooth)

private:
    QPainter& painter;
};

void DrawBox(QPainter& painter, QRectF rect, QColor fill, QColor outline, qreal radius = cornerRadius)
{
    const Smooth smooth(painter);
    painter.setPen(outline);
    painter.setBrush(fill);
    // The half pixel puts the one-pixel pen on pixel centres, so straight edges stay sharp despite
    // the smoothing: a box from 0 to 20 is stroked from 0.5 to 19.5 and fills the pixels 0 to 19
    // exactly.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void DrawStroke(QPainter& painter, QPointF origin, const QPolygonF& points, QColor color, qreal width)
{
    const Smooth smooth(painter);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The points are relative to the origin, so callers can give a mark's shape around (0, 0) and
    // pass the middle of its box.
    painter.drawPolyline(points.translated(origin));
}

void DrawChevron(QPainter& painter, QRectF rect, Qt::ArrowType direction, QColor color)
{
    // The shape below points down, and a positive angle turns clockwise on the screen: at 90
    // degrees the tip (0, 1.75) moves to (-1.75, 0), which points left. The size is fixed; the
    // rectangle only supplies the centre.
    const int degrees = direction == Qt::UpArrow ? 180 : direction == Qt::LeftArrow ? 90 : direction == Qt::RightArrow ? -90 : 0;
    DrawStroke(painter, rect.center(), QTransform().rotate(degrees).map(QPolygonF({{-3.5, -1.75}, {0, 1.75}, {3.5, -1.75}})), color, 1.3);
}

QColor MarkColor(const QStyleOption& option)
{
    return Mix(option.palette.color(QPalette::Text), option.palette.color(QPalette::Window), Has(option, QStyle::State_Enabled) ? 25 : 50);
}

QColor ButtonFill(const QStyleOption& option, QColor idle)
{
    // Tested before the mouse, as a pressed button is usually under it too and would otherwise get
    // the weaker tint.
    if (IsPressed(option))
        return Mix(idle, Accent(option), 20);
    return IsHot(option) ? Mix(idle, Accent(option), 9) : idle;
}

// The theme's pictures are dark, so a button with one keeps its light face.
bool IsFilled(const QStyleOption& option)
{
    // The cast gives null for an option of another kind, such as a tool button's, so only push
    // buttons can be filled. DrawButtonLabel asks the same question to choose the text colour;
    // face and text must agree.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    return button && button->features.testFlag(QStyleOptionButton::DefaultButton) && !button->features.testFlag(QStyleOptionButton::Flat) &&
           button->icon.isNull() && Has(option, QStyle::State_Enabled);
}

void DrawButton(const QStyleOption& option, QPainter& painter)
{
    if (!IsFilled(option)) {
        DrawBox(painter, option.rect, ButtonFill(option, option.palette.color(QPalette::Button)), Outline(option));
        return;
    }
    // Darkens towards black: an accent channel of 100 becomes 88 under the mouse and 75 when
    // pressed.
    const QColor fill = Mix(Accent(option), Qt::black, IsPressed(option) ? 25 : IsHot(option) ? 12 : 0);
    DrawBox(painter, option.rect, fill, fill);
    // The outline has the colour of the fill here, so it cannot show the focus as Outline does for
    // other buttons. A lighter ring two pixels further in does that, but only once the keyboard
    // has moved the focus.
    if (Has(option, QStyle::State_HasFocus) && Has(option, QStyle::State_KeyboardFocusChange))
        DrawBox(painter, option.rect.adjusted(2, 2, -2, -2), Qt::transparent, Mix(fill, Qt::white, 65), cornerRadius - 1);
}

void DrawFlatButton(const QStyleOption& option, QPainter& painter)
{
    // At rest a flat button paints no face, so whatever lies behind shows through. Its tint starts
    // from the window's colour, not the button's.
    const bool lit = IsHot(option) || IsPressed(option);
    DrawBox(painter, option.rect, lit ? ButtonFill(option, option.palette.color(QPalette::Window)) : Qt::transparent,
            Has(option, QStyle::State_HasFocus) ? Accent(option) : Qt::transparent);
}

QRectF DrawIndicator(const QStyleOption& option, QPainter& painter, qreal radius)
{
    // Never larger than the space given: an area of 20 x 14 gets a box of 14 x 14 in its middle.
    const int size = std::min({option.rect.width(), option.rect.height(), indicatorSize});
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {size, size}, option.rect);
    // A partly checked box gets the same accent face as a checked one; the callers tell them apart
    // by the mark that they draw on it.
    const bool marked = Has(option, QStyle::State_On) || Has(option, QStyle::State_NoChange);
    const QColor idle = Has(option, QStyle::State_Enabled) ? option.palette.color(QPalette::Dark) : Line(option);
    const QColor outline = marked || IsHot(option) ? Accent(option) : idle;
    DrawBox(painter, box, marked ? Accent(option) : option.palette.color(QPalette::Base), outline, radius);
    // Returned so that the callers centre their mark on the box itself and not on the option's
    // larger rectangle.
    return box;
}

void DrawCheckBox(const QStyleOption& option, QPainter& painter)
{
    const QPointF middle = DrawIndicator(option, painter, cornerRadius).center();
    // Tested first, so the dash wins should an option carry both flags.
    if (Has(option, QStyle::State_NoChange))
        DrawStroke(painter, middle, QPolygonF(QList<QPointF>{{-3.5, 0}, {3.5, 0}}), Qt::white, 1.7);
    else if (Has(option, QStyle::State_On))
        DrawStroke(painter, middle, QPolygonF(QList<QPointF>{{-3.6, 0.2}, {-1.1, 2.7}, {3.7, -2.6}}), Qt::white, 1.7);
}

void DrawRadioButton(const QStyleOption& option, QPainter& painter)
{
    constexpr qreal ring = 5;
    const QRectF circle = DrawIndicator(option, painter, indicatorSize / 2.0);
    // Leaves a white dot of 6 pixels in the full box of 16. The radius exceeds half of that, and
    // Qt limits it to the half, which makes the dot round.
    if (Has(option, QStyle::State_On))
        DrawBox(painter, circle.adjusted(ring, ring, -ring, -ring), Qt::white, Qt::white, ring);
}

void DrawField(const QStyleOption& option, QPainter& painter, const QWidget* widget)
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    // A line width of 0 means a field without a frame of its own. It is filled plainly, except
    // directly within a combo box: there DrawCombo has already painted the background, and a fill
    // would cover it.
    if (frame && frame->lineWidth > 0)
        DrawBox(painter, option.rect, option.palette.color(QPalette::Base), Outline(option));
    else if (!widget || !qobject_cast<const QComboBox*>(widget->parentWidget()))
        painter.fillRect(option.rect, option.palette.base());
}

void DrawCombo(const QStyleOptionComboBox& option, QPainter& painter, QRect arrow, const QWidget* widget)
{
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    const QWidget* field = combo ? combo->lineEdit() : nullptr;
    // An editable combo takes the background of its line edit, so a colour set on that field's
    // palette reaches the whole box. One without a field looks like a button.
    const QColor fill = field ? field->palette().color(QPalette::Base) : ButtonFill(option, option.palette.color(QPalette::Button));
    if (option.frame)
        DrawBox(painter, option.rect, fill, Outline(option));
    else
        painter.fillRect(option.rect, fill);
    DrawChevron(painter, arrow, Qt::DownArrow, MarkColor(option));
}

QFont BoldOf(QFont font)
{
    // Works on its own copy of the font. DrawGroup draws with the result and sizeFromContents
    // measures with it, as bold text is usually wider and would not fit a size taken from the
    // plain font.
    font.setBold(true);
    return font;
}

// A card with its title inside.
void DrawGroup(const QStyleOptionGroupBox& option, QPainter& painter)
{
    if (!option.features.testFlag(QStyleOptionFrame::Flat))
        DrawBox(painter, option.rect, Qt::transparent, FaintLine(option));
    // Here for the saved state more than for the smoothing: the bold font and the pen must not
    // leak into what is painted next.
    const Smooth restored(painter);
    painter.setFont(BoldOf(painter.font()));
    painter.setPen(option.palette.color(QPalette::WindowText));
    painter.drawText(option.rect - groupTitleMargins, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, option.text);
}

// Up for an ascending order, which Qt calls SortDown.
Qt::ArrowType SortArrow(const QStyleOption& option)
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(&option);
    // An option that is no header's, or has no sort indicator, falls to the upward arrow.
    return header && header->sortIndicator == QStyleOptionHeader::SortUp ? Qt::DownArrow : Qt::UpArrow;
}

void DrawHeaderSection(const QStyleOption& option, QPainter& painter)
{
    const QRect rect = option.rect;
    const QColor face = option.palette.color(QPalette::Window);
    painter.fillRect(rect, ButtonFill(option, face));
    // right() and bottom() are the last pixels inside a QRect, so both lines lie within the
    // section. The lower one comes second and runs unbroken through the corner.
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), FaintLine(option));
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, Line(option));
}

void DrawTab(const QStyleOption& option, QPainter& painter)
{
    constexpr int underline = 3;
    const QRect rect = option.rect;
    // The tint stops two rows above the bottom. In a tab with rows 0 to 29 it covers 0 to 27 and
    // the selection's bar 27 to 29; the bar is painted later and wins the shared row.
    if (IsHot(option))
        painter.fillRect(rect.adjusted(0, 0, 0, -2), Mix(option.palette.color(QPalette::Window), Accent(option), 9));
    if (Has(option, QStyle::State_Selected))
        painter.fillRect(rect.left(), rect.bottom() - underline + 1, rect.width(), underline, Accent(option));
}

void DrawProgress(const QStyleOptionProgressBar& option, QPainter& painter)
{
    constexpr int thickness = 6;
    constexpr int busyPeriodMs = 1600;
    const QRectF track(option.rect.left(), option.rect.center().y() - thickness / 2.0, option.rect.width(), thickness);
    DrawBox(painter, track, FaintLine(option), FaintLine(option));
    QRectF done = track;
    // An empty range, such as 0 to 0, is Qt's sign for a busy bar without a known end. The test
    // also keeps the division below from a zero divisor.
    if (option.maximum > option.minimum) {
        // A progress below the minimum, as after a reset, counts as none. The range is computed as
        // qreal, since the difference of two far apart ints could overflow. With 50 of 0 to 200, a
        // track of 400 pixels is filled for 100.
        done.setWidth(track.width() * qMax(0, option.progress - option.minimum) / (qreal(option.maximum) - option.minimum));
    } else {
        // The position comes from the clock alone, so no state is kept between paints and the
        // speed does not depend on how often the bar is repainted.
        const qreal phase = qreal(QDeadlineTimer::current().deadline() % busyPeriodMs) / busyPeriodMs;
        done.setWidth(track.width() / 4);
        // The block runs from just outside the left end to just outside the right one, cut to the
        // track. On 400 pixels it is 100 wide: it starts at -100, stands at 150 at half time, in
        // the middle, and leaves at 400.
        done = done.translated((phase * 5 - 1) * done.width(), 0) & track;
    }
    // Less than the bar's thickness has no room for the two rounded ends, so nothing is drawn yet.
    // On a track of 400 pixels that holds below 1.5 percent.
    if (done.width() >= thickness)
        DrawBox(painter, done, Accent(option), Accent(option));
}

// The close button of the program's own title bars (the navigation window's, a caption's). Fusion has it as one small picture of
// 11 x 13 pixels, which a screen at more than 100 % would blow up into a blur. At scale 1 this is that picture, to the pixel; at a
// larger scale the same frame and cross are drawn with the screen's own pixels.
class CloseBoxEngine final : public QIconEngine {
public:
    explicit CloseBoxEngine(QIcon fusions) : fusions(std::move(fusions)) {}

    QIconEngine* clone() const override { return new CloseBoxEngine(fusions); }
    QString key() const override { return QStringLiteral("VallkorCloseBox"); }
    // Both size queries answer with Fusion's sizes, so the sharper picture does not change the
    // space that a layout gives the icon.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return fusions.actualSize(size, mode, state); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return fusions.availableSizes(mode, state); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // A painter without a device has no ratio to ask for and counts as scale 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, Scaled(rect.size(), ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return fusions.pixmap(size, mode, state); }
    void virtual_hook(int id, void* data) override
    {
        // What the pointer refers to depends on the id, so the cast below is valid for this one
        // hook only.
        if (id != QIconEngine::ScaledPixmapHook) {
            QIconEngine::virtual_hook(id, data);
            return;
        }
        auto& argument = *static_cast<QIconEngine::ScaledPixmapArgument*>(data);
        const qreal ratio = argument.scale > 0 ? argument.scale : 1.0;
        // The size arrives in the screen's pixels and Scaled wants logical ones: 32 x 32 at scale
        // 2 is a box of 16 x 16. A scale of 0 or less is taken as 1, so the division is always
        // possible.
        argument.pixmap = Scaled((QSizeF(argument.size) / ratio).toSize(), ratio, argument.mode, argument.state);
    }

private:
    // The picture for a box of SIZE logical pixels on a screen of RATIO: the frame as large as Fusion's picture within the box, in the
    // middle of a picture of the whole box, as Qt gives a picture its ratio by how it fills the box that was asked for.
    QPixmap Scaled(const QSize& size, qreal ratio, QIcon::Mode mode, QIcon::State state) const
    {
        if (ratio <= 1.0)
            return fusions.pixmap(size, mode, state);
        // How large Fusion's picture would be within the box. If it has none, the result is a null
        // pixmap, and no painter is opened on an empty picture.
        const QSize logical = fusions.actualSize(size, mode, state);
        if (logical.isEmpty())
            return {};
        // Fusion's picture in its own pixels: a grey frame with cut corners around a cross three pixels wide.
        constexpr QSizeF drawn(11, 13);
        const QSizeF frame = QSizeF(logical) * ratio;
        // At least as large as the frame, so rounding cannot cut it. A box of 16 x 16 at ratio 2
        // gives a picture of 32 x 32 with a frame of 22 x 26 in it.
        QPixmap picture((QSizeF(size) * ratio).toSize().expandedTo(frame.toSize()));
        picture.fill(Qt::transparent);
        {
            // The block ends this painter before the picture is used and replaced below; Qt does
            // not allow assigning to a pixmap that is still being painted on.
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            // Rounded to whole pixels, so the margin adds no blur of its own. In the example the
            // frame starts at (5, 3). From the scaling on, coordinates count in the pixels of the
            // 11 x 13 picture.
            painter.translate(qRound((picture.width() - frame.width()) / 2), qRound((picture.height() - frame.height()) / 2));
            painter.scale(frame.width() / drawn.width(), frame.height() / drawn.height());
            const QColor ink(0x6A, 0x6A, 0x6A);
            painter.setPen(QPen(ink, 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(0.5, 1.5, 10, 10), 1.5, 1.5);
            painter.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(2.4, 3.4), QPointF(8.6, 9.6));
            painter.drawLine(QPointF(8.6, 3.4), QPointF(2.4, 9.6));
        }
        // Fusion's icon is asked for its own disabled or active look at scale 1, but this picture
        // was drawn by hand, so the style has to derive those looks from it.
        if (mode != QIcon::Normal && QApplication::style()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        // Has to come last: a painter on a picture with a ratio already counts in logical pixels,
        // and the scaling above would then apply twice.
        picture.setDevicePixelRatio(ratio);
        return picture;
    }

    QIcon fusions;
};

} // namespace

// The proxy makes itself known to the base style, so when Fusion composes a control and asks its
// proxy for a part or a measure, the request comes back to the overrides below.
CCoolControlsManager::CCoolControlsManager() : QProxyStyle("Fusion") {}

// One of Qt's pictures of the common style in each of its sizes, as Qt's style makes it from its files.
QIcon CCoolControlsManager::QtStylePicture(const QString& name, std::initializer_list<int> sizes) const
{
    // The name alone is the key, so a name has to be requested with the same sizes each time;
    // later sizes would be ignored. An icon without any readable picture is kept as well and not
    // tried again.
    if (const auto kept = qtPictures.constFind(name); kept != qtPictures.cend())
        return *kept;
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(QString(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(name).arg(size), "png");
        // Holds the reader to the named format, so it does not go looking among the others.
        reader.setAutoDetectImageFormat(false);
        // A size that cannot be read is left out, and the icon makes do with the rest.
        if (const QImage image = reader.read(); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    qtPictures.insert(name, icon);
    return icon;
}

QIcon CCoolControlsManager::standardIcon(StandardPixmap picture, const QStyleOption* option, const QWidget* widget) const
{
    switch (picture) {
    case SP_ToolBarHorizontalExtensionButton: {
        // Without an option there is no widget's direction to follow, so the application's is
        // used.
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        return QtStylePicture(rightToLeft ? QStringLiteral("toolbar-ext-h-rtl") : QStringLiteral("toolbar-ext-h"), {8, 16, 32});
    }
    case SP_ToolBarVerticalExtensionButton: return QtStylePicture(QStringLiteral("toolbar-ext-v"), {5, 10, 20});
    case SP_TitleBarMaxButton: return QtStylePicture(QStringLiteral("titlebar-max"), {16, 32, 48});
    case SP_TitleBarCloseButton:
        // Built once, from the option and widget of the first request, and shared by later ones.
        // The base class is called by name, as the virtual function would end up here again. The
        // icon owns the engine.
        if (closeBox.isNull())
            closeBox = QIcon(new CloseBoxEngine(QProxyStyle::standardIcon(picture, option, widget)));
        return closeBox;
    default: return QProxyStyle::standardIcon(picture, option, widget);
    }
}

QPalette CCoolControlsManager::standardPalette() const
{
    constexpr QRgb ink = 0x1F2933;
    constexpr QRgb greyInk = 0x8A949F;
    constexpr QRgb window = 0xF5F6F8;
    constexpr QRgb accent = 0x1F64AD;
    constexpr struct {
        QPalette::ColorRole role;
        QRgb enabled;
        QRgb disabled;
    } colors[] = {{QPalette::Window, window, window},
                  {QPalette::WindowText, ink, greyInk},
                  {QPalette::Base, 0xFFFFFF, window},
                  {QPalette::AlternateBase, 0xF7F9FB, window},
                  {QPalette::Text, ink, greyInk},
                  {QPalette::PlaceholderText, greyInk, greyInk},
                  {QPalette::Button, 0xFDFDFE, window},
                  {QPalette::ButtonText, ink, greyInk},
                  {QPalette::BrightText, 0xFFFFFF, 0xFFFFFF},
                  {QPalette::Light, 0xFFFFFF, 0xFFFFFF},
                  {QPalette::Midlight, 0xDDE1E6, 0xDDE1E6},
                  {QPalette::Mid, 0xC0C7CF, 0xC0C7CF},
                  {QPalette::Dark, 0x87919C, 0xC0C7CF},
                  {QPalette::Shadow, 0x59636E, 0x87919C},
                  {QPalette::Highlight, accent, 0xB4BCC5},
                  {QPalette::HighlightedText, 0xFFFFFF, 0xFFFFFF},
                  {QPalette::Link, accent, greyInk},
                  {QPalette::LinkVisited, 0x800080, greyInk},
                  {QPalette::ToolTipBase, 0xFFFFFF, 0xFFFFFF},
                  {QPalette::ToolTipText, ink, ink}};
    QPalette palette;
    for (const auto& [role, enabled, disabled] : colors) {
        // The short form sets the role for all groups, so an inactive window looks like an active
        // one. The disabled colour has to follow it, or it would be overwritten. QColor ignores
        // the alpha of a QRgb, so the six-digit values are opaque.
        palette.setColor(role, QColor(enabled));
        palette.setColor(QPalette::Disabled, role, QColor(disabled));
    }
    return palette;
}

void CCoolControlsManager::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand: return DrawButton(*option, *painter);
    // Tool buttons that rise only under the mouse, as in tool bars, are drawn flat; the others
    // look like push buttons.
    case PE_PanelButtonTool: return Has(*option, State_AutoRaise) ? DrawFlatButton(*option, *painter) : DrawButton(*option, *painter);
    case PE_PanelLineEdit: return DrawField(*option, *painter, widget);
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: return DrawCheckBox(*option, *painter);
    case PE_IndicatorRadioButton: return DrawRadioButton(*option, *painter);
    case PE_IndicatorArrowUp: return DrawChevron(*painter, option->rect, Qt::UpArrow, MarkColor(*option));
    case PE_IndicatorArrowDown: return DrawChevron(*painter, option->rect, Qt::DownArrow, MarkColor(*option));
    case PE_IndicatorArrowLeft: return DrawChevron(*painter, option->rect, Qt::LeftArrow, MarkColor(*option));
    case PE_IndicatorArrowRight: return DrawChevron(*painter, option->rect, Qt::RightArrow, MarkColor(*option));
    case PE_IndicatorHeaderArrow: return DrawChevron(*painter, option->rect, SortArrow(*option), MarkColor(*option));
    case PE_Frame: {
        // Only a frame around something that can take the focus shows focus and mouse; a merely
        // decorative one stays faint. Both have square corners.
        const bool takesFocus = widget && widget->focusPolicy() != Qt::NoFocus;
        return DrawBox(*painter, option->rect, Qt::transparent, takesFocus ? Outline(*option) : FaintLine(*option), 0);
    }
    case PE_FrameGroupBox: return DrawBox(*painter, option->rect, Qt::transparent, FaintLine(*option));
    case PE_FrameTabWidget:
        // Not a box around the page but a single line across it, one pixel below the upper edge.
        return painter->fillRect(QRect(option->rect.topLeft() + QPoint(0, 1), QSize(option->rect.width(), 1)), Line(*option));
    case PE_FrameFocusRect:
        // Only after the focus was moved by keyboard. Push buttons are left out because DrawButton
        // and DrawFlatButton show the focus themselves.
        if (Has(*option, State_KeyboardFocusChange) && !qobject_cast<const QPushButton*>(widget))
            DrawBox(*painter, option->rect, Qt::transparent, Mix(Accent(*option), Qt::white, 45), cornerRadius - 1);
        return;
    // Deliberately empty: passing these on would bring back Fusion's frames.
    case PE_FrameDefaultButton:
    case PE_FrameStatusBarItem: return;
    default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void CCoolControlsManager::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // Each cast gives null if the option is of another kind, so the branches below test the
    // pointer along with the element.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    const auto* progress = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // Caught here, before the panel is asked for: drawPrimitive sends a command button's panel to
    // DrawButton, which would give it a face and an outline.
    if (element == CE_PushButtonBevel && button && button->features.testFlag(QStyleOptionButton::Flat))
        return DrawFlatButton(*option, *painter);
    if (element == CE_PushButtonLabel && button)
        return DrawButtonLabel(*option, *painter, widget);
    if (element == CE_HeaderSection || element == CE_HeaderEmptyArea)
        return DrawHeaderSection(*option, *painter);
    // Tabs on the other sides or of another shape are left to Fusion, as DrawTab puts its bar at
    // the bottom edge.
    if (element == CE_TabBarTabShape && tab && tab->shape == QTabBar::RoundedNorth)
        return DrawTab(*option, *painter);
    if (element == CE_ToolBar) {
        painter->fillRect(option->rect, option->palette.window());
        return painter->fillRect(option->rect.left(), option->rect.bottom(), option->rect.width(), 1, FaintLine(*option));
    }
    // DrawProgress paints the track together with the filled part, so a separate groove would only
    // lie beneath it.
    if (element == CE_ProgressBarGroove)
        return;
    if (element == CE_ProgressBarContents && progress) {
        // The base style keeps a busy bar repainting, so it is run too, unseen.
        const Smooth unseen(*painter);
        DrawProgress(*progress, *painter);
        // Set after the visible bar is drawn, as it would hide that too; the guard above brings
        // the opacity back.
        painter->setOpacity(0);
        return QProxyStyle::drawControl(element, option, painter, widget);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CCoolControlsManager::DrawButtonLabel(const QStyleOption& option, QPainter& painter, const QWidget* widget) const
{
    // The cast is unchecked, so the caller has to make sure of the option's type, as drawControl
    // does. The changes go into a copy and leave the caller's option alone.
    QStyleOptionButton label = static_cast<const QStyleOptionButton&>(option);
    // The accent face needs the light text that belongs to it.
    if (IsFilled(label))
        label.palette.setColor(QPalette::ButtonText, label.palette.color(QPalette::HighlightedText));
    // The space sets the text apart from the picture. sizeFromContents allows for it with
    // pictureGap.
    if (!label.icon.isNull() && !label.text.isEmpty())
        label.text.prepend(u' ');
    // Calls the base class by name; the override would lead straight back here.
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, &painter, widget);
}

void CCoolControlsManager::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const
{
    // A group box with a check box in its title goes to Fusion, since DrawGroup paints only the
    // outline and the text.
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option); combo && control == CC_ComboBox)
        DrawCombo(*combo, *painter, subControlRect(control, option, SC_ComboBoxArrow, widget), widget);
    else if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
             group && !(group->subControls & SC_GroupBoxCheckBox))
        DrawGroup(*group, *painter);
    else if (control == CC_ScrollBar)
        DrawScrollBar(*option, *painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void CCoolControlsManager::DrawScrollBar(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const
{
    constexpr int inset = 3;
    // The layout is not overridden, so the parts are painted where the base style places them,
    // which is also where it looks for clicks.
    const auto part = [&](SubControl which) { return subControlRect(CC_ScrollBar, &option, which, widget); };
    const bool horizontal = Has(option, State_Horizontal);
    // The bar darkens as a whole, whichever of its parts the mouse is on.
    const QColor color = IsHot(option) || Has(option, State_Sunken) ? option.palette.color(QPalette::Dark) : Line(option);
    painter.fillRect(option.rect, option.palette.window());
    DrawChevron(painter, part(SC_ScrollBarSubLine), horizontal ? Qt::LeftArrow : Qt::UpArrow, color);
    DrawChevron(painter, part(SC_ScrollBarAddLine), horizontal ? Qt::RightArrow : Qt::DownArrow, color);
    // A disabled bar shows no slider. The inset is taken across the bar only: of 13 pixels 7
    // remain, while the length stays as laid out.
    if (Has(option, State_Enabled))
        DrawBox(painter, part(SC_ScrollBarSlider) - (horizontal ? QMargins(0, inset, 0, inset) : QMargins(inset, 0, inset, 0)), color,
                color);
}

QSize CCoolControlsManager::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                             const QWidget* widget) const
{
    const QSize usual = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // A font 15 pixels high gives controls of 26. Without an option there is no font to measure,
    // and the height is 0.
    const int lineHeight = option ? option->fontMetrics.height() + controlPadding : 0;
    switch (type) {
    case CT_PushButton: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const int height = qMax(lineHeight, contents.height() + 2 * textInset);
        // A button with only a picture is at least as wide as it is high: contents of 16 x 16 with
        // that font give 26 x 26, not the 84 of a button with text.
        if (button && button->text.isEmpty() && !button->icon.isNull())
            return {qMax(height, contents.width() + textInset), height};
        // Contents 90 wide give 112, or 115 with a picture; short texts end at the minimum, so the
        // buttons of a dialog tend to line up.
        return {qMax(narrowestButton, contents.width() + buttonPadding + (button && !button->icon.isNull() ? pictureGap : 0)), height};
    }
    case CT_LineEdit:
    case CT_SpinBox:
    // The added width makes up for what subElementRect takes from both ends of a framed line edit.
    // The height follows from the font alone.
    case CT_ComboBox: return {usual.width() + 2 * textInset, lineHeight};
    case CT_GroupBox: {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Measured with the same bold font and mnemonic flag that DrawGroup uses, so a title wider
        // than the contents still fits.
        const QSize title = group && widget ? QFontMetrics(BoldOf(widget->font())).size(Qt::TextShowMnemonic, group->text) : QSize();
        return usual.expandedTo(title.grownBy(groupTitleMargins));
    }
    case CT_TabBarTab: return usual + QSize(2 * textInset, 2 * textInset);
    // Only a minimum height, 20 pixels for a font of 15; the width and taller rows stay as they
    // are.
    case CT_ItemViewItem: return usual.expandedTo({0, lineHeight - 2 * textInset});
    default: return usual;
    }
}

QRect CCoolControlsManager::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect usual = QProxyStyle::subElementRect(element, option, widget);
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // A field without a frame, such as an editor within another control, keeps its full width.
    return element == SE_LineEditContents && frame && frame->lineWidth > 0 ? usual.adjusted(textInset, 0, -textInset, 0) : usual;
}

int CCoolControlsManager::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_ListViewIconSize:
    case PM_ButtonIconSize: return indicatorSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return 2 * textInset;
    case PM_HeaderMargin: return textInset;
    case PM_ScrollBarExtent: return scrollBarWidth;
    // Tabs do not shift when selected; the bar that DrawTab paints marks the current one.
    case PM_TabBarTabShiftVertical: return 0;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int CCoolControlsManager::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* answer) const
{
    switch (hint) {
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    // Single-click activation is switched off along with the hints above, so a click selects an
    // item without activating it.
    case SH_ItemView_ActivateItemOnSingleClick: return 0;
    // The hint can only return an int. An opaque colour has its top bit set and comes out
    // negative, but the bits are the same when read back as a QRgb.
    case SH_Table_GridLineColor: return static_cast<int>((option ? FaintLine(*option) : QColor(Qt::lightGray)).rgba());
    default: return QProxyStyle::styleHint(hint, option, widget, answer);
    }
}
