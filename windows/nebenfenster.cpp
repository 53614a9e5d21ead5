#include "nebenfenster.h"

#include "programm_icon.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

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

// Windows leaves an owned window out of its task bar. The owner is a hidden window rather
// than the main window, which would keep the secondary window in front of it for good.
void Ohne_Taskleiste(QWidget& fenster) {
    static QPointer<QWidget> besitzer;
    if (besitzer.isNull()) {
        besitzer = new QWidget;
        besitzer->winId();
    }
    fenster.winId();
    fenster.windowHandle()->setTransientParent(besitzer->windowHandle());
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
