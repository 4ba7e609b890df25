/*
 * Divides the list's width among the columns, keeps the sort mark, and turns both into a text and
 * back. LayoutColumns starts from the percentages, or from the user's widths once there are some,
 * and then enforces the least widths; a dragged border bypasses it and moves room between two
 * neighbours. The rows are not sorted here: caption clicks, menu choices and saved states meet in
 * SortBy, which emits SortRequested, and the mark changes when SetSortMark is called with a new
 * one.
 */
#include "Util/PUtil/lists/PListHeader.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/Prompt.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyleOptionHeaderV2>
#include <QtMath>

#include <numeric>

namespace {

constexpr int minWidth = CPListHeader::MinColumnWidth;
constexpr int maxStoredWidth = 30000;
// The places of the fields in the state text. From FirstWidth on there is one width for each
// column, if the text has widths at all.
enum StateField { ColumnCount, SortColumn, SortDirection, FirstWidth };

// A text's width in the widget's font, rounded up: one rounded to the nearest pixel can be a fraction too narrow and be shortened.
int TextWidth(const QWidget& widget, const QString& text)
{
    return qCeil(QFontMetricsF(widget.font()).horizontalAdvance(text));
}

int Sum(const QList<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// All columns, when none of them stretches.
QList<int> StretchingColumns(const ColumnSpecs& columns)
{
    const bool any = std::ranges::any_of(columns, &ColumnSpec::stretch);
    QList<int> indexes;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].stretch || !any)
            indexes << i;
    return indexes;
}

// Divides the change evenly and gives the odd pixels to the first participants: -7 over three
// columns becomes -3, -2, -2. There must be at least one participant. A width can end up below its
// least, or below 0, which EnforceLeastWidths mends afterwards.
void Spread(QList<int>& widths, const QList<int>& participants, int change)
{
    const int count = static_cast<int>(participants.size());
    const int step = change < 0 ? -1 : 1;
    for (int i = 0; i < count; ++i)
        widths[participants[i]] += change / count + (i < qAbs(change) % count ? step : 0);
}

// Takes a pixel at a time from each of the columns that can spare one, down to its least width. Answers what is still owed.
int CollectDebt(QList<int>& widths, const QList<int>& least, const QList<int>& payers, int debt)
{
    // Ends when the debt is paid or a whole round took nothing. With widths 50, 32, 40, a least
    // width of 30 and a debt of 5, the result is 48, 30, 39. A debt of 0 or less comes back
    // unchanged.
    for (int before = 0; debt > 0 && debt != before;) {
        before = debt;
        for (const int column : payers) {
            if (debt > 0 && widths[column] > least[column]) {
                --widths[column];
                --debt;
            }
        }
    }
    return debt;
}

// Every column gets at least its least width, which the others pay for as far as they can; what they cannot pay makes the columns
// wider than the list.
void EnforceLeastWidths(QList<int>& widths, const QList<int>& least, const ColumnSpecs& columns, int total)
{
    for (int i = 0; i < widths.size(); ++i)
        widths[i] = qMax(widths[i], least[i]);
    QList<int> all(columns.size());
    std::iota(all.begin(), all.end(), 0);
    // The inner call runs first, so the stretching columns pay before the rest are asked for what
    // remains.
    CollectDebt(widths, least, all, CollectDebt(widths, least, StretchingColumns(columns), Sum(widths) - total));
    // Room left over goes to the last column. Three columns of 33 percent in 100 pixels get 33
    // each, and the last then becomes 34.
    widths.back() += qMax(total - Sum(widths), 0);
}

} // namespace

CPListHeader::CPListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setMinimumSectionSize(MinColumnWidth);
    setTextElideMode(Qt::ElideRight);
    connect(this, &QHeaderView::sectionResized, this, &CPListHeader::OnBorderDragged);
    connect(this, &QHeaderView::sectionClicked, this, &CPListHeader::OnCaptionClicked);
}

void CPListHeader::SetColumns(const ColumnSpecs& newColumns)
{
    columns = newColumns;
    setSectionsClickable(true);
    // Emitted before the styles and widths are set, since both go by section and a listener may
    // first have to bring the number of sections up to date.
    emit ColumnsChanged();
    setHidden(columns.isEmpty());
    SetSortMark({});
    SetStyles(styles);
    // These are kept by column number and would otherwise apply to the new columns.
    widestCells.clear();
    widthDonors.clear();
    ResetColumnWidths();
}

void CPListHeader::SetCaptions(QStringView captions)
{
    for (int i = 0; i < columns.size(); ++i)
        columns[i].caption = GetTokenByChar(captions, i);
    viewport()->update();
}

void CPListHeader::SetStyles(ListStyles newStyles)
{
    styles = newStyles;
    setTextElideMode(styles.testFlag(ListStyle::NoEllipsis) ? Qt::ElideNone : Qt::ElideRight);
    // The last column has no neighbour on its right to exchange width with, so its border cannot
    // be dragged.
    for (int i = 0; i < count(); ++i)
        setSectionResizeMode(i, i == count() - 1 || styles.testFlag(ListStyle::FlatHeader) ? Fixed : Interactive);
}

void CPListHeader::LayoutColumns(int width)
{
    totalWidth = width;
    // Without columns the header is hidden, and its single section takes the whole width.
    if (columns.isEmpty()) {
        resizeSection(0, width);
        return;
    }
    // Empty until a border is dragged or saved widths are applied. Until then the percentages are
    // worked out anew at each layout; after that the user's widths absorb the change in the list's
    // width.
    QList<int> widths = userWidths;
    if (widths.isEmpty()) {
        for (const ColumnSpec& column : std::as_const(columns))
            widths << width * column.percent / 100;
        WidenToWidestCells(widths);
    } else {
        Spread(widths, StretchingColumns(columns), width - Sum(widths));
    }
    EnforceLeastWidths(widths, LeastWidths(), columns, width);
    ApplyWidths(widths);
}

void CPListHeader::SetWidestCell(int column, const QString& text, int donor)
{
    // An unchanged text and donor cause no new layout. A missing donor reads as -1, which makes
    // the last column pay.
    if (widestCells.contains(column) && widestCells.value(column) == text && widthDonors.value(column, -1) == donor)
        return;
    widestCells.insert(column, text);
    if (donor >= 0)
        widthDonors.insert(column, donor);
    else
        widthDonors.remove(column);
    LayoutColumns(totalWidth);
}

// Moves width from a donor to a column whose widest cell does not fit, so the sum stays the same.
// The columns are served one after another, and a later one finds what the earlier ones left. The
// last column is not widened, and a donor that is the column itself or does not exist is passed
// over.
void CPListHeader::WidenToWidestCells(QList<int>& widths) const
{
    const QWidget* list = parentWidget() ? parentWidget() : this;
    const qsizetype last = widths.size() - 1;
    for (auto cell = widestCells.cbegin(); cell != widestCells.cend(); ++cell) {
        const int column = cell.key();
        if (column < 0 || column >= last)
            continue;
        const int donor = widthDonors.value(column, static_cast<int>(last));
        if (donor == column || donor < 0 || donor > last)
            continue;
        const int wanted = TextWidth(*list, cell.value()) + cellMargins;
        // The last column pays at most until both are equally wide: 60 and 100 pixels with 120
        // wanted become 80 and 80. Another donor pays down to what DonorKeeps answers.
        const int most = donor == last ? (widths[column] + widths[last]) / 2 : widths[column] + widths[donor] - DonorKeeps(donor);
        // Never negative, so a column wider than its cells keeps its width.
        const int taken = qMax(0, qMin(wanted, most) - widths[column]);
        widths[column] += taken;
        widths[donor] -= taken;
    }
}

// The caption is measured in the header's font and the cells in the list's, as the two can differ.
int CPListHeader::DonorKeeps(int donor) const
{
    const int caption = fontMetrics().horizontalAdvance(StripMnemonics(GetColumn(donor).caption)) + cellMargins;
    const QWidget* list = parentWidget() ? parentWidget() : this;
    const int cells = widestCells.contains(donor) ? TextWidth(*list, widestCells.value(donor)) + cellMargins : 0;
    return std::max({minWidth, caption, cells});
}

// The column's declared widest text must fit, measured in the list's font, whatever the
// percentages or the user say.
int CPListHeader::LeastWidth(int column) const
{
    const QString& widest = GetColumn(column).widest;
    if (widest.isEmpty())
        return minWidth;
    const QWidget* list = parentWidget() ? parentWidget() : this;
    return qMax(minWidth, TextWidth(*list, widest) + cellMargins);
}

QList<int> CPListHeader::LeastWidths() const
{
    QList<int> least;
    for (int i = 0; i < columns.size(); ++i)
        least << LeastWidth(i);
    return least;
}

void CPListHeader::ResetColumnWidths()
{
    userWidths.clear();
    LayoutColumns(totalWidth);
}

QList<int> CPListHeader::Widths() const
{
    QList<int> widths;
    for (int i = 0; i < columns.size(); ++i)
        widths << sectionSize(i);
    return widths;
}

void CPListHeader::ApplyWidths(QList<int> widths)
{
    // resizeSection emits sectionResized, which is connected to OnBorderDragged. Without this flag
    // a layout would be taken for a drag by the user and stored in userWidths.
    const QScopedValueRollback whileLayingOut(layingOut, true);
    for (int i = 0; i < widths.size(); ++i)
        resizeSection(i, widths[i]);
}

// A border moves between its two neighbours, and the other columns stay.
void CPListHeader::OnBorderDragged(int column, int oldWidth, int newWidth)
{
    if (layingOut || column + 1 >= columns.size())
        return;
    // Taking over all the present widths ends the layout by percentages, also for the columns that
    // were not touched.
    userWidths = Widths();
    // The dragged section already has its new width here and the neighbour still its old one. From
    // 100 and 80 the two share 180, so a drag to 130 leaves 50. The neighbour keeps at least
    // MinColumnWidth.
    const int shared = oldWidth + userWidths[column + 1];
    userWidths[column] = qMin(newWidth, shared - MinColumnWidth);
    userWidths[column + 1] = shared - userWidths[column];
    ApplyWidths(userWidths);
}

bool CPListHeader::IsSortable(int column) const
{
    return column >= 0 && column < columns.size() && columns[column].sortable;
}

void CPListHeader::SetSortMark(std::optional<ColumnSort> mark)
{
    sortMark = mark;
    setSortIndicatorShown(true);
    // Section -1 makes Qt show no arrow.
    setSortIndicator(mark ? mark->column : -1, mark.value_or(ColumnSort{}).order);
}

void CPListHeader::OnCaptionClicked(int column)
{
    // Qt has already moved the indicator, but the list decides.
    SetSortMark(sortMark);
    SortBy({column, sortMark == ColumnSort{column} ? Qt::DescendingOrder : Qt::AscendingOrder});
}

void CPListHeader::SortBy(ColumnSort sort)
{
    if (IsSortable(sort.column))
        emit SortRequested(sort);
    else
        Beep();
}

// "3;1;-1;120;80;200" means three columns, sorted by column 1 descending, with these widths.
// Widths are left out while the user has set none, so that a restored list goes on following the
// percentages.
QString CPListHeader::GetStateText() const
{
    if (columns.isEmpty())
        return {};
    const int direction = !sortMark ? 0 : sortMark->order == Qt::AscendingOrder ? 1 : -1;
    QString text = QString("%1;%2;%3").arg(columns.size()).arg(GetSortColumn()).arg(direction);
    for (const int width : userWidths)
        text += u';' + QString::number(width);
    return text;
}

void CPListHeader::ApplyStateText(QStringView text)
{
    const QStringList fields = SplitString(text, u';');
    const auto number = [&](int field) { return fields.value(field).toInt(); };
    // A text saved for another number of columns is ignored as a whole, since its widths and sort
    // column could belong to other columns.
    if (columns.isEmpty() || number(ColumnCount) != columns.size())
        return;
    userWidths.clear();
    // With no width fields userWidths stays empty. If only some are missing, they read as 0 and
    // become minWidth.
    for (int i = 0; fields.size() > FirstWidth && i < columns.size(); ++i)
        userWidths << std::clamp(number(FirstWidth + i), minWidth, maxStoredWidth);
    // The stretchable columns share the room that the others leave in proportion to their saved widths.
    int fixed = 0;
    for (int i = 0; i < userWidths.size(); ++i)
        if (!columns[i].stretch)
            fixed += userWidths[i];
    // With a fixed column of 100 and stretching ones of 200 and 100, a list of 700 leaves 600 to
    // share, which gives 400 and 200. Doubling both sides and adding half the divisor rounds to
    // the nearest pixel. If the list has no room beyond the fixed columns, as before its first
    // layout, the saved widths stay as they are.
    if (const int saved = Sum(userWidths); saved > fixed && totalWidth > fixed)
        for (int i = 0; i < userWidths.size(); ++i)
            if (columns[i].stretch)
                userWidths[i] = int((qint64(userWidths[i]) * (totalWidth - fixed) * 2 + (saved - fixed)) / (2 * qint64(saved - fixed)));
    LayoutColumns(totalWidth);
    // Tested here although SortBy does it too, because SortBy would beep for a state without a
    // sortable column.
    if (IsSortable(number(SortColumn)))
        SortBy({number(SortColumn), number(SortDirection) < 0 ? Qt::DescendingOrder : Qt::AscendingOrder});
}

void CPListHeader::FillContextMenu(QMenu& menu, int column)
{
    const auto addSort = [&](const QString& text, ColumnSort sort) {
        QAction* item = menu.addAction(text, this, [this, sort] { SortBy(sort); });
        item->setCheckable(true);
        item->setChecked(sortMark == sort);
    };
    if (IsSortable(column)) {
        addSort("Stigande sortering", {column, Qt::AscendingOrder});
        addSort("Fallande sortering", {column, Qt::DescendingOrder});
        menu.addSeparator();
        if (!styles.testFlag(ListStyle::NoSearch)) {
            // The caption's own mnemonic is removed first, and an ampersand that is still there is
            // then escaped so that the menu does not make a mnemonic of it.
            const QString caption = EscapeMnemonics(StripMnemonics(columns[column].caption));
            menu.addAction(QString("Sök på %1\t<Tkn>").arg(caption), this, [this, column] { emit SearchRequested(column); });
            menu.addSeparator();
        }
    }
    menu.addAction("Återställ kolumnbredder", this, &CPListHeader::ResetColumnWidths)->setEnabled(!userWidths.isEmpty());
}

void CPListHeader::contextMenuEvent(QContextMenuEvent* event)
{
    const int column = logicalIndexAt(event->pos());
    if (!interactive || column < 0)
        return;
    // popup returns at once, so the menu must outlive this method. It deletes itself when it
    // closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FillContextMenu(*menu, column);
    menu->popup(event->globalPos());
}

QFont CPListHeader::GetCaptionFont(int column) const
{
    constexpr int sortCaptionLower = 2;
    QFont caption = font();
    // QFontInfo gives a pixel size also for a font set in points, where QFont itself answers -1.
    // setPixelSize needs a size above 0.
    if (styles.testFlag(ListStyle::SmallSortCaption) && column == GetSortColumn())
        caption.setPixelSize(qMax(1, QFontInfo(caption).pixelSize() - sortCaptionLower));
    return caption;
}

// The caption is elided here, to the rectangle that the style draws it in: Fusion draws the whole text into that rectangle, so that a
// right-aligned caption too long for its column lost its start.
void CPListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // The font must be set before the caption is shortened, which measures with the painter's
    // metrics.
    painter->setFont(GetCaptionFont(logicalIndex));
    option.text = ElidedCaption(option, painter->fontMetrics());
    // The text already fits, and the style must not shorten it again.
    option.textElideMode = Qt::ElideNone;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

// A caption of two lines, such as "Tidigare\nsaldo bokf.", is shortened line by line: measured as one line it is wider than its
// column, and its second line lost its end where both lines fit.
QString CPListHeader::ElidedCaption(const QStyleOptionHeader& option, const QFontMetrics& metrics) const
{
    // The label's place is derived from option.rect, so callers set that first.
    const int width = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
    QStringList lines = option.text.split(u'\n');
    for (QString& line : lines)
        line = textElideMode() == Qt::ElideNone ? line : FitTextWithEllipsis(line, width, metrics);
    return lines.join(u'\n');
}

// Goes through the same steps as paintSection but without a painter, and so answers the text as
// drawn at the present width. A change in how one of them sets up its option or font must be made
// in the other too.
QString CPListHeader::ShownCaption(int column) const
{
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, column);
    option.rect = QRect(sectionViewportPosition(column), 0, sectionSize(column), height());
    return ElidedCaption(option, QFontMetrics(GetCaptionFont(column)));
}
