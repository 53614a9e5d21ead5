/*
 * Turns a savegame::Savegame_Error into a German message in three parts: what failed, the file,
 * and why. Reasons from the core's own category get one sentence each. Values from the generic
 * category are matched against common errno numbers, and anything without a sentence of its own
 * falls back to the system's message. Both Fehlermeldung_Zeigen overloads end in one replaceable
 * display function, which is held in a function-local static, and the message box is its default.
 */
#include "fehlermeldung.h"

#include "dateilisten.h"

#include <savegame_error.h>

#include <QMessageBox>

#include <cerrno>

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
    // Reached only by a value that names none of the enumerators, for example one cast from a
    // number.
    return QStringLiteral("Der Zugriff auf den Spielstand ist fehlgeschlagen.");
}

QString Grund_Des_Kerns(savegame::Reason grund) {
    using savegame::Reason;
    switch (grund) {
    case Reason::Nothing_Open:
        return QStringLiteral("Es ist kein Spielstand geöffnet.");
    case Reason::Wrong_Access:
        return QStringLiteral("Der Spielstand ist für diesen Zugriff nicht geöffnet.");
    case Reason::Not_A_Regular_File:
        return QStringLiteral("Der Pfad ist keine gewöhnliche Datei, sondern zum Beispiel ein "
                              "Gerät, eine Pipe oder ein Socket.");
    case Reason::Position_Below_1:
        return QStringLiteral("Die Position liegt vor dem Anfang der Datei.");
    case Reason::Position_Not_Nameable:
        return QStringLiteral("Die Position liegt jenseits der größten möglichen Position.");
    case Reason::Not_A_Number:
        return QStringLiteral("Der Text ist keine ganze Zahl.");
    case Reason::Number_Out_Of_Range:
        return QStringLiteral("Die Zahl ist zu groß oder zu klein für eine Position.");
    case Reason::Block_Not_Nameable:
        return QStringLiteral("An dieser Position kann kein Block stehen.");
    case Reason::Block_Outside_File:
        return QStringLiteral("Der Spielstand wurde seit der Suche verändert: Er ist jetzt zu "
                              "kurz für den gefundenen Block. Es wurde nichts geschrieben. Bitte "
                              "laden Sie den Spielstand neu und suchen Sie erneut.");
    case Reason::Marke_Changed:
        return QStringLiteral("Der Spielstand wurde seit der Suche verändert: Die Kennung des "
                              "gefundenen Blocks steht nicht mehr an ihrer Stelle. Es wurde "
                              "nichts geschrieben. Bitte laden Sie den Spielstand neu und suchen "
                              "Sie erneut.");
    }
    // An empty text means that the reason has no sentence of its own, and Grund_Text then falls
    // back to the system's message.
    return {};
}

// Only errno numbers are matched here. EMFILE and ENFILE share one sentence, and EDQUOT is guarded
// because not every platform defines it.
QString Grund_Des_Systems(int fehlernummer) {
    switch (fehlernummer) {
    case ENOENT:
        return QStringLiteral("Die Datei oder ein Verzeichnis des Pfades existiert nicht.");
    case EACCES:
        return QStringLiteral("Zugriff verweigert: Die Berechtigung fehlt.");
    case EPERM:
        return QStringLiteral("Der Vorgang ist nicht erlaubt.");
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case EISDIR:
        return QStringLiteral("Der Pfad ist ein Verzeichnis, keine Datei.");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Verzeichnis.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang.");
    case ELOOP:
        return QStringLiteral("Der Pfad enthält zu viele Ebenen symbolischer Verknüpfungen.");
    case ENXIO:
        return QStringLiteral("Das Gerät oder die Adresse existiert nicht.");
    case ENODEV:
        return QStringLiteral("Das Gerät existiert nicht.");
    case EIO:
        return QStringLiteral("Beim Lesen oder Schreiben des Datenträgers trat ein "
                              "Ein-/Ausgabefehler auf.");
    case EBUSY:
        return QStringLiteral("Die Datei oder das Gerät wird gerade benutzt.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß.");
    case EINVAL:
        return QStringLiteral("Der Pfad oder ein Wert ist ungültig.");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("Das Speicherkontingent auf dem Datenträger ist erschöpft.");
#endif
    }
    return {};
}

// One German sentence for every reason; a system error without one of its own keeps the
// system's text in parentheses, so that nothing the user could look up is lost.
QString Grund_Text(std::error_code grund) {
    QString text;
    // Categories are compared by the identity of the category object. A system_category error,
    // such as a native Windows code, is never matched and always takes the fallback.
    if (grund.category() == savegame::Reason_Category())
        text = Grund_Des_Kerns(static_cast<savegame::Reason>(grund.value()));
    else if (grund.category() == std::generic_category())
        text = Grund_Des_Systems(grund.value());
    // Example: a generic error with value ENOSPC gets its own sentence, while an unmatched value
    // ends up as "Das System meldet einen unbekannten Fehler (…)" with the message read as local
    // 8-bit text.
    if (text.isEmpty())
        text = QStringLiteral("Das System meldet einen unbekannten Fehler (%1).")
                   .arg(QString::fromLocal8Bit(grund.message()));
    return text;
}

void Meldungsfenster(QWidget* fenster, const QString& text) {
    QMessageBox::critical(fenster, QStringLiteral("Fehler"), text);
}

Fehlermeldung_Anzeige& Anzeige() {
    // Being function-local, the static is initialised on first use, so a display can be installed
    // before any message has been shown.
    static Fehlermeldung_Anzeige anzeige = Meldungsfenster;
    return anzeige;
}

} // namespace

QString Fehlermeldung_Text(const savegame::Savegame_Error& fehler) {
    const QString pfad = Text_Aus_Pfad(fehler.path());
    // The result reads, for example, "Der Spielstand konnte nicht gelesen werden.", then a blank
    // line, "Datei: <path>" and "Fehler: <sentence>". An empty path shows a placeholder instead.
    return Was_Fehlschlug(fehler.operation()) + QStringLiteral("\n\nDatei: ") +
           (pfad.isEmpty() ? QStringLiteral("(kein Pfad angegeben)") : pfad) +
           QStringLiteral("\nFehler: ") + Grund_Text(fehler.reason());
}

void Fehlermeldung_Zeigen(QWidget* fenster, const savegame::Savegame_Error& fehler) {
    // Building the text first means that a replaced display receives exactly the text the message
    // box would show.
    Fehlermeldung_Zeigen(fenster, Fehlermeldung_Text(fehler));
}

void Fehlermeldung_Zeigen(QWidget* fenster, const QString& text) {
    Anzeige()(fenster, text);
}

Fehlermeldung_Anzeige Fehlermeldung_Anzeige_Setzen(Fehlermeldung_Anzeige anzeige) {
    // std::exchange installs the new display and returns the old one, so a test can put it back.
    // If an empty std::function is installed, the next Fehlermeldung_Zeigen throws
    // std::bad_function_call.
    return std::exchange(Anzeige(), std::move(anzeige));
}
