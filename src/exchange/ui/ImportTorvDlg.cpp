/*
 * Shows two checkable lines and copies their check states into the two public flags at every
 * change, so the flags are already current when the dialog ends.
 */
#include "exchange/ui/ImportTorvDlg.h"

#include "Util/PUtil/controls/Layout.h"

#include <QListWidget>

namespace {
enum Control { Ledgers = 9714, OkButton = 1000 };
} // namespace

CImportTorvDlg::CImportTorvDlg(QWidget* parent) : CPDialog2(parent) {}

void CImportTorvDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Import från Kelvo Torvik/Pallas");
    list = new QListWidget;
    SetMinimumSizeInChars(*list, 40, 8);
    SetLayout(Column{Stretch(Labelled(u"Markera de &bilagor som ska skapas", Stretch(Widget(Ledgers, list)))),
                     Buttons{Default(OkButton, u"&OK", [this] { EndWithOK(); }), Cancel(), Help()}});
    QObject::connect(list, &QListWidget::itemChanged, list, [this] { ReadChecks(); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { EndWithOK(); });
}

void CImportTorvDlg::OnInitDialog()
{
    // Adding a line and setting its flags emit itemChanged. Unblocked, the first line would run
    // ReadChecks while supplierItem is still -1, and suppliers would turn false before its own
    // line is made from it.
    const QSignalBlocker quiet(list);
    list->clear();
    const auto append = [this](QStringView text, bool checked) {
        auto* item = new QListWidgetItem(text.toString(), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        return list->row(item);
    };
    customerItem = append(u"Kundfordringar m momsspec", customers);
    supplierItem = append(u"Leverantörsskuld m momsspec", suppliers);
    list->setCurrentRow(0);
}

void CImportTorvDlg::ReadChecks()
{
    // A row of -1 is a line that has not been added, and it counts as unchecked.
    const auto checked = [this](int row) { return row >= 0 && list->item(row)->checkState() == Qt::Checked; };
    customers = checked(customerItem);
    suppliers = checked(supplierItem);
}
