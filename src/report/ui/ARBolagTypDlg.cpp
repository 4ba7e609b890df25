/*
 * Asks for the kind of report, the company size and the amount units, and returns the answers as a
 * value for the caller to apply. One dialog class serves two layouts: the ordinary one, which also
 * offers the kinds of report and an own template, and a smaller one with size and units alone.
 * Build lays out the controls, OnInitDialog fills them from the closing, and ApplyRules then
 * enables or locks them, again after each committed change. The unit lists are filled, selected
 * and read by text, so the same spellings must be used throughout.
 */
#include "report/ui/ARBolagTypDlg.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/Platform/FileChoice.h"
#include "closing/model/Books.h"

namespace {

// The index is the numeric value of an AmountUnit, which TextOf casts to int, so the order here
// must follow that enum. The texts must also match those that FillUnitCombo adds, since the dialog
// selects the closing's units by text.
constexpr QStringView unitTexts[] = {u"kr", u"kkr", u"Mkr", u"SEK", u"Euro", u"H Euro", u"T Euro", u"Tkr"};

bool IsKReport(RuleSet rules)
{
    return rules == RuleSet::K2 || rules == RuleSet::K3;
}

QString TextOf(AmountUnit unit)
{
    return GetUnitText(static_cast<int>(unit));
}

} // namespace

// A code outside the table falls back to the first text: 7 gives "Tkr", while 8 and -1 both give
// "kr".
QString GetUnitText(int code)
{
    return code >= 0 && code < int(std::size(unitTexts)) ? unitTexts[code].toString() : unitTexts[0].toString();
}

// Clears the list first, so a combo can be filled again for other rules. A digital report gets the
// four krona units only, K2 gets six units, K3 all eight, and other rules seven, without "T Euro".
void FillUnitCombo(CPCombo& combo, RuleSet rules, bool digital)
{
    combo.ResetContent();
    combo.AddItems({QStringLiteral("kr"), QStringLiteral("SEK"), QStringLiteral("kkr"), QStringLiteral("Tkr")});
    if (digital)
        return;
    if (rules == RuleSet::K2) {
        combo.AddItems({QStringLiteral("Euro"), QStringLiteral("H Euro")});
        return;
    }
    combo.AddItems({QStringLiteral("Mkr"), QStringLiteral("Euro"), QStringLiteral("H Euro")});
    if (rules == RuleSet::K3)
        combo.AddItem(QStringLiteral("T Euro"));
}

// A kind already chosen wins. Otherwise the default is written into the closing, so later calls
// return it even if the company type or framework has changed since.
ReportKind GetDefaultReportKind(ClosingSettings& closing, CompanyType companyType)
{
    if (closing.reportKind != ReportKind::NotChosen)
        return closing.reportKind;
    switch (closing.closingKind) {
    case ClosingKind::Interim: closing.reportKind = ReportKind::InterimReport; break;
    case ClosingKind::None:
    case ClosingKind::Annual:
        // Either condition is enough: a sole trader gets annual accounts under any framework, and
        // K2AnnualAccounts gives them to any company type.
        closing.reportKind = companyType == CompanyType::SoleTrader || closing.framework == RuleSet::K2AnnualAccounts
                                 ? ReportKind::AnnualAccounts
                                 : ReportKind::AnnualReport;
        break;
    }
    return closing.reportKind;
}

CARBolagTypDlg::CARBolagTypDlg(ReportTypeDialog dialog, Books& books, QWidget* parent)
    : CBaseDialog(parent), dialog(dialog), books(books), closing(books.closing)
{}

void CARBolagTypDlg::Build()
{
    using namespace ui;
    // A function rather than a ready item, so that the radios are built only in the place of the
    // layout that uses them.
    const auto sizes = [this] { return Radios(size, {{Larger, u"St&örre företag", Larger}, {Smaller, u"&Mindre företag", Smaller}}); };
    const Item units = Table{{Label(u"Visa belo&pp i ÅR i:"), DropDown(AmountUnitList).Width(10)},
                             {Label(u"Visa &disposition av årets resultat i:"), DropDown(DispositionUnitList).Width(10)},
                             {Label(u"Visa &flerårsöversikt i:").Id(OverviewLabel), DropDown(OverviewUnitList).Width(10)}};
    if (!IsOrdinary()) {
        SetTemplate(711, u"Skapa årsredovisning");
        SetLayout(
            Column{Group(u"Storlek företag", sizes()), Group(u"Inställningar", units), Buttons{Spring(), Ok(u"&OK", IdOk), Cancel()}});
        return;
    }
    SetTemplate(201, u"Skapa årsredovisning/delårsrapport/årsbokslut");
    // The four options stand in two frames but share one group and one value, so an own template
    // is an alternative to the three standard kinds.
    RadioGroup kinds(kind);
    SetLayout(
        Column{Group(u"Välj sätt att skapa årsredovisning",
                     Column{Group(u"Skapa från standardmall",
                                  Column{kinds.Option(AnnualReport, u"Årsr&edovisning", AnnualReport), Indent(Panel(SizeArea, sizes())),
                                         kinds.Option(AnnualAccounts, u"Årsbo&kslut", AnnualAccounts),
                                         kinds.Option(InterimReport, u"De&lårsrapport", InterimReport)}),
                            Group(u"Skapa från egen mall",
                                  Column{kinds.Option(OwnTemplate, u"Skapa från egen tidigare sparad årsredovisningsmall", OwnTemplate),
                                         Row{Stretch(Edit(TemplatePath, templatePath).With(EditOption::AnyUnicode).Width(40)),
                                             Button(Browse, u"&Bläddra ...", [this] { BrowseTemplate(); })}})}),
               Group(u"Inställningar", units), Buttons{Spring(), Ok(u"&OK", IdOk), Cancel()}});
}

// The lookup is dereferenced unchecked, so the id must be that of a unit list and the layout must
// have been created. Both layouts contain all three lists.
CPCombo& CARBolagTypDlg::Unit(int id) const
{
    return *GetItem<CPCombo>(id);
}

// The lists are filled before a unit is selected in them, and ApplyRules comes last because it
// reads the selected kind and unit. The overview list is filled and shown only for K2 and K3.
void CARBolagTypDlg::OnInitDialog()
{
    const bool digital = closing.digitalSubmission;
    FillUnitCombo(Unit(AmountUnitList), closing.framework, digital);
    FillUnitCombo(Unit(DispositionUnitList), closing.framework, digital);
    const bool overview = IsKReport(closing.framework);
    if (overview)
        FillUnitCombo(Unit(OverviewUnitList), closing.framework, digital);
    ShowCtrls({OverviewLabel, OverviewUnitList}, overview);
    EnableCtrls({OverviewLabel, OverviewUnitList}, overview);
    if (IsOrdinary())
        ShowItem(SizeArea, IsAreaVisible(SizeArea));

    // This call may store a default kind in the closing before the user has answered, and it stays
    // there after a cancel.
    switch (GetDefaultReportKind(closing, books.company.KundTyp)) {
    case ReportKind::AnnualAccounts: kind = AnnualAccounts; break;
    case ReportKind::InterimReport: kind = InterimReport; break;
    default: kind = AnnualReport; break;
    }
    Unit(DispositionUnitList).SelectText(TextOf(closing.dispositionUnit));
    Unit(OverviewUnitList).SelectText(TextOf(closing.overviewUnit));
    // Larger is preselected only if a report type was chosen earlier and the closing says so;
    // otherwise the dialog starts at Smaller.
    if (closing.framework != RuleSet::K2)
        size = closing.reportTypeChosen && closing.largerCompany.GetValue() == 1 ? Larger : Smaller;
    Unit(AmountUnitList).SelectText(TextOf(closing.amountUnit));
    // Under another legal basis these controls are locked. ApplyRules returns early on the same
    // condition, so that a later change does not unlock them.
    if (closing.legalBasis != LegalBasis::AnnualReportAct)
        EnableCtrls({Larger, Smaller, AnnualReport, AnnualAccounts, InterimReport, OwnTemplate, TemplatePath, AmountUnitList,
                     DispositionUnitList, OverviewUnitList},
                    false);
    ApplyRules();
}

bool CARBolagTypDlg::IsAreaVisible(int areaId) const
{
    return areaId != SizeArea || closing.framework == RuleSet::K3 || closing.framework == RuleSet::K2AnnualAccounts;
}

void CARBolagTypDlg::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    ApplyRules();
}

void CARBolagTypDlg::ApplyRules()
{
    const bool editable = closing.legalBasis == LegalBasis::AnnualReportAct;
    if (!editable)
        return;
    // In the ordinary dialog the size matters only for an annual report. The other dialog has no
    // kinds to choose from, so its size stays open.
    if (closing.framework != RuleSet::K2)
        EnableCtrls({Larger, Smaller}, !IsOrdinary() || kind.GetValue() == AnnualReport);
    if (IsOrdinary()) {
        const bool own = kind.GetValue() == OwnTemplate;
        EnableCtrls({TemplatePath, Browse}, own);
    }
    CPCombo& disposition = Unit(DispositionUnitList);
    // The units are tied together only under K2 and K3; elsewhere the disposition unit is chosen
    // freely.
    if (!IsKReport(closing.framework)) {
        EnableItem(DispositionUnitList, true);
        return;
    }
    // Thousands in the report are thousands in the disposition too.
    const QString amount = Unit(AmountUnitList).GetText();
    // Choosing "Tkr" sets the disposition to "Tkr" and locks it. Going back to "kr" unlocks it but
    // leaves "Tkr" selected until the user changes it. "Mkr" does not tie the two.
    const bool follows = amount == u"kkr" || amount == u"Tkr";
    if (follows)
        disposition.SelectText(amount);
    EnableItem(DispositionUnitList, !follows);
}

void CARBolagTypDlg::BrowseTemplate()
{
    const QString path = ChooseFileToOpen(u"Öppna", u"Egen årsredovisningsmall (*.USR)|*.USR|Alla filer (*.*)|*.*");
    // An empty path means that no file was chosen, and the path entered earlier is kept.
    if (path.isEmpty())
        return;
    templatePath = path;
    if (auto* edit = GetItem<CPEdit>(TemplatePath))
        edit->UpdateControl();
}

ReportTypeChoice CARBolagTypDlg::GetChoice() const
{
    ReportTypeChoice choice;
    choice.largerCompany = size.GetValue() == Larger;
    // The smaller dialog offers no kinds, so it counts as an annual report whatever value kind
    // holds.
    switch (IsOrdinary() ? kind.GetValue() : AnnualReport) {
    case AnnualAccounts: choice.kind = ReportKind::AnnualAccounts; break;
    case InterimReport: choice.kind = ReportKind::InterimReport; break;
    // The path alone carries this choice: kind keeps the default of ReportTypeChoice, so a caller
    // has to look at the path too.
    case OwnTemplate: choice.ownTemplatePath = templatePath.GetText(); break;
    default: choice.kind = ReportKind::AnnualReport; break;
    }
    choice.amountUnit = Unit(AmountUnitList).GetText();
    choice.dispositionUnit = Unit(DispositionUnitList).GetText();
    // Read also where the list is hidden and was never filled, so the overview unit means
    // something only for K2 and K3.
    choice.overviewUnit = Unit(OverviewUnitList).GetText();
    return choice;
}

std::optional<ReportTypeChoice> ChooseReportType(ReportTypeDialog dialog, Books& books, QWidget* parent)
{
    CARBolagTypDlg box(dialog, books, parent);
    if (box.DoModal() != IdOk)
        return std::nullopt;
    // The choice is read from the controls after the dialog has closed, so it must be taken while
    // box still exists.
    return box.GetChoice();
}
