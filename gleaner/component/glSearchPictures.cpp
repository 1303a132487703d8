/*
 * Draws small button icons in code with QPainter instead of loading them. Each public function
 * hands a drawing callback to one helper, which supplies a cleared, antialiased canvas, and wraps
 * the resulting pixmap in a QIcon. The drawing routines share only the colour constants, and their
 * coordinates are fixed to the canvas size their caller passes.
 */
#include "gleaner/component/glSearchPictures_p.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace Gleaner {

namespace {

const QColor Green(0x1E, 0x8C, 0x2F);
const QColor Navy(0x1F, 0x3F, 0x99);
const QColor Red(0xC6, 0x28, 0x28);
const QColor Grey(0x80, 0x80, 0x80);

// Draw runs before this returns, so a callback need not outlive the call. A QPixmap needs a
// running QGuiApplication, so nothing here may be painted during static initialisation.
QPixmap Paint(int Width, int Height, const std::function<void(QPainter &)> &Draw)
{
    QPixmap Picture(Width, Height);
    // A new pixmap's content is undefined until it is filled.
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    Draw(Painter);
    return Picture;
}

void DrawMagnifier(QPainter &Painter, const QColor &Rim, const QColor &Glass, const QColor &Handle)
{
    // The handle goes first: its inner end (11, 11) lies about 4.9 from the lens centre, within
    // the radius of 5.5, so the opaque lens covers it.
    Painter.setPen(QPen(Handle, 3.2, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(QPointF(11.0, 11.0), QPointF(16.0, 16.0));
    Painter.setPen(QPen(Rim, 1.6));
    Painter.setBrush(Glass);
    Painter.drawEllipse(QPointF(7.5, 7.5), 5.5, 5.5);
}

void DrawPlus(QPainter &Painter)
{
    Painter.setPen(QPen(Green, 2.6, Qt::SolidLine, Qt::FlatCap));
    Painter.drawLine(QPointF(6.5, 2.0), QPointF(6.5, 12.0));
    Painter.drawLine(QPointF(1.5, 7.0), QPointF(11.5, 7.0));
}

// An arch over 16..25: opening downwards for "and" (intersection), upwards for "or" (union).
void DrawArch(QPainter &Painter, bool OpensDownwards)
{
    QPainterPath Arch;
    if (OpensDownwards) {
        Arch.moveTo(16.5, 12.5);
        Arch.lineTo(16.5, 7.0);
        // Angles count anticlockwise from three o'clock, so -180 runs from the left side over the
        // top, y = 2, to x = 25.5.
        Arch.arcTo(QRectF(16.5, 2.0, 9.0, 9.0), 180.0, -180.0);
        Arch.lineTo(25.5, 12.5);
    } else {
        Arch.moveTo(16.5, 1.5);
        Arch.lineTo(16.5, 7.0);
        Arch.arcTo(QRectF(16.5, 3.0, 9.0, 9.0), 180.0, 180.0);
        Arch.lineTo(25.5, 1.5);
    }
    Painter.setPen(QPen(Navy, 1.8, Qt::SolidLine, Qt::FlatCap));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(Arch);
}

} // namespace

QIcon SearchPicture()
{
    QIcon Picture;
    Picture.addPixmap(
        Paint(18, 18, [](QPainter &P) { DrawMagnifier(P, Navy, QColor(0xCF, 0xE6, 0xFF), QColor(0x7A, 0x4B, 0x1E)); }),
        QIcon::Normal);
    // Without this pixmap Qt would derive the disabled look from the normal one.
    Picture.addPixmap(Paint(18, 18, [](QPainter &P) { DrawMagnifier(P, Grey, QColor(0xE4, 0xE4, 0xE4), Grey); }),
                      QIcon::Disabled);
    return Picture;
}

QIcon AddAndPicture()
{
    return QIcon(Paint(27, 14, [](QPainter &P) {
        DrawPlus(P);
        DrawArch(P, true);
    }));
}

QIcon AddOrPicture()
{
    return QIcon(Paint(27, 14, [](QPainter &P) {
        DrawPlus(P);
        DrawArch(P, false);
    }));
}

QIcon RemovePicture()
{
    return QIcon(Paint(22, 14, [](QPainter &P) {
        P.setPen(QPen(Navy, 1.0));
        P.setBrush(QColor(0xCF, 0xE6, 0xFF));
        // Half-pixel edges let the 1-wide pen fill whole pixels, which keeps the outline sharp
        // under antialiasing.
        P.drawRect(QRectF(1.5, 3.5, 19.0, 7.0));
        P.setPen(QPen(Red, 2.4, Qt::SolidLine, Qt::RoundCap));
        P.drawLine(QPointF(6.0, 2.0), QPointF(16.0, 12.0));
        P.drawLine(QPointF(16.0, 2.0), QPointF(6.0, 12.0));
    }));
}

} // namespace Gleaner
