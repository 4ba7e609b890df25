// The company's own details as the annual report's cover prints them.
#pragma once

#include "blocks/engine/checks/CheckList.h"

class CBokfData;

// A warning, leading to the basic data, while the organisation number is wrong for the company's form (see OrgNumberFault).
void CheckOrgNumber(CCheckList& findings, const CBokfData& data);
// A warning while an economic association, a foundation or a larger aktiebolag, which must have an auditor, has none among its contacts.
void CheckAssociationAuditor(CCheckList& findings, const CBokfData& data);
