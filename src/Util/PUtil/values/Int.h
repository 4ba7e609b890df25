// Typed 32-bit integers with a state (valid, invalid, empty): CInt, which has a change hook, and CLong, which has none.
#pragma once

#include "Util/PUtil/values/PFormatBaseClass.h"
#include "Util/PUtil/values/PTypeInfo.h"

/// What CInt and CLong share. Copying and assigning never notify.
class IntegerValue : public CPTypeInfo, public CPFormatBaseClass {
public:
    /// 0 when empty or invalid.
    int GetValue() const { return value; }
    ValueState GetState() const { return state; }
    bool IsEmpty() const { return state == ValueState::Empty; }
    /// True for an empty value too.
    bool IsValid() const { return state != ValueState::Invalid; }
    virtual bool HasValue() const { return state == ValueState::Valid; }

    virtual void SetValue(int newValue);
    /// Valid keeps the value; the other states zero it.
    virtual void SetState(ValueState newState);
    virtual void SetInvalid() { SetState(ValueState::Invalid); }
    virtual void SetEmpty() { SetState(ValueState::Empty); }

    /// "#" when invalid, no text when empty.
    QString ToText() const;
    /// Takes an optional '-' and digits. No text gives empty; false means invalid.
    bool SetFromText(QStringView text);

protected:
    IntegerValue(int initialValue, ValueState initialState) : value(initialValue), state(initialState) {}

private:
    int value;
    ValueState state;
};

class CInt : public IntegerValue {
public:
    CInt() : CInt(0) {}
    explicit CInt(int initialValue) : IntegerValue(initialValue, ValueState::Valid) {}
    explicit CInt(ValueState initialState) : IntegerValue(0, initialState) {}

    TypeId GetTypeId() const override { return TypeId::Int; }
    /// Called by every setter.
    virtual void OnChanged() {}
    void SetValue(int newValue) override;
    void SetState(ValueState newState) override;
    /// "%d" and its kin without a size prefix, and "%md" for files.
    QString Format(const FormatSpec& spec) const override;
};

/// A CInt that starts empty.
class CIntE : public CInt {
public:
    CIntE() : CInt(ValueState::Empty) {}
    using CInt::CInt;
};

class CLong : public IntegerValue {
public:
    CLong() : CLong(0) {}
    explicit CLong(int initialValue) : IntegerValue(initialValue, ValueState::Valid) {}

    TypeId GetTypeId() const override { return TypeId::Long; }
    /// "%d", "%ld" and their kin.
    QString Format(const FormatSpec& spec) const override;
};
