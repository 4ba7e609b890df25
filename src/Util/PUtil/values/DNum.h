// Numbers that a control can show and edit: CDNum2 for amounts, CDNum6 for rates.
#pragma once

#include "Util/PUtil/values/DataBound.h"
#include "Util/PUtil/values/Num.h"

// Joins fixed-decimal numbers to controls through DataBound: input arrives by TakeText or TakeInt,
// and GetText shows the number in the chosen text mode. BoundNum holds the shared behaviour, and
// the two classes below fix the decimals and answer with their own type.
QString InvalidNumberText();

template <int Decimals>
class BoundNum : public FixedNum<Decimals>, public DataBound {
public:
    BoundNum() = default;
    BoundNum(const CNum& other) : FixedNum<Decimals>(other) {}
    BoundNum(const BoundNum&) = default;
    using FixedNum<Decimals>::operator=;
    BoundNum& operator=(const BoundNum& other)
    {
        // Assigns the number alone, so the target keeps its own text mode; the copy constructor
        // takes the source's mode along.
        CNum::operator=(other);
        return *this;
    }

    // Takes effect the next time the control shows the value.
    void SetTextMode(NumberMode mode) { textMode = mode; }

    TypeId GetTypeId() const override { return CNum::GetTypeId(); }
    void OnChanged() override { RedisplayUnlessFromControl(); }
    QString GetText() const override { return this->ToText(textMode); }
    int GetInt() const override { return this->ToInt(); }
    QString GetInvalidValueText() const override { return InvalidNumberText(); }

private:
    void TakeText(QStringView text) override { this->Parse(text); }
    void TakeInt(int wholeUnits) override { CNum::operator=(wholeUnits); }
    // Text that leaves the number invalid after Parse is not acceptable.
    bool IsAcceptable() const override { return !this->IsInvalid(); }

    NumberMode textMode = NumberMode::Grouped;
};

class CDNum2 : public BoundNum<2> {
public:
    using BoundNum::BoundNum;
    using BoundNum::operator=;
    CDNum2* AsCDNum2() override { return this; }
};

class CDNum6 : public BoundNum<6> {
public:
    using BoundNum::BoundNum;
    using BoundNum::operator=;
    CDNum6* AsCDNum6() override { return this; }
};
