// The program's colour scheme: the default one, the desktop's colours, or a numbered scheme from the settings file.
#pragma once

#include "Util/PUtil/controls/PColor.h"

/// The setting "ColorUsage".
enum class ColorUsage { Default = 0, System = 1, Scheme = 2 };

namespace SchemeColor {
constexpr ColorId ViewBack{1004};
constexpr ColorId ViewText{1005};
constexpr ColorId StartHeaderBack{10009};
constexpr ColorId StartHeaderText{10010};
constexpr ColorId HeaderBack{10011};
constexpr ColorId HeaderText{10012};
} // namespace SchemeColor

struct ColorScheme {
    QColor dialogBack{245, 246, 248};
    QColor dialogText{31, 41, 51};
    QColor viewBack{248, 249, 250};
    QColor viewText{31, 41, 51};
    QColor startHeaderBack{239, 239, 242};
    QColor startHeaderText{Qt::black};
    QColor headerBack{217, 223, 228};
    QColor headerText{Qt::black};
};

class CVallkorColor : public CPColor {
public:
    QColor GetColor(ColorId id) const override;

    void SetDefaultColors() { scheme = {}; }
    /// A missing or malformed value keeps the present colour.
    void LoadColorScheme(int number);
    /// Applies the user's choice, and makes this the source of the framework's colours.
    void LoadColors(ColorUsage newUsage, int number);
    /// The start's colours: the defaults with the stored scheme 0 over them, then the choice of "ColorUsage" and "ColorScheme".
    /// Makes this the source of the framework's colours.
    void LoadSettings();
    /// Writes "ColorUsage" and "ColorScheme" back.
    void SaveSettings() const;

    ColorScheme scheme;
    ColorUsage usage = ColorUsage::Default;
    int schemeNumber = -1;

private:
    // Makes this the framework's source of colours, and gives the dialogs their background and text.
    void ApplyDialogColors();
};

/// The program's one source of colours.
CVallkorColor& EnsureColorScheme();
void SetDialogColors(QColor back, QColor text);

QColor ReadColorSetting(QStringView section, QStringView key, QColor defaultColor);
bool WriteColorSetting(QStringView section, QStringView key, QColor color);
QColor AdjustWin2KGray(QColor color);
