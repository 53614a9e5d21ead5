#pragma once

#include <QRect>
#include <Qt>

class QWidget;

// The windows' geometry is laid out in twips, 15 to a pixel at 96 dots per inch.
QRect Twips(int left, int top, int width, int height);

// Title bar of the three secondary windows: caption, window menu and close box, no minimise
// or maximise box.
Qt::WindowFlags Nebenfenster_Flags();

// Puts `fenster` (already at its size) centred over `ueber`, or over the screen without one.
void Zentrieren(QWidget& fenster, const QWidget* ueber);

// Keeps a secondary window out of the task bar on Windows, which leaves an owned window out
// of it. Its owner is a hidden window rather than the main window, which would keep the
// secondary window in front of the main window for good.
void Ohne_Taskleiste(QWidget& fenster);
