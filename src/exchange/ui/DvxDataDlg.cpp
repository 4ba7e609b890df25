/*
 * Lists the stored versions of the year in yearKey and has the client read the one that is picked.
 * OnInitDialog makes the client if the creator gave none, which must happen before FillVersionList
 * asks it for the year. EndWithOK then opens the picked version by its full name and reads it with
 * the two ranges. When embedded, the methods do their work but leave ending the dialog to the
 * host.
 */
#include "exchange/ui/DvxDataDlg.h"

#include "Util/PUtil/controls/EllipsisDelegate.h"
#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "exchange/links/DvxData.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {
enum Control { Versions = 9714, VersionHeading = 2590, DateHeading = 2048, SignatureHeading = 2000, Next = 1000 };
// Holds the full version name on the row, since the text in the first column may be shortened.
constexpr int nameRole = Qt::UserRole;
constexpr int nameColumnChars = 30;
} // namespace

QString TruncateToColumnWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    // It must measure less than the width.
    const QString shortened = FitTextWithEllipsis(text, width - 1, metrics);
    return shortened.isEmpty() ? text : shortened;
}

CDvxDataDlg::CDvxDataDlg(CBokfData& closing, int id, QWidget* parent) : CBaseDialog(parent), data(closing), templateId(id) {}

// Defined here because the header only forward-declares CDvxData, and unique_ptr needs the
// complete type to delete it.
CDvxDataDlg::~CDvxDataDlg() = default;

void CDvxDataDlg::Build()
{
    using namespace ui;
    const bool guide = templateId == guideTemplate;
    SetTemplate(templateId, guide ? u"Nytt Vallkor - steg 3: Välj version" : u"Uppdatera från Kelvo Kontorsnav");
    list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setItemDelegate(new EllipsisDelegate(list));
    list->setHeaderLabels(
        {guide ? QStringLiteral("&Version") : QStringLiteral("Version"), QStringLiteral("Ändrad datum"), QStringLiteral("Signatur")});
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    SetMinimumSizeInChars(*list, 3 * nameColumnChars, 8);
    SetLayout(Column{Stretch(Widget(Versions, list)),
                     Buttons{Button(Previous, u"<< &Föregående", [this] { OnPrevious(); }),
                             Default(Next, guide ? u"&Nästa >>" : u"&OK", [this] { EndWithOK(); }), Cancel(), Help()}});
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, [this] { OnVersionSelChange(); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list, [this] { EndWithOK(); });
}

void CDvxDataDlg::OnInitDialog()
{
    // The update is no guide step, so there is nothing to step back to.
    if (templateId == updateTemplate) {
        ShowItem(Previous, false);
        EnableItem(Previous, false);
    }
    if (!client)
        client = std::make_unique<CDvxData>(data);
    if (FillVersionList()) {
        if (!caption.isEmpty())
            setWindowTitle(caption);
        return;
    }
    PMessageBoxWarning(QStringLiteral("För angivet år fanns inga versioner lagrade i %1.").arg(data.books.startData.Produktnamn.GetText()));
    if (!embedded)
        EndDialog(Previous);
}

bool CDvxDataDlg::FillVersionList()
{
    list->clear();
    QString answer;
    // The year must be open before its versions are listed; an empty answer counts as no versions.
    if (!client->OpenYear(yearKey) || !client->ListVersions(yearKey, answer) || answer.isEmpty())
        return false;
    const int width = list->header()->sectionSize(0);
    QString line;
    while (!answer.isEmpty()) {
        SplitFirstLine(answer, line);
        const QStringList fields = line.split(u'\t');
        // The tab-separated fields are name, date, kind and signature, so "A\tD\tBF\tS" gives the
        // row A, D, S. value() yields an empty string for a missing field, so a short line is
        // skipped instead of read out of bounds.
        if (fields.value(2) != u"BF")
            continue;
        auto* row = new QTreeWidgetItem(
            list, {TruncateToColumnWidth(fields.value(0), list->fontMetrics(), width), fields.value(1), fields.value(3)});
        row->setData(0, nameRole, fields.value(0));
    }
    if (list->topLevelItemCount() == 0)
        return false;
    // Called directly so that the next button matches the selection even if no selection signal
    // has come.
    OnVersionSelChange();
    return true;
}

void CDvxDataDlg::OnVersionSelChange()
{
    EnableItem(Next, !list->selectedItems().isEmpty());
}

void CDvxDataDlg::EndWithOK()
{
    const WaitCursor waitCursor;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // With no row selected the name becomes empty, and nothing is opened or read.
    chosenVersion = selected.isEmpty() ? QString() : selected.front()->data(0, nameRole).toString();
    if (!chosenVersion.isEmpty() && client->OpenVersion(yearKey, chosenVersion))
        client->ReadOpenVersion(firstRange, secondRange);
    if (!embedded)
        EndDialog(IdOk);
}

void CDvxDataDlg::OnPrevious()
{
    if (!embedded)
        EndDialog(Previous);
}
