#pragma once

// The checks of the appendices as a whole: each appendix's own check in the order of the tree, statement rows without a main
// appendix, appendices of which there should be one, and those that the check cannot look into.

#include "blocks/engine/checks/CheckList.h"

#include <QHash>

class CBlkData2;
class CBokfData;

// Each node that stands for a block of a kind that the program has lets that block check itself.
void CheckEachAppendix(CCheckList& findings, CBokfData& data);

bool CheckBalanceRowsWithoutMainAppendix(CCheckList& findings, const CBokfData& data);
// Only when the tree has its group of income-statement appendices.
bool CheckIncomeRowsWithoutMainAppendix(CCheckList& findings, const CBokfData& data);
bool CheckSingleTaxDebtAppendix(CCheckList& findings, const CBokfData& data);
// The unused deficit of earlier years is one amount on the appendices 015, 060 and 074.
bool CheckUnusedDeficitConsistency(CCheckList& findings, const CBokfData& data);
bool CheckSinglePayrollTaxAppendix(CCheckList& findings, const CBokfData& data);
// Under K2 main appendices may share a row.
// One main appendix's rows: a row that an appendix before it took is reported, a new one is recorded for it.
void CheckMainAppendixRows(CCheckList& findings, QHash<int, const CBlkData2*>& byRow, const CBokfData& data, const CBlkData2& block);
bool CheckMainAppendixSharedRows(CCheckList& findings, const CBokfData& data);
bool CheckAppendicesOutsideCheck(CCheckList& findings, const CBokfData& data);
