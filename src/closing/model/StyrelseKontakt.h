#pragma once

// The people who sign or examine the closing: board members, the managing director, auditors and liquidators.

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DOrgNo.h"
#include "Util/PUtil/values/DString.h"
#include "closing/model/ClosingKinds.h"

#include <memory>
#include <ranges>
#include <vector>

class CPCacheFile;
struct ClosingSettings;

// The numbers are stored in the closing.
enum class BoardRole {
    None = 0,
    Chairman = 1,
    Member = 2,
    Deputy = 3,
    EmployeeRepresentative = 4,
    AuthorisedAuditor = 5,
    ApprovedAuditor = 6,
    DeputyAuditor = 7,
    AccountingConsultant = 8,
    Liquidator = 9,
    DeputyLiquidator = 10
};

// The tasks that a person may have beside the role.
enum class BoardTask {
    ManagingDirector = 9,
    Signatory = 10,
    DeputyManagingDirector = 11,
    FinancialManager = 12,
    PrincipalAuditor = 13,
    CertificateSigner = 14,
    Examiner = 15
};

// Empty for no role.
QString BoardRoleName(BoardRole role, Language language);

// A valid personal identity number with its century.
bool IsFullPersonalNumber(const CPOrgNo& number);
// What is wrong with a contact's number as a person's number: one that fails its checks, or an organisation's; empty when it is right
// or empty.
QString PersonalNumberFault(const CPOrgNo& number);

struct CStyrelseKontakt {
    enum class RoleText { WithTasks, RoleOnly };
    enum class Changed { Role, ManagingDirector, Other };

    CDString firstName;
    CDString lastName;
    CDOrgNo personalNumber;
    CDString email;
    CDString roleNote;
    CDInt examiner;
    CDInt managingDirector;
    CDInt deputyManagingDirector;
    CDInt financialManager;
    CDInt signatory;
    CDInt principalAuditor;
    CDInt certificateSigner;
    CDInt signsAnnualReport;
    BoardRole role = BoardRole::None;

    QString GetFullName() const;
    QString GetRoleText(RoleText parts, Language language) const;
    bool HasRole(std::initializer_list<BoardRole> roles) const;
    bool HasFlag(BoardTask task) const;
    void SetFlag(BoardTask task);
    void ClearFlag(BoardTask task);

    // The certificate of approval of an annual report that is submitted digitally.
    bool IsCompleteForCertificate() const;
    bool CanSignCertificate() const;
    void ClearCertificateIfNotAllowed();

    // Whether the person may sign the report at all, and whether the law asks the signature of the board members and the managing
    // director.
    bool MaySignAnnualReport() const;
    bool MustSignAnnualReport() const;
    // Choosing a role that signs, or the managing director's task, ticks signsAnnualReport, and a person who may not sign has it
    // cleared; any other change keeps what the user chose.
    void AdjustSigning(Changed changed);
    // Where no one chose: those who sign by their role and task, as when the role and the task were chosen in turn.
    void SignByRoleAndTask();
    // A closing saved before the setting was stored: the managing director, the chairman and the members sign.
    void SignAsBeforeTheSetting();
    bool IsPrincipalAuditorAllowed(const ClosingSettings& closing) const;

    void Write(CPCacheFile& file) const;
    void Read(CPCacheFile& file);
};

// How a managing director signs: with the chair of the board too when the director holds it, both roles in one title.
QString ManagingDirectorTitle(const CStyrelseKontakt& contact, Language language);

// What is printed at a signature line.
struct SignerLine {
    QString firstName;
    QString surname;
    QString swedishTitle;
    QString englishTitle;
    bool principal = false;
};

// The contacts in the order of entry. A copy is deep; a contact stays in its place in memory until it is removed.
class CStyrelseKontaktArray {
public:
    CStyrelseKontaktArray() = default;
    CStyrelseKontaktArray(const CStyrelseKontaktArray& other);
    CStyrelseKontaktArray& operator=(const CStyrelseKontaktArray& other);

    auto All()
    {
        return contacts | std::views::transform([](const auto& contact) -> CStyrelseKontakt& { return *contact; });
    }
    auto All() const
    {
        return contacts | std::views::transform([](const auto& contact) -> const CStyrelseKontakt& { return *contact; });
    }
    int GetCount() const { return static_cast<int>(contacts.size()); }
    // Null outside the list.
    CStyrelseKontakt* GetAt(int index) const;
    CStyrelseKontakt& Add(const CStyrelseKontakt& contact);
    bool RemoveAt(int index);
    void RemoveAll();

    // Each answers the first that fits, or null.
    CStyrelseKontakt* FindByRole(BoardRole role) const;
    // Counts from 1.
    CStyrelseKontakt* FindNthByRole(BoardRole role, int n) const;
    CStyrelseKontakt* FindByFlag(BoardTask task) const;
    CStyrelseKontakt* FindCertificateSigner() const;
    // Only a full personal number finds anyone.
    CStyrelseKontakt* FindByPersonalNumber(const CPOrgNo& number) const;

    QList<SignerLine> GetBoardSignatoryLines() const;
    QList<SignerLine> GetAuditorLines(const ClosingSettings& closing) const;

    void Write(CPCacheFile& file) const;
    // False when the list is cut or damaged.
    bool Read(CPCacheFile& file);

private:
    std::vector<std::unique_ptr<CStyrelseKontakt>> contacts;
};
