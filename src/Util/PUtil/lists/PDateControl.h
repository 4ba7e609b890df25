// The month calendar: weeks from Monday with their numbers, a cursor for the keyboard, and buttons for month and year.
// Its CPDateControlData creates and owns it.
#pragma once

#include "Util/PUtil/values/PDate.h"

#include <QWidget>

class CPDateControlData;
class QToolButton;

constexpr QColor HolidayColor{0xC6, 0x28, 0x28};

class CPDateControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int Sunday = 6;

    CPDateControl(CPDateControlData& data, QWidget* parent);

    void SetFocusOnClick(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }
    CPDate GetFirstShownDate() const;
    CPDate GetLastShownDate() const;
    /// 0 for a date that is not shown.
    int IndexOfDate(const CPDate& date) const;
    QRect GetCellRect(int index) const;
    QList<int> GetWeekNumbers() const;
    /// The cursor is a place in the grid, and keeps it when the month changes.
    CPDate GetCursorDate() const { return GetFirstShownDate() + cursorIndex; }
    void SetCursorDate(const CPDate& date);

    void SelectRange(const CPDate& from, const CPDate& to);
    /// Where several dates may be selected, Ctrl toggles one and Shift selects a range.
    void SelectByUser(const CPDate& date, Qt::KeyboardModifiers modifiers);
    /// Enter, Space, the arrows and the page keys. False for any other.
    bool HandleKey(const QKeyEvent& event);
    /// The data has changed.
    void Refresh();

    QSize sizeHint() const override;

signals:
    void SelectionChanged();
    /// A click or a key has chosen a date.
    void DatePicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QToolButton* AddHeaderButton();
    QToolButton* AddStepButton(Qt::ArrowType arrow, void (CPDateControlData::*step)());
    void ChooseMonth();
    void ChooseYear();
    void MoveCursorTo(const CPDate& date);
    int ShownDayCount() const;
    CPDate DateAt(QPoint point) const;
    QSize CellSize() const;
    void PaintHeadings(QPainter& painter) const;
    void PaintDay(QPainter& painter, int index) const;

    CPDateControlData& data;
    QToolButton* monthButton;
    QToolButton* yearButton;
    CPDate anchor = CPDate::Unset();
    CPDate dragDate = CPDate::Unset();
    int cursorIndex = 0;
};
