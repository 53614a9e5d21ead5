// Waits for a top-level window with the given caption and closes it the way a window
// manager's close box does: with the WM_DELETE_WINDOW message. Xvfb runs no window manager.
// Exit code 0 once the message is sent, 1 if no such window appeared in time.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

// Reads the _NET_WM_NAME property as UTF8_STRING, at most 1024 32-bit units. It returns an empty
// string when the request fails or yields no data, and WM_NAME is never consulted.
std::string Caption(Display* display, Window window) {
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long length = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                           &length, &rest, &data) != Success ||
        !data)
        return {};
    std::string caption(reinterpret_cast<const char*>(data), length);
    XFree(data);
    return caption;
}

// Looks only at the root window's direct children, which are the top-level windows when no window
// manager reparents them. Returns the first viewable one whose caption matches exactly, or 0 if
// there is none.
Window Find_Window(Display* display, const std::string& caption) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && Caption(display, children[i]) == caption)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// Builds the same WM_PROTOCOLS client message a window manager sends: format 32, the
// WM_DELETE_WINDOW atom in the first slot and CurrentTime as the timestamp. With no event mask the
// event goes to the client that created the window, and XFlush sends it at once.
void Send_Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: fenster_schliessen CAPTION SECONDS\n";
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "no X display\n";
        return 2;
    }
    const std::string caption = argv[1];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    // Polls every 100 ms until the deadline. A seconds argument of 0, or one atoi cannot parse,
    // still allows exactly one search, because the window is looked for before the clock is
    // checked.
    Window window = 0;
    while (!(window = Find_Window(display, caption)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (window) {
        std::cout << "window '" << caption << "' found, closing it\n";
        Send_Close(display, window);
    } else {
        std::cerr << "no window '" << caption << "' appeared\n";
    }
    XCloseDisplay(display);
    return window ? 0 : 1;
}
