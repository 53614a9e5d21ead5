#pragma once

#include <QPointer>
#include <QWidget>

// Shows one of the program's secondary windows: builds it with `bauen` if it does not exist
// (never built, or discarded by its close box), shows it if hidden, and brings it in front.
template <typename Fenster, typename Bauen>
void Nebenfenster_Zeigen(QPointer<Fenster>& fenster, Bauen bauen) {
    if (fenster.isNull())
        fenster = bauen();
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}
