/*
 * Answers colours by number, from the application's palette or from a provider installed in place
 * of the default one. The palette is read at each call, so a changed colour scheme shows at the
 * next request. The installed provider is a bare pointer that is not owned here.
 */
#include "Util/PUtil/controls/PColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr QColor lightYellow{255, 255, 224};
const CPColor* installedProvider = nullptr;

} // namespace

QColor CPColor::GetColor(ColorId id) const
{
    const QPalette palette = QGuiApplication::palette();
    switch (id) {
    case ColorId::Window:
    case ColorId::FieldBack: return palette.color(QPalette::Base);
    case ColorId::WindowText:
    case ColorId::FieldText: return palette.color(QPalette::Text);
    case ColorId::Highlight: return palette.color(QPalette::Highlight);
    case ColorId::HighlightText: return palette.color(QPalette::HighlightedText);
    case ColorId::ButtonFace: return palette.color(QPalette::Button);
    case ColorId::ButtonShadow: return palette.color(QPalette::Dark);
    case ColorId::GrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case ColorId::ButtonText: return palette.color(QPalette::ButtonText);
    case ColorId::ButtonHighlight: return palette.color(QPalette::Light);
    case ColorId::InfoText: return palette.color(QPalette::ToolTipText);
    case ColorId::InfoBack: return palette.color(QPalette::ToolTipBase);
    case ColorId::Link: return palette.color(QPalette::Link);
    // The yellow tint is used only on a pure white base. With any other base, such as that of a
    // dark scheme, the field keeps its colour and its text stays readable.
    case ColorId::FocusedEdit: return palette.color(QPalette::Base) == Qt::white ? lightYellow : palette.color(QPalette::Base);
    case ColorId::DialogBack: return DialogBackColor();
    case ColorId::DialogText: return DialogTextColor();
    }
    // Reached by numbers outside the enumeration, which a caller can cast to ColorId for a
    // provider that knows them.
    return Qt::black;
}

const CPColor& CurrentColorProvider()
{
    static const CPColor defaultProvider;
    return installedProvider ? *installedProvider : defaultProvider;
}

void SetColorProvider(const CPColor* provider)
{
    installedProvider = provider;
}

// Reads the palette directly, so an installed provider does not affect it; only GetColor passes
// through the provider.
QColor DialogBackColor()
{
    return QGuiApplication::palette().color(QPalette::Window);
}

QColor DialogTextColor()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}
