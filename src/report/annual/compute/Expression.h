#pragma once

// Arithmetic over numbers in texts: + - * / and parentheses.

#include "Util/PUtil/values/Num.h"

// Invalid for a text that is no expression, and empty for no text. Division by zero gives 0.
CNum6 EvaluateExpression(QString text);
// The value, grouped and without trailing zeros. A text that is no expression is given back as it is.
QString EvaluateExpressionText(const QString& text);

// Also with a hyphen as the decimal mark.
bool IsNumberText(QStringView text);
