// One argument of Format: a plain value, a text or a typed value, which prints itself by the conversion that falls to it.
#pragma once

#include "Util/PUtil/values/PFormatBaseClass.h"

#include <concepts>
#include <type_traits>
#include <variant>

class CPCtrlConnector;

class CPFContainer {
public:
    /// Any integer, character, bool or enumeration.
    template <class T>
        requires std::integral<T> || std::is_enum_v<T>
    CPFContainer(T number) : value(Hold(number))
    {}
    CPFContainer(double number) : value(number) {}
    CPFContainer(QChar character) : value(Character{character, character.unicode()}) {}
    CPFContainer(const QString& text) : value(text) {}
    CPFContainer(QStringView text) : value(text.toString()) {}
    CPFContainer(const char16_t* text) : CPFContainer(QStringView(text)) {}
    /// A UTF-8 text.
    CPFContainer(const char* text) : value(QString::fromUtf8(text)) {}
    /// The value is not copied, and must outlive the container.
    template <std::derived_from<CPFormatBaseClass> T>
    CPFContainer(const T& typed) : value(static_cast<const CPFormatBaseClass*>(&typed))
    {}
    /// A bound value that is known only by its connector gives its text.
    template <std::same_as<CPCtrlConnector> T>
    CPFContainer(const T& connector) : value(connector.GetText())
    {}

    /// Replaces the value with its text for one conversion, "###" when the two do not fit, and returns the text's length.
    int GetFormattedLength(QStringView spec);
    /// The text that is held; none before another kind of value has been formatted.
    QString GetText() const;

private:
    struct Character {
        QChar character;
        int code;
    };
    using Value = std::variant<int, qint64, short, double, Character, QString, const CPFormatBaseClass*>;
    struct Printer;

    template <class T>
    static Value Hold(T number)
    {
        if constexpr (std::same_as<T, char> || std::same_as<T, signed char> || std::same_as<T, unsigned char>)
            return Character{QLatin1Char(char(number)), number};
        else if constexpr (std::same_as<T, char16_t>)
            return Character{number, number};
        else if constexpr (std::same_as<T, short>)
            return number;
        else if constexpr (sizeof(T) > sizeof(int))
            return qint64(number);
        else
            return int(number);
    }

    Value value;
};
