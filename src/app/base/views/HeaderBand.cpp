#include "app/base/views/HeaderBand.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/lists/PDialogCombo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int bandHeight = 40;
constexpr int leftMargin = 12;
constexpr int buttonSpacing = 6;
constexpr int leastBannerWidth = 160;
constexpr int bannerPadding = 14;
constexpr int stripeWidth = 8;
constexpr int searchFieldChars = 26;
constexpr QColor gradientColors[] = {{162, 176, 189}, {215, 219, 228}, {222, 225, 230}};
constexpr QColor bannerColor{4, 37, 71};
constexpr QColor stripeColor{169, 226, 48};

QFont BannerFont()
{
    constexpr int points = 14;
    QFont font = QApplication::font();
    font.setPointSize(points);
    return font;
}

} // namespace

void DrawHeaderGradient(QPainter& painter, QRect rect, int mainWindowWidth)
{
    QLinearGradient gradient(rect.right() - qMax(mainWindowWidth, rect.width()), 0, rect.right() - leastBannerWidth, 0);
    gradient.setStops({{0, gradientColors[0]}, {0.5, gradientColors[1]}, {1, gradientColors[2]}});
    painter.fillRect(rect, gradient);
}

int HeaderBannerWidth(const QString& title)
{
    return qMax(leastBannerWidth, QFontMetrics(BannerFont()).horizontalAdvance(title) + 2 * bannerPadding);
}

void DrawHeaderBanner(QPainter& painter, const QString& title, QRect rect, int width)
{
    rect.setLeft(rect.right() + 1 - (width < 0 ? HeaderBannerWidth(title) : width));
    painter.fillRect(rect, bannerColor);
    painter.fillRect(rect.left() - stripeWidth, rect.top(), stripeWidth, rect.height(), stripeColor);
    painter.setFont(BannerFont());
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetrics(BannerFont()).elidedText(title, Qt::ElideRight, rect.width() - bannerPadding));
}

HeaderBand::HeaderBand(QWidget* parent) : QWidget(parent), row(new QHBoxLayout(this))
{
    setFixedHeight(bandHeight);
    // The band never widens its page beyond the window, so that the page's own scroll bars keep the rest within reach.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->setSpacing(buttonSpacing);
    SetTitle({});
}

void HeaderBand::SetTitle(const QString& text)
{
    title = text;
    PlaceBanner();
    update();
}

void HeaderBand::PlaceBanner()
{
    // On a narrow page the banner gives way, so that the buttons keep their captions; it shows again as the page widens.
    const int full = HeaderBannerWidth(title);
    // Counted from the items, as the layout leaves out the buttons that are not shown yet.
    int buttons = leftMargin;
    for (int index = 0; index < row->count(); ++index) {
        QLayoutItem* item = row->itemAt(index);
        if (QWidget* widget = item->widget())
            buttons += (widget == searchField ? widget->minimumWidth() : widget->sizeHint().width()) + row->spacing();
        else if (item->spacerItem())
            buttons += item->spacerItem()->sizeHint().width();
    }
    bannerWidth = title.isEmpty() ? 0 : std::clamp(width() - buttons - stripeWidth - buttonSpacing, 0, full);
    // A band without a title, as in an appendix window, gives the banner's place to its buttons.
    const int margin = title.isEmpty() ? leftMargin : bannerWidth + stripeWidth + buttonSpacing;
    if (margin != row->contentsMargins().right())
        row->setContentsMargins(leftMargin, 0, margin, 0);
}

void HeaderBand::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceBanner();
}

void HeaderBand::SetButtons(const HeaderButtons& buttons)
{
    searchField = nullptr;
    while (const std::unique_ptr<QLayoutItem> item{row->takeAt(0)}) {
        // Not at once: its own click may have led here.
        if (QWidget* old = item->widget()) {
            SetCtrlId(*old, NoCtrlId);
            old->hide();
            old->deleteLater();
        }
    }
    for (const auto& [id, caption, gap, statusTip] : buttons) {
        if (id == SearchFieldId) {
            AddSearchField();
        } else {
            QPushButton& button = ui::Button(id, caption).Get();
            button.setFocusPolicy(Qt::TabFocus);
            button.setStatusTip(statusTip);
            row->addWidget(&button);
        }
        // A gap gives way before any button has to.
        row->addSpacerItem(new QSpacerItem(gap, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    }
    row->addStretch();
    PlaceBanner();
}

void HeaderBand::AddSearchField()
{
    searchField = &ui::DialogCombo(SearchFieldId).Width(searchFieldChars).Get();
    // On a narrow page the field gives way, down to a third of its width, before the buttons after it would cover it.
    const int fullWidth = searchField->maximumWidth();
    searchField->setMinimumWidth(fullWidth / 3);
    searchField->setSizePolicy(QSizePolicy::Preferred, searchField->sizePolicy().verticalPolicy());
    auto* label = new QLabel("Sök:");
    label->setBuddy(searchField);
    row->addSpacerItem(new QSpacerItem(2 * buttonSpacing, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    row->addWidget(label);
    row->addWidget(searchField);
}

void HeaderBand::EnableButtons(const std::function<bool(int)>& isEnabled)
{
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (const int id = CtrlIdOf(*button); id != NoCtrlId)
            button->setEnabled(isEnabled(id));
}

void HeaderBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawHeaderGradient(painter, rect(), window()->width());
    painter.fillRect(0, height() - 1, width(), 1, palette().color(QPalette::Mid));
    if (!title.isEmpty())
        DrawHeaderBanner(painter, title, rect(), bannerWidth);
}
