/*
 * Checks that CNoRedraw freezes can nest, can overlap between a window and its child, and can
 * outlive their widget.
 */
#include "Util/PUtil/controls/SubclassWnd.h"

#include <gtest/gtest.h>

TEST(NoRedraw, NestsOnOneWindowAndOnAWindowAndItsParts)
{
    QWidget window;
    auto* part = new QWidget(&window);
    {
        const CNoRedraw outer(&window);
        {
            const CNoRedraw inner(&window);
            const CNoRedraw ofPart(part);
        }
        EXPECT_FALSE(window.updatesEnabled()) << "the inner freeze ended, the outer one holds";
        // The part's own freeze has ended, so only its parent's disabled state keeps it off here.
        EXPECT_FALSE(part->updatesEnabled());
    }
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_TRUE(part->updatesEnabled());

    {
        const CNoRedraw ofPart(part);
        {
            const CNoRedraw ofWindow(&window);
        }
        EXPECT_TRUE(window.updatesEnabled());
        EXPECT_FALSE(part->updatesEnabled()) << "the part's own freeze outlives that of the window";
    }
    EXPECT_TRUE(part->updatesEnabled());
}

TEST(NoRedraw, OutlivesItsWindowAndIgnoresNone)
{
    const CNoRedraw none(nullptr);
    auto window = std::make_unique<QWidget>();
    const CNoRedraw freeze(window.get());
    // The widget dies while freeze still exists, so freeze's destructor then runs without a widget
    // to restore.
    window.reset();
}
