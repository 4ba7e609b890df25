#pragma once

// The appendices' own checks, in the order of the appendix tree.

#include "blocks/engine/checks/CheckList.h"

class CBokfData;

// Each node that stands for a block of a kind that the program has lets that block check itself.
void CheckEachAppendix(CCheckList& findings, CBokfData& data);
