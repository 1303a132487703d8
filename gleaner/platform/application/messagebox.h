// Message boxes of the system: the simple box (a text and one OK button) and the box owned by a
// window (a text, a title and one OK button, no icon). Both go through one replaceable presenter,
// so that tests can record what would be shown instead of blocking in a modal box.
#pragma once

#include "gleaner/export.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace Gleaner {

/// What one message box shows.
struct GLEANER_EXPORT TMessageBoxRequest {
    /// The window the box belongs to; none for the simple box.
    QPointer<QWidget> Owner;
    QString Text;
    /// The given title; for the simple box the application's display name.
    QString Title;
};

/// Shows a message box and returns once the user has closed it.
using TMessagePresenter = std::function<void(const TMessageBoxRequest &)>;

/// The simple message box: Text and one OK button, titled with the application's display name.
GLEANER_EXPORT void ShowMessage(const QString &Text);

/// A message box owned by Owner: Text, Title and one OK button, no icon.
GLEANER_EXPORT void ShowOwnedMessage(QWidget *Owner, const QString &Text, const QString &Title);

/// Replaces the presenter; an empty function goes back to the default, a modal QMessageBox
/// (plain text, no icon, one OK button) over the owner, or over the active window when there is none.
GLEANER_EXPORT void SetMessagePresenter(TMessagePresenter Presenter);

} // namespace Gleaner
