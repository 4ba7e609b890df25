/*
 * Paints one month as a grid of days and turns keys and mouse actions into calls on the data
 * object. The data object holds the shown month and the selected dates; the widget itself keeps
 * the cursor's cell, the anchor of a range and the last dragged date. A change of month goes to
 * the data object, which comes back through SetCursorDate to place the cursor and repaint. A pick
 * runs through SelectByUser to SelectDate, whose listeners may delete the widget, so code that
 * goes on after a pick checks a QPointer first.
 */
#include "Util/PUtil/lists/PDateControl.h"

#include "Util/PUtil/lists/PDateControlData.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <memory>
#include <utility>

namespace {

constexpr int daysPerWeek = 7;
constexpr int maxWeeks = 6;
constexpr int monthsPerYear = 12;
constexpr int yearsEitherWay = 10;
constexpr int margin = 4;
constexpr int cellPadding = 9;
constexpr int cornerRadius = 4;
// A held month button steps again after these times, in milliseconds.
constexpr int firstRepeat = 700;
constexpr int secondRepeat = 350;
constexpr int laterRepeats = 50;

// The menu is shown with popup, which returns at once, so it has to live on the heap and delete
// itself when it closes.
QMenu* NewMenu(QToolButton& button)
{
    auto* menu = new QMenu(&button);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

} // namespace

CPDateControl::CPDateControl(CPDateControlData& data, QWidget* parent) : QWidget(parent), data(data)
{
    SetFocusOnClick(true);
    monthButton = AddHeaderButton();
    yearButton = AddHeaderButton();
    connect(monthButton, &QToolButton::clicked, this, &CPDateControl::ChooseMonth);
    connect(yearButton, &QToolButton::clicked, this, &CPDateControl::ChooseYear);

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(AddStepButton(Qt::LeftArrow, &CPDateControlData::PrevMonth));
    header->addStretch();
    header->addWidget(monthButton);
    header->addWidget(yearButton);
    header->addStretch();
    header->addWidget(AddStepButton(Qt::RightArrow, &CPDateControlData::NextMonth));
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(QMargins() + margin);
    whole->addLayout(header);
    // The layout holds only the header. The stretch keeps that at the top, and paintEvent draws
    // the grid into the space below.
    whole->addStretch();
    setFixedSize(CPDateControl::sizeHint());
    // This sets the texts of both header buttons through Refresh, so it has to come after they are
    // made.
    SetCursorDate(data.GetFirstOfMonth());
}

QToolButton* CPDateControl::AddHeaderButton()
{
    auto* button = new QToolButton(this);
    QFont bold;
    bold.setBold(true);
    button->setFont(bold);
    button->setAutoRaise(true);
    // The keyboard focus stays with the calendar when a button is clicked, so the keys go on
    // moving the cursor.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(CellSize().height());
    return button;
}

QToolButton* CPDateControl::AddStepButton(Qt::ArrowType arrow, void (CPDateControlData::*step)())
{
    QToolButton* button = AddHeaderButton();
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(firstRepeat);
    button->setAutoRepeatInterval(secondRepeat);
    // The button is let go also when the held pointer leaves it, and pressed again when it comes back: that return steps nothing.
    auto slidOff = std::make_shared<bool>(false);
    // Auto-repeat emits pressed again at every tick, so this one connection serves both the first
    // press and the repeats.
    connect(button, &QToolButton::pressed, this, [this, step, slidOff] {
        if (!std::exchange(*slidOff, false))
            (data.*step)();
    });
    connect(button, &QToolButton::released, this, [button, slidOff] {
        // A repeat emits released while the button is still down, and by then its timer already
        // runs with the old interval. A held button therefore steps at 0, 700 and 1050 ms and
        // every 50 ms after that. The real release restores the slower interval for the next
        // press.
        button->setAutoRepeatInterval(button->isDown() ? laterRepeats : secondRepeat);
        *slidOff = !button->isDown() && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    });
    return button;
}

void CPDateControl::ChooseMonth()
{
    QMenu* menu = NewMenu(*monthButton);
    for (int month = 1; month <= monthsPerYear; ++month)
        menu->addAction(MonthName(month), this, [this, month] { data.SetMonth(month); });
    // The action passed to popup opens over the button, so the shown month lies under the pointer.
    // Months count from 1 and actions from 0.
    menu->popup(monthButton->mapToGlobal(QPoint()), menu->actions().at(data.GetFirstOfMonth().GetMonth() - 1));
}

void CPDateControl::ChooseYear()
{
    QMenu* menu = NewMenu(*yearButton);
    const int shown = data.GetFirstOfMonth().GetYear();
    for (int year = shown - yearsEitherWay; year <= shown + yearsEitherWay; ++year)
        menu->addAction(QString::number(year), this, [this, year] { data.SetYear(year); });
    // The shown year is in the middle of the list: for 2024 the entries run from 2014 to 2034, and
    // entry 10 is 2024.
    menu->popup(yearButton->mapToGlobal(QPoint()), menu->actions().at(yearsEitherWay));
}

void CPDateControl::Refresh()
{
    const CPDate first = data.GetFirstOfMonth();
    monthButton->setText(MonthName(first.GetMonth()));
    yearButton->setText(QString::number(first.GetYear()));
    update();
}

// Weekdays count from Monday as 0. A month that begins on a Thursday (3) has a grid that starts
// three days earlier, on the Monday.
CPDate CPDateControl::GetFirstShownDate() const
{
    const CPDate first = data.GetFirstOfMonth();
    return first - first.GetWeekday();
}

// Rounds up to whole weeks. A month of 31 days that begins on a Saturday uses 5 + 31 = 36 cells
// and shows 42; a February of 28 days that begins on a Monday shows just 28.
int CPDateControl::ShownDayCount() const
{
    const CPDate first = data.GetFirstOfMonth();
    const int used = first.GetWeekday() + DaysInMonth(first.GetYear(), first.GetMonth());
    return (used + daysPerWeek - 1) / daysPerWeek * daysPerWeek;
}

CPDate CPDateControl::GetLastShownDate() const
{
    return GetFirstShownDate() + (ShownDayCount() - 1);
}

int CPDateControl::IndexOfDate(const CPDate& date) const
{
    const int index = date.DaysBetween(GetFirstShownDate());
    return index >= 0 && index < ShownDayCount() ? index : 0;
}

QList<int> CPDateControl::GetWeekNumbers() const
{
    QList<int> weeks;
    for (int index = 0; index < ShownDayCount(); index += daysPerWeek)
        weeks << (GetFirstShownDate() + index).GetWeekNumber();
    return weeks;
}

// The index counts from the grid of the shown month, so the data object must already show the
// right month. Otherwise the cursor lands on the first cell.
void CPDateControl::SetCursorDate(const CPDate& date)
{
    cursorIndex = IndexOfDate(date);
    Refresh();
}

void CPDateControl::MoveCursorTo(const CPDate& date)
{
    if (!date.HasDate())
        return;
    // The month has to change before the cursor is set, as the index depends on it. One step is
    // enough for arrows and clicks, which reach no further than the neighbouring month.
    data.StepTowardDate(date);
    SetCursorDate(date);
}

// The ends may come in either order. Each SelectDate tells the listeners, so the loop checks
// before every day that the widget still exists.
void CPDateControl::SelectRange(const CPDate& from, const CPDate& to)
{
    data.ClearSelection();
    const QPointer self(this);
    for (CPDate day = qMin(from, to); self && day <= qMax(from, to); day.AddDays(1))
        data.SelectDate(day);
}

// A plain pick replaces the selection and becomes the anchor. Shift keeps the anchor: after a
// click on the 5th, Shift with the 9th selects 5 to 9, and Shift with the 3rd then selects 3 to 5.
// Ctrl changes one date and leaves both the others and the anchor alone.
void CPDateControl::SelectByUser(const CPDate& date, Qt::KeyboardModifiers modifiers)
{
    const bool extends = data.IsMultiSelect() && modifiers.testFlag(Qt::ShiftModifier);
    const bool toggles = data.IsMultiSelect() && modifiers.testFlag(Qt::ControlModifier);
    const QPointer self(this);
    MoveCursorTo(date);
    if (!toggles)
        data.ClearSelection();
    if (!toggles && !extends)
        anchor = date;
    if (extends && anchor.HasDate())
        SelectRange(anchor, date);
    else
        data.SelectDate(date, toggles && !extends ? DatePick::Toggle : DatePick::Add);
    if (!self)
        return;
    // When Ctrl has taken away the last date, a later Shift pick has no range to extend and
    // selects its own date only.
    if (data.IsSelectionEmpty())
        anchor = CPDate::Unset();
    // Sent once for a whole pick, whereas SelectionChanged comes for each day of a range.
    emit DatePicked();
}

bool CPDateControl::HandleKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: SelectByUser(GetCursorDate(), event.modifiers()); return true;
    case Qt::Key_PageUp: data.PrevMonth(); return true;
    case Qt::Key_PageDown: data.NextMonth(); return true;
    case Qt::Key_Left: MoveCursorTo(GetCursorDate() - 1); return true;
    case Qt::Key_Right: MoveCursorTo(GetCursorDate() + 1); return true;
    case Qt::Key_Up: MoveCursorTo(GetCursorDate() - daysPerWeek); return true;
    case Qt::Key_Down: MoveCursorTo(GetCursorDate() + daysPerWeek); return true;
    default: return false;
    }
}

void CPDateControl::keyPressEvent(QKeyEvent* event)
{
    // A key that is not used stays unaccepted, so Qt passes it on to the parent.
    event->setAccepted(HandleKey(*event));
}

// Tests the same rectangles that the painting uses, so a hit matches what is drawn. Headings, week
// numbers and margins give no date.
CPDate CPDateControl::DateAt(QPoint point) const
{
    for (int index = 0; index < ShownDayCount(); ++index)
        if (GetCellRect(index).contains(point))
            return GetFirstShownDate() + index;
    return CPDate::Unset();
}

void CPDateControl::mousePressEvent(QMouseEvent* event)
{
    const CPDate date = DateAt(event->pos());
    // Remembered before the pick, so that small moves within the pressed cell do not select again.
    // Nothing may follow SelectByUser here, as the widget may be gone.
    dragDate = date;
    if (event->button() == Qt::LeftButton && date.HasDate())
        SelectByUser(date, event->modifiers());
}

void CPDateControl::mouseMoveEvent(QMouseEvent* event)
{
    const CPDate date = DateAt(event->pos());
    if (!event->buttons().testFlag(Qt::LeftButton) || !data.IsMultiSelect() || !anchor.HasDate() || !date.HasDate() || date == dragDate)
        return;
    dragDate = date;
    // The range is rebuilt from the anchor at each new cell, so it also shrinks: dragging from the
    // 10th to the 13th and back to the 12th leaves 10 to 12.
    SelectRange(anchor, date);
}

QSize CPDateControl::CellSize() const
{
    return {fontMetrics().horizontalAdvance(WeekdayAbbreviation(0)) + cellPadding, fontMetrics().height() + cellPadding};
}

// The week numbers take a column, and the title and the weekdays a row each.
QSize CPDateControl::sizeHint() const
{
    return {(daysPerWeek + 1) * CellSize().width() + 2 * margin, (maxWeeks + 2) * CellSize().height() + 3 * margin};
}

// Column 0 belongs to the week numbers and rows 0 and 1 to the title and the weekdays. Index 8 is
// thus in column 8 % 7 + 1 = 2 and row 8 / 7 + 2 = 3.
QRect CPDateControl::GetCellRect(int index) const
{
    const QSize cell = CellSize();
    return {QPoint(margin + (index % daysPerWeek + 1) * cell.width(), 2 * margin + (index / daysPerWeek + 2) * cell.height()), cell};
}

void CPDateControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), data.GetBackColor());
    PaintHeadings(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < ShownDayCount(); ++index)
        PaintDay(painter, index);
}

void CPDateControl::PaintHeadings(QPainter& painter) const
{
    const QSize cell = CellSize();
    for (int weekday = 0; weekday < daysPerWeek; ++weekday) {
        painter.setPen(weekday == Sunday ? HolidayColor : data.GetHeadingColor());
        painter.drawText(GetCellRect(weekday).translated(0, -cell.height()), Qt::AlignCenter, WeekdayAbbreviation(weekday));
    }
    painter.setPen(data.GetHeadingColor());
    const QList<int> weeks = GetWeekNumbers();
    for (int row = 0; row < weeks.size(); ++row)
        painter.drawText(GetCellRect(row * daysPerWeek).translated(-cell.width(), 0), Qt::AlignCenter, QString::number(weeks[row]));
    // The count is a multiple of seven, so the first and the last cell span the whole grid. The
    // line runs one pixel outside it, along the top and the left.
    const QRect days = GetCellRect(0).united(GetCellRect(ShownDayCount() - 1)).translated(-1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPolyline(QPolygon({days.topRight(), days.topLeft(), days.bottomLeft()}));
}

void CPDateControl::PaintDay(QPainter& painter, int index) const
{
    const CPDate date = GetFirstShownDate() + index;
    // At the ends of the range of dates the grid can have cells without a date; they stay blank.
    if (!date.HasDate())
        return;
    const QRectF cell = QRectF(GetCellRect(index)).marginsRemoved(QMarginsF() + 1.5);
    const bool hasCursor = index == cursorIndex && (hasFocus() || data.IsAlwaysShowCursor());
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    painter.setPen(hasCursor ? QPen(highlight) : QPen(Qt::NoPen));
    painter.setBrush(data.IsSelected(date) ? highlight : data.GetDayBackColor(date));
    painter.drawRoundedRect(cell, cornerRadius, cornerRadius);
    // A default CPDate is today. The ring goes over the cell's fill and under the number, so it
    // also shows on a selected day.
    if (date == CPDate()) {
        painter.setPen(HolidayColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(cell.center(), cell.height() / 2, cell.height() / 2);
    }
    painter.setPen(data.GetDayTextColor(date));
    painter.drawText(cell, Qt::AlignCenter, QString::number(date.GetDay()));
}
