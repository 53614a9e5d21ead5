#pragma once

#include <QImage>
#include <QString>
#include <vector>

// The icon in 16 colours, one of them transparent; size is 16 or 32.
QImage Programm_Icon_Bild(int size);

// The six frames of the walking rider, 60 x 65, transparent background.
std::vector<QImage> Reiter_Bilder();

// The tips picture: 798 x 644, the scene in its top-left 399 x 322, the rest white.
QImage Tips_Bild();
