#include "print/ui/PrintCentralDlg.h"

#include "Util/PUtil/preview/DesktopPrintHost.h"
#include "Util/PUtil/print/job/PrintHost.h"
#include "Util/Platform/Progress.h"
#include "app/base/FrameServices.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/model/ClosingServices.h"
#include "closing/store/BokfData.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintListFiles.h"
#include "print/ui/PrDeklSel.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

const QString noListChosen = QStringLiteral("Ingen utskriftslista är vald");

// Where the printer's name is not known, the label says so rather than staying empty.
QString PrinterName()
{
    const std::optional<PrinterSettings> printer = PrintHost().DefaultPrinter();
    return printer && !printer->name.isEmpty() ? printer->name : QStringLiteral("Ingen skrivare installerad");
}

} // namespace

CPrintCentralDlg::CPrintCentralDlg(CPrintList& list, CBokfData& data, QWidget* parent) : CBaseDialog(parent), list(list), data(data)
{
    const bool english = WantsEnglishAnnualReport(data.books);
    // The control balance sheet is a limited company's: the others are not offered it, unless one was begun in the closing.
    const bool controlBalance = IsControlBalanceSheetOffered(data);
    for (const PrintKindRow& row : PrintKindRows())
        if ((!row.english || english) && (row.kind != PrintKind::ControlBalanceSheet || controlBalance)) {
            tabs.push_back(std::make_unique<CPrintTab>(*this, row.kind));
            AddPage(*tabs.back());
        }
    ClearKindsNotOffered();
}

void CPrintCentralDlg::ClearKindsNotOffered()
{
    // A kind that this closing has no page for, such as an English one in a list saved where English was on, can be neither
    // seen nor printed here: it stays unchosen, so that it neither enables the outputs nor is saved as chosen.
    for (const PrintKindRow& row : PrintKindRows())
        if (IndexOf(row.kind) < 0)
            list.Get(row.kind).Vald = false;
}

CPrintCentralDlg::~CPrintCentralDlg() = default;

int CPrintCentralDlg::IndexOf(PrintKind kind) const
{
    for (int index = 0; index < GetTabCount(); ++index)
        if (tabs[index]->GetKind() == kind)
            return index;
    return -1;
}

void CPrintCentralDlg::Build()
{
    using namespace ui;
    SetTemplate(195, u"Utskriftscentral");
    kinds = new QListWidget;
    SetLayout(
        Column{Row{Group(u"Utskriftslista",
                         Column{Row{Button(SaveList, u"Spara u&tskriftslista..."), Button(OpenList, u"H&ämta utskriftslista..."), Spring()},
                                Row{Label(u"Invald utskriftslista:"), Stretch(Label(noListChosen).Id(ChosenList))}}),
                   Group(u"Vallkorskontroll",
                         Column{Label(u"Vallkorskontrollen innehåller 0 fel och 0 varningar").Id(CheckCounts),
                                Row{Button(ShowCheck, u"Vis&a..."), Button(RunCheck, u"Gör vallkorskontroll ..."), Spring()}}),
                   Group(u"Skrivare", Column{Label(u"#").Id(Printer), Row{Button(PrinterSetup, u"Skrivar&inställning"), Spring()}})},
               Stretch(Row{Group(u"Välj &utskriftsdel", Stretch(Widget(Kinds, kinds).MinSize(34, 14))),
                           Stretch(Group(u"Inställningar", Stretch(PageArea())).Id(Settings), 2)}),
               Buttons{Button(Preview, u"&Förh. granska/Skriv ut..."), Button(Sign, u"&Signera digitalt ..."),
                       Button(ShowPdf, u"&Visa PDF..."), Button(SavePdf, u"Spara &PDF..."), Spring(), Cancel(), Help()}});
    connect(kinds, &QListWidget::currentRowChanged, this, [this] { OnKindSelected(); });
    connect(kinds, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnKindCheckChanged(item); });
    connect(kinds, &QListWidget::itemDoubleClicked, this,
            [](QListWidgetItem* item) { item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); });
}

void CPrintCentralDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The kind list chooses the page.
    ShowPageTabs(false);
    // The hidden tabs would still ask for the width of all fourteen titles.
    if (auto* strip = findChild<QTabWidget*>()) {
        int widest = 0;
        for (const auto& tab : tabs)
            widest = qMax(widest, tab->sizeHint().width());
        strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        strip->setMinimumWidth(widest + strip->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2);
    }
    SetItemText(Printer, PrinterName());
    // The centre offers no page range or copies of its own: a run prints all pages, once.
    list.allPages = true;
    list.fromPage = list.toPage = 0;
    list.copies = 1;
    ShowClosingCheckState();
    FillKindList();
    CommitAll();
    // The kind list is where the work starts; a button with the focus would be drawn as the default that Enter is not.
    kinds->setFocus();
}

void CPrintCentralDlg::ShowClosingCheckState()
{
    const bool checkBeforePrint = Frame().settings.checkBeforePrint && Frame().IsDocumentOpen();
    ShowCtrls({CheckCounts, ShowCheck}, checkBeforePrint);
    ShowCtrl(RunCheck, !checkBeforePrint);
    if (!checkBeforePrint)
        return;
    const WaitCursor wait;
    const ::CheckCounts counts = CountClosingCheckResults(data);
    SetItemText(CheckCounts, "Vallkorskontrollen innehåller " + counts.Text());
    EnableItem(ShowCheck, counts.Total() > 0);
}

void CPrintCentralDlg::FillKindList()
{
    filling = true;
    kinds->clear();
    for (const auto& tab : tabs) {
        auto* item = new QListWidgetItem(tab->GetTitle(), kinds);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(tab->IsIncluded(list) ? Qt::Checked : Qt::Unchecked);
    }
    for (const auto& tab : tabs)
        tab->EnableControls(tab->IsIncluded(list));
    // The last chosen kind in the list's order is the one shown.
    int selected = 0;
    for (int index = 0; index < GetTabCount(); ++index)
        if (tabs[index]->IsIncluded(list))
            selected = index;
    filling = false;
    kinds->setCurrentRow(selected);
    OnKindSelected();
}

void CPrintCentralDlg::OnKindSelected()
{
    if (filling)
        return;
    const int index = kinds->currentRow();
    if (index < 0 || index >= GetTabCount()) {
        SetGroupLabel(Settings, u"Inställningar");
        return;
    }
    SelectPage(index, PageFocus::Keep);
    CPrintTab& tab = *tabs[index];
    const bool checked = kinds->item(index)->checkState() == Qt::Checked;
    tab.SetIncluded(list, checked);
    tab.EnableControls(checked);
    SetGroupLabel(Settings, QStringLiteral("Inställningar ") + tab.GetTitle());
    SetItemText(ChosenList, noListChosen);
    CommitAll();
}

void CPrintCentralDlg::OnKindCheckChanged(QListWidgetItem* item)
{
    if (filling)
        return;
    if (kinds->currentItem() != item)
        kinds->setCurrentItem(item);
    else
        OnKindSelected();
}

void CPrintCentralDlg::SetKindChecked(PrintKind kind, bool checked)
{
    if (const int index = IndexOf(kind); index >= 0)
        kinds->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CPrintCentralDlg::CommitAll()
{
    for (const auto& tab : tabs)
        tab->Refresh();
    OnPrintListChanged();
}

void CPrintCentralDlg::OnPrintListChanged()
{
    UpdateOutputButtons();
}

void CPrintCentralDlg::UpdateOutputButtons()
{
    EnableCtrls({Preview, Sign, SavePdf, ShowPdf}, list.IsAnythingChosen());
}

bool CPrintCentralDlg::ChooseAppendices()
{
    // The dialog changes the marks only on OK.
    CBlkSel* selection = list.appendices.selection;
    if (!selection)
        return false;
    CPrDeklSel dialog(selection->entries, this);
    return dialog.DoModal() == IdOk;
}

QString CPrintCentralDlg::GetChosenListText() const
{
    return GetItemText(ChosenList);
}

RunOutcome CPrintCentralDlg::RunPrint(PrintOutput output)
{
    ReadControls();
    PrintRun run(list, data);
    const RunOutcome outcome = run.Run(output);
    // What was printed or saved stays so: the button no longer cancels anything, it closes.
    if (outcome == RunOutcome::Done)
        SetItemText(IdCancel, u"Stäng");
    return outcome;
}

void CPrintCentralDlg::OnEnterKey()
{
    if (qobject_cast<QPushButton*>(focusWidget()))
        CBaseDialog::OnEnterKey();
    else
        EndWithOK();
}

void CPrintCentralDlg::EndWithOK()
{
    // Enter prints, and the dialog stays open.
    RunPrint(PrintOutput::Printer);
}

bool CPrintCentralDlg::OnCommand(int id)
{
    const struct {
        int id;
        PrintOutput output;
    } outputs[] = {{Print, PrintOutput::Printer},  {Preview, PrintOutput::Preview},  {PdfFile, PrintOutput::PdfFile},
                   {Mail, PrintOutput::Mail},      {SavePdf, PrintOutput::SavedPdf}, {ShowPdf, PrintOutput::ShownPdf},
                   {Sign, PrintOutput::SigningPdf}};
    for (const auto& [command, output] : outputs)
        if (id == command) {
            RunPrint(output);
            return true;
        }
    switch (id) {
    case PrinterSetup: ShowPrinterSetup(this, Printer); return true;
    case SaveList:
        ReadControls();
        // The label changes only when the file was written.
        if (const std::optional<QString> name = SavePrintList(list, data.books))
            SetItemText(ChosenList, *name);
        return true;
    case ShowCheck:
    case RunCheck:
        // The findings are shown on the closing check's own page, from which the user can go to each place.
        Frame().PostCommand(Cmd::ClosingCheck);
        EndDialog(IdCancel);
        return true;
    case OpenList:
        if (const std::optional<QString> name = OpenPrintList(list, data.books)) {
            ClearKindsNotOffered();
            FillKindList();
            CommitAll();
            SetItemText(ChosenList, *name);
        }
        return true;
    default: return CBaseDialog::OnCommand(id);
    }
}

void RunPrintCentre(CBokfData& data, const std::function<void(CPrintList&)>& preset)
{
    static CPrintList list;
    // The documents of the annual report, as they are at this opening; the two reports mark them each on their own.
    static std::vector<DocumentChoice> documents, englishDocuments;
    list.Reset();
    documents.clear();
    if (const CReportDoc* report = data.GetReport().GetDataDoc())
        for (const CReportRub& document : report->Rubrics())
            documents.push_back({&document, true});
    englishDocuments = documents;
    // Every appendix in use, none marked.
    static CBlkSel appendices;
    appendices.Clear();
    if (data.books.closing.isOpen)
        appendices.Build(data.appendixTree, true);
    list.appendices.selection = &appendices;
    list.annualReport.documentSelection = &documents;
    list.annualReportEnglish.documentSelection = &englishDocuments;
    if (preset)
        preset(list);
    CPrintCentralDlg dialog(list, data);
    dialog.DoModal();
}
