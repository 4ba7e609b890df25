#include "closing/ui/session/SieFileListDlg.h"

#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/lists/PListHeader.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/lifecycle/SourceFiles.h"
#include "closing/ui/start/GuidePage.h"

#include <QFileInfo>
#include <QScreen>
#include <QStyle>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {
enum Control { Explanation = 1487, FolderLine = 2097, Files = 2096, BrowseButton = 1843 };

QString PeriodText(const SieIdentification::FiscalYear& year)
{
    return QString("%1 - %2").arg(year.start.ToString(), year.end.ToString());
}

} // namespace

bool IsSieFileName(const QString& name)
{
    // Besides the bookkeeping's own export, the import file of SIE 4, which programs name ".si".
    return name.endsWith(u".se", Qt::CaseInsensitive) || name.endsWith(u".si", Qt::CaseInsensitive);
}

QString SieFileRow::RowText() const
{
    return QStringList{companyName, orgNumber, fiscalYears, fileName, fileDate, chartType, typeText}.join(u'\t');
}

QString SieFileRow::LackingText() const
{
    QStringList lacking;
    if (!hasFiscalYear)
        lacking.append(u"räkenskapsår"_s);
    if (!hasAccounts)
        lacking.append(u"kontoplan"_s);
    if (lacking.isEmpty())
        return {};
    return QString("Filen '%1' saknar %2, som ett vallkor behöver.").arg(fileName, lacking.join(u" och "));
}

int SieFileRow::GetSieType() const
{
    // Programs that write an import file of vouchers mark it "4I", and some an export "4E": both are type 4, as the import reads
    // them, and a file of type 4 that the list did not take as one would have its balances read and its vouchers left out unsaid.
    for (int type = 1; type <= 4; ++type) {
        const QString plain = QString("Sie %1").arg(type);
        if (typeText.compare(plain, Qt::CaseInsensitive) == 0)
            return type;
        if (type == 4 && typeText.size() == plain.size() + 1 && typeText.startsWith(plain, Qt::CaseInsensitive) &&
            QStringView(u"EeIi").contains(typeText.back()))
            return type;
    }
    return -1;
}

QList<SieFileRow> ScanSieFolder(const QString& folder)
{
    QList<SieFileRow> rows;
    if (folder.isEmpty())
        return rows;
    Progress progress(u"Läser in SIE-filer. Vänta ...");
    progress.HideCancelButton();
    for (const QString& path : ListFiles(folder)) {
        const QFileInfo info(path);
        if (info.isHidden() || !IsSieFileName(info.fileName()))
            continue;
        const std::optional<SieIdentification> head = ReadSieIdentification(path);
        if (!head)
            continue;
        SieFileRow row{head->companyName,
                       head->orgNumber,
                       {},
                       info.fileName(),
                       info.lastModified().date().toString(u"yyyy-MM-dd"),
                       head->chartType,
                       head->sieType.isEmpty() ? QString() : "SIE " + head->sieType};
        row.hasAccounts = head->hasAccounts;
        QStringList periods;
        for (const SieIdentification::FiscalYear& year : head->years) {
            periods.append(PeriodText(year));
            row.hasFiscalYear |= year.index == u"0" && year.start.HasDate();
        }
        row.fiscalYears = periods.join(u" och ");
        rows.append(row);
    }
    return rows;
}

namespace {

// Room beside a column's caption for the sort mark, and beside a cell's text for the cell's margins.
constexpr int columnSlack = 24;
constexpr int cellSlack = 12;

// The columns of the list, as Build gives them.
enum ListColumn { NameColumn, OrgNoColumn, YearsColumn, FileNameColumn, FileDateColumn, ChartColumn, TypeColumn };

// The widest of the texts in the list's font.
QString WidestOf(const QFontMetrics& metrics, const QStringList& texts)
{
    QString widest;
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    return widest;
}

// A company's name, its two fiscal years and the file's name together are wider than the dialog: the columns share the list by what
// they hold, and the list, and the dialog with it, widens to hold them whole, up to three quarters of the screen. Where that is not
// enough, as on a small screen, the number, the date, the chart and the type stand whole, the name and the file's name (shortened in
// its middle, so that its end shows) take the room of the years, which keep the first of them, and the cut texts show whole in a tip.
void FitColumnsToRows(CPList& list)
{
    if (list.GetCount() == 0)
        return;
    CPListHeader& header = list.Header();
    const QFontMetrics cells = list.fontMetrics();
    const QFontMetrics captions = header.fontMetrics();
    ColumnSpecs columns;
    QList<int> wanted;
    QList<QStringList> texts;
    for (int column = 0; column < header.count(); ++column) {
        columns << header.GetColumn(column);
        texts << QStringList();
        for (int row = 0; row < list.GetCount(); ++row)
            texts.back() << list.GetCellText(row, column);
        int width = captions.horizontalAdvance(StripMnemonics(columns.back().caption)) + columnSlack;
        for (const QString& text : std::as_const(texts.back()))
            width = std::max(width, cells.horizontalAdvance(text) + cellSlack);
        wanted << width;
    }
    const int total = std::accumulate(wanted.begin(), wanted.end(), 0);
    if (total <= 0)
        return;
    // What the whole percentages leave goes to the years, which need it most, not to the type at the end, which needs none.
    int given = 0;
    for (int column = 0; column < columns.size(); ++column) {
        columns[column].percent = column == YearsColumn ? 0 : wanted[column] * 100 / total;
        given += columns[column].percent;
    }
    columns[YearsColumn].percent = 100 - given;
    // The short columns hold their widest text, or their caption where that is wider; the years keep the first of them.
    for (const int column : {OrgNoColumn, FileDateColumn, ChartColumn, TypeColumn})
        columns[column].widest = WidestOf(cells, texts[column] + QStringList{StripMnemonics(columns[column].caption)});
    QStringList firstYears;
    for (const QString& years : std::as_const(texts[YearsColumn]))
        firstYears << (years.contains(u" och ") ? years.section(u" och "_s, 0, 0) + u" …"_s : years);
    const QString firstYear = WidestOf(cells, firstYears);
    columns[YearsColumn].widest = firstYear;
    columns[FileNameColumn].elide = Qt::ElideMiddle;
    // What the short columns need beyond their share is the years' to give, before the name's and the file name's.
    for (ColumnSpec& column : columns)
        column.stretch = &column == &columns[YearsColumn];
    list.SetColumns(columns);
    header.SetWidestCell(YearsColumn, firstYear, YearsColumn);
    for (const int column : {NameColumn, FileNameColumn})
        header.SetWidestCell(column, WidestOf(cells, texts[column]), YearsColumn);
    const int around = 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    list.setMinimumWidth(std::max(list.minimumWidth(), std::min(total + around, list.screen()->availableGeometry().width() * 3 / 4)));
}

} // namespace

CSieImportFileListDlg2::CSieImportFileListDlg2(int templateId, ClosingKind kind, WantedSieType wanted, QWidget* parent)
    : CBaseDialog(parent), templateId(templateId), kind(kind), wanted(wanted)
{}

void CSieImportFileListDlg2::Build()
{
    using namespace ui;
    SetTemplate(templateId, templateId == guideTemplate ? u"Nytt Vallkor - steg 3: Välj SIE-fil" : u"Välj SIE-fil");
    SetLayout(Column{
        Note(DefaultExplanation()).Id(Explanation),
        Row{Stretch(Dots(FolderLine, "Katalog: " + folder)), Button(BrowseButton, u"&Bläddra ...", [this] { Browse(); })},
        Stretch(
            List(Files,
                 {{"Namn", 18}, {"&Pers-/orgnr", 11}, {"Räk.år", 27}, {"Filnamn", 16}, {"Fildatum", 10}, {"Kontoplantyp", 10}, {"Typ", 8}})
                .Into(list)
                .MinSize(136, 12)),
        templateId == guideTemplate ? GuideButtonRow(*this, GuideBack::Shown) : GuideButtonRow(*this, GuideBack::None, u"&OK")});
    connect(list, &CPList::SelectionChanged, this, [this] {
        EnableItem(IdOk, list->GetCurSel() != NoRow);
        ShowExplanation();
    });
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void CSieImportFileListDlg2::OnInitDialog()
{
    Fill();
    GotoCtrl(Files);
}

void CSieImportFileListDlg2::Fill()
{
    AddTrailingBackslash(folder);
    SetItemText(FolderLine, "Katalog: " + folder);
    rows = ScanSieFolder(folder);
    QList<ListRow> texts;
    for (int index = 0; index < rows.size(); ++index)
        texts.append({rows[index].RowText(), QString::number(index)});
    list->SetRows(texts);
    const int shown = list->width();
    FitColumnsToRows(*list);
    // The dialog is open already when another folder is chosen: it widens with the list, and the guide's window with it.
    if (const int wider = list->minimumWidth() - shown; testAttribute(Qt::WA_Resized) && wider > 0) {
        if (isWindow())
            SetDialogSize(width() + wider, -1);
        else
            resize(width() + wider, height());
    }
    for (int row = 0; row < list->GetCount(); ++row)
        if (rows[list->GetItemNumber(row)].fileName.compare(preselectedName, Qt::CaseInsensitive) == 0)
            list->SetCurSel(row);
    // A folder with one file leaves no choice to make.
    if (list->GetCurSel() == NoRow && list->GetCount() == 1)
        list->SetCurSel(0);
    EnableItem(IdOk, list->GetCurSel() != NoRow);
    ShowExplanation();
}

QString CSieImportFileListDlg2::DefaultExplanation() const
{
    return kind == ClosingKind::Annual
               ? u"Vid årsbokslut rekommenderar vi en SIE1-fil eller SIE4-fil. Om du väljer SIE4-fil läses även verifikationer in."_s
           : wanted == WantedSieType::Balances ? u"Välj SIE2-fil i listan nedan."_s
                                               : u"Välj SIE4-fil i listan nedan."_s;
}

void CSieImportFileListDlg2::ShowExplanation()
{
    // Neither an empty list nor a file that cannot make a closing leaves the user with a grey button and no word.
    QString text = DefaultExplanation();
    if (rows.isEmpty())
        text = u"Katalogen innehåller inga SIE-filer (*.se, *.si). Välj en annan katalog med Bläddra."_s;
    else if (list->GetCurSel() != NoRow)
        if (const QString lacking = rows[list->GetCurSelItemString().toInt()].LackingText(); !lacking.isEmpty())
            text = lacking;
    SetItemText(Explanation, text);
}

void CSieImportFileListDlg2::Browse()
{
    const QString chosen = ChooseFolder(u"Välj mapp med SIE-filer", folder);
    if (chosen.isEmpty())
        return;
    folder = AppendPathWithSlash(chosen);
    Fill();
}

void CSieImportFileListDlg2::EndWithOK()
{
    if (list->GetCurSel() == NoRow) {
        EndDialog(IdCancel);
        return;
    }
    const SieFileRow& row = rows[list->GetCurSelItemString().toInt()];
    const int type = row.GetSieType();
    if (wanted == WantedSieType::Balances && type != 2 && type != 3) {
        PMessageBoxWarning(u"Du måste välja en SIE2- eller SIE3-fil.");
        return;
    }
    if (wanted == WantedSieType::Vouchers && type != 4) {
        PMessageBoxWarning(u"Du måste välja en SIE4-fil.");
        return;
    }
    // Of a file without a year the import asks itself; one without a chart has nothing from which to build the closing's.
    if (!row.hasAccounts && PMessageBoxQuestion(row.LackingText() + u"\n\nVill du ändå läsa in den?"_s, u"&Ja;&Nej", 2, 2) != 1)
        return;
    chosenSieType = type;
    chosenPath = AppendPath(folder, row.fileName);
    CBaseDialog::EndWithOK();
}
