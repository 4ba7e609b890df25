// "Skapa konto" and "Ändra konto": an account's number and name, the base account that places it in the statements (with a second one
// for a credit balance), and its two field codes on each side. OK checks the input in a fixed order and writes the account.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/mapping/KontoplanKontoInfo.h"

enum class AccountSide { Debit, Credit };

class CKontoSkapaDlg : public CVallkorBaseDialog {
public:
    enum Control {
        Number = 1820,
        Name = 1821,
        Split = 2083,
        DebitBase = 1961,
        DebitCode1 = 1766,
        DebitCode2 = 1772,
        CreditBase = 2039,
        CreditCode1 = 1767,
        CreditCode2 = 1773,
        AcceptAll = 2738,
    };

    /// Creates an account.
    explicit CKontoSkapaDlg(QWidget* parent = nullptr);
    /// Changes the account, or, with a list of rows, collects the values for the caller and writes nothing.
    explicit CKontoSkapaDlg(const CKontoplanKontoInfo& account, const QList<CKontoplanKontoInfo>* callerRows = nullptr,
                            QWidget* parent = nullptr);

    bool createMode = true;
    /// Makes OK check also when nothing was touched.
    bool changed = false;
    bool showAcceptAll = false;
    /// In the step of a new closing: base accounts outside the statements are not offered a place.
    bool noPlacement = false;
    /// Set from the presets of a create call.
    NewAccountPresets presets;

    /// What the fields hold.
    QString GetNumberText() const;
    QString GetName() const;
    /// The base account's digits, when it is one of the base chart; else empty.
    QString GetBaseAccountText(AccountSide side) const;
    FieldCodes GetFieldCodes(AccountSide side) const;
    bool IsSplit() const;

    void EndWithOK() override;
    void OnAcceptAll();
    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void FillBaseAccounts(int id);
    void FillFieldCodes(int id, FieldCodeKind kind, int code);
    void SelectBaseAccount(int id, int number);
    void CopyFieldCodesFromBaseAccount(AccountSide side);
    void ShowPlacement();
    /// The digits that the base-account field holds when the base chart does not have them; else empty.
    QString UnknownBaseAccount(AccountSide side) const;
    void ProposeMapping();
    bool NumberExists(int number) const;
    /// A base account that no statement row takes is put under a heading that the user chooses; false when the user will not.
    bool PlaceUncoveredBaseAccounts();
    bool PassesChecks();
    bool PlaceBaseAccounts();
    void Store();
    void AnnounceChange();
    bool Refuse(QStringView message, int focus);
    bool AskToContinue(QStringView question, int focus);

    std::optional<CKontoplanKontoInfo> original;
    const QList<CKontoplanKontoInfo>* callerRows = nullptr;
    QString lastWarnedNumber;
    bool proposed = false;
    // The account has been written: the number that leaves the keyboard as the dialog closes is the new account's own.
    bool stored = false;
};

/// Below 1000 asks whether the short number is meant; such an account stands in neither statement.
bool ConfirmShortAccountNumber(int number);

/// Whether an account of the balance sheet has a base account of it, and one of the income statement one of that.
bool IsMappingConsistent(int number, int baseAccount);

/// The dialog behind the books' create and change calls.
class AccountDialogLink : public IAccountDialog {
public:
    NewAccountAnswer Create(const NewAccountPresets& presets) override;
    bool Change(int number) override;
};
