#pragma once

#include <QPointer>
#include <QWidget>

// The frame of the program's three secondary windows: no parent, a title bar with caption,
// window menu and close box but no minimise or maximise box, the program's icon, centred over
// `zentrieren_ueber` (or over the screen without one), discarded by its close box, and no
// entry in the task bar. `platz` gives its size; the centring overrides its place.
class Nebenfenster : public QWidget {
protected:
    enum class Rahmen { Fest, Veraenderlich };

    Nebenfenster(const QString& caption, const QRect& platz, const QWidget* zentrieren_ueber,
                 Rahmen rahmen);
};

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
