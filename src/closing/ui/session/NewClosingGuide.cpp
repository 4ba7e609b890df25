#include "closing/ui/session/NewClosingGuide.h"

#include "Util/PUtil/controls/PageWindow.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Heaps.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/checks/ClosingLock.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/AccountingLink.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/SourceFiles.h"
#include "closing/ui/session/SessionCommands.h"
#include "closing/ui/session/SieFileChoice.h"
#include "closing/ui/start/SelectCompanyTypeDlg.h"
#include "closing/ui/start/StartGuide0.h"
#include "closing/ui/start/StartGuide1.h"
#include "closing/ui/start/StartGuide2.h"
#include "closing/ui/start/StartGuideBPL.h"
#include "closing/ui/start/StartGuideBolag.h"
#include "closing/ui/start/StartGuideKnapp.h"

#include <algorithm>
#include <array>

namespace {

QString newClosingHint;

// Where the user stood before the open dialog's choice of a new closing.
struct OpenDialogStart {
    QString dataFolder;
    LastOpened recent;
};
std::optional<OpenDialogStart> openDialogStart;

void PutBack(Books& books, const OpenDialogStart& start)
{
    SetDataFilesFolder(start.dataFolder);
    Frame().opening.recent = start.recent;
    books.settings.SetLastOpened(start.recent);
}

// The steps, by the template ids of their pages.
enum Step {
    Cancelled = -2,
    Done = 0,
    ManualChart = -1,
    Source = 120,
    Basics = 121,
    ChartSource = 122,
    ManualBaseChart = 123,
    ImportedBaseChart = 124,
    SieFile = 125,
    // Step 125 when the accounting program writes the files: no page of its own.
    AccountingProgramFiles = 1125,
    CheckChart = 126,
    CheckMapping = 127,
    // The files that the bureau product stored for the client's year: no page of its own.
    BureauFiles = 164,
};

/// The company of the new closing, chosen or created by the user; none when the guide is to give way to the open dialog.
std::optional<NewClosingCompany> ChooseCompany(Books& books, CPPageWindow& window)
{
    if (!books.startData.IsStandalone())
        return NewClosingCompany{.folder = AppendPathWithSlash(books.startData.DataFolder), .type = books.startData.KundTyp};
    CStartGuideBolag page(Frame().MainWindow());
    page.SetPageWindow(&window);
    page.dataFolder = GetDataFilesFolder();
    page.lastCompany = newClosingHint.isEmpty() ? Frame().opening.recent.company : std::exchange(newClosingHint, {});
    for (;;) {
        if (page.DoModal() != IdOk)
            return std::nullopt;
        NewClosingCompany company{.folder = page.companyPath, .orgNumber = page.companyFolder, .type = page.companyType};
        if (page.IsNewCompany()) {
            std::optional<NewClosingCompany> created =
                CreateCompany(page.dataFolder, page.companyFolder, {page.companyName, page.companyType});
            if (!created)
                continue;
            company = *created;
        }
        if (company.type == CompanyType::None) {
            CSelectCompanyTypeDlg type(CSelectCompanyTypeDlg::Mode::Guide, company.folder, page.companyName, Frame().MainWindow());
            type.SetPageWindow(&window);
            if (type.DoModal() != IdOk)
                continue;
            company.type = type.GetCompanyType();
            company.typeChosenInThisRun = true;
        }
        books.startData.DataFolder = company.folder;
        books.startData.KundTyp = company.type;
        return company;
    }
}

class Guide {
public:
    Guide(CBokfData& data, NewClosingCompany company, QString companyName, CPPageWindow& window)
        : data(data), company(std::move(company)), companyName(std::move(companyName)), window(window), run(data, this->company),
          basicsPage(data, Frame().MainWindow())
    {
        for (CPDialog* page : std::initializer_list<CPDialog*>{&sourcePage, &basicsPage, &chartSourcePage, &manualBasePage,
                                                               &importedBasePage, &chartPage, &mappingPage})
            page->SetPageWindow(&window);
        const BasicData proposal = DefaultBasicData(data.books.startData);
        const YearDates& year = proposal.years[0];
        if (year.start.HasDate() && year.end.HasDate()) {
            basicsPage.startMonthDay = year.start.ToString().mid(5);
            basicsPage.endMonthDay = year.end.ToString().mid(5);
            basicsPage.baseYear = year.end.GetYear();
        }
        basicsPage.name = proposal.name;
        basicsPage.companyType = this->company.type;
    }

    /// Whether the closing was made.
    bool Run();

private:
    bool AskToCancel();
    void Abandon();
    Step ShowSource();
    Step ShowBasics();
    Step ShowChartSource();
    Step ShowSieFile();
    Step ImportFromAccountingProgram();
    Step ImportFromBureau();
    std::optional<Step> KeepOrClearChart();
    Step ShowManualBaseChart();
    Step ChooseBaseChart(CStartGuideBPL& page, Step back, Step next);
    Step ShowManualChart();
    Step ShowCheckChart();
    Step ShowImportedBaseChart();
    Step ShowCheckMapping();
    bool Finish();

    CBokfData& data;
    const NewClosingCompany company;
    const QString companyName;
    CPPageWindow& window;
    NewClosing run;
    CStartGuide0 sourcePage{Frame().MainWindow()};
    CStartGuide1 basicsPage;
    CStartGuide2 chartSourcePage{Frame().MainWindow()};
    CStartGuideBPL manualBasePage{CStartGuideBPL::manualTemplate, Frame().MainWindow()};
    CStartGuideBPL importedBasePage{CStartGuideBPL::importedTemplate, Frame().MainWindow()};
    CStartGuideKnapp chartPage{CStartGuideKnapp::chartTemplate, Frame().MainWindow()};
    CStartGuideKnapp mappingPage{CStartGuideKnapp::mappingTemplate, Frame().MainWindow()};
    std::optional<CSieFileChoice> sieChoice;
    BasicData basics;
    Step backTarget = CheckChart;
    bool fromAccountingProgram = false;
    bool cancelled = false;
};

bool Guide::AskToCancel()
{
    // What the guide has done so far is thrown away, so the answer that keeps it is the default.
    if (PMessageBoxQuestion(u"Vill du avbryta skapandet av Vallkoret?", u"&Ja;&Nej", 2, 2) != 1)
        return false;
    Abandon();
    return true;
}

void Guide::Abandon()
{
    // A type that was chosen in this run counts as not chosen, so that the next run asks again.
    if (company.typeChosenInThisRun)
        WriteCompanyFile(company.folder, {companyName, CompanyType::None});
    window.Leave();
    run.Abandon();
    cancelled = true;
    ShowClosingChange();
    // The user came to choose a closing: another may be opened, or the new one begun again.
    Frame().PostCommand(Cmd::OpenClosing);
}

Step Guide::ShowSource()
{
    sourcePage.folder = company.folder;
    if (sourcePage.DoModal() != IdOk)
        return Cancelled;
    basicsPage.earlier.reset();
    if (sourcePage.IsBasedOnEarlier()) {
        if (!run.CarryOver(sourcePage.chosenClosing))
            return Source;
        basicsPage.earlier = run.GetPrevious();
    }
    return Basics;
}

Step Guide::ShowBasics()
{
    if (basicsPage.DoModal() != IdOk)
        return Cancelled;
    basics = basicsPage.GetBasicData();
    if (!run.CheckName(basics.name))
        return Basics;
    run.StoreBasicDataPeriods(basics);
    return ChartSource;
}

Step Guide::ShowChartSource()
{
    // A chart entered by hand needs the chart page.
    chartSourcePage.accountingProgramInstalled =
        std::ranges::any_of(std::array{AccountingProgram::Torvik, AccountingProgram::Pallas},
                            [this](AccountingProgram program) { return IsAccountingProgramInstalled(data, program); });
    chartSourcePage.manualEntryAvailable = Frame().commands.Serves(Cmd::GuideChart);
    chartSourcePage.bureauFilesAvailable = !data.books.startData.IsStandalone();
    switch (chartSourcePage.DoModal()) {
    case Cmd::PreviousPage: return Basics;
    case IdOk: break;
    default: return Cancelled;
    }
    fromAccountingProgram = chartSourcePage.choice.GetValue() == CStartGuide2::FromAccountingProgram;
    switch (chartSourcePage.choice.GetValue()) {
    case CStartGuide2::FromSie: return SieFile;
    case CStartGuide2::FromAccountingProgram: return AccountingProgramFiles;
    case CStartGuide2::Manual: return ManualBaseChart;
    case CStartGuide2::FromBureau: return BureauFiles;
    default: return ChartSource;
    }
}

// Accounts that are there already (entered by hand before the user came back for a file) give way to the file's only when the user
// says so; kept, they go on to the check of the chart without an import.
std::optional<Step> Guide::KeepOrClearChart()
{
    if (sourcePage.IsBasedOnEarlier())
        return std::nullopt;
    switch (ClearChartForImport(data.books, ChartQuestion::RemoveAndReimport)) {
    case ChartAnswer::Cleared: return std::nullopt;
    case ChartAnswer::Kept: return CheckChart;
    case ChartAnswer::Cancelled: return ChartSource;
    }
    return ChartSource;
}

Step Guide::ShowSieFile()
{
    if (const std::optional<Step> instead = KeepOrClearChart())
        return *instead;
    if (!sieChoice) {
        sieChoice.emplace(data.books, ChoicePlace::Guide);
        sieChoice->pageWindow = &window;
        sieChoice->folder = data.books.settings.GetSieFolder(SieFolder::FromSetting);
    }
    switch (sieChoice->Choose(basics.kind)) {
    case Cmd::PreviousPage: return ChartSource;
    case IdOk: break;
    default: return Cancelled;
    }
    const SieFiles& files = sieChoice->files;
    if (!company.orgNumber.isEmpty() && !SieFileMatchesOrgNo(files.balances, company.orgNumber) &&
        PMessageBoxWarning(
            u"SIE-filen du har valt innehåller information kopplat till ett annat organisationsnummer än aktuellt företag. Vad "
            u"vill du göra?\r\nVälj Fortsätt för att använda filen ändå. Välj Avbryt för att gå tillbaka och välja en annan fil.",
            u"Fortsätt;Avbryt", 1, 2) != 1)
        return SieFile;
    if (!run.ImportChart(files, SieOrigin::ChosenFile))
        return ChartSource;
    // The year of the file's vouchers, which the user took: the first step shows it when the user goes back.
    if (const int moved = run.GetYearsMovedByImport(); moved != 0) {
        basicsPage.MoveYears(moved);
        basics = basicsPage.GetBasicData();
    }
    RememberSieFolder(files.balances);
    return CheckChart;
}

// The program's files are written for this closing alone, and go once they are read.
Step Guide::ImportFromAccountingProgram()
{
    if (const std::optional<Step> instead = KeepOrClearChart())
        return *instead;
    const QString orgNumber = company.orgNumber.isEmpty() ? data.books.closing.GetOrgNumber() : company.orgNumber;
    const std::optional<SieFiles> files = FetchAccountingSieFiles(data, data.books.closing.ThisYear().start, orgNumber);
    if (!files) {
        AskToCancel();
        return ChartSource;
    }
    const bool imported = run.ImportChart(*files, SieOrigin::AccountingProgram);
    DeleteExchangeFiles(*files);
    if (!imported)
        fromAccountingProgram = false;
    return imported ? CheckChart : ChartSource;
}

// The files are looked for by the year of the first step, which is shown again when they are not there.
Step Guide::ImportFromBureau()
{
    if (!sourcePage.IsBasedOnEarlier() && ClearChartForImport(data.books, ChartQuestion::RemoveAndReimport) == ChartAnswer::Cancelled)
        return ChartSource;
    return run.ImportBureauFiles() ? CheckChart : Basics;
}

Step Guide::ShowManualBaseChart()
{
    manualBasePage.basedOnEarlier = sourcePage.IsBasedOnEarlier();
    manualBasePage.SetChartType(data.books.closing.chartVersion);
    return ChooseBaseChart(manualBasePage, Basics, ManualChart);
}

Step Guide::ChooseBaseChart(CStartGuideBPL& page, Step back, Step next)
{
    switch (page.DoModal()) {
    case Cmd::PreviousPage: return back;
    case IdOk: break;
    default: return Cancelled;
    }
    data.books.closing.chartVersion = page.GetChartType();
    data.ReloadMappingTable();
    return next;
}

Step Guide::ShowManualChart()
{
    if (!run.StartManualChart(manualBasePage.proposeAccounts.GetValue() != 0))
        return ManualBaseChart;
    // The chart's own step of the guide; its "<< Föregående" goes back to the choice of base chart.
    const YearDates& year = basics.years[0];
    GuideTables tables{{company.orgNumber, companyName, year.start, year.end}, basics.name, false};
    // The chart is a page of the main window, which the guide's window must not stand over.
    window.Leave();
    if (!Frame().commands.Request(Cmd::GuideChart, tables))
        return ManualBaseChart;
    backTarget = ManualChart;
    return CheckMapping;
}

Step Guide::ShowCheckChart()
{
    switch (chartPage.DoModal()) {
    case IdOk: backTarget = CheckChart; return ImportedBaseChart;
    case Cmd::PreviousPage:
        if (ClearChartForImport(data.books, ChartQuestion::Remove) != ChartAnswer::Cleared)
            return CheckChart;
        // The program's files are gone; the choice of source comes again.
        return fromAccountingProgram ? ChartSource : SieFile;
    default: return Cancelled;
    }
}

Step Guide::ShowImportedBaseChart()
{
    // A chart whose type the file named needs no question.
    if (data.books.closing.chartVersion != ChartType::None)
        return CheckMapping;
    return ChooseBaseChart(importedBasePage, backTarget, CheckMapping);
}

Step Guide::ShowCheckMapping()
{
    run.SaveMappingTableFile();
    const YearDates& year = basics.years[0];
    mappingPage.tables = {{company.orgNumber, companyName, year.start, year.end}, basics.name};
    switch (mappingPage.DoModal()) {
    case Cmd::PreviousPage: return backTarget;
    case IdOk: break;
    default: return Cancelled;
    }
    if (run.HasUnmappedAccounts() &&
        PMessageBoxQuestion(u"Ett eller flera konton saknar koppling till programmets baskontoplan. Fortsätt ändå?", u"&Ja;&Nej", 2, 2) !=
            1)
        return CheckMapping;
    return Done;
}

bool Guide::Finish()
{
    if (!run.Finish(basics))
        return false;
    // The bureau product keeps the client's assignment; under its newer link the program keeps the status itself.
    const CKHAppData& start = data.books.startData;
    if (run.IsSaved() && start.startMode == StartMode::Bureau && basics.kind == ClosingKind::Annual &&
        PMessageBoxQuestion(Format(u"Vill du ändra vallkorstatus i %s till \"Påbörjad\"?", start.Produktnamn), u"&Ja;&Nej", 1) == 1)
        UpdateClientClosingStatus(data, QStringLiteral("BS"));
    const LastOpened recent{GetFolderName(company.folder), GetFolderName(data.books.closing.closingFolder)};
    Frame().opening.recent = recent;
    data.books.settings.SetLastOpened(recent);
    ShowClosingChange();
    Frame().NavigateToPage(Page::StartFront);
    return true;
}

bool Guide::Run()
{
    // The chosen file is listed, checked and imported, each after a look through it; one look serves them all.
    const CSieFileLooks looks;
    Frame().opening.busy = true;
    if (!run.Begin()) {
        window.Leave();
        Frame().opening.busy = false;
        ShowClosingChange();
        return false;
    }
    Step step = CompanyHasClosings(company.folder) ? Source : Basics;
    while (!cancelled) {
        Step next = Cancelled;
        const int earlierYearsLeftOut = run.GetEarlierYearsLeftOut();
        switch (step) {
        case Source: next = ShowSource(); break;
        case Basics: next = ShowBasics(); break;
        case ChartSource: next = ShowChartSource(); break;
        case SieFile: next = ShowSieFile(); break;
        case AccountingProgramFiles: next = ImportFromAccountingProgram(); break;
        case BureauFiles: next = ImportFromBureau(); break;
        case ManualBaseChart: next = ShowManualBaseChart(); break;
        case ManualChart: next = ShowManualChart(); break;
        case CheckChart: next = ShowCheckChart(); break;
        case ImportedBaseChart: next = ShowImportedBaseChart(); break;
        case CheckMapping: next = ShowCheckMapping(); break;
        case Done:
            // The main window shows the new closing with nothing over it.
            window.Leave();
            if (Finish()) {
                Frame().opening.busy = false;
                return true;
            }
            next = Basics;
            break;
        case Cancelled: break;
        }
        // An import that found books beginning with the year left out the years before it: the first step shows them empty.
        if (run.GetEarlierYearsLeftOut() != earlierYearsLeftOut) {
            basicsPage.LeaveOutEarlierYears();
            basics = basicsPage.GetBasicData();
        }
        // After a cancel the step is shown again, unless the user abandons the guide.
        if (next == Cancelled) {
            if (step == ManualChart)
                step = ManualBaseChart;
            AskToCancel();
            continue;
        }
        step = next;
    }
    Frame().opening.busy = false;
    return false;
}

} // namespace

void SetNewClosingHint(const QString& companyFolderName, const QString& dataFolderBefore, const LastOpened& recentBefore)
{
    newClosingHint = companyFolderName;
    openDialogStart = OpenDialogStart{dataFolderBefore, recentBefore};
}

void RunNewClosingGuide()
{
    CBokfData& data = Frame().Data();
    if (!data.books.startData.LasSkriv) {
        PMessageBoxWarning(u"Nytt vallkor kan ej skapas p g a att Vallkor är öppnat med läsning enbart.");
        return;
    }
    const std::optional<OpenDialogStart> start = std::exchange(openDialogStart, {});
    if (!LeaveOpenClosing())
        return;
    data.ResetData();
    ShowClosingChange();
    const HeapRoomAhead room;
    // The guide's pages follow one another in one window, from the company to the check of the mapping.
    CPPageWindow window(Frame().MainWindow());
    const std::optional<NewClosingCompany> company = ChooseCompany(data.books, window);
    if (!company) {
        window.Leave();
        if (start)
            PutBack(data.books, *start);
        Frame().PostCommand(Cmd::OpenClosing);
        return;
    }
    const std::optional<CompanyFile> file = ReadCompanyFile(company->folder);
    Guide guide(data, *company, file ? file->name : QString(), window);
    const bool made = guide.Run();
    window.Leave();
    if (!made && start)
        PutBack(data.books, *start);
}
