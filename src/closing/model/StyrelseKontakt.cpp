/*
 * Holds the people of a closing: the role and tasks of each, the signatures that follow from them,
 * and the list that is searched, turned into signature lines and stored. The tasks table ties a
 * BoardTask to its flag field, so HasFlag, SetFlag, ClearFlag and GetRoleText share one mapping.
 * AdjustSigning turns role and task into signsAnnualReport, which GetBoardSignatoryLines and
 * GetAuditorLines read to pick their people. The fields are public and nothing reacts to a change
 * by itself, so the caller runs the adjusting methods afterwards. Write stores the newest layout
 * while Read branches on the file's version, so the two must change together.
 */
#include "closing/model/StyrelseKontakt.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "closing/model/ClosingSettings.h"

using namespace Qt::StringLiterals;

namespace {

using enum BoardRole;

// Format versions at which the stored layout grew. Read compares the file's version with them, so
// changing one makes older files read out of step.
constexpr int firstVersionWithCount = 112;
constexpr int firstVersionWithMoreTasks = 113;
constexpr int firstVersionWithSigning = 163;
// Belongs to the oldest layout that Read accepts, not to what Write produces: six 32-bit integers
// take 24 bytes, which leaves 15 for the five strings. A larger value would no longer fit the
// shortest old contact.
constexpr int smallestContact = 39; // bytes

struct Caption {
    QStringView swedish;
    QStringView english;

    QString In(Language language) const { return (language == Language::Swedish ? swedish : english).toString(); }
};

// By role number.
constexpr Caption roleCaptions[] = {{u"", u""},
                                    {u"Styrelseordförande", u"Chairman of the Board"},
                                    {u"Styrelseledamot", u"Board member"},
                                    {u"Styrelsesuppleant", u"Deputy director"},
                                    {u"Arbetstagarrepresentant", u"Employee representative"},
                                    {u"Auktoriserad revisor", u"Authorized Public Accountant"},
                                    {u"Godkänd revisor", u"Approved Public Accountant"},
                                    {u"Revisorssuppleant", u"Assistant auditor"},
                                    {u"Redovisningskonsult", u"Accounting Consultant"},
                                    {u"Likvidator", u"Liquidator"},
                                    {u"Likvidatorssuppleant", u"Deputy liquidator"}};

// Pairs a task with a pointer to the member that stores it, so one table serves reading, writing
// and captions. A new BoardTask needs a row here; without it StoreFlag does nothing and HasFlag
// answers false.
struct Task {
    BoardTask task;
    CDInt CStyrelseKontakt::*flag;
    Caption caption;
};

// In the order in which role texts list them.
constexpr Task tasks[] = {
    {BoardTask::ManagingDirector, &CStyrelseKontakt::managingDirector, {u"VD", u"Managing Director"}},
    {BoardTask::DeputyManagingDirector, &CStyrelseKontakt::deputyManagingDirector, {u"Vice VD", u"Deputy Managing Director"}},
    {BoardTask::FinancialManager, &CStyrelseKontakt::financialManager, {u"Ekonomiansvarig", u"Financial Manager"}},
    {BoardTask::Signatory, &CStyrelseKontakt::signatory, {u"Firmatecknare", u"Signatory"}},
    {BoardTask::PrincipalAuditor, &CStyrelseKontakt::principalAuditor, {u"Huvudansvarig revisor", u"Principal accountant"}},
    {BoardTask::CertificateSigner,
     &CStyrelseKontakt::certificateSigner,
     {u"Underskrift fastställelseintyg", u"Signing certificate of approval"}},
    {BoardTask::Examiner, &CStyrelseKontakt::examiner, {u"Granskar/signerar ÅR", u"Examined annual report"}}};

void StoreFlag(CStyrelseKontakt& contact, BoardTask task, int value)
{
    // A task without a row in the table is passed over silently.
    if (const auto* found = std::ranges::find(tasks, task, &Task::task); found != std::end(tasks))
        (contact.*found->flag).SetValue(value);
}

// Leaves principal at its default of false; GetAuditorLines sets it afterwards.
SignerLine LineWithRole(const CStyrelseKontakt& contact)
{
    return {contact.firstName, contact.lastName, BoardRoleName(contact.role, Language::Swedish),
            BoardRoleName(contact.role, Language::English)};
}

// Tests the contacts in list order and stops at the first hit, which FindNthByRole relies on for
// its counting. The pointer is borrowed: the list still owns the contact.
template <class Test>
CStyrelseKontakt* FindFirst(const std::vector<std::unique_ptr<CStyrelseKontakt>>& contacts, Test fits)
{
    for (const auto& contact : contacts) {
        if (fits(*contact))
            return contact.get();
    }
    return nullptr;
}

} // namespace

// Does not check that the contact is managing director; GetBoardSignatoryLines does that before
// calling. Of the roles, only the chair shows in the title, so a board member who is managing
// director gets the plain title.
QString ManagingDirectorTitle(const CStyrelseKontakt& contact, Language language)
{
    const bool swedish = language == Language::Swedish;
    if (contact.role == Chairman)
        return swedish ? u"Styrelseordförande, verkställande direktör"_s : u"Chairman of the Board, Managing Director"_s;
    return swedish ? u"Verkställande direktör"_s : u"Managing Director"_s;
}

QString BoardRoleName(BoardRole role, Language language)
{
    // Read casts any stored integer to BoardRole, so the number may lie outside the table. The
    // unsigned cast turns a negative number into a very large one, and the single comparison then
    // catches both ends: 10 gives a caption, 11 and -1 give an empty text.
    const auto number = static_cast<size_t>(role);
    return number < std::size(roleCaptions) ? roleCaptions[number].In(language) : QString();
}

// The one test behind PersonalNumberFault, IsCompleteForCertificate and FindByPersonalNumber; a
// change here alters what all three accept.
bool IsFullPersonalNumber(const CPOrgNo& number)
{
    return number.IsTwelveDigits();
}

QString PersonalNumberFault(const CPOrgNo& number)
{
    const QString text = number.ToText();
    // An empty number counts as no fault here, though IsCompleteForCertificate still refuses it.
    if (number.IsEmpty() || text.isEmpty() || IsFullPersonalNumber(number))
        return {};
    // Must come before the general message, which would otherwise tell the user about a wrong
    // check digit or birth date when the number belongs to an organisation.
    if (number.IsTenDigits() && !number.IsAcceptedAsWritten())
        return QStringLiteral("%1 är ett organisationsnummer. Ange personens personnummer, till exempel 850312-1231.").arg(text);
    return QStringLiteral("Personnumret %1 är inte giltigt: kontrollsiffran eller födelsedatumet stämmer inte. Ange det som ÅÅMMDD-NNNN "
                          "eller ÅÅÅÅMMDD-NNNN.")
        .arg(text);
}

QString CStyrelseKontakt::GetFullName() const
{
    return firstName + u' ' + lastName;
}

// With tasks, the tasks come first in table order and the role last, as in "VD, Styrelseledamot".
// A person with neither gets the placeholder, whereas RoleOnly gives an empty text for no role.
QString CStyrelseKontakt::GetRoleText(RoleText parts, Language language) const
{
    const QString roleName = BoardRoleName(role, language);
    if (parts == RoleText::RoleOnly)
        return roleName;

    QStringList texts;
    for (const Task& task : tasks) {
        if (HasFlag(task.task))
            texts.append(task.caption.In(language));
    }
    if (!roleName.isEmpty())
        texts.append(roleName);
    return texts.isEmpty() ? "<Inget val>" : texts.join(", ");
}

bool CStyrelseKontakt::HasRole(std::initializer_list<BoardRole> roles) const
{
    return std::ranges::find(roles, role) != roles.end();
}

bool CStyrelseKontakt::HasFlag(BoardTask task) const
{
    const auto* found = std::ranges::find(tasks, task, &Task::task);
    // Only the value 1 counts as set; any other stored number reads as not having the task.
    return found != std::end(tasks) && (this->*found->flag).GetValue() == 1;
}

void CStyrelseKontakt::SetFlag(BoardTask task)
{
    StoreFlag(*this, task, 1);
}

void CStyrelseKontakt::ClearFlag(BoardTask task)
{
    StoreFlag(*this, task, 0);
}

// Looks only at the personal details. Whether the role permits signing the certificate is the
// separate question of CanSignCertificate.
bool CStyrelseKontakt::IsCompleteForCertificate() const
{
    return !firstName.isEmpty() && !lastName.isEmpty() && email.contains(u'@') && IsFullPersonalNumber(personalNumber);
}

bool CStyrelseKontakt::CanSignCertificate() const
{
    // The managing director qualifies whatever the role. Otherwise auditors, employee
    // representatives and accounting consultants are left out.
    return HasFlag(BoardTask::ManagingDirector) || HasRole({Chairman, Member, Deputy, Liquidator, DeputyLiquidator});
}

// To be run after the role or the managing director's task has changed. It only takes the task
// away, so going back to a permitted role does not restore it.
void CStyrelseKontakt::ClearCertificateIfNotAllowed()
{
    if (!CanSignCertificate())
        ClearFlag(BoardTask::CertificateSigner);
}

bool CStyrelseKontakt::MaySignAnnualReport() const
{
    // Wider than MustSignAnnualReport: auditors and the deputies may sign without having to. A
    // person with no role may sign only as managing director.
    return HasFlag(BoardTask::ManagingDirector) || !HasRole({None, AccountingConsultant});
}

bool CStyrelseKontakt::MustSignAnnualReport() const
{
    return HasFlag(BoardTask::ManagingDirector) || HasRole({Chairman, Member, EmployeeRepresentative, Liquidator});
}

// The ban is tested first, so it wins whatever was changed. Choosing Deputy ticks nothing and
// leaves the value as it stood; clearing the managing director's task also leaves it, as long as
// the role may sign.
void CStyrelseKontakt::AdjustSigning(Changed changed)
{
    if (!MaySignAnnualReport())
        signsAnnualReport.SetValue(0);
    else if ((changed == Changed::Role && role != Deputy) || (changed == Changed::ManagingDirector && HasFlag(BoardTask::ManagingDirector)))
        signsAnnualReport.SetValue(1);
}

void CStyrelseKontakt::SignByRoleAndTask()
{
    // Starting from 0 matters because AdjustSigning leaves the value alone in some cases. A plain
    // Deputy passes both calls untouched and ends at 0; a Deputy who is managing director is
    // ticked by the second call, and a Chairman by the first.
    signsAnnualReport.SetValue(0);
    AdjustSigning(Changed::Role);
    AdjustSigning(Changed::ManagingDirector);
}

// Narrower than SignByRoleAndTask, which also ticks auditors, liquidators and employee
// representatives. It reads the flag and the role, so Read must have filled both before calling
// it.
void CStyrelseKontakt::SignAsBeforeTheSetting()
{
    signsAnnualReport.SetValue(HasFlag(BoardTask::ManagingDirector) || HasRole({Chairman, Member}) ? 1 : 0);
}

bool CStyrelseKontakt::IsPrincipalAuditorAllowed(const ClosingSettings& closing) const
{
    return closing.IsAuditFirmChosen() && HasRole({AuthorisedAuditor, ApprovedAuditor});
}

void CStyrelseKontakt::Write(CPCacheFile& file) const
{
    file.WriteString16(firstName);
    file.WriteString16(lastName);
    file.WriteString16(personalNumber.ToText());
    file.WriteString16(email);
    file.WriteString16(roleNote);
    // This order is the file layout and differs from that of the tasks table. Read takes the
    // values in the same order, so moving one here would put it in another flag.
    for (const CDInt* flag :
         {&examiner, &managingDirector, &deputyManagingDirector, &financialManager, &signatory, &principalAuditor, &certificateSigner})
        file.WriteInt32(flag->GetValue());
    file.WriteInt32(static_cast<int>(role));
    file.WriteInt32(signsAnnualReport.GetValue());
}

void CStyrelseKontakt::Read(CPCacheFile& file)
{
    const int version = file.GetFormatVersion();
    firstName = file.ReadString16();
    lastName = file.ReadString16();
    personalNumber.SetText(file.ReadString16(), EmptyOrgNo::Allowed);
    email = file.ReadString16();
    roleNote = file.ReadString16();
    examiner.SetValue(file.ReadInt32());
    managingDirector.SetValue(file.ReadInt32());
    // Files older than this version hold no values for these two, so nothing may be read for them;
    // reading anyway would consume the signatory flag and shift everything after it.
    for (CDInt* flag : {&deputyManagingDirector, &financialManager})
        flag->SetValue(version >= firstVersionWithMoreTasks ? file.ReadInt32() : 0);
    for (CDInt* flag : {&signatory, &principalAuditor, &certificateSigner})
        flag->SetValue(file.ReadInt32());
    role = static_cast<BoardRole>(file.ReadInt32());
    if (version >= firstVersionWithSigning)
        signsAnnualReport.SetValue(file.ReadInt32());
    else
        SignAsBeforeTheSetting();
}

// Makes a new contact for each one, since the owning pointers cannot be copied.
CStyrelseKontaktArray::CStyrelseKontaktArray(const CStyrelseKontaktArray& other)
{
    for (const CStyrelseKontakt& contact : other.All())
        Add(contact);
}

CStyrelseKontaktArray& CStyrelseKontaktArray::operator=(const CStyrelseKontaktArray& other)
{
    // The copy is complete before the swap, so assigning a list to itself works and a failed
    // allocation leaves the old contents in place. The former contacts die with the local copy,
    // and pointers to them with them.
    CStyrelseKontaktArray copy(other);
    contacts.swap(copy.contacts);
    return *this;
}

CStyrelseKontakt* CStyrelseKontaktArray::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? contacts[static_cast<size_t>(index)].get() : nullptr;
}

CStyrelseKontakt& CStyrelseKontaktArray::Add(const CStyrelseKontakt& contact)
{
    return *contacts.emplace_back(std::make_unique<CStyrelseKontakt>(contact));
}

bool CStyrelseKontaktArray::RemoveAt(int index)
{
    // GetAt does the range check, which erase needs since it does not check its iterator. Later
    // contacts move down one index but keep their addresses.
    if (!GetAt(index))
        return false;
    contacts.erase(contacts.begin() + index);
    return true;
}

void CStyrelseKontaktArray::RemoveAll()
{
    contacts.clear();
}

CStyrelseKontakt* CStyrelseKontaktArray::FindByRole(BoardRole role) const
{
    return FindNthByRole(role, 1);
}

CStyrelseKontakt* CStyrelseKontaktArray::FindNthByRole(BoardRole role, int n) const
{
    // The role is tested first, so n falls only on a match. With Member, Chairman, Member and n =
    // 2, it goes to 1 at the first, is untouched by the second and reaches 0 at the third. An n of
    // 0 goes straight to -1 and finds no one.
    return FindFirst(contacts, [&](const CStyrelseKontakt& contact) { return contact.role == role && --n == 0; });
}

CStyrelseKontakt* CStyrelseKontaktArray::FindByFlag(BoardTask task) const
{
    return FindFirst(contacts, [task](const CStyrelseKontakt& contact) { return contact.HasFlag(task); });
}

CStyrelseKontakt* CStyrelseKontaktArray::FindCertificateSigner() const
{
    return FindByFlag(BoardTask::CertificateSigner);
}

CStyrelseKontakt* CStyrelseKontaktArray::FindByPersonalNumber(const CPOrgNo& number) const
{
    // Keeps an empty or incomplete number from matching contacts whose number is equally empty.
    if (!IsFullPersonalNumber(number))
        return nullptr;
    return FindFirst(contacts, [&number](const CStyrelseKontakt& contact) { return number.operator==(contact.personalNumber); });
}

QList<SignerLine> CStyrelseKontaktArray::GetBoardSignatoryLines() const
{
    QList<SignerLine> lines;
    for (const CStyrelseKontakt& contact : All()) {
        if (contact.signsAnnualReport.GetValue() != 1)
            continue;
        // Comes before the role test so that a managing director with a board role gets one line
        // with the director's title, not two lines.
        if (contact.HasFlag(BoardTask::ManagingDirector))
            lines.append({contact.firstName, contact.lastName, ManagingDirectorTitle(contact, Language::Swedish),
                          ManagingDirectorTitle(contact, Language::English)});
        else if (contact.HasRole({Chairman, Member, Deputy, EmployeeRepresentative, Liquidator, DeputyLiquidator}))
            lines.append(LineWithRole(contact));
    }
    return lines;
}

QList<SignerLine> CStyrelseKontaktArray::GetAuditorLines(const ClosingSettings& closing) const
{
    QList<SignerLine> lines;
    for (const CStyrelseKontakt& contact : All()) {
        if (contact.signsAnnualReport.GetValue() != 1 || !contact.HasRole({AuthorisedAuditor, ApprovedAuditor, DeputyAuditor}))
            continue;
        lines.append(LineWithRole(contact));
        // The flag may remain stored when no audit firm is chosen; it has no effect then.
        lines.last().principal = closing.IsAuditFirmChosen() && contact.HasFlag(BoardTask::PrincipalAuditor);
    }
    return lines;
}

void CStyrelseKontaktArray::Write(CPCacheFile& file) const
{
    file.WriteInt32(GetCount());
    for (const CStyrelseKontakt& contact : All())
        contact.Write(file);
}

bool CStyrelseKontaktArray::Read(CPCacheFile& file)
{
    // The list is emptied even when the file is too old to hold contacts, so old ones never
    // survive a load. On failure the contacts read so far stay in the list, and the caller must
    // look at the result.
    RemoveAll();
    if (file.GetFormatVersion() >= firstVersionWithCount) {
        // Each contact is added empty and then filled in place, in the order in which Write stored
        // them.
        for (int left = file.ReadCount(smallestContact); left > 0; --left)
            Add({}).Read(file);
    }
    return file.IsOk() && !file.HasReadPastEnd();
}
