// The Luhn (mod 10) check digit that ends Swedish identity and payment numbers.
#pragma once

#include <QString>

// Both skip what is no digit.
bool CheckMod10(QStringView text, int minimumDigits);
QChar Mod10CheckDigit(QStringView text);

QString KeepDigits(QStringView text);

// A digit string that knows whether its check digit is right.
class CPMod10String {
public:
    // Answers whether the text is valid; it is stored either way.
    bool SetText(QStringView newText);
    // Empty unless a valid text has been set.
    QString GetText() const { return accepted ? text : QString(); }
    QString GetDigits() const { return text; }
    bool IsValid() const;
    bool Equals(const CPMod10String& other) const { return accepted && other.accepted && text == other.text; }
    bool Differs(const CPMod10String& other) const { return !Equals(other); }

    static bool IsDigitsOnly(QStringView text);

private:
    QString text;
    bool accepted = false;
};
