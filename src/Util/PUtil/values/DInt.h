// An integer that a control can show and edit.
#pragma once

#include "Util/PUtil/values/DataBound.h"
#include "Util/PUtil/values/Int.h"

// Joins an integer to a control through DataBound: TakeText and TakeInt receive what the control
// delivers, GetText and GetInt hand the value back, and OnChanged redisplays it unless the change
// came from the control.
class CDInt : public CInt, public DataBound {
public:
    CDInt() = default;
    CDInt(const CInt& other) : CInt(other) {}
    CDInt(const CDInt&) = default;
    using CInt::CInt;
    CDInt& operator=(const CInt& other);
    CDInt& operator=(const CDInt& other) { return *this = static_cast<const CInt&>(other); }
    CDInt& operator=(int newValue);

    // Redisplays even during input from the control.
    void SetValue(int newValue) override;
    using CInt::IsValid;

    TypeId GetTypeId() const override { return TypeId::Int; }
    void OnChanged() override { RedisplayUnlessFromControl(); }
    QString GetText() const override { return ToText(); }
    int GetInt() const override { return GetValue(); }
    QString GetInvalidValueText() const override;
    CDInt* AsCDInt() override { return this; }

private:
    void TakeText(QStringView text) override;
    // Calls the base version by name, since the SetValue above would redisplay even during input
    // from the control.
    void TakeInt(int newValue) override { CInt::SetValue(newValue); }
    bool IsAcceptable() const override { return CInt::IsValid(); }
};
