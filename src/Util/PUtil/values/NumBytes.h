#pragma once

// Amounts read straight from the bytes of a file, which may hold millions of them.

#include "Util/PUtil/values/Num.h"

#include <string_view>

// What CNum2::FromText(text, decimalChar, noSeparator) gives for the text that the bytes are in an 8-bit code page, whose digits,
// sign and decimal characters are ASCII's, without making that text.
CNum2 Num2FromBytes(std::string_view text, char decimalChar);
