#pragma once

#include "nebenfenster.h"

#include <functional>

class Laufwerksliste;
class Verzeichnisliste;
class Dateiliste;
class QLineEdit;
class QPushButton;

// The window in which the user chooses the savegame and loads it. Its buttons hide it, so the
// path survives; its close box discards it.
class Laden_Dialog : public Nebenfenster {
    Q_OBJECT
public:
    // Loads the path text exactly as given; false if the load failed (the failure has then
    // been shown to the user, and the dialog stays so that the path can be corrected).
    using Laden = std::function<bool(const QString& pfad)>;

    Laden_Dialog(Laden laden, QWidget* zentrieren_ueber);

private:
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Laden_OK_Click();
    void Laden_Abbrechen_Click();

    Laden laden_;

    Laufwerksliste* Drive1;
    Verzeichnisliste* Dir1;
    Dateiliste* File1;
    QLineEdit* File_Select;
    QPushButton* Laden_OK;
    QPushButton* Laden_Abbrechen;
};
