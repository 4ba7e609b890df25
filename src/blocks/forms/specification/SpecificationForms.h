#pragma once

// The ledger specification, block 000: the main appendix of one or more statement rows.

void RegisterSpecificationForms();
