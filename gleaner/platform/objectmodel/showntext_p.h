// How a message shows a text that came from outside (a key, a value, a name the user typed).
#pragma once

#include <QString>

namespace Gleaner {

/// The longest text, in characters, that ShownText gives whole.
inline constexpr qsizetype LongestShownText = 80;

/// Text as a message shows it: a text longer than LongestShownText as its first 60 and last 19
/// characters around "…", so that the message stays short and still tells which text it means;
/// then every character that cannot be shown as \uXXXX (\UXXXXXXXX beyond the Basic Multilingual
/// Plane): a NUL, which would end the message where it is shown as C text, line breaks and other
/// control and format characters.
QString ShownText(const QString &Text);

} // namespace Gleaner
