#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace savegame {
class Savegame_Error;
}

// The user's German text for a failure of the savegame core: what failed, the path, and the
// reason as one German sentence.
QString Fehlermeldung_Text(const savegame::Savegame_Error& fehler);

// Shows the text in a message box over the given window.
void Fehlermeldung_Zeigen(QWidget* fenster, const savegame::Savegame_Error& fehler);
void Fehlermeldung_Zeigen(QWidget* fenster, const QString& text);

// Where Fehlermeldung_Zeigen sends its text; tests put a recorder in place of the message box.
// Returns the previous one.
using Fehlermeldung_Anzeige = std::function<void(QWidget* fenster, const QString& text)>;
Fehlermeldung_Anzeige Fehlermeldung_Anzeige_Setzen(Fehlermeldung_Anzeige anzeige);
