// A text that a control can show and edit. Assigning and appending redisplay it; the other operations of QString do not.
#pragma once

#include "Util/PUtil/values/DataBound.h"

class CDString : public QString, public DataBound, public CPTypeInfo {
public:
    CDString() = default;
    CDString(const CDString&) = default;
    explicit CDString(QStringView text) : QString(text.toString()) {}

    CDString& operator=(const QString& text);
    CDString& operator=(QStringView text) { return *this = text.toString(); }
    CDString& operator=(const CDString& other) { return AssignFrom(other); }
    CDString& AssignFrom(const CDString& other) { return *this = other.GetText(); }
    CDString& operator+=(const QString& text);
    CDString& operator+=(QStringView text) { return *this += text.toString(); }

    TypeId GetTypeId() const override { return TypeId::Text; }
    QString GetText() const override { return *this; }
    // The first character as a signed Windows-1252 byte.
    int GetInt() const override;
    CDString* AsCDString() override { return this; }

private:
    void TakeText(QStringView text) override { QString::operator=(text.toString()); }
    void TakeInt(int character) override;
    bool IsAcceptable() const override { return true; }
};

void AppendWithComma(CDString& target, QStringView text);
