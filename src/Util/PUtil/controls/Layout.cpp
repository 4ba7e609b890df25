// The items that arrange others.
#include "Util/PUtil/controls/Layout.h"

#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/values/Markup.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QPointer>

namespace ui {
namespace {

constexpr int lineGap = 8;
constexpr int fieldGap = 8;
constexpr int labelGap = 12;
constexpr int labelAboveGap = 4;
constexpr int indentWidth = 22;
constexpr int buttonsGap = 6;
constexpr const char* buttonsRowProperty = "buttonsRow";
constexpr QMargins groupMargins{12, 10, 12, 10};
constexpr QMargins areaMargins{8, 6, 8, 6};

bool IsPresent(const Item& item)
{
    return item.widget || item.layout;
}

bool Grows(const Item& item, Qt::Orientation direction)
{
    return item.stretch > 0 || item.Grows().testFlag(direction);
}

void AddTo(QBoxLayout& box, const Item& item, int stretch)
{
    if (item.widget)
        box.addWidget(item.widget, stretch);
    else if (item.layout)
        box.addLayout(item.layout, stretch);
    else if (stretch > 0)
        box.addStretch(stretch);
}

void AddTo(QGridLayout& grid, const Item& item, int row, int column, int columns = 1)
{
    if (item.widget)
        grid.addWidget(item.widget, row, column, 1, columns);
    else if (item.layout)
        grid.addLayout(item.layout, row, column, 1, columns);
}

QWidget* FocusTargetOf(const Item& item)
{
    if (item.focusTarget)
        return item.focusTarget;
    return item.widget && item.widget->focusPolicy() != Qt::NoFocus ? item.widget : nullptr;
}

// Lines the items up in a box that becomes the layout of `whole`.
void FillBox(Item& whole, QBoxLayout& box, Qt::Orientation direction, const QList<Item>& items)
{
    whole.layout = &box;
    const bool anyStretched = std::ranges::any_of(items, [](const Item& item) { return item.stretch > 0; });
    for (const Item& item : items) {
        if (item.sticksToBottom && direction == Qt::Vertical && !whole.grows.testFlag(direction)) {
            box.addStretch();
            box.setAlignment({});
        }
        const bool grows = anyStretched ? item.stretch > 0 : Grows(item, direction);
        AddTo(box, item, grows ? qMax(item.stretch, 1) : 0);
        whole.grows |= item.Grows();
        if (grows) {
            whole.grows |= direction;
            box.setAlignment({});
        }
        if (!whole.focusTarget)
            whole.focusTarget = FocusTargetOf(item);
    }
}

// Keeps a field of fixed width at the left of its cell, and the layout free to widen.
Item KeptLeft(const Item& item)
{
    return item.widget && item.widget->maximumWidth() < QWIDGETSIZE_MAX ? Row{item} : item;
}

// The access key of a label before a radio group goes to the chosen member, as the Tab key does. A label clicks a buddy that is a
// button, which would choose the first member behind the user's back.
class RadioGroupLabel : public QObject {
public:
    RadioGroupLabel(QLabel& label, CPRadio& first) : QObject(&label), first(&first) { label.installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || !first)
            return false;
        CPRadio* target = first;
        for (CPRadio* member : first->GetMembers())
            if (member->isChecked() && member->isEnabled() && member->isVisibleTo(member->window()))
                target = member;
        target->setFocus(Qt::ShortcutFocusReason);
        return true;
    }

private:
    QPointer<CPRadio> first;
};

void FollowRadioGroup(QLabel& label, QWidget* target)
{
    if (auto* radio = qobject_cast<CPRadio*>(target))
        new RadioGroupLabel(label, *radio);
}

// A label whose neighbour takes no focus still hides the '&' of its access key, as one in a form does.
void GiveBuddy(QLabel& label, QWidget* target)
{
    label.setBuddy(target || QKeySequence::mnemonic(label.text()).isEmpty() ? target : &label);
    FollowRadioGroup(label, target);
}

// A label with an access key in its text, which leads to the field beside it. A line of dots shows a value (a folder, a status), whose
// '&' is the value's own, as in a folder named "Lind & Berg AB".
QLabel* CaptionOf(const Item& item)
{
    auto* label = qobject_cast<QLabel*>(item.widget);
    return label && !qobject_cast<CPStaticDots*>(label) && label->text().contains(u'&') ? label : nullptr;
}

QLabel* LabelFor(QStringView text, const Item& field)
{
    QLabel* label = &Label(text).Get();
    QWidget* target = FocusTargetOf(field);
    // Without a buddy a label shows its '&'.
    label->setBuddy(target ? target : field.widget ? field.widget : label);
    FollowRadioGroup(*label, target);
    if (target && target->testAttribute(Qt::WA_WState_ExplicitShowHide) && target->isHidden())
        label->hide();
    if (target && !target->isEnabled())
        label->setEnabled(false);
    return label;
}

void GiveOneWidth(const QList<QLabel*>& labels)
{
    int widest = 0;
    for (const QLabel* label : labels)
        widest = qMax(widest, label->sizeHint().width());
    for (QLabel* label : labels)
        label->setMinimumWidth(widest);
}

QGridLayout* NewGrid()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(labelGap);
    grid->setVerticalSpacing(lineGap);
    return grid;
}

// A row that puts its items one below the other where the width does not hold them side by side. Side by side it is the row that
// QHBoxLayout lays out, as Row; below one another each item takes the whole width, and the heights that the row then needs are its
// least ones until it is laid out side by side again.
class WrappingBoxLayout : public QHBoxLayout {
public:
    WrappingBoxLayout() { setSpacing(fieldGap); }

    QSize minimumSize() const override
    {
        const QMargins margins = contentsMargins();
        int width = 0;
        for (const QLayoutItem* item : Shown())
            width = qMax(width, item->minimumSize().width());
        const int height = stackedWidth > 0 ? StackedHeight(stackedWidth, &LeastHeight) : QHBoxLayout::minimumSize().height();
        return {width + margins.left() + margins.right(), height};
    }
    // Below one another it asks for the heights that its items want, as a layout above that holds a field whose height follows
    // its width takes the row's hint in place of its least height.
    QSize sizeHint() const override
    {
        QSize hint = QHBoxLayout::sizeHint();
        if (stackedWidth > 0)
            hint.setHeight(StackedHeight(stackedWidth, &WantedHeight));
        return hint;
    }
    int heightForWidth(int width) const override
    {
        return FitsSideBySide(width) ? QHBoxLayout::heightForWidth(width) : StackedHeight(width, &WantedHeight);
    }
    int minimumHeightForWidth(int width) const override
    {
        return FitsSideBySide(width) ? QHBoxLayout::minimumHeightForWidth(width) : StackedHeight(width, &LeastHeight);
    }
    void setGeometry(const QRect& rect) override
    {
        const int stacked = FitsSideBySide(rect.width()) ? 0 : rect.width();
        // The least height changes with the arrangement: the widget above takes it at its next layout.
        const bool rearranged = (stacked > 0) != (stackedWidth > 0);
        stackedWidth = stacked;
        if (stacked == 0)
            QHBoxLayout::setGeometry(rect);
        else
            Stack(rect);
        if (rearranged)
            invalidate();
    }

private:
    using Height = int (*)(const QLayoutItem&, int);

    static int LeastHeight(const QLayoutItem& item, int width)
    {
        return item.hasHeightForWidth() ? item.minimumHeightForWidth(width) : item.minimumSize().height();
    }
    static int WantedHeight(const QLayoutItem& item, int width)
    {
        return qMax(LeastHeight(item, width), item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height());
    }

    bool FitsSideBySide(int width) const { return width >= QHBoxLayout::minimumSize().width(); }
    QList<QLayoutItem*> Shown() const
    {
        QList<QLayoutItem*> shown;
        for (int index = 0; index < count(); ++index)
            if (QLayoutItem* item = itemAt(index); item && !item->isEmpty())
                shown << item;
        return shown;
    }
    int StackedHeight(int width, Height height) const
    {
        const QMargins margins = contentsMargins();
        const QList<QLayoutItem*> shown = Shown();
        int total = margins.top() + margins.bottom() + lineGap * qMax(0, int(shown.size()) - 1);
        for (const QLayoutItem* item : shown)
            total += height(*item, width - margins.left() - margins.right());
        return total;
    }
    // Each item gets its least height and, as far as the room goes, the height that it asks for, from the first on.
    void Stack(const QRect& rect)
    {
        const QRect room = rect.marginsRemoved(contentsMargins());
        const QList<QLayoutItem*> shown = Shown();
        int spare = room.height() - StackedHeight(room.width(), &LeastHeight) + contentsMargins().top() + contentsMargins().bottom();
        int top = room.top();
        for (QLayoutItem* item : shown) {
            const int least = LeastHeight(*item, room.width());
            const int more = qBound(0, WantedHeight(*item, room.width()) - least, qMax(spare, 0));
            spare -= more;
            item->setGeometry(QRect(room.left(), top, qMin(room.width(), item->maximumSize().width()), least + more));
            top += least + more + lineGap;
        }
    }

    int stackedWidth = 0; // the width that the items were last laid out below one another in, 0 while they stand side by side
};

template <class Class>
WidgetItem<Class> Container(int id, Class* container, const Item& content)
{
    WidgetItem<Class> item(id, container);
    item.grows = content.Grows();
    return item;
}

} // namespace

Item::Item(QWidget* widget, int id) : widget(widget)
{
    if (id != NoCtrlId)
        SetCtrlId(*widget, id);
}

Qt::Orientations Item::Grows() const
{
    return widget ? grows | widget->sizePolicy().expandingDirections() : grows;
}

void Item::Fill(QWidget& container, QMargins margins) const
{
    auto* box = new QVBoxLayout(&container);
    box->setContentsMargins(margins);
    AddTo(*box, *this, 1);
}

void SetWidthInChars(QWidget& widget, int characters)
{
    constexpr int frameAndPadding = 14;
    widget.setFixedWidth(characters * widget.fontMetrics().horizontalAdvance(u'0') + frameAndPadding);
    widget.setSizePolicy(QSizePolicy::Fixed, widget.sizePolicy().verticalPolicy());
}

void SetMinimumSizeInChars(QWidget& widget, int characters, int lines)
{
    widget.setMinimumSize(characters * widget.fontMetrics().horizontalAdvance(u'0'), lines * widget.fontMetrics().lineSpacing());
}

Column::Column(const QList<Item>& items)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(lineGap);
    box->setAlignment(Qt::AlignTop);
    QList<Item> lines;
    QList<QLabel*> groupedLabels;
    for (const Item& item : items) {
        lines << (item.stretch > 0 ? item : KeptLeft(item));
        (item.widget ? groupedLabels : formLabels) << item.formLabels;
    }
    FillBox(*this, *box, Qt::Vertical, lines);
    GiveOneWidth(formLabels);
    GiveOneWidth(groupedLabels);
}

Row::Row(const QList<Item>& items)
{
    auto* box = new QHBoxLayout;
    box->setSpacing(fieldGap);
    FillBox(*this, *box, Qt::Horizontal, items);
    // A label within a row belongs to the field after it.
    for (qsizetype at = 0; at + 1 < items.size(); ++at)
        if (QLabel* label = CaptionOf(items[at]))
            GiveBuddy(*label, FocusTargetOf(items[at + 1]));
    const bool onlyGroups = std::ranges::all_of(items, [](const Item& item) { return qobject_cast<QGroupBox*>(item.widget); });
    if (!grows.testFlag(Qt::Horizontal) && !onlyGroups)
        box->addStretch();
}

WrappingRow::WrappingRow(const QList<Item>& items)
{
    auto* box = new WrappingBoxLayout;
    FillBox(*this, *box, Qt::Horizontal, items);
    // Side by side its items keep to the left as a Row's do; below one another the stretch is empty and takes no room.
    const bool onlyGroups = std::ranges::all_of(items, [](const Item& item) { return qobject_cast<QGroupBox*>(item.widget); });
    if (!grows.testFlag(Qt::Horizontal) && !onlyGroups)
        box->addStretch();
}

Form::Form(const QList<Line>& lines)
{
    QGridLayout* grid = NewGrid();
    grid->setColumnStretch(1, 1);
    layout = grid;
    for (int row = 0; row < lines.size(); ++row) {
        const auto& [text, field] = lines[row];
        if (!IsPresent(field))
            continue;
        grows |= field.Grows();
        const bool tall = ui::Grows(field, Qt::Vertical);
        if (tall) {
            grows |= Qt::Vertical;
            grid->setRowStretch(row, qMax(field.stretch, 1));
        }
        if (!text) {
            AddTo(*grid, KeptLeft(field), row, 0, 2);
            continue;
        }
        QLabel* label = LabelFor(*text, field);
        const bool severalLines = tall || qobject_cast<QVBoxLayout*>(field.layout);
        if (severalLines)
            label->setContentsMargins(0, 2, 0, 0);
        grid->addWidget(label, row, 0, severalLines ? Qt::AlignTop : Qt::Alignment());
        formLabels << label;
        AddTo(*grid, KeptLeft(field), row, 1);
    }
}

Table::Table(std::initializer_list<QList<Item>> rows)
{
    QGridLayout* grid = NewGrid();
    layout = grid;
    int row = 0;
    for (const QList<Item>& cells : rows) {
        for (int column = 0; column < cells.size(); ++column) {
            const Item& cell = cells[column];
            AddTo(*grid, cell, row, column);
            if (QLabel* label = CaptionOf(cell); label && column + 1 < cells.size())
                GiveBuddy(*label, FocusTargetOf(cells[column + 1]));
            if (ui::Grows(cell, Qt::Horizontal))
                grid->setColumnStretch(column, 1);
            grows |= cell.Grows();
        }
        ++row;
    }
    if (!grows.testFlag(Qt::Horizontal))
        grid->setColumnStretch(grid->columnCount(), 1);
}

Buttons::Buttons(QList<Item> buttons)
{
    if (std::ranges::none_of(buttons, [](const Item& item) { return item.stretch > 0; }))
        buttons.prepend(Spring());
    layout = Row(buttons).layout;
    layout->setContentsMargins(0, buttonsGap, 0, 0);
    layout->setProperty(buttonsRowProperty, true);
    sticksToBottom = true;
}

bool IsButtonsRow(const QLayout* layout)
{
    return layout && layout->property(buttonsRowProperty).toBool();
}

Item Stretch(Item item, int factor)
{
    item.stretch = factor;
    return item;
}

Item Spring()
{
    return Stretch({});
}

Item Indent(const Item& item)
{
    Column indented{item};
    indented.layout->setContentsMargins(indentWidth, 0, 0, 0);
    indented.formLabels.clear();
    return indented;
}

Item Labelled(QStringView label, const Item& field)
{
    Column pair{Item(LabelFor(label, field)), field};
    pair.layout->setSpacing(labelAboveGap);
    return pair;
}

WidgetItem<QGroupBox> Group(QStringView title, const Item& content)
{
    QString plainTitle = GroupTitleText(title);
    StripMarkup(plainTitle);
    auto* box = new QGroupBox(plainTitle);
    Column{content}.Fill(*box, groupMargins);
    WidgetItem<QGroupBox> group = Container(NoCtrlId, box, content);
    group.formLabels = content.formLabels;
    return group;
}

WidgetItem<QWidget> Panel(int id, const Item& content)
{
    auto* panel = new QWidget;
    content.Fill(*panel);
    WidgetItem<QWidget> item = Container(id, panel, content);
    item.focusTarget = FocusTargetOf(content);
    return item;
}

WidgetItem<CPArea> Area(int id, QStringView caption, const Item& content)
{
    auto* area = new CPArea(caption.isEmpty() ? CPArea::Kind::Plain : CPArea::Kind::Framed);
    area->SetCaption(caption.toString());
    content.Fill(area->Body(), caption.isEmpty() ? QMargins() : areaMargins);
    return Container(id, area, content);
}

WidgetItem<CPArea> QuickHelp(int id, QStringView text)
{
    auto* area = new CPArea(CPArea::Kind::QuickHelp);
    Note(text).Fill(area->Body());
    return {id, area};
}

Item Separator()
{
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return Item(line);
}

} // namespace ui
