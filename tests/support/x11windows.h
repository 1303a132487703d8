// What the X window system and its window manager say of a program's windows, for the tests that
// run on a virtual display with a real window manager (QT_QPA_PLATFORM=xcb): the properties the
// manager sets on a window, and the requests a pager, a task bar or a title bar button sends it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>

/// The names of the atoms in the list property Property of Window (_NET_WM_ALLOWED_ACTIONS,
/// _NET_WM_STATE); empty when the window has none.
QStringList AtomNames(const QWidget &Window, const char *Property);
/// The 32-bit values of Property of Window (_MOTIF_WM_HINTS, WM_STATE, _NET_FRAME_EXTENTS).
QList<std::uint32_t> Cardinals(const QWidget &Window, const char *Property);
/// The window that WM_TRANSIENT_FOR of Window names, 0 for none.
std::uint32_t TransientFor(const QWidget &Window);

/// What WM_STATE says: 1 normal, 3 iconic (minimised); none before the manager has taken the
/// window.
std::optional<std::uint32_t> WmState(const QWidget &Window);
inline constexpr std::uint32_t NormalState = 1;
inline constexpr std::uint32_t IconicState = 3;

/// Whether the window manager has taken Window: it has told its frame and the actions it allows.
bool IsManaged(const QWidget &Window);

/// Asks the window manager, as its minimise button or a pager does, to minimise Window.
void RequestMinimise(const QWidget &Window);
/// Asks the window manager, as a task bar does when its entry is clicked, to bring Window back
/// and make it the active window.
void RequestActivation(const QWidget &Window);
/// Asks the window manager, as its close button or a pager does, to close Window.
void RequestClose(const QWidget &Window);
