/*
 * Edits program settings held in public members: the caller sets them, Build binds most fields
 * straight to them, and OnInitDialog adds what depends on the state, such as the save intervals
 * and which buttons work. OnCtrlCommitted limits a margin upwards as its field is committed;
 * EndWithOK checks the margins downwards and reads the interval before the dialog may close. The
 * report font is the exception, set at once. Commands of the main window go through FrameServices,
 * and are disabled when there is none.
 */
#include "closing/ui/program/AppSetup.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/Platform/Prompt.h"
#include "app/base/BokBaseApp.h"
#include "app/base/FrameServices.h"
#include "app/base/help/HelpSystem.h"

namespace {

constexpr int autoSaveChoices[] = {5, 10, 15};
constexpr QStringView portalText = u"På Min sida finns information, nyheter och hjälp om ditt program och dina tjänster.\r\n\r\nAnge din "
                                   u"e-postadress för att få tillgång till Min sida, Kelvos internettjänster samt kunna lämna in "
                                   u"årsredovisning digitalt.";

bool IsMargin(int id)
{
    return id == CAppSetup::LeftMargin || id == CAppSetup::TopMargin || id == CAppSetup::RightMargin || id == CAppSetup::BottomMargin;
}

} // namespace

QString ZeroBalanceTextOf(int choice)
{
    return choice == CAppSetup::ZeroAsNought ? QStringLiteral("0") : QStringLiteral("-");
}

CAppSetup::CAppSetup(QWidget* parent) : CBaseDialog(parent) {}

void CAppSetup::Build()
{
    using namespace ui;
    SetTemplate(101, u"Programinställningar");
    const auto margin = [](int id, CDInt& value) { return WithSpin(Edit(id, value).Width(5)); };
    // The id of such a button is also the id of the command that it runs, so the two must change
    // together.
    const auto owned = [this](int id, QStringView text) { return Button(id, text, [this, id] { RunOwnersCommand(id); }); };
    SetLayout(Column{
        Row{Column{
                Group(u"Automatisk vallkorskontroll", Column{Check(CheckBeforePrint, u"I &utskriftscentralen", checkBeforePrint),
                                                             Check(CheckBeforeLockExport, u"Före &låsning/export", checkBeforeLockExport)}),
                Group(u"Programfönster",
                      Column{Check(StatusBar, u"Visa &statusrad", statusBar), Check(ToolBar, u"Visa &knapprad").Hidden().Enabled(false),
                             Check(HideNavigateBar, u"&Dölj navigeringsfönstret då årsredovisning visas", hideNavigateBar)}),
                Check(AskBeforeStartModify, u"&Fråga innan ändring av vallkorstransaktion påbörjas", askBeforeStartModify),
                Form{{u"Sp&ara automatiskt:", DropDown(AutoSave).Width(18)}}},
            Stretch(Group(
                u"Utskriftsinställningar",
                Column{Group(u"Marginaler (enhet: mm)", Form{{u"Upp&e:", margin(TopMargin, topMargin)},
                                                             {u"V&änster:", margin(LeftMargin, leftMargin)},
                                                             {u"H&öger:", margin(RightMargin, rightMargin)},
                                                             {u"&Nere:", margin(BottomMargin, bottomMargin)}}),
                       Labelled(u"&Vid nollsaldo skriv ut:", Indent(Radios(zeroBalancePrint, {{ZeroAsNought, u"0 (nolla)", ZeroAsNought},
                                                                                              {ZeroAsDash, u"- (streck)", ZeroAsDash}}))),
                       Spring()}))},
        Group(u"Inloggning till Min sida",
              Column{Row{PictureButton(PortalSymbol, u"MENU_INFOLINE", {}).Enabled(false), Stretch(Paragraph(portalText).MinSize(60))},
                     Form{{u"E-postadress:", Edit(Email, email).MaxLength(longestEmail).Width(40)}},
                     Row{TextButton(SignUp, u"{PB:Registrera dig som användare}", [] { OpenWebSitePage(GetWebBaseUrl() + "User/Signup"); }),
                         Spring()}}),
        Buttons{owned(ReportProperties, u"&Årsredovisning ..."),
                Button(ReportFontSettings, u"&Rapportinställningar ...", [this] { EditReportFont(); }), owned(Rates, u"&Procentsatser ..."),
                Spring(), Ok(), Cancel(), Help()}});
}

void CAppSetup::OnInitDialog()
{
    FillAutoSaveList();
    for (const int id : {ZeroAsNought, ZeroAsDash})
        EnableItem(id, !zerosForced);
    EnableItem(Email, standalone);
    EnableItem(SignUp, standalone);
    // Without a frame, or with one where the command is not registered, the button is disabled
    // rather than left to do nothing.
    const FrameServices* frame = FrameIfAny();
    EnableItem(ReportProperties, frame && frame->commands.Contains(ReportProperties));
    EnableItem(ReportFontSettings, frame && frame->commands.Serves(Cmd::ReportFontDialog));
    EnableItem(Rates, frame && frame->commands.Contains(Rates));
    if (startField != 0)
        SetFocusToItem(startField, FocusRule::OnlyIfVisible);
}

void CAppSetup::FillAutoSaveList()
{
    auto* list = GetItem<CPCombo>(AutoSave);
    list->ResetContent();
    // A negative interval counts as 0, the code of "Stäng av", so that there is a row to select
    // for it.
    autoSaveMinutes = std::max(autoSaveMinutes, 0);
    list->AddItemWithCode(QStringLiteral("Stäng av"), 0);
    for (const int minutes : autoSaveChoices)
        list->AddItemWithCode(QString("var %1:e minut").arg(minutes), minutes);
    // An interval of 7 is not among the choices and gets a row of its own last, "var 7:e minut";
    // without it no row would have the code 7 to select. 10 is in the list already, and 0 is
    // "Stäng av".
    if (autoSaveMinutes > 0 && std::ranges::find(autoSaveChoices, autoSaveMinutes) == std::end(autoSaveChoices))
        list->AddItemWithCode(QString("var %1:e minut").arg(autoSaveMinutes), autoSaveMinutes);
    list->SelectByCode(autoSaveMinutes);
}

void CAppSetup::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    if (!IsMargin(id))
        return;
    // IsMargin has let only four ids through, so the last branch is BottomMargin. A new margin
    // needs a place in IsMargin, here and in CheckMargins.
    CDInt& value = id == LeftMargin ? leftMargin : id == TopMargin ? topMargin : id == RightMargin ? rightMargin : bottomMargin;
    // 95 becomes 80 without a message. A value that is too low is left alone here and waits for
    // CheckMargins at OK.
    if (value.GetValue() > largestMarginMm)
        value = largestMarginMm;
}

void CAppSetup::EndWithOK()
{
    // Comes first, so that a value still being typed is in its member when CheckMargins reads it.
    CommitFocusedCtrl();
    if (!CheckMargins())
        return;
    const auto* list = GetItem<CPCombo>(AutoSave);
    // A list without a selection gives the default of 10 minutes. The data is tested first, so
    // that a missing choice is not taken for a code, where 0 would turn the saving off.
    autoSaveMinutes = list->GetSelectedData().isEmpty() ? defaultAutoSaveMinutes : list->GetSelectedCode();
    CBaseDialog::EndWithOK();
}

// The settings keep no margin below the least: the page would be printed past its edge for this run, and at the next start all four
// margins would be the default ones. An emptied field would be a margin of 0 without a word.
bool CAppSetup::CheckMargins()
{
    const std::pair<int, const CDInt&> fields[] = {
        {TopMargin, topMargin}, {LeftMargin, leftMargin}, {RightMargin, rightMargin}, {BottomMargin, bottomMargin}};
    // The first field at fault, in the order of the form, gets the warning and then the focus; the
    // rest are not tested until the next OK.
    for (const auto& [id, value] : fields)
        if (value.IsEmpty() || value.GetValue() < CBokBaseApp::leastMarginMm) {
            PMessageBoxWarning(
                QString("Ange marginalen i hela millimeter, från %1 till %2.").arg(CBokBaseApp::leastMarginMm).arg(largestMarginMm));
            GotoCtrl(id);
            return false;
        }
    return true;
}

void CAppSetup::RunOwnersCommand(int id)
{
    if (FrameServices* frame = FrameIfAny())
        frame->RunCommand(id);
}

void CAppSetup::EditReportFont()
{
    FrameServices* frame = FrameIfAny();
    ::ReportFont font = GetReportFont();
    // The request gets the font by reference, to change it. On success it is set here and not in
    // EndWithOK, so Cancel in this dialog does not take it back.
    if (frame && frame->commands.Request(Cmd::ReportFontDialog, font))
        SetReportFont(font);
}
