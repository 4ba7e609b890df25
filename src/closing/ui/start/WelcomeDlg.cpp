#include "closing/ui/start/WelcomeDlg.h"

#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/ui/start/AppInfoHeader.h"

namespace {
enum Control { LastArea = 8057, SignatureLabel = 2893, Signature = 2844, NoLastClosing = 8098 };
constexpr int welcomeTemplate = 306;
constexpr int signatureLength = 10;
constexpr int linkWidthInChars = 60;
constexpr int linkSlack = 50;
} // namespace

CWelcomeDlg::CWelcomeDlg(CDString& signature, bool standalone, LastOpened last, QWidget* parent)
    : CBaseDialog(parent), signature(signature), standalone(standalone),
      // Every choice asks for a signature, so one that the start did not bring is typed here, also when the bureau product started us.
      asksSignature(standalone || !IsValidSignature(signature.trimmed())), last(std::move(last))
{}

bool CWelcomeDlg::IsValidSignature(const QString& trimmed)
{
    return !trimmed.isEmpty() && trimmed.size() <= signatureLength;
}

bool CWelcomeDlg::CheckSignature(CDString& signature)
{
    signature = signature.trimmed();
    if (signature.size() > signatureLength) {
        PMessageBoxWarning(u"Signatur får ha maximalt 10 tecken.");
        return false;
    }
    if (signature.isEmpty()) {
        PMessageBoxWarning(u"Signatur måste vara ifyllt.");
        return false;
    }
    return true;
}

void CWelcomeDlg::Build()
{
    using namespace ui;
    SetTemplate(welcomeTemplate, u"Kelvo Vallkor Välkommen");
    // The link stands out in the headings' bold 10 points. A long company or closing name is shortened, so that the link keeps the
    // width of the dialog; the names are set as plain text in that font, so that no character of theirs reads as markup.
    const QFont bold = CPDrawText(u"{fss10b:-}", font()).GetRuns().value(0).font;
    const QString lastText =
        FitTextWithEllipsis(QString("Öppna senast sparade vallkor: Företag %1, Vallkor %2").arg(last.company, last.closing),
                            QFontMetrics(bold).averageCharWidth() * linkWidthInChars + linkSlack, QFontMetrics(bold));
    // A "&" of a name, as the user may type in a closing's, is a character of the name, never the link's key.
    const QString linkText = EscapeMnemonics(lastText);
    CPTextButton* link = nullptr;
    const auto choice = [this](Result result, QStringView caption) { return Button(result, caption, [this, result] { Choose(result); }); };
    SetLayout(Column{AppInfoHeader(), Label(u"{fss20b:Välkommen till Kelvo Vallkor!}"), Label(u"{fss10b:Vad vill du göra?}"),
                     standalone ? Panel(LastArea, HasLastClosing()
                                                      ? Item(TextButton(OpenLast, linkText, [this] { Choose(OpenLast); }).Into(link))
                                                      : Item(Label(u"{fss10:Inget senaste vallkor finns att öppna.}").Id(NoLastClosing)))
                                : Item{},
                     Table{{choice(New, u"&Ny ..."), Label(u"Skapa ett nytt vallkor/företag")},
                           {choice(Open, u"&Öppna ..."), Label(u"Öppna ett vallkor du tidigare arbetat med")},
                           {choice(Restore, u"&Återställ säkerhetskopia ..."), Label(u"Läsa in en säkerhetskopia")},
                           {choice(Receive, u"&Ta emot skickat vallkor ..."), Label(u"Ta emot ett skickat vallkor")}},
                     asksSignature ? Form{{u"&Signatur:", Edit(Signature, signature).MaxLength(signatureLength + 1)}} : Item{},
                     Stretch(Spring()), Buttons{Help(), Spring(), Cancel()}});
    if (link)
        link->setFont(bold);
}

void CWelcomeDlg::OnInitDialog()
{
    // Help is the default button, so that Enter never starts anything by chance.
    if (auto* help = GetItem<QPushButton>(IdHelp))
        help->setDefault(true);
    // The signature is what the user must give first, so what is typed at once lands there.
    if (asksSignature)
        GotoCtrl(Signature);
    // A choice that the program cannot carry out is not offered.
    if (const FrameServices* frame = FrameIfAny()) {
        EnableItem(Restore, frame->GetCommandState(Cmd::RestoreBackup).enabled);
        EnableItem(Receive, frame->GetCommandState(Cmd::ReceiveClosing).enabled);
    }
}

void CWelcomeDlg::OnEnterKey()
{
    if (qobject_cast<QPushButton*>(focusWidget()))
        return CBaseDialog::OnEnterKey();
    OnCommand(IdHelp);
}

void CWelcomeDlg::Choose(Result result)
{
    if (result == OpenLast && !HasLastClosing())
        return;
    if (!CheckSignature(signature)) {
        GotoCtrl(Signature);
        return;
    }
    EndDialog(result);
}
