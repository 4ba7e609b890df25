#include "app/base/views/HeaderBand.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/values/StrUtil.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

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
                     FitTextWithEllipsis(title, rect.width() - bannerPadding, QFontMetrics(BannerFont())));
}

HeaderBand::HeaderBand(QWidget* parent) : QWidget(parent), rows{new QHBoxLayout, new QHBoxLayout}
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QHBoxLayout* row : rows) {
        row->setSpacing(buttonSpacing);
        row->setContentsMargins(leftMargin, 0, leftMargin, 0);
        column->addLayout(row);
    }
    setFixedHeight(bandHeight);
    // The band never widens its page beyond the window, so that the page's own scroll bars keep the rest within reach.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    SetTitle({});
}

void HeaderBand::SetTitle(const QString& text)
{
    title = text;
    PlaceBanner();
    update();
}

// What an item takes of its row: the search field as narrow as it may become where `least`, and the gap after it in full.
int HeaderBand::ItemWidth(const Item& item, bool least) const
{
    int width = item.gap + buttonSpacing;
    if (item.label)
        width += 2 * buttonSpacing + item.label->sizeHint().width() + buttonSpacing;
    const bool narrowed = least && item.widget == searchField;
    return width + (narrowed ? item.widget->minimumWidth() : item.widget->sizeHint().width());
}

void HeaderBand::PlaceBanner()
{
    const int full = HeaderBannerWidth(title);
    const int bannerSpace = title.isEmpty() ? 0 : full + stripeWidth + buttonSpacing;
    // One row holds the title while its banner, however narrowed, still shows the text whole.
    const int readable = QFontMetrics(BannerFont()).horizontalAdvance(title) + 2 * bannerPadding + stripeWidth + buttonSpacing;
    int oneRow = leftMargin;
    for (const Item& item : items)
        oneRow += ItemWidth(item, true);
    // On a narrow page the buttons that leave the title no room go on in a second row, each at its full width; only where even
    // that does not fit (a title too long for the page) does the banner give way, ending its title in an ellipsis.
    size_t firstRow = items.size();
    if (!title.isEmpty() && oneRow + readable > width()) {
        int used = leftMargin;
        size_t fitting = 0;
        while (fitting < items.size() && used + ItemWidth(items[fitting], false) + bannerSpace <= width())
            used += ItemWidth(items[fitting++], false);
        int rest = 2 * leftMargin;
        for (size_t index = fitting; index < items.size(); ++index)
            rest += ItemWidth(items[index], true);
        if (fitting > 0 && rest <= width())
            firstRow = fitting;
    }
    wrapped = firstRow < items.size();
    if (firstRow != placedInFirstRow)
        FillRows(firstRow);
    setFixedHeight(wrapped ? 2 * bandHeight : bandHeight);

    bannerWidth = title.isEmpty() ? 0 : wrapped ? full : std::clamp(width() - oneRow - stripeWidth - buttonSpacing, 0, full);
    setToolTip(!title.isEmpty() && bannerWidth < readable - stripeWidth - buttonSpacing ? title : QString());
    // A band without a title, as in an appendix window, gives the banner's place to its buttons.
    const int margin = title.isEmpty() ? leftMargin : bannerWidth + stripeWidth + buttonSpacing;
    if (margin != rows[0]->contentsMargins().right())
        rows[0]->setContentsMargins(leftMargin, 0, margin, 0);
}

void HeaderBand::FillRows(size_t firstRowItems)
{
    // The widgets stay the band's; only their places in the rows are made anew.
    for (QHBoxLayout* row : rows)
        while (const std::unique_ptr<QLayoutItem> item{row->takeAt(0)}) {
        }
    for (size_t index = 0; index < items.size(); ++index) {
        QHBoxLayout* row = rows[index < firstRowItems ? 0 : 1];
        const Item& item = items[index];
        if (item.label) {
            row->addSpacerItem(new QSpacerItem(2 * buttonSpacing, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
            row->addWidget(item.label);
        }
        row->addWidget(item.widget);
        // A gap gives way before any button has to.
        row->addSpacerItem(new QSpacerItem(item.gap, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    }
    for (QHBoxLayout* row : rows)
        row->addStretch();
    placedInFirstRow = firstRowItems;
}

void HeaderBand::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceBanner();
}

void HeaderBand::SetButtons(const HeaderButtons& buttons)
{
    searchField = nullptr;
    for (const Item& old : items)
        for (QWidget* widget : {old.widget, static_cast<QWidget*>(old.label)})
            // Not at once: its own click may have led here.
            if (widget) {
                SetCtrlId(*widget, NoCtrlId);
                widget->hide();
                widget->deleteLater();
            }
    items.clear();
    for (const auto& [id, caption, gap, statusTip] : buttons) {
        Item item{.gap = gap};
        if (id == SearchFieldId) {
            AddSearchField(item);
        } else {
            QPushButton& button = ui::Button(id, caption).Get();
            button.setParent(this);
            button.setFocusPolicy(Qt::TabFocus);
            button.setStatusTip(statusTip);
            item.widget = &button;
        }
        items.push_back(item);
    }
    FillRows(items.size());
    PlaceBanner();
}

void HeaderBand::AddSearchField(Item& item)
{
    // Enter that finds nothing leaves the keyboard here, for the text to be mended: on the button beside the field, the next Enter
    // would open the appendix last shown.
    searchField = &ui::DialogCombo(SearchFieldId, {.enterStays = true}).Width(searchFieldChars).Get();
    searchField->setParent(this);
    // On a narrow page the field gives way, down to a third of its width, before the buttons after it would cover it.
    const int fullWidth = searchField->maximumWidth();
    searchField->setMinimumWidth(fullWidth / 3);
    searchField->setSizePolicy(QSizePolicy::Preferred, searchField->sizePolicy().verticalPolicy());
    auto* label = new QLabel("Sök:", this);
    label->setBuddy(searchField);
    item.widget = searchField;
    item.label = label;
}

void HeaderBand::EnableButtons(const std::function<bool(int)>& isEnabled)
{
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (const int id = CtrlIdOf(*button); id != NoCtrlId)
            button->setEnabled(isEnabled(id));
}

bool HeaderBand::ClickMnemonic(const QKeyEvent& event)
{
    const QKeySequence typed(event.keyCombination());
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (CtrlIdOf(*button) != NoCtrlId && button->isEnabled() && button->isVisibleTo(this) &&
            QKeySequence::mnemonic(button->text()) == typed) {
            button->click();
            return true;
        }
    return false;
}

void HeaderBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawHeaderGradient(painter, rect(), window()->width());
    painter.fillRect(0, height() - 1, width(), 1, palette().color(QPalette::Mid));
    // The banner stands in the first row, also where the buttons go on in a second.
    if (!title.isEmpty())
        DrawHeaderBanner(painter, title, QRect(0, 0, width(), bandHeight), bannerWidth);
}
