#include "nebenfenster.h"

#include "programm_icon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#ifdef VELMGARD_X11
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace {

Qt::WindowFlags Flags(bool fest) {
    const Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // The thin border of a window that cannot be resized, on Windows; elsewhere the fixed size
    // alone keeps the user from resizing it.
    return fest ? flags | Qt::MSWindowsFixedSizeDialogHint : flags;
}

void Zentrieren(QWidget& fenster, const QWidget* ueber) {
    QRect platz = fenster.geometry();
    platz.moveCenter(ueber ? ueber->geometry().center()
                           : QGuiApplication::primaryScreen()->geometry().center());
    fenster.setGeometry(platz);
}

#ifdef VELMGARD_X11

template <typename Antwort> using Xcb_Antwort = std::unique_ptr<Antwort, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* verbindung, const char* name) {
    const Xcb_Antwort<xcb_intern_atom_reply_t> antwort(
        xcb_intern_atom_reply(verbindung, xcb_intern_atom(verbindung, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return antwort ? antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Adds the task bar's skip mark to the window's state. Only for a window that is not mapped:
// the window manager owns the state of a mapped one, and takes it away when the window is
// withdrawn. Qt keeps the marks it finds when it maps the window.
void Taskleiste_Auslassen(xcb_connection_t* verbindung, xcb_window_t fenster) {
    const xcb_atom_t zustand = Atom(verbindung, "_NET_WM_STATE");
    const xcb_atom_t auslassen = Atom(verbindung, "_NET_WM_STATE_SKIP_TASKBAR");
    if (zustand == XCB_ATOM_NONE || auslassen == XCB_ATOM_NONE)
        return;
    const Xcb_Antwort<xcb_get_property_reply_t> antwort(
        xcb_get_property_reply(
            verbindung, xcb_get_property(verbindung, 0, fenster, zustand, XCB_ATOM_ATOM, 0, 1024),
            nullptr),
        &std::free);
    if (antwort && antwort->format == 32 && antwort->type == XCB_ATOM_ATOM) {
        const auto* marken = static_cast<const xcb_atom_t*>(xcb_get_property_value(antwort.get()));
        if (std::find(marken, marken + antwort->value_len, auslassen) !=
            marken + antwort->value_len)
            return;
    }
    xcb_change_property(verbindung, XCB_PROP_MODE_APPEND, fenster, zustand, XCB_ATOM_ATOM, 32, 1,
                        &auslassen);
}

// Marks the window before each time it is mapped: Qt sends the show event first.
class Ohne_X11_Taskleiste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            if (x11 && x11->connection() && QGuiApplication::platformName() == u"xcb")
                Taskleiste_Auslassen(x11->connection(), static_cast<QWidget*>(objekt)->winId());
        }
        return false;
    }
};

#endif

// Windows leaves an owned window out of its task bar. The owner is a hidden window rather
// than the main window, which would keep the secondary window in front of it for good. On X11
// the window carries the state that task bars skip instead, and stays an ordinary window
// without an owner there, so that the main window may still cover it.
void Ohne_Taskleiste(QWidget& fenster) {
    static QPointer<QWidget> besitzer;
    if (besitzer.isNull()) {
        besitzer = new QWidget;
        besitzer->winId();
    }
    fenster.winId();
    fenster.windowHandle()->setTransientParent(besitzer->windowHandle());
#ifdef VELMGARD_X11
    fenster.installEventFilter(new Ohne_X11_Taskleiste(&fenster));
#endif
}

} // namespace

Nebenfenster::Nebenfenster(const QString& caption, const QRect& platz,
                           const QWidget* zentrieren_ueber, Rahmen rahmen)
    : QWidget(nullptr, Flags(rahmen == Rahmen::Fest)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setWindowIcon(Programm_Icon());
    setGeometry(platz);
    Zentrieren(*this, zentrieren_ueber);
    if (rahmen == Rahmen::Fest)
        setFixedSize(size());
    Ohne_Taskleiste(*this);
}
