// The arithmetic of the desk calculator: four functions worked from left to right, and a memory that lasts for the whole run.
#pragma once

#include <QString>

class Calculator {
public:
    enum class Operator { None, Equals, Divide, Multiply, Subtract, Add };

    QString display;

    /// Begins a new number unless one is being typed. False when the character does not belong in the display.
    bool Accept(QChar character);
    /// The user goes on with the number that is shown.
    void Edit() { entry = Entry::Typing; }
    /// Completes the pending operation.
    void Apply(Operator next);
    bool HasPendingOperation() const { return pending != Operator::None && pending != Operator::Equals; }
    void Clear();
    void ChangeSign();
    void Percent();

    static bool HasMemory();
    static void ClearMemory();
    void RecallMemory();
    void AddToMemory();

private:
    enum class Entry { Typing, NewNumber, Stored, Recalled };

    double Complete(double operand) const;

    double accumulator = 0;
    Operator pending = Operator::None;
    Entry entry = Entry::NewNumber;
};
