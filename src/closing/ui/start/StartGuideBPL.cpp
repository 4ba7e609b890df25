/*
 * Lays out one page under two template numbers, with the account proposal box only on the manual
 * one, and translates between the radio buttons' codes and ChartType.
 */
#include "closing/ui/start/StartGuideBPL.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PRadio.h"

namespace {

enum Control { ProposeAccounts = 8130, Explanation = 9577 };

} // namespace

CStartGuideBPL::CStartGuideBPL(int templateId, QWidget* parent) : CStartGuidePage(parent), templateId(templateId) {}

void CStartGuideBPL::SetChartType(ChartType type)
{
    // Types other than Bas95 and Ne2007 select Bas, so None comes back from GetChartType as EuBas.
    choice = type == ChartType::Bas95 ? Bas95 : type == ChartType::Ne2007 ? Ne : Bas;
}

ChartType CStartGuideBPL::GetChartType() const
{
    switch (choice.GetValue()) {
    case Bas95: return ChartType::Bas95;
    case Ne: return ChartType::Ne2007;
    default: return ChartType::EuBas;
    }
}

void CStartGuideBPL::Build()
{
    using namespace ui;
    const bool manual = templateId == manualTemplate;
    SetTemplate(templateId, manual ? u"Nytt Vallkor - steg 3: Ange baskontoplan" : u"Nytt Vallkor - Ange baskontoplan");
    SetLayout(Column{
        Info(Explanation, manual ? u"SGuide3" : u"SGuideBPL"),
        Group(u"Baskontoplan", Radios(choice, {{Bas95, u"&BAS 95/96", Bas95}, {Bas, u"B&AS 2021", Bas}, {Ne, u"N&E 2019 (K1)", Ne}})),
        manual ? Check(ProposeAccounts, u"F&öreslå konto", proposeAccounts) : Item{}, Stretch(Spring()), GuideButtons(Back::Shown)});
}

void CStartGuideBPL::OnInitDialog()
{
    // The box is ticked anew at each initialisation, and proposeAccounts stays 1 even when
    // basedOnEarlier disables it.
    if (templateId == manualTemplate) {
        proposeAccounts = 1;
        EnableItem(ProposeAccounts, !basedOnEarlier);
    }
    // Works because each radio button's control id equals its choice value.
    GotoCtrl(choice.GetValue());
}
