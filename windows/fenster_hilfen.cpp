#include "fenster_hilfen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

Qt::WindowFlags Nebenfenster_Flags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void Zentrieren(QWidget& fenster, const QWidget* ueber) {
    QRect platz = fenster.geometry();
    platz.moveCenter(ueber ? ueber->geometry().center()
                           : QGuiApplication::primaryScreen()->geometry().center());
    fenster.setGeometry(platz);
}

void Ohne_Taskleiste(QWidget& fenster) {
    static QPointer<QWidget> besitzer;
    if (besitzer.isNull()) {
        besitzer = new QWidget;
        besitzer->winId();
    }
    fenster.winId();
    fenster.windowHandle()->setTransientParent(besitzer->windowHandle());
}
