#pragma once

// Upkeep of the open closing that conversions and a few pages ask for: field codes again from the mapping table, the appendix tree
// linked again to the balance sheet by name, the share-count wording brought up to date everywhere, and the side files of the
// distribution keys and the statements written or read on their own.

#include <functional>

class CBokfData;

// Every account's field codes, for debit and credit balances, as the mapping table gives them for its base accounts.
void RefreshAccountFieldCodes(CBokfData& data);

// Each appendix is linked to the balance-sheet row of its name ("Aktiekapital (...)" to "Aktiekapital"), and its block rebinds. A name
// that two rows share links to neither.
void RelinkAppendixTreeToStatementRows(CBokfData& data);

// Replaces the statement templates, and each appendix that was linked to rows is linked to the rows of the same texts in the new ones
// (of two rows of one text, to the same of the two); its block rebinds. A text that the new templates lack leaves the link out.
void RelinkAppendicesToRows(CBokfData& data, const std::function<void()>& replaceTemplates);

// The last share-count wording, or "xx aktier", becomes the present one in the titles of the appendices and the balance-sheet rows;
// the closing remembers the wording, empty when no text held one.
void UpdateShareCountTexts(CBokfData& data);

// "fn.bin", "Br.bin" and "Rr.bin" of the closing's bin folder. A failure leaves the old file, or the keys, as they were.
bool SaveDistributionKeys(const CBokfData& data);
bool LoadDistributionKeys(CBokfData& data);
// The income statement only after the balance sheet was written; true when both were.
bool SaveStatementFiles(const CBokfData& data);
