// The root that tells which kind of value an object is, and the states that numbers and integers share.
#pragma once

/// The numbers are stored in files. A number's id is Num0 plus its decimals.
enum class TypeId {
    Text = 1,
    Int = 2,
    Long = 4,
    Date = 6,
    Time = 7,
    Num0 = 8,
    Num1 = 9,
    Num2 = 10,
    Num3 = 11,
    Num4 = 12,
    Num5 = 13,
    Num6 = 14,
    Bool = 15,
    OrgNo = 16,
    DateTime = 18,
};

/// The width in characters that a typed value's text needs; -1 for a type without one.
int GetDefaultTextWidth(TypeId type);

/// A value that is not valid holds 0. Invalid shows as "#", empty as a blank field.
enum class ValueState { Valid = 0, Invalid = 1, Empty = 2 };

class CPTypeInfo {
public:
    virtual ~CPTypeInfo() = default;
    virtual bool QueryFlag() const { return false; }
    virtual TypeId GetTypeId() const = 0;
};
