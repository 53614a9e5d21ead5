#include "fehlermeldung.h"

#include "dateilisten.h"

#include <savegame_error.h>

#include <QMessageBox>

namespace {

QString Was_Fehlschlug(savegame::Operation operation) {
    using savegame::Operation;
    switch (operation) {
    case Operation::Open_For_Reading:
        return QStringLiteral("Der Spielstand konnte nicht zum Lesen geöffnet werden.");
    case Operation::Open_For_Writing:
        return QStringLiteral("Der Spielstand konnte nicht zum Schreiben geöffnet werden.");
    case Operation::Seek:
        return QStringLiteral("Die Position im Spielstand konnte nicht gesetzt werden.");
    case Operation::Read:
        return QStringLiteral("Der Spielstand konnte nicht gelesen werden.");
    case Operation::Write:
        return QStringLiteral("Der Spielstand konnte nicht geschrieben werden.");
    case Operation::Close:
        return QStringLiteral("Der Spielstand konnte nicht geschlossen werden.");
    case Operation::Parse_Fundposition:
        return QStringLiteral("Die angezeigte Fundposition ist keine gültige Zahl.");
    case Operation::Maximise:
        return QStringLiteral("Der gefundene Block konnte nicht maximiert werden.");
    }
    return QStringLiteral("Der Zugriff auf den Spielstand ist fehlgeschlagen.");
}

void Meldungsfenster(QWidget* fenster, const QString& text) {
    QMessageBox::critical(fenster, QStringLiteral("Fehler"), text);
}

Fehlermeldung_Anzeige& Anzeige() {
    static Fehlermeldung_Anzeige anzeige = Meldungsfenster;
    return anzeige;
}

} // namespace

QString Fehlermeldung_Text(const savegame::Savegame_Error& fehler) {
    const QString pfad = Text_Aus_Pfad(fehler.path());
    return Was_Fehlschlug(fehler.operation()) + QStringLiteral("\n\nDatei: ") +
           (pfad.isEmpty() ? QStringLiteral("(kein Pfad angegeben)") : pfad) +
           QStringLiteral("\nFehler: ") + QString::fromLocal8Bit(fehler.system_text());
}

void Fehlermeldung_Zeigen(QWidget* fenster, const savegame::Savegame_Error& fehler) {
    Fehlermeldung_Zeigen(fenster, Fehlermeldung_Text(fehler));
}

void Fehlermeldung_Zeigen(QWidget* fenster, const QString& text) {
    Anzeige()(fenster, text);
}

Fehlermeldung_Anzeige Fehlermeldung_Anzeige_Setzen(Fehlermeldung_Anzeige anzeige) {
    return std::exchange(Anzeige(), std::move(anzeige));
}
