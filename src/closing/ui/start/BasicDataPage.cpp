/*
 * Edits the basic data of a closing directly in the open books: the fields are bound to
 * books.closing and books.company, so the model already holds the new value when OnCtrlCommitted
 * runs. That method then checks the value, puts back a remembered one where it is refused, or
 * carries out what follows from it, such as renaming a folder, deriving years or renumbering
 * transactions. The remembered members hold the last accepted values and must be updated after
 * each accepted change. Folder renames take effect at the commit, while SaveChanges settles period
 * ends, the company file and the appendix numbering.
 */
#include "closing/ui/start/BasicDataPage.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "app/base/views/DialogView2.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/OrgNumberFault.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/AccountingLink.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/ui/start/CompanyRegister.h"
#include "report/annual/control/ReportCtrl.h"

namespace {

enum Control {
    CustomerNumber = 1692,
    OrgNumber = 1264,
    CompanyName = 2654,
    ReportName = 2843,
    CompanyTypeLabel = 8116,
    ClosingName = 1697,
    ClosingType = 2600,
    ChartLabel = 2053,
    // Start and End are also the first pair of dateIds, and the code uses both forms for the same
    // controls. A changed id must be changed in both places.
    Start = 1959,
    End = 1968,
    MonthsLabel = 2928,
    HeadingSuffix = 2852,
    HeadingSuffixPrevious = 2910,
    ByNature = 8029,
    ByFunction = 8030,
    Abbreviated = 8028,
    FullBalance = 8034,
    AbbreviatedBalance = 8035,
    BalanceGroup = 8147,
    Torvik = 8031,
    Pallas = 8032,
    ViaSie = 8033,
    Sie2Path = 1954,
    Sie4Path = 1955,
    VoucherCount = 1978,
    ShowSeries = 2068,
    Series1 = 1786,
    Start1 = 2670,
    Series2 = 1787,
    Start2 = 2671,
    ResultUnits = 1726,
    Projects = 1730,
    SubAccounts = 1739,
    Numbering = 1755,
    MonthsPanel = 2926,
};

constexpr int basicDataTemplate = 116;
// Start and end control of each fiscal year, with the current year first and the three before it
// after. The position is also the index into closing.years, months and rememberedYears.
constexpr std::array<std::pair<int, int>, 4> dateIds{{{1959, 1968}, {1972, 1304}, {2041, 1305}, {1973, 1306}}};
constexpr std::array<int, 4> monthIds{2752, 2753, 2754, 2755};
// In months. MonthsInPeriod gives 0 for a longer period, as it does for one without dates.
constexpr int longestPeriod = 18;

// None shares the text of Bas95, and a type without a case of its own reads as BAS 2021, so a new
// chart type needs a case here.
QString ChartText(ChartType type)
{
    switch (type) {
    case ChartType::None:
    case ChartType::Bas95: return "BAS 95/96";
    case ChartType::Ne2007: return "NE 2019";
    default: return "BAS 2021";
    }
}

// A file's path, shortened in its middle so that the file and its folder stay in sight; the whole path is its tool tip.
class PathLabel : public QLabel {
public:
    PathLabel()
    {
        // Left to itself a QLabel guesses whether its text is markup; a path has to appear exactly
        // as it is written.
        setTextFormat(Qt::PlainText);
        // With the width ignored, the label takes what the layout gives it. Otherwise a long path
        // would ask for its full width, and each shortened text would change the size the layout
        // works from.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    void SetPath(const QString& path)
    {
        // Kept whole because each resize shortens it afresh. Working from the text on display
        // would never bring folders back when the label grows.
        fullPath = path;
        Shorten();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        Shorten();
    }

private:
    void Shorten()
    {
        const QString shown = CForetagsUppg::ShortenPathToFit(fullPath, fontMetrics(), contentsRect().width());
        setText(shown);
        // The tip appears only when something was cut; a path shown in full clears the tip of an
        // earlier one.
        setToolTip(shown == fullPath ? QString() : fullPath);
    }

    QString fullPath;
};

ui::Item PathItem(int id)
{
    // The label asks for no width of its own, so the item has to grow to get the room that is left
    // in the row.
    ui::Item item = ui::Widget(id, new PathLabel);
    item.grows = Qt::Horizontal;
    return item;
}

bool IsSeparator(QChar character)
{
    return character == u'\\' || character == u'/';
}

// Index of the last separator of either kind, or -1. For "a/b/c" it is 3. Adding 1 to the result
// gives the start of the last part, also where there is no separator, as -1 becomes 0.
qsizetype LastSeparator(QStringView text)
{
    for (qsizetype at = text.size() - 1; at >= 0; --at)
        if (IsSeparator(text[at]))
            return at;
    return -1;
}

// An unset date becomes an empty text, which is the form RememberYears stores and OnCtrlCommitted
// compares with.
QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToString() : QString();
}

// True for the dates of the current and the previous year only. FinishCommit refreshes the
// report's fields for these, while the two oldest years do not cause it.
bool IsYearVariableControl(int id)
{
    return id == dateIds[0].first || id == dateIds[0].second || id == dateIds[1].first || id == dateIds[1].second;
}

} // namespace

// Takes the values as they stand before anything is edited. The rename methods and SaveChanges
// compare with them to tell a real change from a field that was merely left, and the rename
// methods restore from them after a refusal.
CForetagsUppg::CForetagsUppg(QWidget* parent) : CVallkorBaseDialog(parent)
{
    rememberedName = books.closing.closingName;
    rememberedCompanyName = books.company.FtgNamn;
    rememberedNumbering = books.closing.mainAppendicesNumbered.GetValue();
    rememberedOrgNumber = books.company.OrgNr.GetText();
    commands.Add(ShowSeries, [this] { ShowNumberSeries(); });
}

// Counts calendar months with both end months included; the days play no part. 2025-01-01 to
// 2025-12-31 gives 12, and 2025-07-01 to 2026-12-31 gives 12 + 5 + 1 = 18, the longest accepted. A
// missing date, an end in an earlier month or a longer period gives 0.
int CForetagsUppg::MonthsInPeriod(const CPDate& start, const CPDate& end)
{
    if (!start.HasDate() || !end.HasDate())
        return 0;
    const int count = (end.GetYear() - start.GetYear()) * 12 + end.GetMonth() - start.GetMonth() + 1;
    return count >= 1 && count <= longestPeriod ? count : 0;
}

// The last day of a twelve-month year: 2025-07-01 goes to 2026-07-01 and back one day to
// 2026-06-30. The same day a year later need not exist, as for 29 February, so the new date is
// tested before a day is taken from it.
CPDate CForetagsUppg::YearEndFromStart(const CPDate& date)
{
    if (!date.HasDate())
        return CPDate::Unset();
    const CPDate next(date.GetYear() + 1, date.GetMonth(), date.GetDay());
    return next.HasDate() ? next - 1 : CPDate::Unset();
}

CPDate CForetagsUppg::SameDateYearBefore(const CPDate& date)
{
    return date.HasDate() ? CPDate(date.GetYear() - 1, date.GetMonth(), date.GetDay()) : CPDate::Unset();
}

// Keeps the file, its folder and as many leading folders as fit. "C:\Data\Kunder\Bolag\fil.se" may
// become "C:\Data\...\Bolag\fil.se". A path without a folder comes back whole, and where not even
// the tail fits, the tail is returned alone, so the result can be wider than asked for.
QString CForetagsUppg::ShortenPathToFit(const QString& path, const QFontMetrics& metrics, int width)
{
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    if (path.isEmpty() || fits(path))
        return path;
    // A leading separator is left out of the search, so that "/fil.se" counts as a file without a
    // folder instead of one in a folder with an empty name.
    const QStringView working = IsSeparator(path.front()) ? QStringView(path).sliced(1) : QStringView(path);
    const qsizetype fileAt = LastSeparator(working);
    if (fileAt < 0)
        return path;
    const QStringView folders = working.first(fileAt);
    // The separator after the dots is the one found before the file name, so the result follows
    // the path's own style. With a single folder LastSeparator gives -1 and the slice starts at 0.
    const QString tail =
        "..." + QString(working[fileAt]) + folders.sliced(LastSeparator(folders) + 1).toString() + working.sliced(fileAt).toString();
    // The first folders, as many as fit before the tail.
    QString head;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!IsSeparator(path[at]))
            continue;
        // Prefixes only get longer, so the first that does not fit ends the search. The prefix
        // that reaches the file's own folder would give the whole path plus the dots, which is
        // wider than the path already found too wide; head and tail therefore do not overlap.
        if (!fits(path.first(at + 1) + tail))
            break;
        head = path.first(at + 1);
    }
    return head + tail;
}

QString CForetagsUppg::CompanyFolder() const
{
    return AppendPathWithSlash(books.startData.DataFolder);
}

// Text fields and check boxes are bound to the model itself. The three radio groups are bound to
// members of the page, which OnInitDialog fills from the model and OnCtrlCommitted copies back, so
// a change to one of those members alone does not reach the closing.
void CForetagsUppg::Build()
{
    using namespace ui;
    SetTemplate(basicDataTemplate, u"Grunduppgifter");
    CBaseBokfData& closing = books.closing;
    CKHAppData& company = books.company;
    const bool standalone = books.startData.IsStandalone();
    // Month counters are built for every kind but Annual. OnInitDialog then makes them read-only
    // unless the kind is Interim.
    const bool interim = closing.closingKind != ClosingKind::Annual;

    QList<Form::Line> years;
    const QStringView yearLabels[] = {u"R&äk. år:", u"Fg. &år:", u"FFg. år:", u"FFFg. år:"};
    // In an annual closing an empty item stands where the month counter would be, which is why
    // OnInitDialog tests the result of GetItem before using it.
    for (int year = 0; year < 4; ++year)
        years.append({yearLabels[year], Row{DateCombo(dateIds[year].first, closing.years[year].start).Width(12), Label(u"-"),
                                            DateCombo(dateIds[year].second, closing.years[year].end).Width(12),
                                            interim ? WithSpin(Edit(monthIds[year], months[year]).Width(4)) : Item{}, Spring()}});
    if (interim)
        years.append(Form::Line(Row{Spring(), Label(u"Omfatt. (mån.).:").Id(MonthsLabel)}));

    const Item identity = Group(u"Företag", Form{{u"Kundnr:", Edit(CustomerNumber, company.KundNr).ReadOnly(!standalone)},
                                                 {u"Or&gnr:", Edit(OrgNumber, company.OrgNr)},
                                                 {u"Före&tag:", Edit(CompanyName, company.FtgNamn)},
                                                 {u"Företagsnamn för &rapporter:", MultiLineEdit(ReportName, company.PrintedName, 2)},
                                                 {u"Företagsform:", Label(u"").Id(CompanyTypeLabel)}});
    const Item current =
        Group(u"Uppgifter om aktuellt vallkor",
              Column{Form{{u"Vallkorets &namn:", Edit(ClosingName, closing.closingName)},
                          {u"Typ:", Label(u"").Id(ClosingType)},
                          {u"Konto&plan baserad på:", Label(u"").Id(ChartLabel)}},
                     Form(years),
                     // Both years on one line under their heading: beside it they would make the column too wide for a screen 1280 wide
                     // with the navigation pane.
                     Label(u"Tillägg till kolumnrubrik i RR:"),
                     Row{Label(u"Räk. år:"), Edit(HeadingSuffix, closing.rrHeadingSuffix).MaxLength(10).Width(12), Label(u"Fg. år:"),
                         Edit(HeadingSuffixPrevious, closing.rrHeadingSuffixPrev).MaxLength(10).Width(12), Spring()}});
    // The number at the end of each choice is the enum value that OnInitDialog casts in and
    // StoreLayouts casts back, so it must agree with IncomeStatementType or BalanceSheetType. The
    // balance sheet uses 0 and 2, with no choice for 1.
    const Item layouts =
        Row{Group(u"Resultaträkning", Radios(incomeStatement, {{ByNature, u"Kostnadsslagsindelad resultaträkning", 0},
                                                               {ByFunction, u"Funktionsindelad resultaträkning", 1},
                                                               {Abbreviated, u"Förkortad resultaträkning", 2}})),
            Group(u"Balansräkningstyp",
                  Radios(balanceSheet, {{FullBalance, u"Balansräkning K2", 0}, {AbbreviatedBalance, u"Förkortad balansräkning", 2}}))
                .Id(BalanceGroup)};
    // Here too the numbers are enum values, those of AccountingProgram, and the order on the page
    // differs from theirs: the SIE choice comes last but is 0.
    const Item integrationGroup = Group(
        u"Integration mot ekonomiprogram",
        Column{Radios(integration,
                      {{Torvik, u"Kelvo Torvik", 1}, {Pallas, u"Kelvo Pallas", 2}, {ViaSie, u"Valfritt ekonomiprogram via SIE-fil", 0}}),
               Form{{u"SIE2-fil inläst från:", PathItem(Sie2Path)}, {u"SIE4-fil inläst från:", PathItem(Sie4Path)}},
               Row{Label(u"").Id(VoucherCount), Spring(), Button(ShowSeries, u"&Visa nummerserier...")}});
    const Item series =
        Group(u"Vallkorstransaktioner/Bokföringsorder",
              Column{Form{{u"Nu&mmerserie:", Row{Edit(Series1, closing.voucherSeries).Width(8), Label(u"&Startnr:"),
                                                 Edit(Start1, closing.voucherStartNumber).Width(8), Spring()}},
                          {u"Nummerserie för \"Bokföres ej\":", Row{Edit(Series2, closing.unbookedSeries).Width(8), Label(u"Startnr:"),
                                                                    Edit(Start2, closing.unbookedStartNumber).Width(8), Spring()}}},
                     Check(ResultUnits, u"Använder resultatenheter", closing.usesCostCentres),
                     Check(Projects, u"Använder pro&jektredovisning", closing.usesProjects),
                     Check(SubAccounts, u"Använder s&ubkonton", closing.usesSubAccounts)});
    // The numbering goes under the shorter column, so that the page keeps within a screen 720 high.
    SetLayout(Column{WrappingRow{Column{identity, current},
                                 Column{layouts, integrationGroup, series,
                                        Check(Numbering, u"Huvudbilagorna &ingår i bilagenumreringen", closing.mainAppendicesNumbered)}},
                     Stretch(Spring())});
}

// Brings the stored layouts in line with the framework, fills the members behind the radio groups,
// sets which controls can be used and takes the values that later commits are compared with.
// OnRefresh comes last and fills what depends on imported files.
void CForetagsUppg::OnInitDialog()
{
    CBaseBokfData& closing = books.closing;
    closing.RememberFiscalYear();
    SetItemText(CompanyTypeLabel,
                books.company.KundTyp == CompanyType::None ? QString("Ingen företagsform vald") : CompanyTypeName(books.company.KundTyp));
    SetItemText(ChartLabel, ChartText(closing.chartVersion));
    SetItemText(ClosingType, closing.closingKind == ClosingKind::Annual ? QString("Årsbokslut/årsredovisning") : QString("Delårsrapport"));
    const bool k2 = closing.framework == RuleSet::K2;
    const bool digital = closing.digitalClosing;
    // K2 hides the statement by function, and the other frameworks hide the balance sheet group. A
    // stored layout that the page no longer offers is replaced in the model first, before the
    // radio members are read from it; otherwise the group would have its selection on a hidden
    // button.
    if (k2 && closing.incomeStatementType == IncomeStatementType::ByFunction)
        closing.incomeStatementType = IncomeStatementType::ByNature;
    else if (!k2 && closing.balanceSheetType == BalanceSheetType::Abbreviated)
        closing.balanceSheetType = BalanceSheetType::Full;
    incomeStatement = static_cast<int>(closing.incomeStatementType);
    balanceSheet = static_cast<int>(closing.balanceSheetType);
    integration = static_cast<int>(closing.accountingProgram);
    // Under K2 the abbreviated statement takes the place of the one by function.
    ShowItem(ByFunction, !k2);
    // A digital closing is held to the full layouts: the statement by function and both
    // abbreviated choices are greyed.
    EnableItem(ByFunction, !k2 && !digital);
    EnableItem(Abbreviated, !digital);
    ShowItem(BalanceGroup, k2);
    EnableItem(AbbreviatedBalance, !digital);
    const bool standalone = books.startData.IsStandalone();
    EnableItem(Torvik, standalone);
    // The program can be chosen in standalone use only, and this one also has to be installed.
    EnableItem(Pallas, standalone && IsAccountingProgramInstalled(closingData, AccountingProgram::Pallas));
    EnableItem(ViaSie, standalone);
    // What CheckSeriesName and the check of the start numbers fall back on when a typed value is
    // refused.
    rememberedSeries1 = closing.voucherSeries;
    rememberedStart1 = closing.voucherStartNumber;
    rememberedSeries2 = closing.unbookedSeries;
    rememberedStart2 = closing.unbookedStartNumber;
    // The counter is not stored but worked out from the period's end: a start of 2025-01-01 with a
    // period end of 2025-08-31 shows 8. A year without these dates shows 0.
    if (closing.closingKind == ClosingKind::Interim)
        for (int year = 0; year < 4; ++year)
            months[year] = MonthsInPeriod(closing.years[year].start, closing.years[year].periodEnd);
    // Its strip follows it.
    for (int year = 0; year < 4; ++year)
        if (auto* field = GetItem<CPEditCtrl>(monthIds[year]))
            field->SetReadOnly(closing.closingKind != ClosingKind::Interim);
    // Needed before the first commit, as both the test for an unreadable date and the test for a
    // changed start compare with these texts.
    RememberYears();
    OnRefresh();
}

// Asked before a change is made; false refuses it. The base class decides first, and its refusal
// stands.
bool CForetagsUppg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    if (!CVallkorBaseDialog::OnCtrlQueryChange(id, kind))
        return false;
    const CBaseBokfData& closing = books.closing;
    // A warning only: the choice goes through, and the user answers for whether the company may
    // use it.
    if (id == Abbreviated && closing.framework == RuleSet::K3 && closing.largerCompany.GetValue() != 0)
        PMessageBoxWarning(u"Enligt 3 kap 11 § i ÅRL får endast mindre företag använda förkortad resultaträkning.");
    if (id == Series1 || id == Series2 || id == Start1 || id == Start2) {
        // A transaction that is new or being changed, typed into or not, would be numbered in the old series.
        const auto* transactions = dynamic_cast<const CDialogView2*>(Frame().pages.GetView(PageView::Transactions));
        if (transactions && transactions->IsEditingRecord()) {
            PMessageBoxWarning(u"Denna ändring kan ej genomföras eftersom en vallkorstransaktion är i ändra eller ny läge. Gå till "
                               u"vallkorstransaktionerna, välj visa lista och prova igen.");
            return false;
        }
    }
    // Refused changes have returned above, so the report view is closed only for a change that
    // goes ahead.
    Frame().pages.ClosePageView(PageView::Report);
    return true;
}

namespace {

// The closing opened last is offered by the welcome under its folder's name, which a rename changes.
void FollowRenamedRecent(UserSettings& settings, const LastOpened& before, const LastOpened& after)
{
    // An empty closing name in before means that the company was renamed. Then whichever closing
    // of that company was opened last matches, and it keeps its own name while the company's is
    // replaced. With a closing name given, both names must match.
    LastOpened& recent = Frame().opening.recent;
    if (recent.company != before.company || (!before.closing.isEmpty() && recent.closing != before.closing))
        return;
    recent.company = after.company;
    if (!after.closing.isEmpty())
        recent.closing = after.closing;
    settings.SetLastOpened(recent);
}

} // namespace

// The company's folder bears its organisation number, so a new number moves the folder. A number
// that cannot be a folder name, is taken or cannot be moved to is put back. One that merely breaks
// the rules for such numbers is kept, and the user is told.
void CForetagsUppg::RenameCompanyFolder()
{
    CDOrgNo& orgNumber = books.company.OrgNr;
    const QString number = orgNumber.GetText().trimmed();
    if (number == rememberedOrgNumber)
        return;
    // Through the number's own setter, which shows it in the field again.
    const auto putBack = [&](QStringView message) {
        orgNumber.SetText(rememberedOrgNumber);
        PMessageBoxWarning(message);
    };
    if (number.isEmpty()) {
        // A text too long to be kept even as written leaves the number without a value, as an empty field does: the message names
        // what was typed, where it said that nothing was.
        const QString typed = GetItemText(OrgNumber).trimmed();
        const QString fault = typed.isEmpty() ? QString() : OrgNumberFault(typed, books.company.KundTyp);
        return putBack(fault.isEmpty() ? QStringLiteral("Organisationsnummret kan ej vara tomt.") : fault);
    }
    // Called on the paths where the number has been accepted, so it informs and restores nothing.
    const auto nameFault = [&] {
        if (const QString fault = OrgNumberFault(number, books.company.KundTyp); !fault.isEmpty())
            PMessageBoxWarning(fault);
    };
    // Outside standalone use the folder is left where it is and the number alone changes.
    if (!books.startData.IsStandalone()) {
        rememberedOrgNumber = number;
        return nameFault();
    }
    if (!IsValidClosingName(number) || !IsPlainName(number))
        return putBack(u"Organisationsnummret får inte innehålla följande tecken /\\:*?\"<>|.");
    // The trailing separator is removed first, so that the parent and the folder's own name are
    // taken from the folder and not from an empty last part. The new folder becomes a sibling:
    // "data/A" turns into "data/B".
    QString oldFolder = CompanyFolder();
    RemoveTrailingBackslash(oldFolder);
    const QString newFolder = AppendPathWithSlash(GetParentFolder(oldFolder), number);
    // The closing lies in the folder of that number already, as the company's other closings do once one of them has moved the
    // folder to a new number: the number is the company's own, and nothing needs to move.
    if (IsSamePath(newFolder, AppendPathWithSlash(oldFolder))) {
        rememberedOrgNumber = number;
        return nameFault();
    }
    if (FileExists(newFolder))
        return putBack(u"Organisationsnummret som du angav är redan upptaget.");
    CBaseBokfData& closing = books.closing;
    // The lock is given up for the rename and taken again below, whether the rename succeeded or
    // not. No return may be put between the two.
    closing.Unlock();
    // Linux lets a folder be renamed while another program has a closing in it open, which would then save where no folder is.
    const bool otherClosingOpen = IsCompanyInUse(oldFolder);
    // The folder is not touched when another closing of the company is open; that case ends in the
    // same message as a failed rename.
    if (!otherClosingOpen && RenameFolder(oldFolder, newFolder)) {
        books.startData.DataFolder = newFolder;
        // The closing's own folder name is read from the old path before the path is replaced, so
        // only the part above it changes.
        closing.closingFolder = AppendPathWithSlash(newFolder, GetFolderName(closing.closingFolder));
        FollowRenamedRecent(books.settings, {GetFolderName(oldFolder), {}}, {number, {}});
        // Must run before rememberedOrgNumber is updated, as that member still supplies the old
        // number here.
        RenameCompanyMappingFiles(books.settings.GetMappingTableFolder(), rememberedOrgNumber, number);
        rememberedOrgNumber = number;
    } else {
        putBack(
            u"Kan inte ändra organisationsnummer. Inga filer i katalogen får vara öppna och namnet måste vara ett tillåtet katalognamn.");
    }
    closing.Lock();
    // The two were different on the way in, so they are equal here only if the rename succeeded.
    if (rememberedOrgNumber == number)
        nameFault();
}

// Makes the closing's folder follow its name. Each refusal restores the remembered name, so the
// name in the books and the folder on disk stay the same. The tests run from the cheap ones on the
// text to the one on the disk, and the lock is released only once they have passed.
void CForetagsUppg::RenameClosingFolder()
{
    CBaseBokfData& closing = books.closing;
    const QString name = QString(closing.closingName).trimmed();
    if (name == rememberedName)
        return;
    // The same name with other capitals names the same folder to the paths, which find a folder whatever its capitals.
    const bool newSpelling = name.compare(rememberedName, Qt::CaseInsensitive) == 0;
    const auto putBack = [&](QStringView message) {
        closing.closingName = rememberedName;
        PMessageBoxWarning(message);
    };
    if (name.isEmpty())
        return putBack(u"Ange ett namn på vallkoret.");
    if (!IsValidClosingName(name) || !IsPlainName(name))
        return putBack(u"Namnet får inte innehålla följande tecken /\\:*?\"<>|.");
    if (IsNewClosingFolder(name))
        return putBack(reservedClosingNameText);
    QString parent = closing.closingFolder;
    RemoveTrailingBackslash(parent);
    parent = GetParentFolder(parent);
    const QString newFolder = AppendPath(parent, name);
    // With only the capitals changed, the path would find the closing's own folder, which is no
    // clash.
    if (!newSpelling && FileExists(newFolder))
        return putBack(u"Namnet som du angav är redan upptaget.");
    closing.Unlock();
    // Taken from the path and not from rememberedName, as the rename needs the folder as it is
    // spelled on disk.
    const QString oldName = GetFolderName(closing.closingFolder);
    const QString oldFolder = AppendPath(parent, oldName);
    const auto rename = [&] {
        if (!newSpelling)
            return RenameFolder(oldFolder, newFolder);
        // By way of a name that no closing can have, as it holds a full stop, and back to the old name where the second step fails.
        const QString between = oldFolder + QStringLiteral(".~");
        // "Bokslut" goes to "Bokslut.~" and from there to "BOKSLUT". If this first step fails
        // nothing has moved, so there is nothing to undo.
        if (!RenameFolder(oldFolder, between))
            return false;
        if (RenameFolder(between, newFolder))
            return true;
        RenameFolder(between, oldFolder);
        return false;
    };
    if (rename()) {
        closing.closingFolder = AppendPathWithSlash(newFolder);
        FollowRenamedRecent(books.settings, {GetFolderName(parent), oldName}, {GetFolderName(parent), name});
        rememberedName = name;
    } else {
        putBack(u"Kan inte döpa om katalog till angivet namn. Namnet måste vara ett tillåtet katalognamn.");
    }
    // Reached after success and failure alike; on success closingFolder already holds the new path
    // when the lock is taken.
    closing.Lock();
}

// Stored as texts so that an unset date can be compared and restored like the others. Called once
// at the start and then after each commit of a year date, so it holds the last accepted dates.
void CForetagsUppg::RememberYears()
{
    for (int year = 0; year < 4; ++year)
        rememberedYears[year] = {DateText(books.closing.years[year].start), DateText(books.closing.years[year].end)};
}

// True when the field holds text that gave no date; the earlier date is then back, and the caller
// must skip what would follow from a new one. An emptied field is a valid way to clear a date and
// gives false, as does a control that is no year date.
bool CForetagsUppg::PutBackUnreadableDate(int id)
{
    for (int year = 0; year < 4; ++year) {
        const bool isStart = id == dateIds[year].first;
        if (!isStart && id != dateIds[year].second)
            continue;
        FiscalYear& dates = books.closing.years[year];
        CDDate& date = isStart ? dates.start : dates.end;
        if (date.HasDate() || GetItemText(id).trimmed().isEmpty())
            return false;
        const QString& before = isStart ? rememberedYears[year].first : rememberedYears[year].second;
        if (before.isEmpty())
            date.SetEmpty();
        else
            date = CPDate(before);
        PMessageBoxWarning(date.GetInvalidValueText());
        GotoCtrl(id);
        return true;
    }
    return false;
}

// Fills all four years from the first start and overwrites what was typed for the earlier ones. A
// start of 2025-07-01 gives 2025-07-01 to 2026-06-30, then 2024-07-01 to 2025-06-30, and so on
// back to 2022-07-01. A cleared start clears the other dates too.
void CForetagsUppg::DeriveYearsFromStart()
{
    auto& years = books.closing.years;
    years[0].end = YearEndFromStart(years[0].start);
    for (int year = 1; year < 4; ++year) {
        years[year].start = SameDateYearBefore(years[year - 1].start);
        years[year].end = YearEndFromStart(years[year].start);
    }
}

// A fiscal year ends after it starts and is at most 18 months (bokföringslagen 3 kap.): the dates stay as typed, and the closing check
// names a long year too.
void CForetagsUppg::WarnOfYearFault(int id)
{
    for (int year = 0; year < 4; ++year) {
        if (id != dateIds[year].first && id != dateIds[year].second)
            continue;
        const FiscalYear& dates = books.closing.years[year];
        if (const QString text = FiscalYearFault(dates.start, dates.end); !text.isEmpty())
            PMessageBoxWarning(text);
        return;
    }
}

// A refused name is replaced by the remembered one through the reference, so the caller can go on
// with it. Capitals do not count: "a" and "A" clash. Two empty names are reported as equal, since
// that test comes first. Only the series for unbooked transactions is also held against the
// imported vouchers, where a last number of 0 or more means the series exists.
bool CForetagsUppg::CheckSeriesName(CDString& name, const CDString& other, const QString& remembered, bool checkImported)
{
    QStringView message;
    if (QString(name).compare(other, Qt::CaseInsensitive) == 0)
        message = u"Verifikationsserierna måste ha olika namn.";
    else if (QString(name).trimmed().isEmpty())
        message = u"Namnet på verifikationsserien måste anges.";
    else if (checkImported && books.importedVouchers.GetLastNumberInSeries(name) >= 0)
        message = u"Namnet används redan på en serie.";
    if (message.isEmpty())
        return true;
    PMessageBoxWarning(message);
    name = remembered;
    return false;
}

// The names and numbers used become the ones to fall back on, so this must run after they have
// been checked.
void CForetagsUppg::RenumberTransactions()
{
    books.transactions.RenumberTransactions();
    CBaseBokfData& closing = books.closing;
    rememberedSeries1 = closing.voucherSeries;
    rememberedSeries2 = closing.unbookedSeries;
    rememberedStart1 = closing.voucherStartNumber;
    rememberedStart2 = closing.unbookedStartNumber;
    Frame().pages.BroadcastRefresh();
}

// Changes the layout in the model first, then refreshes the navigation tree and closes the
// templates view, which would otherwise stay open from before the change.
void CForetagsUppg::StoreLayouts()
{
    CBaseBokfData& closing = books.closing;
    closing.incomeStatementType = static_cast<IncomeStatementType>(incomeStatement.GetValue());
    closing.balanceSheetType = static_cast<BalanceSheetType>(balanceSheet.GetValue());
    Frame().RefreshNavigationTree();
    Frame().pages.ClosePageView(PageView::Templates);
}

void CForetagsUppg::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    CBaseBokfData& closing = books.closing;
    // With the old date back there is nothing to derive, warn of or remember, so only the closing
    // steps are run.
    if (PutBackUnreadableDate(id)) {
        FinishCommit(id);
        return;
    }
    switch (id) {
    case OrgNumber: RenameCompanyFolder(); break;
    case ClosingName: RenameClosingFolder(); break;
    case Start:
        // Deriving overwrites the earlier years, so a commit that leaves the start as it was must
        // not set it off; years the user has adjusted by hand are kept.
        if (DateText(closing.years[0].start) != rememberedYears[0].first)
            DeriveYearsFromStart();
        break;
    case End:
    case dateIds[1].first:
    case dateIds[1].second:
    case dateIds[2].first:
    case dateIds[2].second:
    case dateIds[3].first:
    case dateIds[3].second: WarnOfYearFault(id); break;
    case Series1:
    case Series2:
    case Start1:
    case Start2: {
        // A commit of one of these fields that arrives while this case is still at work, with a
        // message box open for instance, does not start a second renumbering.
        if (renumbering)
            break;
        renumbering = true;
        if (id == Series1)
            CheckSeriesName(closing.voucherSeries, closing.unbookedSeries, rememberedSeries1, false);
        else if (id == Series2)
            CheckSeriesName(closing.unbookedSeries, closing.voucherSeries, rememberedSeries2, true);
        // For the two name fields this refers to the ordinary start number, but it is used only
        // when a start number was committed. An empty number is put back here; a 0 gets past and
        // is stopped in EndWithOK.
        CDInt& number = id == Start2 ? closing.unbookedStartNumber : closing.voucherStartNumber;
        if ((id == Start1 || id == Start2) && !number.HasValue()) {
            Beep();
            PMessageBoxWarning(u"Verifikationsnummer måste anges.");
            number = id == Start2 ? rememberedStart2 : rememberedStart1;
        }
        RenumberTransactions();
        renumbering = false;
        break;
    }
    case ByNature:
    case ByFunction:
    case Abbreviated:
    case FullBalance:
    case AbbreviatedBalance: StoreLayouts(); break;
    case Torvik:
    case Pallas:
    case ViaSie: closing.accountingProgram = static_cast<AccountingProgram>(integration.GetValue()); break;
    default: break;
    }
    // Only after the switch, as the case for Start compares with the texts remembered before this
    // commit.
    if (id == Start || id == End || IsYearVariableControl(id) || id == dateIds[2].first || id == dateIds[2].second ||
        id == dateIds[3].first || id == dateIds[3].second)
        RememberYears();
    FinishCommit(id);
}

// Ends each commit and each refresh. OnRefresh passes NoCtrlId, which brings the controls up to
// date without tying the call to an edited field.
void CForetagsUppg::FinishCommit(int id)
{
    CBaseBokfData& closing = books.closing;
    // The second series and its start number can be edited only while unbooked transactions have a
    // series of their own.
    const bool secondSeries = closing.separateUnbookedSeries.GetValue() != 0;
    EnableItem(Series2, secondSeries);
    EnableItem(Start2, secondSeries);
    closing.usesEmployees = 0;
    Checks().ClearChecksAndMarks();
    // The annual report shows the company's name, number and years in fields of its own.
    if (id == OrgNumber || id == ClosingName || id == CompanyName || id == ReportName || id == CustomerNumber || IsYearVariableControl(id))
        closingData.GetReport().RefreshFields();
}

// The checks only record errors against their controls. The method carries on and returns Saved in
// every case, so each later step has to cope with values that were refused.
SaveResult CForetagsUppg::SaveChanges()
{
    CBaseBokfData& closing = books.closing;
    CErrorWarningHandler& checks = Checks();
    checks.ClearChecksAndMarks();
    const bool interim = closing.closingKind == ClosingKind::Interim;
    if (interim) {
        if (!months[0].HasValue() || months[0].GetValue() < 1)
            checks.AddErrorForControl(monthIds[0], u"Du måste ange hur många månader delårsrapporten ska omfatta.");
        // An earlier year is faulted only if it has a start and a typed count below 1; an empty
        // counter means that there are no figures for that year.
        for (int year = 1; year < 4; ++year)
            if (closing.years[year].start.HasDate() && months[year].HasValue() && months[year].GetValue() < 1)
                checks.AddErrorForControl(monthIds[year], u"Du måste ange hur många månader uppgifterna från föregående år omfattar.");
    }
    if (!closing.voucherStartNumber.HasValue())
        checks.AddErrorForControl(Start1, u"Startnr på vallkorstransaktionerna måste anges.");
    closing.closingName = QString(closing.closingName).trimmed();
    books.company.FtgNamn = QString(books.company.FtgNamn).trimmed();

    // The file is written last in the condition, after the cheaper tests. The name is remembered
    // only when the write succeeds, so a failed one is tried again at the next save.
    if (books.startData.IsStandalone() && !books.closing.IsReadOnly() && QString(books.company.FtgNamn) != rememberedCompanyName &&
        WriteCompanyFile(CompanyFolder(), {books.company.FtgNamn, books.company.KundTyp}))
        rememberedCompanyName = books.company.FtgNamn;

    // An annual closing's period is the whole year. In other kinds an earlier year that lacks a
    // date loses its period end, while the current year keeps the one it has.
    for (int year = 0; year < 4; ++year) {
        FiscalYear& dates = closing.years[year];
        if (closing.closingKind == ClosingKind::Annual)
            dates.periodEnd = dates.end;
        else if (dates.start.HasDate() && dates.end.HasDate()) {
            // A counter that names no month, which the check above refuses, leaves the period where it ended: "Fortsätt ändå"
            // must not take the report's balance date away. An earlier year's empty counter has no period.
            const bool refused = months[year].GetValue() < 1 && (year == 0 || months[year].HasValue());
            if (!refused)
                dates.periodEnd = CPDate(InterimPeriodEnd(dates.start, dates.end, months[year].GetValue()));
        } else if (year > 0)
            dates.periodEnd = CPDate::Unset();
    }
    // Renumbering runs only when the setting differs from the one last used, so an ordinary save
    // leaves the appendices alone.
    if (closing.mainAppendicesNumbered.GetValue() != rememberedNumbering) {
        rememberedNumbering = closing.mainAppendicesNumbered.GetValue();
        closingData.appendixTree.RenumberAppendices();
    }
    closingData.ReloadMappingTable();
    closingData.blocks.UpdateAllHeaders();
    closing.RememberFiscalYear();
    closing.SetModified();
    Frame().UpdateFrameTitle();
    return SaveResult::Saved;
}

// Unlike SaveChanges, which records faults and goes on, this stops at the first one, moves to its
// field and leaves the page open.
void CForetagsUppg::EndWithOK()
{
    const CBaseBokfData& closing = books.closing;
    if (closing.closingKind == ClosingKind::Interim) {
        if (!months[0].HasValue() || months[0].GetValue() < 1) {
            PMessageBoxWarning(u"Du måste ange hur många månader delårsrapporten ska omfatta.");
            GotoCtrl(monthIds[0]);
            return;
        }
        // An empty counter passes, but a typed 0 stops here.
        for (int year = 1; year < 4; ++year)
            if (months[year].HasValue() && months[year].GetValue() < 1) {
                PMessageBoxWarning(u"Du måste ange hur många månader uppgifterna från föregående år omfattar.");
                GotoCtrl(monthIds[year]);
                return;
            }
    }
    if (closing.voucherStartNumber.GetValue() == 0) {
        PMessageBoxWarning(u"Felaktigt tal angivet.");
        GotoCtrl(Start1);
        return;
    }
    books.closing.closingName = QString(books.closing.closingName).trimmed();
    CloseWithResult(IdOk);
}

// The sources are one text with a tab between the paths, the SIE2 file first and the SIE4 file
// second. A missing part comes out empty and clears its label.
void CForetagsUppg::OnRefresh()
{
    const QString sources = books.closing.sieSources;
    for (const auto& [id, field] : {std::pair{Sie2Path, 0}, std::pair{Sie4Path, 1}})
        if (auto* label = GetItem<PathLabel>(id))
            label->SetPath(sources.section(u'\t', field, field));
    SetItemText(VoucherCount, QString("Antal inlästa verifikationer: %1").arg(books.importedVouchers.GetCount()));
    FinishCommit(NoCtrlId);
}

// Shows the last voucher of each series. The index must be built first, since the positions below
// follow its order.
void CForetagsUppg::ShowNumberSeries()
{
    CTransHanterare& vouchers = books.importedVouchers;
    vouchers.BuildSortedIndex(TransOrder::ByNumber);
    QStringList lasts;
    const CTrans* previous = nullptr;
    for (int position = 0; position < vouchers.GetCount(); ++position) {
        const CTrans* voucher = vouchers.GetTransaction(position);
        // A change of series means that the previous voucher was the last of its own: A1, A2, B1
        // adds A2 when B1 is reached.
        if (previous && QString(previous->series).compare(voucher->series, Qt::CaseInsensitive) != 0)
            lasts.append(previous->FormatVoucherId());
        previous = voucher;
    }
    // The loop adds a series only when the next one begins, so the final one is added here.
    // Without vouchers the list stays empty and the message has just its heading.
    if (previous)
        lasts.append(previous->FormatVoucherId());
    Beep();
    PMessageBoxInfo(QString("Senaste använda verifikation i serier: ") + lasts.join(", "));
}

void RegisterBasicDataPage(FrameServices& frame)
{
    frame.pages.AddPage<CForetagsUppg>(Page::BasicData, PageView::Start, "Förstasida", "Grunduppgifter årsredovisning");
}
