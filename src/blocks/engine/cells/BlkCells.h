#pragma once

// The typed cells of a block. A cell redraws itself when its value or state changes; it never recalculates or marks anything modified.
// Cells cannot be copied: assigning one to another takes the value alone.

#include "Util/PUtil/values/Int.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"
#include "blocks/engine/cells/CellSpec.h"

#include <algorithm>
#include <memory>

// Whoever shows the cells.
class ICellOwner {
public:
    virtual ~ICellOwner() = default;
    virtual void RedrawCell(CellId id) = 0;
};

// What every cell has besides its value.
class CBlkCell {
public:
    // One cell, whatever the count of rows.
    static std::unique_ptr<CBlkCell> Create(const CellSpec& spec, ICellOwner* owner);
    // The same in the place given, which has room for a cell of any type (cellSize, cellAlignment).
    static CBlkCell* CreateAt(void* place, const CellSpec& spec, ICellOwner* owner);
    virtual ~CBlkCell() = default;
    CBlkCell(const CBlkCell&) = delete;
    CBlkCell& operator=(const CBlkCell&) = delete;

    const CellSpec& GetSpec() const { return spec; }
    CellId GetId() const { return spec.id; }
    TypeId GetType() const { return spec.type; }
    CellId GetDependent() const { return spec.dependent; }
    CellState GetCellState() const { return spec.state; }
    void SetCellState(CellState state);
    // The most characters that an edit field takes.
    int GetEditWidth() const;

    // As the page shows it: grouped numbers, "J" or "N" for a check box.
    virtual QString GetDisplayText() const = 0;
    // False when the text is no value of the cell's type.
    virtual bool SetDisplayText(const QString& text) = 0;
    // Empty, or not checked.
    virtual void Clear() = 0;
    // Value and state of a cell of the same class.
    virtual void CopyValue(const CBlkCell& source) = 0;
    void Redraw() const;

protected:
    CBlkCell(const CellSpec& cellSpec, ICellOwner* cellOwner) : spec(cellSpec), owner(cellOwner) {}

private:
    CellSpec spec;
    ICellOwner* owner;
};

class CBlkString final : public CBlkCell {
public:
    // What a cell record has room for.
    static constexpr int maxLength = 4991;

    CBlkString(const CellSpec& cellSpec, ICellOwner* cellOwner) : CBlkCell(cellSpec, cellOwner) {}
    CBlkString& operator=(const QString& newText);
    CBlkString& operator=(QStringView newText) { return *this = newText.toString(); }
    CBlkString& operator=(const CBlkString& other) { return *this = other.text; }
    operator const QString&() const { return text; }

    const QString& GetText() const { return text; }
    void SetText(const QString& newText) { *this = newText; }
    bool IsEmpty() const { return text.isEmpty(); }

    QString GetDisplayText() const override { return text; }
    // Refuses a text that the closing cannot store.
    bool SetDisplayText(const QString& newText) override;
    void Clear() override { *this = QString(); }
    void CopyValue(const CBlkCell& source) override;

private:
    QString text;
};

// A number cell of any decimals. It parses, shows and multiplies by its own decimals, but a sum or difference of cells is a CNum2:
// where that is to be a factor or a text with other decimals, name its type, as in CNum4(Num(a) + Num(b)).
class CBlkNum final : public CNum2, public CBlkCell {
public:
    CBlkNum(const CellSpec& cellSpec, ICellOwner* cellOwner);
    CBlkNum& operator=(const CNum& other);
    CBlkNum& operator=(const CBlkNum& other) { return *this = static_cast<const CNum&>(other); }
    CBlkNum& operator=(int wholeUnits) { return *this = CNum(wholeUnits); }
    // Rounded to the decimals of the cell.
    void SetFromDouble(double x);
    void SetTruncatedToCents(double x);
    // Keeps the state of the source.
    void AssignRoundedToWhole(const CNum& source) { *this = CNum0Rounded(source); }
    void AssignRoundedToCents(const CNum& source) { *this = CNum2Rounded(source); }

    int GetDecimals() const override;
    void OnChanged() override { Redraw(); }

    QString GetDisplayText() const override;
    bool SetDisplayText(const QString& text) override { return Parse(text); }
    void Clear() override { SetEmpty(); }
    void CopyValue(const CBlkCell& source) override;
};

// An integer cell, of which the closing keeps 16 bits, or a long one, such as an account number.
class CBlkInt final : public CInt, public CBlkCell {
public:
    CBlkInt(const CellSpec& cellSpec, ICellOwner* cellOwner);
    CBlkInt& operator=(int newValue);
    CBlkInt& operator=(const CBlkInt& other);
    // Empty stays empty; invalid becomes 0.
    void AssignFrom(const IntegerValue& other);

    void OnChanged() override { Redraw(); }

    QString GetDisplayText() const override { return ToText(); }
    bool SetDisplayText(const QString& text) override { return SetFromText(text); }
    void Clear() override { SetEmpty(); }
    void CopyValue(const CBlkCell& source) override;
};
using CBlkLong = CBlkInt;

class CBlkDate final : public CPDate, public CBlkCell {
public:
    CBlkDate(const CellSpec& cellSpec, ICellOwner* cellOwner) : CPDate(State::NoDate), CBlkCell(cellSpec, cellOwner) {}
    CBlkDate& operator=(const CPDate& date);
    CBlkDate& operator=(const CBlkDate& other) { return *this = static_cast<const CPDate&>(other); }

    void OnChanged() override { Redraw(); }

    QString GetDisplayText() const override;
    bool SetDisplayText(const QString& text) override;
    void Clear() override { *this = Unset(); }
    void CopyValue(const CBlkCell& source) override;
};

class CBlkBool final : public CBlkCell {
public:
    CBlkBool(const CellSpec& cellSpec, ICellOwner* cellOwner) : CBlkCell(cellSpec, cellOwner), checked(cellSpec.startsSet) {}
    CBlkBool& operator=(bool on);
    CBlkBool& operator=(const CBlkBool& other) { return *this = other.checked; }
    operator bool() const { return checked; }

    bool GetValue() const { return checked; }
    void SetValue(bool on) { *this = on; }

    QString GetDisplayText() const override;
    bool SetDisplayText(const QString& text) override;
    void Clear() override { *this = false; }
    void CopyValue(const CBlkCell& source) override;

private:
    bool checked;
};

inline constexpr size_t cellSize = std::max({sizeof(CBlkString), sizeof(CBlkNum), sizeof(CBlkInt), sizeof(CBlkDate), sizeof(CBlkBool)});
inline constexpr size_t cellAlignment =
    std::max({alignof(CBlkString), alignof(CBlkNum), alignof(CBlkInt), alignof(CBlkDate), alignof(CBlkBool)});

// The size of the cell class of the declared type.
size_t CellSizeOf(TypeId type);

// The negated amount; an empty one stays empty.
inline CNum2 NegatedUnlessEmpty(const CNum& amount)
{
    return CNum2NegatedKeepEmpty(amount);
}
