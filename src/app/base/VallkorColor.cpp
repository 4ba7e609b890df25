/*
 * Answers colour requests by id from the stored scheme or the desktop's palette, and gives the
 * application palette its dialog background and text. One table ties a settings key to a field and
 * an id, so loading and lookup walk the same rows. LoadSettings and LoadColors first settle the
 * usage and the fields, then call ApplyDialogColors, which reads both. In the settings file a
 * colour is text of the form "red,green,blue".
 */
#include "app/base/VallkorColor.h"

#include "Util/Platform/IniFile.h"
#include "Util/Platform/Settings.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStyle>

namespace {

// A row is enough for a field to be both loaded and found by id, as LoadColorScheme and GetColor
// reach it through the member pointer.
constexpr struct {
    QStringView key;
    QColor ColorScheme::*color;
    ColorId id;
} schemeColors[] = {{u"DlgBkColor", &ColorScheme::dialogBack, ColorId::DialogBack},
                    {u"DlgTextColor", &ColorScheme::dialogText, ColorId::DialogText},
                    {u"ViewBkColor", &ColorScheme::viewBack, SchemeColor::ViewBack},
                    {u"ViewTextColor", &ColorScheme::viewText, SchemeColor::ViewText},
                    {u"StartHeaderBkColor", &ColorScheme::startHeaderBack, SchemeColor::StartHeaderBack},
                    {u"StartHeaderTextColor", &ColorScheme::startHeaderText, SchemeColor::StartHeaderText},
                    {u"VallkorHeaderBkColor", &ColorScheme::headerBack, SchemeColor::HeaderBack},
                    {u"VallkorHeaderTextColor", &ColorScheme::headerText, SchemeColor::HeaderText}};

constexpr QColor unknownColor{255, 255, 224};

// The header ids are the program's own, so the framework is asked for the window pair instead:
// 10011 (HeaderBack) becomes Window. Other ids pass through unchanged.
ColorId SystemIdFor(ColorId id)
{
    if (id == SchemeColor::StartHeaderBack || id == SchemeColor::HeaderBack)
        return ColorId::Window;
    if (id == SchemeColor::StartHeaderText || id == SchemeColor::HeaderText)
        return ColorId::WindowText;
    return id;
}

} // namespace

QColor CVallkorColor::GetColor(ColorId id) const
{
    if (usage == ColorUsage::System)
        return CPColor::GetColor(SystemIdFor(id));
    // Must come before the loop, whose table also has a DialogBack row and would return the colour
    // unadjusted.
    if (id == ColorId::DialogBack)
        return AdjustWin2KGray(scheme.dialogBack);
    for (const auto& entry : schemeColors)
        if (entry.id == id)
            return scheme.*entry.color;
    switch (id) {
    case ColorId::Window: return Qt::white;
    case ColorId::WindowText: return Qt::black;
    case ColorId::Highlight:
    case ColorId::HighlightText:
    case ColorId::ButtonFace:
    case ColorId::ButtonShadow:
    case ColorId::GrayText:
    case ColorId::ButtonText:
    case ColorId::ButtonHighlight:
    case ColorId::InfoText:
    case ColorId::Link: return CPColor::GetColor(id);
    default: return unknownColor;
    }
}

void CVallkorColor::LoadColorScheme(int number)
{
    const QString section = QString("ColorScheme %1").arg(number);
    // The field's present value serves as the default, so schemes stack: at the start, a key that
    // the chosen scheme lacks keeps the colour from scheme 0 or, failing that, the built-in one.
    for (const auto& entry : schemeColors)
        scheme.*entry.color = ReadColorSetting(section, entry.key, scheme.*entry.color);
}

void CVallkorColor::LoadColors(ColorUsage newUsage, int number)
{
    usage = newUsage;
    schemeNumber = number;
    if (usage == ColorUsage::Scheme)
        LoadColorScheme(number);
    else if (usage != ColorUsage::System)
        SetDefaultColors();
    ApplyDialogColors();
}

void CVallkorColor::LoadSettings()
{
    SetDefaultColors();
    // Read over the defaults before the choice is known, whatever it then is.
    LoadColorScheme(0);
    usage = static_cast<ColorUsage>(ReadSettingInt(u"ColorUsage", 0));
    // With neither setting stored the result is Default and -1, and the colours read above stand.
    schemeNumber = ReadSettingInt(u"ColorScheme", -1);
    if (usage == ColorUsage::Scheme)
        LoadColorScheme(schemeNumber);
    ApplyDialogColors();
}

void CVallkorColor::ApplyDialogColors()
{
    SetColorProvider(this);
    if (usage == ColorUsage::System) {
        // Asks the style, not QApplication::palette(), which SetDialogColors overwrites: after a
        // change from a scheme to System that would give the scheme's colours back.
        const QPalette standard = QApplication::style()->standardPalette();
        SetDialogColors(standard.color(QPalette::Window), standard.color(QPalette::WindowText));
    } else {
        SetDialogColors(GetColor(ColorId::DialogBack), GetColor(ColorId::DialogText));
    }
}

void CVallkorColor::SaveSettings() const
{
    WriteSettingInt(u"ColorUsage", static_cast<int>(usage));
    WriteSettingInt(u"ColorScheme", schemeNumber);
}

CVallkorColor& EnsureColorScheme()
{
    static CVallkorColor colors;
    return colors;
}

void SetDialogColors(QColor back, QColor text)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, back);
    // The text is set for the active and inactive groups alone, so disabled text keeps its own
    // colour. The background above goes to all groups.
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    QApplication::setPalette(palette);
}

QColor ReadColorSetting(QStringView section, QStringView key, QColor defaultColor)
{
    // Anchored at the start only: "10, 20,30 x" gives 10, 20, 30, while "10,20" and "10 ,20,30" do
    // not match and yield the default.
    static const QRegularExpression threeNumbers(R"(^\s*([-+]?\d+),\s*([-+]?\d+),\s*([-+]?\d+))");
    const QRegularExpressionMatch match = threeNumbers.match(ReadIniString(section, key, {}, SettingsFilePath()));
    if (!match.hasMatch())
        return defaultColor;
    return QColor(qRgb(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()));
}

bool WriteColorSetting(QStringView section, QStringView key, QColor color)
{
    return WriteIniString(section, key, QString("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()), SettingsFilePath());
}

QColor AdjustWin2KGray(QColor color)
{
    // Exactly 192,192,192 becomes 210,210,210 unless "UseWin2KGray" is 0. The setting is read only
    // when the colour matches.
    constexpr QColor oldGray{192, 192, 192};
    constexpr QColor lighterGray{210, 210, 210};
    return color == oldGray && ReadSettingInt(u"UseWin2KGray", 1) != 0 ? lighterGray : color;
}
