#pragma once

#include <spielstand.h>

#include <QPointer>
#include <QWidget>

#include <array>
#include <filesystem>

class Anleitung;
class Laden_Dialog;
class Tips;
class QLabel;
class QLineEdit;
class QPushButton;

namespace savegame {
class Savegame_Error;
}

// The program's start window: loads a savegame through the load dialog, searches it for HQ
// and barracks stocks and maximises the one shown. Owns the one loaded savegame. Closing it
// ends the program.
class Hauptfenster : public QWidget {
    Q_OBJECT
public:
    Hauptfenster();
    ~Hauptfenster() override;

    // The load dialog's "Laden": opens the path text exactly as given. False if it failed.
    bool Spielstand_Laden(const QString& pfad);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Controls_Anlegen();
    void Tab_Reihenfolge_Setzen();
    void Ereignisse_Verbinden();

    void Laden_Button_Click();
    void Suchen_Button_Click();
    void Button_Max_HQ_Click();
    void Button_Reset_Click();
    void Suche_Kaserne_Button_Click();
    void Command1_Click();
    void Beenden_Button_Click();
    void Anleitung_Button_Click();
    void Hilfe_Button_Click(int index);

    template <typename Find>
    void Suchen(QPushButton* suche, QPushButton* maximieren, QLineEdit* ausgabe,
                const std::array<QLineEdit*, 5>& zaehler, Find find);

    // Closes the savegame and disables every command that needs one until the next load.
    void Spielstand_Fehler(QWidget* fenster, const savegame::Savegame_Error& fehler);

    savegame::Spielstand spielstand_;
    // The savegame of the last successful load: each maximise writes there and nowhere else.
    std::filesystem::path geladener_pfad_;

    QPointer<Laden_Dialog> laden_dialog_;
    QPointer<Anleitung> anleitung_;
    QPointer<Tips> tips_;

    QPushButton* Laden_Button;
    QPushButton* Suchen_Button;
    QLabel* Label2;
    QLineEdit* Test_Ausgabe;
    QLabel* xqssfq;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* Stämme;
    QLineEdit* Steine;
    QLineEdit* Bretter;
    QLineEdit* Eisen;
    QLineEdit* Gold;
    QPushButton* Button_Max_HQ;
    QPushButton* Button_Reset;
    QPushButton* Suche_Kaserne_Button;
    QLabel* Label7;
    QLineEdit* Kaserne_Ausgabe;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLineEdit* Holzschild;
    QLineEdit* Stahlschild;
    QLineEdit* Leder;
    QLineEdit* Stahl;
    QLineEdit* Axt;
    QPushButton* Command1;
    QLabel* Label1;
    QLabel* Picture1;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    QPushButton* Anleitung_Button;
    QPushButton* Hilfe_Button;
    QPushButton* Beenden_Button;
};
