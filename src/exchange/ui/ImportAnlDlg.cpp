/*
 * Runs the import of fixed assets from a file or from a register, with the dialogs it needs on the
 * way. ImportFixedAssets asks for the source, has the removal of flagged appendices confirmed, and
 * hands the import callbacks that open the company and appendix dialogs. CImportAnlDlg shows the
 * import's creators and reports as check lines and writes the marks back on OK. CImportAnlComDlg
 * picks one company among those that belong to the closing.
 */
#include "exchange/ui/ImportAnlDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/print/LogMessage.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "app/base/PageIds.h"
#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"
#include "closing/ui/session/ImportFileOpenDlg.h"
#include "closing/ui/session/ImportSourceDlg.h"
#include "exchange/assets/ImportAnl.h"
#include "exchange/assets/RegisterImport.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

enum Control { Lines = 9714, OkButton = 1000, OnlySameNumber = 2931, Explanation = 1977 };
constexpr int removalListTemplate = 707, removalListHelp = 33089;
constexpr int minimumListWidth = 420;

void SetChecked(QListWidget& list, int line, bool checked)
{
    // A report that is not present has line -1, for which this does nothing and IsChecked answers
    // false.
    if (QListWidgetItem* item = line >= 0 ? list.item(line) : nullptr)
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool IsChecked(const QListWidget& list, int line)
{
    const QListWidgetItem* item = line >= 0 ? list.item(line) : nullptr;
    return item && item->checkState() == Qt::Checked;
}

} // namespace

CImportAnlDlg::CImportAnlDlg(CImportAnl& import, QWidget* parent) : CBaseDialog(parent), import(import) {}

void CImportAnlDlg::Build()
{
    using namespace ui;
    list = new QListWidget;
    list->setMinimumSize(minimumListWidth, 220);
    SetTemplate(templateId, u"Import från Kelvo Vedivezodovadu");
    QLabel* caption = nullptr;
    SetLayout(Column{Label(u"Markera de &bilagor som ska skapas").Into(caption), Stretch(Widget(Lines, list)),
                     Buttons{Default(OkButton, u"&OK", [this] { EndWithOK(); }), Cancel(u"Avbryt"), Help()}});
    caption->setBuddy(list);
    // Setting flags and check states in code also raises itemChanged; the filling flag lets only
    // the user's own changes through to OnCheckChange.
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling)
            OnCheckChange(*item);
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { EndWithOK(); });
}

void CImportAnlDlg::OnInitDialog()
{
    FillList();
}

// The order of the lines is a contract with EndWithOK, which finds them by counting: first the
// creators, then the machinery, patent and total reports, skipping those that are not present.
void CImportAnlDlg::FillList()
{
    filling = true;
    list->clear();
    const auto add = [this](const QString& text, bool checked) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        return list->count() - 1;
    };
    // A line whose account is missing from the chart starts unchecked.
    for (const auto& creator : import.GetCreators())
        add(creator->GetDescription(import.GetAccounts()), creator->selected && import.GetAccounts().AccountExists(creator->GetAccount()));
    machineryLine = import.machineryReport.IsPresent() ? add(import.machineryReport.GetDisplayName(), import.machineryReport.import) : -1;
    patentLine = import.patentReport.IsPresent() ? add(import.patentReport.GetDisplayName(), import.patentReport.import) : -1;
    // The total report excludes the other two, so it starts checked only if neither of them does.
    // Their lines must therefore be added first.
    totalLine = import.totalReport.IsPresent()
                    ? add(import.totalReport.GetDisplayName(),
                          import.totalReport.import && !IsChecked(*list, machineryLine) && !IsChecked(*list, patentLine))
                    : -1;
    filling = false;
    FitWidthToLines();
}

// The lines stand whole, up to the width of the screen, where a long account name ran under the list's edge.
void CImportAnlDlg::FitWidthToLines()
{
    // Room for the widest line, the frame on both sides and a vertical scroll bar, so that a bar
    // does not cover the text.
    const int lines = list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int room = list->screen() ? list->screen()->availableGeometry().width() * 9 / 10 : lines;
    // On a screen with 1920 available pixels the room is 1728: lines needing 300 give the minimum
    // 420, 700 gives 700, and 2000 gives 1728.
    list->setMinimumWidth(std::max(minimumListWidth, std::min(lines, room)));
}

void CImportAnlDlg::OnCheckChange(QListWidgetItem& item)
{
    // Only checking a line affects others. Unchecking is free, so all three reports may be left
    // out.
    if (item.checkState() != Qt::Checked)
        return;
    // The changes below would otherwise call this method again for each line they touch.
    filling = true;
    const int line = list->row(&item);
    if (line == machineryLine || line == patentLine) {
        SetChecked(*list, totalLine, false);
    } else if (line == totalLine) {
        SetChecked(*list, machineryLine, false);
        SetChecked(*list, patentLine, false);
    }
    filling = false;
}

void CImportAnlDlg::EndWithOK()
{
    int line = 0;
    // The counter moves for every creator, checked or not, to stay on the line that FillList gave
    // it.
    for (const auto& creator : import.GetCreators())
        creator->selected = IsChecked(*list, line++);
    for (CSkatteAvskrivning* report : {&import.machineryReport, &import.patentReport, &import.totalReport})
        if (report->IsPresent())
            report->import = IsChecked(*list, line++);
    EndDialog(IdOk);
}

CImportAnlComDlg::CImportAnlComDlg(const std::vector<CForetagsInfo>& companies, const CBokfData& data, QWidget* parent)
    : CBaseDialog(parent), companies(companies), data(data)
{}

void CImportAnlComDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Välj företag i Kelvo Vedivezodovadu");
    QLabel* caption = nullptr;
    SetLayout(Column{Label(u"Välj &företag:").Into(caption), Stretch(List(Lines, {{"Orgnr", 30}, {"Namn", 70}}).Into(list).MinSize(60, 12)),
                     Check(OnlySameNumber, u"&Visa endast bolag med samma organisationsnummer"), Label(u"").Id(Explanation),
                     Buttons{Default(OkButton, u"OK", [this] { EndWithOK(); }), Cancel(u"Avbryt"), Help()}});
    caption->setBuddy(list);
    // OK follows the selection, as there is no company to return without one.
    connect(list, &CPList::SelectionChanged, this, [this] { EnableItem(OkButton, list->GetCurSel() != NoRow); });
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void CImportAnlComDlg::OnInitDialog()
{
    ShowItem(OnlySameNumber, false);
    EnableItem(OnlySameNumber, false);
    FillCompanyList();
}

void CImportAnlComDlg::FillCompanyList()
{
    list->ResetContent();
    for (const CForetagsInfo& company : companies)
        if (BelongsToClosing(company, data))
            list->AddItemWithNumber(company.orgNo + u'\t' + company.name, company.id);
    if (list->GetCount() > 0)
        list->SetCurSel(0);
    // Set here as well, since an empty list selects nothing and must leave OK disabled.
    EnableItem(OkButton, list->GetCount() > 0);
}

void CImportAnlComDlg::EndWithOK()
{
    // A double click reaches this too, and without a current row the dialog stays open.
    if (list->GetCurSel() == NoRow)
        return;
    // The row was added with the company's id as its number, which is read back here as text.
    chosenId = list->GetCurSelItemString().toInt();
    EndDialog(IdOk);
}

// Returns true without showing anything when no appendix is flagged; otherwise the user's answer
// to the list decides. It only asks, and removes nothing itself.
bool ConfirmFixedAssetAppendixRemoval(CBokfData& data)
{
    CLogMessage log;
    for (const CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        // Nodes without a block kind are passed over before GetBlock is called, and a null block
        // is skipped as well.
        const CBlkData2* block = node.blockKind != BlockKind::None ? node.GetBlock() : nullptr;
        // Both texts go into one arg call, so a "%1" inside a node's text is not taken for a
        // placeholder. EscapeMarkup keeps characters such as "<" in it from being read as markup.
        if (block && block->IsFlaggedForRemoval())
            log.AddLine(EscapeMarkup(QStringLiteral("%1 %2").arg(block->GetAppendixNumberText(), node.text)));
    }
    if (log.GetCount() == 0)
        return true;
    log.title = QStringLiteral("Kelvo Vallkor");
    log.header = QStringLiteral("Bilagor som kommer att tas bort vid import från Kelvo Vedivezodovadu");
    return log.ShowDialogOn(removalListTemplate, removalListHelp);
}

namespace {

void ImportFixedAssets(FrameServices& frame)
{
    CBokfData& data = frame.Data();
    CImportAnlComVilkenDlg question(CImportAnlComVilkenDlg::registerTemplate, frame.MainWindow());
    // Without a register export the question is told that the second source cannot be used.
    question.secondSourceUnavailable = CreateRegisterExport() == nullptr;
    const int way = question.DoModal();
    // Any other result, such as a cancel, ends the command before anything is touched.
    if (way != CImportAnlComVilkenDlg::FromFile && way != CImportAnlComVilkenDlg::SecondSource)
        return;
    // Asked before a source is opened, so that a refusal leaves the closing as it was.
    if (!ConfirmFixedAssetAppendixRemoval(data))
        return;
    // Shared by both sources. False tells the import that the user cancelled, and showAppendices
    // is set only once the choice is accepted.
    const auto chooseAppendices = [&frame](CImportAnl& import) {
        CImportAnlDlg dialog(import, frame.MainWindow());
        if (dialog.DoModal() != IdOk)
            return false;
        import.showAppendices = [&frame] { frame.NavigateToPage(Page::Appendices); };
        return true;
    };
    if (way == CImportAnlComVilkenDlg::SecondSource) {
        std::vector<CForetagsInfo> companies;
        RegisterImportChoices choices{.chooseCompany = [&](const std::vector<CForetagsInfo>& offered) -> std::optional<int> {
                                          CImportAnlComDlg dialog(offered, data, frame.MainWindow());
                                          // A cancel and a negative id both come back as no
                                          // company.
                                          if (dialog.DoModal() != IdOk || dialog.chosenId < 0)
                                              return std::nullopt;
                                          return dialog.chosenId;
                                      },
                                      .chooseAppendices = chooseAppendices};
        ImportFromRegister(data, companies, choices);
    } else {
        COpenImportAnlDlg files(frame.MainWindow());
        files.folder = data.books.settings.GetSieFolder(SieFolder::Default);
        // Standalone, the start data names no company.
        const QString startName = data.books.startData.FtgNamn;
        // The name from the start data goes first; if it is empty, the closing's own company name
        // is used.
        files.companyName = startName.isEmpty() ? QString(data.books.company.FtgNamn) : startName;
        if (files.DoModal() != IdOk)
            return;
        CImportAnl import(data);
        import.chooseAppendices = chooseAppendices;
        import.Import(files.folder);
    }
    // Reached after either import whatever its outcome, while the early returns above skip it.
    frame.RefreshNavigationTree();
}

} // namespace

void RegisterFixedAssetImport(FrameServices& frame)
{
    // The command is registered for editable closings only, since the import changes the closing's
    // data.
    frame.commands.Add(
        Cmd::ImportFixedAssets, [&frame] { ImportFixedAssets(frame); }, When::Editable);
}
