/*
 * Builds the popup of a combo field and carries the chosen row back to that field. Build puts a
 * column list, or a widget that the field's data object supplies, above the optional extras.
 * FitToRows later widens the popup where cells would be shortened. Reading, moving and taking the
 * selection go through OwnRows, which decides whether the data object or the built-in list
 * answers. A choice reaches the field in TakeSelection as a text and a key, and OnClosed settles
 * what a cancelled popup leaves behind.
 */
#include "Util/PUtil/lists/PComboDialog.h"

#include "Util/PUtil/controls/InfoTextSupport.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/values/Tokens.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <numeric>

namespace {

enum Control { Rows = 9010, NewItem = 9032, InfoText = 9057, AutoDropDown = 1009 };

constexpr int listChars = 52;
constexpr int listRows = 10;
constexpr int extrasMargin = 8;

// The data object's columns come first, then the field's own, then two equal halves, so the answer
// is never empty.
ColumnSpecs ColumnsOf(const CPDialogCombo& field)
{
    ColumnSpecs columns = field.GetComboData() ? field.GetComboData()->GetComboColumns(field.GetCtrlId()) : ColumnSpecs();
    if (columns.isEmpty())
        columns = field.GetColumns();
    return columns.isEmpty() ? ColumnSpecs{{.percent = 50}, {.percent = 50}} : columns;
}

} // namespace

void CPComboDialog::Build()
{
    // The built-in list is made even when the data object brings its own widget, because GetList
    // and Refresh use it without asking. It is then only hidden, and ownList must be set before
    // OwnRows can give the right answer.
    BuildList();
    if (CPComboDialogData* data = Field().GetComboData())
        ownList = data->AttachOwnList(*this);
    list->setHidden(ownList != nullptr);

    QList<ui::Item> items{ui::Stretch(ui::Item(ownList ? ownList : list, Rows))};
    if (const QList<ui::Item> extras = BuildExtras(); !extras.isEmpty()) {
        auto* panel = new QWidget;
        ui::Column(extras).Fill(*panel, QMargins() + extrasMargin);
        items << ui::Item(panel);
    }
    const ui::Column whole(items);
    whole.layout->setSpacing(0);
    whole.Fill(*this);
}

void CPComboDialog::BuildList()
{
    list = new CPComboDialogList(this);
    list->setFrameShape(NoFrame);
    list->SetListStyle(ListStyle::FlatHeader | ListStyle::GridLines | ListStyle::NoSearch);
    list->SetBoldCaptions(true);
    list->Header().SetInteractive(false);
    const ColumnSpecs columns = ColumnsOf(Field());
    list->SetColumns(columns);
    // The field's header text is used only when no column has a caption of its own. If that text
    // is empty too, the header is hidden.
    if (std::ranges::all_of(columns, &QString::isEmpty, &ColumnSpec::caption)) {
        const QString captions = Field().GetHeaderText();
        list->SetHeaderCaptions(captions);
        list->Header().setHidden(captions.isEmpty());
    }
    // This only marks the header; the rows are not sorted here.
    if (const std::optional<ColumnSort> sort = Field().GetSortOrder(); sort && !Field().GetComboData())
        list->MarkSortColumn(*sort);
    // Room for the header and ten rows, fixed so that the popup is equally high however few rows a
    // filter leaves.
    const int height = list->Header().sizeHint().height() + listRows * list->verticalHeader()->defaultSectionSize();
    ui::SetMinimumSizeInChars(*list, listChars, 0);
    list->setFixedHeight(height);
    // The signal covers only what the user selects. Code that selects a row itself has to call
    // SyncSelection, as MoveSelection does.
    connect(list, &CPList::SelectionChanged, this, &CPComboDialog::SyncSelection);
}

QList<ui::Item> CPComboDialog::BuildExtras()
{
    CPDialogCombo* field = &Field();
    const DialogComboOptions& options = field->Options();
    QList<ui::Item> extras;
    // The option is first looked up as the name of a section in the info text source; when there
    // is no such section, it is shown as the text itself.
    if (!options.infoText.isEmpty())
        extras << ui::Paragraph(FindInfoSection(InfoTextSource(), options.infoText).value_or(options.infoText)).Id(InfoText);
    QList<ui::Item> commands;
    if (options.hasNewButton) {
        const ui::ButtonItem button = ui::Button(NewItem, options.newButtonText.isEmpty() ? "Ny ..." : options.newButtonText, [this] {
            // Held weakly and fetched before Close, as closing can have effects that delete the
            // field. Nothing of the dialog is used after Close.
            const QPointer owner(&Field());
            Close(DropDownEnd::Cancel);
            // Afterwards, as the owner is likely to open a dialog.
            if (owner)
                QMetaObject::invokeMethod(owner, &CPDialogCombo::OnNewItem, Qt::QueuedConnection);
        });
        // The option can widen the button but not cut its caption: 60 with a size hint of 75 gives
        // 75.
        if (options.newButtonWidth > 0)
            button.Get().setMinimumWidth(qMax(options.newButtonWidth, button.Get().sizeHint().width()));
        commands << button;
    }
    if (field->HasAutoDropDownSetting()) {
        const auto check = ui::Check(AutoDropDown, u"Fäll ut automatiskt");
        check.Get().SetCheck(field->IsAutoDropDown());
        connect(&check.Get(), &QCheckBox::toggled, field, &CPDialogCombo::SetAutoDropDown);
        commands << check;
    }
    if (!commands.isEmpty())
        extras << ui::Row(commands << ui::Spring());
    return extras;
}

// Never narrower than the anchor. The height is asked for at the final width, since wrapped text
// gets lower as the popup gets wider.
QSize CPComboDialog::SizeFor(QRect anchor) const
{
    const int width = qMax(sizeHint().width(), anchor.width());
    return {width, hasHeightForWidth() ? heightForWidth(width) : sizeHint().height()};
}

// Each column as wide as its longest text, or its share of the width that the popup opened at where that is more, so that no row is
// shortened where the screen has room. The rows that the user narrows the list to later keep the width, so that the popup does not
// jump while they type.
void CPComboDialog::FitToRows(QRect anchor, QRect workArea)
{
    if (ownList)
        return;
    ColumnSpecs columns = list->Header().Columns();
    const int opened = list->viewport()->width();
    QList<int> widths;
    bool shortened = false;
    for (int column = 0; column < columns.size(); ++column) {
        const int share = opened * columns[column].percent / 100;
        // A hidden column or one of 0 percent asks for no width, so its cells cannot make the
        // popup grow.
        const int widest = columns[column].percent > 0 && !list->isColumnHidden(column) ? list->GetWidestCellWidth(column) : 0;
        shortened |= widest > share;
        widths << qMax(widest, share);
    }
    // Example: a viewport of 400 with two columns of 50 percent, whose widest cells are 300 and
    // 100, gives widths 300 and 200. Then wanted is 500 * 100 / 98 = 510.
    if (!shortened)
        return;
    // With a percent to spare for each column, as the shares are whole percents.
    const int wanted = std::accumulate(widths.cbegin(), widths.cend(), 0) * 100 / (100 - static_cast<int>(columns.size()));
    int given = 0;
    // Rounded up, so that no column falls below its width; the last one takes the rest, which the
    // spare percents cover, and the sum stays 100. With 300 and 200 of 510 the shares are 59 and
    // 41. A width of 0 stays at 0 percent.
    for (int column = 0; column < columns.size() - 1; ++column)
        given += columns[column].percent = (widths[column] * 100 + wanted - 1) / wanted;
    columns.last().percent = 100 - given;
    // The hidden header and the sort mark are read before SetColumns and put back after it, so
    // that new column widths change neither.
    const bool captionsHidden = list->Header().isHidden();
    const std::optional<ColumnSort> sort = list->Header().GetSortMark();
    list->SetColumns(columns);
    list->Header().SetSortMark(sort);
    list->Header().setHidden(captionsHidden);
    // The vertical scroll bar may come with the rows.
    const int around = width() - opened + (list->verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Where the screen is too narrow, the columns share what there is by the same percents, and
    // long cells are shortened after all.
    const int fitted = qMin(wanted + around, workArea.width());
    const QSize size(fitted, hasHeightForWidth() ? heightForWidth(fitted) : height());
    setGeometry({PlaceDropDown(size, anchor, workArea), size});
}

void CPComboDialog::Refresh(ComboFill fill)
{
    Field().FillDropDownList(*list, fill);
}

int CPComboDialog::SelectedRow() const
{
    return OwnRows() ? OwnRows()->GetCurSel() : list->GetCurSel();
}

QString CPComboDialog::GetSelectedRowText() const
{
    if (SelectedRow() < 0)
        return {};
    return OwnRows() ? OwnRows()->GetRowText(SelectedRow()) : list->GetCurSelText();
}

// The ends stop the movement: in five rows, a step down from row 4 stays there. With nothing
// selected, either step goes to row 0, or to the last row if wrapSelection is set.
void CPComboDialog::MoveSelection(int step)
{
    const int last = (OwnRows() ? OwnRows()->GetRowCount() : list->GetCount()) - 1;
    if (last < 0)
        return;
    const int row = SelectedRow() < 0 && Field().Options().wrapSelection ? last : std::clamp(SelectedRow() + step, 0, last);
    if (OwnRows())
        OwnRows()->SetCurSel(row);
    else
        list->SetCurSel(row);
    SyncSelection();
}

void CPComboDialog::Scroll(QWheelEvent& event)
{
    // An own widget that is not a scroll area ignores the wheel. The call goes through QObject,
    // but event is virtual, so the scroll bar's own handling runs.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(ownList ? ownList : list))
        static_cast<QObject*>(area->verticalScrollBar())->event(&event);
}

// Without a selected row the field is left untouched. Otherwise it gets either the whole display
// text or the one token of its text column, and the key from whoever owns the rows.
bool CPComboDialog::TakeSelection()
{
    const int row = SelectedRow();
    if (row < 0)
        return false;
    const QString rowText = GetSelectedRowText();
    const int column = Field().GetTextColumn();
    Field().SetTextValue(column == ComboDisplayTextColumn ? Field().GetRowDisplayText(rowText) : GetTokenByChar(rowText, column));
    Field().SetKey(OwnRows() ? OwnRows()->GetRowKey(row) : list->GetItemString(row));
    return true;
}

void CPComboDialog::OnClosed(DropDownEnd end)
{
    // Turns null if the field is deleted while the selection is synced or the cancel reported; the
    // data object is then not told.
    const QPointer field(&Field());
    if (end == DropDownEnd::Accept) {
        SyncSelection();
    } else {
        // Selecting a row in the built-in list by program has already written its key to the
        // field, so a cancel with no row selected clears it.
        if (!field->GetComboData() && list->GetCurSel() == NoRow)
            field->SetKey({});
        field->ReportCancel();
    }
    if (field && field->GetComboData())
        field->GetComboData()->OnDropDownDestroyed();
}
