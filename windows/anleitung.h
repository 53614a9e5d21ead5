#pragma once

#include "nebenfenster.h"

class QLabel;
class QPushButton;

// How to work with the editor, in five labels. Its button hides it and keeps its place; its
// close box discards it.
class Anleitung : public Nebenfenster {
    Q_OBJECT
public:
    // Centred over the given window, or over the screen.
    explicit Anleitung(QWidget* zentrieren_ueber = nullptr);

private:
    void Controls_Anlegen();
    void OK_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* OK;
    QLabel* Label5;
};
