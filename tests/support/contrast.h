// Contrast of colours as the web's accessibility guidelines define it, for the tests that check
// that a text or a focus mark can be told from what lies under it: 4.5 is what they ask of
// normal text, 3 of the parts of a control.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <map>

/// Relative luminance of Colour.
inline double Luminance(QColor Colour)
{
    const auto Linear = [](double Channel) {
        return Channel <= 0.03928 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(Colour.redF()) + 0.7152 * Linear(Colour.greenF()) + 0.0722 * Linear(Colour.blueF());
}

/// Contrast ratio of A and B, from 1 to 21.
inline double Contrast(QColor A, QColor B)
{
    const double Lighter = std::max(Luminance(A), Luminance(B));
    const double Darker = std::min(Luminance(A), Luminance(B));
    return (Lighter + 0.05) / (Darker + 0.05);
}

/// The commonest colour in Area of Shot: the background of what is drawn there.
inline QRgb CommonestColour(const QImage &Shot, const QRect &Area)
{
    std::map<QRgb, int> Counts;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            ++Counts[Shot.pixel(X, Y)];
    return std::max_element(Counts.begin(), Counts.end(),
                            [](const auto &A, const auto &B) { return A.second < B.second; })
        ->first;
}
