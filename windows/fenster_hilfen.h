#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

class QLabel;
class QPushButton;

// The windows' geometry is laid out in twips, 15 to a pixel at 96 dots per inch.
QRect Twips(int left, int top, int width, int height);

// A control of `fenster` with its name and box. Arguments of its own come before the parent,
// as Qt's constructors take them.
template <typename Control, typename... Argumente>
Control* Anlegen(QWidget* fenster, const QString& name, const QRect& geometrie,
                 Argumente&&... argumente) {
    auto* control = new Control(std::forward<Argumente>(argumente)..., fenster);
    control->setObjectName(name);
    control->setGeometry(geometrie);
    return control;
}

// A command button. Return presses the focused button, as Space does: outside a dialog only
// an auto-default button takes Return, and no button of the program is the default one.
QPushButton* Knopf(QWidget* fenster, const QString& name, const QRect& geometrie,
                   const QString& caption, bool enabled = true);

// A label: its caption as plain text from the top-left corner of its opaque box, wrapped at
// word boundaries and cut off at the bottom.
QLabel* Beschriftung(QWidget* fenster, const QString& name, const QRect& geometrie,
                     const QString& caption);

// The red of the warnings, the addresses and the marks drawn over the tips picture.
inline const QColor Rot_Farbe{255, 0, 0};

// Writes the label's text in red. Returns the label.
QLabel* Rot(QLabel* label);
