// The standard printf conversions of one plain number, in the C locale. Formats can come from files, so anything but flags, a width
// and a precision of moderate size gives "###" and never reaches the formatter.
#pragma once

#include "Util/PUtil/values/PFormatBaseClass.h"

bool IsIntegerConversion(char conversion);

/// An unsigned conversion prints the value's lowest bits, as many as are given.
QString PrintInteger(const FormatSpec& spec, qint64 value, int bits = 32);
QString PrintDouble(const FormatSpec& spec, double value);
