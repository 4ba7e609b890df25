// What the start checks of the screen: a screen too small to work on, too few colours, and one too small for the navigation bar.
#pragma once

class QScreen;

/// False when the screen is below 800x600 and the user does not go on.
bool CheckScreenSize(const QScreen* screen);
/// Warns of 256 colours or fewer, unless the user has said no more.
void CheckColorDepth(const QScreen* screen);
/// Whether the navigation bar starts pinned: on a screen of 1024x768 or more. A smaller one tells the user why it hides.
bool CheckNavigateBarPinned(const QScreen* screen);
