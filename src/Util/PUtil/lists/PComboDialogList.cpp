/*
 * The rows of the drop-down, which keep the field's key in step with the selection and make a
 * single click a choice. FillListFromLines filters the lines, pairs them with their keys and
 * selects the row that the typed text names, through SetCurSel. The dialog pointer may be null,
 * and the list then behaves as a plain CPList.
 */
#include "Util/PUtil/lists/PComboDialogList.h"

#include "Util/PUtil/controls/PColor.h"
#include "Util/PUtil/lists/PComboDialog.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/PUtil/values/Wildcard.h"

#include <QMouseEvent>

CPComboDialogList::CPComboDialogList(CPComboDialog* dialog) : CPList(dialog), dialog(dialog) {}

int CPComboDialogList::SetCurSel(int row)
{
    const int selected = CPList::SetCurSel(row);
    // Uses the row that was really selected, not the one asked for. Only the key changes here; the
    // field's text waits for TakeSelection.
    if (dialog)
        dialog->Field().SetKey(GetItemString(selected));
    return selected;
}

// Lines and keys belong together by position, before filtering. Missing keys become empty: three
// lines with two keys leave the third without one.
void CPComboDialogList::FillListFromLines(const QString& filter, QStringView lines, QStringView keys, ComboFill fill)
{
    const QStringList texts = SplitString(lines, u'\n', TrailingEmpty::Drop);
    const QStringList data = SplitString(keys, u'\n');
    QList<ListRow> matches;
    for (int i = 0; i < texts.size(); ++i)
        if (fill == ComboFill::WholeList || ColumnTextMatchesPattern(texts[i], filter))
            matches.append({texts[i], data.value(i)});
    SetRows(std::move(matches));
    // An empty filter selects nothing. A single row is taken whatever its text.
    for (int row = 0; row < GetCount() && !filter.isEmpty(); ++row) {
        if (GetCount() == 1 || IsNamedBy(GetRowText(row), filter)) {
            SetCurSel(row);
            return;
        }
    }
}

bool CPComboDialogList::IsNamedBy(const QString& rowText, const QString& filter) const
{
    QString shown = dialog ? dialog->Field().GetRowDisplayText(rowText) : rowText;
    // The replacement changes the shown text in place, so the order of the tests matters. It lets
    // "12 Oak" name the row "12 - Oak".
    return CompareTextNoCase(shown, filter) == 0 || CompareTextNoCase(shown.replace(" - ", " "), filter) == 0 ||
           ColumnTextMatchesPattern(rowText, filter);
}

RowLook CPComboDialogList::GetRowLook(int row) const
{
    return row == hotRow ? RowLook{.text = CurrentColorProvider().GetColor(ColorId::Link), .underline = true} : RowLook{};
}

void CPComboDialogList::OnSortRequested(ColumnSort sort)
{
    if (dialog)
        dialog->Field().SaveSortOrder(sort);
    SortByColumn(sort);
}

void CPComboDialogList::mousePressEvent(QMouseEvent* event)
{
    const int row = RowFromPoint(event->pos());
    if (!dialog) {
        CPList::mousePressEvent(event);
    } else if (event->button() == Qt::LeftButton && row != NoRow) {
        // The row must be selected before the dialog closes, as the closing takes over the
        // selection. Close comes last because the list is the dialog's child. Other presses in a
        // dialog do nothing.
        SetCurSel(row);
        dialog->Close(DropDownEnd::Accept);
    }
}

void CPComboDialogList::mouseMoveEvent(QMouseEvent* event)
{
    SetHotRow(RowFromPoint(event->pos()));
    CPList::mouseMoveEvent(event);
}

void CPComboDialogList::leaveEvent(QEvent*)
{
    // Without this, the last row pointed at would stay underlined.
    SetHotRow(NoRow);
}

void CPComboDialogList::SetHotRow(int row)
{
    // Repaints only when the row changes, not at every mouse move.
    if (std::exchange(hotRow, row) != row)
        InvalidateList();
}
