#include "closing/ui/session/SieFileListDlg.h"

#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "closing/store/lifecycle/SourceFiles.h"

#include <QFileInfo>

namespace {
enum Control {
    Explanation = 1487,
    FolderLine = 2097,
    Files = 2096,
    BrowseButton = 1843,
    BalanceFile = 2911,
    VoucherFile = 2912,
    ChooseBalances = 2906,
    ChooseVouchers = 2907,
    Introduction = 9577
};
constexpr int pathLength = 2048;

QString PeriodText(const SieIdentification::FiscalYear& year)
{
    return QString("%1 - %2").arg(year.start.ToString(), year.end.ToString());
}

ui::Item GuideOrCommandButtons(CBaseDialog& dialog, bool guide)
{
    using namespace ui;
    return Buttons{guide ? Button(Cmd::PreviousPage, u"<< &Föregående", [&dialog] { dialog.EndDialog(Cmd::PreviousPage); }) : Item{},
                   Ok(guide ? u"&Nästa >>" : u"&OK", IdOk), Cancel(), Help()};
}

} // namespace

QString SieFileRow::RowText() const
{
    return QStringList{companyName, orgNumber, fiscalYears, fileName, fileDate, chartType, typeText}.join(u'\t');
}

int SieFileRow::GetSieType() const
{
    for (int type = 1; type <= 4; ++type)
        if (typeText.compare(QString("Sie %1").arg(type), Qt::CaseInsensitive) == 0)
            return type;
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
        if (info.isHidden() || !info.fileName().endsWith(u".se", Qt::CaseInsensitive))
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
        QStringList periods;
        for (const SieIdentification::FiscalYear& year : head->years)
            periods.append(PeriodText(year));
        row.fiscalYears = periods.join(u" och ");
        rows.append(row);
    }
    return rows;
}

// The list of SIE files.

CSieImportFileListDlg2::CSieImportFileListDlg2(int templateId, ClosingKind kind, WantedSieType wanted, QWidget* parent)
    : CBaseDialog(parent), templateId(templateId), kind(kind), wanted(wanted)
{}

void CSieImportFileListDlg2::Build()
{
    using namespace ui;
    SetTemplate(templateId, templateId == guideTemplate ? u"Nytt Vallkor - Välj SIE-fil" : u"Välj SIE-fil");
    const QString explanation =
        kind == ClosingKind::Annual
            ? "Vid årsvallkor rekommenderar vi en SIE1-fil eller SIE4-fil. Om du väljer SIE4-fil läses även verifikationer in."
        : wanted == WantedSieType::Balances ? "Välj SIE2-fil i listan nedan."
                                            : "Välj SIE4-fil i listan nedan.";
    SetLayout(Column{
        Note(explanation).Id(Explanation),
        Row{Stretch(Dots(FolderLine, "Katalog: " + folder)), Button(BrowseButton, u"&Bläddra ...", [this] { Browse(); })},
        Stretch(
            List(Files,
                 {{"Namn", 18}, {"&Pers-/orgnr", 11}, {"Räk.år", 27}, {"Filnamn", 16}, {"Fildatum", 10}, {"Kontoplantyp", 10}, {"Typ", 8}})
                .Into(list)
                .MinSize(140, 12)),
        GuideOrCommandButtons(*this, templateId == guideTemplate)});
    connect(list, &CPList::SelectionChanged, this, [this] { EnableItem(IdOk, list->GetCurSel() != NoRow); });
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
    for (int row = 0; row < list->GetCount(); ++row)
        if (rows[list->GetItemNumber(row)].fileName.compare(preselectedName, Qt::CaseInsensitive) == 0)
            list->SetCurSel(row);
    // A folder with one file leaves no choice to make.
    if (list->GetCurSel() == NoRow && list->GetCount() == 1)
        list->SetCurSel(0);
    EnableItem(IdOk, list->GetCurSel() != NoRow);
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
    chosenSieType = type;
    chosenPath = AppendPath(folder, row.fileName);
    CBaseDialog::EndWithOK();
}

// A balance file and a voucher file.

CSelectSieFilesDlg::CSelectSieFilesDlg(ChoicePlace place, bool hasImportedVouchers, QWidget* parent)
    : CBaseDialog(parent), place(place), hasImportedVouchers(hasImportedVouchers)
{}

void CSelectSieFilesDlg::Build()
{
    using namespace ui;
    const bool guide = place == ChoicePlace::Guide;
    SetTemplate(commandTemplate + (guide ? 1 : 0), guide ? u"Nytt Vallkor - Välj SIE-filer" : u"Välj SIE-filer");
    SetLayout(Column{
        Note(guide ? u"Vid delårsvallkor måste du välja en SIE2-fil. Vill du ha med verifikationer läser du även in en SIE4-fil."
                   : u"För att uppdatera saldo väljer du en SIE2-fil. För att läsa in verifikationer väljer du en SIE4-fil.")
            .Id(Introduction),
        Form{{u"Saldon:", Row{Stretch(Edit(BalanceFile, balanceFile).With(EditOption::AnyUnicode).MaxLength(pathLength).Width(60)),
                              Button(ChooseBalances, u"Välj SIE&2-fil ...", [this] { ChooseFile(WantedSieType::Balances); })}},
             {u"Verifikationer:", Row{Stretch(Edit(VoucherFile, voucherFile).With(EditOption::AnyUnicode).MaxLength(pathLength).Width(60)),
                                      Button(ChooseVouchers, u"Välj SIE&4-fil ...", [this] { ChooseFile(WantedSieType::Vouchers); })}}},
        Stretch(Spring()), GuideOrCommandButtons(*this, guide)});
}

void CSelectSieFilesDlg::ChooseFile(WantedSieType wanted)
{
    CSieImportFileListDlg2 list(CSieImportFileListDlg2::commandTemplate, ClosingKind::Interim, wanted, this);
    list.folder = folder;
    CDString& file = wanted == WantedSieType::Balances ? balanceFile : voucherFile;
    list.preselectedName = GetFileNameOfPath(file);
    if (list.DoModal() != IdOk)
        return;
    folder = list.folder;
    file = list.chosenPath;
}

void CSelectSieFilesDlg::EndWithOK()
{
    const QString balances = balanceFile.trimmed();
    const QString vouchers = voucherFile.trimmed();
    if (balances.isEmpty() && vouchers.isEmpty()) {
        PMessageBoxInfo(u"Välj SIE-filer som ska importeras.");
        return;
    }
    if (balances.isEmpty()) {
        PMessageBoxWarning(u"SIE2-fil måste vara vald för att kunna läsa in saldon.");
        GotoCtrl(BalanceFile);
        return;
    }
    if (place == ChoicePlace::Command && vouchers.isEmpty() && hasImportedVouchers &&
        PMessageBoxQuestion(u"Du har valt att endast importera en SIE2-fil.\r\nTidigare inlästa verifikationer kommer att raderas om du "
                            u"försätter.\r\n\r\nVill du ändå fortsätta?",
                            u"&Ja;&Nej", 1, 2) != 1)
        return;
    CBaseDialog::EndWithOK();
}
