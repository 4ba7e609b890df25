#pragma once

// Distribution keys: how the costs on a group of accounts are divided over the four functions of an income statement by function.

#include "Util/PUtil/values/Num.h"
#include "closing/model/AccountNumbers.h"

class CBaseBokfData;
struct SieFileLayout;

class CFordelningsNyckel {
public:
    static constexpr int noIdentifier = -1;

    CFordelningsNyckel() = default;
    explicit CFordelningsNyckel(int identifier) : identifier(identifier) {}
    CFordelningsNyckel(const QString& heading, const QString& interval, int identifier);

    QString heading;
    // In per cent.
    CNum2E goods;
    CNum2E selling;
    CNum2E administration;
    CNum2E other;
    int identifier = noIdentifier;

    // Such as "4000..4999,5010". The accounts always follow the interval.
    const QString& GetInterval() const { return interval; }
    void SetInterval(const QString& text);
    const AccountIntervals& GetAccounts() const { return accounts; }
    bool HasAccount(int number) const { return accounts.Contains(number); }
    void CopyValues(const CFordelningsNyckel& source) { *this = source; }

private:
    QString interval;
    AccountIntervals accounts;
};

class CFordelningsNyckelArray : public QList<CFordelningsNyckel> {
public:
    CFordelningsNyckelArray() { SetDefaults(); }

    void SetDefaults();
    // Answers the index of the copy.
    int Add(const CFordelningsNyckel& key);

    // False when the file cannot be opened; the list then stays as it was.
    // With `unplaced`, the lines (from 1) of the shares that did not read are added to it.
    bool Read(const QString& path, QList<int>* unplaced = nullptr);
    // Only while the closing is open. A failure leaves an old file as it was.
    bool Write(const QString& path, const CBaseBokfData& closing) const;
    // The records of the file, as Read takes them.
    static const SieFileLayout& FileLayout();
};
