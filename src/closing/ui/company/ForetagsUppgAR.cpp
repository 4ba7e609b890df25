/*
 * Runs the page of basic data for the annual report: it shows the open closing and its company
 * record, keeps the controls consistent while they are edited, and on saving has the report
 * reopened or made anew. The edits and checkboxes are bound straight to the record and the
 * closing, while the choices of rules, form, submission and report kind sit in members of the page
 * until SaveChanges writes them back. A change passes first through OnCtrlQueryChange, which may
 * ask and refuse, and then through OnCtrlCommitted, which works out the dependent controls again.
 * startedRules and startedDigital hold what was last saved, and SaveChanges compares the choices
 * with them to pick what happens to the report.
 */
#include "closing/ui/company/ForetagsUppgAR.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PPictureCtrl.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Prompt.h"
#include "app/base/PageTemplateTable.h"
#include "blocks/engine/BlkCollection.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/BokfData.h"
#include "closing/ui/company/RepVisitorCheckField.h"
#include "closing/ui/company/StyrelseKontaktDlg.h"
#include "exchange/digital/VersionCheck.h"
#include "exchange/maintenance/ClosingMaintenance.h"
#include "exchange/web/SubmissionVersionService.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/statements/Statements.h"
#include "report/statements/keyfigures/KeyFigureHistory.h"

#include <QLabel>

namespace {

// The position in the array is the AmountUnit code, cast both ways by UnitCodeText and UnitOfText,
// so the order must follow the enum: "SEK" stands at 3 and becomes AmountUnit(3). A text put in
// the middle would shift the meaning of stored units.
constexpr QStringView unitTexts[] = {u"kr", u"kkr", u"Mkr", u"SEK", u"Euro", u"H Euro", u"T Euro", u"Tkr"};
// Here too the position is the code that the closing stores as overviewPlacement, and the combo is
// filled in the same order, so its index, the code and the text go together.
constexpr QStringView placementTexts[] = {u"Vänster", u"Höger", u"Skriv inte ut"};
// The place of "Höger" above, which is also the fallback for a stored code or a text that matches
// none; it has to move if the texts are reordered.
constexpr int rightPlacement = 1;

// The form as the page names it: an aktiebolag or an economic association, a non-profit association or a foundation.
QStringView FormName(bool nonProfit, int form)
{
    // The same number means different things by company type: 1 is a foundation for a non-profit
    // company and an economic association otherwise. The radio groups in Build use the same
    // numbers.
    if (nonProfit)
        return form == 1 ? u"stiftelse" : u"ideell förening";
    return form == 1 ? u"ekonomisk förening" : u"aktiebolag";
}

constexpr QStringView backupNote = u"\r\n\r\nOBS Tänk på att ta en säkerhetskopia innan du byter inlämning.\r\n";

// A code outside the table is shown as "kr" instead of reading past its end.
QString UnitCodeText(AmountUnit unit)
{
    // As an unsigned number a negative code becomes very large, so the one upper bound test below
    // covers both ends.
    const auto code = static_cast<size_t>(unit);
    return (code < std::size(unitTexts) ? unitTexts[code] : unitTexts[0]).toString();
}

// The way back from a combo's text to the unit. The texts in AmountUnitChoices must therefore be
// spelled as in unitTexts.
AmountUnit UnitOfText(const QString& text)
{
    for (size_t code = 0; code < std::size(unitTexts); ++code)
        if (SameId(unitTexts[code], text))
            return static_cast<AmountUnit>(code);
    // A text that matches no unit counts as kronor, the same fallback as in UnitCodeText.
    return AmountUnit::Kr;
}

// RuleSet::K2AnnualAccounts is not among them in spite of its name: under it the page offers no
// submission choice and hides the multi-year overview settings.
bool IsK2OrK3(RuleSet rules)
{
    return rules == RuleSet::K2 || rules == RuleSet::K3;
}

// The company details that go into the report's field table, by their index in the company record; the logo fields stay out.
constexpr int reportCompanyFields = 21;

// The report field names that a control's value appears under.
QStringList FieldNamesOf(int id)
{
    using C = CForetagsUppgAR;
    // One control can stand behind several report fields: the number of women is a field of its
    // own and also part of "Antal anst", and a share count also goes into "Vinst per aktie". A
    // field derived from a control needs its name in that control's row, or its rubrics are not
    // marked when the control changes.
    const struct {
        int id;
        QStringList names;
    } table[] = {{C::Address, {"Adress"}},
                 {C::PostalCode, {"Postnummer"}},
                 {C::Town, {"Ort"}},
                 {C::VisitingAddress, {"Besöksadr"}},
                 {C::Telephone, {"Telefon"}},
                 {C::Telefax, {"Telefax"}},
                 {C::Email, {"E-post"}},
                 {C::SharesA, {"Antal A-aktier", "Vinst per aktie"}},
                 {C::SharesB, {"Antal B-aktier", "Vinst per aktie"}},
                 {C::VotesA, {"Röstantal A"}},
                 {C::VotesB, {"Röstantal B"}},
                 {C::Women, {"Antal kvinnor", "Antal anst"}},
                 {C::WomenPrevious, {"Antal kvinnor fg år", "Antal anst fg år"}},
                 {C::Men, {"Antal män", "Antal anst"}},
                 {C::MenPrevious, {"Antal män fg år", "Antal anst fg år"}},
                 {C::Seat, {"Styrelsens säte"}},
                 {C::ContactPerson, {"Kontaktperson"}}};
    for (const auto& row : table)
        if (row.id == id)
            return row.names;
    // A control without a row, such as the meeting date, gives an empty list, and CheckFieldsOf
    // then marks nothing.
    return {};
}

} // namespace

// The units a combo offers. Every list begins with "kr", which FillUnitCombo relies on when it
// falls back to the first item.
QStringList AmountUnitChoices(RuleSet rules, bool digital)
{
    // Digital submission overrides the rules: the list is the same for K2 and K3 and holds neither
    // "Mkr" nor a Euro unit.
    if (digital)
        return {"kr", "SEK", "kkr", "Tkr"};
    // "T Euro" is found under K3 alone, and "Mkr" is missing under K2. A unit that was shown can
    // thus vanish from the list when the rules change, which AskRuleSetChange and FillUnitCombo
    // handle.
    switch (rules) {
    case RuleSet::K2: return {"kr", "SEK", "kkr", "Tkr", "Euro", "H Euro"};
    case RuleSet::K3: return {"kr", "SEK", "kkr", "Tkr", "Mkr", "Euro", "H Euro", "T Euro"};
    default: return {"kr", "SEK", "kkr", "Tkr", "Mkr", "Euro", "H Euro"};
    }
}

// Turns the placement combo's text into the code that the closing stores; a text that matches none
// gives the right-hand placement.
int PlacementCodeOfText(const QString& text)
{
    for (size_t code = 0; code < std::size(placementTexts); ++code)
        if (SameId(placementTexts[code], text))
            return int(code);
    return rightPlacement;
}

// Adds two number texts for the employee totals. A blank text counts as nothing, so "2,5" and a
// blank sum to 2.5, and two blanks give the text of zero.
QString SumOfNumberTexts(const QString& first, const QString& second)
{
    CNum2 sum = 0;
    for (const QString& text : {first, second}) {
        if (text.trimmed().isEmpty())
            continue;
        const CNum2 number = CNum2::FromText(text);
        // One text that does not read makes the whole sum "#", since a total of the other alone
        // would look like a real figure.
        if (number.IsInvalid() || number.IsEmpty())
            return QStringLiteral("#");
        sum = sum + number;
    }
    return sum.ToText(NumberMode::GroupedTrimmed);
}

// Fills the page's own choices from the closing, in the numbers that the radio groups in Build
// use. The field list is built on the report and on the live company record, not on a copy.
CForetagsUppgAR::CForetagsUppgAR() : fields(closingData.GetReport(), books.company)
{
    // The grid points into the company record itself, so the contact methods change the list there
    // and then have the grid redrawn.
    boardGrid.board = &books.company.Board;
    boardGrid.onDoubleClick = [this] { ChangeBoardContact(); };
    // An unset report type is settled before the page is shown.
    ClosingSettings& closing = books.closing;
    if (closing.reportKind == ReportKind::NotChosen) {
        // An interim closing decides the matter alone. Otherwise either condition is enough for
        // annual accounts: a sole trader gets them under K3 too, while a limited company under K2
        // gets an annual report.
        if (closing.closingKind == ClosingKind::Interim)
            closing.reportKind = ReportKind::InterimReport;
        else
            closing.reportKind = books.company.KundTyp == CompanyType::SoleTrader || closing.framework == RuleSet::K2AnnualAccounts
                                     ? ReportKind::AnnualAccounts
                                     : ReportKind::AnnualReport;
    }
    // The member holds the id of the radio button, not the enum's value, since Build gives each of
    // these buttons its own id as value. SaveChanges translates it back.
    reportKind = closing.reportKind == ReportKind::AnnualAccounts  ? AnnualAccounts
                 : closing.reportKind == ReportKind::InterimReport ? InterimReport
                                                                   : AnnualReport;
    // The rule buttons have the values 0, 2 and 3, which must agree with the numbers of RuleSet.
    // ChosenRules reads 2 and 3 back and takes any other number for K2AnnualAccounts.
    rules = static_cast<int>(closing.framework);
    // Both form choices are filled whatever the company type is; the code that reads them tests
    // KundTyp first to know which one applies.
    companyForm = IsEconomicAssociation(books.company) ? 1 : 0;
    nonProfitForm = IsFoundation(books.company) ? 1 : 0;
    submission = closing.digitalSubmission ? 1 : 0;
    // Together with startedRules this is the state that SaveChanges measures the user's choices
    // against. It is renewed after each save.
    startedDigital = closing.digitalSubmission;
    startedRules = closing.framework;
}

// An association's meeting is the association's, and its auditor is the association's. A non-profit association's members meet at its
// annual meeting; a foundation has no meeting, and its board adopts the report.
std::pair<QString, QString> CForetagsUppgAR::MeetingAndAuditorNames(bool association, bool foundation) const
{
    // The form comes in as arguments because the one chosen on the page is not in the record until
    // the page is saved: Build passes the stored form, NameMeetingAndAuditor the chosen one.
    const bool nonProfit = books.company.KundTyp == CompanyType::NonProfit && !foundation;
    const QString meeting = association  ? QStringLiteral("Datum föreningsstämma:")
                            : foundation ? QStringLiteral("Datum styrelsemöte:")
                            : nonProfit  ? QStringLiteral("Datum årsmöte:")
                                         : QStringLiteral("Datum årsstämma:");
    // The two kinds of association share the auditor's text although their meetings have different
    // names. A foundation gets "Datum styrelsemöte:" with "Stiftelsen har revisor".
    const QString auditor = association || nonProfit ? QStringLiteral("Föreningen har revisor")
                            : foundation             ? QStringLiteral("Stiftelsen har revisor")
                                                     : QStringLiteral("Bolaget har revisor");
    return {meeting, auditor};
}

// The form chosen on the page names the meeting and the auditor at once, as the shares follow it.
void CForetagsUppgAR::NameMeetingAndAuditor()
{
    // The company type limits which of the two radio groups counts, so a value in the hidden group
    // cannot rename anything.
    const CompanyType type = books.company.KundTyp;
    const bool association = type == CompanyType::LimitedCompany && companyForm.GetValue() == 1;
    const bool foundation = type == CompanyType::NonProfit && nonProfitForm.GetValue() == 1;
    const auto [meeting, auditor] = MeetingAndAuditorNames(association, foundation);
    // The caption was made by the form row in Build and has no id of its own, so it is found as
    // the label whose buddy is the date control. Should the date lose its label as buddy, the
    // caption would stay at the stored form's text.
    if (const QWidget* date = GetItem<QWidget>(MeetingDate))
        for (QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == date)
                label->setText(meeting);
    SetItemText(HasAuditor, auditor);
}

// Places the controls and binds them. The edits take references into the company record and the
// closing, so a committed value is there before SaveChanges runs. Both groups for the company form
// and the transfer button are made for every company, and OnInitDialog then hides what does not
// apply.
void CForetagsUppgAR::Build()
{
    using namespace ui;
    SetTemplate(253, u"Grunduppgifter årsredovisning");
    CKHAppData& company = books.company;
    ClosingSettings& closing = books.closing;
    const auto count = [](int id, CDString& value) { return Edit(id, value).MaxLength(12).Width(8); };
    // The totals are bound to members of the page, which ShowSums fills, and take no input.
    const auto sumField = [](int id, CDString& value) { return Edit(id, value).Width(8).Enabled(false); };
    // The texts for the stored form, used for the first layout; NameMeetingAndAuditor replaces
    // them when another form is chosen.
    const auto [meetingLabel, auditorText] = MeetingAndAuditorNames(IsEconomicAssociation(company), IsFoundation(company));
    SetLayout(Column{
        WrappingRow{
            Column{Group(u"Företagsuppgifter", Form{{u"Adress:", Edit(Address, company.Adress).MaxLength(60).Width(30)},
                                                    {u"Postnr:", Row{Edit(PostalCode, company.Postnummer).MaxLength(10).Width(8),
                                                                     Label(u"Ort:"), Stretch(Edit(Town, company.Ort).MaxLength(40))}},
                                                    {u"Besöksadress:", Edit(VisitingAddress, company.Besoksadress).MaxLength(60)},
                                                    {u"Telefon:", Row{Edit(Telephone, company.Telefon).MaxLength(30).Width(14),
                                                                      Label(u"Fax:"), Stretch(Edit(Telefax, company.Fax).MaxLength(30))}},
                                                    {u"E-post:", Edit(Email, company.EPost).MaxLength(100)},
                                                    {u"Styrelsens säte:", Edit(Seat, company.StyrelseOrt).MaxLength(40)},
                                                    {u"Kontaktperson:", Edit(ContactPerson, company.Kontakt).MaxLength(60)},
                                                    {meetingLabel, Row{Edit(MeetingDate, closing.agmDate).Width(11), Spring()}}}),
                   Row{Group(u"Aktier", Table{{Label(u""), Label(u"Antal"), Label(u"Röster/aktie")},
                                              {Label(u"A-aktier:"), count(SharesA, company.AntalA), count(VotesA, company.RosterA)},
                                              {Label(u"B-aktier:"), count(SharesB, company.AntalB), count(VotesB, company.RosterB)}})
                           .Id(SharesGroup),
                       Stretch(Group(u"Medelantal anställda",
                                     Table{{Label(u""), Label(u"I år"), Label(u"Föregående år")},
                                           {Label(u"Kvinnor:"), count(Women, company.KvinnorNuv), count(WomenPrevious, company.KvinnorFg)},
                                           {Label(u"Män."), count(Men, company.ManNuv), count(MenPrevious, company.ManFg)},
                                           {Label(u"Summa:"), sumField(Sum, sum), sumField(SumPrevious, sumPrevious)}}))},
                   Area(AuditorArea, u"Revisor",
                        Column{Check(HasAuditor, auditorText, closing.hasAuditor),
                               Indent(Radios(closing.auditorChoice, {{AuditorPerson, u"Personval", 0}, {AuditorFirm, u"Byråval", 1}},
                                             Qt::Horizontal)),
                               Form{{u"Byråns namn:", Edit(AuditFirmName, closing.auditFirmName).MaxLength(60)}}})},
            Column{Group(u"Företagsform",
                         Radios(companyForm, {{FormLimitedCompany, u"Aktiebolag", 0}, {FormAssociation, u"Ekonomisk förening", 1}},
                                Qt::Horizontal))
                       .Id(FormGroup),
                   Group(u"Företagsform",
                         Radios(nonProfitForm, {{FormNonProfit, u"Ideell förening", 0}, {FormFoundation, u"Stiftelse", 1}}, Qt::Horizontal))
                       .Id(NonProfitFormGroup),
                   Group(u"Regelverk", Radios(rules, {{RulesK2AnnualAccounts, u"Årsbokslut K2 (BFNA&R 2017:3)", 0},
                                                      {RulesK2, u"K&2", 2},
                                                      {RulesK3, u"K&3", 3}})),
                   Group(u"Inlämning till Bolagsverket",
                         Radios(submission, {{Digital, u"D&igitalt", 1}, {OnPaper, u"&På papper", 0}}, Qt::Horizontal))
                       .Id(SubmissionGroup),
                   Group(u"Rapporttyp",
                         Column{Radios(reportKind, {{AnnualReport, u"Årsr&edovisning", AnnualReport},
                                                    {AnnualAccounts, u"Årsbokslut", AnnualAccounts},
                                                    {InterimReport, u"De&lårsrapport", InterimReport}}),
                                Indent(Radios(largerCompany, {{Larger, u"St&örre företag", 1}, {Smaller, u"&Mindre företag", 0}},
                                              Qt::Horizontal)),
                                Check(Parent, u"Moderföretag", closing.groupParent).Hidden().Enabled(false),
                                Check(Subsidiary, u"Dotterföretag", closing.groupSubsidiary).Hidden().Enabled(false)}),
                   Group(u"Visa belopp",
                         Table{{Label(u"I årsredovisningen:"), DropDown(ReportUnit).Width(10)},
                               {Label(u"I dispositioner av årets resultat i:"), DropDown(DispositionUnit).Width(10)},
                               {Label(u"Flerårsöversikt i:").Id(OverviewUnitLabel).MinSize(20, 1), DropDown(OverviewUnit).Width(10)},
                               {Label(u"Flerårsövers. plac.:").Id(OverviewPlacementLabel).MinSize(20, 1),
                                DropDown(PlacementCombo).Width(10)}}),
                   Group(u"Företagslogotyp", Row{Stretch(PictureFile(Logo).MinSize(16, 4)),
                                                 Column{Button(GetLogo, u"Hämta bil&d...", [this] { FetchLogo(); }),
                                                        Button(RemoveLogo, u"Ta bort bild", [this] { DeleteLogo(); }), Spring()}}),
                   Check(InEnglish, u"Årsredovisning på en&gelska", closing.annualReportInEnglish),
                   Button(Transfer, u"Överför uppgifter från %s", [this] { TransferFromBureau(); }).Hidden(), Spring()}},
        Labelled(u"Styrelse och kontakter:", Row{Stretch(Grid(BoardGrid, boardGrid).MinSize(60, 5)),
                                                 Column{Button(NewContact, u"&Ny", [this] { NewBoardContact(); }),
                                                        Button(ChangeContact, u"&Ändra", [this] { ChangeBoardContact(); }),
                                                        Button(RemoveContact, u"&Ta bort", [this] { RemoveBoardContact(); }), Spring()}}),
        Labelled(u"Övriga fält:", Grid(FieldGrid, fields).MinSize(60, 7))});
}

// Prepares what depends on the company and its closing. The unit and placement combos must be
// filled before OnCtrlCommitted(0) at the end, since that reads their texts back into the closing.
void CForetagsUppgAR::OnInitDialog()
{
    CVallkorBaseDialog::OnInitDialog();
    ClosingSettings& closing = books.closing;
    // Anything but 1, an unset value included, is shown as a smaller company, so that one of the
    // two buttons is marked.
    largerCompany = closing.largerCompany.GetValue() == 1 ? 1 : 0;
    // A stored date that does not read is emptied first, so rememberedMeeting starts as a date or
    // as empty and is fit to be put back by OnCtrlCommitted.
    if (!closing.agmDate.IsEmpty() && !closing.agmDate.IsValid())
        closing.agmDate.SetEmpty();
    rememberedMeeting = closing.agmDate;
    // The submission choice is for limited companies; an economic association counts as one here,
    // since companyForm tells the two apart within that type. For other types the choice is set to
    // paper before its buttons are hidden, so a hidden digital choice cannot steer the rest of the
    // page.
    if (books.company.KundTyp != CompanyType::LimitedCompany) {
        submission = 0;
        for (const int id : {Digital, OnPaper, SubmissionGroup, FormLimitedCompany, FormAssociation, FormGroup})
            ShowItem(id, false);
    }
    // A SIE file tells a foundation by its #FTYP, which many files leave out: the page lets the user say which of the two it is.
    if (books.company.KundTyp != CompanyType::NonProfit)
        for (const int id : {FormNonProfit, FormFoundation, NonProfitFormGroup})
            ShowItem(id, false);
    // A partnership's partners and a sole trader close the year themselves: no general meeting adopts it. What a closing holds of a
    // meeting stays as it is.
    if (IsTaxedThroughOwners(books.company))
        ShowItem(MeetingDate, false);
    // The combos are empty at this point, so the closing's units are the ones selected. Later
    // calls keep the text that is shown.
    FillUnitCombo(ReportUnit, closing.amountUnit);
    FillUnitCombo(DispositionUnit, closing.dispositionUnit);
    FillUnitCombo(OverviewUnit, closing.overviewUnit);
    auto* placement = GetItem<CPCombo>(PlacementCombo);
    placement->ResetContent();
    for (const QStringView text : placementTexts)
        placement->addItem(text.toString());
    // A stored code outside the list selects "Höger", the same fallback as when the text is read
    // back.
    const int placementCode = static_cast<int>(closing.overviewPlacement);
    placement->setCurrentIndex(placementCode >= 0 && placementCode < int(std::size(placementTexts)) ? placementCode : rightPlacement);
    const CKHAppData& start = books.startData;
    // The smaller bureau products cannot export a client's details.
    const auto from = [&start](QStringView product) { return SameId(start.KlientExe, product) || SameId(start.Produktnamn, product); };
    // The button is hidden for a closing that was started standalone, from either of the named
    // products, or with a BrantelConnectVer. Where it is shown it can still be disabled, when the
    // frame has nothing that serves the export command.
    const bool transfer = !start.IsStandalone() && !from(u"Qelt Ostrom") && !from(u"Kelvo Ostrom") && start.BrantelConnectVer.isEmpty();
    SetItemText(Transfer, QString("Överför uppgifter från %1").arg(u"Kelvo Kontorsnav"));
    ShowItem(Transfer, transfer);
    EnableItem(Transfer, transfer && Frame().commands.Serves(Cmd::BureauCompanyExport));
    ShowLogo();
    fields.pageReady = true;
    // The id 0 means that no particular control changed: the dependent controls are worked out,
    // but no date is tested and no report field is marked. The call also gives TakeCount its first
    // set of counts to fall back on.
    OnCtrlCommitted(0);
}

// The report's kind, the company's size and the units are also chosen as the first report is made, in the report's own window: coming
// back, the page shows them as chosen there, and so writes them back unchanged.
void CForetagsUppgAR::OnPageActivated()
{
    ShowReportChoices();
    // The same condition as in OnCtrlCommitted, tested again because ShowReportChoices may have
    // changed the report kind without any control being committed.
    const bool sized = ChosenRules() != RuleSet::K2 && reportKind.GetValue() == AnnualReport;
    EnableItem(Larger, sized);
    EnableItem(Smaller, sized);
}

// Carries the closing's values into the page, the opposite direction to SaveChanges, with the same
// translation of the report kind as in the constructor.
void CForetagsUppgAR::ShowReportChoices()
{
    const ClosingSettings& closing = books.closing;
    reportKind = closing.reportKind == ReportKind::AnnualAccounts  ? AnnualAccounts
                 : closing.reportKind == ReportKind::InterimReport ? InterimReport
                                                                   : AnnualReport;
    largerCompany = closing.largerCompany.GetValue() == 1 ? 1 : 0;
    // The units are shown by selecting in the lists as they stand, without filling them again.
    for (const auto& [id, unit] : {std::pair{ReportUnit, closing.amountUnit}, std::pair{DispositionUnit, closing.dispositionUnit},
                                   std::pair{OverviewUnit, closing.overviewUnit}}) {
        auto* combo = GetItem<CPCombo>(id);
        // A unit that the list does not offer, for instance "Mkr" under K2, leaves the combo on
        // the item it had.
        if (const int found = FindItemNoCase(*combo, UnitCodeText(unit)); found >= 0)
            combo->setCurrentIndex(found);
    }
}

// Fills a unit combo for the rules and the submission chosen on the page, and keeps the selected
// unit if the new list still has it.
void CForetagsUppgAR::FillUnitCombo(int id, AmountUnit selected)
{
    auto* combo = GetItem<CPCombo>(id);
    // The text that is shown wins over the argument, which counts just while the combo is empty.
    // It must be read before ResetContent clears the list.
    const QString current = combo->count() > 0 ? combo->currentText() : UnitCodeText(selected);
    combo->ResetContent();
    combo->addItems(AmountUnitChoices(ChosenRules(), submission.GetValue() == 1));
    const int found = FindItemNoCase(*combo, current);
    // A unit that is gone from the list gives way to the first one: "Mkr" chosen under K3 becomes
    // "kr" when the rules change to K2.
    combo->setCurrentIndex(found >= 0 ? found : 0);
}

// The rules as marked on the page. Until SaveChanges stores them, closing.framework may still hold
// others, so code that serves the page asks here.
RuleSet CForetagsUppgAR::ChosenRules() const
{
    const int value = rules.GetValue();
    return value == 2 ? RuleSet::K2 : value == 3 ? RuleSet::K3 : RuleSet::K2AnnualAccounts;
}

// Tells whether the report is to be treated as digital. The closing's own flag counts beside the
// choice on the page: a user who goes over to paper but keeps the finished report still has a
// digital closing, because SaveChanges turns that off only when the report is made anew.
bool CForetagsUppgAR::IsDigitalReport() const
{
    return IsK2OrK3(ChosenRules()) && (books.closing.digitalClosing || submission.GetValue() == 1);
}

// Runs before the radio button has moved, so ChosenRules still gives the old rules. False leaves
// them in force, and the page is adjusted only after the user has agreed.
bool CForetagsUppgAR::AskRuleSetChange(RuleSet to)
{
    const RuleSet from = ChosenRules();
    if (from == to)
        return true;
    // A report that has been made has a data document; without one the question speaks of the
    // balance sheet and income statement alone.
    const bool hasReport = closingData.GetReport().GetDataDoc() != nullptr;
    const QString backup = QStringLiteral("\r\n\r\nOBS Tänk på att ta en säkerhetskopia innan du väljer att byta regelverk. ");
    if (IsK2OrK3(from) || IsK2OrK3(to)) {
        QString text = hasReport
                           ? QStringLiteral("Om du byter regelverk kommer årsredovisning och balans- och resultaträkningen att skapas om.")
                           : QStringLiteral("Om du byter regelverk kommer balans- och resultaträkningen att skapas om.");
        if (books.closing.chartVersion == ChartType::Bas95)
            text += "\r\n\r\nSe över huvudbilagornas koppling mot balans- och resultaträkningsrad.\r\n";
        // The answer is the button's place in the text, counted from 1, so anything but "Fortsätt
        // ändå" stops the change.
        if (PMessageBoxQuestion(text + backup, u"&Fortsätt ändå;&Avbryt", 1, 2) != 1)
            return false;
        // Under K2 the page has no choice of larger company; OnCtrlCommitted also disables the two
        // buttons.
        if (to == RuleSet::K2)
            largerCompany = 0;
        // "T Euro" exists under K3 alone. It is exchanged for "Euro" while the old list still
        // stands, since FillUnitCombo would otherwise fall back to "kr" and change the currency
        // along with the scale.
        if (from == RuleSet::K3 || to == RuleSet::K3)
            for (const int id : {ReportUnit, DispositionUnit, OverviewUnit})
                if (auto* combo = GetItem<CPCombo>(id); combo->currentText() == u"T Euro")
                    combo->setCurrentText(QStringLiteral("Euro"));
        return true;
    }
    const QString text = hasReport ? QStringLiteral("Om du byter regelverk kontrollera årsredovisning och balans- och resultaträkning.")
                                   : QStringLiteral("Om du byter regelverk kontrollera balans- och resultaträkning.");
    return PMessageBoxQuestion(text + backup, u"&Fortsätt;&Avbryt", 1, 2) != 2;
}

// To paper the user chooses what becomes of the report; to digital the submission service must still take the program's format.
bool CForetagsUppgAR::AskSubmissionChange(int to)
{
    // The argument has the values of the submission buttons: 0 is paper and 1 is digital.
    if (to == 0) {
        // The report is made anew of the template of the closing's rules, which the question names.
        const QString text =
            QStringLiteral(
                "Om du väljer att byta till Papper för inlämning av årsredovisning till Bolagsverket har du dessa val:\r\n\r\n - Jag "
                "vill behålla skapad årsredovisning som jag arbetat med, men att den öppnas upp för redigering.\r\n\r\n - Jag vill "
                "skapa om årsredovisning, balans- och resultaträkning enligt vanlig %1-mall. Värden får skrivas in på nytt.\r\n")
                .arg(ChosenRules() == RuleSet::K3 ? u"K3" : u"K2") +
            backupNote.toString();
        const int answer = PMessageBoxQuestion(text, u"Behåll årsredovisning;Skapa om;Avbryt", 3, 1);
        if (answer == 3)
            return false;
        // Nothing is made anew here. The answer is kept until SaveChanges, and a later "Behåll"
        // sets it back to false.
        recreateChosen = answer == 2;
        return true;
    }
    // The service is asked whether it still takes the format that the program writes; when it cannot be reached, the user decides.
    if (!CheckDigitalSubmissionAllowed(books))
        return false;
    // Here there is no choice of keeping the report: OK is 1, and any other answer leaves the
    // submission on paper.
    return PMessageBoxQuestion(u"Om du byter uppställning till årsredovisning med digital inlämning kommer årsredovisning och balans- och "
                               u"resultaträkning att skapas om.\r\n\r\nVärden får skrivas in på nytt.\r\n\r\nOBS Tänk på att ta en "
                               u"säkerhetskopia innan du byter inlämning.\r\n\r\nFortsätt ändå?",
                               u"OK;Avbryt", 2, 2) == 1;
}

// A report that is made speaks in the words of the form that it was made for; choosing another form, the user chooses what becomes of it.
bool CForetagsUppgAR::AskFormChange(int id)
{
    // The comparison is with the form in the company record, not with the button marked at the
    // moment, as the report was made for the stored form.
    const CKHAppData& company = books.company;
    const bool nonProfit = company.KundTyp == CompanyType::NonProfit;
    const int stored = nonProfit ? (IsFoundation(company) ? 1 : 0) : (IsEconomicAssociation(company) ? 1 : 0);
    const int chosen = id == FormAssociation || id == FormFoundation ? 1 : 0;
    // Going back to the stored form needs no question and takes back an earlier choice to make the
    // report anew. Say the record holds an aktiebolag and the user picks the association with
    // "Skapa om", then returns to aktiebolag: the flag is cleared and the form gives no cause to
    // rebuild.
    if (chosen == stored) {
        formRecreateChosen = false;
        return true;
    }
    // Without a report there is nothing to keep or lose, so the change goes through unasked.
    if (!closingData.GetReport().GetDataDoc())
        return true;
    const QString text =
        QStringLiteral("Årsredovisningen är redan skapad. Om du byter företagsform till %1 har du dessa val:\r\n\r\n - Jag vill "
                       "behålla skapad årsredovisning som jag arbetat med. Dess texter ändras inte.\r\n\r\n - Jag vill skapa om "
                       "årsredovisning, balans- och resultaträkning med den nya företagsformens texter. Värden får skrivas in på "
                       "nytt.\r\n\r\nOBS Tänk på att ta en säkerhetskopia innan du byter företagsform.\r\n")
            .arg(FormName(nonProfit, chosen));
    const int answer = PMessageBoxQuestion(text, u"Behåll årsredovisning;Skapa om;Avbryt", 1, 3);
    if (answer == 3)
        return false;
    // Kept for SaveChanges, which acts on it when the stored form really changes. A cancelled
    // question leaves the earlier answer in place.
    formRecreateChosen = answer == 2;
    return true;
}

// Decides whether a change may happen. The members still hold the old choices here, and false
// leaves them so; OnCtrlCommitted does the follow-up work once a change has gone through.
bool CForetagsUppgAR::OnCtrlQueryChange(int id, ChangeKind kind)
{
    const bool digital = submission.GetValue() == 1;
    // The question belongs to a real switch: choosing the button that is already marked asks
    // nothing, here as for digital below.
    if (id == OnPaper && digital && !AskSubmissionChange(0))
        return false;
    if (id == Digital && !digital) {
        if (!AskSubmissionChange(1))
            return false;
        // The templates are made anew from the digital ones when the page is saved.
        Frame().pages.ClosePageView(PageView::Templates);
    }
    if ((id == FormLimitedCompany || id == FormAssociation || id == FormNonProfit || id == FormFoundation) && !AskFormChange(id))
        return false;
    // Digital submission goes with an annual report, so the other two kinds are refused here;
    // their buttons stay enabled, and the user is told why.
    if ((id == AnnualAccounts || id == InterimReport) && digital) {
        WarningBox(u"Denna inställning får inte ändras vid digital inlämning");
        return false;
    }
    // The base class decides before the question about the rules, so the user is not asked to
    // confirm a rule change that would be refused anyway.
    if (!CVallkorBaseDialog::OnCtrlQueryChange(id, kind))
        return false;
    // This is a notice and not a refusal: the change to a larger company still goes through.
    if (id == Larger && ChosenRules() == RuleSet::K3 && books.closing.incomeStatementType == IncomeStatementType::Abbreviated)
        WarningBox(u"Enligt 3 kap 11 § i ÅRL får endast mindre företag använda förkortad resultaträkning.");
    if (id == RulesK2AnnualAccounts || id == RulesK2 || id == RulesK3) {
        const RuleSet to = id == RulesK2 ? RuleSet::K2 : id == RulesK3 ? RuleSet::K3 : RuleSet::K2AnnualAccounts;
        if (!AskRuleSetChange(to))
            return false;
        // The views that show the statements' rows are closed before the rules change, as saving
        // the page then loads other templates.
        Frame().pages.ClosePageView(PageView::ControlBalance);
        Frame().pages.ClosePageView(PageView::Templates);
    }
    if (id == InEnglish)
        Frame().pages.ClosePageView(PageView::Templates);
    // Reached by every change that was accepted, whichever control it came from: the report view
    // is closed because the report is stored and opened again, or made anew, when the page is
    // saved.
    Frame().pages.ClosePageView(PageView::Report);
    return true;
}

// Works out all dependent controls again after each change instead of following what depends on
// what, so it must bear being run repeatedly. The page itself calls it with 0 when much may have
// changed at once.
void CForetagsUppgAR::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    // Comes before the sums and the marking of report fields, so that these see a count that has
    // been accepted or put back.
    TakeCount(id);
    ClosingSettings& closing = books.closing;
    const RuleSet chosen = ChosenRules();
    const bool digitalReport = IsDigitalReport();
    const bool k3 = chosen == RuleSet::K3;
    SetItemText(OverviewUnitLabel, !k3 ? u"Flerårsöversikt i:" : closing.digitalClosing ? u"Rättv.övers.i:" : u"Utv. ftg verk. i:");
    SetItemText(OverviewPlacementLabel, !k3                      ? u"Flerårsövers. plac.:"
                                        : closing.digitalClosing ? u"Rättv.övers.plac.:"
                                                                 : u"Utv. ftg verk. plac.:");
    // The area follows the report's kind as the page opens and as the kind changes; one that the user has opened stays open while its
    // settings are filled in.
    if (auditorAreaOpened != digitalReport) {
        SetAreaOpen(AuditorArea, digitalReport ? AreaState::Open : AreaState::Closed);
        auditorAreaOpened = digitalReport;
    }
    // Only a limited company has shares: an association has members' contributions, a partnership and a sole trader their owners'
    // capital. The counts that a closing holds stay, hidden.
    ShowItem(SharesGroup, books.company.KundTyp == CompanyType::LimitedCompany && companyForm.GetValue() != 1);
    NameMeetingAndAuditor();
    // The three controls form a chain: the kind of auditor can be chosen when there is an auditor,
    // and the firm's name can be filled in when the kind is a firm, value 1.
    const bool hasAuditor = closing.hasAuditor.GetValue() == 1;
    EnableItem(AuditorPerson, hasAuditor);
    EnableItem(AuditorFirm, hasAuditor);
    EnableItem(AuditFirmName, hasAuditor && closing.auditorChoice.GetValue() == 1);
    // A digital K3 report is not offered in English, so the choice is cleared as well as disabled;
    // a disabled but marked box would still count as chosen.
    if (k3 && digitalReport)
        closing.annualReportInEnglish = 0;
    EnableItem(InEnglish, !(k3 && digitalReport));
    if (id == MeetingDate && !closing.agmDate.IsEmpty()) {
        // A text that is no date is refused and the date that stood comes back.
        if (!closing.agmDate.HasDate()) {
            closing.agmDate = rememberedMeeting;
            PMessageBoxWarning(closing.agmDate.GetInvalidValueText());
            GotoCtrl(MeetingDate);
        } else if (closing.agmDate <= closing.ThisYear().end) {
            // The meeting must come after the year's last day, and that day itself is refused too:
            // for a year that ends on 31 December, 31 December is emptied and 1 January stands.
            closing.agmDate.SetEmpty();
            InfoBox(u"Datum måste ligger efter räkenskapsåret slut.");
        }
    }
    // Taken after the tests above, so what is remembered is a date that was accepted, or empty if
    // the field was emptied.
    if (id == MeetingDate)
        rememberedMeeting = closing.agmDate;
    const bool annualReport = reportKind.GetValue() == AnnualReport;
    EnableItem(Larger, chosen != RuleSet::K2 && annualReport);
    EnableItem(Smaller, chosen != RuleSet::K2 && annualReport);
    if (chosen == RuleSet::K2)
        largerCompany = 0;
    // All three kinds stay enabled, under digital submission too, where OnCtrlQueryChange answers
    // with a warning instead.
    for (const int kind : {AnnualReport, AnnualAccounts, InterimReport})
        EnableItem(kind, true);
    EnableItem(Digital, IsK2OrK3(chosen));
    EnableItem(OnPaper, IsK2OrK3(chosen));
    // Rules without submission put the choice back to paper. This has to come before the digital
    // block below, which reads the choice.
    if (!IsK2OrK3(chosen))
        submission = 0;
    if (submission.GetValue() == 1) {
        // The test for "Euro" catches "H Euro" and "T Euro" as well. "Mkr", which the digital list
        // also lacks, is taken care of by the fallback in FillUnitCombo.
        for (const int combo : {ReportUnit, DispositionUnit, OverviewUnit})
            if (auto* units = GetItem<CPCombo>(combo); units->currentText().isEmpty() || units->currentText().contains(u"Euro"))
                units->setCurrentText(QStringLiteral("kr"));
        reportKind = AnnualReport;
    }
    closing.amountUnit = UnitOfText(GetItem<CPCombo>(ReportUnit)->currentText());
    FillUnitCombo(ReportUnit, closing.amountUnit);
    FillUnitCombo(DispositionUnit, closing.dispositionUnit);
    FillUnitCombo(OverviewUnit, closing.overviewUnit);
    EnableItem(DispositionUnit, true);
    // Read after the list has been filled again, so the closing gets the unit that the combo now
    // shows: with "Mkr" dropped on a change from K3 to K2, the combo stands on "kr" and Kr is
    // stored.
    closing.dispositionUnit = UnitOfText(GetItem<CPCombo>(DispositionUnit)->currentText());
    closing.overviewUnit = UnitOfText(GetItem<CPCombo>(OverviewUnit)->currentText());
    closing.overviewPlacement = static_cast<::OverviewPlacement>(PlacementCodeOfText(GetItem<CPCombo>(PlacementCombo)->currentText()));
    ShowSums();
    if (id == SharesA || id == SharesB)
        closingData.blocks.RefreshAllBlockHeaders();
    // What the checks found before the change may no longer hold.
    Checks().ClearChecksAndMarks();
    // With id 0 there is no single control whose report fields could be looked up.
    if (id != 0)
        CheckFieldsOf(id);
    for (const int item : {OverviewUnit, OverviewUnitLabel, PlacementCombo, OverviewPlacementLabel})
        ShowItem(item, IsK2OrK3(chosen));
}

// Finds the text that TakeCount tests and may rewrite, in the company record itself and not in a
// copy. The votes per share are not among them and give null, as does any other control.
CDString* CForetagsUppgAR::CountOf(int id)
{
    CKHAppData& company = books.company;
    switch (id) {
    case Women: return &company.KvinnorNuv;
    case WomenPrevious: return &company.KvinnorFg;
    case Men: return &company.ManNuv;
    case MenPrevious: return &company.ManFg;
    case SharesA: return &company.AntalA;
    case SharesB: return &company.AntalB;
    default: return nullptr;
    }
}

// A number of employees may hold decimals ("2,5"). One that does not read, such as "2.5" with a point, keeps the number that the field
// had, where the sum showed "#" and the closing file would have read it back as 2,5, and the user is taken back to it, as from a date
// that does not read. A point that groups thousands ("1.500") is written out, since the file keeps its decimals with a point.
// A number of shares is whole as well: "Vinst per aktie" divides by it, and would read "1,2,3" or "2,5" as their leading digits.
void CForetagsUppgAR::TakeCount(int id)
{
    // By now the edit's text is in the record, so a refused one has to be replaced there, not just
    // rejected.
    if (CDString* count = CountOf(id)) {
        const bool shares = id == SharesA || id == SharesB;
        const CNum6 number = CNum6::FromText(*count);
        // A share count must be zero or more and have nothing left over a whole unit: "2,5" leaves
        // half a unit and is refused. For employees it is enough that the number reads.
        if (number.IsInvalid() || (shares && (number.Millionths() < 0 || number.Millionths() % CNum::millionthsPerUnit != 0))) {
            WarningBox(shares ? CDInt().GetInvalidValueText() : InvalidNumberText());
            *count = takenCounts.value(id);
            GotoCtrl(id);
        } else if (count->contains(u'.')) {
            *count = number.ToText(NumberMode::Trimmed);
        }
    }
    // Runs at every commit, after the test, so the map holds the last accepted texts, including
    // those set by a transfer. Each id listed here needs a case in CountOf, since the result is
    // used without a test for null.
    for (const int field : {Women, WomenPrevious, Men, MenPrevious, SharesA, SharesB})
        takenCounts[field] = *CountOf(field);
}

// Fills the members behind the two disabled total fields, which need it after each change of a
// count.
void CForetagsUppgAR::ShowSums()
{
    const CKHAppData& company = books.company;
    sum = SumOfNumberTexts(company.KvinnorNuv, company.ManNuv);
    sumPrevious = SumOfNumberTexts(company.KvinnorFg, company.ManFg);
}

// Marks the parts of the report that use the changed control's value, found by the report's field
// names.
void CForetagsUppgAR::CheckFieldsOf(int id)
{
    for (const QString& name : FieldNamesOf(id))
        MarkReportRubricsForField(closingData.GetReport(), name);
}

void CForetagsUppgAR::SetReportField(const QString& name, const QString& value)
{
    closingData.GetReport().GetFieldManager().SetFieldValue(name, value);
}

// Puts the company's details into the report's field table under their labels and then has the
// page's other fields stored. It needs the report that will stay in use, so SaveChanges calls it
// after reopening or rebuilding.
void CForetagsUppgAR::WriteCompanyFields(const CKHAppData& company)
{
    // An index for which the company gives no field is skipped, and the table keeps what it had
    // under that label.
    for (int index = 0; index < reportCompanyFields; ++index)
        if (const std::optional<CompanyField> field = company.GetCompanyField(index))
            SetReportField(field->label, field->value);
    fields.StoreFields();
}

SaveResult CForetagsUppgAR::SaveChanges()
{
    // The control being edited is committed first, so that its text passes OnCtrlCommitted and is
    // part of what is saved.
    CommitFocusedCtrl();
    // In a locked closing every change asks to unlock it first, and one opened for reading takes none: nothing on the page changed,
    // and neither the closing nor its annual report is written as the page is left.
    if (IsLocked())
        return SaveResult::Saved;
    ClosingSettings& closing = books.closing;
    CReportCtrl& report = closingData.GetReport();
    const bool digital = submission.GetValue() == 1;
    closing.digitalSubmission = digital;
    // This turns the digital closing on but not off: a change to paper reaches the closing further
    // down, and only if the report is to be made anew.
    if (digital)
        closing.SetDigitalClosing(true);
    closing.reportKind = reportKind.GetValue() == AnnualAccounts  ? ReportKind::AnnualAccounts
                         : reportKind.GetValue() == InterimReport ? ReportKind::InterimReport
                                                                  : ReportKind::AnnualReport;
    closing.largerCompany = largerCompany.GetValue();
    // The choice is kept as the company's form text, which a SIE file's #FTYP also sets.
    bool formChanged = false;
    // The form text is rewritten only if the choice differs from what the record says, so a text
    // that came from a file stays as written when nothing was changed.
    if (CKHAppData& company = books.company; company.KundTyp == CompanyType::LimitedCompany) {
        const bool association = companyForm.GetValue() == 1;
        formChanged = association != IsEconomicAssociation(company);
        if (formChanged)
            company.FtgTyp = (association ? associationFormText : limitedCompanyFormText).toString();
    } else if (company.KundTyp == CompanyType::NonProfit) {
        const bool foundation = nonProfitForm.GetValue() == 1;
        formChanged = foundation != IsFoundation(company);
        if (formChanged)
            company.FtgTyp = (foundation ? foundationFormText : nonProfitFormText).toString();
    }
    // All three are needed: the closing was digital, is so no longer, and the user chose "Skapa
    // om". With "Behåll" the digital closing and its report remain.
    if (startedDigital && !digital && recreateChosen) {
        closing.SetDigitalClosing(false);
        RecreateReport(0);
        recreateChosen = false;
    }
    const RuleSet chosen = ChosenRules();
    // New rules, or a switch to digital, rebuild the report whatever was answered about the form,
    // so that choice is tried only after this.
    if (chosen != startedRules || (digital && !startedDigital)) {
        // The marks tell RecreateReport that the templates change. From K2 to K3 all three are
        // set; going digital within K3 gives SubmissionChanged and K3Involved.
        int marks = SubmissionChanged;
        if (startedRules == RuleSet::K2 || chosen == RuleSet::K2)
            marks |= K2Involved;
        if (startedRules == RuleSet::K3 || chosen == RuleSet::K3)
            marks |= K3Involved;
        // Stored before the rebuild, as the report and the statements are made from the templates
        // of the closing's rules.
        closing.framework = chosen;
        RecreateReport(marks);
    } else if (formChanged && formRecreateChosen) {
        RecreateReport(0);
    } else if (report.GetDataDoc()) {
        // Nothing calls for a rebuild, so the report is kept: its changes are saved before the
        // data in memory is dropped, and then it is opened again. In the other order the changes
        // would be lost.
        Frame().pages.ClosePageView(PageView::Report);
        report.SaveIfModified();
        report.DeleteData();
        report.Open();
    }
    // The saved state becomes the new starting point, so a second save without further changes
    // takes the branch that just reopens the report.
    startedRules = chosen;
    startedDigital = digital;
    formRecreateChosen = false;
    WriteCompanyFields(books.company);
    report.StoreFields();
    closingData.blocks.UpdateAllHeaders();
    books.closing.SetModified();
    Frame().UpdateFrameTitle();
    // The tree offers the control balance sheet to a limited company, not to an association.
    if (formChanged)
        Frame().RefreshNavigationTree();
    return SaveResult::Saved;
}

// Throws the report away and makes a new one, then loads the standard templates for the
// statements. Unlike the reopening in SaveChanges it saves nothing first, so values typed into the
// report are lost; callers must have the user's consent.
void CForetagsUppgAR::RecreateReport(int marks)
{
    CReportCtrl& report = closingData.GetReport();
    // The report lives in the closing's "bin" folder; once it is gone, opening builds the report anew from the chosen kind's template.
    if (report.GetDataDoc())
        Frame().pages.ClosePageView(PageView::Report);
    // Dropping the data in memory is not enough: the file must go too before Open, which would
    // otherwise find the old report again.
    report.DeleteData();
    DeleteFileChecked(books.closing.MakeBinFolderPath(reportDataFileName.toString()));
    report.Open();
    // The templates of another rule set number their rows apart, so a linked appendix follows its row by text.
    const auto reload = [this] { closingData.statements.LoadBrRrTemplates(TemplateSource::Standard); };
    // Any mark leads to relinking; which ones are set makes no difference here. With 0 the rules
    // are the same, so the rows keep their numbers and a plain reload is enough.
    if (marks != 0)
        RelinkAppendicesToRows(closingData, reload);
    else
        reload();
}

// Gives the selected contact's row, or -1 after telling the user to select one, so callers just
// return.
int CForetagsUppgAR::BoardRow() const
{
    const int row = boardGrid.GetCurrentRow();
    if (row < 0 || row >= boardGrid.GetRowCount()) {
        PMessageBoxInfo(u"Markera först en styrelsekontakt i fältet nedanför.");
        return -1;
    }
    return row;
}

void CForetagsUppgAR::NewBoardContact()
{
    if (!CheckLocked())
        return;
    // The dialog works on a contact of its own, which is added to the board only on OK; cancelling
    // leaves the list untouched.
    CStyrelseKontaktDlg dialog(this);
    // The dialog gets the submission as marked on the page, which may not have been saved yet.
    dialog.chosenDigital = submission.GetValue() == 1;
    CStyrelseKontakt created;
    dialog.target = &created;
    if (dialog.DoModal() == IdOk)
        books.company.Board.Add(created);
    boardGrid.InvalidateGrid();
}

void CForetagsUppgAR::ChangeBoardContact()
{
    const int row = BoardRow();
    if (row < 0)
        return;
    CStyrelseKontakt* contact = books.company.Board.GetAt(row);
    if (!contact) {
        WarningBox(u"Fel: Det går inte att ändra denna styrelsekontakten.");
        return;
    }
    CStyrelseKontaktDlg dialog(this);
    dialog.chosenDigital = submission.GetValue() == 1;
    // The dialog starts from a copy of the contact, while its target is the entry in the board
    // itself, so nothing has to be added afterwards. The target pointer must stay valid until
    // DoModal returns.
    dialog.contact = *contact;
    dialog.target = contact;
    dialog.DoModal();
    boardGrid.InvalidateGrid();
}

void CForetagsUppgAR::RemoveBoardContact()
{
    const int row = BoardRow();
    if (row < 0)
        return;
    const CStyrelseKontakt* contact = books.company.Board.GetAt(row);
    if (!contact) {
        WarningBox(u"Fel: Det går inte att ta bort denna styrelsekontakten.");
        return;
    }
    const QString question = QString("Vill du ta bort kontakten '%1 %2'?").arg(contact->firstName, contact->lastName);
    // The order matters: the lock is asked about only after "Ja", so a user who declines is not
    // first made to unlock the closing.
    if (PMessageBoxQuestion(question, u"Ja;Nej", 2, 2) == 1 && CheckLocked()) {
        books.company.Board.RemoveAt(row);
        books.closing.SetModified();
    }
    boardGrid.InvalidateGrid();
}

// Fetches the client's details anew from the bureau program. The answer is read into the company
// record and from there carried to the page and the report.
void CForetagsUppgAR::TransferFromBureau()
{
    CKHAppData& company = books.company;
    // A standalone closing has no bureau program to ask, and either of the two records is enough
    // to tell.
    if (company.IsStandalone() || books.startData.IsStandalone())
        return;
    if (books.startData.BureauVer == u"5.10") {
        InfoBox(
            u"Knappen Överför uppgifter från Kelvo Kontorsnav fungerar inte tillsammans med version 5.1 av Kelvo Kontorsnav. Det kommer "
            u"att åtgärdas till nästa version av Kelvo Kontorsnav.");
        return;
    }
    const FiscalYear& year = books.closing.ThisYear();
    BureauExportRequest request{
        .clientReference = company.KlientData, .start = year.start.ToString(), .end = year.end.ToString(), .companyId = company.GUID};
    // The command may be served and still bring nothing: an empty key counts as failure, and the
    // record is then left as it was.
    if (!Frame().commands.Request(Cmd::BureauCompanyExport, request) || request.key.isEmpty()) {
        InfoBox(QString("Gick ej att uppdatera från %1").arg(company.Produktnamn));
        return;
    }
    // The client and the received key are put in the form of start arguments, so the details are
    // read in the same way as start data.
    QString arguments = QString("-k %1 %2").arg(company.Klient, request.key);
    company.ReadStartData(arguments, StartRead::Again);
    // The start data follows the record that was just read, so that the two do not disagree about
    // the client.
    books.startData = company;
    // The page's fields are loaded from the new record before WriteCompanyFields stores them;
    // otherwise the old values would go into the report.
    fields.Load();
    WriteCompanyFields(company);
    closingData.GetReport().StoreFields();
    closingData.blocks.UpdateAllHeaders();
    books.closing.SetModified();
    boardGrid.InvalidateGrid();
    fields.InvalidateGrid();
    // No comparison is made with the values before the transfer, so every company field counts as
    // changed.
    for (int index = 0; index < reportCompanyFields; ++index)
        if (const std::optional<CompanyField> field = company.GetCompanyField(index))
            MarkReportRubricsForField(closingData.GetReport(), field->label);
    for (const CFieldValue& field : fields.Fields())
        MarkReportRubricsForField(closingData.GetReport(), field.name);
    // Brings sums, labels and enabled controls in line with the new details, and makes the
    // transferred counts the ones that TakeCount falls back on.
    OnCtrlCommitted(0);
}

namespace {

// The annual report follows the key figures: a done rubric that uses a figure that has changed is marked changed.
class ReportKeyFigureUser : public IKeyFigureUser {
public:
    explicit ReportKeyFigureUser(CBokfData& data) : data(data) {}
    // The field's name is enough to find the rubrics, so the values are not used.
    void MarkRubricsUsingField(CSaldoFromRadID& /*values*/, const QString& field) override
    {
        MarkReportRubricsForField(data.GetReport(), field);
    }
    void RefreshFields() override { data.GetReport().RefreshFields(); }

private:
    // Held by reference, so the data must outlive this object.
    CBokfData& data;
};

} // namespace

// Adds the page to the frame and connects the key figures with the report, so that the report
// learns of figures changed elsewhere.
void RegisterCompanyPages(FrameServices& frame)
{
    frame.pages.AddPage<CForetagsUppgAR>(Page::ReportBasicData, PageView::Start, "Grunduppgifter", "Kontoplan och saldo");
    // The key figures get a bare pointer, so the object has to live on after this function
    // returns. A later call replaces it, which is why the pointer is set again each time.
    static std::unique_ptr<ReportKeyFigureUser> keyFigureUser;
    keyFigureUser = std::make_unique<ReportKeyFigureUser>(frame.Data());
    frame.Data().statements.keyFigures.user = keyFigureUser.get();
}
