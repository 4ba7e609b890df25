/*
 * Works on the text in the display: Apply parses it, completes the pending operation and writes
 * the result back. The entry state tells whether the next character starts a new number and
 * whether the display counts as an operand. The memory is shared by all calculators, and Clear
 * leaves it alone.
 */
#include "app/base/tools/Calculator.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr QChar decimalComma = u',';
constexpr int significantDigits = 14;
constexpr int longestNumber = 40;
double memory = 0;

// Beeps when the text is no number.
std::optional<double> ParseNumber(const QString& text)
{
    bool isNumber = false;
    const double value = text.left(longestNumber).replace(decimalComma, u'.').toDouble(&isNumber);
    if (isNumber)
        return value;
    Beep();
    return std::nullopt;
}

QString FormatNumber(double value)
{
    // Adding 0 turns a negative zero into a plain one.
    return std::isfinite(value) ? QString::number(value + 0.0, 'g', significantDigits).replace(u'.', decimalComma) : "#";
}

} // namespace

// Only judges the character and prepares the display; adding it is left to the caller.
bool Calculator::Accept(QChar character)
{
    if (entry != Entry::Typing)
        display.clear();
    if (character == decimalComma && display.contains(decimalComma))
        return false;
    if ((!IsAsciiDigit(character) && character != decimalComma) || (character == u'0' && display == "0")) {
        Beep();
        return false;
    }
    entry = Entry::Typing;
    return true;
}

double Calculator::Complete(double operand) const
{
    switch (pending) {
    case Operator::Divide: return operand == 0 ? std::numeric_limits<double>::infinity() : accumulator / operand;
    case Operator::Multiply: return accumulator * operand;
    case Operator::Subtract: return accumulator - operand;
    case Operator::Add: return accumulator + operand;
    // With nothing pending, or after Equals, the operand is itself the result.
    default: return operand;
    }
}

// For 2 + 3 * 4 the second operator completes 2 + 3 = 5, and Equals then gives 5 * 4 = 20. An
// operator pressed right after another only replaces the pending one.
void Calculator::Apply(Operator next)
{
    if (entry == Entry::Typing || entry == Entry::Recalled)
        if (const std::optional<double> operand = ParseNumber(display))
            display = FormatNumber(Complete(*operand));
    accumulator = ParseNumber(display).value_or(0);
    pending = next;
    entry = Entry::NewNumber;
}

void Calculator::Clear()
{
    *this = {};
}

void Calculator::ChangeSign()
{
    if (display.isEmpty())
        Beep();
    else if (display.startsWith(u'-'))
        display.remove(0, 1);
    else
        display.prepend(u'-');
    entry = Entry::Typing;
}

void Calculator::Percent()
{
    // Divides by 100 whatever is pending: 5 becomes 0,05.
    if (const std::optional<double> value = ParseNumber(display))
        display = FormatNumber(*value / 100);
    entry = Entry::Typing;
}

bool Calculator::HasMemory()
{
    return memory != 0;
}

void Calculator::ClearMemory()
{
    memory = 0;
}

void Calculator::RecallMemory()
{
    display = FormatNumber(memory);
    // Unlike a typed number, the next digit replaces it, yet Apply still takes it as an operand.
    entry = Entry::Recalled;
}

void Calculator::AddToMemory()
{
    memory += ParseNumber(display).value_or(0);
    entry = Entry::Stored;
}
