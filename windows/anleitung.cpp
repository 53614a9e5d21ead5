/*
 * Builds a fixed-size help window from five text labels and an OK button, each placed by a Twips
 * rectangle. The constructor creates the controls, connects the button and gives it the focus.
 * After all controls exist, Platz_Fuer_Die_Texte corrects the label heights from top to bottom.
 * The button hides the window rather than deleting it, so the same object can be shown again.
 */
#include "anleitung.h"

#include "fenster_hilfen.h"

#include <QLabel>
#include <QPushButton>

#include <initializer_list>

namespace {

// The texts are stored as UTF-8 bytes, and Controls_Anlegen converts each one with fromUtf8, so
// the umlauts come out right whatever the local encoding is.
const char* const Text1 =
    "Die Savegames von Velmgard sind sehr komplex aufgebaut. Deswegen ist es auch nicht ganz "
    "einfach einen Savegameeditor zu schreiben, der ohne eigenes Mitdenken des Spielers "
    "funktioniert. ";
const char* const Text2 =
    "Laden Sie zuerst einen beliebigen Spielstand ein, bei denen Ihnen die Mengen der ersten "
    "fünf Gegenstände in dem zu cheatenden Lager/Kaserne bekannt sind..  Als nächstes haben Sie "
    "die Möglichkeit, mit den Funktionen \"Suche HQ\" und \"Suche Kaserne\" ALLE Lager und "
    "Kasernen des Spieles zu finden. Betätigen Sie einfach so oft den entsprechenden Button, bis "
    "Sie das Hauptquartier/Kaserne anhand der angezeigten ersten 5 Werte identifizieren können. "
    "Mit den jeweiligen \"Maximieren\" Button setzen Sie alle Werte stark nach oben.";
const char* const Text3 =
    "Da es keinen Sinn macht, die Rüstungen und Waffen im Lager hochzusetzen, da sonst die "
    "Träger die ganze Zeit die Straßen mit dem Transport derselben verstopfen, müssen Sie immer "
    "die Kaserne \"cheaten\" um an Kriegsgerät zu kommen.";
const char* const Text4 =
    "Sobald Sie einen der \"Maximieren\" Button drücken, werden Veränderungen am Savegame "
    "vorgenommen! Legen Sie Sich zu Ihrer eigenen Sicherheit immer eine Sicherungskopie Ihre "
    "Savegames an, bevor Sie den Editor benutzen!";
const char* const Text5 = "Die Spielstände befinden sich im Verzeichnis DATA/SAVE";

// The boxes are measured for a font that may need more lines than ours: a box too low for its
// text grows downwards, and every label below it moves down by as much, so none overlaps.
void Platz_Fuer_Die_Texte(std::initializer_list<QLabel*> labels_von_oben_nach_unten) {
    // The total growth of all labels above. Each later box first moves down by this much and only
    // then is checked, so the growth adds up: if Label1 needs 20 pixels more and Label2 needs 10
    // more, Label3 starts 30 pixels lower.
    int verschiebung = 0;
    for (QLabel* label : labels_von_oben_nach_unten) {
        QRect box = label->geometry().translated(0, verschiebung);
        const int noetig = label->heightForWidth(box.width());
        // A box only ever grows. A label whose text needs less height keeps its box, and the shift
        // passes on to the next label unchanged.
        if (noetig > box.height()) {
            verschiebung += noetig - box.height();
            box.setHeight(noetig);
        }
        // The geometry is set even when the height stays the same, because the box may still have
        // been moved down.
        label->setGeometry(box);
    }
}

} // namespace

// Controls_Anlegen must run first, because OK holds no button until it has been created there.
Anleitung::Anleitung(QWidget* zentrieren_ueber)
    : Nebenfenster(QStringLiteral("Anleitung"), Twips(45, 330, 5445, 6045), zentrieren_ueber,
                   Rahmen::Fest) {
    Controls_Anlegen();
    connect(OK, &QPushButton::clicked, this, &Anleitung::OK_Click);
    OK->setFocus();
}

void Anleitung::Controls_Anlegen() {
    const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
    Label1 = Beschriftung(this, QStringLiteral("Label1"), Twips(120, 120, 5175, 855), text(Text1));
    Label2 =
        Beschriftung(this, QStringLiteral("Label2"), Twips(120, 1080, 5295, 1575), text(Text2));
    Label3 = Beschriftung(this, QStringLiteral("Label3"), Twips(120, 2760, 5175, 855), text(Text3));
    // Rot receives the finished label, so Label4 is set up like the others before it is changed.
    Label4 =
        Rot(Beschriftung(this, QStringLiteral("Label4"), Twips(120, 3840, 5175, 855), text(Text4)));
    // The button is not passed to Platz_Fuer_Die_Texte, so it keeps its place however far the
    // labels grow.
    OK = Knopf(this, QStringLiteral("OK"), Twips(1920, 5520, 1695, 375), QStringLiteral("OK"));
    Label5 = Beschriftung(this, QStringLiteral("Label5"), Twips(120, 4920, 5175, 255), text(Text5));

    // The list must run from top to bottom by position (y 120, 1080, 2760, 3840, 4920), not by
    // creation order. Label5 is created after OK but is still placed last.
    Platz_Fuer_Die_Texte({Label1, Label2, Label3, Label4, Label5});
}

void Anleitung::OK_Click() {
    hide();
}
