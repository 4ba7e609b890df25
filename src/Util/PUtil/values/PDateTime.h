// A date with a time of day, for time stamps. It has a value when both parts have one.
#pragma once

#include "Util/PUtil/values/PTime.h"

enum class SqlParts { DateAndTime, DateOnly };

// What the plain and the extended form share.
template <class Derived, class Date, class Time>
class BasicDateTime : public CPFormatBaseClass {
public:
    // %D 2024-01-05, %T 2024-01-05 09.05.30, %mT 2024-01-05T09:05:30.
    QString Format(const FormatSpec& spec) const override;
    virtual QString ToString(DateStyle dateStyle, QChar dateSeparator, TimeStyle timeStyle, QChar timeSeparator, QStringView between) const;
    QString ToSqlLiteral(SqlParts parts) const;

    bool HasValue() const { return date.HasValue() && time.HasValue(); }
    const Date& GetDate() const { return date; }
    const Time& GetTime() const { return time; }

    bool SetNow();
    bool Set(const Date& newDate, const Time& newTime);
    bool SetParts(int year, int month, int day, int hour, int minute, int second);
    bool SetTexts(QStringView dateText, QStringView timeText);
    void Clear();

    Derived AddSeconds(std::int64_t count);
    Derived SubtractSeconds(int count);
    Derived operator+(int count) const;
    Derived operator-(int count) const;
    // This minus other.
    std::int64_t SecondsBetween(const Derived& other) const;

    bool operator==(const BasicDateTime& other) const;
    bool operator<(const BasicDateTime& other) const;
    bool operator<=(const BasicDateTime& other) const;
    bool operator>(const BasicDateTime& other) const { return other < *this; }
    bool operator>=(const BasicDateTime& other) const { return other <= *this; }

protected:
    BasicDateTime(const Date& date, const Time& time) : date(date), time(time) {}
    // Ends every store; answers HasValue.
    virtual bool Stored() { return HasValue(); }

    Date date;
    Time time;
};

// Has no value when new.
class CPDateTime : public BasicDateTime<CPDateTime, CPDate, CPTime> {
public:
    CPDateTime() : CPDateTime(CPDate::Unset(), CPTime::Unset()) {}
    CPDateTime(const CPDate& date, const CPTime& time) : BasicDateTime(date, time) {}
    static CPDateTime Now();
};

// Empty when new. When one part is rejected, both lose their value.
class CPDateTimeEx : public BasicDateTime<CPDateTimeEx, CPDateEx, CPTimeEx>, public CPTypeInfo {
public:
    CPDateTimeEx() : BasicDateTime({}, {}) {}
    CPDateTimeEx(const CPDateTimeEx& other) = default;
    CPDateTimeEx& operator=(const CPDateTimeEx& other);
    static CPDateTimeEx Now();

    TypeId GetTypeId() const override;
    // Date and time with a blank between them.
    bool SetText(QStringView text);
    // Date and time with a 'T' between them; a zone offset is not used.
    bool SetIsoText(QStringView text);
    void SetEmpty();
    bool IsEmpty() const { return date.IsEmpty() && time.IsEmpty(); }
    CPDateTime ToDateTime() const;

    virtual void OnChanged() {}

private:
    bool Stored() override;
};
