/*
 * Offers four ways to go on from a form, as radio options in one group, and lets OnCtrlQueryChange
 * refuse a change of option unless the dialog's state flags permit it.
 */
#include "blocks/ui/ValjNySidaDlg.h"

#include "Util/PUtil/controls/PRadio.h"

void CValjNySidaDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Ny bilaga/sida");
    RadioGroup choice;
    SetLayout(Column{choice.Option(CarriedPage, u"Skapa ny sida med &transportsumma"),
                     choice.Option(SameAccount, u"Skapa ny bilaga för &samma konto"),
                     choice.Option(OtherAccount, u"Skapa ny bilaga för &annat konto"), choice.Option(OtherAppendix, u"Skapa annan &bilaga"),
                     Buttons{Ok(), Cancel(), Help()}});
}

bool CValjNySidaDlg::OnCtrlQueryChange(int, ChangeKind)
{
    // The forms read no answer, so the choice stays where the dialog put it.
    constexpr int mayChange = 0x01 | 0x10;
    // Flags 0x01 or 0x10 allow the change; 0x02 alone gives 0 and refuses it.
    return (int(GetStateFlags()) & mayChange) != 0;
}
