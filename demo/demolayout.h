// Where the demo window's controls stand for a client size, and where the window goes on its
// screen. At the designed client size, 688 x 453, every control is where the form puts it; a
// larger window gives the grid and the log the new room (the log its share of the height in
// proportion to the designed heights) and keeps the buttons beside the log at the right edge;
// a smaller one, down to MinimumClientSize, takes the room from them the same way.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

/// The places of the window's four controls, in client coordinates.
struct TDemoPlaces {
    QRect Grid;
    QRect Memo;
    QRect Button1;
    QRect Button2;

    bool operator==(const TDemoPlaces &) const = default;
};

/// The client size the form is designed for.
inline constexpr QSize DesignedClientSize(688, 453);
/// The frame the window is designed on: an outer 696 x 480 around the designed client, 4 pixels
/// at each side and a 23-pixel title bar.
inline constexpr QMargins DesignedFrame(4, 27, 4, 4);
/// The smallest client size that keeps every control usable: the log as high as the buttons
/// beside it need, the grid a few rows high.
inline constexpr QSize MinimumClientSize(400, 340);

/// The places for a client of Client's size (no smaller than MinimumClientSize).
TDemoPlaces DemoPlaces(QSize Client);

/// The window's frame moved, and made smaller when it is larger, so that it lies wholly within
/// Available, the part of its screen that windows may take; a frame that fits stays where it is.
QRect PlacedOnScreen(const QRect &Frame, const QRect &Available);
