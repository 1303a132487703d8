/*
 * Talks to the X server over Qt's own xcb connection, in two directions. Reading goes through
 * Cardinals, which fetches a property as 32-bit values; the other queries interpret that list, and
 * an absent property reaches them as an empty one. Requests go through SendToRoot, which sends an
 * event to the root window, where the window manager listens. They return before the manager has
 * acted, so a caller has to wait for the state it expects.
 */
#include "x11windows.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Qt owns this connection, so nothing here may disconnect it.
xcb_connection_t *Connection()
{
    const auto *X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (X11 == nullptr)
        std::abort(); // only for programs run on the xcb platform
    return X11->connection();
}

// winId creates the native window if the widget has none yet.
xcb_window_t IdOf(const QWidget &Window)
{
    return static_cast<xcb_window_t>(Window.winId());
}

// The 0 in the request has the server create an atom that does not exist, so an unknown name still
// gives a valid atom; XCB_ATOM_NONE means that the reply failed. Replies of xcb are allocated with
// malloc, hence std::free.
xcb_atom_t Atom(const char *Name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> Reply(
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, std::strlen(Name), Name), nullptr),
        &std::free);
    return Reply ? Reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString NameOf(xcb_atom_t Atom)
{
    const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> Reply(
        xcb_get_atom_name_reply(Connection(), xcb_get_atom_name(Connection(), Atom), nullptr), &std::free);
    if (!Reply)
        return {};
    // The name in the reply has no terminating zero, so its length must be passed along.
    return QString::fromLatin1(xcb_get_atom_name_name(Reply.get()), xcb_get_atom_name_name_length(Reply.get()));
}

// A client message to the root window about Window, as the window manager's conventions
// (ICCCM, EWMH) have pagers and task bars send them.
void SendToRoot(const QWidget &Window, const char *Type, std::initializer_list<std::uint32_t> Data)
{
    xcb_connection_t *X = Connection();
    const xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(X)).data->root;
    xcb_client_message_event_t Event{};
    Event.response_type = XCB_CLIENT_MESSAGE;
    Event.format = 32;
    Event.window = IdOf(Window);
    Event.type = Atom(Type);
    // Data may hold five values at most, the size of data32; those not given stay zero from the
    // initialisation of Event.
    int Index = 0;
    for (const std::uint32_t Value : Data)
        Event.data.data32[Index++] = Value;
    xcb_send_event(X, 0, Root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&Event));
    // Without the flush the event could stay in the output buffer while the test waits for its
    // effect.
    xcb_flush(X);
}

} // namespace

QStringList AtomNames(const QWidget &Window, const char *Property)
{
    QStringList Names;
    for (const std::uint32_t Value : Cardinals(Window, Property))
        Names << NameOf(Value);
    return Names;
}

QList<std::uint32_t> Cardinals(const QWidget &Window, const char *Property)
{
    // Any type is accepted, so atoms, window ids and plain numbers are all read here. The limit of
    // 1024 counts 32-bit units, and a longer property is cut there.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> Reply(
        xcb_get_property_reply(
            Connection(),
            xcb_get_property(Connection(), 0, IdOf(Window), Atom(Property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr),
        &std::free);
    QList<std::uint32_t> Result;
    if (!Reply || Reply->format != 32)
        return Result;
    const auto *Data = static_cast<const std::uint32_t *>(xcb_get_property_value(Reply.get()));
    // The length is in bytes: 12 bytes are 3 values.
    const int Count = xcb_get_property_value_length(Reply.get()) / 4;
    for (int Index = 0; Index < Count; ++Index)
        Result << Data[Index];
    return Result;
}

std::uint32_t TransientFor(const QWidget &Window)
{
    const QList<std::uint32_t> Named = Cardinals(Window, "WM_TRANSIENT_FOR");
    return Named.isEmpty() ? 0 : Named.front();
}

std::optional<std::uint32_t> WmState(const QWidget &Window)
{
    const QList<std::uint32_t> State = Cardinals(Window, "WM_STATE");
    if (State.isEmpty())
        return std::nullopt;
    // The state is the first value of WM_STATE; an icon window may follow it.
    return State.front();
}

bool IsManaged(const QWidget &Window)
{
    return !Cardinals(Window, "_NET_FRAME_EXTENTS").isEmpty()
           && !Cardinals(Window, "_NET_WM_ALLOWED_ACTIONS").isEmpty();
}

void RequestMinimise(const QWidget &Window)
{
    SendToRoot(Window, "WM_CHANGE_STATE", {IconicState});
}

void RequestActivation(const QWidget &Window)
{
    // Source 2: a pager or task bar, whose requests the manager follows without second thoughts.
    SendToRoot(Window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
}

void RequestClose(const QWidget &Window)
{
    // The time comes first and the source second here, the reverse of _NET_ACTIVE_WINDOW.
    SendToRoot(Window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2});
}
