// The one place to ask for a colour by its number. The program may install a provider that maps further numbers.
#pragma once

#include <QColor>

/// Numbers below 1000 are the desktop's colours.
enum class ColorId {
    Window = 5,
    WindowText = 8,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    ButtonHighlight = 20,
    InfoText = 23,
    InfoBack = 24,
    Link = 26,
    FocusedEdit = 1001,
    DialogBack = 1002,
    DialogText = 1003,
    FieldBack = 1004,
    FieldText = 1005,
};

/// The background of a field or cell that a check has found an error in.
constexpr QColor ErrorBackColor{255, 192, 192};

class CPColor {
public:
    virtual ~CPColor() = default;
    /// Black for an unknown number.
    virtual QColor GetColor(ColorId id) const;
};

const CPColor& CurrentColorProvider();
/// The provider must outlive its use; null puts the default one back.
void SetColorProvider(const CPColor* provider);

// Both follow the application's palette, where a colour scheme sets them.
QColor DialogBackColor();
QColor DialogTextColor();
