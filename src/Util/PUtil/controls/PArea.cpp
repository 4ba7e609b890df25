/*
 * Builds a foldable frame from a caption button above a body widget. Clicks, Alt+Up, Alt+Down and
 * program calls all end in SetExpanded, which shows or hides the body, moves the alternative
 * widgets and then emits Toggled. The two alternatives swap their layout slots on each fold, with
 * movingIsUpper remembering which slot the moving one has.
 */
#include "Util/PUtil/controls/PArea.h"

#include "Util/PUtil/controls/CtrlHost.h"
#include "Util/PUtil/controls/PDrawText.h"
#include "Util/PUtil/values/Markup.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QToolButton>

namespace {

constexpr QMargins framedMargins{4, 4, 4, 4};
constexpr QSize foldMarkSize{10, 10};

void Replace(QWidget& leaving, QWidget& coming)
{
    // replaceWidget() hands back the old layout item, which the caller must delete; the leaving
    // widget itself survives. That widget needs a parent with a layout that holds it.
    delete leaving.parentWidget()->layout()->replaceWidget(&leaving, &coming);
}

// The caption: Alt+Up folds the area, Alt+Down unfolds it.
class FoldButton : public QToolButton {
public:
    explicit FoldButton(CPArea& area) : QToolButton(&area), area(area) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool alt = event->modifiers() == Qt::AltModifier;
        if (alt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
            area.SetExpanded(event->key() == Qt::Key_Down);
        else
            QToolButton::keyPressEvent(event);
    }

private:
    CPArea& area;
};

} // namespace

CPArea::CPArea(Kind kind, QWidget* parent) : QFrame(parent), kind(kind), caption(new FoldButton(*this)), body(new QWidget(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kind == Kind::Framed ? framedMargins : QMargins());
    column->setSpacing(0);
    column->addWidget(caption);
    column->addWidget(body);
    setFrameShape(kind == Kind::Framed ? StyledPanel : NoFrame);

    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAutoRaise(true);
    caption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    caption->setIconSize(foldMarkSize);
    caption->setArrowType(Qt::DownArrow);
    caption->setVisible(kind == Kind::Framed);
    connect(caption, &QToolButton::clicked, this, [this] { SetExpanded(!expanded); });
}

QString CPArea::GetCaption() const
{
    return caption->text();
}

void CPArea::SetCaption(const QString& text)
{
    // The caption is bold and has its own fold mark.
    caption->setText(HasMarkup(text) ? CPDrawText(text, font()).GetPlainText().remove(QRegularExpression("^[▼►]\\s*")) : text);
}

void CPArea::FocusFirstCtrl()
{
    // The walk follows the tab order and ends at the first widget outside the body. isVisible()
    // also counts hidden parents, so in a folded area nothing gets the focus.
    for (QWidget* next = body->nextInFocusChain(); next != body && body->isAncestorOf(next); next = next->nextInFocusChain()) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CPArea::SetExpanded(bool expand)
{
    if (std::exchange(expanded, expand) == expand)
        return;
    // The signal comes last, so that listeners find the body and the alternatives already in their
    // new places.
    ShowState();
    ShowAlternative();
    emit Toggled(expanded);
}

void CPArea::ShowState()
{
    caption->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    body->setVisible(expanded);
    // Without a caption nothing is left to show, not even a gap.
    if (kind != Kind::Framed)
        setVisible(expanded);
}

bool CPArea::SetAlternatives(QWidget& moving, QWidget& placeholder)
{
    if (movingCtrl)
        return false;
    movingCtrl = &moving;
    placeholderCtrl = &placeholder;
    // The order of the host's controls tells which of the two stands higher at the start. The area
    // must therefore already have a host, and both widgets must be among its controls.
    const QList<QWidget*> order = CtrlsOf(dynamic_cast<QWidget&>(*HostOf(*this)));
    movingIsUpper = order.indexOf(&moving) < order.indexOf(&placeholder);
    placeholder.hide();
    ShowAlternative();
    return true;
}

void CPArea::ShowAlternative()
{
    // The moving widget belongs in the lower slot while the area is open and in the upper one
    // while it is folded. A swap is due only when movingIsUpper equals expanded: open and upper,
    // or folded and lower.
    if (!movingCtrl || movingIsUpper != expanded)
        return;
    // A widget can hold only one slot, so an empty one keeps the first slot while the two change
    // places. It is out of the layout again before it is destroyed here.
    QWidget vacancy;
    Replace(*movingCtrl, vacancy);
    Replace(*placeholderCtrl, *movingCtrl);
    Replace(vacancy, *placeholderCtrl);
    movingCtrl->show();
    placeholderCtrl->hide();
    movingIsUpper = !movingIsUpper;
}
