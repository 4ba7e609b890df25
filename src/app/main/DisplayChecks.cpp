/*
 * Tests a screen's size and colour depth against fixed limits and puts the shortfalls to the user.
 * The size test returns the user's choice and asks on each call, while the other two share a
 * warning that a stored setting can silence. A null screen passes all three without a box.
 */
#include "app/main/DisplayChecks.h"

#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"

#include <QScreen>

namespace {

constexpr QSize smallestScreen{800, 600};
constexpr QSize smallestForBar{1024, 768};
// Bits per pixel, not a number of colours: 8 bits give 2^8 = 256.
constexpr int fewColours = 8;
constexpr QStringView dontShowAgain = u"OK; OK, visa inte detta meddelande i fortsättningen.";

bool IsBelow(const QScreen* screen, QSize size)
{
    // One short side is enough: 1280x720 is below 1024x768 because 720 < 768, while exactly
    // 1024x768 is not below.
    return screen && (screen->size().width() < size.width() || screen->size().height() < size.height());
}

// The box of a warning that the user can turn off with its second button.
void WarnUnlessTurnedOff(QStringView setting, QStringView text)
{
    // A setting never written reads as 1, so the box shows. The buttons count from 1, and the
    // second stores 0, which skips the box on later calls.
    if (ReadSettingInt(setting, 1) != 0 && PMessageBoxQuestion(text, dontShowAgain, 1, 1) == 2)
        WriteSettingInt(setting, 0);
}

} // namespace

bool CheckScreenSize(const QScreen* screen)
{
    if (!IsBelow(screen, smallestScreen))
        return true;
    // Only the first button, "Fortsätt ändå", gives true.
    return PMessageBox(u"Programmet är avsett för bildskärmar med minst 800x600 bildpunkters upplösning. Aktuell inställning är lägre än "
                       u"programmets systemkrav. Ändring av bildskärmsupplösning gör du via Start - Inställningar - Kontrollpanelen "
                       u"-Bildskärm och fliken Inställningar.\n\nOBS! Detta påverkar alla andra program och det är inte säkert att just "
                       u"din bildskärm klarar annan upplösning. Kontrollera därför instruktionsboken för grafikkort och bildskärm.",
                       u"&Fortsätt ändå;Avbryt", BoxIcon::Warning, 2, 2) == 1;
}

void CheckColorDepth(const QScreen* screen)
{
    // A depth of 8 warns; 16 returns here.
    if (!screen || screen->depth() > fewColours)
        return;
    WarnUnlessTurnedOff(u"ColorWarning",
                        u"Din bildskärm är inställd för 256 färger (eller mindre). För att programmets utseende ska bli så bra som möjligt "
                        u"rekommenderar vi visning av fler färger. Ändring av färgvisning gör du via Start - Inställningar - "
                        u"Kontrollpanelen - Bildskärm och fliken Inställningar.\n\nOBS! Detta påverkar alla andra program och det är inte "
                        u"säkert att just din bildskärm klarar fler färger. Kontrollera därför instruktionsboken för grafikkort och "
                        u"bildskärm.");
}

bool CheckNavigateBarPinned(const QScreen* screen)
{
    if (!IsBelow(screen, smallestForBar))
        return true;
    WarnUnlessTurnedOff(u"NavigateBarWarning",
                        u"Din bildskärm är inställd för en upplösning på mindre än 1024x768.\nFör att programmets utseende ska bli så bra "
                        u"som möjligt kommer navigeringsfönstret att döljas.\n\nNavigeringsfönstret kan visas igen genom att musen förs "
                        u"ut till programmmets vänsterkant och hålls kvar där ett kort ögonblick.");
    // The answer depends on the size alone, so the bar stays unpinned even when the warning is
    // turned off.
    return false;
}
