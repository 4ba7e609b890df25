#pragma once

// The interval texts of account terms and of statement rows. They look alike, but each has its own rule for what ends the list.

#include "closing/model/AccountNumbers.h"

// Account terms: numbers of four to six digits, as in "8800, 8870..8892".

// On success these take what they have read off the cursor.
bool ParseAccountNumber(QStringView& cursor, int& number);
bool ParseAccountInterval(QStringView& cursor, AccountInterval& interval);

struct TermIntervals {
    QList<AccountInterval> intervals;
    bool complete = false; // nothing else followed them
};

TermIntervals ParseTermIntervals(QStringView text);
bool IsAccountInIntervals(int account, QStringView text);

// Statement rows: items of exactly four or ten characters, as in "1510..1519,1930". Another item ends the list.

QList<AccountInterval> ParseRowIntervals(QStringView text);
bool IsAccountInIntervalText(QStringView text, int account);
QString RemoveAccountFromIntervalText(const QString& text, int account);
// Every account of the items of `taken` out of `text`.
QString RemoveAccountsFromIntervalText(const QString& text, const QString& taken);
QString AddAccountToIntervalText(const QString& text, int account);
QString ReplaceDashWithDots(const QString& text);
