#include "bench/support/windowwatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <stdexcept>

namespace {

// One connection for every start: Xvfb refuses connections made in quick succession (EAGAIN)
// now and then, so the first one is tried for a second.
Display *Server()
{
    static Display *const Connection = [] {
        for (int Attempt = 0; Attempt < 100; ++Attempt) {
            if (Display *Opened = XOpenDisplay(nullptr))
                return Opened;
            poll(nullptr, 0, 10);
        }
        throw std::runtime_error("no X server: DISPLAY names none that answers");
    }();
    return Connection;
}

// A window property as bytes (8-bit texts) or 32-bit items; empty when the window has none.
std::string Property(Display *Server, Window Shown, Atom Name, Atom Type)
{
    Atom ActualType = None;
    int Format = 0;
    unsigned long Count = 0;
    unsigned long Left = 0;
    unsigned char *Data = nullptr;
    if (XGetWindowProperty(Server, Shown, Name, 0, 4096, False, Type, &ActualType, &Format, &Count, &Left, &Data)
            != Success
        || Data == nullptr)
        return {};
    const std::size_t Bytes = Format == 32 ? Count * sizeof(long) : Count * static_cast<std::size_t>(Format / 8);
    std::string Value(reinterpret_cast<const char *>(Data), Bytes);
    XFree(Data);
    return Value;
}

bool IsTheWindow(Display *Server, Window Shown, pid_t Child, const std::string &TitlePart)
{
    const std::string Pid = Property(Server, Shown, XInternAtom(Server, "_NET_WM_PID", False), XA_CARDINAL);
    if (Pid.size() < sizeof(long) || *reinterpret_cast<const long *>(Pid.data()) != Child)
        return false;
    return TitlePart.empty()
           || Property(Server, Shown, XInternAtom(Server, "_NET_WM_NAME", False),
                       XInternAtom(Server, "UTF8_STRING", False))
                      .find(TitlePart)
                  != std::string::npos;
}

// Waits for the map of the child's window (its title may come after the map); false when the
// child ends first or a minute passes.
bool WaitForWindow(Display *Server, pid_t Child, const std::string &TitlePart)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pollfd Connection{ConnectionNumber(Server), POLLIN, 0};
    for (;;) {
        while (XPending(Server) > 0) {
            XEvent Event;
            XNextEvent(Server, &Event);
            Window Shown = None;
            if (Event.type == MapNotify)
                Shown = Event.xmap.window;
            else if (Event.type == PropertyNotify)
                Shown = Event.xproperty.window;
            if (Shown == None)
                continue;
            if (IsTheWindow(Server, Shown, Child, TitlePart))
                return true;
            if (Event.type == MapNotify) // see its title change
                XSelectInput(Server, Shown, PropertyChangeMask);
        }
        int Ended = 0;
        if (waitpid(Child, &Ended, WNOHANG) == Child)
            return false;
        if (std::chrono::steady_clock::now() > Deadline)
            return false;
        poll(&Connection, 1, 10);
    }
}

} // namespace

TElapsed RunChildUntilWindowShown(const std::vector<std::string> &Command, const std::string &WorkingDirectory,
                                  const std::vector<std::string> &Environment, const std::string &TitlePart)
{
    Display *const Watched = Server();
    // Told of every top-level window's map before the child can make one; what earlier starts
    // left in the queue is dropped.
    XSelectInput(Watched, DefaultRootWindow(Watched), SubstructureNotifyMask);
    XSync(Watched, True);
    const auto Start = std::chrono::steady_clock::now();
    const pid_t Child = StartChild(Command, WorkingDirectory, Environment, -1);
    const bool Shown = WaitForWindow(Watched, Child, TitlePart);
    const auto End = std::chrono::steady_clock::now();
    kill(Child, SIGTERM);
    WaitForChild(Child);
    if (!Shown)
        throw std::runtime_error(Command.at(0) + ": showed no window"
                                 + (TitlePart.empty() ? "" : " titled with \"" + TitlePart + "\""));
    return End - Start;
}
