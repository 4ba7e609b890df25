#pragma once

// How an appendix stores the values that it keeps beside its cells: as texts, and as raw bytes in the oldest files.
// The readers take the version from the file, and a failure shows in the file's state.

class CNum;
class CPCacheFile;
class CPDate;
class IntegerValue;

void WriteNumberField(CPCacheFile& file, const IntegerValue& number);
void ReadNumberField(CPCacheFile& file, IntegerValue& number);

void WriteDateField(CPCacheFile& file, const CPDate& date);
void ReadDateField(CPCacheFile& file, CPDate& date);

void WriteAmountField(CPCacheFile& file, const CNum& amount);
void ReadAmountField(CPCacheFile& file, CNum& amount);
// The text form, whatever the version.
void WriteAmountText(CPCacheFile& file, const CNum& amount);
void ReadAmountText(CPCacheFile& file, CNum& amount);

void WriteBoolField(CPCacheFile& file, bool flag);
void ReadBoolField(CPCacheFile& file, bool& flag);
