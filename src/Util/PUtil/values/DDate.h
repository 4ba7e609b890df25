// A date that a control can show and edit. Empty when new.
#pragma once

#include "Util/PUtil/values/DataBound.h"
#include "Util/PUtil/values/PDate.h"

class CDDate : public CPDateEx, public DataBound {
public:
    CDDate() = default;
    // Copies take the date alone, not the text mode or the default date.
    CDDate(const CPDate& other) : CPDateEx(other) {}
    // NOLINTNEXTLINE(bugprone-copy-constructor-init): a copy starts unbound on purpose.
    CDDate(const CDDate& other) : CPDateEx(other), DataBound() {}
    CDDate& operator=(const CDDate& other);
    using CPDateEx::operator=;
    using CPDateEx::SetText;

    // The date that clearing the control gives.
    void SetDefaultDate(const CPDate& date) { defaultDate.CopyDateValue(date); }
    // Takes effect the next time the control shows the value.
    void SetTextMode(DateStyle style) { textMode = style; }

    TypeId GetTypeId() const override { return TypeId::Date; }
    void OnChanged() override { RedisplayUnlessFromControl(); }
    QString GetText() const override { return ToString(textMode); }
    QString GetInvalidValueText() const override;

private:
    void TakeText(QStringView text) override;
    bool IsAcceptable() const override { return HasValue(); }

    DateStyle textMode = DateStyle::FullYear;
    CPDateEx defaultDate;
};
