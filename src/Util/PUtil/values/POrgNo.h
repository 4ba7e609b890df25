// A Swedish organisation number (kept as ten digits) or personal or coordination number (kept as twelve). Empty when new.
#pragma once

#include "Util/PUtil/values/PDate.h"

enum class OrgNoStyle {
    Short = 0,       // 559999-0016    850312-1231
    WithCentury = 1, // 559999-0016    19850312-1231
    Digits = 2,      // 5599990016     198503121231
    Long = 3,        // 16559999-0016  19850312-1231
    TwelveDigits = 4 // 165599990016   198503121231
};

enum class EmptyOrgNo { Refused, Allowed };

class CPOrgNo : public CPFormatBaseClass, public CPTypeInfo {
public:
    CPOrgNo() = default;
    explicit CPOrgNo(QStringView text);

    TypeId GetTypeId() const override;
    // %O is the short style.
    QString Format(const FormatSpec& spec) const override;

    // Checks form, birth date and check digit; a rejected text leaves the number invalid.
    virtual bool SetText(QStringView text, EmptyOrgNo empty = EmptyOrgNo::Allowed);
    virtual QString ToText(OrgNoStyle style = OrgNoStyle::Short) const;

    // An empty number is valid, but has no value.
    virtual bool IsValid() const;
    bool IsEmpty() const { return state == State::Empty; }
    bool HasValue() const { return IsValid() && !IsEmpty(); }
    bool IsAcceptedAsWritten() const { return state == State::AsWritten; }
    bool IsTenDigits() const;
    bool IsTwelveDigits() const;
    bool IsCoordinationNumber() const;
    bool StartsWithOne() const;
    bool IsMale() const;

    CPDate GetBirthDate() const;
    // -1 when it is no person's number.
    int GetAgeAt(const CPDate& date) const;
    int GetAgeToday() const;

    // An invalid number equals nothing.
    bool operator==(const CPOrgNo& other) const;

    virtual void OnChanged() {}

protected:
    enum class State { Valid, Invalid, Empty, AsWritten };

    bool Store(State newState, const QString& newDigits = {});

    QString digits;
    State state = State::Empty;
};

// Also accepts, as written, a text of at most thirteen characters (twelve digits and a hyphen) that fails the checks.
class CPOrgNoEx : public CPOrgNo {
public:
    CPOrgNoEx() = default;
    explicit CPOrgNoEx(QStringView text);

    bool IsValid() const override;
    bool SetText(QStringView text, EmptyOrgNo empty = EmptyOrgNo::Allowed) override;
    QString ToText(OrgNoStyle style = OrgNoStyle::Short) const override;
};

// The birth date in the first eight digits of a personal or coordination number with century.
CPDate BirthDateFromDigits(QStringView digits);
