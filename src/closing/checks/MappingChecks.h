#pragma once

// The checks of the chart's mapping to base accounts and of the statement templates' rows. They add findings and change nothing.

#include "blocks/engine/checks/CheckList.h"

#include <QHash>

class CBokfData;
class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

// Accounts mapped to a base account of the other class, and accounts with a balance and no known base account.
bool CheckWronglyMappedAccounts(CCheckList& findings, CBokfData& data);
bool CheckAccountsNotMappedToBaseAccount(CCheckList& findings, CBokfData& data);
// Balance accounts whose opening balance, last year's closing one, is not the opening balance that the bookkeeping's file gave.
bool CheckOpeningBalancesAgainstFile(CCheckList& findings, const CBokfData& data);
// Outside 1000-8999 anything goes; otherwise both lie among the balance accounts, or both among the result accounts.
bool IsBaseAccountInSameClass(int account, int baseAccount);

// An account on two rows with the same balance condition, also one in each template.
void CheckAccountsTwiceInTemplates(CCheckList& findings, const CBokfData& data, bool balanceSheet, bool incomeStatement);
bool CheckAccountTwiceInTemplate(CCheckList& findings, const CBrRrTreeNodePtrList& tree, QHash<QString, const CBrRrMallNodeInfo*>& seen);
bool CheckAccountsMissingFromTemplate(CCheckList& findings, const CBokfData& data);
// Headings that hold both account rows and sub-headings.
bool CheckRowsWithAccountsOnDifferentLevels(bool balanceSheet, CCheckList& findings, const CBokfData& data);
bool CheckRowAccountLevels(bool balanceSheet, const CBrRrMallNodeInfo& heading, const CBrRrTreeNodePtrList& tree, CCheckList& findings);
bool CheckHeadingAccountIntervals(bool balanceSheet, CCheckList& findings, const CBokfData& data);
// Rows without their English or their Swedish text, when the report is made in English too.
bool CheckTemplateTranslations(CCheckList& findings, const CBrRrTreeNodePtrList& tree, bool balanceSheet, const CBokfData& data);

// "1010..1079,1085,1090..1099". The short message is a finding's, the other a dialog's. The message is empty for a valid text.
enum class IntervalMessage { Short, Dialog };
bool ValidateAccountInterval(IntervalMessage form, const QString& text, QString& message);
