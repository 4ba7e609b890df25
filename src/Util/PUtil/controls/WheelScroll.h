// How a dialog or a page scrolls under the mouse wheel: a fixed number of pixels per notch, whatever the wheel settings say.
#pragma once

class QAbstractScrollArea;

/// A turn of the wheel that a control inside does not take scrolls the area by a fifth of its delta in pixels (24 for a notch),
/// up for a positive delta and down for a negative one. A turn below 5 scrolls nothing.
void ScrollByWheelSteps(QAbstractScrollArea& area);
