/*
 * Lets the user tick standard actions and adds the ticked ones to an action list. The base class
 * marks, filters and adds, while the two derived pickers supply the layout. The ticks are kept in
 * the list that was passed in, and only OK turns them into posts. The appendix picker shows
 * neither the search field nor the choice of standard, so its filter follows the standard in the
 * user's settings.
 */
#include "closing/ui/actions/StandardActionDlg.h"

#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/UserSettings.h"

namespace {

constexpr QStringView noStandardActions =
    u"Det är inte möjligt att välja åtgärder för huvudbilagan då det inte finns några konton kopplade till bilagan.";

} // namespace

// With a code, the grid is confined to the standard actions of that appendix; nullopt sets no such
// limit. The marking is done here, before the filter first runs in OnInitDialog.
CStandardActionDlg::CStandardActionDlg(ActionList& list, std::optional<int> code) : list(list), code(code), grid(list, code)
{
    list.MarkChosenStandardPosts();
    standard = UserSettings::IsRekoStandard() ? Reko : Rex;
}

void CStandardActionDlg::OnInitDialog()
{
    ApplyFilter();
}

void CStandardActionDlg::ApplyFilter()
{
    // The cell being edited is finished first, since the filter can move or hide its row.
    grid.ValidateCurrentCell();
    grid.ApplyFilter(search, standard.GetValue() == Rex);
}

// The choice is saved in the user's settings and not in the closing, so it also decides the next
// picker's start and the standard named in the printout's title.
void CStandardActionDlg::ChooseStandard(ActionStandard chosen)
{
    standard = chosen == ActionStandard::Reko ? Reko : Rex;
    // There may be no such control, as in the appendix picker; the value alone then carries the
    // choice.
    if (CPCtrl* control = GetBoundCtrl(Reko))
        control->UpdateControl();
    UserSettings::SetRekoStandard(chosen);
    ApplyFilter();
}

void CStandardActionDlg::SetSearchText(const QString& text)
{
    search = CDString(text);
    if (CPCtrl* control = GetBoundCtrl(Search))
        control->UpdateControl();
    ApplyFilter();
}

void CStandardActionDlg::OnCtrlChanged(int id)
{
    // Either button can report the change, so the choice is read from the bound value and not from
    // the id.
    if (id == Reko || id == Rex)
        ChooseStandard(standard.GetValue() == Reko ? ActionStandard::Reko : ActionStandard::Rex);
    else if (id == Search)
        ApplyFilter();
}

void CStandardActionDlg::EndWithOK()
{
    // Must come before the adding, or a tick still held by the current cell could be missed.
    grid.ValidateCurrentCell();
    list.AddChosenStandardPosts();
    CVallkorBaseDialog::EndWithOK();
}

CResStandardAtgardsDlg::CResStandardAtgardsDlg(CStandardAtgardHanterare& list, bool general)
    : CStandardActionDlg(list, std::nullopt), general(general)
{}

void CResStandardAtgardsDlg::Build()
{
    using namespace ui;
    SetTemplate(173, general ? u"Generella åtgärder, Reko/Rex" : u"Åtgärder årsredovisning, Reko/Rex");
    const QString introduction =
        general ? QStringLiteral("I nedanstående lista framgår Rekos/Rexs standardåtgärder. Välj ut de åtgärder som du vill kopiera in i "
                                 "generella åtgärdslistan i detta vallkor genom att markera respektive ruta.")
                : QStringLiteral("I nedanstående lista framgår Rekos/Rexs standardåtgärder. Välj ut de åtgärder som du vill kopiera in i "
                                 "listan för åtgärder i årsredovisningen genom att markera respektive ruta.");
    SetLayout(Column{Paragraph(introduction).Id(Introduction).MinSize(70),
                     Row{Form{{u"&Sök:", Edit(Search, search)}},
                         Radios(standard, {{Reko, u"&Reko", Reko}, {Rex, u"Re&x", Rex}}, Qt::Horizontal), Spring()},
                     Stretch(Grid(Actions, grid).MinSize(80, 16)), Buttons{Ok(u"&OK", IdOk), Cancel(u"Avbryt"), Help()}});
    RememberPosition();
}

CStandardAtgardsDlg::CStandardAtgardsDlg(CBilageAtgardHanterare& list, int appendixNumber) : CStandardActionDlg(list, appendixNumber) {}

void CStandardAtgardsDlg::Build()
{
    using namespace ui;
    SetTemplate(142, u"Standardåtgärder balans- och resultatkonton");
    SetLayout(Column{Paragraph(u"Välj ut de åtgärder som du vill kopiera in i listan för åtgärder för balans- och resultatkonton i detta "
                               u"vallkor genom att markera respektive ruta.")
                         .MinSize(70),
                     Stretch(Grid(Actions, grid).MinSize(80, 16)), Buttons{Ok(u"&OK", IdOk), Cancel(u"Avbryt"), Help()}});
    RememberPosition();
}

// Without standard actions for the appendix the user gets a message instead of an empty picker.
// The answer is then IdCancel, on which CAtgardsDlg::Run gives up its own dialog too.
int CStandardAtgardsDlg::Run()
{
    // The cast and the reading of `code` hold because this class's constructor takes a
    // CBilageAtgardHanterare and always passes an appendix number.
    if (static_cast<CBilageAtgardHanterare&>(list).GetStandardCountForCode(*code) == 0) {
        PMessageBox(noStandardActions);
        return IdCancel;
    }
    return DoModal();
}
