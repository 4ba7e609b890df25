// How the account pages show amounts and account numbers.
#pragma once

#include "Util/PUtil/values/NumFwd.h"

#include <QString>

class CNum;

/// "#" for an invalid amount, nothing for an empty one, else grouped digits with a decimal comma.
QString AmountText(const CNum& amount);
