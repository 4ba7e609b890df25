/*
 * Builds the page that picks the source of the accounts: availability flags set beforehand decide
 * which options are enabled, and the pick is left in choice for the caller to read.
 */
#include "closing/ui/start/StartGuide2.h"

#include "Util/PUtil/controls/PRadio.h"

namespace {

enum Control { Explanation = 9577 };
constexpr int chartSourceTemplate = 122;

} // namespace

CStartGuide2::CStartGuide2(QWidget* parent) : CStartGuidePage(parent) {}

void CStartGuide2::Build()
{
    using namespace ui;
    SetTemplate(chartSourceTemplate, u"Nytt Vallkor - steg 2: Kontoplan enligt bokföringen");
    RadioGroup choices(choice);
    SetLayout(Column{Info(Explanation, u"SGuide2"),
                     choices.Option(FromBureau, u"Import från Kelvo Kontorsnav", FromBureau).Enabled(bureauFilesAvailable),
                     choices.Option(FromSie, u"Import från &SIE-fil", FromSie),
                     choices.Option(FromAccountingProgram, u"Import från Kelvo ekonomip&rogram", FromAccountingProgram)
                         .Enabled(accountingProgramInstalled),
                     choices.Option(Manual, u"Manuell &inmatning", Manual).Enabled(manualEntryAvailable), Stretch(Spring()),
                     GuideButtons(Back::Shown)});
    // A choice kept from before may point at an option that is now disabled. FromSie has no
    // condition, so it is the fallback: Manual with manualEntryAvailable false becomes FromSie,
    // while an available choice stays.
    if ((!accountingProgramInstalled && choice.GetValue() == FromAccountingProgram) ||
        (!manualEntryAvailable && choice.GetValue() == Manual) || (!bureauFilesAvailable && choice.GetValue() == FromBureau))
        choice = FromSie;
}
