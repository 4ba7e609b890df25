// Posts of the balance sheet whose balance lies on the wrong side: an asset in credit or a liability in debit, which the statement
// shows as negative where its template has no post on the other side to take it.
#pragma once

#include "blocks/engine/checks/CheckList.h"

class CBokfData;

// A warning for each such post and year, naming the post and the amount.
void CheckPostsOnTheWrongSide(CCheckList& findings, const CBokfData& data);
