#pragma once

#include "nebenfenster.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// A playing tip above a picture from the game with a red caption and two red lines drawn
// over it. The user may resize the window; nothing in it moves or stretches. Its button hides
// it and keeps its place and size; its close box discards it.
class Tips : public Nebenfenster {
    Q_OBJECT
public:
    // Centred over the given window, or over the screen.
    explicit Tips(QWidget* zentrieren_ueber = nullptr);

private:
    void Controls_Anlegen();
    void Bild_Anlegen();
    void schließen_Click();

    QPlainTextEdit* Text1;
    QPushButton* schließen;
    QFrame* Picture1;
    QLabel* Label1;
    QWidget* Line2;
    QWidget* Line1;
};
