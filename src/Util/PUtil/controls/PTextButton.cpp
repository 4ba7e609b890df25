/*
 * Draws a button as a line of link text and carries out what a click on it stands for. The click
 * reaches RunAction, which either folds the attached area or hands the action to RunTextAction,
 * where its kind picks a help topic, a link or a command queued for the host. Painting starts from
 * the action's colour or the palette's link colour and swaps it while the mouse is over the
 * button. Without the fixed background, the result is then checked against the window colour.
 */
#include "Util/PUtil/controls/PTextButton.h"

#include "Util/PUtil/controls/PArea.h"

#include "Util/PUtil/files/HelpTopic.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Prompt.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimer>

namespace {

constexpr QMargins focusMargins{2, 2, 2, 2};
constexpr QChar escapedColon{1};
// Compared with the sum of the differences in red, green and blue, which runs from 0 to 765.
constexpr int leastContrast = 200;
constexpr QColor fixedBackgroundColor{255, 255, 224};

constexpr std::pair<QColor, QColor> hoveredColors[] = {
    {{0, 0, 192}, {128, 0, 192}},       {{0, 164, 0}, {0, 225, 0}},       {{255, 255, 255}, {128, 128, 128}},
    {{255, 255, 128}, {255, 255, 192}}, {{255, 0, 0}, {255, 192, 192}},   {{0, 255, 0}, {128, 255, 128}},
    {{0, 0, 255}, {128, 0, 192}},       {{255, 0, 255}, {255, 128, 255}}, {{0, 255, 255}, {255, 192, 192}},
    {{0, 0, 0}, {192, 192, 192}},       {{64, 64, 64}, {192, 192, 192}},  {{0, 80, 0}, {128, 255, 128}},
    {{96, 0, 96}, {255, 0, 255}}};

// A target cannot hold a colon, so it is escaped, or the scheme written as "<https>".
void OpenLinkTarget(QString target)
{
    target.replace(escapedColon, u':');
    QString address = target;
    // The bracket is replaced before the leading "<" is removed, since removing that first would
    // shift the index: in "<https>" the ">" at 6 becomes "://", and then the first character goes.
    if (const qsizetype close = address.indexOf(u'>'); address.startsWith(u'<') && close > 0)
        address.replace(close, 1, "://").remove(0, 1);
    if (!ShellOpen(address))
        WarningBox(QStringLiteral("Kan inte gå till '%1'").arg(target));
}

} // namespace

void RunTextAction(const CTextAction& action, QWidget& anchor)
{
    switch (action.kind) {
    case CTextAction::Kind::None: break;
    case CTextAction::Kind::Help: ShowHelpTopic(action.target); break;
    case CTextAction::Kind::Link: OpenLinkTarget(action.target); break;
    case CTextAction::Kind::Command:
        // The command runs from the event loop, after the click has been handled. The anchor is
        // the timer's context, so the call is dropped if the anchor is destroyed first and the
        // captured reference is not used after that. A target that is not a number gives 0.
        QTimer::singleShot(0, &anchor, [&anchor, argument = action.target.toInt()] {
            CommitFocusedCtrl();
            if (CtrlHost* host = HostOf(anchor))
                host->OnTextButtonCommand(CtrlIdOf(anchor), argument);
        });
        break;
    }
}

QColor HoveredLinkColor(QColor color)
{
    // Only an exact match counts: (0, 0, 192) turns into (128, 0, 192), while (0, 0, 193) is
    // merely darkened.
    const auto* found = std::ranges::find(hoveredColors, color, &std::pair<QColor, QColor>::first);
    return found == std::end(hoveredColors) ? color.darker() : found->second;
}

QColor ReadableOn(QColor color, QColor background)
{
    const int contrast =
        qAbs(color.red() - background.red()) + qAbs(color.green() - background.green()) + qAbs(color.blue() - background.blue());
    // On white, (255, 255, 128) differs by 127 and becomes (0, 0, 127); (255, 255, 0) differs by
    // 255 and stays.
    return contrast < leastContrast ? QColor(255 - color.red(), 255 - color.green(), 255 - color.blue()) : color;
}

CPTextButton::CPTextButton(CTextAction action, QWidget* parent)
    : QAbstractButton(parent), CPCtrl(static_cast<QWidget&>(*this)), action(std::move(action))
{
    // The parameter has the member's name and has been moved from, so the member must be reached
    // through this.
    setFont(this->action.font);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint as the mouse enters and leaves, which paintEvent relies on for the hovered
    // look.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    SetText(this->action.text);
    connect(this, &QAbstractButton::clicked, this, &CPTextButton::RunAction);
}

void CPTextButton::SetText(const QString& caption)
{
    // Everything after the first line break goes to the tooltip: "A\nB\nC" gives the caption "A"
    // and the tooltip "B\nC". A caption of one line clears the tooltip.
    setText(caption.section(u'\n', 0, 0));
    setToolTip(caption.section(u'\n', 1));
}

void CPTextButton::RunAction()
{
    // The pointer turns null when the area is destroyed; the command "0" then goes to the host
    // like any other.
    if (area && action.kind == CTextAction::Kind::Command && action.target == u"0")
        return ShowArea(!area->IsExpanded());
    RunTextAction(action, *this);
}

void CPTextButton::ShowArea(bool open)
{
    area->SetExpanded(open);
    if (!open)
        return;
    // Only the nearest enclosing scroll area is moved.
    for (QWidget* parent = area->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            scroll->ensureWidgetVisible(area, 0, 0);
            break;
        }
}

void CPTextButton::SetFixedBackground(bool fixed)
{
    fixedBackground = fixed;
    update();
}

QSize CPTextButton::sizeHint() const
{
    // Adds the same margins that paintEvent takes off, 4 pixels in each direction, so the text
    // gets the size it was measured for.
    return CPDrawText(text(), font()).Measure(-1, 0).grownBy(focusMargins);
}

void CPTextButton::paintEvent(QPaintEvent*)
{
    const bool hot = underMouse() && isEnabled();
    QFont shownFont = font();
    if (action.underlineWhenHot)
        shownFont.setUnderline(hot);
    const QColor color = action.color.isValid() ? action.color : palette().color(QPalette::Link);
    const QColor hotColor = hot ? HoveredLinkColor(color) : color;
    // The check follows the hover swap because the hovered colour can be the one that is too
    // faint: (255, 0, 0) turns into (255, 192, 192), which differs from white by 126 and is shown
    // as (0, 63, 63).
    const QColor shownColor = fixedBackground ? hotColor : ReadableOn(hotColor, palette().color(QPalette::Window));

    QStylePainter painter(this);
    if (fixedBackground)
        painter.fillRect(rect(), fixedBackgroundColor);
    painter.setPen(isEnabled() ? shownColor : palette().color(QPalette::WindowText));
    CPDrawText(text(), shownFont).DrawFormatted(painter, rect() - focusMargins, Qt::AlignVCenter);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void CPTextButton::keyPressEvent(QKeyEvent* event)
{
    // Alt must be the only modifier; with others held, the arrows go to the base class.
    const bool alt = event->modifiers() == Qt::AltModifier;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else if (area && alt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
        ShowArea(event->key() == Qt::Key_Down);
    else
        QAbstractButton::keyPressEvent(event);
}

void CPTextButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    NotifyFocusChange(*event);
}

namespace ui {

WidgetItem<CPTextButton> TextButton(int id, QStringView text, std::function<void()> onClick)
{
    // With a function the kind is None, so RunAction does nothing and only the connection below
    // acts on the click.
    auto* button = new CPTextButton(
        {.kind = onClick ? CTextAction::Kind::None : CTextAction::Kind::Command, .text = text.toString(), .underlineWhenHot = true});
    if (onClick) {
        const auto run = [onClick = std::move(onClick)] {
            CommitFocusedCtrl();
            onClick();
        };
        // Queued, so the function runs after the click has been handled, and not at all if the
        // button is destroyed before that.
        QObject::connect(button, &QAbstractButton::clicked, button, run, Qt::QueuedConnection);
    }
    return {id, button};
}

} // namespace ui
