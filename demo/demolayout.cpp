/*
 * Computes rectangles only, and touches no widget. One function spreads the difference from the
 * designed client size over the controls; the other fits a window frame to a screen.
 */
#include "demo/demolayout.h"

#include <algorithm>

namespace {

// The places at the designed client size, as the form gives them.
constexpr QRect DesignedGrid(32, 16, 617, 305);
constexpr QRect DesignedMemo(32, 336, 465, 113);
constexpr QRect DesignedButton1(552, 352, 75, 25);
constexpr QRect DesignedButton2(552, 392, 75, 25);

} // namespace

TDemoPlaces DemoPlaces(QSize Client)
{
    const int ExtraWidth = Client.width() - DesignedClientSize.width();
    const int ExtraHeight = Client.height() - DesignedClientSize.height();
    // With 100 extra pixels of height, the grid gets 100 * 305 / 418 = 72 and the log the
    // remaining 28, so rounding loses no pixel.
    const int GridShare = ExtraHeight * DesignedGrid.height() / (DesignedGrid.height() + DesignedMemo.height());
    const int MemoShare = ExtraHeight - GridShare;
    const QPoint ButtonShift(ExtraWidth, GridShare);
    return {DesignedGrid.adjusted(0, 0, ExtraWidth, GridShare),
            DesignedMemo.adjusted(0, GridShare, ExtraWidth, GridShare + MemoShare),
            DesignedButton1.translated(ButtonShift), DesignedButton2.translated(ButtonShift)};
}

QRect PlacedOnScreen(const QRect &Frame, const QRect &Available)
{
    // Shrinking comes first: std::clamp needs an upper bound that is not below the lower one.
    QRect Placed(Frame.topLeft(), Frame.size().boundedTo(Available.size()));
    Placed.moveLeft(std::clamp(Placed.left(), Available.left(), Available.right() + 1 - Placed.width()));
    Placed.moveTop(std::clamp(Placed.top(), Available.top(), Available.bottom() + 1 - Placed.height()));
    return Placed;
}
