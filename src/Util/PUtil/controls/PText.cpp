#include "Util/PUtil/controls/PText.h"

#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/values/Markup.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Prompt.h"

#include <QKeyEvent>
#include <QStyle>

namespace {

constexpr int measuringWidth = 1024;
constexpr int infoPadding = 9;
constexpr QColor infoBack{0xE8, 0xF1, 0xFA};
constexpr QColor infoText{0x1F, 0x2D, 0x3D};

bool RemoveDirective(QString& text, QStringView directive)
{
    const bool found = text.startsWith(directive, Qt::CaseInsensitive);
    if (found)
        text.remove(0, directive.size());
    return found;
}

} // namespace

CPText::CPText(const QString& text, MarkupOptions options, QWidget* parent) : QLabel(parent), options(options)
{
    connect(this, &QLabel::linkActivated, this, [this](const QString& index) { RunTextAction(actions.value(index.toInt()), *this); });
    connect(this, &QLabel::linkHovered, this, [this](const QString& index) {
        setToolTip(index.isEmpty() ? QString() : actions.value(index.toInt()).text.section(u'\n', 1));
    });
    SetText(text);
}

void CPText::SetText(const QString& text)
{
    markup = text;
    links.clear();
    if (RemoveDirective(markup, u"#SUBINFO") || RemoveDirective(markup, u"#INFO"))
        MakeInfoBox();
    RemoveDirective(markup, u"#NCINFO");
    Render();
}

void CPText::Render()
{
    const bool hadLinks = !std::exchange(actions, {}).isEmpty();
    if (HasMarkup(markup)) {
        const CPDrawText formatted = Formatted();
        actions = formatted.GetActions();
        setTextFormat(Qt::RichText);
        setText(formatted.ToHtml());
    } else {
        setTextFormat(Qt::PlainText);
        setText(markup);
    }
    if (!actions.isEmpty())
        setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    else if (hadLinks)
        setTextInteractionFlags(Qt::NoTextInteraction);
}

CPDrawText CPText::Formatted() const
{
    CPDrawText formatted(markup, font(), options);
    for (const auto& [link, state] : links.asKeyValueRange()) {
        if (state.text && state.markup && state.shown)
            formatted.SetActionMarkup(link, *state.text);
        else if (state.text || !state.shown)
            formatted.SetActionText(link, state.shown ? *state.text : QString());
        if (!state.enabled)
            formatted.DisableAction(link);
    }
    return formatted;
}

QString CPText::GetLinkText(int link) const
{
    return links.value(link).text.value_or(actions.value(link).text.section(u'\n', 0, 0));
}

void CPText::SetLinkText(QStringView text, int link)
{
    // A text that opens with a style replaces the link's styles too; any other keeps those of the link as it stands.
    QString plain = text.toString();
    const bool markup = plain.startsWith(u'{');
    if (!markup)
        StripMarkup(plain);
    links[link].text = plain;
    links[link].markup = markup;
    Render();
}

void CPText::EnableLink(int link, bool enable)
{
    links[link].enabled = enable;
    Render();
}

void CPText::ShowLink(int link, bool show)
{
    links[link].shown = show;
    Render();
}

QSize CPText::MeasureText() const
{
    return Formatted().Measure(measuringWidth);
}

void CPText::MakeInfoBox()
{
    QPalette colors;
    colors.setColor(QPalette::Window, infoBack);
    colors.setColor(QPalette::WindowText, infoText);
    setPalette(colors);
    setAutoFillBackground(true);
    setMargin(infoPadding);
}

CPText::MeasureInputs CPText::CurrentMeasureInputs() const
{
    return {.text = text(),
            .font = font(),
            .contents = contentsMargins(),
            .minimum = minimumSize(),
            .maximumWidth = maximumWidth(),
            .frame = frameWidth(),
            .margin = margin(),
            .indent = indent(),
            .alignment = int(alignment()),
            .format = textFormat(),
            .direction = layoutDirection(),
            .dpi = logicalDpiY(),
            .wordWrap = wordWrap(),
            .buddy = buddy() != nullptr,
            .pixmap = !pixmap().isNull()};
}

int CPText::heightForWidth(int width) const
{
    FollowHeightInputs(CurrentMeasureInputs());
    // A wrapped text breaks its lines where the next word no longer fits, so at any width between the widest of its lines and the
    // width that it was laid out at, it breaks at the same places: a layout settling at a width and at that width less a scroll bar
    // measures the text once where it has room to spare. The room is kept clear of the overhang of a last glyph, which the breaking
    // weighs only near the edge.
    const int room = std::max(width, heightInputs.minimum.width());
    for (const KeptHeight& kept : heights)
        if (kept.kept && (kept.width == width || (room <= kept.room && room >= kept.reach)))
            return kept.height;
    if (width >= 0 && IsPlainWrapped())
        return MeasurePlainWrapped(width).height();
    const int height = QLabel::heightForWidth(width);
    Keep({.width = width, .height = height, .kept = true});
    return height;
}

void CPText::FollowHeightInputs(MeasureInputs inputs) const
{
    if (inputs != heightInputs) {
        heightInputs = std::move(inputs);
        heights = {};
    }
}

void CPText::Keep(const KeptHeight& height) const
{
    heights[std::exchange(nextHeight, (nextHeight + 1) % keptHeights)] = height;
}

QSize CPText::MeasurePlainWrapped(int width) const
{
    KeptHeight measured{.width = width, .room = std::max(width, heightInputs.minimum.width()), .kept = true};
    const QSize size = PlainSizeForWidth(width, heightInputs, &measured.reach);
    measured.height = size.height();
    measured.reach += 1 + std::max(0, -fontMetrics().minRightBearing());
    Keep(measured);
    return size;
}

// Measured as QLabel measures a plain text that has no text control of its own.
bool CPText::IsPlainWrapped() const
{
    return heightInputs.wordWrap && heightInputs.format == Qt::PlainText && !heightInputs.pixmap && !heightInputs.text.isEmpty() &&
           !heightInputs.text.contains(u'&') && focusPolicy() == Qt::NoFocus &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable));
}

std::optional<CPText::Hints> CPText::PlainHints() const
{
    ensurePolished();
    if (textFormat() != Qt::PlainText || text().isEmpty() || text().contains(u'&') || !pixmap().isNull())
        return std::nullopt;
    MeasureInputs inputs = CurrentMeasureInputs();
    if (hintInputs == inputs)
        return hints;
    // QLabel measures its text at a width of its own choosing, at the widest and at none: a line that does not wrap is the same at
    // each, and a wrapped text with a minimum width is measured at that width for the first and the last.
    constexpr int widest = QWIDGETSIZE_MAX;
    if (!inputs.wordWrap) {
        const QSize line = PlainSizeForWidth(-1, inputs);
        hints = {line, line};
    } else {
        const QSize free = PlainSizeForWidth(-1, inputs);
        const QSize narrowest = inputs.minimum.width() > 0 ? free : PlainSizeForWidth(0, inputs);
        // The widest measure is also the height at every width that holds the text's lines as they break there.
        FollowHeightInputs(inputs);
        const QSize wide = IsPlainWrapped() ? MeasurePlainWrapped(widest) : PlainSizeForWidth(widest, inputs);
        hints = {free, {narrowest.width(), qMin(wide.height(), free.height())}};
    }
    hintInputs = std::move(inputs);
    return hints;
}

// As QLabel measures a text label at a width, of which -1 lets a wrapped text find its own.
QSize CPText::PlainSizeForWidth(int width, const MeasureInputs& inputs, int* reach) const
{
    if (inputs.minimum.width() > 0)
        width = qMax(width, inputs.minimum.width());
    const QFontMetrics metrics = fontMetrics();
    const int textFlags = Qt::TextExpandTabs | (inputs.wordWrap ? Qt::TextWordWrap : 0);
    const Qt::Alignment align = QStyle::visualAlignment(inputs.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
                                                        Qt::Alignment(inputs.alignment | textFlags));
    int extraWidth = 2 * inputs.margin;
    int extraHeight = extraWidth;
    int indentation = inputs.indent;
    if (indentation < 0 && inputs.frame)
        indentation = metrics.horizontalAdvance(u'x') - 2 * inputs.margin;
    if (indentation > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            extraWidth += indentation;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            extraHeight += indentation;
    }
    const QSize margins(inputs.contents.left() + inputs.contents.right(), inputs.contents.top() + inputs.contents.bottom());
    const int flags = int(align & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    constexpr int roomy = 2000;
    constexpr int lineChars = 80;
    const bool findsWidth = width < 0 && inputs.wordWrap;
    if (findsWidth)
        width = qMin(metrics.averageCharWidth() * lineChars, inputs.maximumWidth);
    else if (width < 0)
        width = roomy;
    width -= extraWidth + margins.width();
    QRect bounds = metrics.boundingRect(0, 0, width, roomy, flags, inputs.text);
    // A short text is tried narrower, for a better proportion.
    if (findsWidth && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2)
        bounds = metrics.boundingRect(0, 0, width / 2, roomy, flags, inputs.text);
    if (findsWidth && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4)
        bounds = metrics.boundingRect(0, 0, width / 4, roomy, flags, inputs.text);
    if (reach)
        *reach = bounds.width() + extraWidth + margins.width();
    return (QSize(bounds.width() + extraWidth, bounds.height() + extraHeight) + margins).expandedTo(inputs.minimum);
}

QSize CPText::sizeHint() const
{
    const std::optional<Hints> plain = PlainHints();
    return plain ? plain->size : QLabel::sizeHint();
}

QSize CPText::minimumSizeHint() const
{
    const std::optional<Hints> plain = PlainHints();
    return plain ? plain->least : QLabel::minimumSizeHint();
}

void CPText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && textFormat() == Qt::RichText)
        Render();
}

CPStaticDots::CPStaticDots(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    SetText(text);
}

void CPStaticDots::SetText(const QString& text)
{
    fullText = text;
    if (keptToText)
        updateGeometry();
    // Before its first resize event the label has no width of its own, and that event shortens the text to its width.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        setText(fullText);
        setToolTip({});
    } else {
        Shorten();
    }
}

void CPStaticDots::KeepToTextWidth()
{
    keptToText = true;
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    updateGeometry();
}

// Shorten() keeps a text whose bounds are narrower than the contents.
int CPStaticDots::WidthFor(const QString& shown) const
{
    const QMargins margins = contentsMargins();
    return fontMetrics().boundingRect(shown).width() + 1 + margins.left() + margins.right() + 2 * margin();
}

QSize CPStaticDots::sizeHint() const
{
    return keptToText ? QSize(WidthFor(fullText), QLabel::sizeHint().height()) : QLabel::sizeHint();
}

QSize CPStaticDots::minimumSizeHint() const
{
    return keptToText ? QSize(WidthFor(QStringLiteral(" ...")), QLabel::minimumSizeHint().height()) : QLabel::minimumSizeHint();
}

void CPStaticDots::Shorten()
{
    const auto fits = [this](const QString& shown) { return fontMetrics().boundingRect(shown).width() < contentsRect().width(); };
    QString shown = fullText;
    for (qsizetype length = fullText.size() - 1; length >= 0 && !fits(shown); --length)
        shown = fullText.first(length) + " ...";
    setText(shown);
    setToolTip(shown == fullText ? QString() : fullText);
}

void CPStaticDots::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Shorten();
}

CStaticLink::CStaticLink(const QString& text, QString target, QWidget* parent) : QLabel(text, parent), target(std::move(target))
{
    QFont underlined;
    underlined.setUnderline(true);
    setFont(underlined);
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::Link);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool CStaticLink::OpenLink()
{
    const QString address = target.isEmpty() ? text() : target;
    if (address.isEmpty())
        return false;
    const bool opened = ShellOpen(address);
    if (opened)
        setForegroundRole(QPalette::LinkVisited);
    else
        Beep();
    return opened;
}

void CStaticLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OpenLink();
}

void CStaticLink::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OpenLink();
    else
        QLabel::keyPressEvent(event);
}

namespace ui {

WidgetItem<CPStaticDots> Dots(int id, QStringView text)
{
    WidgetItem<CPStaticDots> dots(id, new CPStaticDots(text.toString()));
    dots.grows = Qt::Horizontal;
    return dots;
}

WidgetItem<CPStaticDots> TextDots(int id, QStringView text)
{
    WidgetItem<CPStaticDots> dots(id, new CPStaticDots(text.toString()));
    dots.Get().KeepToTextWidth();
    return dots;
}

WidgetItem<CStaticLink> Link(QStringView text, QStringView target)
{
    return {NoCtrlId, new CStaticLink(text.toString(), target.toString())};
}

} // namespace ui
