/*
 * Draws push buttons through a private copy of the application's style and adds the dotted focus
 * mark on top, so the button's normal look comes from the base style.
 */
#include "gleaner/platform/application/focusmark_p.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace Gleaner {

namespace {

class TFocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement Element, const QStyleOption *Option, QPainter *Painter,
                     const QWidget *Widget) const override
    {
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
        // A mouse click also focuses a button; the mark is for those who move by keys.
        if (Element != CE_PushButton || !Option->state.testFlag(State_HasFocus)
            || !Option->state.testFlag(State_KeyboardFocusChange))
            return;
        const QRect Area = subElementRect(SE_PushButtonFocusRect, Option, Widget);
        Painter->save();
        Painter->setPen(QPen(Option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        Painter->setBrush(Qt::NoBrush);
        // The 1-pixel outline covers one pixel more than the rectangle's size each way, so an 80
        // by 24 area gives 77 by 21, painted as 78 by 22 with one pixel free on each side.
        Painter->drawRect(Area.adjusted(1, 1, -2, -2));
        Painter->restore();
    }
};

} // namespace

QStyle *FocusMarkStyle()
{
    // Cleared when the application deletes its child, so a later call creates a new style instead
    // of returning a dangling one.
    static QPointer<QStyle> Instance;
    if (!Instance) {
        // A proxy style takes ownership of its base, hence a new style of the same name rather
        // than the application's own object.
        Instance = new TFocusMarkStyle(QStyleFactory::create(QApplication::style()->name()));
        Instance->setParent(qApp);
    }
    return Instance;
}

} // namespace Gleaner
