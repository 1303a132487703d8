// The guard that every slot and event handler of our windows runs its work through. Exceptions
// are how the platform layer and the component report errors, but none may cross a Qt frame:
// the guard catches what reaches it, shows the error's text in the simple message box and
// returns, so the window stays open and the user can go on.
#pragma once

#include "gleaner/export.h"

#include <functional>

namespace Gleaner {

/// Runs Action. An exception it raises is shown with ShowMessage (our Exception's Message(),
/// another std::exception's what(), "Unknown error" for anything else) and goes no further; when
/// the message box fails too, the error is dropped.
GLEANER_EXPORT void RunGuarded(const std::function<void()> &Action) noexcept;

} // namespace Gleaner
