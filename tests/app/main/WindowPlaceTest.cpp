#include "app/main/WindowPlace.h"

#include <gtest/gtest.h>

TEST(WindowPlace, FollowsTheStartSettingAndKeepsTheLastPlaceOnTheScreen)
{
    constexpr QSize screen{1600, 1000};
    const struct {
        int startLastPos;
        QString stored;
        QRect rect;
        bool maximized;
    } cases[] = {
        {0, "", {}, false},
        {2, "", {}, true},
        {3, "", {0, 0, 802, 602}, false},
        // The first run: maximised, with the usual size to restore to.
        {-1, "", {0, 0, 1026, 770}, true},
        {1, "100,50,1100,750", {100, 50, 1000, 700}, false},
        {1, "max 100,50,1100,750", {100, 50, 1000, 700}, true},
        // Moved back onto the screen.
        {1, "900,-30,1900,670", {601, 1, 1000, 700}, false},
        // From a larger screen, or one at a smaller scale: as wide or as high as this screen, so maximised, with the place kept on
        // the screen to restore to; a window a little smaller than the screen keeps its place.
        {1, "120,40,2020,1120", {1, 1, 1600, 1000}, true},
        {1, "0,0,1600,900", {0, 0, 1600, 900}, true},
        {1, "0,0,1500,1000", {0, 0, 1500, 1000}, true},
        {1, "10,10,1590,970", {10, 10, 1580, 960}, false},
        // Too small, cut or unreadable: the usual size.
        {1, "100,50,130,750", {0, 0, 1026, 770}, false},
        {1, "100,50,1100", {0, 0, 1026, 770}, false},
        {1, "Max", {0, 0, 1026, 770}, true},
        // Kept on the screen but too small there.
        {1, "-1400,100,-1150,600", {0, 0, 802, 602}, false},
        {1, "-1400,100,-1000,600", {1, 100, 400, 500}, false},
    };
    for (const auto& [startLastPos, stored, rect, maximized] : cases) {
        const WindowPlace place = PlaceMainWindow(startLastPos, stored, screen);
        EXPECT_EQ(place.rect, rect) << startLastPos << ' ' << stored.toStdString();
        EXPECT_EQ(place.maximized, maximized) << startLastPos << ' ' << stored.toStdString();
    }
    EXPECT_TRUE(PlaceMainWindow(-1, "", {1024, 768}).maximized);
}

TEST(WindowPlace, AMaximisedWindowKeepsTheLastNormalPlace)
{
    EXPECT_EQ(StoredWindowPlace({10, 20, 800, 600}, false, "x"), "10,20,810,620");
    EXPECT_EQ(StoredWindowPlace({10, 20, 800, 600}, true, "10,20,810,620"), "Max 10,20,810,620");
    EXPECT_EQ(StoredWindowPlace({10, 20, 800, 600}, true, "MAX 1,2,3,4"), "MAX 1,2,3,4");
    EXPECT_EQ(StoredWindowPlace({10, 20, 30, 600}, false, "x"), "");
}
