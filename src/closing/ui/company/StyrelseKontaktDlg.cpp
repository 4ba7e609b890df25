/*
 * Edits a copy of a board contact, which replaces the target only when EndWithOK has passed its
 * checks. OnCtrlQueryChange asks before a task is taken from another contact, and OnCtrlCommitted
 * then brings the role, the ticks and the enabled controls into agreement. The role goes its own
 * way: ChooseRole settles the combo's choice in shownRole, from where it is copied to the contact.
 * Takeovers change the shared board while the dialog is open, so OnInitDialog saves the contacts
 * for done to put back.
 */
#include "closing/ui/company/StyrelseKontaktDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"

#include <QSizePolicy>
#include <QWidget>

namespace {

using enum BoardRole;

// The role list and RoleOfCode count on role codes running from 1 to this one without a gap; a
// role added after it would be missing from both.
constexpr int lastRole = static_cast<int>(DeputyLiquidator);

BoardRole RoleOfCode(int code)
{
    return code >= 1 && code <= lastRole ? static_cast<BoardRole>(code) : None;
}

bool MayExamine(const CStyrelseKontakt& contact)
{
    return contact.HasRole({Chairman, Member, Deputy, Liquidator, DeputyLiquidator});
}

bool IsSet(const CDInt& flag)
{
    return flag.GetValue() == 1;
}

} // namespace

CStyrelseKontaktDlg::CStyrelseKontaktDlg(QWidget* parent) : CVallkorBaseDialog(parent) {}

void CStyrelseKontaktDlg::Build()
{
    using namespace ui;
    // The edits and check boxes are bound to fields of contact. The Role list is not: its value
    // passes through ChooseRole.
    SetTemplate(710, u"Styrelse och kontakter");
    const auto mark = [](int id) { return Label(u"*").Id(id); };
    SetLayout(Column{
        Row{Stretch(Column{
                Form{{u"&Förnamn: *", Edit(FirstName, contact.firstName).MaxLength(50).Width(30)},
                     {u"&Efternamn: *", Edit(LastName, contact.lastName).MaxLength(50).Width(30)},
                     {u"&Personnummer:", Row{Edit(PersonalNumber, contact.personalNumber).Width(14), mark(PersonalNumberMark), Spring()}},
                     {u"E-post&adress:", Row{Edit(Email, contact.email).MaxLength(100).Width(30), mark(EmailMark)}}},
                Spring()}),
            Group(u"Roll i styrelse",
                  Column{DropDown(Role).Width(26), Check(ManagingDirector, u"&VD", contact.managingDirector),
                         Check(DeputyManagingDirector, u"V&ice VD", contact.deputyManagingDirector),
                         Check(FinancialManager, u"E&konomiansvarig", contact.financialManager),
                         Check(Signatory, u"Fir&matecknare", contact.signatory),
                         Check(PrincipalAuditor, u"Huvudansvarig revisor", contact.principalAuditor),
                         Check(CertificateSigner, u"&Underskrift fastställelseintyg", contact.certificateSigner),
                         Check(SignsAnnualReport, u"Undertecknar års&redovisningen", contact.signsAnnualReport), Spring()})},
        Check(Examiner, u"&Styrelsemedlem som granskar och signerar elektronisk ÅR i Bolagsverkets tjänst för elektronisk inlämning",
              contact.examiner),
        Labelled(u"Information om vald roll", MultiLineEdit(RoleNote, contact.roleNote, 3)), Note(u"* = obligatorisk uppgift"),
        Buttons{Spring(), Ok(), Cancel(), Help()}});
}

void CStyrelseKontaktDlg::OnInitDialog()
{
    auto* roles = GetItem<CPCombo>(Role);
    roles->ResetContent();
    roles->AddItemWithCode(QStringLiteral("<Ingen roll vald>"), 0);
    for (int code = 1; code <= lastRole; ++code)
        roles->AddItemWithCode(BoardRoleName(static_cast<BoardRole>(code), Language::Swedish), code);
    shownRole = RoleOfCode(static_cast<int>(contact.role));
    roles->SelectByCode(static_cast<int>(shownRole));
    board = &books.company.Board;
    boardAsFound.assign(board->All().begin(), board->All().end());
    // The marks come and go with the certificate signer's tick: their room stays, so that the dialog keeps its width.
    for (const int mark : {PersonalNumberMark, EmailMark}) {
        auto* label = GetItem<QWidget>(mark);
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
    }
    ShowItem(Examiner, false);
    EnableItem(Examiner, false);
    ShowItem(CertificateSigner, DigitalReport());
    // With id 0 the rules run once for the contact as opened, without ChooseRole, so that the
    // stars and the enabled boxes are set before the first edit.
    OnCtrlCommitted(0);
}

void CStyrelseKontaktDlg::done(int result)
{
    // The saved contacts go back by position, so a board with another number of contacts is left
    // as it is; the values could land on the wrong persons.
    if (result != IdOk && board && board->GetCount() == static_cast<int>(boardAsFound.size()))
        for (int index = 0; index < board->GetCount(); ++index)
            *board->GetAt(index) = boardAsFound[static_cast<std::size_t>(index)];
    CVallkorBaseDialog::done(result);
}

// The contact being edited is skipped, as its stored version may still hold the task. When target
// is null, the whole board is searched.
CStyrelseKontakt* CStyrelseKontaktDlg::OtherWith(BoardTask task) const
{
    for (CStyrelseKontakt& other : board->All())
        if (&other != target && other.HasFlag(task))
            return &other;
    return nullptr;
}

// The changes to the other contact are made at once, so that the dialog's rules see them; leaving without OK puts them back.
bool CStyrelseKontaktDlg::TakeOverTask(BoardTask task, QStringView question)
{
    CStyrelseKontakt* other = OtherWith(task);
    if (!other)
        return true;
    if (PMessageBoxQuestion(question.toString().arg(other->GetFullName()), u"Ja;Nej", 2, 2) != 1)
        return false;
    other->ClearFlag(task);
    // Losing the managing director's post can also affect what the other contact may sign, so
    // signing and certificate are adjusted too; for other tasks just the flag is cleared.
    if (task == BoardTask::ManagingDirector) {
        other->AdjustSigning(CStyrelseKontakt::Changed::Other);
        other->ClearCertificateIfNotAllowed();
    }
    return true;
}

bool CStyrelseKontaktDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    if (!CVallkorBaseDialog::OnCtrlQueryChange(id, kind))
        return false;
    if (!board)
        return true;
    // contact still has the value from before the click, so a set tick means that it is being
    // removed, which needs no question.
    switch (id) {
    case ManagingDirector:
        return IsSet(contact.managingDirector) || TakeOverTask(BoardTask::ManagingDirector, u"Nuvarande VD är %1. Vill du byta VD?");
    case PrincipalAuditor:
        return IsSet(contact.principalAuditor) ||
               TakeOverTask(BoardTask::PrincipalAuditor, u"Nuvarande huvudansvarig revisor är %1. Vill du byta person?");
    case CertificateSigner:
        if (IsSet(contact.certificateSigner))
            return true;
        // This test comes before TakeOverTask, so that the present signer does not lose the tick
        // to a person who may not sign.
        if (!contact.CanSignCertificate()) {
            InfoBox(u"Personen måste ha roll (t.ex. Styrelseledamot) som tillåter underskrift av fastställelseintyget.");
            return false;
        }
        return TakeOverTask(BoardTask::CertificateSigner, u"Nuvarande undertecknare av fastställelseintyg är %1. Vill du byta person?");
    default: return true;
    }
}

// The arrow keys step through the closed list past "Styrelseordförande" without asking: the question comes once, when the list is left
// or the dialog is closed with the chairman still chosen.
void CStyrelseKontaktDlg::ChooseRole()
{
    auto* roles = GetItem<CPCombo>(Role);
    const BoardRole chosen = RoleOfCode(roles->GetSelectedCode());
    if (roles->IsSteppingByKey()) {
        // Only the first step saves the role: going from Member over Chairman to Deputy keeps
        // Member here, while shownRole follows each step.
        if (!roleBeforeStepping)
            roleBeforeStepping = shownRole;
        shownRole = chosen;
        return;
    }
    // The role from before the stepping comes back for the comparison below. With shownRole left
    // at Chairman, chosen would equal it and the question would be skipped.
    if (roleBeforeStepping)
        shownRole = *std::exchange(roleBeforeStepping, std::nullopt);
    if (chosen == Chairman && shownRole != Chairman && board) {
        CStyrelseKontakt* chairman = nullptr;
        for (CStyrelseKontakt& other : board->All())
            if (&other != target && other.role == Chairman && !chairman)
                chairman = &other;
        if (chairman) {
            const QString question =
                QString("Nuvarande styrelseordförande är %1. Vill du byta styrelseordförande?").arg(chairman->GetFullName());
            if (PMessageBoxQuestion(question, u"Ja;Nej", 2, 2) == 1) {
                chairman->role = None;
                chairman->examiner.SetValue(0);
            } else {
                // The combo already shows Chairman, so after a no it is set back to the role that
                // shownRole still holds.
                roles->SelectByCode(static_cast<int>(shownRole));
                return;
            }
        }
    }
    shownRole = chosen;
}

void CStyrelseKontaktDlg::OnCtrlKillFocus(int id)
{
    CVallkorBaseDialog::OnCtrlKillFocus(id);
    if (id == Role && roleBeforeStepping)
        OnCtrlCommitted(Role);
}

void CStyrelseKontaktDlg::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    const bool marked = IsSet(contact.certificateSigner) && DigitalSubmission();
    ShowItem(PersonalNumberMark, marked);
    ShowItem(EmailMark, marked);
    if (IsSet(contact.examiner))
        contact.examiner.SetValue(0);
    // The role is settled first, since the rules below judge the contact with its new role.
    if (id == Role)
        ChooseRole();
    contact.role = shownRole;
    using Changed = CStyrelseKontakt::Changed;
    contact.AdjustSigning(id == Role ? Changed::Role : id == ManagingDirector ? Changed::ManagingDirector : Changed::Other);
    EnableItem(SignsAnnualReport, contact.MaySignAnnualReport());
    // The certificate tick rests on the managing director's post or one of MayExamine's roles: a
    // Member who is set to no role and is not managing director loses it here.
    if (IsSet(contact.certificateSigner) && !IsSet(contact.managingDirector) && !MayExamine(contact))
        contact.certificateSigner.SetValue(0);
    // The answer depends on the closing as well as on the contact. The tick is cleared along with
    // disabling its box, or it would stay set where the user cannot remove it.
    const bool auditorAllowed = contact.IsPrincipalAuditorAllowed(books.closing);
    if (!auditorAllowed)
        contact.principalAuditor.SetValue(0);
    if (!MayExamine(contact))
        contact.examiner.SetValue(0);
    EnableItem(Examiner, MayExamine(contact));
    EnableItem(PrincipalAuditor, auditorAllowed);
    SetStateFlags(GetStateFlags() & ~DialogStates(DialogState::Modified));
}

bool CStyrelseKontaktDlg::DigitalReport() const
{
    // A digital closing counts whatever chosenDigital says, unlike in DigitalSubmission: with
    // digitalClosing true and chosenDigital false, this gives true and that gives false.
    return books.closing.digitalClosing || chosenDigital.value_or(false);
}

bool CStyrelseKontaktDlg::DigitalSubmission() const
{
    return chosenDigital.value_or(books.closing.digitalSubmission);
}

QStringList CStyrelseKontaktDlg::MissingItems(int& firstControl) const
{
    QStringList missing;
    // firstControl is written only for the first item found, so it names the topmost fault and
    // keeps the caller's value when nothing is missing.
    const auto add = [&](QStringView text, int control) {
        if (missing.isEmpty())
            firstControl = control;
        missing << text.toString();
    };
    if (contact.firstName.isEmpty())
        add(u"- Förnamn", FirstName);
    if (contact.lastName.isEmpty())
        add(u"- Efternamn", LastName);
    // Number and e-mail are required just of a certificate signer in a digital submission; the
    // same two conditions show the stars.
    if (DigitalSubmission() && IsSet(contact.certificateSigner)) {
        if (contact.personalNumber.IsEmpty())
            add(u"- Personnummer", PersonalNumber);
        else if (!IsFullPersonalNumber(contact.personalNumber) || !contact.personalNumber.IsValid())
            add(u"- Personnummer är felaktigt.", PersonalNumber);
        if (contact.email.isEmpty())
            add(u"- E-postadress", Email);
        else if (!contact.email.contains(u'@'))
            add(u"- E-postadress är inte giltig", Email);
    }
    return missing;
}

void CStyrelseKontaktDlg::EndWithOK()
{
    // The field with the focus may hold text that is not yet in contact, and the checks below
    // would miss it.
    CommitFocusedCtrl();
    // A "Nej" to the waiting question puts the role back, and the dialog stays for the user to see it.
    if (const BoardRole stepped = shownRole; roleBeforeStepping) {
        OnCtrlCommitted(Role);
        if (contact.role != stepped)
            return;
    }
    int firstControl = 0;
    if (const QStringList missing = MissingItems(firstControl); !missing.isEmpty()) {
        Beep();
        WarningBox(QStringLiteral("Följande uppgifter saknas på kontakten:\n") + missing.join(u'\n'));
        if (QWidget* control = GetItem<QWidget>(firstControl); control && control->isVisible() && control->isEnabled())
            control->setFocus();
        return;
    }
    // A number that is no person's is named; the user may keep it as typed or go back to the field.
    if (const QString fault = PersonalNumberFault(contact.personalNumber); !fault.isEmpty()) {
        if (PMessageBoxQuestion(fault + QStringLiteral("\n\nVill du spara kontakten med numret som det är skrivet?"), u"Ja;Nej", 2, 2) !=
            1) {
            if (QWidget* control = GetItem<QWidget>(PersonalNumber); control && control->isVisible() && control->isEnabled())
                control->setFocus();
            return;
        }
    }
    // Without a target the former address counts as empty, so an address given to a new signer is
    // confirmed. For an existing contact the question comes only after a change beyond letter
    // case.
    const QString previousEmail = target ? QString(target->email) : QString();
    if (IsSet(contact.certificateSigner) && CompareTextNoCase(contact.email, previousEmail) != 0) {
        const QString question = "Du har angivt e-postadress \"" + contact.email +
                                 "\".\r\nBolagsverket kommer använda den för att informera om att fastställelseintyget är klart att skriva "
                                 "under.\r\n\r\nÄr det rätt e-postadress?";
        if (PMessageBoxQuestion(question, u"Ja;Nej", 2, 2) != 1)
            return;
    }
    // Written after the last early return, so that a refused check leaves the stored contact
    // untouched. Without a target the data stays in contact.
    if (target)
        *target = contact;
    CVallkorBaseDialog::EndWithOK();
}
