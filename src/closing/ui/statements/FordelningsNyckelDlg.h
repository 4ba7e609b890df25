// The dialog of one distribution key: its heading and its base accounts, which no other key may also hold.
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "report/statements/function/FordData.h"

class CFordelningsNyckelDlg : public CVallkorBaseDialog {
public:
    enum Control { Description = 1487, BaseAccounts = 1691 };

    /// A read-only dialog only shows the key: its OK changes neither it nor, by taking their accounts, the other keys.
    CFordelningsNyckelDlg(CFordData& rows, CFordRad& key, bool readOnly = false, QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    void EndWithOK() override;

    CDString heading;
    CDString interval;

    /// The accounts of the new interval out of the interval of the key with the identifier.
    static void RemoveAccountsFromKey(const QString& newInterval, CFordData& keys, int identifier);

private:
    bool CheckDuplicateAccounts();

    CFordData& rows;
    CFordRad& key;
    const bool readOnly;
};
