/*
 * Turns twips into pixel boxes and builds the windows' buttons and labels. Each control is created
 * through Anlegen with its name and box, then given its fixed look.
 */
#include "fenster_hilfen.h"

#include <QLabel>
#include <QPushButton>

QRect Twips(int left, int top, int width, int height) {
    // Integer division truncates: Twips(120, 120, 6615, 375) gives the pixel box (8, 8, 441, 25).
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QPushButton* Knopf(QWidget* fenster, const QString& name, const QRect& geometrie,
                   const QString& caption, bool enabled) {
    auto* knopf = Anlegen<QPushButton>(fenster, name, geometrie, caption);
    knopf->setEnabled(enabled);
    knopf->setAutoDefault(true);
    return knopf;
}

QLabel* Beschriftung(QWidget* fenster, const QString& name, const QRect& geometrie,
                     const QString& caption) {
    auto* label = Anlegen<QLabel>(fenster, name, geometrie, caption);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    return label;
}

QLabel* Rot(QLabel* label) {
    QPalette farben = label->palette();
    // Only the text colour changes; the label keeps its other palette colours.
    farben.setColor(QPalette::WindowText, Rot_Farbe);
    label->setPalette(farben);
    return label;
}
