// The pictures on the condition dialog's buttons. They are painted when a dialog is built, so
// the project ships no image files for them.
#pragma once

#include <QIcon>

namespace Gleaner {

/// The OK button's magnifier, 18 x 18, with a grey picture for the disabled button.
QIcon SearchPicture();
/// Add-with-"and": a plus beside an intersection sign, 27 x 14.
QIcon AddAndPicture();
/// Add-with-"or": a plus beside a union sign, 27 x 14.
QIcon AddOrPicture();
/// Remove: a crossed-out condition row, 22 x 14.
QIcon RemovePicture();

} // namespace Gleaner
