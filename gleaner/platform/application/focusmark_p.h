// A plain mark of the keyboard focus on push buttons. Some styles (Fusion, Qt's default on Linux)
// show a focused button only by a slightly bluer edge, which too little sets it apart from the
// others for a user who moves through a window with the keyboard.
#pragma once

#include <QStyle>

namespace Gleaner {

/// A style for push buttons: the application's style, and over it, on the button that has the
/// keyboard focus (reached by a key), a dotted rectangle in the button's text colour inside its
/// edge. One instance, kept with the application; widgets given it do not own it.
QStyle *FocusMarkStyle();

} // namespace Gleaner
