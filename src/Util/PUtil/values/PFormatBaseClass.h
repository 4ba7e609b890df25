// The root that lets a typed value print itself for one conversion spec of Format.
#pragma once

#include <QString>

/// As a separator argument: none at all.
inline constexpr char16_t noSeparator = 0;

/// One conversion spec, such as "%2hE".
struct FormatSpec {
    static constexpr char noPrefix = ' ';
    /// Asks for the form used in files.
    static constexpr char machinePrefix = 'm';

    FormatSpec(QStringView spec);
    FormatSpec(const char16_t* spec) : FormatSpec(QStringView(spec)) {}

    QStringView text;           ///< from the '%' to the conversion letter, both included
    char conversion = 0;        ///< the last character
    char sizePrefix = noPrefix; ///< h, l, L or m directly before the conversion letter
};

/// What a value prints for a spec that it does not serve: "###".
QString FormatRefusal();

class CPFormatBaseClass {
public:
    virtual ~CPFormatBaseClass() = default;
    virtual QString Format(const FormatSpec& spec) const = 0;
};
