/*
 * Evaluates arithmetic in a text with a stack of operands and a stack of operators. Evaluator
 * reads operands and operators by turns from the front of the text, and applies a waiting operator
 * once the next one binds no tighter. A group in parentheses is handed to a new Evaluator one
 * level deeper. An invalid operand makes the results it enters invalid, which
 * EvaluateExpressionText uses to tell plain text from arithmetic.
 */
#include "report/annual/compute/Expression.h"

#include <optional>
#include <vector>

namespace {

// ReadOperator casts a sign's index in operatorSigns to this type, so the two must keep the same
// order.
enum class Operator { Add, Subtract, Multiply, Divide };
constexpr QStringView operatorSigns = u"+-*/";
// Groups are evaluated by recursion, so this bounds the stack: 100 groups inside each other are
// evaluated, and a 101st makes the value invalid.
constexpr int deepestNesting = 100;

CNum6 Apply(Operator operation, const CNum6& left, const CNum6& right)
{
    // Tested before the zero divisor, so that an invalid amount divided by 0 stays invalid instead
    // of becoming 0.
    if (left.IsInvalid() || right.IsInvalid())
        return CNum6::Invalid();
    switch (operation) {
    case Operator::Add: return left + right;
    case Operator::Subtract: return left - right;
    case Operator::Multiply: return CNum6Product(left, right);
    case Operator::Divide: break;
    }
    return right.IsZero() ? CNum6(0) : CNum6Quotient(left, right);
}

class Evaluator {
public:
    Evaluator(QStringView text, int nesting) : rest(text), depth(nesting) {}

    // There is one operand more than there are operators whenever ReadOperator is called. In
    // "2+3*4-1" the "*" leaves "+" waiting, the "-" reduces 3*4 to 12 and then 2+12 to 14, and the
    // last reduction gives 13.
    CNum6 Run()
    {
        operands.push_back(ReadOperand());
        while (const std::optional<Operator> next = ReadOperator()) {
            ReduceDownTo(*next);
            operators.push_back(*next);
            operands.push_back(ReadOperand());
        }
        // Add has the lowest rank, so this applies everything that still waits and leaves a single
        // operand.
        ReduceDownTo(Operator::Add);
        return operands.back();
    }

private:
    std::optional<Operator> ReadOperator()
    {
        const qsizetype index = rest.isEmpty() ? -1 : operatorSigns.indexOf(rest.front());
        if (index < 0)
            return {};
        rest = rest.mid(1);
        return Operator(index);
    }

    CNum6 ReadOperand()
    {
        // Hyphens here are signs, as the operator before the operand is already consumed: in
        // "3--2" the first subtracts, the second negates, and the value is 5.
        bool negated = false;
        for (; rest.startsWith(u'-'); rest = rest.mid(1))
            negated = !negated;
        const auto end = std::ranges::find_if(rest, [](QChar next) { return next == u'(' || operatorSigns.contains(next); });
        const QStringView digits(rest.begin(), end);
        rest = rest.mid(digits.size());
        const CNum6 value = rest.startsWith(u'(') ? ReadGroup() : CNum6::FromText(digits);
        return negated ? CNum6NegatedKeepEmpty(value) : value;
    }

    // An empty group, and one that is never closed, is 0.
    CNum6 ReadGroup()
    {
        int open = 0;
        for (qsizetype index = 0; index < rest.size(); ++index) {
            // The count is back at 0 at the parenthesis that matches the first: "(1+(2))*3" gives
            // the group "1+(2)" and leaves "*3".
            open += (rest[index] == u'(') - (rest[index] == u')');
            if (open > 0)
                continue;
            const QStringView inner = rest.mid(1, index - 1);
            rest = rest.mid(index + 1);
            if (depth >= deepestNesting)
                return CNum6::Invalid();
            return inner.isEmpty() ? CNum6(0) : Evaluator(inner, depth + 1).Run();
        }
        rest = {};
        return 0;
    }

    // Multiplication and division bind more tightly than addition and subtraction; within a rank, from the left.
    static int Rank(Operator operation) { return operation == Operator::Multiply || operation == Operator::Divide ? 1 : 0; }

    void ReduceDownTo(Operator next)
    {
        // Equal ranks must reduce too: with ">" instead of ">=", 8-3-2 would give 7 and not 3.
        for (; !operators.empty() && Rank(operators.back()) >= Rank(next); operators.pop_back()) {
            const CNum6 right = operands.back();
            operands.pop_back();
            operands.back() = Apply(operators.back(), operands.back(), right);
        }
    }

    QStringView rest;
    int depth;
    std::vector<CNum6> operands;
    std::vector<Operator> operators;
};

} // namespace

CNum6 EvaluateExpression(QString text)
{
    // Blanks go first, so that "1 234" is one number. The evaluator only holds views into this
    // copy, which lives until the call returns.
    return Evaluator(text.remove(u' '), 0).Run();
}

QString EvaluateExpressionText(const QString& text)
{
    const CNum6 value = EvaluateExpression(text);
    return value.IsInvalid() ? text : value.ToText(NumberMode::GroupedTrimmed);
}

bool IsNumberText(QStringView text)
{
    // The second attempt accepts "12-50", which EvaluateExpression would take as a subtraction.
    return !text.isEmpty() && (CNum6().Parse(text) || CNum6().Parse(text, u'-'));
}
